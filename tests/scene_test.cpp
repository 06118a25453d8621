// The scene as the player sees it: layout, drawing, stacking and what a
// property change marks for redrawing.
#include <QBackingStore>
#include <QRawFont>
#include <QThread>
#include <QtTest>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/form1.h"
#include "game/state.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"
#include "scene/layout.h"
#include "support/game_fixture.h"
#include "support/pixels.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// Collects the areas marked for redrawing while it lives.
class MarkedAreas {
 public:
  explicit MarkedAreas(TForm& form) : form_(form) {
    form.SetInvalidateProbe([this](const Rect& area) { areas.push_back(ToQRect(area)); });
  }
  ~MarkedAreas() { form_.SetInvalidateProbe({}); }
  std::vector<QRect> areas;

 private:
  TForm& form_;
};

// A solid picture, so that tests do not depend on the drawn pictures.
std::shared_ptr<TGIFImage> SolidPicture(QSize size, QColor colour) {
  const std::vector<PictureRgb> frame(static_cast<std::size_t>(size.width() * size.height()), colour.rgb());
  return std::make_shared<TGIFImage>(Size{size.width(), size.height()}, frame, std::nullopt);
}

// A window whose objects can be drawn onto any canvas.
class PaintableForm : public TForm {
 public:
  using TForm::PaintControls;
  using TForm::TForm;
};

// What an object that says it paints inside its box does all the same.
enum class Fault { None, Clips, Translates, Saves, PastLeft, PastBottom };

class ClaimsInsideBox : public TControl {
 public:
  ClaimsInsideBox(Owner& owner, Fault fault) : TControl(owner), fault_(fault) {}
  bool PaintsInsideBox() const override { return true; }
  void Paint(Canvas& canvas, const Rect&) const override {
    const Rgb red = ToRgb(clRed);
    switch (fault_) {
      case Fault::Clips:
        canvas.Clip(Rect(0, 0, 5, 5));
        break;
      case Fault::Translates:
        canvas.Translate(1, 0);
        canvas.Translate(-1, 0);
        break;
      case Fault::Saves:
        canvas.Save();
        canvas.Restore();
        break;
      case Fault::PastLeft:
        canvas.FillRect(Rect(-1, 0, Width(), Height()), red);
        return;
      case Fault::PastBottom:
        canvas.FillRect(Rect(0, 0, Width(), Height() + 1), red);
        return;
      case Fault::None:
        break;
    }
    canvas.FillRect(Rect(0, 0, Width(), Height()), red);
  }

 private:
  Fault fault_;
};

// What the window, or the ball's panel, shows.
QImage Shot(Container& container) {
  return testing::Shot(*WidgetOf(container.Window()));
}

}  // namespace

Q_DECLARE_METATYPE(Fault)

class SceneTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Game> game_;
  TForm1* form_ = nullptr;

  QWidget& Widget() const { return *WidgetOf(form_->Window()); }
  void ShowOnScreen() {
    Widget().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Widget()));
    QCoreApplication::processEvents();
  }
  // The raster back buffer is what reaches the screen.
  QImage& BackBuffer() const { return *static_cast<QImage*>(Widget().backingStore()->paintDevice()); }
  QColor OnScreen(int x, int y) const { return QColor(BackBuffer().pixel(x, y)); }

 private slots:
  void init() {
    game_ = std::make_unique<Game>(Game::WindowOnly{});
    form_ = game_->form.get();
  }
  void cleanup() { game_.reset(); }

  // clang-format off
  void layoutObjectsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("visible");
    // Labels are sized to their captions in the fonts that come with the game.
    QTest::newRow("Voda") << "Voda" << QRect(0, 418, 890, 77) << true;
    QTest::newRow("Ptica") << "Ptica" << QRect(600, 112, 105, 65) << true;
    QTest::newRow("Label1") << "Label1" << QRect(16, 16, 32, 13) << false;
    QTest::newRow("Label2") << "Label2" << QRect(160, 449, 24, 13) << true;
    QTest::newRow("Label3") << "Label3" << QRect(5, 464, 80, 29) << true;
    QTest::newRow("Image1") << "Image1" << QRect(136, 16, 121, 105) << true;
    QTest::newRow("Label4") << "Label4" << QRect(533, 466, 104, 29) << true;
    QTest::newRow("Label5") << "Label5" << QRect(176, 184, 45, 26) << false;
    QTest::newRow("Govno") << "Govno" << QRect(780, 386, 15, 15) << true;
    QTest::newRow("Label6") << "Label6" << QRect(40, 328, 69, 13) << false;
    QTest::newRow("Loptica") << "Loptica" << QRect(1, 370, 30, 30) << true;
    QTest::newRow("Loptica1") << "Loptica1" << QRect(0, 0, 30, 30) << true;
    QTest::newRow("Oko") << "Oko" << QRect(17, 3, 10, 17) << true;
    QTest::newRow("Shape1") << "Shape1" << QRect(0, 0, 33, 4) << true;
  }
  // clang-format on
  void layoutObjectsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(bool, visible);
    const TControl* control = form_->Find<TControl>(name.toStdString());
    QVERIFY(control != nullptr);
    QCOMPARE(ToQRect(control->BoundsRect()), box);
    QCOMPARE(control->Visible(), visible);
  }

  // clang-format off
  void labelsHaveTheirFontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("fontStyle");
    QTest::addColumn<TColor>("fontColour");
    QTest::addColumn<TColor>("colour");  // the box's fill, taken from the window
    QTest::addColumn<bool>("transparent");
    QTest::newRow("Label1") << "Label1" << "MS Sans Serif" << -11 << int(fsNone) << clBlack << clMoneyGreen << false;
    QTest::newRow("Label2") << "Label2" << "Tahoma" << -11 << int(fsBold) << clWindowText << clMoneyGreen << true;
    QTest::newRow("Label3") << "Label3" << "Tahoma" << -24 << int(fsBold) << clWindowText << clMoneyGreen << true;
    QTest::newRow("Label4") << "Label4" << "Tahoma" << -24 << int(fsBold) << clWindowText << clMoneyGreen << true;
    QTest::newRow("Label5") << "Label5" << "Tahoma" << -11 << int(fsBold) << clWindowText << clMoneyGreen << false;
    QTest::newRow("Label6") << "Label6" << "Tahoma" << -11 << int(fsBold) << clRed << clMoneyGreen << false;
  }
  // clang-format on
  void labelsHaveTheirFontsAndColours() {
    QFETCH(QString, name);
    QFETCH(QString, fontName);
    QFETCH(int, fontHeight);
    QFETCH(int, fontStyle);
    QFETCH(TColor, fontColour);
    QFETCH(TColor, colour);
    QFETCH(bool, transparent);
    const TLabel* label = form_->Find<TLabel>(name.toStdString());
    QVERIFY(label != nullptr);
    QCOMPARE(QtString(label->Font().Name()), fontName);
    QCOMPARE(label->Font().Height(), fontHeight);
    QCOMPARE(label->Font().Style(), fontStyle);
    QCOMPARE(label->Font().Color(), fontColour);
    QCOMPARE(label->Color(), colour);
    QCOMPARE(label->Transparent(), transparent);
  }

  // clang-format off
  void shapesHaveTheirPensAndBrushes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shape");
    QTest::addColumn<TColor>("brushColour");
    QTest::addColumn<TColor>("penColour");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("penStyle");
    QTest::newRow("Voda") << "Voda" << int(stRectangle) << kWaterColour << clBlack << 1 << int(psClear);
    QTest::newRow("Loptica1") << "Loptica1" << int(stCircle) << clGreen << clGreen << 1 << int(psSolid);
    QTest::newRow("Oko") << "Oko" << int(stCircle) << clBlack << clBlack << 1 << int(psSolid);
    QTest::newRow("Shape1") << "Shape1" << int(stRoundRect) << clBlue << clBlue << 0 << int(psDash);
  }
  // clang-format on
  void shapesHaveTheirPensAndBrushes() {
    QFETCH(QString, name);
    QFETCH(int, shape);
    QFETCH(TColor, brushColour);
    QFETCH(TColor, penColour);
    QFETCH(int, penWidth);
    QFETCH(int, penStyle);
    const TShape* found = form_->Find<TShape>(name.toStdString());
    QVERIFY(found != nullptr);
    QCOMPARE(int(found->Shape()), shape);
    QCOMPARE(found->Brush().Color(), brushColour);
    QCOMPARE(found->Pen().Color(), penColour);
    QCOMPARE(found->Pen().Width(), penWidth);
    QCOMPARE(int(found->Pen().Style()), penStyle);
  }

  void windowHasItsFixedSizePlaceAndCaption() {
    const QWidget& window = Widget();
    QCOMPARE(QtString(form_->Caption()), QStringLiteral("Vipsor!!!"));
    QCOMPARE(window.size(), QSize(803, 495));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.pos(), QPoint(307, 159));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
  }

  void timersAreArmedAsTheLayoutIsRead() {
    QVERIFY(form_->Timer1->Armed());
    QCOMPARE(form_->Timer1->Interval(), 100);
    QVERIFY(form_->Vreme->Armed());
    QCOMPARE(form_->Vreme->Interval(), 1000);
  }

  // The window's and the timers' handlers are bound where the layout names them.
  void handlersAreBoundByTheirNamesInTheLayout() {
    QStringList ran;
    const HandlerTable handlers{
        .events = {{"Made", [&ran] { ran << "create"; }}, {"Ticked", [&ran] { ran << "tick"; }}},
        .keys = {{"Pressed",
                  [&ran](Word& key, TShiftState shift) {
                    ran << QStringLiteral("key %1 %2").arg(key).arg(shift);
                  }}},
    };
    const ObjectEntry objects[] = {
        {"Clock", "", {0, 0, 0, 0}, true, TimerEntry{.interval = 50, .onTimer = "Ticked"}},
    };
    TForm form(game_->platform);
    ReadLayout(form, {FormEntry{.onCreate = "Made", .onKeyDown = "Pressed"}, objects}, handlers);
    QVERIFY(ran.isEmpty());
    form.DeliverCreate();
    form.DeliverKeyDown(VK_UP, ssShift);
    QCOMPARE(ran, (QStringList{"create", "key 38 1"}));
    QTRY_VERIFY(ran.size() > 2);
    QCOMPARE(ran[2], QStringLiteral("tick"));
  }

  // A layout that names what is not there stops at once, saying what it missed.
  // clang-format off
  void layoutNamingWhatIsNotThereThrows_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown parent") << "parent" << "the layout has no TPanel named Nowhere";
    QTest::newRow("unknown timer handler") << "timer" << "the window has no handler named Nothing";
    QTest::newRow("unknown create handler") << "create" << "the window has no handler named Nothing";
    QTest::newRow("unknown key handler") << "key" << "the window has no handler named Nothing";
  }
  // clang-format on
  void layoutNamingWhatIsNotThereThrows() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    const HandlerTable handlers{.events = {{"Ticked", [] {}}}, .keys = {}};
    const ObjectEntry objects[] = {
        {"Box", fault == "parent" ? "Nowhere" : "", {0, 0, 10, 10}, true, ShapeEntry{}},
        {"Clock", "", {0, 0, 0, 0}, true, TimerEntry{.onTimer = fault == "timer" ? "Nothing" : "Ticked"}},
    };
    const FormEntry window{.onCreate = fault == "create" ? "Nothing" : "",
                           .onKeyDown = fault == "key" ? "Nothing" : ""};
    TForm form(game_->platform);
    QString error;
    try {
      ReadLayout(form, {window, objects}, handlers);
    } catch (const LayoutError& thrown) {
      error = QString::fromStdString(thrown.what());
    }
    QCOMPARE(error, message);
  }

  void aTimerIsArmedOnlyWhileEnabledWithAnIntervalAndAHandler() {
    TTimer timer(*form_);
    QVERIFY(!timer.Armed());  // no handler yet
    timer.SetOnTimer([] {});
    QVERIFY(timer.Armed());
    timer.SetEnabled(false);
    QVERIFY(!timer.Armed());
    timer.SetEnabled(true);
    timer.SetInterval(0);
    QVERIFY(!timer.Armed());
    timer.SetInterval(50);
    QVERIFY(timer.Armed());
    timer.SetOnTimer({});
    QVERIFY(!timer.Armed());
  }

  // Two timers fall due in one round and the first one's handler blocks, as
  // a pause does: the second then takes one waiting tick, not two. The block
  // ends at about 800 ms, well before the second's next period ends at 1000.
  void aTimerTakesOneWaitingTickAfterAnotherTimersHandlerBlocked() {
    TForm window(game_->platform);
    TTimer blocking(window);
    TTimer waiting(window);
    bool blocked = false;
    blocking.SetInterval(50);
    blocking.SetOnTimer([&blocked] {
      if (!std::exchange(blocked, true)) QThread::msleep(500);
    });
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> ticks;
    waiting.SetInterval(250);
    waiting.SetOnTimer([&] { ticks.push_back(clock.elapsed()); });
    // Both are due when the loop next looks, the blocking one first.
    QThread::msleep(300);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, 3000);
    QVERIFY(blocked);
    QVERIFY2(ticks[1] - ticks[0] >= 125,
             qPrintable(QStringLiteral("ticks at %1 and %2 ms").arg(ticks[0]).arg(ticks[1])));
  }

  void eyeIsADiscOfDiameterTenInTheMiddleOfItsBox() {
    const QImage panel = Shot(*form_->Loptica);
    QCOMPARE(BoundsOf(panel, Qt::black, panel.rect()), QRect(QPoint(17, 6), QPoint(26, 15)));
  }

  void barIsCutOffAtThePanelsEdge() {
    const QImage window = Shot(*form_);
    // The panel starts at window x 1: its columns 0 to 29 are x 1 to 30.
    for (int row = 370; row < 374; ++row) {
      QCOMPARE(At(window, 1, row), QColor(Qt::blue));
      QCOMPARE(At(window, 30, row), QColor(Qt::blue));
      QCOMPARE(At(window, 31, row), QColor(kWindowRgb));
    }
  }

  void ballSquareCornersShowTheWindowColour() {
    const QImage panel = Shot(*form_->Loptica);
    QCOMPARE(At(panel, 0, 29), QColor(kWindowRgb));
    QCOMPARE(At(panel, 29, 29), QColor(kWindowRgb));
    QCOMPARE(At(panel, 15, 29), QColor(0, 128, 0));
    QCOMPARE(At(panel, 15, 15), QColor(0, 128, 0));
  }

  void waterIsCutOffAtTheWindowsRightEdge() {
    const QImage window = Shot(*form_);
    QCOMPARE(window.size(), QSize(803, 495));
    QCOMPARE(At(window, 802, 418), QColor(kWaterRgb));
    QCOMPARE(At(window, 802, 494), QColor(kWaterRgb));
    QCOMPARE(At(window, 802, 417), QColor(kWindowRgb));
    QCOMPARE(At(window, 0, 418), QColor(kWaterRgb));
  }

  void waterShowsBetweenTheLettersOfTransparentLabels() {
    const QImage window = Shot(*form_);
    const QRect lives = ToQRect(form_->Label3->BoundsRect());
    QVERIFY(CountOf(window, kWaterRgb, lives) > lives.width() * lives.height() / 2);
    QVERIFY(CountOf(window, Qt::black, lives) > 0);
  }

  void livesLabelWidensForItsCaptionAndKeepsItsPlace() {
    const int before = form_->Label3->Width();
    form_->Label3->SetCaption(u"LIVES: 3");
    QVERIFY(form_->Label3->Width() > before);
    QCOMPARE(form_->Label3->Left(), 5);
    QCOMPARE(form_->Label3->Top(), 464);
    QCOMPARE(form_->Label3->Height(), 29);
  }

  void callLabelIsTwoLinesHigh() {
    QCOMPARE(form_->Label5->Height(), 26);
    const QFontMetrics metrics(MakeFont(QStringLiteral("Tahoma"), -11, true));
    QCOMPARE(form_->Label5->Width(), metrics.horizontalAdvance(QStringLiteral("Gra gra!")));
  }

  void hiddenLabelTakesACaptionAndShowsItWhenShown() {
    const QRect oldBox = ToQRect(form_->Label6->BoundsRect());
    const QImage before = Shot(*form_);
    form_->Label6->SetCaption(u"Mrtav sam, zaista mrtav!!!");
    QCOMPARE(Shot(*form_), before);
    QVERIFY(form_->Label6->Width() > oldBox.width());

    form_->Label6->SetVisible(true);
    const QImage after = Shot(*form_);
    const QRect red = BoundsOf(after, Qt::red, ToQRect(form_->Label6->BoundsRect()));
    QVERIFY(red.right() > oldBox.right());
  }

  // The labels that are not transparent fill their box with the window's
  // colour, not with a grey of their own, and follow the window when its
  // colour changes after they were placed on it.
  // clang-format off
  void opaqueLabelsFillTheirBoxWithTheWindowColour_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TColor>("windowColour");
    QTest::newRow("Label1") << "Label1" << clMoneyGreen;
    QTest::newRow("Label5") << "Label5" << clMoneyGreen;
    QTest::newRow("Label6") << "Label6" << clMoneyGreen;
    QTest::newRow("Label1, the window turned red") << "Label1" << clRed;
  }
  // clang-format on
  void opaqueLabelsFillTheirBoxWithTheWindowColour() {
    QFETCH(QString, name);
    QFETCH(TColor, windowColour);
    TLabel* label = form_->Find<TLabel>(name.toStdString());
    form_->SetColor(windowColour);
    label->SetVisible(true);
    const QRect box = ToQRect(label->BoundsRect());
    QVERIFY(CountOf(Shot(*form_), ToQColor(ToRgb(windowColour)), box) > box.width() * box.height() / 2);
  }

  // The first and last rows of a label's box that hold ink: the text stands
  // on the baseline of its font, and no row of it is cut off at the bottom.
  // clang-format off
  void textStandsOnItsBaseline_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("firstInkRow");
    QTest::addColumn<int>("lastInkRow");
    QTest::newRow("Label1, MS Sans Serif") << "Label1" << 2 << 10;
    QTest::newRow("Label5, two lines of Tahoma") << "Label5" << 3 << 23;
    QTest::newRow("Label6, Tahoma") << "Label6" << 3 << 10;
  }
  // clang-format on
  void textStandsOnItsBaseline() {
    QFETCH(QString, name);
    QFETCH(int, firstInkRow);
    QFETCH(int, lastInkRow);
    TLabel* label = form_->Find<TLabel>(name.toStdString());
    label->SetVisible(true);
    const QImage window = Shot(*form_);
    const QRect box = ToQRect(label->BoundsRect());
    QList<int> inkRows;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      if (CountOf(window, kWindowRgb, QRect(box.left(), y, box.width(), 1)) < box.width())
        inkRows << y - box.top();
    }
    QVERIFY(!inkRows.isEmpty());
    QCOMPARE(inkRows.first(), firstInkRow);
    QCOMPARE(inkRows.last(), lastInkRow);
  }

  // A line feed alone, or a carriage return alone, does not start a line.
  // clang-format off
  void captionLinesBreakOnlyAtCrLf_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << "Mrtav sam" << 1;
    QTest::newRow("CR LF") << "Mrtav\r\nsam" << 2;
    QTest::newRow("two CR LF") << "Mrtav\r\nsam\r\n!!!" << 3;
    QTest::newRow("LF alone") << "Mrtav\nsam" << 1;
    QTest::newRow("CR alone") << "Mrtav\rsam" << 1;
    QTest::newRow("LF CR") << "Mrtav\n\rsam" << 1;
  }
  // clang-format on
  void captionLinesBreakOnlyAtCrLf() {
    QFETCH(QString, caption);
    QFETCH(int, lines);
    form_->Label6->SetCaption(FromQt(caption));
    QCOMPARE(form_->Label6->Height(), 13 * lines);
  }

  // An object's drawing is cut off at its own box: the bird's picture is
  // wider than its box.
  void objectsAreCutOffAtTheirBox() {
    const QColor bird(10, 20, 200);
    form_->Ptica->SetPicture(SolidPicture(QSize(110, 53), bird));
    const QImage window = Shot(*form_);
    const QRect box = ToQRect(form_->Ptica->BoundsRect());
    QCOMPARE(BoundsOf(window, bird, QRect(500, 100, 300, 100)), QRect(box.topLeft(), QSize(105, 53)));
  }

  // A panel inside the ball's panel keeps its place in it when the desktop
  // makes the window larger: the change of view reaches panels at any depth.
  // clang-format off
  void aPanelInAPanelFollowsTheWindowsScale_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("place");  // in the ball's window
    QTest::newRow("the scene's own size") << QSize(803, 495) << QRect(5, 5, 10, 10);
    QTest::newRow("fullscreen 1920x1080, 2x") << QSize(1920, 1080) << QRect(10, 10, 20, 20);
    QTest::newRow("fullscreen 2560x1600, 3x") << QSize(2560, 1600) << QRect(15, 15, 30, 30);
  }
  // clang-format on
  void aPanelInAPanelFollowsTheWindowsScale() {
    QFETCH(QSize, window);
    QFETCH(QRect, place);
    TPanel inner(*form_);
    inner.SetParent(form_->Loptica);
    inner.SetBounds(5, 5, 10, 10);
    inner.SetColor(clRed);
    inner.SetBevelOuter(bvNone);
    ShowOnScreen();
    // As a window manager does when it fullscreens the fixed-size window.
    Widget().setMinimumSize(0, 0);
    Widget().setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Widget().resize(window);
    QTRY_COMPARE(Widget().size(), window);
    QCOMPARE(WidgetOf(inner.Window())->geometry(), place);
    const QImage ball = Shot(*form_->Loptica);
    QCOMPARE(BoundsOf(ball, Qt::red, ball.rect()), place);
  }

  // A hidden panel leaves the screen with its children, and comes back.
  void hiddenBallIsNotDrawn() {
    form_->Loptica->SetVisible(false);
    const QRect ball = ToQRect(form_->Loptica->BoundsRect());
    const QImage hidden = Shot(*form_);
    QCOMPARE(CountOf(hidden, kWindowRgb, ball), ball.width() * ball.height());
    form_->Loptica->SetVisible(true);
    QCOMPARE(At(Shot(*form_), 15, 385), QColor(0, 128, 0));
  }

  // A panel that is deleted takes its window, with the children drawn in
  // it, off the screen; so does one that left its parent first, whose old
  // window Qt deletes only later.
  void deletedBallLeavesTheScreen_data() {
    QTest::addColumn<bool>("leftItsParent");
    QTest::newRow("in its parent") << false;
    QTest::newRow("after leaving its parent") << true;
  }
  void deletedBallLeavesTheScreen() {
    QFETCH(bool, leftItsParent);
    ShowOnScreen();
    const QRect ball = ToQRect(form_->Loptica->BoundsRect());
    QCOMPARE(OnScreen(15, 385), QColor(0, 128, 0));
    if (leftItsParent) form_->Loptica->SetParent(nullptr);
    delete form_->Loptica;
    QCoreApplication::processEvents();
    const int pixels = ball.width() * ball.height();
    QCOMPARE(CountOf(BackBuffer(), kWindowRgb, ball), pixels);
    QCOMPARE(CountOf(Shot(*form_), kWindowRgb, ball), pixels);
  }

  // An object that says it paints inside its box is taken at its word: its
  // canvas is neither cut off nor saved around it. A debug build catches one
  // whose Paint breaks that word.
  // clang-format off
  void aBrokenClaimToPaintInsideTheBoxIsCaught_data() {
#ifndef VIPSOR_CHECK_PAINT
    QSKIP("only a debug build checks what objects say of their painting");
#endif
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");  // empty: nothing wrong
    QTest::newRow("fills its box") << Fault::None << "";
    QTest::newRow("clips") << Fault::Clips << "Claimant paints inside its box, it says, but clips the canvas";
    QTest::newRow("moves the canvas") << Fault::Translates << "Claimant paints inside its box, it says, but moves the canvas";
    QTest::newRow("saves the canvas") << Fault::Saves << "Claimant paints inside its box, it says, but saves the canvas";
    QTest::newRow("fills past its left edge") << Fault::PastLeft << "Claimant paints inside its box, it says, but draws outside its box";
    QTest::newRow("fills past its bottom edge") << Fault::PastBottom << "Claimant paints inside its box, it says, but draws outside its box";
  }
  // clang-format on
  void aBrokenClaimToPaintInsideTheBoxIsCaught() {
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    PaintableForm window(game_->platform);
    window.SetClientSize(40, 40);
    ClaimsInsideBox claimant(window, fault);
    claimant.SetName("Claimant");
    claimant.SetParent(&window);
    claimant.SetBounds(10, 10, 10, 10);
    QImage image(40, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    const Rect everything(0, 0, 40, 40);
    QString caught;
    try {
      window.PaintControls(canvas, std::span(&everything, 1));
    } catch (const std::logic_error& error) {
      caught = QString::fromStdString(error.what());
    }
    QCOMPARE(caught, message);
  }

  // A shape added to a window already on the screen is drawn at the next
  // paint, without any other change to bring it there.
  void shapeAddedToAShownWindowIsDrawn() {
    ShowOnScreen();
    QCOMPARE(OnScreen(30, 30), kWindowRgb);
    auto* shape = new TShape(*form_);
    shape->SetName("Late");
    shape->SetParent(form_);  // keeps its default box, 65 by 65 at 0, 0
    QCoreApplication::processEvents();
    QCOMPARE(OnScreen(30, 30), QColor(Qt::white));
    QCOMPARE(OnScreen(64, 64), QColor(Qt::black));
  }

  void ballSquareCoversTheEnemy() {
    form_->Govno->SetPicture(SolidPicture(QSize(14, 13), QColor(10, 20, 200)));
    form_->Govno->SetLeft(25);
    const QImage window = Shot(*form_);
    const QRect enemyBox = ToQRect(form_->Govno->BoundsRect());
    const QRect ballBox = ToQRect(form_->Loptica->BoundsRect());
    QVERIFY(CountOf(window, QColor(10, 20, 200), enemyBox) > 0);
    QCOMPARE(CountOf(window, QColor(10, 20, 200), ballBox), 0);
    QCOMPARE(BoundsOf(window, QColor(10, 20, 200), enemyBox), QRect(QPoint(31, 386), QPoint(38, 398)));
  }

  void accentedLettersAreInTheLabelsFont() {
    const QRawFont font = QRawFont::fromFont(MakeFont(QStringLiteral("Tahoma"), -11, true));
    QVERIFY(font.supportsCharacter(QChar(0x0107)));
    QVERIFY(font.supportsCharacter(QChar(0x010D)));
    QCOMPARE(QtString(form_->Label2->Caption()), QStringLiteral("bu\u0107!"));
    QCOMPARE(QtString(form_->Label4->Caption()), QStringLiteral("Po\u010Detak!"));
    QCOMPARE(QtString(form_->Label5->Caption()), QStringLiteral("Gra gra!\r\n  Pe\u010De"));
  }

  void settingAPropertyToItsOwnValueMarksNothing() {
    MarkedAreas marked(*form_);
    form_->Loptica->SetLeft(form_->Loptica->Left());
    form_->Loptica->SetColor(form_->Loptica->Color());
    form_->Govno->SetLeft(form_->Govno->Left());
    form_->Label3->SetCaption(form_->Label3->Caption());
    form_->Label3->SetVisible(true);
    form_->Loptica1->Pen().SetColor(form_->Loptica1->Pen().Color());
    form_->Loptica1->Brush().SetColor(form_->Loptica1->Brush().Color());
    QVERIFY(marked.areas.empty());
  }

  void aChangeMarksTheOldAndTheNewBox() {
    MarkedAreas marked(*form_);
    form_->Govno->SetLeft(776);
    QCOMPARE(marked.areas, (std::vector<QRect>{QRect(780, 386, 15, 15), QRect(776, 386, 15, 15)}));
  }

  void changesToAHiddenObjectMarkNothing() {
    MarkedAreas marked(*form_);
    form_->Label1->SetCaption(u"17");
    form_->Label6->SetLeft(1);
    QVERIFY(marked.areas.empty());
  }

  // "Vreme: 10" to "Vreme: 9": the label narrows, and the part of the old
  // text that lies outside the new box is redrawn too.
  void aShrinkingCaptionMarksItsOldWiderBox() {
    form_->Label4->SetCaption(u"Vreme: 10");
    const QRect wide = ToQRect(form_->Label4->BoundsRect());
    MarkedAreas marked(*form_);
    form_->Label4->SetCaption(u"Vreme: 9");
    const QFontMetrics metrics(MakeFont(QStringLiteral("Tahoma"), -24, true));
    QCOMPARE(form_->Label4->Width(), metrics.horizontalAdvance(QStringLiteral("Vreme: 9")));
    QVERIFY(form_->Label4->Width() < wide.width());
    QRegion region;
    for (const QRect& area : marked.areas) region += area;
    QCOMPARE(region, QRegion(wide));
  }

  // What waits to be drawn lies inside the window, and is gone once drawn;
  // only the area under the ball's own window is left to that window.
  void pendingAreaIsInsideTheWindowAndEmptiesWhenDrawn() {
    ShowOnScreen();
    const QRegion underTheBall(ToQRect(form_->Loptica->BoundsRect()));
    const auto pending = [this] { return QRegion(ToQRect(form_->PendingArea())); };
    QCOMPARE(pending() - underTheBall, QRegion());
    form_->Govno->SetLeft(795);  // the box reaches past the right edge, x 802
    QCOMPARE(pending() - underTheBall, QRegion(QRect(780, 386, 23, 15)));
    QCoreApplication::processEvents();
    QCOMPARE(pending() - underTheBall, QRegion());
  }

  void aTickRedrawsOnlyTheBoxesThatChanged() {
    BirdX = 600;
    BirdStep = -1;
    Lives = 3;
    TimeLeft = 100;
    form_->Timer1Timer();  // writes the lives caption for the first time
    MarkedAreas marked(*form_);
    form_->Timer1Timer();
    QRegion region;
    for (const QRect& area : marked.areas) region += area;
    const QRegion expected = QRegion(QRect(772, 386, 19, 15)) + QRect(598, 112, 106, 65);
    QCOMPARE(region, expected);
  }

  void forcedRepaintOfALabelDrawsEverythingWaiting() {
    const QColor enemy(10, 20, 200);
    form_->Govno->SetPicture(SolidPicture(QSize(14, 13), enemy));
    ShowOnScreen();
    QCOMPARE(OnScreen(785, 390), enemy);

    form_->Govno->SetLeft(700);
    QCOMPARE(OnScreen(705, 390), QColor(kWindowRgb));
    form_->Label3->Repaint();
    QCOMPARE(OnScreen(705, 390), enemy);
    QCOMPARE(OnScreen(785, 390), QColor(kWindowRgb));
    QVERIFY(form_->PendingArea().IsEmpty());
  }

  // A label made and drawn once, then given another font: it draws as a
  // label that had that font from the start.
  void aFontChangedAfterDrawingIsDrawnInTheNewFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("style");
    QTest::newRow("name") << QStringLiteral("MS Sans Serif") << -11 << int(fsNone);
    QTest::newRow("height") << QStringLiteral("Tahoma") << -24 << int(fsNone);
    QTest::newRow("style") << QStringLiteral("Tahoma") << -11 << int(fsBold);
  }
  void aFontChangedAfterDrawingIsDrawnInTheNewFont() {
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(int, style);
    const auto makeLabel = [](TForm& window, const QString& fontName, int fontHeight, int fontStyle) {
      window.SetClientSize(120, 40);
      window.SetColor(clWhite);
      auto* label = new TLabel(window);
      label->SetParent(&window);
      label->SetAutoSize(false);
      label->SetBounds(0, 0, 120, 40);
      label->Font().SetName(FromQt(fontName));
      label->Font().SetHeight(fontHeight);
      label->Font().SetStyle(fontStyle);
      label->SetCaption(u"Hgq 123");
      return label;
    };
    TForm changed(game_->platform);
    TLabel* label = makeLabel(changed, QStringLiteral("Tahoma"), -11, fsNone);
    const QImage before = Shot(changed);
    label->Font().SetName(FromQt(name));
    label->Font().SetHeight(height);
    label->Font().SetStyle(style);
    TForm fresh(game_->platform);
    makeLabel(fresh, name, height, style);
    const QImage after = Shot(changed);
    QVERIFY(after != before);
    QCOMPARE(after, Shot(fresh));
  }
};

QTEST_MAIN(SceneTest)
#include "scene_test.moc"
