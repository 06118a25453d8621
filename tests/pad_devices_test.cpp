// Which input devices may be gamepads, from the key capabilities the kernel
// writes in sysfs.
#include <QTemporaryDir>
#include <QtTest>

#include "gamepad/pad_devices.h"

using namespace vipsor;

namespace {

// A sysfs-like input class folder: one subfolder a device, with its key capabilities.
void AddDevice(const QTemporaryDir& root, const QString& name, const QByteArray& keys) {
  QVERIFY(QDir(root.path()).mkpath(name + QStringLiteral("/capabilities")));
  QFile file(root.filePath(name + QStringLiteral("/capabilities/key")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The line ends in a newline, as it does in sysfs. The file closes as it leaves scope, so the
  // text is on disk before a test reads the folder.
  file.write(keys + '\n');
}

// The words are hexadecimal, highest first, and hold 64 bits here: the last word covers key codes
// 0 to 63, the one before it 64 to 127, and so on.
const QByteArray kKeyboard = "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe";
const QByteArray kGamepad = "7cdb000000000000 0 0 0 0";

}  // namespace

class PadDevicesTest : public QObject {
  Q_OBJECT

 private slots:
  void padButtons_data() {
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("pad");
    QTest::newRow("keyboard") << kKeyboard << false;
    QTest::newRow("mouse: left to extra") << QByteArray("1f0000 0 0 0 0") << false;
    QTest::newRow("touchpad: tool and touch buttons") << QByteArray("e520 10000 0 0 0 0") << false;
    QTest::newRow("power button") << QByteArray("10000000000000 0") << false;
    QTest::newRow("gamepad: south to thumb") << kGamepad << true;
    QTest::newRow("joystick: trigger to base") << QByteArray("fff00000000 0 0 0 0") << true;
    // The rows from here to the gamepad range set one bit each. Bit 48 of the fifth word from the
    // right is code 4 * 64 + 48 = 304, the south button; bit 0 of the twelfth word is code 704.
    QTest::newRow("south alone") << QByteArray("1000000000000 0 0 0 0") << true;
    QTest::newRow("D-pad alone") << QByteArray("100000000 0 0 0 0 0 0 0 0") << true;
    QTest::newRow("first extra trigger alone") << QByteArray("1 0 0 0 0 0 0 0 0 0 0 0") << true;
    // Codes 287 and 319, in this row and the next, lie right outside the two ranges and catch a
    // mask that is one bit too wide.
    QTest::newRow("just below the joystick range") << QByteArray("80000000 0 0 0 0") << false;
    QTest::newRow("just above the gamepad range") << QByteArray("8000000000000000 0 0 0 0") << false;
    QTest::newRow("no keys") << QByteArray("0") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("not hex") << QByteArray("zz 0 0 0 0") << false;
  }
  void padButtons() {
    QFETCH(QByteArray, keys);
    QFETCH(bool, pad);
    QCOMPARE(HasPadButtons(keys), pad);
    // The newline that ends the line in sysfs must not change the answer.
    QCOMPARE(HasPadButtons(keys + '\n'), pad);
  }

  // Only the input devices count, and one with no capabilities is passed over.
  void anyPadDevice() {
    const QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(!AnyPadDevice(root.path()));
    AddDevice(root, QStringLiteral("input0"), kKeyboard);
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("input1")));
    // These are a gamepad's keys, but in a folder named event, so it must not count.
    AddDevice(root, QStringLiteral("event2"), kGamepad);
    QVERIFY(!AnyPadDevice(root.path()));
    AddDevice(root, QStringLiteral("input3"), kGamepad);
    QVERIFY(AnyPadDevice(root.path()));
    QVERIFY(!AnyPadDevice(root.filePath(QStringLiteral("missing"))));
  }
};

QTEST_APPLESS_MAIN(PadDevicesTest)
#include "pad_devices_test.moc"
