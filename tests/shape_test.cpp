// How each kind of shape fills its box.
#include <QPainter>
#include <QtTest>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "scene/form.h"
#include "scene/shape.h"

using namespace vipsor;

namespace {

// Draws one shape with a red brush in a small white window and checks the pixels that come out.
// Draw makes a fresh window through Build and returns its picture, and the test methods compare
// that picture with hand-placed probes, with a partial redraw or with a count of colours. Build is
// shared by the full and the partial drawing, so the two can differ only in how they are painted.
// The data methods supply the kind, pen style and pen width for each row.
constexpr int kX = 10;  // where the shape's box stands in the window
constexpr int kY = 10;

enum Expect { Window, Pen, Brush };

// Coordinates count from the box's top left corner: {0, 0} is window pixel (10, 10), and {39, 19},
// the last one inside the 40 by 20 box, is (49, 29).
struct Probe {
  int x;
  int y;  // in the shape's box
  Expect colour;
};

// A window whose controls can be drawn onto any painter.
class PaintableForm : public TForm {
 public:
  using TForm::PaintControls;
  using TForm::TForm;
};

}  // namespace

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so these types must be
// declared to it, at global scope and ahead of their first use.
Q_DECLARE_METATYPE(TShapeType)
Q_DECLARE_METATYPE(TPenStyle)
Q_DECLARE_METATYPE(std::vector<Probe>)

class ShapeTest : public QObject {
  Q_OBJECT

 private:
  // Shared by the windows of all rows; as a member it outlives the forms, which are local to the
  // methods.
  QtPlatform platform_;

  static void Build(TForm& form, TShapeType kind, TPenStyle style, int penWidth) {
    form.SetClientSize(60, 40);
    form.SetColor(clWhite);
    auto* shape = new TShape(form);
    shape->SetParent(&form);
    shape->SetBounds(kX, kY, 40, 20);
    shape->SetShape(kind);
    shape->Pen().SetStyle(style);
    shape->Pen().SetWidth(penWidth);
    shape->Brush().SetColor(clRed);
  }

  QImage Draw(TShapeType kind, TPenStyle style, int penWidth) {
    TForm form(platform_);
    Build(form, kind, style, penWidth);
    return WidgetOf(form.Window())->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Black is expected of the pen although Build sets only its style and width, so these tests also
  // rely on the pen's starting colour.
  static QColor ColourOf(Expect expect) {
    switch (expect) {
      case Pen:
        return Qt::black;
      case Brush:
        return Qt::red;
      case Window:
        break;
    }
    return Qt::white;
  }

 private slots:
  // clang-format off
  void figuresFillTheirBox_data() {
    QTest::addColumn<TShapeType>("kind");
    QTest::addColumn<TPenStyle>("style");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<std::vector<Probe>>("probes");
    QTest::newRow("rectangle") << stRectangle << psSolid << 1
                               << std::vector<Probe>{{0, 0, Pen}, {39, 19, Pen}, {1, 1, Brush}, {20, 10, Brush}};
    // The side is the box's shorter one, 20, and the spare width is halved: (40 - 20) / 2 = 10, so
    // the square covers columns 10 to 29, with window colour at 9 and 30.
    QTest::newRow("square, centred") << stSquare << psSolid << 1
                                     << std::vector<Probe>{{9, 10, Window}, {10, 0, Pen}, {29, 19, Pen},
                                                           {30, 10, Window}, {11, 1, Brush}};
    QTest::newRow("ellipse") << stEllipse << psSolid << 1
                             << std::vector<Probe>{{0, 0, Window}, {0, 10, Pen}, {39, 9, Pen}, {20, 0, Pen},
                                                   {20, 19, Pen}, {20, 10, Brush}, {39, 19, Window}};
    QTest::newRow("circle, centred") << stCircle << psSolid << 1
                                     << std::vector<Probe>{{10, 10, Pen}, {9, 10, Window}, {29, 9, Pen},
                                                           {20, 10, Brush}, {10, 0, Window}, {19, 0, Pen}};
    QTest::newRow("round rectangle") << stRoundRect << psSolid << 1
                                     << std::vector<Probe>{{0, 0, Window}, {20, 0, Pen}, {0, 10, Pen},
                                                           {39, 19, Window}, {20, 10, Brush}};
    QTest::newRow("round square") << stRoundSquare << psSolid << 1
                                  << std::vector<Probe>{{10, 0, Window}, {20, 0, Pen}, {10, 10, Pen},
                                                        {9, 10, Window}, {20, 10, Brush}};
    // With no outline the brush reaches the very corners of the box.
    QTest::newRow("clear pen: no outline") << stRectangle << psClear << 1
                                           << std::vector<Probe>{{0, 0, Brush}, {39, 19, Brush}, {20, 10, Brush}};
    QTest::newRow("width 0 draws one pixel") << stRectangle << psSolid << 0
                                             << std::vector<Probe>{{0, 0, Pen}, {1, 1, Brush}, {39, 10, Pen}};
    // The outline takes columns and rows 0 to 2, so the brush starts at 3; at the far corner it
    // ends at (36, 16) and the pen begins at (37, 17).
    QTest::newRow("width 3 stays inside") << stRectangle << psSolid << 3
                                          << std::vector<Probe>{{0, 0, Pen}, {2, 2, Pen}, {3, 3, Brush},
                                                                {37, 17, Pen}, {36, 16, Brush}};
  }
  // clang-format on
  void figuresFillTheirBox() {
    QFETCH(TShapeType, kind);
    QFETCH(TPenStyle, style);
    QFETCH(int, penWidth);
    QFETCH(std::vector<Probe>, probes);
    const QImage image = Draw(kind, style, penWidth);
    for (const Probe& probe : probes) {
      QCOMPARE(QColor(image.pixel(kX + probe.x, kY + probe.y)), ColourOf(probe.colour));
    }
    // Nothing outside the box.
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (QRect(kX, kY, 40, 20).contains(x, y)) continue;
        QCOMPARE(QColor(image.pixel(x, y)), QColor(Qt::white));
      }
    }
  }

  // A redraw of part of the box, as a tick marks it, gives there the pixels
  // of the whole figure, and leaves everything else alone.
  // clang-format off
  void aMarkedPartIsDrawnAsInTheWholeFigure_data() {
    QTest::addColumn<TShapeType>("kind");
    QTest::addColumn<TPenStyle>("style");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRegion>("marked");
    QTest::newRow("top row") << stRectangle << psSolid << 1 << QRegion(0, kY, 60, 1);
    QTest::newRow("bottom row") << stRectangle << psSolid << 1 << QRegion(0, kY + 19, 60, 1);
    QTest::newRow("rows above and into the box") << stRectangle << psSolid << 1 << QRegion(15, 4, 19, 8);
    // Two separate bands, rows 2 and 15 to 16 of the box; the rows between lie within the region's
    // bounding rectangle but must stay untouched.
    QTest::newRow("two apart, one box") << stEllipse << psSolid << 1 << (QRegion(0, kY + 2, 60, 1) + QRegion(0, kY + 15, 60, 2));
    QTest::newRow("a column") << stRoundRect << psSolid << 1 << QRegion(kX + 3, 0, 1, 40);
    // Row 7 meets only the left and right sides, whose dashes must fall where they do when the
    // whole outline is drawn.
    QTest::newRow("dashes in a middle row") << stRectangle << psDash << 1 << QRegion(0, kY + 7, 60, 1);
    QTest::newRow("wide pen, its inner edge") << stRectangle << psSolid << 3 << QRegion(0, kY + 2, 60, 2);
  }
  // clang-format on
  void aMarkedPartIsDrawnAsInTheWholeFigure() {
    QFETCH(TShapeType, kind);
    QFETCH(TPenStyle, style);
    QFETCH(int, penWidth);
    QFETCH(QRegion, marked);
    const QImage whole = Draw(kind, style, penWidth);
    PaintableForm form(platform_);
    Build(form, kind, style, penWidth);
    // A colour found nowhere in the figure or window, so a pixel painted outside the marked area
    // shows up.
    const QColor untouched(Qt::magenta);
    QImage part(whole.size(), QImage::Format_RGB32);
    part.fill(untouched);
    {
      // As the window's own paint event has it: the painter clipped to the
      // marked area.
      QPainter painter(&part);
      painter.setClipRegion(marked);
      std::vector<Rect> parts;
      for (const QRect& rect : marked) {
        // Lays down the window's white first, since marked pixels beside the figure are compared
        // too.
        painter.fillRect(rect, Qt::white);
        parts.push_back(FromQRect(rect));
      }
      QtCanvas canvas(painter);
      form.PaintControls(canvas, parts);
    }
    // The painter's block has closed by now, so painting on the image has ended before its pixels
    // are read.
    for (int y = 0; y < part.height(); ++y) {
      for (int x = 0; x < part.width(); ++x) {
        const QColor expected = marked.contains(QPoint(x, y)) ? QColor(whole.pixel(x, y)) : untouched;
        QCOMPARE(QColor(part.pixel(x, y)), expected);
      }
    }
  }

  void dashedOutlineHasGapsInTheBrushColour() {
    const QImage image = Draw(stRectangle, psDash, 1);
    int pen = 0;
    int brush = 0;
    for (int x = 0; x < 40; ++x) {
      const QColor colour(image.pixel(kX + x, kY));
      pen += colour == Qt::black ? 1 : 0;
      brush += colour == Qt::red ? 1 : 0;
    }
    QVERIFY(pen > 0);
    QVERIFY(brush > 0);
    // The two counts must fill the 40 pixels of the top row, which rules out gaps showing the
    // window's white and blended pixels.
    QCOMPARE(pen + brush, 40);
  }
};

QTEST_MAIN(ShapeTest)
#include "shape_test.moc"
