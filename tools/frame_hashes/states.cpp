#include "states.h"

#include <QDir>
#include <QString>
#include <stdexcept>
#include <string>

#include "game/errors.h"
#include "support/game_fixture.h"
#include "window_pixels.h"

namespace vipsor::frame_hashes {
namespace {

using testing::Game;

// The drive went otherwise than its state says: its frame would mean
// something else.
void Expect(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error("not as expected: " + what);
}

// The game moves only by the handlers called here; its timers would tick
// whenever Qt's events are processed.
void StopTimers(TForm1& form) {
  form.Timer1->SetEnabled(false);
  form.Vreme->SetEnabled(false);
}

QSize SceneSize(const TForm1& form) {
  return {form.ClientWidth(), form.ClientHeight()};
}

// The frame at the scene's own size, once nothing more was asked of the host.
QImage Settled(Game& game) {
  Expect(game.TakeEvents().isEmpty(), "no loss, no close");
  return WindowPixels(*game.form, SceneSize(*game.form));
}

// A key, then the tick that lets the next key act.
void KeyAndTick(Game& game, Word key) {
  game.Key(key);
  game.Tick();
}

}  // namespace

QImage StartFrame(const QByteArray& map, std::optional<QSize> window) {
  Game game(map);
  StopTimers(*game.form);
  Expect(game.TakeEvents().isEmpty(), "a quiet set-up");
  return WindowPixels(*game.form, window.value_or(SceneSize(*game.form)));
}

QImage MovesFrame(const QByteArray& map) {
  Game game(map);
  StopTimers(*game.form);
  for (int step = 1; step <= 3; ++step) {
    KeyAndTick(game, VK_RIGHT);
    Expect(game.form->Loptica->Left() == 1 + 5 * step, "a step right each key");
  }
  KeyAndTick(game, VK_UP);
  Expect(Jumping, "a take-off");
  for (int tick = 0; tick < 10 && (Jumping || JumpPhase != 0); ++tick) game.Tick();
  Expect(!Jumping && JumpPhase == 0, "a landing");
  return Settled(game);
}

QImage MidFallFrame(const QByteArray& map) {
  Game game(map);
  StopTimers(*game.form);
  QImage held;
  game.host.duringPause = [&] {
    Expect(game.form->Label2->Visible(), "a fall's splash, not a hit");
    held = WindowPixels(*game.form, SceneSize(*game.form));
  };
  for (int step = 0; step < 200 && held.isNull(); ++step) KeyAndTick(game, VK_RIGHT);
  Expect(!held.isNull(), "a fall somewhere along the track");
  Expect(game.TakeEvents() == testing::LossEvents(), "one fall, drawn before its pause");
  return held;
}

QImage MissingMapFrame() {
  Game game(Game::WindowOnly{});
  StopTimers(*game.form);
  const QString before = QDir::currentPath();
  // The game's folder holds no map.
  Expect(QDir::setCurrent(game.folder.path()), "the empty folder entered");
  int errorCode = 0;
  try {
    game.form->FormCreate();
  } catch (const EInOutError& error) {
    errorCode = error.ErrorCode;
  }
  Expect(QDir::setCurrent(before), "the folder before entered again");
  Expect(errorCode == kFileNotFound, "a set-up stopped by the missing map");
  return Settled(game);
}

}  // namespace vipsor::frame_hashes
