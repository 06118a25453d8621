/*
 * Sets up a game window and drives it by calling its handlers directly, so ticks and keys need no
 * running timer or event loop. What the game asks of its host meanwhile lands in one ordered list,
 * which tests can compare with the expected events.
 */
#include "game_fixture.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include "scene/control.h"

namespace vipsor::testing {

void RecordingHost::Repaint(TControl& object) {
  events << QStringLiteral("repaint ") + QString::fromStdString(object.Name());
  if (onRepaint) onRepaint(object);
}

void RecordingHost::Pause(int milliseconds) {
  events << QStringLiteral("pause %1").arg(milliseconds);
  if (duringPause) duringPause();
}

void RecordingHost::Close() {
  events << QStringLiteral("close");
}

QStringList LossEvents() {
  return {QStringLiteral("repaint Loptica"), QStringLiteral("repaint Label3"), QStringLiteral("pause 2000")};
}

QByteArray MapWith(std::initializer_list<std::pair<int, char>> cells, char ground) {
  QByteArray map(TrackCells::kCells, ground);
  // Cells count from 1: cell 1 is index 0 and cell 40 is index 39.
  for (const auto& [cell, character] : cells) map[cell - 1] = character;
  return map;
}

Game::Game(WindowOnly) {
  // The state lives outside this object, so an earlier game's values would otherwise carry over.
  ResetGameState();
  form = std::make_unique<TForm1>(host, platform);
}

Game::Game(const QByteArray& map) : Game(WindowOnly{}) {
  QFile file(folder.filePath(QStringLiteral("mapa.txt")));
  if (!file.open(QIODevice::WriteOnly) || file.write(map) != map.size()) qFatal("cannot write the map");
  // Closing flushes the buffered bytes, so FormCreate finds the whole map.
  file.close();
  // The map is read from the current directory.
  const QString before = QDir::currentPath();
  if (!QDir::setCurrent(folder.path())) qFatal("cannot enter the map's folder");
  form->FormCreate();
  // The current directory belongs to the whole process, so it must not stay in this game's
  // temporary folder.
  if (!QDir::setCurrent(before)) qFatal("cannot go back to the folder before");
}

void Game::Tick(int times) {
  for (int i = 0; i < times; ++i) form->Timer1Timer();
}

void Game::Key(Word key, TShiftState shift) {
  form->FormKeyDown(key, shift);
}

}  // namespace vipsor::testing
