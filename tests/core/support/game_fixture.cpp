/*
 * Builds a game on the fake platform and drives it by calling the form's handlers directly, so no
 * real timer or keyboard takes part. The host turns requests into strings that tests compare with
 * expected lists.
 */
#include "game_fixture.h"

#include "scene/control.h"

namespace vipsor::testing {

void RecordingHost::Repaint(TControl& object) {
  events.push_back("repaint " + object.Name());
}

void RecordingHost::Pause(int milliseconds) {
  events.push_back("pause " + std::to_string(milliseconds));
  // The pause is recorded first, so events caused by the hook follow it in the list.
  if (duringPause) duringPause();
}

void RecordingHost::Close() {
  events.emplace_back("close");
}

Events LossEvents() {
  return {"repaint Loptica", "repaint Label3", "pause 2000"};
}

Events operator+(Events first, const Events& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

std::string MapWith(std::initializer_list<std::pair<int, char>> cells, char ground) {
  std::string map(TrackCells::kCells, ground);
  // Cells count from 1, so cell 40 is index 39; a cell outside the map makes at() throw. For a
  // repeated cell the last entry wins.
  for (const auto& [cell, character] : cells) map.at(static_cast<std::size_t>(cell - 1)) = character;
  return map;
}

std::string Track40() {
  std::string cells;
  for (int i = 1; i <= TrackCells::kCells; ++i) cells += Track[i];
  return cells;
}

int TrackBlockCount(const TForm1& form) {
  int count = 0;
  for (const TControl* control : form.Controls()) {
    if (control->Name().starts_with("Put")) ++count;
  }
  return count;
}

Game::Game(WindowOnly) {
  // The game's state is global, so an earlier test's values would otherwise carry over.
  ResetGameState();
  form = std::make_unique<TForm1>(host, platform);
}

Game::Game(std::string_view map) : Game(WindowOnly{}) {
  WriteFile(folder / kTrackMapFile, map);
  // The map is read from the current folder.
  const InFolder inTheMapsFolder(folder.Path());
  form->FormCreate();
}

void Game::Tick(int times) {
  for (int i = 0; i < times; ++i) form->Timer1Timer();
}

void Game::Key(Word key, TShiftState shift) {
  form->FormKeyDown(key, shift);
}

}  // namespace vipsor::testing
