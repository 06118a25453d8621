// Reading a layout into a window.
#include "layout.h"

#include <QFile>
#include <stdexcept>

#include "form.h"
#include "image.h"
#include "timer.h"

namespace vipsor {
namespace {

struct Reader {
  TForm& form;
  const HandlerLookup& handlers;
  QStringList problems;
  std::vector<TLabel*> labels;

  Container* ParentOf(const ObjectEntry& entry) {
    if (*entry.parent == '\0') return &form;
    return form.Find<TPanel>(QString::fromLatin1(entry.parent));
  }

  void Place(TControl& control, const ObjectEntry& entry) {
    control.SetName(QString::fromLatin1(entry.name));
    control.SetParent(ParentOf(entry));
    control.SetBounds(entry.box.x(), entry.box.y(), entry.box.width(), entry.box.height());
    control.SetVisible(entry.visible);
  }

  void operator()(const ObjectEntry& entry, const ShapeEntry& props) {
    auto* shape = new TShape(&form);
    Place(*shape, entry);
    shape->SetShape(props.shape);
    shape->Brush().SetColor(props.brushColor);
    shape->Pen().SetColor(props.penColor);
    shape->Pen().SetWidth(props.penWidth);
    shape->Pen().SetStyle(props.penStyle);
  }

  void operator()(const ObjectEntry& entry, const LabelEntry& props) {
    auto* label = new TLabel(&form);
    // Measured once, when the whole layout has been read.
    label->SetAutoSize(false);
    Place(*label, entry);
    label->Font().SetName(QString::fromLatin1(props.fontName));
    label->Font().SetHeight(props.fontHeight);
    label->Font().SetStyle(props.fontStyle);
    label->Font().SetColor(props.fontColor);
    label->SetTransparent(props.transparent);
    label->SetCaption(QString::fromUtf8(props.caption));
    labels.push_back(label);
  }

  void operator()(const ObjectEntry& entry, const ImageEntry& props) {
    auto* image = new TImage(&form);
    Place(*image, entry);
    image->SetTransparent(props.transparent);
    image->SetProportional(props.proportional);
    QFile data(QString::fromLatin1(props.pictureData));
    if (!data.open(QIODevice::ReadOnly)) {
      problems << QStringLiteral("%1: picture data %2 is missing").arg(image->Name(), data.fileName());
      return;
    }
    try {
      image->SetPicture(LoadPictureData(data.readAll()));
      if (image->Picture() == nullptr)
        problems << QStringLiteral("%1: unknown picture kind").arg(image->Name());
    } catch (const std::exception& error) {
      problems << QStringLiteral("%1: %2").arg(image->Name(), QString::fromUtf8(error.what()));
    }
  }

  void operator()(const ObjectEntry& entry, const PanelEntry& props) {
    auto* panel = new TPanel(&form);
    Place(*panel, entry);
    panel->SetColor(props.color);
    panel->SetBevelOuter(props.bevelOuter);
    panel->SetTabOrder(props.tabOrder);
  }

  void operator()(const ObjectEntry& entry, const TimerEntry& props) {
    auto* timer = new TTimer(form);
    timer->SetName(QString::fromLatin1(entry.name));
    timer->SetInterval(props.interval);
    timer->SetOnTimer(handlers(QString::fromLatin1(props.onTimer)));
  }
};

}  // namespace

QStringList ReadLayout(TForm& form, const FormEntry& window, std::span<const ObjectEntry> objects,
                       const HandlerLookup& handlers) {
  form.SetBorderStyle(window.borderStyle);
  form.SetClientSize(window.clientWidth, window.clientHeight);
  form.move(window.left, window.top);
  form.SetCaption(QString::fromUtf8(window.caption));
  form.SetColor(window.color);

  Reader reader{form, handlers, {}, {}};
  for (const ObjectEntry& entry : objects) {
    std::visit([&](const auto& props) { reader(entry, props); }, entry.kind);
  }
  // Once everything is built, every label fits itself to its caption.
  for (TLabel* label : reader.labels) label->SetAutoSize(true);
  return reader.problems;
}

}  // namespace vipsor
