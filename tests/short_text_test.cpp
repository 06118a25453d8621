// Captions built in place: numbers in decimal digits and joined texts.
#include <QtTest>
#include <climits>
#include <stdexcept>

#include "scene/short_text.h"

using namespace vipsor;

class ShortTextTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows hold inputs only, since QString::number supplies the expected text.
  void decimalWritesAsQtDoes_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    QTest::newRow("one digit") << 7;
    QTest::newRow("last cell") << 40;
    QTest::newRow("a ten") << 100;
    QTest::newRow("negative") << -1;
    QTest::newRow("largest") << INT_MAX;
    // The magnitude, 2147483648, is one more than INT_MAX, so negating the value as an int would
    // overflow.
    QTest::newRow("smallest, whose magnitude is no int") << INT_MIN;
  }
  void decimalWritesAsQtDoes() {
    QFETCH(int, value);
    QCOMPARE(QStringView(Decimal(value)).toString(), QString::number(value));
  }

  void aTextGoesBeforeTheDigits() {
    QCOMPARE(QStringView(u"LIVES: " + Decimal(-12)).toString(), QStringLiteral("LIVES: -12"));
  }

  void moreThanItHoldsThrows() {
    const ShortText full(u"0123456789012345678901234567890");  // 31 characters
    // The 31 characters and the two digits of 10 make 33, one too many. The single digit of 1
    // fills the text to exactly 32, which must still be accepted.
    QVERIFY_THROWS_EXCEPTION(std::length_error, full + Decimal(10));
    QCOMPARE(QStringView(full + Decimal(1)).size(), ShortText::kCapacity);
  }
};

QTEST_APPLESS_MAIN(ShortTextTest)
#include "short_text_test.moc"
