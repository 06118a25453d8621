#include "shell.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "error_box.h"
#include "key_codes.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_window.h"
#include "scene/control.h"
#include "scene/placement.h"

namespace vipsor {

Shell::Shell(QString programTitle) : programTitle_(std::move(programTitle)) {}

void Shell::Attach(TForm& form) {
  form_ = &form;
  widget_ = WidgetOf(form.Window());
  watched_ = widget_;
  form.SetDelivery([this](EventKind kind, const TForm::Handler& handler) { Deliver(kind, handler); });
  if (widget_) widget_->installEventFilter(this);
  form.DeliverCreate();
}

void Shell::Deliver(EventKind kind, const TForm::Handler& handler) {
  if (quitRequested_) return;
  if (kind == EventKind::Tick) {
    // Key presses and redraws that are already waiting come before a tick,
    // whichever event dispatcher Qt runs; no other tick is taken meanwhile.
    // The keys' handlers post redraws of their own, hence the last step.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
    if (inputPoll_) inputPoll_();
    QCoreApplication::sendPostedEvents();
    if (quitRequested_) return;
  }
  ++running_;
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown error"));
  }
  --running_;
  if (quitRequested_ && running_ == 0) DropRedraws();
}

void Shell::ReportError(const QString& message) {
  ShowErrorBox(programTitle_, message);
  // The box gave the game window's activation away; take it back.
  if (widget_ && widget_->isVisible()) widget_->activateWindow();
}

void Shell::PressKey(Word key) {
  if (form_ && widget_ && widget_->isActiveWindow()) form_->DeliverKeyDown(key, 0);
}

void Shell::ShowMainWindow() {
  if (quitRequested_ || !widget_) return;
  isMainWindow_ = true;
  FitOnScreen();
  widget_->show();
  widget_->activateWindow();
  widget_->setFocus();
  // The X server maps the window in its own time, and a tick that came first
  // would run on a window never drawn. Qt paints the window as soon as it is
  // exposed; the deadline only keeps a window manager that never maps it
  // from holding the game.
  const QDeadlineTimer deadline(2000);
  while (!quitRequested_ && widget_ && !(widget_->windowHandle() && widget_->windowHandle()->isExposed()) &&
         !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
    QThread::msleep(2);
  }
  // Only the window manager knows its frame, once the window is up.
  FitOnScreen();
}

void Shell::FitOnScreen() {
  if (!widget_ || widget_->screen() == nullptr) return;
  const QRect frame = widget_->frameGeometry();
  const Point fitted =
      vipsor::FitOnScreen(FromQRect(frame), FromQRect(widget_->screen()->availableGeometry()));
  if (fitted != Point{frame.x(), frame.y()}) widget_->move(fitted.x, fitted.y);
}

void Shell::Repaint(TControl& object) {
  object.Repaint();
}

void Shell::Pause(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void Shell::Close() {
  if (!isMainWindow_) {
    // Not yet the main window: it is only hidden, and it has not been shown.
    if (widget_) widget_->hide();
    return;
  }
  Quit();
}

void Shell::EndSession() {
  Quit();
}

void Shell::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  // Ends every loop that runs, an error box's included.
  QCoreApplication::exit(0);
  // A handler that made the request still shows what it forces onto the screen.
  if (running_ == 0) DropRedraws();
}

void Shell::DropRedraws() {
  if (!widget_) return;
  QCoreApplication::removePostedEvents(widget_, QEvent::UpdateRequest);
  widget_->setUpdatesEnabled(false);
}

bool Shell::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watched_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPressed(static_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease:
      return true;
    case QEvent::Close:
      // The window stays as it is until the program ends.
      event->ignore();
      Close();
      return true;
    default:
      return false;
  }
}

bool Shell::KeyPressed(const QKeyEvent& key) {
  const int code = key.key();
  // Tab is used up by the window's focus handling, though nothing takes focus.
  if ((code == Qt::Key_Tab || code == Qt::Key_Backtab) && !(key.modifiers() & Qt::ControlModifier))
    return true;
  const std::optional<Word> virtualKey = VirtualKeyOf(code, key.modifiers());
  if (virtualKey && form_) form_->DeliverKeyDown(*virtualKey, ShiftStateOf(key.modifiers()));
  // Windows closes a window on Alt+F4 after its key-down; X leaves that to a
  // window manager, which may bind it otherwise or not be there at all.
  if (code == Qt::Key_F4 && (key.modifiers() & Qt::AltModifier)) Close();
  return true;
}

}  // namespace vipsor
