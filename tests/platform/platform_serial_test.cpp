// Port numbering, and the serial port over a real pseudo-terminal.

#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "platform/port_map.h"
#include "platform/pty.h"
#include "platform/serial_port.h"

using namespace kx;

namespace {

PortInfo dev(const QString& path, const QString& serial = {}, bool usb = true) {
    PortInfo p;
    p.device = path;
    p.portName = path.section(QLatin1Char('/'), -1);
    p.serialNumber = serial;
    if (usb) {
        p.vendorId = 0x0403;
        p.productId = 0x6001;
    }
    p.present = true;
    return p;
}

bool fileContains(const QString& path, const char* text) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
}

using Devices = QList<PortInfo>;
using Bindings = QMap<int, QString>;

} // namespace

class PlatformSerialTest : public QObject {
    Q_OBJECT
  private slots:
    void numbering_data();
    void numbering();
    void bindingsRoundTripThroughTheFile();
    void resolveTakesNumbersOrPaths();
    void openFailures();
    void dataArrivesOnceTheThresholdIsReached();
};

void PlatformSerialTest::numbering_data() {
    QTest::addColumn<Devices>("devices");
    QTest::addColumn<Bindings>("bindings");
    QTest::addColumn<QStringList>("expected"); // devices of ports 1.. in order; "" for none
    QTest::newRow("USB first, number-aware names")
        << Devices{dev("/dev/ttyS0", {}, false), dev("/dev/ttyUSB10"), dev("/dev/ttyACM0", {}, false),
                   dev("/dev/ttyUSB2")}
        << Bindings{} << QStringList{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS0", ""};
    QTest::newRow("USB serial numbers decide before names")
        << Devices{dev("/dev/ttyUSB0", "Z9"), dev("/dev/ttyUSB1", "A1"), dev("/dev/ttyUSB2")} << Bindings{}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyUSB2"};
    QTest::newRow("a binding wins and is not numbered twice")
        << Devices{dev("/dev/ttyUSB0"), dev("/dev/ttyUSB1")} << Bindings{{1, "/dev/ttyUSB1"}}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB0", ""};
    QTest::newRow("a binding above the others leaves a gap filled")
        << Devices{dev("/dev/ttyUSB0"), dev("/dev/ttyUSB1")} << Bindings{{2, "/dev/pts/77"}}
        << QStringList{"/dev/ttyUSB0", "/dev/pts/77", "/dev/ttyUSB1", ""};
    QTest::newRow("system numbers are kept") << Devices{dev("COM3", {}, false), dev("COM1", {}, false)}
                                             << Bindings{} << QStringList{"COM1", "", "COM3"};
    Devices many;
    for (int i = 0; i < 20; ++i)
        many << dev(QStringLiteral("/dev/ttyUSB%1").arg(i));
    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen << QStringLiteral("/dev/ttyUSB%1").arg(i);
    QTest::newRow("only sixteen numbers") << many << Bindings{} << sixteen;
}

void PlatformSerialTest::numbering() {
    QFETCH(Devices, devices);
    QFETCH(Bindings, bindings);
    QFETCH(QStringList, expected);
    PortMap map;
    map.assign(devices, bindings);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(map.deviceFor(i + 1), expected[i]);
        if (!expected[i].isEmpty() && !bindings.contains(i + 1)) QVERIFY(map.isPresent(i + 1));
    }
    // A bound path that does not exist is not present.
    for (auto it = bindings.begin(); it != bindings.end(); ++it)
        QCOMPARE(map.isPresent(it.key()), QFileInfo::exists(it.value()));
}

void PlatformSerialTest::bindingsRoundTripThroughTheFile() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mysetup.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[language]\ncomPort=3\n");
    f.close();
    QVERIFY(PortMap::writeBinding(ini, 3, QStringLiteral("/tmp/kxradio")));
    QVERIFY(PortMap::writeBinding(ini, 16, QStringLiteral("/dev/ttyUSB4")));
    QCOMPARE(PortMap::readBindings(ini), (Bindings{{3, "/tmp/kxradio"}, {16, "/dev/ttyUSB4"}}));
    QVERIFY(PortMap::writeBinding(ini, 3, QString()));
    QCOMPARE(PortMap::readBindings(ini), (Bindings{{16, "/dev/ttyUSB4"}}));
    QVERIFY(!PortMap::writeBinding(ini, 17, QStringLiteral("/dev/x")));
    QVERIFY(fileContains(ini, "comPort=3"));
}

void PlatformSerialTest::resolveTakesNumbersOrPaths() {
    PortMap map;
    map.assign({dev("/dev/ttyUSB0")}, {});
    QCOMPARE(map.resolve(QStringLiteral("1")), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(map.resolve(QStringLiteral("2")), QString());
    QCOMPARE(map.resolve(QStringLiteral("/dev/pts/3")), QStringLiteral("/dev/pts/3"));
}

void PlatformSerialTest::openFailures() {
    QtSerialPort port;
    QVERIFY(!port.openDevice(QStringLiteral("/dev/kx-missing")));
    QCOMPARE(port.lastError(), PortError::NotFound);
    QVERIFY(QString::fromStdString(port.lastErrorText()).contains(QLatin1String("/dev/kx-missing")));

    port.setResolver([](int) { return QString(); });
    QVERIFY(!port.open(5));
    QCOMPARE(port.lastError(), PortError::NotFound);

    // A device another program holds is busy, not forbidden.
    PtyMaster pty;
    QVERIFY(pty.open());
    QtSerialPort first;
    QVERIFY(first.openDevice(QString::fromStdString(pty.slavePath())));
    QtSerialPort second;
    QVERIFY(!second.openDevice(QString::fromStdString(pty.slavePath())));
    QCOMPARE(second.lastError(), PortError::Busy);
    first.close();
    QVERIFY(second.openDevice(QString::fromStdString(pty.slavePath())));
}

void PlatformSerialTest::dataArrivesOnceTheThresholdIsReached() {
    PtyMaster pty;
    QVERIFY(pty.open());
    QtSerialPort port;
    QVERIFY(port.openDevice(QString::fromStdString(pty.slavePath())));
    int calls = 0;
    port.onDataReceived = [&] { ++calls; };
    port.setThreshold(5);
    QVERIFY(::write(pty.masterFd(), "abc", 3) == 3);
    QTest::qWait(50);
    QCOMPARE(calls, 0);
    QVERIFY(::write(pty.masterFd(), "de", 2) == 2);
    QTRY_COMPARE(calls, 1);
    const auto bytes = port.readAll();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), QByteArray("abcde"));

    // What we write reaches the other side unchanged (raw line, no translation).
    const std::uint8_t frame[] = {0x52, 0x0A, 0x0D, 0x00, 0xFF};
    port.write(frame);
    char in[16] = {};
    ssize_t got = 0;
    for (int i = 0; i < 100 && got < 5; ++i) {
        const ssize_t n = ::read(pty.masterFd(), in + got, sizeof in - got);
        if (n > 0)
            got += n;
        else
            QTest::qWait(5);
    }
    QCOMPARE(QByteArray(in, int(got)), QByteArray(reinterpret_cast<const char*>(frame), 5));
}

QTEST_GUILESS_MAIN(PlatformSerialTest)
#include "platform_serial_test.moc"
