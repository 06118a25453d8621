// Reading a layout into a window.
#include "layout.h"

#include <set>
#include <stdexcept>
#include <type_traits>

#include "form.h"
#include "image.h"
#include "platform.h"
#include "text.h"
#include "timer.h"

namespace vipsor {
namespace {

// The pictures are built into the program, so one that does not load is a
// broken build, reported with the box it belongs to.
[[noreturn]] void PictureFails(const TImage& image, const std::string& problem) {
  throw LayoutError(image.Name() + ": " + problem);
}

std::shared_ptr<TGIFImage> PictureOf(Platform& platform, const TImage& image, const char* name) {
  const std::optional<HeldData> data = platform.BuiltIn(name);
  if (!data) PictureFails(image, std::string("picture data ") + name + " is missing");
  std::shared_ptr<TGIFImage> picture;
  try {
    picture = LoadPictureData(data->bytes, data->keep);
  } catch (const std::exception& error) {
    PictureFails(image, error.what());
  }
  if (picture == nullptr) PictureFails(image, "unknown picture kind");
  return picture;
}

// The window's handlers as the layout binds them: a name the window lacks,
// or a handler of the window that no row binds, is a broken layout.
class Bindings {
 public:
  explicit Bindings(const HandlerTable& handlers) : handlers_(handlers) {}

  // The handler a layout names; none for an empty name.
  template <class Handler>
  Handler Bound(const std::map<std::string, Handler, std::less<>>& handlers, const char* name) {
    if (*name == '\0') return {};
    const auto found = handlers.find(std::string_view(name));
    if (found == handlers.end()) throw LayoutError(std::string("the window has no handler named ") + name);
    used_.insert(found->first);
    return found->second;
  }

  std::vector<std::string> Unbound() const {
    std::vector<std::string> unbound;
    for (const auto& [name, handler] : handlers_.events) {
      if (!used_.contains(name)) unbound.push_back(name);
    }
    for (const auto& [name, handler] : handlers_.keys) {
      if (!used_.contains(name)) unbound.push_back(name);
    }
    return unbound;
  }

 private:
  const HandlerTable& handlers_;
  std::set<std::string, std::less<>> used_;
};

// Sets a property that the row gives; one it leaves out keeps its default.
template <class Object, class Argument, class T>
void SetGiven(Object& object, void (Object::*set)(Argument), const std::optional<T>& value) {
  if (!value) return;
  if constexpr (std::is_same_v<T, const char*>) {
    (object.*set)(FromUtf8(*value));  // the layout's texts are UTF-8
  } else {
    (object.*set)(*value);
  }
}

struct Reader {
  TForm& form;
  const HandlerTable& handlers;
  Bindings& bindings;
  std::vector<TLabel*> labels;

  Container* ParentOf(const ObjectEntry& entry) {
    if (*entry.parent == '\0') return &form;
    return form.Require<TPanel>(entry.parent);
  }

  void Place(TControl& control, const ObjectEntry& entry) {
    control.SetName(entry.name);
    control.SetParent(ParentOf(entry));
    control.SetBounds(entry.box.Left(), entry.box.Top(), entry.box.Width(), entry.box.Height());
    SetGiven(control, &TControl::SetVisible, entry.visible);
  }

  void operator()(const ObjectEntry& entry, const ShapeEntry& props) {
    auto* shape = new TShape(form);
    Place(*shape, entry);
    SetGiven(*shape, &TShape::SetShape, props.shape);
    SetGiven(shape->Brush(), &TBrush::SetColor, props.brushColor);
    SetGiven(shape->Pen(), &TPen::SetColor, props.penColor);
    SetGiven(shape->Pen(), &TPen::SetWidth, props.penWidth);
    SetGiven(shape->Pen(), &TPen::SetStyle, props.penStyle);
  }

  void operator()(const ObjectEntry& entry, const LabelEntry& props) {
    auto* label = new TLabel(form);
    // Measured once, when the whole layout has been read.
    label->SetAutoSize(false);
    Place(*label, entry);
    SetGiven(label->Font(), &TFont::SetName, props.fontName);
    SetGiven(label->Font(), &TFont::SetHeight, props.fontHeight);
    SetGiven(label->Font(), &TFont::SetStyle, props.fontStyle);
    SetGiven(label->Font(), &TFont::SetColor, props.fontColor);
    SetGiven(*label, &TLabel::SetTransparent, props.transparent);
    SetGiven(*label, &TLabel::SetCaption, props.caption);
    labels.push_back(label);
  }

  void operator()(const ObjectEntry& entry, const ImageEntry& props) {
    auto* image = new TImage(form);
    Place(*image, entry);
    SetGiven(*image, &TImage::SetTransparent, props.transparent);
    SetGiven(*image, &TImage::SetProportional, props.proportional);
    if (props.pictureData != nullptr) image->SetPicture(PictureOf(form.System(), *image, props.pictureData));
  }

  void operator()(const ObjectEntry& entry, const PanelEntry& props) {
    auto* panel = new TPanel(form);
    Place(*panel, entry);
    SetGiven(*panel, &TPanel::SetColor, props.color);
    SetGiven(*panel, &TPanel::SetBevelOuter, props.bevelOuter);
    SetGiven(*panel, &TPanel::SetTabOrder, props.tabOrder);
  }

  void operator()(const ObjectEntry& entry, const TimerEntry& props) {
    auto* timer = new TTimer(form);
    timer->SetName(entry.name);
    SetGiven(*timer, &TTimer::SetInterval, props.interval);
    timer->SetOnTimer(bindings.Bound(handlers.events, props.onTimer));
  }
};

}  // namespace

std::vector<std::string> ReadLayout(TForm& form, const Layout& layout, const HandlerTable& handlers) {
  const FormEntry& window = layout.window;
  SetGiven(form, &TForm::SetBorderStyle, window.borderStyle);
  SetGiven(form, &TForm::SetClientWidth, window.clientWidth);
  SetGiven(form, &TForm::SetClientHeight, window.clientHeight);
  SetGiven(form, &TForm::SetLeft, window.left);
  SetGiven(form, &TForm::SetTop, window.top);
  SetGiven(form, &TForm::SetCaption, window.caption);
  SetGiven(form, &TForm::SetColor, window.color);
  Bindings bindings(handlers);
  form.SetOnCreate(bindings.Bound(handlers.events, window.onCreate));
  form.SetOnKeyDown(bindings.Bound(handlers.keys, window.onKeyDown));

  Reader reader{form, handlers, bindings, {}};
  for (const ObjectEntry& entry : layout.objects) {
    std::visit([&](const auto& props) { reader(entry, props); }, entry.kind);
  }
  // A label fits itself whenever its caption or font changes, and a row that
  // changes neither would keep its stored box; so every label is measured
  // once, when the whole window is built, as the platform does when it has
  // loaded a window.
  for (TLabel* label : reader.labels) label->SetAutoSize(true);
  return bindings.Unbound();
}

void LayoutForm::CheckEveryHandlerBound() const {
  if (!unbound_.empty())
    throw LayoutError("the layout binds no event to the window's handler " + unbound_.front());
}

}  // namespace vipsor
