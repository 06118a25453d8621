// The scene as the player sees it: layout, drawing, stacking and what a
// property change marks for redrawing.
#include <QBackingStore>
#include <QRawFont>
#include <QtTest>
#include <memory>

#include "game/form1.h"
#include "game/state.h"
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
    form.SetInvalidateProbe([this](const QRect& area) { areas.push_back(area); });
  }
  ~MarkedAreas() { form_.SetInvalidateProbe({}); }
  std::vector<QRect> areas;

 private:
  TForm& form_;
};

// A solid picture, so that tests do not depend on the drawn pictures.
std::shared_ptr<TGIFImage> SolidPicture(QSize size, QColor colour) {
  QImage frame(size, QImage::Format_ARGB32);
  frame.fill(colour);
  return std::make_shared<TGIFImage>(frame, std::nullopt);
}

}  // namespace

class SceneTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Game> game_;
  TForm1* form_ = nullptr;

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
    // Labels are sized to their captions, so only their place is fixed.
    QTest::newRow("Voda") << "Voda" << QRect(0, 418, 890, 77) << true;
    QTest::newRow("Ptica") << "Ptica" << QRect(600, 112, 105, 65) << true;
    QTest::newRow("Image1") << "Image1" << QRect(136, 16, 121, 105) << true;
    QTest::newRow("Govno") << "Govno" << QRect(780, 386, 15, 15) << true;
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
    const TControl* control = form_->Find<TControl>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->BoundsRect(), box);
    QCOMPARE(control->Visible(), visible);
  }

  void windowHasItsFixedSizePlaceAndCaption() {
    QCOMPARE(form_->Caption(), QStringLiteral("Vipsor!!!"));
    QCOMPARE(form_->size(), QSize(803, 495));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(form_->pos(), QPoint(307, 159));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);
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
    TForm form;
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
    TForm form;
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

  void eyeIsADiscOfDiameterTenInTheMiddleOfItsBox() {
    const QImage panel = Shot(*form_->Loptica->Window());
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
    const QImage panel = Shot(*form_->Loptica->Window());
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
    const QRect lives = form_->Label3->BoundsRect();
    QVERIFY(CountOf(window, kWaterRgb, lives) > lives.width() * lives.height() / 2);
    QVERIFY(CountOf(window, Qt::black, lives) > 0);
  }

  void livesLabelWidensForItsCaptionAndKeepsItsPlace() {
    const int before = form_->Label3->Width();
    form_->Label3->SetCaption(QStringLiteral("LIVES: 3"));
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
    const QRect oldBox = form_->Label6->BoundsRect();
    const QImage before = Shot(*form_);
    form_->Label6->SetCaption(QStringLiteral("Mrtav sam, zaista mrtav!!!"));
    QCOMPARE(Shot(*form_), before);
    QVERIFY(form_->Label6->Width() > oldBox.width());

    form_->Label6->SetVisible(true);
    const QImage after = Shot(*form_);
    const QRect red = BoundsOf(after, Qt::red, form_->Label6->BoundsRect());
    QVERIFY(red.right() > oldBox.right());
  }

  void ballSquareCoversTheEnemy() {
    form_->Govno->SetPicture(SolidPicture(QSize(14, 13), QColor(10, 20, 200)));
    form_->Govno->SetLeft(25);
    const QImage window = Shot(*form_);
    const QRect enemyBox = form_->Govno->BoundsRect();
    const QRect ballBox = form_->Loptica->BoundsRect();
    QVERIFY(CountOf(window, QColor(10, 20, 200), enemyBox) > 0);
    QCOMPARE(CountOf(window, QColor(10, 20, 200), ballBox), 0);
    QCOMPARE(BoundsOf(window, QColor(10, 20, 200), enemyBox), QRect(QPoint(31, 386), QPoint(38, 398)));
  }

  void accentedLettersAreInTheLabelsFont() {
    const QRawFont font = QRawFont::fromFont(MakeFont(QStringLiteral("Tahoma"), -11, true));
    QVERIFY(font.supportsCharacter(QChar(0x0107)));
    QVERIFY(font.supportsCharacter(QChar(0x010D)));
    QCOMPARE(form_->Label2->Caption(), QStringLiteral("bu\u0107!"));
    QCOMPARE(form_->Label4->Caption(), QStringLiteral("Po\u010Detak!"));
    QCOMPARE(form_->Label5->Caption(), QStringLiteral("Gra gra!\r\n  Pe\u010De"));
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
    form_->Label1->SetCaption(QStringLiteral("17"));
    form_->Label6->SetLeft(1);
    QVERIFY(marked.areas.empty());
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
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QCoreApplication::processEvents();
    // The raster back buffer is what reaches the screen.
    const auto onScreen = [this](int x, int y) {
      return QColor(static_cast<QImage*>(form_->backingStore()->paintDevice())->pixel(x, y));
    };
    QCOMPARE(onScreen(785, 390), enemy);

    form_->Govno->SetLeft(700);
    QCOMPARE(onScreen(705, 390), QColor(kWindowRgb));
    form_->Label3->Repaint();
    QCOMPARE(onScreen(705, 390), enemy);
    QCOMPARE(onScreen(785, 390), QColor(kWindowRgb));
    QVERIFY(form_->PendingArea().isEmpty());
  }
};

QTEST_MAIN(SceneTest)
#include "scene_test.moc"
