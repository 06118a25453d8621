// SDL is loaded only once a device that may be a pad shows up. This test is
// not linked with SDL, so the process's mappings tell whether it was loaded.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "gamepad/gamepads_on_demand.h"

using namespace vipsor;

namespace {

bool SdlLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

void MakeNode(const QString& path) {
  QFile node(path);
  QVERIFY(node.open(QIODevice::WriteOnly));
}

// These tests look at when the pads start, not at what they press.
class NoHost final : public GamepadHost {
 public:
  void PressKey(Word) override {}
  void SetInputPoll(std::function<void()>) override {}
};

// A host and a devices folder, with a finder the test switches and a count
// of the times the keyboard's repeat was read.
struct DemandFixture {
  explicit DemandFixture(const QString& devicesUnderRoot = QStringLiteral("input"))
      : devices(root.filePath(devicesUnderRoot)) {}

  std::unique_ptr<GamepadsOnDemand> Start() {
    return std::make_unique<GamepadsOnDemand>(
        host,
        [this] {
          const bool there = padThere;
          if (onLook) onLook();
          return there;
        },
        devices,
        [this] {
          ++repeatReads;
          return KeyRepeat{};
        });
  }

  NoHost host;
  QTemporaryDir root;
  QString devices;
  bool padThere = false;
  // Runs in each look, after the answer is taken.
  std::function<void()> onLook;
  int repeatReads = 0;
};

}  // namespace

class GamepadsOnDemandTest : public QObject {
  Q_OBJECT

 private slots:
  // Must run first: any later test loads SDL into the process.
  void noPadLoadsNothing() {
    DemandFixture fixture;
    QVERIFY(QDir().mkpath(fixture.devices));
    const auto pads = fixture.Start();
    MakeNode(fixture.devices + QStringLiteral("/event0"));
    QTest::qWait(200);
    QVERIFY(!pads->Started());
    QCOMPARE(pads->Watched(), QStringList{fixture.devices});
    QCOMPARE(fixture.repeatReads, 0);
    QVERIFY(!SdlLoaded());
  }

  void aNewNodeWithAPadStartsThePads() {
    DemandFixture fixture;
    QVERIFY(QDir().mkpath(fixture.devices));
    const auto pads = fixture.Start();
    fixture.padThere = true;
    MakeNode(fixture.devices + QStringLiteral("/event0"));
    QTRY_VERIFY(pads->Started());
    QVERIFY(SdlLoaded());
    QCOMPARE(pads->Started()->Count(), 0);
    QCOMPARE(pads->Watched(), QStringList{});
    // The pad's other nodes change nothing.
    MakeNode(fixture.devices + QStringLiteral("/js0"));
    QTest::qWait(200);
    QCOMPARE(fixture.repeatReads, 1);
  }

  // A machine with no input device yet has no folder for them.
  void aMissingFolderIsWaitedFor() {
    DemandFixture fixture(QStringLiteral("dev/input"));
    QVERIFY(QDir().mkpath(fixture.root.filePath(QStringLiteral("dev"))));
    const auto pads = fixture.Start();
    QCOMPARE(pads->Watched(), QStringList{fixture.root.filePath(QStringLiteral("dev"))});
    QVERIFY(QDir().mkpath(fixture.devices));
    QTRY_COMPARE(pads->Watched(), QStringList{fixture.devices});
    QVERIFY(!pads->Started());
    fixture.padThere = true;
    MakeNode(fixture.devices + QStringLiteral("/event0"));
    QTRY_VERIFY(pads->Started());
  }

  // The pad's node comes between the look that finds the folder and the
  // watch on it: no change is ever told for it, so only a second look sees it.
  void aNodeMadeWhileTheWatchMovesIsSeen() {
    DemandFixture fixture(QStringLiteral("dev/input"));
    QVERIFY(QDir().mkpath(fixture.root.filePath(QStringLiteral("dev"))));
    const auto pads = fixture.Start();
    fixture.onLook = [&fixture] {
      if (fixture.padThere || !QFileInfo(fixture.devices).isDir()) return;
      MakeNode(fixture.devices + QStringLiteral("/event0"));
      fixture.padThere = true;
    };
    QVERIFY(QDir().mkpath(fixture.devices));
    QTRY_VERIFY(pads->Started());
  }

  void aPadThereAtStartStartsThePadsAtOnce() {
    DemandFixture fixture;
    fixture.padThere = true;
    const auto pads = fixture.Start();
    QVERIFY(pads->Started());
    QCOMPARE(pads->Watched(), QStringList{});
    QCOMPARE(fixture.repeatReads, 1);
  }
};

QTEST_MAIN(GamepadsOnDemandTest)
#include "gamepads_on_demand_test.moc"
