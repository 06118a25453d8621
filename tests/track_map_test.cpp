// The track map file: what each byte becomes, which blocks show it, and the
// state the game runs with when the file cannot be read.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDataStream>
#include <QRegularExpression>
#include <cstddef>

#include <QtTest>
#include "game/errors.h"
#include "game/track_map.h"

#include "support/game_fixture.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// N counts the zero that ends a string literal, so N - 1 keeps zero bytes inside the text:
// Bytes("1\0" "2") has N = 4 and gives three bytes. A QByteArray built from the bare pointer would
// stop at the first zero.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
  return QByteArray(text, N - 1);
}

// Track counts its cells from 1, the returned bytes from 0: cell i is at offset i - 1.
QByteArray Track40() {
  QByteArray cells;
  for (int i = 1; i <= TrackCells::kCells; ++i) cells += Track[i];
  return cells;
}

// Finds the blocks by object name among the form's direct children, so a count of 0 shows that the
// set-up stopped before making one.
QList<TShape*> TrackBlocks(const TForm1& form) {
  return form.findChildren<TShape*>(QRegularExpression(QStringLiteral("^Put")), Qt::FindDirectChildrenOnly);
}

// The game state that the set-up leaves, and the error it raised if any.
struct SetUpOutcome {
  // Stays 0, with an empty message, when no EInOutError was caught.
  int code = 0;
  QString message;
  QByteArray track;
  qint32 lives = 0, timeLeft = 0, birdX = 0, pticaLeft = 0, birdStep = 0, ballCell = 0;
  // moveReady and label2Visible start as the opposite of what failedSetUp expects, so an outcome
  // that was not filled in cannot pass.
  bool moveReady = false, jumping = false, label2Visible = true;
  // No real count is -1; it marks an outcome that did not come back from the child process.
  qint32 blocks = -1;
};

// The stream carries no field names. A new field must go into this operator and the reading one at
// the same place, or the values after it shift.
QDataStream& operator<<(QDataStream& out, const SetUpOutcome& o) {
  return out << o.code << o.message << o.track << o.lives << o.timeLeft << o.birdX << o.pticaLeft
             << o.birdStep << o.ballCell << o.moveReady << o.jumping << o.label2Visible << o.blocks;
}

QDataStream& operator>>(QDataStream& in, SetUpOutcome& o) {
  return in >> o.code >> o.message >> o.track >> o.lives >> o.timeLeft >> o.birdX >> o.pticaLeft >>
         o.birdStep >> o.ballCell >> o.moveReady >> o.jumping >> o.label2Visible >> o.blocks;
}

// Builds a window and runs the set-up in `folder`; `beforeSetUp` runs there
// first, to spoil the conditions.
SetUpOutcome RunSetUp(const QString& folder, const std::function<void()>& beforeSetUp) {
  // Lives, Track and the rest are globals; without a reset, values left by an earlier row could
  // pass for this set-up's work.
  ResetGameState();
  RecordingHost host;
  TForm1 form(host);
  SetUpOutcome outcome;
  const QString home = QDir::currentPath();
  // The folder becomes current before beforeSetUp runs, because one condition removes it, and a
  // removed folder could no longer be entered.
  QDir::setCurrent(folder);
  if (beforeSetUp) beforeSetUp();
  try {
    form.FormCreate();
  } catch (const EInOutError& error) {
    outcome.code = error.ErrorCode;
    outcome.message = QString::fromStdString(error.what());
  }
  // An EInOutError has been caught by now, so the way back and the readings below are the same for
  // a finished and a broken-off set-up.
  QDir::setCurrent(home);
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
  outcome.blocks = static_cast<qint32>(TrackBlocks(form).size());
  return outcome;
}

// The same in a child process, for conditions the test process must not
// live under; the outcome comes back through a pipe.
SetUpOutcome RunSetUpInChild(const QString& folder, const std::function<void()>& beforeSetUp) {
  // channel[0] is the reading end, kept by the parent; channel[1] is the writing end, kept by the
  // child.
  int channel[2];
  if (pipe(channel) != 0) qFatal("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    QByteArray report;
    QDataStream out(&report, QIODevice::WriteOnly);
    // A lowered descriptor limit dies with the child. It stops new descriptors only, so the
    // channel, open since before the fork, can still carry the report.
    out << RunSetUp(folder, beforeSetUp);
    const bool sent = write(channel[1], report.constData(), report.size()) == report.size();
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be printed a second time. A short write ends in status 1.
    _exit(sent ? 0 : 1);
  }
  // The parent must drop its own writing end: while one is open, read does not report the end of
  // the data, and the loop would wait out its time limit.
  close(channel[1]);
  QByteArray report;
  pollfd waiting{channel[0], POLLIN, 0};
  // The 20 seconds apply to each wait, not to the whole loop. A timeout makes poll return 0 and
  // ends it; when the child exits, poll returns 1 and read gives 0.
  while (poll(&waiting, 1, 20000) == 1) {
    char buffer[4096];
    const ssize_t got = read(channel[0], buffer, sizeof buffer);
    if (got <= 0) break;
    report.append(buffer, got);
  }
  close(channel[0]);
  kill(child, SIGKILL);  // no-op once it has exited; ends it if it hung
  int status = 0;
  // Collects the child. Until this call its process number cannot pass to another process, so the
  // kill above cannot hit a stranger.
  waitpid(child, &status, 0);
  SetUpOutcome outcome;
  // A child that was killed or reported failure yields the default outcome, which fails the
  // comparisons in failedSetUp.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return outcome;
  QDataStream in(report);
  in >> outcome;
  return outcome;
}

// The rows carry these as plain int, which Qt Test can store without a metatype declaration; the
// switch in failedSetUp sets each one up.
enum Condition {
  NoFile,
  FolderNamedLikeTheMap,
  FolderGone,
  TooManyOpenFiles,
  NotReadable,
  LockedByAnother,
  Pipe
};

// A failed check returns from this function alone: the test is marked as failed, but its caller
// runs on. The file is closed on return, so the bytes are there for the next reader.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// Qt Test runs the private slots as tests; one ending in _data is called first and supplies the
// rows for its namesake.
class TrackMapTest : public QObject {
  Q_OBJECT
 private slots:
  void readsTheMap_data();
  void readsTheMap();
  void readsWhileAnotherReaderHoldsTheFile();
  void failedSetUp_data();
  void failedSetUp();
  void badPath_data();
  void badPath();
  void messages_data();
  void messages();
};

// A picture of the blocks: M maroon, O olive, "." hidden.
// clang-format off
void TrackMapTest::readsTheMap_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QByteArray>("track");
  QTest::addColumn<QByteArray>("blocks");

  const QByteArray ones(40, '1');
  // Written in tens to match the pictures: 1 gives M, 2 gives O and 0 a hidden block, so
  // 1110011122 becomes MMM..MMMOO.
  const QByteArray map = "1110011122" "2011111000" "1111222211" "1001111111";
  const QByteArray mapBlocks = "MMM..MMMOO" "O.MMMMM..." "MMMMOOOOMM" "M..MMMMMMM";
  const QByteArray ctrlZ(1, 26);
  const QByteArray line1 = "11111222220000011111";
  const QByteArray line2 = "22222111110000022222";

  QTest::newRow("forty ones") << ones << ones << QByteArray(40, 'M');
  QTest::newRow("forty then CR LF") << map + "\r\n" << map << mapBlocks;
  QTest::newRow("forty then junk") << map + "22" + ctrlZ + Bytes("0\n\0") << map << mapBlocks;
  QTest::newRow("two lines, CR LF") << line1 + "\r\n" + line2 + "\r\n" << line1 + "\r\n" + line2.left(18)
                                    << QByteArray("MMMMMOOOOO.....MMMMM" ".." "OOOOOMMMMM.....OOO");
  QTest::newRow("two lines, LF") << line1 + "\n" + line2 + "\n" << line1 + "\n" + line2.left(19)
                                 << QByteArray("MMMMMOOOOO.....MMMMM" "." "OOOOOMMMMM.....OOOO");
  // Cells past the end of the file read as byte 26: ten from the file and thirty filled in.
  QTest::newRow("ten bytes") << QByteArray("1111122222") << QByteArray("1111122222") + ctrlZ.repeated(30)
                             << QByteArray("MMMMMOOOOO") + QByteArray(30, '.');
  QTest::newRow("empty") << QByteArray() << ctrlZ.repeated(40) << QByteArray(40, '.');
  // The first byte 26 ends the map, and the 25 twos behind it are not seen: 14 + 26 = 40.
  QTest::newRow("Ctrl-Z at offset 14") << QByteArray(14, '1') + ctrlZ + QByteArray(25, '2')
                                       << QByteArray(14, '1') + ctrlZ.repeated(26)
                                       << QByteArray(14, 'M') + QByteArray(26, '.');
  // The mark's three bytes fill cells 1 to 3 and push the last three digits out: 3 + 37 = 40.
  QTest::newRow("UTF-8 byte-order mark") << Bytes("\xEF\xBB\xBF") + map << Bytes("\xEF\xBB\xBF") + map.left(37)
                                         << QByteArray("...") + mapBlocks.left(37);
  QTest::newRow("letters, spaces and 3") << QByteArray("Ab 3").repeated(10) << QByteArray("Ab 3").repeated(10)
                                         << QByteArray(40, '.');
  // The literal is split because "\02" would be read as a single octal escape. Unlike byte 26, a
  // zero byte does not end the map.
  QTest::newRow("zero byte read as it is") << Bytes("1\0" "2") << Bytes("1\0" "2") + ctrlZ.repeated(37)
                                           << QByteArray("M.O") + QByteArray(37, '.');
}
// clang-format on

void TrackMapTest::readsTheMap() {
  QFETCH(QByteArray, file);
  QFETCH(QByteArray, track);
  QFETCH(QByteArray, blocks);

  Game game(file);
  QCOMPARE(Track40(), track);

  // The blocks join the window after every object of the layout, Put1 first.
  const auto& order = game.form->Controls();
  // Must come before the indexing below, which counts back 40 places from the end of the list.
  QVERIFY(order.size() >= 40u);
  for (int i = 1; i <= 40; ++i) {
    const QString name = QStringLiteral("Put%1").arg(i);
    auto* block = game.form->Find<TShape>(name);
    QVERIFY2(block, qPrintable(name));
    // With 60 controls, Put1 would be at index 20 and Put40 at 59.
    QCOMPARE(order[order.size() - 40 + (i - 1)], block);
    QCOMPARE(block->Parent(), game.form.get());
    // Blocks stand edge to edge, 20 wide: Put1 at 1, Put3 at 41, Put40 at 781.
    QCOMPARE(block->BoundsRect(), QRect(1 + 20 * (i - 1), 400, 20, 20));
    QCOMPARE(block->Shape(), stRectangle);
    QCOMPARE(block->Pen().Color(), clBlack);
    const char look = blocks[i - 1];
    QVERIFY2(block->Visible() == (look != '.'), qPrintable(name));
    // A hidden block is checked too: its brush has to be white.
    const TColor brush = look == 'M' ? clMaroon : look == 'O' ? clOlive : clWhite;
    QVERIFY2(block->Brush().Color() == brush, qPrintable(name));
  }
  QCOMPARE(TrackBlocks(*game.form).size(), 40);
}

// Other programs may read the map while we do; only a writer's hold stops us.
void TrackMapTest::readsWhileAnotherReaderHoldsTheFile() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("mapa.txt"));
  WriteFile(path, QByteArray(40, '2'));
  const int other = open(QFile::encodeName(path).constData(), O_RDONLY);
  QVERIFY(other >= 0);
  // Shared locks can be held side by side. LOCK_NB makes a refusal fail at once instead of
  // waiting.
  QCOMPARE(flock(other, LOCK_SH | LOCK_NB), 0);
  TrackCells track;
  ReadMapFile(QFile::encodeName(path).constData(), track);
  close(other);
  for (int i = 1; i <= 40; ++i) QCOMPARE(track[i], '2');
}

// clang-format off
void TrackMapTest::failedSetUp_data() {
  QTest::addColumn<int>("condition");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("message");

  QTest::newRow("no file") << int(NoFile) << 2 << "File not found";
  QTest::newRow("a folder named mapa.txt") << int(FolderNamedLikeTheMap) << 5 << "File access denied";
  QTest::newRow("the current folder removed") << int(FolderGone) << 3 << "Invalid filename";
  QTest::newRow("too many open files") << int(TooManyOpenFiles) << 4 << "Too many open files";
  QTest::newRow("no read permission") << int(NotReadable) << 5 << "File access denied";
  // Code 32 has no wording of its own, so the message falls back to the number.
  QTest::newRow("locked by another holder") << int(LockedByAnother) << 32 << "I/O error 32";
  QTest::newRow("a pipe named mapa.txt") << int(Pipe) << 5 << "File access denied";
}
// clang-format on

void TrackMapTest::failedSetUp() {
  QFETCH(int, condition);
  QFETCH(int, code);
  QFETCH(QString, message);

  QTemporaryDir temporary;
  QString folder = temporary.path();
  const QString map = folder + QStringLiteral("/mapa.txt");
  const QByteArray mapName = QFile::encodeName(map);
  const QByteArray sample(40, '1');
  std::function<void()> beforeSetUp;
  // -1 means that no lock is held.
  int holder = -1;
  bool inChild = false;

  switch (condition) {
    case NoFile:
      break;
    case FolderNamedLikeTheMap:
      QVERIFY(QDir(folder).mkdir(QStringLiteral("mapa.txt")));
      break;
    case FolderGone: {
      folder += QStringLiteral("/gone");
      QVERIFY(QDir().mkdir(folder));
      // Captured by value, since the lambda runs after this block has ended. Only the subfolder
      // goes, and rmdir needs it empty, so no map is written here.
      const QByteArray gone = QFile::encodeName(folder);
      beforeSetUp = [gone] { rmdir(gone.constData()); };
      break;
    }
    case TooManyOpenFiles:
      WriteFile(map, sample);
      inChild = true;
      beforeSetUp = [] {
        // The next descriptor would be the lowest free one: allow no more.
        const int lowest = open("/dev/null", O_RDONLY);
        close(lowest);
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        // The limit is one above the highest number allowed: if 7 is the lowest free descriptor, a
        // limit of 7 leaves 0 to 6, all in use, and the next open fails.
        limit.rlim_cur = lowest;
        setrlimit(RLIMIT_NOFILE, &limit);
      };
      break;
    case NotReadable:
      if (geteuid() == 0) QSKIP("running as root, which reads a file whatever its permissions");
      WriteFile(map, sample);
      QVERIFY(QFile::setPermissions(map, QFileDevice::WriteOwner));
      break;
    case LockedByAnother:
      WriteFile(map, sample);
      holder = open(mapName.constData(), O_RDWR);
      QVERIFY(holder >= 0);
      // A flock lock belongs to the opened file, not to the process, so this one counts as another
      // holder's although the set-up runs in the same process.
      QCOMPARE(flock(holder, LOCK_EX | LOCK_NB), 0);
      break;
    case Pipe:
      // Mode 0600 lets the owner read, so the expected refusal comes from the kind of file and not
      // from its permissions.
      QCOMPARE(mkfifo(mapName.constData(), 0600), 0);
      inChild = true;  // a reader that waits for a writer would hold the test
      break;
  }

  const bool existedBefore = QFileInfo::exists(map);
  const SetUpOutcome outcome = inChild ? RunSetUpInChild(folder, beforeSetUp) : RunSetUp(folder, beforeSetUp);
  // Closing gives up the lock, so it waits until the set-up has run, yet comes before the
  // comparisons, which leave the function when they fail.
  if (holder >= 0) close(holder);

  QCOMPARE(outcome.message, message);
  QCOMPARE(outcome.code, code);
  QCOMPARE(QFileInfo::exists(map), existedBefore);  // never created
  // Steps up to the map reading took effect; nothing was read, no block made.
  QCOMPARE(outcome.track, QByteArray(40, '\0'));
  QCOMPARE(outcome.blocks, 0);
  QCOMPARE(outcome.lives, 3);
  QCOMPARE(outcome.timeLeft, 100);
  QCOMPARE(outcome.birdX, 600);
  QCOMPARE(outcome.pticaLeft, 600);
  QCOMPARE(outcome.birdStep, -1);
  QCOMPARE(outcome.ballCell, 1);
  QCOMPARE(outcome.moveReady, true);
  QCOMPARE(outcome.jumping, false);
  QCOMPARE(outcome.label2Visible, false);
}

// clang-format off
void TrackMapTest::badPath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("message");

  // Code 3 means that the way to the file is broken, code 2 that only the last name is missing.
  QTest::newRow("missing folder") << "missing/mapa.txt" << 3 << "Invalid filename";
  QTest::newRow("a file taken for a folder") << "plain/mapa.txt" << 3 << "Invalid filename";
  QTest::newRow("missing file in a folder") << "folder/mapa.txt" << 2 << "File not found";
}
// clang-format on

// A failed opening leaves the cells as they were.
void TrackMapTest::badPath() {
  QFETCH(QString, path);
  QFETCH(int, code);
  QFETCH(QString, message);

  QTemporaryDir folder;
  WriteFile(folder.filePath(QStringLiteral("plain")), "1");
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
  TrackCells track;
  // The marker is neither a map digit nor the filler byte, so a cell touched by the failed reading
  // would show.
  for (int i = 1; i <= 40; ++i) track.Set(i, 'x');
  const TrackCells before = track;
  try {
    ReadMapFile(QFile::encodeName(folder.filePath(path)).constData(), track);
    // QFAIL returns from the test, so the comparison of the cells is reached only after an error
    // was caught.
    QFAIL("no error raised");
  } catch (const EInOutError& error) {
    QCOMPARE(error.ErrorCode, code);
    QCOMPARE(QString::fromStdString(error.what()), message);
  }
  QVERIFY(track == before);
}

// clang-format off
void TrackMapTest::messages_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("message");
  QTest::newRow("2") << 2 << "File not found";
  QTest::newRow("3") << 3 << "Invalid filename";
  QTest::newRow("4") << 4 << "Too many open files";
  QTest::newRow("5") << 5 << "File access denied";
  QTest::newRow("32") << 32 << "I/O error 32";
  QTest::newRow("1117") << 1117 << "I/O error 1117";
}
// clang-format on

void TrackMapTest::messages() {
  // Asks for the text directly, without a file, so codes that no row of failedSetUp brings about,
  // such as 1117, are covered too.
  QFETCH(int, code);
  QFETCH(QString, message);
  QCOMPARE(QString::fromStdString(InOutErrorMessage(code)), message);
}

QTEST_MAIN(TrackMapTest)
#include "track_map_test.moc"
