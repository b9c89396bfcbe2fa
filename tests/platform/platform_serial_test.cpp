// Port numbering, and the serial port over a real pseudo-terminal.

#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "platform/port_map.h"
#include "platform/pty.h"
#include "platform/serial_port.h"

using namespace kx;

namespace {

// Builds a present PortInfo whose portName is the last path segment. With usb true it gets a
// vendor and product id, which the numbering tests treat as the mark of a USB adapter (USB devices
// are numbered before the others).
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

// Returns false when the file cannot be opened as well as when the text is absent.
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
    void bindingMovesNoOtherDevice_data();
    void bindingMovesNoOtherDevice();
    void aDeviceHasOneNumber_data();
    void aDeviceHasOneNumber();
    void usbAdaptersKeepTheirNumbers();
    void portsShowTheirDevices_data();
    void portsShowTheirDevices();
    void bindingsRoundTripThroughTheFile();
    void resolveTakesNumbersOrPaths();
    void openFailures();
    void dataArrivesOnceTheThresholdIsReached();
};

// Each row gives the scanned devices and the saved bindings. Entry i of expected is the device of
// port i+1, and a trailing "" checks that the next number stays empty.
void PlatformSerialTest::numbering_data() {
    QTest::addColumn<Devices>("devices");
    QTest::addColumn<Bindings>("bindings");
    QTest::addColumn<QStringList>("expected"); // devices of ports 1.. in order; "" for none
    // USB adapters come first and are compared number-aware, so ttyUSB2 (port 1) precedes ttyUSB10
    // (port 2). Then come ttyACM0 and ttyS0 on 3 and 4, and port 5 is empty.
    QTest::newRow("USB first, number-aware names")
        << Devices{dev("/dev/ttyS0", {}, false), dev("/dev/ttyUSB10"), dev("/dev/ttyACM0", {}, false),
                   dev("/dev/ttyUSB2")}
        << Bindings{} << QStringList{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS0", ""};
    // Adapters with serial numbers sort by them (A1 before Z9), ahead of the adapter without one,
    // whatever their device names.
    QTest::newRow("USB serial numbers decide before names")
        << Devices{dev("/dev/ttyUSB0", "Z9"), dev("/dev/ttyUSB1", "A1"), dev("/dev/ttyUSB2")} << Bindings{}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyUSB2"};
    // Unbound, ttyUSB0 would be 1 and ttyUSB1 would be 2. Binding ttyUSB1 to 1 leaves 2 empty,
    // since its device is already numbered, and ttyUSB0 moves to 3 rather than onto 2.
    QTest::newRow("a binding wins and is not numbered twice; the device it displaces keeps clear of others")
        << Devices{dev("/dev/ttyUSB0"), dev("/dev/ttyUSB1")} << Bindings{{1, "/dev/ttyUSB1"}}
        << QStringList{"/dev/ttyUSB1", "", "/dev/ttyUSB0", ""};
    // /dev/pts/77 is bound to 2 whether it exists or not. ttyUSB0 keeps 1, and ttyUSB1, displaced
    // from 2, takes 3.
    QTest::newRow("a binding above the others leaves a gap filled")
        << Devices{dev("/dev/ttyUSB0"), dev("/dev/ttyUSB1")} << Bindings{{2, "/dev/pts/77"}}
        << QStringList{"/dev/ttyUSB0", "/dev/pts/77", "/dev/ttyUSB1", ""};
    // Names that already carry a number keep it: COM1 on 1 and COM3 on 3, with 2 left empty.
    QTest::newRow("system numbers are kept") << Devices{dev("COM3", {}, false), dev("COM1", {}, false)}
                                             << Bindings{} << QStringList{"COM1", "", "COM3"};
    // Twenty adapters, of which only ttyUSB0..ttyUSB15 receive numbers 1..16.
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
        // Bound numbers are skipped here because a binding may name a path that does not exist.
        // The loop below checks them against the file system instead.
        if (!expected[i].isEmpty() && !bindings.contains(i + 1)) QVERIFY(map.isPresent(i + 1));
    }
    // A bound path that does not exist is not present.
    for (auto it = bindings.begin(); it != bindings.end(); ++it)
        QCOMPARE(map.isPresent(it.key()), QFileInfo::exists(it.value()));
}

// The three adapters are passed out of order (C, A, B) so that only their serial numbers can give
// them 1, 2 and 3.
void PlatformSerialTest::bindingMovesNoOtherDevice_data() {
    QTest::addColumn<Bindings>("bindings");
    QTest::addColumn<QStringList>("expected"); // devices of ports 1.. in order; "" for none
    // Unbound, the three adapters are 1, 2 and 3 (by serial number A, B, C).
    QTest::newRow("nothing bound") << Bindings{}
                                   << QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", ""};
    // ttyUSB0 leaves 1 for the bound path and takes 4, the first number nothing else uses, while 2
    // and 3 keep their adapters.
    QTest::newRow("a path on 1: only the adapter there moves, to the first free number")
        << Bindings{{1, "/tmp/kxradio"}}
        << QStringList{"/tmp/kxradio", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB0", ""};
    // The bound adapter is numbered only at 9, so 1 stays empty rather than being refilled by the
    // adapters behind it.
    QTest::newRow("the first adapter bound to 9 leaves its number empty")
        << Bindings{{9, "/dev/ttyUSB0"}} << QStringList{"", "/dev/ttyUSB1", "/dev/ttyUSB2", ""};
    QTest::newRow("a binding on an empty number moves nobody")
        << Bindings{{12, "/tmp/kxradio"}} << QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", ""};
}

void PlatformSerialTest::bindingMovesNoOtherDevice() {
    QFETCH(Bindings, bindings);
    QFETCH(QStringList, expected);
    PortMap map;
    map.assign({dev("/dev/ttyUSB2", "C"), dev("/dev/ttyUSB0", "A"), dev("/dev/ttyUSB1", "B")}, bindings);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(map.deviceFor(i + 1), expected[i]);
    // Every binding reports exactly its own path at its number, present or not.
    for (auto it = bindings.begin(); it != bindings.end(); ++it)
        QCOMPARE(map.deviceFor(it.key()), it.value());
}

void PlatformSerialTest::aDeviceHasOneNumber_data() {
    QTest::addColumn<Bindings>("before");
    QTest::addColumn<int>("portNo");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Bindings>("after");
    // withBinding returns a new map. Each path appears under one number only, so binding ttyUSB0
    // to 5 removes it from 1 and leaves other bindings alone.
    QTest::newRow("binding a bound device moves it")
        << Bindings{{1, "/dev/ttyUSB0"}, {2, "/tmp/kxradio"}} << 5 << "/dev/ttyUSB0"
        << Bindings{{2, "/tmp/kxradio"}, {5, "/dev/ttyUSB0"}};
    // The path is trimmed: " /tmp/kxradio " is stored without its spaces, replacing the old
    // binding of 5.
    QTest::newRow("binding replaces what the number had")
        << Bindings{{5, "/dev/ttyUSB0"}} << 5 << " /tmp/kxradio " << Bindings{{5, "/tmp/kxradio"}};
    QTest::newRow("an empty path unbinds only that number")
        << Bindings{{1, "/dev/ttyUSB0"}, {2, "/tmp/kxradio"}} << 1 << "" << Bindings{{2, "/tmp/kxradio"}};
    // 17 is outside 1..16, so the bindings come back unchanged.
    QTest::newRow("numbers outside 1..16 change nothing")
        << Bindings{{1, "/dev/ttyUSB0"}} << 17 << "/dev/ttyUSB0" << Bindings{{1, "/dev/ttyUSB0"}};
}

void PlatformSerialTest::aDeviceHasOneNumber() {
    QFETCH(Bindings, before);
    QFETCH(int, portNo);
    QFETCH(QString, path);
    QFETCH(Bindings, after);
    QCOMPARE(PortMap::withBinding(before, portNo, path), after);
}

// With an ini file, update saves each present adapter under its stablePath. A saved number
// therefore follows the adapter's by-id link rather than its /dev/ttyUSBn name.
void PlatformSerialTest::usbAdaptersKeepTheirNumbers() {
    // Each adapter's by-id link is a file here, so plugging is creating and removing it.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mysetup.ini"));
    const auto link = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    // Creating the empty file stands for plugging in. The by-id link then exists, so isPresent
    // reports it.
    const auto plug = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    const auto adapter = [&](const char* device, const char* serial, const char* byId) {
        PortInfo p = dev(QString::fromLatin1(device), QString::fromLatin1(serial));
        p.stablePath = link(byId);
        return p;
    };
    const PortInfo a = adapter("/dev/ttyUSB0", "B2", "usb-FTDI_B2-if00-port0");
    const PortInfo b = adapter("/dev/ttyUSB1", "C3", "usb-FTDI_C3-if00-port0");
    // c has the same device as a, but its own serial number and link, as when a different adapter
    // takes the freed ttyUSB name.
    const PortInfo c = adapter("/dev/ttyUSB0", "A1", "usb-FTDI_A1-if00-port0");
    QVERIFY(plug(a.stablePath) && plug(b.stablePath));

    PortMap map(ini);
    map.update({a, b});
    QCOMPARE(map.deviceFor(1), a.stablePath);
    QCOMPARE(map.deviceFor(2), b.stablePath);
    // The first update numbers both adapters and writes their links to the ini.
    QCOMPARE(PortMap::readBindings(ini), (Bindings{{1, a.stablePath}, {2, b.stablePath}}));

    // A is pulled out and C, whose serial number sorts first, takes its ttyUSB0: the saved
    // numbers still mean the same cables.
    QVERIFY(QFile::remove(a.stablePath));
    QVERIFY(plug(c.stablePath));
    map.update({c, b});
    // Number 1 still names a's link while it is missing, so a is not present. c does not displace
    // it and receives the next free number, 3.
    QCOMPARE(map.deviceFor(1), a.stablePath);
    QVERIFY(!map.isPresent(1));
    QCOMPARE(map.deviceFor(2), b.stablePath);
    QVERIFY(map.isPresent(2));
    QCOMPARE(map.deviceFor(3), c.stablePath);

    // A comes back: number 1 again.
    QVERIFY(plug(a.stablePath));
    map.update({a, b, c});
    QCOMPARE(map.deviceFor(1), a.stablePath);
    QVERIFY(map.isPresent(1));
    QCOMPARE(map.deviceFor(3), c.stablePath);
    // The ini now holds the links of all three adapters.
    QCOMPARE(PortMap::readBindings(ini).size(), 3);
}

void PlatformSerialTest::portsShowTheirDevices_data() {
    QTest::addColumn<int>("portNo");
    QTest::addColumn<QString>("label");  // beside the number in the port dialog
    QTest::addColumn<QString>("status"); // in the status bar
    // The label joins device and description. The status shows the system-style name for the
    // number, followed by the device in parentheses.
    QTest::newRow("an adapter found by the system")
        << 1 << QString::fromUtf8("/dev/ttyUSB0 \u00b7 USB-Serial Controller") << "COM1 (/dev/ttyUSB0)";
    QTest::newRow("a device without a description") << 2 << "/dev/ttyS0"
                                                    << "COM2 (/dev/ttyS0)";
    // Port 9 is bound to a by-id link that does not exist. The label shows a readable name taken
    // from the link, followed by the not-present text, while the status shows only the not-present
    // text.
    QTest::newRow("an unplugged adapter bound by its by-id link")
        << 9 << "FTDI FT232R USB UART A1B2 (not present)"
        << "COM9 (not present)";
    // Nothing is scanned or bound at 16: the label is empty and the status says not present.
    QTest::newRow("a number without any device") << 16 << ""
                                                 << "COM16 (not present)";
}

void PlatformSerialTest::portsShowTheirDevices() {
    QFETCH(int, portNo);
    QFETCH(QString, label);
    QFETCH(QString, status);
    PortInfo usb = dev(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("A1"));
    usb.description = QStringLiteral("USB-Serial Controller");
    PortMap map;
    map.assign({usb, dev(QStringLiteral("/dev/ttyS0"), {}, false)},
               {{9, QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2-if00-port0")}});
    // ports() is indexed from 0, so port n sits at n - 1.
    QCOMPARE(map.ports()[portNo - 1].label(QStringLiteral("not present")), label);
    QCOMPARE(PortStatusText(map, portNo, QStringLiteral("COM"), QStringLiteral("not present")), status);
}

// A pre-existing ini with another section checks that writeBinding keeps unrelated keys (comPort=3
// survives). An empty path removes a binding, and number 17 is refused with false.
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

// resolve treats digit text as a port number, giving an empty string for a number with no device,
// and returns any other text unchanged as a path.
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
    // The error text carries the device path, so the user can see which device failed.
    QVERIFY(QString::fromStdString(port.lastErrorText()).contains(QLatin1String("/dev/kx-missing")));

    // open(int) looks the number up through the resolver, and an empty answer ends as NotFound
    // without any device being tried.
    port.setResolver([](int) { return QString(); });
    QVERIFY(!port.open(5));
    QCOMPARE(port.lastError(), PortError::NotFound);

    // A device another program holds is busy, not forbidden.
    PtyMaster pty;
    // The pseudo-terminal's slave side is a real tty that two QtSerialPort objects can compete
    // for.
    QVERIFY(pty.open());
    QtSerialPort first;
    QVERIFY(first.openDevice(QString::fromStdString(pty.slavePath())));
    QtSerialPort second;
    QVERIFY(!second.openDevice(QString::fromStdString(pty.slavePath())));
    QCOMPARE(second.lastError(), PortError::Busy);
    first.close();
    // Once the first port closes, the same device opens again.
    QVERIFY(second.openDevice(QString::fromStdString(pty.slavePath())));
}

void PlatformSerialTest::dataArrivesOnceTheThresholdIsReached() {
    PtyMaster pty;
    QVERIFY(pty.open());
    QtSerialPort port;
    QVERIFY(port.openDevice(QString::fromStdString(pty.slavePath())));
    int calls = 0;
    port.onDataReceived = [&] { ++calls; };
    // onDataReceived fires only once at least 5 bytes are waiting. Three bytes give no call, even
    // after 50 ms of event processing. The next two bring the count to 5 and give exactly one
    // call.
    port.setThreshold(5);
    QVERIFY(::write(pty.masterFd(), "abc", 3) == 3);
    QTest::qWait(50);
    QCOMPARE(calls, 0);
    QVERIFY(::write(pty.masterFd(), "de", 2) == 2);
    // QTRY_COMPARE keeps running the event loop until the count matches or its timeout passes.
    QTRY_COMPARE(calls, 1);
    const auto bytes = port.readAll();
    // readAll returns all five bytes, including the three that arrived before the threshold was
    // met.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), QByteArray("abcde"));

    // What we write reaches the other side unchanged (raw line, no translation).
    const std::uint8_t frame[] = {0x52, 0x0A, 0x0D, 0x00, 0xFF};
    port.write(frame);
    char in[16] = {};
    ssize_t got = 0;
    // Up to 100 attempts, waiting 5 ms after each read that returns nothing, until all 5 bytes
    // arrive. Each read may return only part of the frame, so got accumulates.
    for (int i = 0; i < 100 && got < 5; ++i) {
        const ssize_t n = ::read(pty.masterFd(), in + got, sizeof in - got);
        if (n > 0)
            got += n;
        else
            QTest::qWait(5);
    }
    QCOMPARE(QByteArray(in, int(got)), QByteArray(reinterpret_cast<const char*>(frame), 5));
}

// Builds a main with a QCoreApplication, which is enough because no widgets are used.
QTEST_GUILESS_MAIN(PlatformSerialTest)
#include "platform_serial_test.moc"
