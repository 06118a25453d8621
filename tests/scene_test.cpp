// The scene as the player sees it: layout, drawing, stacking and what a
// property change marks for redrawing.
#include <QBackingStore>
#include <QRawFont>
#include <QtTest>
#include <memory>

#include "game/form1.h"
#include "game/state.h"
#include "rules_fixture.h"
#include "scene/layout.h"

using namespace vipsor;

namespace {

const QColor kWindowRgb(192, 220, 192);
const QColor kWaterRgb(149, 149, 255);

QImage Shot(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor At(const QImage& image, int x, int y) {
  return QColor(image.pixel(x, y));
}

// The smallest rectangle holding every pixel of one colour inside `area`.
QRect BoundsOf(const QImage& image, const QColor& colour, const QRect& area) {
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (At(image, x, y) == colour) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

int CountOf(const QImage& image, const QColor& colour, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += At(image, x, y) == colour ? 1 : 0;
  }
  return count;
}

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
  testing::RecordingHost host_;
  std::unique_ptr<TForm1> form_;

 private slots:
  void init() {
    ResetGameState();
    form_ = std::make_unique<TForm1>(host_);
  }
  void cleanup() { form_.reset(); }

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
      QCOMPARE(At(window, 31, row), kWindowRgb);
    }
  }

  void ballSquareCornersShowTheWindowColour() {
    const QImage panel = Shot(*form_->Loptica->Window());
    QCOMPARE(At(panel, 0, 29), kWindowRgb);
    QCOMPARE(At(panel, 29, 29), kWindowRgb);
    QCOMPARE(At(panel, 15, 29), QColor(0, 128, 0));
    QCOMPARE(At(panel, 15, 15), QColor(0, 128, 0));
  }

  void waterIsCutOffAtTheWindowsRightEdge() {
    const QImage window = Shot(*form_);
    QCOMPARE(window.size(), QSize(803, 495));
    QCOMPARE(At(window, 802, 418), kWaterRgb);
    QCOMPARE(At(window, 802, 494), kWaterRgb);
    QCOMPARE(At(window, 802, 417), kWindowRgb);
    QCOMPARE(At(window, 0, 418), kWaterRgb);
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
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCoreApplication::processEvents();
    // The raster back buffer is what reaches the screen.
    const auto onScreen = [this](int x, int y) {
      return QColor(static_cast<QImage*>(form_->backingStore()->paintDevice())->pixel(x, y));
    };
    QCOMPARE(onScreen(785, 390), enemy);

    form_->Govno->SetLeft(700);
    QCOMPARE(onScreen(705, 390), kWindowRgb);
    form_->Label3->Repaint();
    QCOMPARE(onScreen(705, 390), enemy);
    QCOMPARE(onScreen(785, 390), kWindowRgb);
    QVERIFY(form_->PendingArea().isEmpty());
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
      auto* label = new TLabel(&window);
      label->SetParent(&window);
      label->SetAutoSize(false);
      label->SetBounds(0, 0, 120, 40);
      label->Font().SetName(fontName);
      label->Font().SetHeight(fontHeight);
      label->Font().SetStyle(fontStyle);
      label->SetCaption(QStringLiteral("Hgq 123"));
      return label;
    };
    TForm changed;
    TLabel* label = makeLabel(changed, QStringLiteral("Tahoma"), -11, fsNone);
    const QImage before = Shot(changed);
    label->Font().SetName(name);
    label->Font().SetHeight(height);
    label->Font().SetStyle(style);
    TForm fresh;
    makeLabel(fresh, name, height, style);
    const QImage after = Shot(changed);
    QVERIFY(after != before);
    QCOMPARE(after, Shot(fresh));
  }

  // clang-format off
  void cellRuleRoundsHalvesToEven_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("cell");
    QTest::newRow("-3") << -3 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("9") << 9 << 1;
    QTest::newRow("10") << 10 << 1;
    QTest::newRow("11") << 11 << 2;
    QTest::newRow("30") << 30 << 3;
    QTest::newRow("50") << 50 << 3;
    QTest::newRow("70") << 70 << 5;
    QTest::newRow("90") << 90 << 5;
    QTest::newRow("770") << 770 << 39;
    QTest::newRow("771") << 771 << 40;
    QTest::newRow("780") << 780 << 40;
    QTest::newRow("787") << 787 << 40;
    QTest::newRow("-10") << -10 << 1;
    QTest::newRow("-11") << -11 << 0;
  }
  // clang-format on
  void cellRuleRoundsHalvesToEven() {
    QFETCH(int, left);
    QFETCH(int, cell);
    QCOMPARE(CellOf(left), cell);
  }
};

QTEST_MAIN(SceneTest)
#include "scene_test.moc"
