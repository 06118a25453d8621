// A game window set up on a given map, with a host that records what the
// rules ask of the shell instead of sleeping or closing.
#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "game/form1.h"
#include "game/state.h"

namespace vipsor::testing {

class RecordingHost : public GameHost {
 public:
  // "repaint <name>", "pause <ms>" and "close", in the order asked.
  QStringList events;
  // Runs inside each pause, while the scene is held still.
  std::function<void()> duringPause;

  void Repaint(TControl& object) override { events << QStringLiteral("repaint ") + object.Name(); }
  void Pause(int milliseconds) override {
    events << QStringLiteral("pause %1").arg(milliseconds);
    if (duringPause) duringPause();
  }
  void Close() override { events << QStringLiteral("close"); }
};

// What one fall or hit asks of the shell.
inline QStringList LossEvents() {
  return {QStringLiteral("repaint Loptica"), QStringLiteral("repaint Label3"), QStringLiteral("pause 2000")};
}

// 40 cells of `ground`, with the given cells changed.
inline QByteArray MapWith(std::initializer_list<std::pair<int, char>> cells, char ground = '1') {
  QByteArray map(TrackCells::kCells, ground);
  for (const auto& [cell, character] : cells) map[cell - 1] = character;
  return map;
}

// Runs `work` with the current directory changed to `folder`.
template <class Work>
void InFolder(const QString& folder, Work&& work) {
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder));
  work();
  QVERIFY(QDir::setCurrent(before));
}

// A fresh game: program-start state, the window built, and the set-up run
// with `map` as mapa.txt in the current directory.
struct Game {
  explicit Game(const QByteArray& map) {
    ResetGameState();
    form = std::make_unique<TForm1>(host);
    QFile file(folder.filePath(QStringLiteral("mapa.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(map) != map.size()) qFatal("cannot write the map");
    file.close();
    InFolder(folder.path(), [this] { form->FormCreate(); });
  }

  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) form->Timer1Timer();
  }
  void Key(Word key, TShiftState shift = 0) { form->FormKeyDown(key, shift); }
  // What the host was asked since the last call.
  QStringList TakeEvents() { return std::exchange(host.events, {}); }

  QTemporaryDir folder;
  RecordingHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace vipsor::testing
