// A GIF's first frame as a picture draws it: at the frame's own size from the
// target's corner, its transparent colour left out by value. The GIFs are
// written here with giflib so that each one shows a single case.
#include <gif_lib.h>

#include <QPainter>
#include <QtTest>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "gif_picture/gif_picture.h"
#include "platform/qt/qt_canvas.h"
#include "scene/picture.h"

using namespace vipsor;

namespace {

// What lies beneath the picture; no colour table below holds it.
const QRgb kBeneath = qRgb(192, 220, 192);

// Used in both directions: to fill the colour tables of the GIFs written here and to say what a
// drawn pixel should be. One letter thus means the same colour on both sides.
QRgb ColourOf(QChar letter) {
  switch (letter.toLatin1()) {
    case 'r':
      return qRgb(255, 0, 0);
    case 'g':
      return qRgb(0, 128, 0);
    case 'b':
      return qRgb(0, 0, 255);
    case 'w':
      return qRgb(255, 255, 255);
    case 'k':
      return qRgb(0, 0, 0);
    case 'y':
      return qRgb(255, 255, 0);
    case '.':
      return kBeneath;
  }
  // A mistyped letter in a row stops the test instead of passing as some colour.
  throw std::invalid_argument("no such colour letter");
}

// A colour table written as one letter per entry; 2, 4, 8... entries.
using ColourMap = std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)>;
ColourMap MapOf(const QString& letters) {
  // A null map is how giflib is told that there is no table. The deleter is not called for a null
  // pointer.
  if (letters.isEmpty()) return {nullptr, GifFreeMapObject};
  std::vector<GifColorType> colours;
  for (const QChar letter : letters) {
    const QRgb rgb = ColourOf(letter);
    colours.push_back({static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
                       static_cast<GifByteType>(qBlue(rgb))});
  }
  // giflib copies the colours, so the vector may go at the end of this function. It returns null
  // for a count such as 3, which a GIF's table size field cannot express.
  ColourMap map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()), GifFreeMapObject);
  if (!map) throw std::invalid_argument("a colour table's size is a power of 2");
  return map;
}

// One image of a GIF. It needs at least one row, and all rows must be as long as the first, from
// which WriteGif takes the width. An empty `localTable` leaves the frame to the global table.
struct Frame {
  QPoint place{};
  QStringList pixels{};  // one hex digit, the colour index, per pixel
  QString localTable{};
  bool transparency = false;
  // Written to the file even when `transparency` is false, so a row can check that the index is
  // ignored without the flag.
  int transparentIndex = 0;
  bool interlaced = false;
};

// What WriteGif turns into bytes. The screen's size is given separately from the frames and
// nothing here makes them agree, which the rows about frames larger than or beyond their screen
// rely on.
struct Gif {
  QSize screen{};
  QString globalTable{};
  int background = 0;
  std::vector<Frame> frames{};
};

int WriteToArray(GifFileType* file, const GifByteType* bytes, int count) {
  // `UserData` is the pointer given to EGifOpen, here the array that gathers the file.
  static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(bytes), count);
  // giflib takes a count lower than the one it asked for as a failed write, so the full count is
  // returned.
  return count;
}

// Rows in the order an interlaced frame stores them: every 8th from 0, every
// 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
  // For a height of 10 the interlaced order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    // A pass that starts at or below the frame's bottom edge adds nothing, so short frames need no
    // special case: a height of 2 gives 0, 1.
    for (int y = start; y < height; y += step) rows.push_back(y);
  }
  return rows;
}

// Writes the GIF in the order the format asks for: the screen with its global table, then for each
// frame its control block, its descriptor and its rows, and the trailer on closing. A failure at
// any step becomes an exception, so a row cannot run on a half-written GIF.
QByteArray WriteGif(const Gif& gif) {
  QByteArray bytes;
  int error = 0;
  // giflib keeps the address of `bytes` and appends through it until the file is closed, so the
  // array has to stay in place until then.
  GifFileType* file = EGifOpen(&bytes, WriteToArray, &error);
  if (file == nullptr) throw std::runtime_error(GifErrorString(error));
  // Every step is tried even after a failure, so that the file is closed.
  bool written = true;
  // The step has already run as the argument when this is called, so a past failure does not skip
  // it. Once false, `written` stays false.
  const auto check = [&written](int result) { written = written && result != GIF_ERROR; };
  // Chooses the 89a version, to which the control blocks below belong. It has to come before the
  // screen descriptor, as the version is written along with that.
  EGifSetGifVersion(file, true);
  const ColourMap global = MapOf(gif.globalTable);
  check(EGifPutScreenDesc(file, gif.screen.width(), gif.screen.height(), 8, gif.background, global.get()));
  for (const Frame& frame : gif.frames) {
    // The block's four bytes: flags, whose lowest bit says that there is a transparent colour, two
    // bytes of delay, and the transparent index.
    const GifByteType control[4] = {static_cast<GifByteType>(frame.transparency ? 1 : 0), 0, 0,
                                    static_cast<GifByteType>(frame.transparentIndex)};
    check(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, control));
    const int width = static_cast<int>(frame.pixels[0].size());
    const int height = static_cast<int>(frame.pixels.size());
    const ColourMap local = MapOf(frame.localTable);
    // The place goes into the file as given, even where the frame leaves the screen.
    check(EGifPutImageDesc(file, frame.place.x(), frame.place.y(), width, height, frame.interlaced,
                           local.get()));
    // For an interlaced frame giflib only sets the flag and does not reorder the lines, so they
    // must be handed over in stored order.
    for (const int y : StoredRowOrder(height, frame.interlaced)) {
      std::vector<GifPixelType> line;
      for (const QChar digit : frame.pixels[y]) line.push_back(static_cast<GifPixelType>(digit.digitValue()));
      check(EGifPutLine(file, line.data(), width));
    }
  }
  // Writes the trailer and frees `file`, which must not be used afterwards. That is why the
  // exception for a failed step waits until the next line.
  check(EGifCloseFile(file, &error));
  if (!written) throw std::runtime_error("giflib could not write the test's GIF");
  return bytes;
}

// A picture box's stored data holding `gif`.
QByteArray PictureData(const QByteArray& gif) {
  QByteArray data;
  // The class name is stored with its length in front: "TGIFImage" has 9 letters.
  data.append(char(9)).append("TGIFImage");
  // The GIF's size follows in four bytes, lowest first: 300 bytes, 0x12C, would be stored as 2C 01
  // 00 00.
  for (int shift = 0; shift < 32; shift += 8) data.append(static_cast<char>((gif.size() >> shift) & 0xFF));
  return data + gif;
}

// The span only views the bytes of `data`. The tests pass a temporary and draw the picture after
// it is gone, so a loaded picture must not depend on those bytes.
std::shared_ptr<TGIFImage> Load(const QByteArray& data) {
  return LoadAnyPictureData(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                      static_cast<std::size_t>(data.size())));
}

// The two frames of one small picture, the second unlike the first.
Gif TwoFrames() {
  // The second frame would put a green 2 by 2 block over the middle columns. Were it drawn too,
  // the first row would read "rggw" instead of "rgbw".
  return {.screen = {4, 2},
          .globalTable = "rgbw",
          .frames = {{.pixels = {"0123", "3210"}},
                     {.place = {1, 0}, .pixels = {"11", "11"}, .transparency = true}}};
}

}  // namespace

class GifFrameTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: a GIF, its picture's size, and the picture drawn at that size as
  // one colour letter a pixel, '.' where what lies beneath shows.
  // clang-format off
  void firstFrameIsDrawnAtItsOwnSize_data() {
    QTest::addColumn<QByteArray>("gif");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("drawn");
    const QStringList tenByFive{"0123012301", "1230123012", "2301230123", "3012301230", "0123012301"};
    const QStringList tenByFiveDrawn{"rgbwrgbwrg", "gbwrgbwrgb", "bwrgbwrgbw", "wrgbwrgbwr", "rgbwrgbwrg"};
    QTest::newRow("small frame at the corner of a larger screen") << WriteGif({.screen = {20, 20}, .globalTable = "rgbw", .frames = {{.pixels = tenByFive}}}) << QSize(10, 5) << tenByFiveDrawn;
    // Green, the background colour, appears nowhere in the result, and the frame's place (3, 4)
    // does not shift it from the target's corner.
    QTest::newRow("frame placed in its screen, over a background colour") << WriteGif({.screen = {20, 20}, .globalTable = "rgbw", .background = 1, .frames = {{.place = {3, 4}, .pixels = {"0000", "2222", "3333"}}}}) << QSize(4, 3) << QStringList{"rrrr", "bbbb", "wwww"};
    QTest::newRow("frame placed in its screen, with transparency") << WriteGif({.screen = {20, 20}, .globalTable = "rgbw", .background = 1, .frames = {{.place = {3, 4}, .pixels = {"0033", "3322"}, .transparency = true, .transparentIndex = 3}}}) << QSize(4, 2) << QStringList{"rr..", "..bb"};
    QTest::newRow("frame larger than its screen") << WriteGif({.screen = {4, 3}, .globalTable = "rgbw", .frames = {{.pixels = {"012301", "123012", "230123", "301230"}}}}) << QSize(6, 4) << QStringList{"rgbwrg", "gbwrgb", "bwrgbw", "wrgbwr"};
    // Only the frame's first pixel lies inside the 4 by 3 screen, yet all four are drawn: the
    // screen does not clip.
    QTest::newRow("frame beyond its screen's corner") << WriteGif({.screen = {4, 3}, .globalTable = "rgbw", .frames = {{.place = {3, 2}, .pixels = {"01", "23"}}}}) << QSize(2, 2) << QStringList{"rg", "bw"};
    QTest::newRow("transparent colour left out") << WriteGif({.screen = {4, 2}, .globalTable = "rgbw", .frames = {{.pixels = {"0123", "3210"}, .transparency = true, .transparentIndex = 3}}}) << QSize(4, 2) << QStringList{"rgb.", ".bgr"};
    QTest::newRow("transparency flag off") << WriteGif({.screen = {4, 2}, .globalTable = "rgbw", .frames = {{.pixels = {"0123", "3210"}, .transparency = false, .transparentIndex = 3}}}) << QSize(4, 2) << QStringList{"rgbw", "wbgr"};
    // The last entry of a four-colour table is 3, so index 4 names no colour and nothing is left
    // out.
    QTest::newRow("transparent index equal to the table's size") << WriteGif({.screen = {4, 2}, .globalTable = "rgbw", .frames = {{.pixels = {"0123", "3210"}, .transparency = true, .transparentIndex = 4}}}) << QSize(4, 2) << QStringList{"rgbw", "wbgr"};
    QTest::newRow("transparent index beyond the table") << WriteGif({.screen = {4, 2}, .globalTable = "rgbw", .frames = {{.pixels = {"0123", "3210"}, .transparency = true, .transparentIndex = 200}}}) << QSize(4, 2) << QStringList{"rgbw", "wbgr"};
    // Pixel codes in a GIF are at least 2 bits wide, so the file can hold indexes 2 and 3 although
    // the table ends at 1. Such pixels are expected black, even where their index is the
    // transparent one.
    QTest::newRow("pixels of a transparent index beyond a two-entry table") << WriteGif({.screen = {4, 1}, .globalTable = "rg", .frames = {{.pixels = {"0123"}, .transparency = true, .transparentIndex = 2}}}) << QSize(4, 1) << QStringList{"rgkk"};
    // Index 5 is yellow in the global table, and the frame has yellow pixels. They must stay, as
    // the local table that counts here has only two entries.
    QTest::newRow("transparent index beyond the local table") << WriteGif({.screen = {2, 2}, .globalTable = "rgbwkykk", .frames = {{.pixels = {"01", "10"}, .localTable = "by", .transparency = true, .transparentIndex = 5}}}) << QSize(2, 2) << QStringList{"by", "yb"};
    // Entry 3 is red in the local table and white in the global one. Red is left out and white
    // stays.
    QTest::newRow("local table's transparent entry differs from the global's") << WriteGif({.screen = {4, 2}, .globalTable = "rgbw", .frames = {{.pixels = {"0123", "3210"}, .localTable = "wbgr", .transparency = true, .transparentIndex = 3}}}) << QSize(4, 2) << QStringList{"wbg.", ".gbw"};
    QTest::newRow("local table without a global one") << WriteGif({.screen = {4, 2}, .frames = {{.pixels = {"0123", "3210"}, .localTable = "kyrg", .transparency = true, .transparentIndex = 0}}}) << QSize(4, 2) << QStringList{".yrg", "gry."};
    // Entries 1 and 3 are both white and only 1 is marked transparent, but the pixels of both are
    // left out, because colours are compared and not indexes.
    QTest::newRow("two entries hold the transparent colour") << WriteGif({.screen = {4, 2}, .globalTable = "rwbw", .frames = {{.pixels = {"0123", "3210"}, .transparency = true, .transparentIndex = 1}}}) << QSize(4, 2) << QStringList{"r.b.", ".b.r"};
    // A reader that ignored the interlacing would show "ky", the ninth row, as the second, since
    // row 8 is stored right after row 0.
    QTest::newRow("interlaced frame") << WriteGif({.screen = {2, 10}, .globalTable = "rgbwkyrr", .frames = {{.pixels = {"00", "11", "22", "33", "44", "55", "01", "23", "45", "10"}, .interlaced = true}}}) << QSize(2, 10) << QStringList{"rr", "gg", "bb", "ww", "kk", "yy", "rg", "bw", "ky", "gr"};
    QTest::newRow("only the first of two frames") << WriteGif(TwoFrames()) << QSize(4, 2) << QStringList{"rgbw", "wbgr"};
  }
  // clang-format on
  void firstFrameIsDrawnAtItsOwnSize() {
    QFETCH(QByteArray, gif);
    QFETCH(QSize, size);
    QFETCH(QStringList, drawn);
    const std::shared_ptr<TGIFImage> picture = Load(PictureData(gif));
    QVERIFY(picture != nullptr);
    QCOMPARE(QSize(picture->GetSize().width, picture->GetSize().height), size);
    // Drawn at its own size into the corner of a larger canvas: the rest of
    // the canvas keeps what lies beneath.
    QImage canvas(24, 24, QImage::Format_RGB32);
    canvas.fill(kBeneath);
    {
      // The block ends the painter before the canvas is read. Inside it, `drawn` is the canvas
      // wrapper and hides the fetched list of the same name.
      QPainter painter(&canvas);
      QtCanvas drawn(painter);
      picture->Draw(drawn, Rect(Point(), picture->GetSize()), true);
    }
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        // The row is checked before `drawn[y]` is read. Pixels outside the picture and those
        // marked '.' both have to keep the colour beneath.
        const QRgb expected = y < drawn.size() && x < drawn[y].size() ? ColourOf(drawn[y][x]) : kBeneath;
        QVERIFY2(canvas.pixel(x, y) == expected, qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                                                .arg(x)
                                                                .arg(y)
                                                                .arg(canvas.pixel(x, y), 8, 16)
                                                                .arg(expected, 8, 16)));
      }
    }
  }

  // clang-format off
  void streamCutShortIsAnError_data() {
    QTest::addColumn<QByteArray>("gif");
    QTest::addColumn<QString>("problem");
    const QByteArray whole = WriteGif(TwoFrames());
    // 13 bytes of header, 12 of colours, 8 of control, 10 of descriptor, then
    // the first frame's code size and its data.
    const qsizetype firstData = 13 + 12 + 8 + 10 + 1;
    // Two bytes further are the data block's length and its first byte, so the stream ends in the
    // middle of a block.
    QTest::newRow("inside the first frame's image data") << whole.left(firstData + 2) << "cut short";
    // Drops the trailer, the end mark of the data and the last data byte of the second frame. The
    // first frame is whole, but the picture must still be refused.
    QTest::newRow("inside a later frame's image data") << whole.left(whole.size() - 3) << "cut short";
    QTest::newRow("before the trailer") << whole.left(whole.size() - 1) << "cut short";
    // A 2 by 2 frame whose codes are clear, one pixel, end: 4, 0, 5 in 3 bits.
    QByteArray early = whole.left(firstData - 11);
    // What was kept, 33 bytes, ends just before the descriptor. The codes are packed from the
    // lowest bit: 4 + (0 << 3) + (5 << 6) = 324 = 0x144, stored as 44 01. Each block is complete,
    // so the fault is the one pixel given for four, not a short stream.
    early.append(QByteArray::fromHex("2c" "00000000" "0200" "0200" "00" "02" "02" "4401" "00" "3b"));
    QTest::newRow("image data ending before the frame is full") << early << "does not decode";
    // The name and size around these bytes are right, so the error has to come from the GIF's own
    // signature.
    QTest::newRow("not a GIF") << QByteArray("PNG......") << "not a GIF";
  }
  // clang-format on
  void streamCutShortIsAnError() {
    QFETCH(QByteArray, gif);
    QFETCH(QString, problem);
    try {
      Load(PictureData(gif));
      // Reached only if loading threw nothing. An exception of a type other than runtime_error is
      // not caught below and fails the row as well.
      QFAIL("the picture loaded");
    } catch (const std::runtime_error& error) {
      // Only part of the message is compared, so its other words may change; on a mismatch the
      // full message is shown.
      QVERIFY2(QString::fromUtf8(error.what()).contains(problem), error.what());
    }
  }
};

QTEST_MAIN(GifFrameTest)
#include "gif_frame_test.moc"
