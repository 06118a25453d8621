#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "game/host.h"
#include "scene/form.h"
#include "scene/keys.h"

namespace vipsor {

// Hosts the game window: delivers its events one at a time, keys before a
// waiting tick, shows every error that leaves a handler, and ends the event
// loop when the window is closed.
class Shell : public QObject, public GameHost {
 public:
  explicit Shell(QString programTitle);

  // Takes over the window's event delivery and its keys, which go to its key
  // handler as virtual-key codes, and delivers its create event.
  void Attach(TForm& form);
  // Runs one handler unless the game is over; an error it raises goes to the
  // error box and the program goes on.
  void Deliver(EventKind kind, const TForm::Handler& handler);
  void ReportError(const QString& message);
  // A key pressed on another device than the keyboard: it goes
  // to the key handler as a keyboard's key would, without modifiers, and
  // only while the game window is the active window.
  void PressKey(Word key);
  // Takes the input of such devices; run before a waiting tick, as the
  // keyboard's keys are taken then.
  void SetInputPoll(std::function<void()> poll) { inputPoll_ = std::move(poll); }
  // The window becomes the main window, so that a close request ends the
  // program from now on, and is shown and activated. Returns once it is on
  // the screen in its starting state, before any tick is taken.
  void ShowMainWindow();
  bool QuitRequested() const { return quitRequested_; }
  // The desktop session ends: as a close request, except that it ends the
  // program also before the window has become the main window.
  void EndSession();

  // GameHost
  void Repaint(TControl& object) override;
  void Pause(int milliseconds) override;
  void Close() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPressed(const class QKeyEvent& key);
  void Quit();
  // Moves the window just enough for its frame to fit on its screen.
  void FitOnScreen();
  // The waiting redraw is dropped, and none is made from now on.
  void DropRedraws();

  // The form's widget: present until Qt destroys it.
  QWidget* Widget() const { return widget_; }

  QString programTitle_;
  std::function<void()> inputPoll_;
  TForm* form_ = nullptr;
  QPointer<QWidget> widget_;
  // For telling the window's events apart, also while it is being destroyed.
  const QObject* watched_ = nullptr;
  int running_ = 0;  // handlers under way, one inside another behind an error box
  bool isMainWindow_ = false;
  bool quitRequested_ = false;
};

}  // namespace vipsor
