#include "qt_window.h"

#include <QPaintEvent>
#include <QPainter>

#include "qt_canvas.h"
#include "qt_text.h"

namespace vipsor {

SceneWidget::SceneWidget(WindowClient& client, QWidget* parent) : QWidget(parent), client_(&client) {
  // Every pixel is painted by the scene itself, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (parent == nullptr) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
  } else {
    setFocusPolicy(Qt::NoFocus);
  }
}

void SceneWidget::paintEvent(QPaintEvent* event) {
  if (client_ == nullptr) return;
  QPainter painter(this);
  QtCanvas canvas(painter);
  // A paint comes in a few boxes; more than fit here are taken as the box
  // around the rest.
  constexpr int kParts = 16;
  Rect parts[kParts];
  int count = 0;
  for (const QRect& part : event->region()) {
    if (count < kParts) {
      parts[count++] = FromQRect(part);
    } else {
      parts[kParts - 1] |= FromQRect(part);
    }
  }
  client_->PaintWindow(canvas, std::span<const Rect>(parts, static_cast<std::size_t>(count)));
}

void SceneWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (client_ != nullptr) client_->WindowResized();
}

QtWindow::QtWindow(WindowClient& client, QWidget* parent) : widget_(new SceneWidget(client, parent)) {}

// A child widget may be in the middle of an event of its own; Qt deletes it
// once that is done, and hidden it paints nothing. A top-level one goes now.
QtWindow::~QtWindow() {
  if (!widget_) return;
  widget_->Forget();
  if (widget_->parentWidget() != nullptr) {
    widget_->hide();
    widget_->deleteLater();
  } else {
    delete widget_;
  }
}

void QtWindow::SetCaption(TextView caption) {
  widget_->setWindowTitle(QtString(caption));
}

Text QtWindow::Caption() const {
  return FromQt(widget_->windowTitle());
}

void QtWindow::SetFrame(WindowFrame frame) {
  if (frame == WindowFrame::Fixed) {
    // A fixed frame with the system menu and the close box only.
    widget_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint);
  } else {
    widget_->setWindowFlags(Qt::Window);
  }
}

Point QtWindow::Position() const {
  return {widget_->pos().x(), widget_->pos().y()};
}

void QtWindow::Move(Point to) {
  widget_->move(to.x, to.y);
}

Size QtWindow::ClientSize() const {
  return {widget_->width(), widget_->height()};
}

void QtWindow::SetFixedClientSize(Size size) {
  widget_->setFixedSize(size.width, size.height);
}

void QtWindow::SetGeometry(const Rect& place) {
  widget_->setGeometry(ToQRect(place));
}

void QtWindow::SetVisible(bool visible) {
  widget_->setVisible(visible);
}

void QtWindow::Invalidate(const Rect& area) {
  widget_->update(ToQRect(area));
}

void QtWindow::InvalidateAll() {
  widget_->update();
}

void QtWindow::PaintNow(const Rect& area) {
  widget_->repaint(ToQRect(area));
}

void QtWindow::PaintAllNow() {
  widget_->repaint();
}

QWidget* WidgetOf(NativeWindow* window) {
  auto* qt = dynamic_cast<QtWindow*>(window);
  return qt != nullptr ? qt->Widget() : nullptr;
}

}  // namespace vipsor
