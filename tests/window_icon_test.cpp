// The window icon: the deepest image of each size in the icon file.
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include "app/window_icon.h"

using namespace vipsor;

namespace {

struct IconImage {
  int size;
  int depth;  // 24 or 32 bits a pixel
  QRgb colour;
};

// Low byte first, as the icon format wants: 0x0128 is written as 28 01.
void Put16(QByteArray& out, int value) {
  out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, quint32 value) {
  Put16(out, int(value & 0xFFFF));
  Put16(out, int(value >> 16));
}

// One image as the icon file stores it: a bitmap header, the colours bottom
// row first, then the all-opaque mask.
QByteArray Bitmap(const IconImage& image) {
  QByteArray out;
  Put32(out, 40);
  Put32(out, image.size);
  Put32(out, 2 * image.size);  // colours and mask
  Put16(out, 1);
  Put16(out, image.depth);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  // Bitmap rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and are
  // stored as 16.
  const int rowBytes = (image.size * image.depth / 8 + 3) / 4 * 4;
  for (int y = 0; y < image.size; ++y) {
    QByteArray row;
    for (int x = 0; x < image.size; ++x) {
      row.append(char(qBlue(image.colour)))
          .append(char(qGreen(image.colour)))
          .append(char(qRed(image.colour)));
      // The fourth byte is the alpha; zero here would make the pixel transparent.
      if (image.depth == 32) row.append(char(0xFF));
    }
    out.append(row.leftJustified(rowBytes, '\0'));
  }
  // The mask has one bit a pixel, its rows padded to 32 bits: at size 48 a row takes two words, 8
  // bytes, so 384 bytes in all. Zero bits leave the colours opaque.
  out.append(QByteArray(qsizetype{(image.size + 31) / 32} * 4 * image.size, '\0'));
  return out;
}

// Writes a 6-byte header, a 16-byte entry for each image, then the bitmaps in the same order. Each
// entry holds its bitmap's offset from the start of the file: with two images the first lies at 6
// + 32 = 38, and if that is 16 pixels wide at 24 bits (40 + 768 + 64 = 872 bytes), the second lies
// at 910.
QByteArray IconFile(const std::vector<IconImage>& images) {
  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, int(images.size()));
  qsizetype offset = 6 + 16 * qsizetype(images.size());
  QByteArray data;
  for (const IconImage& image : images) {
    const QByteArray bitmap = Bitmap(image);
    out.append(char(image.size)).append(char(image.size)).append('\0').append('\0');
    Put16(out, 1);
    Put16(out, image.depth);
    Put32(out, quint32(bitmap.size()));
    Put32(out, quint32(offset + data.size()));
    data.append(bitmap);
  }
  return out + data;
}

// Drops repeated sizes, so a caller that cares about duplicates must also look at the icon's own
// list.
QList<int> SortedSizes(const QIcon& icon) {
  QList<int> sizes;
  for (const QSize& size : icon.availableSizes()) {
    if (!sizes.contains(size.width())) sizes.append(size.width());
  }
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

}  // namespace

// Lets QTest carry the images in a data column; it has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<IconImage>)

class WindowIconTest : public QObject {
  Q_OBJECT

 private slots:
  // clang-format off
  void deepestImageOfEachSize_data() {
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    QTest::addColumn<std::vector<IconImage>>("images");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<QRgb>>("colours");
    // This row and the next differ only in order, so taking simply the first or the last image of
    // a size fails one of them.
    QTest::newRow("deepest last") << std::vector<IconImage>{{16, 24, red}, {16, 32, green}} << QList<int>{16} << QList<QRgb>{green};
    QTest::newRow("deepest first") << std::vector<IconImage>{{16, 32, green}, {16, 24, red}} << QList<int>{16} << QList<QRgb>{green};
    QTest::newRow("sizes mixed") << std::vector<IconImage>{{16, 24, red}, {32, 32, blue}, {16, 32, green}, {32, 24, red}} << QList<int>{16, 32} << QList<QRgb>{green, blue};
    QTest::newRow("one image") << std::vector<IconImage>{{48, 24, blue}} << QList<int>{48} << QList<QRgb>{blue};
  }
  // clang-format on
  void deepestImageOfEachSize() {
    QFETCH(std::vector<IconImage>, images);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<QRgb>, colours);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("test.ico")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(IconFile(images));
    // Closing writes out what is buffered before the loader opens the file by its name.
    file.close();
    const QIcon icon = LoadWindowIcon(file.fileName());
    QCOMPARE(SortedSizes(icon), sizes);
    // SortedSizes hides repeats; this fails if the icon kept both depths of one size.
    QCOMPARE(icon.availableSizes().size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
      const QImage image = icon.pixmap(sizes[i]).toImage();
      QCOMPARE(image.size(), QSize(sizes[i], sizes[i]));
      QCOMPARE(QColor(image.pixel(sizes[i] / 2, sizes[i] / 2)), QColor(colours[i]));
    }
  }

  // The game's icon as the window system gets it is Qt's own reading of it.
  void gameIconIsQtsOwnReading() {
    const QString path = QStringLiteral(":/icons/vipsor.ico");
    const QIcon ours = LoadWindowIcon(path);
    const QIcon qts(path);
    QCOMPARE(SortedSizes(ours), SortedSizes(qts));
    // The fixed list keeps two empty icons from passing as equal.
    QCOMPARE(SortedSizes(ours), (QList<int>{16, 32, 48, 128}));
    for (const int size : SortedSizes(qts)) {
      QCOMPARE(ours.pixmap(size).toImage(), qts.pixmap(size).toImage());
    }
  }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
