// Checks the block structure of the committed pictures and icon: the game's
// loader and the look of the game depend on exact screen sizes, colour tables,
// transparent entries and frame layout, so the files are read block by block
// here instead of through an image library that would hide the details.

#include <QDir>
#include <QFile>
#include <QList>
#include <QTest>

#include <optional>

namespace {

QString PicturePath(const QString& name) {
  return QDir(QStringLiteral(VIPSOR_PICTURES_DIR)).filePath(name);
}

QString IconPath(const QString& name) {
  return QDir(QStringLiteral(VIPSOR_PICTURES_DIR)).filePath(QStringLiteral("../icons/") + name);
}

// A file that can't be opened gives an empty array, just like an empty file.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Colours as 0xRRGGBB; QtCore only, so no QRgb.
using Rgb = quint32;
constexpr Rgb RgbOf(int r, int g, int b) {
  return (Rgb(r) << 16) | (Rgb(g) << 8) | Rgb(b);
}
constexpr int Red(Rgb c) {
  return int(c >> 16) & 0xff;
}
constexpr int Green(Rgb c) {
  return int(c >> 8) & 0xff;
}
constexpr int Blue(Rgb c) {
  return int(c) & 0xff;
}

using Table = QList<Rgb>;

// One image with the settings of the graphic control extension before it, if there was one. The -1
// values mark fields that no block has filled in, so a test can't mistake a default for a stored
// zero.
struct GifFrame {
  bool hasControl = false;
  int disposal = -1;
  int delay = -1;
  bool userInput = false;
  bool transparency = false;
  int transparentIndex = -1;
  int left = -1, top = -1, width = 0, height = 0;
  bool interlaced = false;
  bool localSorted = false;
  int localSize = 0;  // 0: no local table
  Table local;
  int lzwMinimum = 0;
  QByteArray data;  // LZW stream, sub-blocks joined
};

// What ParseGif() found in the file. The other fields are worth reading only when error is empty,
// as a failed parse leaves them partly filled.
struct Gif {
  QString error;
  QByteArray version;
  int width = 0, height = 0;
  bool hasGlobal = false;
  int colourResolution = 0;
  bool sorted = false;
  int globalSize = 0;
  int background = -1;
  int aspect = -1;
  Table global;
  int loopCount = -1;  // -1: no NETSCAPE2.0 block
  QList<GifFrame> frames;
  bool trailer = false;

  const Table& TableOf(const GifFrame& f) const { return f.localSize ? f.local : global; }
};

// Reads forward through a byte array without running past its end. A read that would do so yields
// zero or nothing and clears ok_, which is never set again, so a parser can read a whole block and
// check Ok() once.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  qsizetype Pos() const { return pos_; }
  bool Ok() const { return ok_; }
  int Byte() {
    if (pos_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return quint8(bytes_[pos_++]);
  }
  int Word()  // little-endian
  {
    // Two statements, because the operands of | may be evaluated in either order and the low byte
    // has to be read first. Bytes 70 01 give 0x0170 = 368.
    const int lo = Byte();
    return lo | (Byte() << 8);
  }
  QByteArray Take(int n) {
    if (pos_ + n > bytes_.size()) {
      ok_ = false;
      return {};
    }
    QByteArray part = bytes_.mid(pos_, n);
    pos_ += n;
    return part;
  }
  Table Colours(int n) {
    Table t;
    for (int i = 0; i < n; ++i) {
      // Declarators are evaluated left to right, so red is read before green, and both before the
      // blue in the call below.
      const int r = Byte(), g = Byte();
      t.append(RgbOf(r, g, Byte()));
    }
    return t;
  }
  // Data sub-blocks up to the zero-length terminator, joined.
  QList<QByteArray> SubBlocks() {
    QList<QByteArray> blocks;
    // At the end of the data Byte() returns 0, which ends the loop like a real terminator; Ok()
    // tells the two apart.
    while (ok_) {
      const int n = Byte();
      if (n == 0) break;
      blocks.append(Take(n));
    }
    return blocks;
  }

 private:
  QByteArray bytes_;
  qsizetype pos_ = 0;
  bool ok_ = true;
};

// Walks the file once: signature, screen descriptor, global table, then blocks told apart by their
// first byte until the trailer. Extensions other than graphic control and NETSCAPE2.0 are read
// past. The error stays empty only if the file is complete and has nothing after the trailer.
Gif ParseGif(const QByteArray& bytes) {
  Gif gif;
  Reader in(bytes);
  if (in.Take(3) != "GIF") {
    gif.error = QStringLiteral("no GIF signature");
    return gif;
  }
  gif.version = in.Take(3);
  gif.width = in.Word();
  gif.height = in.Word();
  const int packed = in.Byte();
  gif.hasGlobal = packed & 0x80;
  gif.colourResolution = ((packed >> 4) & 7) + 1;
  gif.sorted = packed & 0x08;
  // The low three bits hold the exponent less one: 1 gives 2 << 1 = 4 colours, 5 gives 64 and 7
  // gives 256.
  gif.globalSize = gif.hasGlobal ? 2 << (packed & 7) : 0;
  gif.background = in.Byte();
  gif.aspect = in.Byte();
  gif.global = in.Colours(gif.globalSize);

  // A graphic control extension comes before the image it belongs to, so its values wait here.
  // They are reset once an image takes them, which keeps one frame's transparency and delay from
  // leaking into the next.
  GifFrame pending;
  while (in.Ok() && !in.AtEnd()) {
    const int introducer = in.Byte();
    if (introducer == 0x3B) {
      gif.trailer = true;
      break;
    }
    if (introducer == 0x21) {
      const int label = in.Byte();
      const QList<QByteArray> blocks = in.SubBlocks();
      if (label == 0xF9) {
        // hasControl is still set if no image came since the last such extension, so two in a row
        // are an error.
        if (blocks.size() != 1 || blocks[0].size() != 4 || pending.hasControl) {
          gif.error = QStringLiteral("malformed or doubled graphic control extension");
          return gif;
        }
        const QByteArray& b = blocks[0];
        pending.hasControl = true;
        pending.disposal = (quint8(b[0]) >> 2) & 7;
        pending.userInput = quint8(b[0]) & 2;
        pending.transparency = quint8(b[0]) & 1;
        pending.delay = quint8(b[1]) | (quint8(b[2]) << 8);
        pending.transparentIndex = quint8(b[3]);
      } else if (label == 0xFF && !blocks.isEmpty() && blocks[0] == "NETSCAPE2.0") {
        if (blocks.size() < 2 || blocks[1].size() != 3 || blocks[1][0] != 1) {
          gif.error = QStringLiteral("malformed NETSCAPE2.0 block");
          return gif;
        }
        gif.loopCount = quint8(blocks[1][1]) | (quint8(blocks[1][2]) << 8);
      }
      continue;
    }
    if (introducer != 0x2C) {
      gif.error = QStringLiteral("unknown block 0x%1 at byte %2")
                      .arg(introducer, 2, 16, QLatin1Char('0'))
                      .arg(in.Pos() - 1);
      return gif;
    }
    GifFrame frame = pending;
    pending = GifFrame();
    frame.left = in.Word();
    frame.top = in.Word();
    frame.width = in.Word();
    frame.height = in.Word();
    const int flags = in.Byte();
    frame.interlaced = flags & 0x40;
    frame.localSorted = flags & 0x20;
    frame.localSize = (flags & 0x80) ? 2 << (flags & 7) : 0;
    frame.local = in.Colours(frame.localSize);
    frame.lzwMinimum = in.Byte();
    for (const QByteArray& b : in.SubBlocks()) frame.data += b;
    gif.frames.append(frame);
  }
  // The order matters: a file cut inside a block has no trailer either, so the cut is reported
  // first.
  if (!in.Ok())
    gif.error = QStringLiteral("file ends inside a block");
  else if (!gif.trailer)
    gif.error = QStringLiteral("no trailer");
  else if (!in.AtEnd())
    gif.error = QStringLiteral("bytes after the trailer");
  else if (pending.hasControl)
    gif.error = QStringLiteral("graphic control extension without an image");
  return gif;
}

// Decodes a frame's LZW stream into palette indices, top row first.
std::optional<QList<int>> DecodePixels(const GifFrame& f, QString* error) {
  // With a minimum of 2, codes 0 to 3 are colours, 4 clears, 5 ends and 6 is the first free one,
  // so the first codes are 3 bits wide.
  const int clear = 1 << f.lzwMinimum, end = clear + 1;
  QList<QByteArray> dict;
  auto reset = [&] {
    dict.clear();
    for (int i = 0; i < clear; ++i) dict.append(QByteArray(1, char(i)));
    // Empty entries hold the places of the two control codes, so that an entry's index is its
    // code.
    dict.append(QByteArray());  // clear
    dict.append(QByteArray());  // end
  };
  reset();
  int codeSize = f.lzwMinimum + 1;
  int prev = -1;
  qsizetype bit = 0;
  const qsizetype bits = f.data.size() * 8;
  QByteArray out;
  bool ended = false;
  while (bit + codeSize <= bits) {
    int code = 0;
    // Codes are packed lowest bit first and may span bytes: with 3-bit codes, the third takes bits
    // 6 and 7 of one byte and bit 0 of the next.
    for (int i = 0; i < codeSize; ++i, ++bit) code |= ((quint8(f.data[bit / 8]) >> (bit % 8)) & 1) << i;
    if (code == clear) {
      reset();
      codeSize = f.lzwMinimum + 1;
      prev = -1;
      continue;
    }
    if (code == end) {
      ended = true;
      break;
    }
    QByteArray entry;
    if (code < dict.size() && (code < clear || code > end)) {
      entry = dict[code];
    } else if (code == dict.size() && prev >= 0) {
      // The code names the entry that is about to be added, which is the previous string plus its
      // own first index. If colour 1 came before and 6 is the next free code, then code 6 stands
      // for 1 1.
      entry = dict[prev] + dict[prev].left(1);
    } else {
      *error = QStringLiteral("bad LZW code %1").arg(code);
      return std::nullopt;
    }
    // A full table of 4096 stays as it is until a clear code, since codes have at most 12 bits.
    // The first code after a clear has no previous one and adds nothing.
    if (prev >= 0 && dict.size() < 4096) dict.append(dict[prev] + entry.left(1));
    // The width grows once the next free code no longer fits: at 8 entries, code 8 needs 4 bits.
    if (dict.size() == (1 << codeSize) && codeSize < 12) ++codeSize;
    out += entry;
    prev = code;
  }
  if (!ended) {
    *error = QStringLiteral("LZW stream has no end code");
    return std::nullopt;
  }
  if (out.size() != qsizetype(f.width) * f.height) {
    *error = QStringLiteral("%1 pixels decoded, %2 expected").arg(out.size()).arg(f.width * f.height);
    return std::nullopt;
  }

  // Interlaced rows come in four passes; put them back in place.
  QList<int> rows;
  if (f.interlaced) {
    // rows[i] is the place of the i-th decoded row. For a height of 10 the order is 0, 8, 4, 2, 6,
    // 1, 3, 5, 7, 9.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = start[pass]; y < f.height; y += step[pass]) rows.append(y);
  } else {
    for (int y = 0; y < f.height; ++y) rows.append(y);
  }
  QList<int> pixels(out.size());
  // quint8 brings a stored char back to 0 to 255; a plain char may be negative for indices from
  // 128.
  for (int i = 0; i < f.height; ++i)
    for (int x = 0; x < f.width; ++x) pixels[rows[i] * f.width + x] = quint8(out[qsizetype(i) * f.width + x]);
  return pixels;
}

QString RgbText(Rgb c) {
  return QStringLiteral("(%1, %2, %3)").arg(Red(c)).arg(Green(c)).arg(Blue(c));
}

quint32 Le32(const QByteArray& b, qsizetype at) {
  // Four bytes must exist at this offset. The top byte is widened to unsigned before its shift,
  // since 128 << 24 doesn't fit in an int.
  return quint8(b[at]) | (quint8(b[at + 1]) << 8) | (quint8(b[at + 2]) << 16) |
         (quint32(quint8(b[at + 3])) << 24);
}

quint16 Le16(const QByteArray& b, qsizetype at) {
  return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

quint32 Be32(const QByteArray& b, qsizetype at) {
  return (quint32(quint8(b[at])) << 24) | (quint8(b[at + 1]) << 16) | (quint8(b[at + 2]) << 8) |
         quint8(b[at + 3]);
}

const Rgb kBlue = RgbOf(0, 0, 255);
const Rgb kWhite = RgbOf(255, 255, 255);

}  // namespace

class PictureFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void screen_data();
  void screen();
  void frames_data();
  void frames();
  void pixels_data();
  void pixels();
  void sunColourTable();
  void enemyColourTable();
  void iconEntries_data();
  void iconEntries();
  void hicolorPngs_data();
  void hicolorPngs();
};

void PictureFilesTest::screen_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("globalSize");
  QTest::addColumn<int>("colourResolution");
  QTest::addColumn<int>("background");
  QTest::addColumn<int>("loopCount");  // -1: no loop block
  QTest::addColumn<int>("frameCount");

  // A loop count of 0 means endless; the sun and the enemy have a single frame and no loop block.
  QTest::newRow("bird") << "ptica.gif" << 110 << 53 << 256 << 8 << 0 << 0 << 6;
  QTest::newRow("sun") << "sunce.gif" << 368 << 368 << 4 << 2 << 0 << -1 << 1;
  QTest::newRow("enemy") << "govno.gif" << 14 << 13 << 64 << 6 << 63 << -1 << 1;
}

void PictureFilesTest::screen() {
  QFETCH(QString, file);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, globalSize);
  QFETCH(int, colourResolution);
  QFETCH(int, background);
  QFETCH(int, loopCount);
  QFETCH(int, frameCount);

  const QByteArray bytes = ReadFile(PicturePath(file));
  QVERIFY2(!bytes.isEmpty(), qPrintable(PicturePath(file)));
  const Gif gif = ParseGif(bytes);
  QVERIFY2(gif.error.isEmpty(), qPrintable(gif.error));

  QCOMPARE(gif.version, QByteArray("89a"));
  QCOMPARE(gif.width, width);
  QCOMPARE(gif.height, height);
  QVERIFY(gif.hasGlobal);
  QCOMPARE(gif.globalSize, globalSize);
  QCOMPARE(gif.colourResolution, colourResolution);
  QVERIFY(!gif.sorted);
  QCOMPARE(gif.background, background);
  QCOMPARE(gif.aspect, 0);
  QCOMPARE(gif.loopCount, loopCount);
  QCOMPARE(gif.frames.size(), frameCount);
}

void PictureFilesTest::frames_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("frame");
  QTest::addColumn<bool>("interlaced");
  QTest::addColumn<int>("localSize");  // 0: uses the global table
  QTest::addColumn<int>("disposal");
  QTest::addColumn<int>("delay");
  QTest::addColumn<int>("transparentIndex");
  QTest::addColumn<uint>("transparentColour");
  QTest::addColumn<int>("lzwMinimum");

  const int birdTransparent[] = {240, 243, 245, 242, 245, 243};
  // Frame 1 uses the global table and the others bring their own, so the index of the transparent
  // blue varies while its colour stays the same. Disposal 2 clears the frame's area to the
  // background before the next one is drawn, and a delay of 13 is 130 ms.
  for (int i = 0; i < 6; ++i)
    QTest::addRow("bird frame %d", i + 1) << "ptica.gif" << i << false << (i == 0 ? 0 : 256) << 2 << 13
                                          << birdTransparent[i] << uint(kBlue) << 8;
  QTest::newRow("sun") << "sunce.gif" << 0 << true << 0 << 0 << 0 << 2 << uint(kWhite) << 2;
  QTest::newRow("enemy") << "govno.gif" << 0 << false << 0 << 0 << 0 << 63 << uint(kWhite) << 6;
}

void PictureFilesTest::frames() {
  QFETCH(QString, file);
  QFETCH(int, frame);
  QFETCH(bool, interlaced);
  QFETCH(int, localSize);
  QFETCH(int, disposal);
  QFETCH(int, delay);
  QFETCH(int, transparentIndex);
  QFETCH(uint, transparentColour);
  QFETCH(int, lzwMinimum);

  const Gif gif = ParseGif(ReadFile(PicturePath(file)));
  QVERIFY2(gif.error.isEmpty(), qPrintable(gif.error));
  QVERIFY(frame < gif.frames.size());
  const GifFrame& f = gif.frames[frame];

  QCOMPARE(f.left, 0);
  QCOMPARE(f.top, 0);
  QCOMPARE(f.width, gif.width);
  QCOMPARE(f.height, gif.height);
  QCOMPARE(f.interlaced, interlaced);
  QCOMPARE(f.localSize, localSize);
  QVERIFY(!f.localSorted);

  QVERIFY2(f.hasControl, "no graphic control extension before the frame");
  QCOMPARE(f.disposal, disposal);
  QCOMPARE(f.delay, delay);
  QVERIFY(!f.userInput);
  QVERIFY(f.transparency);
  QCOMPARE(f.transparentIndex, transparentIndex);
  QCOMPARE(f.lzwMinimum, lzwMinimum);

  // The transparent entry has the colour, and it is the only one that does.
  const Table& table = gif.TableOf(f);
  const Rgb colour = Rgb(transparentColour);
  QCOMPARE(RgbText(table[transparentIndex]), RgbText(colour));
  // A second entry of this colour would be opaque in the GIF, yet couldn't be told from the
  // transparent one once indices are turned into colours.
  for (int i = 0; i < table.size(); ++i)
    if (i != transparentIndex)
      QVERIFY2(table[i] != colour,
               qPrintable(QStringLiteral("entry %1 is %2 too").arg(i).arg(RgbText(colour))));
}

void PictureFilesTest::pixels_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("frame");
  QTest::addColumn<QRect>("opaqueBounds");  // null: not pinned down
  QTest::addColumn<QList<int>>("unusedIndices");

  // The rectangle is built from two corner points, both inside it: columns 5 to 105 and rows 2 to
  // 52. Column 105 is the first one that a 105-wide box cuts off.
  QTest::newRow("bird frame 1") << "ptica.gif" << 0 << QRect(QPoint(5, 2), QPoint(105, 52)) << QList<int>();
  for (int i = 1; i < 6; ++i)
    QTest::addRow("bird frame %d", i + 1) << "ptica.gif" << i << QRect() << QList<int>();
  // Entry 3 is the black one in sunColourTable(); no pixel may use it.
  QTest::newRow("sun") << "sunce.gif" << 0 << QRect() << QList<int>{3};
  QTest::newRow("enemy") << "govno.gif" << 0 << QRect() << QList<int>();
}

void PictureFilesTest::pixels() {
  QFETCH(QString, file);
  QFETCH(int, frame);
  QFETCH(QRect, opaqueBounds);
  QFETCH(QList<int>, unusedIndices);

  const Gif gif = ParseGif(ReadFile(PicturePath(file)));
  QVERIFY2(gif.error.isEmpty(), qPrintable(gif.error));
  // value() gives a default frame when the index is out of range; its empty data then fails in
  // DecodePixels() for want of an end code. The reference keeps the returned copy alive.
  const GifFrame& f = gif.frames.value(frame);
  QString error;
  const std::optional<QList<int>> pixels = DecodePixels(f, &error);
  QVERIFY2(pixels, qPrintable(error));

  const Table& table = gif.TableOf(f);
  // Uniting a null rectangle with a pixel gives that pixel, so this grows from nothing to the
  // smallest box around all opaque pixels.
  QRect bounds;
  QList<int> uses(table.size(), 0);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const int index = pixels->at(y * f.width + x);
      QVERIFY(index < table.size());
      ++uses[index];
      if (index != f.transparentIndex) bounds |= QRect(x, y, 1, 1);
    }
  QVERIFY2(!bounds.isEmpty(), "the picture is empty");
  QVERIFY2(uses[f.transparentIndex] > 0, "nothing is transparent");
  if (!opaqueBounds.isNull()) QCOMPARE(bounds, opaqueBounds);
  for (int index : unusedIndices) QCOMPARE(uses[index], 0);
}

void PictureFilesTest::sunColourTable() {
  const Gif gif = ParseGif(ReadFile(PicturePath(QStringLiteral("sunce.gif"))));
  QVERIFY2(gif.error.isEmpty(), qPrintable(gif.error));
  // The order counts, since pixels store positions in this table: white at 2 is the transparent
  // entry.
  const Table expected = {RgbOf(204, 102, 0), RgbOf(255, 255, 0), kWhite, RgbOf(0, 0, 0)};
  QCOMPARE(gif.global, expected);
}

void PictureFilesTest::enemyColourTable() {
  const Gif gif = ParseGif(ReadFile(PicturePath(QStringLiteral("govno.gif"))));
  QVERIFY2(gif.error.isEmpty(), qPrintable(gif.error));
  QCOMPARE(gif.global.size(), 64);
  QCOMPARE(RgbText(gif.global.last()), RgbText(kWhite));
  // Blues and light greys: blue never the weakest channel.
  for (int i = 0; i < 63; ++i) {
    const Rgb c = gif.global[i];
    QVERIFY2(Blue(c) >= Red(c) && Blue(c) >= Green(c),
             qPrintable(QStringLiteral("entry %1 is %2").arg(i).arg(RgbText(c))));
  }
}

void PictureFilesTest::iconEntries_data() {
  QTest::addColumn<int>("entry");
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("bitsPerPixel");

  int entry = 0;
  // The entry number runs on through both loops, so the file must be ordered by size and then by
  // depth: 32px at 8 bpp is entry 4 + 2 = 6.
  for (int size : {16, 32, 48})
    for (int bpp : {1, 4, 8, 32}) QTest::addRow("%dpx %d bpp", size, bpp) << entry++ << size << bpp;
  QTest::newRow("128px 32 bpp") << entry << 128 << 32;
}

void PictureFilesTest::iconEntries() {
  QFETCH(int, entry);
  QFETCH(int, size);
  QFETCH(int, bitsPerPixel);

  const QByteArray ico = ReadFile(IconPath(QStringLiteral("vipsor.ico")));
  QVERIFY(ico.size() > 6);
  QCOMPARE(Le16(ico, 0), quint16(0));
  QCOMPARE(Le16(ico, 2), quint16(1));  // icon, not cursor
  QCOMPARE(Le16(ico, 4), quint16(13));

  // A 6-byte header comes first, then 16 bytes an entry, so entry 12 starts at 6 + 192 = 198.
  const qsizetype dir = 6 + 16 * entry;
  QCOMPARE(int(quint8(ico[dir])), size);
  QCOMPARE(int(quint8(ico[dir + 1])), size);
  // The colour count is a single byte: 2 and 16 are stored as such, while 256 doesn't fit and is
  // stored as 0, as is the count of an image without a palette.
  QCOMPARE(int(quint8(ico[dir + 2])), bitsPerPixel < 8 ? 1 << bitsPerPixel : 0);
  QCOMPARE(Le16(ico, dir + 4), quint16(1));
  QCOMPARE(int(Le16(ico, dir + 6)), bitsPerPixel);
  const quint32 length = Le32(ico, dir + 8);
  const quint32 offset = Le32(ico, dir + 12);
  QVERIFY(offset + length <= quint32(ico.size()));

  // The image is a BMP DIB: header, palette, colour rows, AND mask rows.
  QCOMPARE(Le32(ico, offset), quint32(40));
  QCOMPARE(int(Le32(ico, offset + 4)), size);
  // The height counts the colour rows and the mask rows together.
  QCOMPARE(int(Le32(ico, offset + 8)), 2 * size);
  QCOMPARE(int(Le16(ico, offset + 14)), bitsPerPixel);
  QCOMPARE(Le32(ico, offset + 16), quint32(0));  // uncompressed
  const int paletteBytes = bitsPerPixel <= 8 ? 4 << bitsPerPixel : 0;
  // Rows are padded to whole 32-bit units. At 16px and 4 bpp a colour row takes (64 + 31) / 32 * 4
  // = 8 bytes, a mask row 4 and the palette 4 << 4 = 64, so the image has 40 + 64 + (8 + 4) * 16 =
  // 296 bytes.
  const int colourRow = (size * bitsPerPixel + 31) / 32 * 4;
  const int maskRow = (size + 31) / 32 * 4;
  QCOMPARE(length, quint32(40 + paletteBytes + (colourRow + maskRow) * size));
}

void PictureFilesTest::hicolorPngs_data() {
  QTest::addColumn<int>("size");
  for (int size : {16, 32, 48, 128}) QTest::addRow("%dx%d", size, size) << size;
}

void PictureFilesTest::hicolorPngs() {
  QFETCH(int, size);
  const QString name = QStringLiteral("hicolor/%1x%1/apps/vipsor.png").arg(size);
  const QByteArray png = ReadFile(IconPath(name));
  QVERIFY2(png.startsWith("\x89PNG\r\n\x1a\n"), qPrintable(name));
  // Eight signature bytes come first, then the chunk's 4-byte length and 4-byte type, which puts
  // the width at 16 and the height at 20.
  QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
  QCOMPARE(int(Be32(png, 16)), size);
  QCOMPARE(int(Be32(png, 20)), size);
  QCOMPARE(int(quint8(png[24])), 8);  // bits per channel
  QCOMPARE(int(quint8(png[25])), 6);  // RGB with alpha
}

QTEST_APPLESS_MAIN(PictureFilesTest)

#include "picture_files_test.moc"
