/*
 * Runs the game's set-up once in a chosen folder and copies the results into a plain struct, which
 * stays valid after the form is gone. The second function compares such a struct with the state
 * expected when the map could not be read.
 */
#include "set_up_outcome.h"

#include <doctest/doctest.h>

#include "game/errors.h"
#include "game_fixture.h"
#include "printing.h"

namespace vipsor::testing {

SetUpOutcome RunSetUp(const std::filesystem::path& folder, const std::function<void()>& beforeSetUp) {
  ResetGameState();
  FakePlatform platform;
  RecordingHost host;
  TForm1 form(host, platform);
  SetUpOutcome outcome;
  {
    // This scope ends before the results are read, so the former current folder is back by then,
    // also when another kind of exception leaves the function.
    const InFolder inFolder(folder);
    if (beforeSetUp) beforeSetUp();
    try {
      form.FormCreate();
    } catch (const EInOutError& error) {
      outcome.code = error.ErrorCode;
      outcome.message = error.what();
    }
  }
  outcome.track = Track40();
  outcome.lives = Lives;
  outcome.timeLeft = TimeLeft;
  outcome.birdX = BirdX;
  outcome.pticaLeft = form.Ptica->Left();
  outcome.birdStep = BirdStep;
  outcome.ballCell = BallCell;
  outcome.moveReady = MoveReady;
  outcome.jumping = Jumping;
  outcome.label2Visible = form.Label2->Visible();
  outcome.blocks = TrackBlockCount(form);
  return outcome;
}

void CheckStoppedAtTheMap(const SetUpOutcome& outcome) {
  // Built by count, because a literal of zero characters would end at the first one.
  CHECK(outcome.track == std::string(TrackCells::kCells, '\0'));
  // The field starts at -1, so 0 here means that the blocks were really counted.
  CHECK(outcome.blocks == 0);
  CHECK(outcome.lives == 3);
  CHECK(outcome.timeLeft == 100);
  CHECK(outcome.birdX == 600);
  CHECK(outcome.pticaLeft == 600);
  CHECK(outcome.birdStep == -1);
  CHECK(outcome.ballCell == 1);
  CHECK(outcome.moveReady == true);
  CHECK(outcome.jumping == false);
  CHECK(outcome.label2Visible == false);
}

}  // namespace vipsor::testing
