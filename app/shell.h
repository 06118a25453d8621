#pragma once

#include <QObject>
#include <QPointer>

#include "game/form1.h"
#include "game/host.h"

namespace vipsor {

// Hosts the game window: delivers its events one at a time, keys before a
// waiting tick, shows every error that leaves a handler, and ends the event
// loop when the window is closed.
class Shell : public QObject, public GameHost {
 public:
  explicit Shell(QString programTitle);

  // Takes over the window's event delivery and its keys.
  void Attach(TForm1& form);
  // Runs one handler unless the game is over; an error it raises goes to the
  // error box and the program goes on.
  void Deliver(EventKind kind, const TForm::Handler& handler);
  void ReportError(const QString& message);
  // From now on a close request ends the program.
  void BecomeMainWindow() { isMainWindow_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // GameHost
  void Repaint(TControl& object) override;
  void Pause(int milliseconds) override;
  void Close() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPressed(const class QKeyEvent& key);

  QString programTitle_;
  QPointer<TForm1> form_;
  bool isMainWindow_ = false;
  bool quitRequested_ = false;
};

}  // namespace vipsor
