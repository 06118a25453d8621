// The three pictures as the scene draws them.
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtTest>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "game/form1.h"
#include "game/state.h"
#include "gif_picture/gif_picture.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_window.h"
#include "scene/layout.h"
#include "support/game_fixture.h"
#include "support/pixels.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// The frames of a picture's stored data, decoded by Qt's GIF reader; the
// transparent index comes out fully transparent.
std::vector<QImage> FramesOf(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  const int nameLength = static_cast<quint8>(data[0]);
  QBuffer gif;
  // Stored data is one byte of name length, the name, four bytes of data length and then the GIF
  // itself. With a 9-letter name the GIF starts at 1 + 9 + 4 = 14.
  gif.setData(data.mid(1 + nameLength + 4));
  gif.open(QIODevice::ReadOnly);
  QImageReader reader(&gif, "gif");
  std::vector<QImage> frames;
  // read() gives a null image after the last frame and also on an error, so a damaged GIF yields
  // fewer frames and no message.
  for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
    frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
  }
  return frames;
}

// This is only a view: data has to stay alive for as long as the span is used.
std::span<const std::uint8_t> Bytes(const QByteArray& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

QSize QtSize(Size size) {
  return QSize(size.width, size.height);
}

QImage Shot(TForm& form) {
  // The name is qualified because a plain Shot would find the overload in this namespace first and
  // look no further.
  return testing::Shot(*WidgetOf(form.Window()));
}

// What a frame looks like over the window's colour.
QRgb Over(const QImage& frame, int x, int y) {
  const QRgb pixel = frame.pixel(x, y);
  return qAlpha(pixel) == 0 ? kWindowRgb : (pixel | 0xFF000000u);
}

// The box's area of a window shot, in the box's coordinates.
QImage BoxOf(const QImage& shot, const TControl& box) {
  return shot.copy(ToQRect(box.BoundsRect()));
}

}  // namespace

class PictureTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Game> game_;
  // The form belongs to the game, so this pointer is valid only from init() to cleanup().
  TForm1* form_ = nullptr;

  // Shows only the named picture box over the window's colour.
  QImage Alone(TImage* shown) {
    // The other boxes stay hidden after the shot, so a test that wants more than one must show
    // them again, as sunCoversTheBirdExceptWhereItIsTransparent() does.
    for (TImage* image : {form_->Ptica, form_->Image1, form_->Govno}) image->SetVisible(image == shown);
    for (TControl* other : std::initializer_list<TControl*>{form_->Voda, form_->Label2, form_->Label3,
                                                            form_->Label4, form_->Loptica}) {
      other->SetVisible(false);
    }
    return Shot(*form_);
  }

 private slots:
  // Qt Test calls this before each test function and each data row, so visibility and positions
  // changed in one don't reach the next. The _data functions run earlier and can't use the game.
  void init() {
    game_ = std::make_unique<Game>(Game::WindowOnly{});
    form_ = game_->form.get();
  }
  void cleanup() { game_.reset(); }

  // clang-format off
  void picturesHaveTheirSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("bird") << "Ptica" << QSize(110, 53);
    QTest::newRow("sun") << "Image1" << QSize(368, 368);
    QTest::newRow("enemy") << "Govno" << QSize(14, 13);
  }
  // clang-format on
  void picturesHaveTheirSizes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const TImage* image = form_->Find<TImage>(name.toStdString());
    QVERIFY(image->Picture() != nullptr);
    QCOMPARE(QtSize(image->Picture()->GetSize()), size);
  }

  // The 110 by 53 picture is wider but less tall than its 105 by 65 box. Columns 105 to 109 are
  // cut off, rows 53 to 64 stay empty, and the rest must match the first frame pixel by pixel.
  void birdShowsItsFirstFrameCutOffAtTheBox() {
    const std::vector<QImage> frames = FramesOf(QStringLiteral(":/pictures/ptica.pic"));
    QCOMPARE(frames.size(), size_t{6});
    const QImage box = BoxOf(Alone(form_->Ptica), *form_->Ptica);
    QCOMPARE(box.size(), QSize(105, 65));
    int differsFromSecond = 0;
    for (int y = 0; y < 65; ++y) {
      for (int x = 0; x < 105; ++x) {
        if (y >= 53) {
          QCOMPARE(box.pixel(x, y), kWindowRgb);  // the box's bottom 12 rows stay empty
          continue;
        }
        QCOMPARE(box.pixel(x, y), Over(frames[0], x, y));
        // Counts where the shot differs from the second frame. If there were no such pixels, the
        // test would also pass with that frame on show.
        differsFromSecond += box.pixel(x, y) != Over(frames[1], x, y) ? 1 : 0;
      }
    }
    QVERIFY(differsFromSecond > 0);
    // The picture's own column 105 holds wing-tip pixels that the box cuts off.
    bool cutOff = false;
    for (int y = 0; y < 53; ++y) cutOff |= qAlpha(frames[0].pixel(105, y)) != 0;
    QVERIFY(cutOff);
  }

  // The square picture of 368 pixels is reduced by the smaller of two ratios, 105 / 368 and not
  // 121 / 368, to 105 by 105. It keeps to the left, so columns 105 to 120 show the window.
  void sunIsReducedToFitAndLeavesTheBoxsRightColumnsEmpty() {
    const QImage shot = Alone(form_->Image1);
    QCOMPARE(ToQRect(form_->Image1->DestRect()), QRect(0, 0, 105, 105));
    const QImage box = BoxOf(shot, *form_->Image1);
    // The picture's white is absent because it is the transparent colour. An exact match is asked
    // for, so a reduction that blends neighbouring pixels into new colours fails.
    const QList<QRgb> palette{qRgb(204, 102, 0), qRgb(255, 255, 0), kWindowRgb};
    QRect drawn;
    for (int y = 0; y < 105; ++y) {
      for (int x = 0; x < 121; ++x) {
        if (x >= 105) {
          QCOMPARE(box.pixel(x, y), kWindowRgb);
          continue;
        }
        QVERIFY2(palette.contains(box.pixel(x, y)), "a pixel that is neither the sun nor the window");
        if (box.pixel(x, y) != kWindowRgb) drawn |= QRect(x, y, 1, 1);
      }
    }
    // Rays reach the picture's edges; the face sits in the middle.
    QVERIFY(drawn.width() >= 100 && drawn.height() >= 100);
    QCOMPARE(box.pixel(52, 52), qRgb(255, 255, 0));
    QCOMPARE(form_->Image1->Left(), 136);
    QCOMPARE(form_->Image1->Top(), 16);
  }

  // The 14 by 13 picture leaves column 14 and rows 13 and 14 of its 15 by 15 box showing the
  // window.
  void enemySitsAtItsBoxsTopLeftCorner() {
    const std::vector<QImage> frames = FramesOf(QStringLiteral(":/pictures/govno.pic"));
    const QImage box = BoxOf(Alone(form_->Govno), *form_->Govno);
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 15; ++x) {
        const QRgb expected = x < 14 && y < 13 ? Over(frames[0], x, y) : kWindowRgb;
        QCOMPARE(box.pixel(x, y), expected);
      }
    }
    QVERIFY(box.pixel(0, 6) != kWindowRgb);  // the wedge's point
    QCOMPARE(box.pixel(0, 0), kWindowRgb);
  }

  void transparentPixelsShowTheSceneBeneath() {
    // Over the water instead of the window colour, every left-out pixel is water.
    const QRgb water = qRgb(149, 149, 255);
    const std::vector<QImage> enemy = FramesOf(QStringLiteral(":/pictures/govno.pic"));
    // Moves the box down over the water. Alone() isn't used here, as it leaves just the window's
    // colour behind the picture.
    form_->Govno->SetTop(430);
    const QImage box = BoxOf(Shot(*form_), *form_->Govno);
    int shown = 0;
    for (int y = 0; y < 13; ++y) {
      for (int x = 0; x < 14; ++x) {
        const QRgb pixel = enemy[0].pixel(x, y);
        QCOMPARE(box.pixel(x, y), qAlpha(pixel) == 0 ? water : (pixel | 0xFF000000u));
        shown += qAlpha(pixel) == 0 ? 1 : 0;
      }
    }
    QVERIFY(shown > 0);
  }

  // Takes a shot of each picture alone and one of both, then expects the joint shot to show the
  // sun wherever the sun alone isn't window-coloured, and the bird elsewhere. That holds only if
  // the sun is drawn over the bird.
  void sunCoversTheBirdExceptWhereItIsTransparent() {
    // With its left edge at 100, the 105-wide box ends at column 204 and so reaches under the
    // sun's columns 136 to 240.
    form_->Ptica->SetLeft(100);
    const QImage sunAlone = Alone(form_->Image1);
    const QImage birdAlone = Alone(form_->Ptica);
    // The second Alone() hid the sun and left the bird shown, so this makes both visible.
    form_->Image1->SetVisible(true);
    const QImage both = Shot(*form_);
    const QRect overlap = ToQRect(form_->Ptica->BoundsRect()) & QRect(136, 16, 105, 105);
    QVERIFY(!overlap.isEmpty());
    int birdSeen = 0;
    int sunOverBird = 0;
    for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
      for (int x = overlap.left(); x <= overlap.right(); ++x) {
        const bool sunHere = sunAlone.pixel(x, y) != kWindowRgb;
        QCOMPARE(both.pixel(x, y), sunHere ? sunAlone.pixel(x, y) : birdAlone.pixel(x, y));
        // Both counts must end above zero: the first is for bird pixels seen through a gap in the
        // sun, the second for bird pixels that the sun hides.
        birdSeen += !sunHere && birdAlone.pixel(x, y) != kWindowRgb ? 1 : 0;
        sunOverBird += sunHere && birdAlone.pixel(x, y) != kWindowRgb ? 1 : 0;
      }
    }
    QVERIFY(birdSeen > 0);
    QVERIFY(sunOverBird > 0);
  }

  // The pictures built into the game, decoded when it was built, draw as
  // their GIFs do, with transparency on and off; off, the left-out pixels
  // show the transparent colour.
  // clang-format off
  void decodedPicturesDrawAsTheirGifs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("leftOut");
    QTest::newRow("bird") << "ptica" << true << qRgb(0, 0, 255);
    QTest::newRow("bird, transparency off") << "ptica" << false << qRgb(0, 0, 255);
    QTest::newRow("sun") << "sunce" << true << qRgb(255, 255, 255);
    QTest::newRow("sun, transparency off") << "sunce" << false << qRgb(255, 255, 255);
    QTest::newRow("enemy") << "govno" << true << qRgb(255, 255, 255);
    QTest::newRow("enemy, transparency off") << "govno" << false << qRgb(255, 255, 255);
  }
  // clang-format on
  void decodedPicturesDrawAsTheirGifs() {
    QFETCH(QString, name);
    QFETCH(bool, transparent);
    QFETCH(QRgb, leftOut);
    const auto load = [](const QString& resource) {
      QFile file(resource);
      return file.open(QIODevice::ReadOnly) ? LoadAnyPictureData(Bytes(file.readAll())) : nullptr;
    };
    // The decoded form and the GIF form go through the same checks against frames read by Qt's own
    // GIF reader, so a mistake common to both still shows.
    const std::shared_ptr<TGIFImage> decoded = load(QStringLiteral(":/pictures/%1.decoded").arg(name));
    const std::shared_ptr<TGIFImage> fromGif = load(QStringLiteral(":/pictures/%1.pic").arg(name));
    QVERIFY(decoded != nullptr && fromGif != nullptr);
    QCOMPARE(QtSize(decoded->GetSize()), QtSize(fromGif->GetSize()));
    QCOMPARE(decoded->TransparentColour(), std::optional<QRgb>(leftOut));
    const std::vector<QImage> frames = FramesOf(QStringLiteral(":/pictures/%1.pic").arg(name));
    QVERIFY(!frames.empty());
    for (const auto& picture : {decoded, fromGif}) {
      QImage canvas(QtSize(picture->GetSize()), QImage::Format_RGB32);
      canvas.fill(kWindowRgb);
      {
        // The painter ends with this block, so the drawing is finished before the pixels are read.
        QPainter painter(&canvas);
        QtCanvas drawn(painter);
        picture->Draw(drawn, FromQRect(canvas.rect()), transparent);
      }
      for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
          const QRgb gif = frames[0].pixel(x, y);
          // Opaque pixels look the same either way. A left-out pixel has the window's colour with
          // transparency on and the picture's transparent colour with it off, which is blue for
          // the bird.
          const QRgb expected = qAlpha(gif) != 0 ? (gif | 0xFF000000u) : transparent ? kWindowRgb : leftOut;
          if (canvas.pixel(x, y) != expected)
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(canvas.pixel(x, y), 8, 16)
                                 .arg(expected, 8, 16)));
        }
      }
    }
  }

  // Two boxes that show the same picture each draw it with their own
  // transparency, whichever of them was set up last.
  void boxesSharingAPictureKeepTheirOwnTransparency_data() {
    QTest::addColumn<bool>("opaqueLast");
    QTest::newRow("the opaque box set up last") << true;
    QTest::newRow("the transparent box set up last") << false;
  }
  // If the setting were kept in the shared picture, the box set up last would decide for both, and
  // the other would be drawn wrongly. Running both orders shows that neither box wins by coming
  // last.
  void boxesSharingAPictureKeepTheirOwnTransparency() {
    QFETCH(bool, opaqueLast);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // White is the picture's transparent colour.
    const std::vector<PictureRgb> pixels{red, white, white, red};
    const auto picture = std::make_shared<TGIFImage>(Size{2, 2}, pixels, white);
    TImage transparent(*form_);
    TImage opaque(*form_);
    transparent.SetBounds(300, 250, 2, 2);
    opaque.SetBounds(310, 250, 2, 2);
    const std::array<TImage*, 2> order =
        opaqueLast ? std::array{&transparent, &opaque} : std::array{&opaque, &transparent};
    for (TImage* image : order) {
      image->SetParent(form_);
      image->SetTransparent(image == &transparent);
      image->SetPicture(picture);
    }
    const QImage shot = Shot(*form_);
    const QImage seenThrough = BoxOf(shot, transparent);
    const QImage covering = BoxOf(shot, opaque);
    for (int i = 0; i < 4; ++i) {
      const int x = i % 2;
      const int y = i / 2;
      QCOMPARE(seenThrough.pixel(x, y), pixels[i] == white ? kWindowRgb : red);
      QCOMPARE(covering.pixel(x, y), pixels[i]);
    }
  }

  // clang-format off
  void destinationFollowsTheBoxSettings_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QRect>("dest");
    // A 20 by 10 picture.
    QTest::newRow("natural size") << QSize(40, 40) << false << false << false << false << QRect(0, 0, 20, 10);
    QTest::newRow("natural, cut by a small box") << QSize(10, 10) << false << false << false << false << QRect(0, 0, 20, 10);
    // The factor is the smaller of box width / 20 and box height / 10: for a 10 by 10 box it is
    // 0.5, giving 10 by 5.
    QTest::newRow("proportional, reduced") << QSize(10, 10) << true << false << false << false << QRect(0, 0, 10, 5);
    // A factor of 0.75 gives a height of 7.5, which becomes 7.
    QTest::newRow("proportional, fractions dropped") << QSize(15, 15) << true << false << false << false << QRect(0, 0, 15, 7);
    QTest::newRow("proportional, never enlarged") << QSize(40, 40) << true << false << false << false << QRect(0, 0, 20, 10);
    QTest::newRow("stretched") << QSize(40, 40) << false << true << false << false << QRect(0, 0, 40, 40);
    // With stretch on as well, the factor may exceed 1: the smaller of 40 / 20 and 40 / 10 is 2.
    QTest::newRow("stretched in proportion") << QSize(40, 40) << true << true << false << false << QRect(0, 0, 40, 20);
    // Half of the space left over goes before the picture: (40 - 20) / 2 = 10 across and (40 - 10)
    // / 2 = 15 down.
    QTest::newRow("centred") << QSize(40, 40) << false << false << true << false << QRect(10, 15, 20, 10);
    QTest::newRow("centred, stretched in proportion") << QSize(40, 40) << true << true << true << false << QRect(0, 10, 40, 20);
    QTest::newRow("auto size fits the box") << QSize(40, 40) << false << false << false << true << QRect(0, 0, 20, 10);
  }
  // clang-format on
  void destinationFollowsTheBoxSettings() {
    QFETCH(QSize, box);
    QFETCH(bool, proportional);
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(bool, autoSize);
    QFETCH(QRect, dest);
    TImage image(*form_);
    image.SetBounds(0, 0, box.width(), box.height());
    image.SetProportional(proportional);
    image.SetStretch(stretch);
    image.SetCenter(center);
    image.SetAutoSize(autoSize);
    const std::vector<PictureRgb> frame(std::size_t{20} * 10, qRgb(255, 0, 0));
    // The picture is set last, so the settings have to take effect on one that arrives after them;
    // auto size then has to turn the 40 by 40 box into 20 by 10.
    image.SetPicture(std::make_shared<TGIFImage>(Size{20, 10}, frame, std::nullopt));
    QCOMPARE(ToQRect(image.DestRect()), dest);
    if (autoSize) QCOMPARE(QtSize(image.BoundsRect().GetSize()), QSize(20, 10));
  }

  // clang-format off
  void badPictureDataStopsTheLayoutWithAClearError_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("written");  // false: no file at all
    QByteArray gif;
    {
      QFile file(QStringLiteral(":/pictures/govno.pic"));
      QVERIFY(file.open(QIODevice::ReadOnly));
      // Skips the name's length byte, the 9 letters of TGIFImage and the 4 length bytes, leaving
      // the bare GIF to be wrapped again below.
      gif = file.readAll().mid(14);
    }
    // Wraps a payload as stored data, lowest length byte first. The length is passed separately so
    // that a row can claim more than it holds.
    const auto block = [](const QByteArray& kind, const QByteArray& payload, quint32 length) {
      QByteArray data;
      data.append(static_cast<char>(kind.size()));
      data.append(kind);
      for (int shift = 0; shift < 32; shift += 8) data.append(static_cast<char>((length >> shift) & 0xFF));
      return data + payload;
    };
    QTest::newRow("unknown kind") << block("TBitmap", gif, gif.size()) << "unknown picture kind" << true;
    QTest::newRow("kind differs in case") << block("TGifImage", gif, gif.size()) << "unknown picture kind" << true;
    QTest::newRow("GIF cut short") << block("TGIFImage", gif.left(100), gif.size()) << "cut short" << true;
    // The game draws its pictures decoded; a GIF is decoded when it is built.
    QTest::newRow("a GIF") << block("TGIFImage", gif, gif.size()) << "decoded when the program is built" << true;
    // The name and its length byte take 10 bytes, so 12 leaves two of the four length bytes.
    QTest::newRow("length cut short") << block("TGIFImage", {}, 0).left(12) << "cut short" << true;
    QTest::newRow("empty") << QByteArray() << "empty" << true;
    QTest::newRow("no file") << gif << "is missing" << false;
    QByteArray decoded;
    {
      QFile file(QStringLiteral(":/pictures/govno.decoded"));
      QVERIFY(file.open(QIODevice::ReadOnly));
      // One byte, the 11 letters of TDecodedGIF and four length bytes make 16.
      decoded = file.readAll().mid(16);
    }
    QByteArray badFlag = decoded;
    badFlag[8] = 7;
    QTest::newRow("decoded, header cut short") << block("TDecodedGIF", decoded.left(10), 10) << "cut short" << true;
    // The stated length is adjusted along with the data in this row and the next, so only the
    // mismatch with the picture's own size is left to be found.
    QTest::newRow("decoded, a pixel short, length matching") << block("TDecodedGIF", decoded.left(decoded.size() - 4), decoded.size() - 4) << "do not match its size" << true;
    QTest::newRow("decoded, a pixel more") << block("TDecodedGIF", decoded + "abcd", decoded.size() + 4) << "do not match its size" << true;
    QTest::newRow("decoded, not a decoded picture") << block("TDecodedGIF", badFlag, badFlag.size()) << "not a decoded picture" << true;
  }
  // clang-format on
  void badPictureDataStopsTheLayoutWithAClearError() {
    QFETCH(QByteArray, data);
    QFETCH(QString, problem);
    QFETCH(bool, written);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(data);
    file.close();
    // Taken first: a removed file has no name.
    const QByteArray path = file.fileName().toLocal8Bit();
    if (!written) QVERIFY(file.remove());
    // The entry holds a bare pointer into path, so path must live until ReadLayout() is done.
    const ObjectEntry objects[] = {
        {"Bad", "", {0, 0, 15, 15}, true, ImageEntry{.pictureData = path.constData(), .transparent = true}},
    };
    TForm form(game_->platform);
    QString error;
    try {
      ReadLayout(form, {FormEntry{}, objects}, {});
    } catch (const LayoutError& thrown) {
      error = QString::fromStdString(thrown.what());
    }
    // The message has to begin with the object's name, to tell which entry is bad. If nothing was
    // thrown, error is empty and this check fails.
    QVERIFY2(error.startsWith(QStringLiteral("Bad: ")), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
  }
};

// Creates the application object that the form's widget needs.
QTEST_MAIN(PictureTest)
#include "picture_test.moc"
