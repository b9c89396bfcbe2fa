/*
 * Turns the system's serial devices and the saved bindings into the sixteen numbered slots of
 * PortMap. refresh() lists the system's ports with their by-id links, and update() reads the
 * bindings and calls assign(). It then writes the by-id links of newly numbered USB adapters back
 * as bindings and assigns again. assign() rebuilds every slot from scratch: bindings first, then
 * unbound devices at their natural numbers, then displaced devices in the free slots that remain.
 * Last, it copies the chosen numbers back onto the system list. The PortInfo methods format one
 * slot, and the free functions build a fresh map to answer a single question.
 */
#include "platform/port_map.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>
#include <vector>

#include "storage/profile.h"

namespace kx {

namespace {

const char* const kSection = "ports";

// Port 3 is stored under key "Port3" of the "ports" section.
QString keyFor(int portNo) {
    return QStringLiteral("Port%1").arg(portNo);
}

// canonicalFilePath() resolves symlinks but is empty for a path that does not exist, so an
// unplugged or made-up path falls back to its written form and still compares equal to itself.
QString canonical(const QString& path) {
    QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

// The same device: the path itself, the node it resolves to, or the adapter's by-id link.
bool sameDevice(const PortInfo& sys, const QString& path) {
    if (sys.device == path || (!sys.stablePath.isEmpty() && sys.stablePath == path)) return true;
    return canonical(sys.device) == canonical(path);
}

// A /dev/serial/by-id link, or a path named like one ("usb-<make>_<serial>-if00-port0").
bool isByIdLink(const QString& path) {
    // Only the last path component is tested, so "/tmp/usb-FTDI_X-if00-port0" counts as a by-id
    // name too.
    static const QRegularExpression byIdName(
        QStringLiteral("^(usb|pci|platform)-.+-if[0-9a-fA-F]+(-port[0-9]+)?$"));
    return path.startsWith(QLatin1String("/dev/serial/by-id/")) ||
           byIdName.match(path.section(QLatin1Char('/'), -1)).hasMatch();
}

// "usb-FTDI_FT232R_USB_UART_A1B2-if00-port0" -> "FTDI FT232R USB UART A1B2".
QString nameFromByIdLink(const QString& link) {
    QString name = link.section(QLatin1Char('/'), -1);
    static const QRegularExpression kind(QStringLiteral("^(usb|pci|platform)-"));
    static const QRegularExpression tail(QStringLiteral("(-if[0-9a-fA-F]+)?(-port[0-9]+)?$"));
    name.remove(kind);
    name.remove(tail);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name.trimmed();
}

// 0: USB adapter, 1: another device (ACM, pseudo-terminal...), 2: built-in ttyS port.
int deviceClass(const PortInfo& p) {
    // Any device with a vendor id counts as a USB adapter, whatever its name; ttyS is recognised
    // by the port name, not by the path.
    if (p.vendorId) return 0;
    if (p.portName.startsWith(QLatin1String("ttyS"))) return 2;
    return 1;
}

// "COM3" -> 3, as the system numbers it; 0 when the name is not of that kind.
int systemNumber(const QString& portName) {
    // At most three characters after "COM" are read: "COM12" gives 12 and "COMx" fails to parse,
    // giving 0.
    if (!portName.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    int n = portName.mid(3, 3).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Names compare with their digit runs as numbers: ttyUSB2 before ttyUSB10.
bool naturalLess(const QString& a, const QString& b) {
    // Digit runs compare by value, so "01" and "1" are equal and the scan goes on. When one string
    // runs out, the one with less left over is smaller: "ttyS" comes before "ttyS0", and equal
    // strings are never less, which keeps the sort's ordering strict. Trace for ttyUSB2 and
    // ttyUSB10: the letters match, then the runs give 2 < 10, so the result is true.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype i2 = i, j2 = j;
            while (i2 < a.size() && a[i2].isDigit())
                ++i2;
            while (j2 < b.size() && b[j2].isDigit())
                ++j2;
            const qulonglong x = a.mid(i, i2 - i).toULongLong(), y = b.mid(j, j2 - j).toULongLong();
            if (x != y) return x < y;
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

} // namespace

QString PortInfo::usbIdentity() const {
    // Both ids are needed; each is padded to four hex digits, so vendor 0x67b becomes "067b".
    if (!vendorId || !productId) return {};
    QString id = QStringLiteral("%1:%2")
                     .arg(*vendorId, 4, 16, QLatin1Char('0'))
                     .arg(*productId, 4, 16, QLatin1Char('0'));
    if (!serialNumber.isEmpty()) id += QLatin1Char(' ') + serialNumber;
    return id;
}

QString PortInfo::summary() const {
    QStringList parts{device};
    if (!description.isEmpty()) parts << description;
    if (QString usb = usbIdentity(); !usb.isEmpty()) parts << QLatin1Char('[') + usb + QLatin1Char(']');
    return parts.join(QLatin1Char(' '));
}

QString PortInfo::shownDevice() const {
    // node is set only for devices the system lists now, so it is trusted only while present.
    if (present && !node.isEmpty()) return node;
    if (present && device.startsWith(QLatin1String("/dev/serial/"))) return canonical(device);
    return device;
}

QString PortInfo::adapterName() const {
    if (!description.isEmpty()) return description;
    // The by-id link of a bound slot (stablePath) is preferred over a device path that merely
    // looks like one.
    const QString link = isByIdLink(stablePath) ? stablePath : (isByIdLink(device) ? device : QString());
    return link.isEmpty() ? QString() : nameFromByIdLink(link);
}

// An unplugged by-id binding shows its name read from the link, e.g. "FTDI FT232R USB UART A1B2
// (notPresent)", rather than the long link.
QString PortInfo::label(const QString& notPresent) const {
    if (device.isEmpty()) return {};
    const QString adapter = adapterName();
    if (!present) {
        const QString what = isByIdLink(device) && !adapter.isEmpty() ? adapter : device;
        return what + QStringLiteral(" (") + notPresent + QLatin1Char(')');
    }
    const QString shown = shownDevice();
    return adapter.isEmpty() ? shown : shown + QStringLiteral(" \u00b7 ") + adapter;
}

PortMap::PortMap(QString bindingFile) : m_bindingFile(std::move(bindingFile)) {}

void PortMap::refresh() {
    update(scanSystem());
}

// The second assign() passes the system list saved by the first, plus the bindings just written.
// This makes the remembered adapters appear as bound, and their links join the bound paths, so the
// same adapter is not numbered again as an unbound device.
void PortMap::update(const QList<PortInfo>& systemPorts) {
    assign(systemPorts, readBindings(m_bindingFile));
    if (m_bindingFile.isEmpty()) return;
    const QMap<int, QString> remember = adaptersToRemember();
    if (remember.isEmpty()) return;
    QMap<int, QString> bindings = m_bindings;
    for (auto it = remember.begin(); it != remember.end(); ++it) {
        writeBinding(m_bindingFile, it.key(), it.value());
        bindings.insert(it.key(), it.value());
    }
    assign(m_system, bindings);
}

// Every call clears all sixteen slots, so nothing from an earlier numbering survives.
void PortMap::assign(const QList<PortInfo>& systemPorts, const QMap<int, QString>& bindings) {
    m_bindings = bindings;
    m_system = systemPorts;
    m_ports = {};

    QStringList boundPaths; // as written and as resolved, so a by-id link matches its node
    for (auto it = bindings.begin(); it != bindings.end(); ++it) {
        // Keys outside 1..16 and empty paths are ignored.
        if (it.key() < 1 || it.key() > kPortCount || it.value().isEmpty()) continue;
        PortInfo& slot = m_ports[it.key() - 1];
        boundPaths << it.value() << canonical(it.value());
        // Take the description of the system device behind the path, when there is one.
        for (const PortInfo& sys : systemPorts) {
            if (sameDevice(sys, it.value())) {
                // The slot takes the system device's description and ids. node keeps the listed
                // node, and device is then overwritten with the bound path. A by-id binding thus
                // keeps its link as device while showing /dev/ttyUSB0.
                slot = sys;
                slot.node = sys.device;
                break;
            }
        }
        slot.device = it.value();
        slot.number = it.key();
        slot.bound = true;
        // Presence depends only on the path existing, so a pseudo-terminal that the system does
        // not list still counts as present.
        slot.present = QFileInfo::exists(it.value());
    }
    // A system device is bound when a binding names it directly, by its resolved node or by its
    // by-id link.
    const auto isBound = [&](const PortInfo& sys) {
        return boundPaths.contains(sys.device) || boundPaths.contains(canonical(sys.device)) ||
               (!sys.stablePath.isEmpty() && boundPaths.contains(sys.stablePath));
    };

    QList<PortInfo> sorted = systemPorts;
    // Worked example: adapters with serials B and A, plus ttyACM0 and ttyS0, sort as A, B,
    // ttyACM0, ttyS0. The sort is stable, so devices that tie keep the system's order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const PortInfo& a, const PortInfo& b) {
        if (deviceClass(a) != deviceClass(b)) return deviceClass(a) < deviceClass(b);
        if (a.serialNumber.isEmpty() != b.serialNumber.isEmpty()) return !a.serialNumber.isEmpty();
        if (a.serialNumber != b.serialNumber) return a.serialNumber < b.serialNumber;
        return naturalLess(a.device, b.device);
    });

    // Natural numbers: the system's own first, then the order above fills the gaps. Bound
    // devices take part, so a binding leaves everybody else where they were.
    std::vector<int> natural(static_cast<std::size_t>(sorted.size()), 0);
    std::array<bool, kPortCount> taken{};
    // First pass: a COM-named device claims its own number if no earlier device in the order has
    // it.
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const int n = systemNumber(sorted[i].portName);
        if (n >= 1 && n <= kPortCount && !taken[n - 1]) {
            natural[i] = n;
            taken[n - 1] = true;
        }
    }
    // Second pass: the others take the lowest unclaimed numbers in sorted order; next only moves
    // forward, since a taken number is never freed. With COM3 and two unnamed devices, the result
    // is 3, 1 and 2. Once all sixteen are used, the rest keep 0 and get no number.
    int next = 0;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (natural[i] != 0) continue;
        while (next < kPortCount && taken[next])
            ++next;
        if (next == kPortCount) break;
        natural[i] = next + 1;
        taken[next] = true;
    }

    // Unbound devices take their natural numbers; one whose number a binding holds takes a
    // number that is nobody's natural one, so that it stays put while bindings change.
    QList<PortInfo> displaced;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // Bound devices already sit in their slots; they are skipped here, but they used up
        // natural numbers above.
        if (natural[i] == 0 || isBound(sorted[i])) continue;
        PortInfo p = sorted[i];
        p.node = p.device;
        p.present = true;
        p.bound = false;
        // Natural numbers are unique, so an occupied slot can only hold a binding.
        if (m_ports[natural[i] - 1].device.isEmpty()) {
            p.number = natural[i];
            m_ports[natural[i] - 1] = p;
        } else {
            displaced << p;
        }
    }
    // Each displaced device takes the first empty slot that is nobody's natural number, or else
    // the first empty slot at all. Example: A's natural 1 is held by a binding and B has 2, so A
    // gets 3. When no slot is empty, the remaining devices stay unnumbered.
    for (PortInfo p : displaced) {
        auto free = m_ports.end();
        for (auto slot = m_ports.begin(); slot != m_ports.end(); ++slot) {
            if (!slot->device.isEmpty()) continue;
            if (free == m_ports.end()) free = slot;
            if (!taken[slot - m_ports.begin()]) {
                free = slot;
                break;
            }
        }
        if (free == m_ports.end()) break;
        p.number = static_cast<int>(free - m_ports.begin()) + 1;
        *free = p;
    }

    // A system device not placed in any slot ends with number 0.
    for (PortInfo& sys : m_system) {
        sys.number = 0;
        for (const PortInfo& slot : m_ports) {
            if (!slot.device.isEmpty() && sameDevice(sys, slot.device)) sys.number = slot.number;
        }
    }
}

QString PortMap::deviceFor(int portNo) const {
    if (portNo < 1 || portNo > kPortCount) return {};
    return m_ports[portNo - 1].device;
}

bool PortMap::isPresent(int portNo) const {
    return portNo >= 1 && portNo <= kPortCount && m_ports[portNo - 1].present;
}

// Any integer counts as a number, so "0" or "17" yields an empty device rather than being used as
// a path.
QString PortMap::resolve(const QString& arg) const {
    bool isNumber = false;
    const int n = arg.toInt(&isNumber);
    if (isNumber) return deviceFor(n);
    return arg;
}

// Bound slots are left out, so an existing binding is never rewritten. The key is the number the
// adapter holds now.
QMap<int, QString> PortMap::adaptersToRemember() const {
    QMap<int, QString> out;
    for (const PortInfo& slot : m_ports) {
        if (!slot.bound && slot.present && slot.vendorId && !slot.stablePath.isEmpty())
            out.insert(slot.number, slot.stablePath);
    }
    return out;
}

QList<PortInfo> PortMap::scanSystem() {
    // by-id links name an adapter by its make and serial number, whatever ttyUSB it got.
    QMap<QString, QString> stableLinks;
    // The map goes from resolved node to link, e.g. /dev/ttyUSB0 to its by-id path; QDir::System
    // lets the listing include entries that are not regular files.
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        stableLinks.insert(link.canonicalFilePath(), link.absoluteFilePath());
    }

    QList<PortInfo> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortInfo p;
        p.device = info.systemLocation();
        p.portName = info.portName();
        p.description = info.description();
        p.manufacturer = info.manufacturer();
        p.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier()) p.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier()) p.productId = info.productIdentifier();
        p.stablePath = stableLinks.value(canonical(p.device));
        p.node = p.device;
        p.present = true;
        out << p;
    }
    return out;
}

QMap<int, QString> PortMap::readBindings(const QString& bindingFile) {
    QMap<int, QString> out;
    // Without a file, no bindings are read and nothing on disk is touched.
    if (bindingFile.isEmpty()) return out;
    const std::string file = bindingFile.toStdString();
    for (int n = 1; n <= kPortCount; ++n) {
        // Each of the sixteen keys is read on its own, and an empty value means unbound, so
        // writing an empty path acts as removal.
        const std::string value = ProfileFile::Get(file, kSection, keyFor(n).toStdString());
        if (!value.empty()) out.insert(n, QString::fromStdString(value));
    }
    return out;
}

bool PortMap::writeBinding(const QString& bindingFile, int portNo, const QString& device) {
    if (bindingFile.isEmpty() || portNo < 1 || portNo > kPortCount) return false;
    return ProfileFile::Set(bindingFile.toStdString(), kSection, keyFor(portNo).toStdString(),
                            device.trimmed().toStdString());
}

// Works on a copy and returns it. Duplicates are found by written path or by resolved node:
// binding a by-id link to 5 drops 2=/dev/ttyUSB0 when the link points there.
QMap<int, QString> PortMap::withBinding(QMap<int, QString> bindings, int portNo, const QString& path) {
    if (portNo < 1 || portNo > kPortCount) return bindings;
    const QString wanted = path.trimmed();
    if (wanted.isEmpty()) {
        bindings.remove(portNo);
        return bindings;
    }
    const QString wantedNode = canonical(wanted);
    for (auto it = bindings.begin(); it != bindings.end();) {
        if (it.key() != portNo && (it.value() == wanted || canonical(it.value()) == wantedNode))
            it = bindings.erase(it);
        else
            ++it;
    }
    bindings.insert(portNo, wanted);
    return bindings;
}

QString PortStatusText(const PortMap& map, int portNo, const QString& prefix, const QString& notPresent) {
    const QString number = prefix + QString::number(portNo);
    // Out-of-range numbers are checked first, so ports() is only indexed within 1..16.
    if (portNo < 1 || portNo > PortMap::kPortCount || !map.isPresent(portNo))
        return number + QStringLiteral(" (") + notPresent + QLatin1Char(')');
    return number + QStringLiteral(" (") + map.ports()[portNo - 1].shownDevice() + QLatin1Char(')');
}

QString PortStatusText(int portNo, const QString& prefix, const QString& notPresent,
                       const QString& bindingFile) {
    // refresh() runs each time, so with a binding file this call can also write remembered
    // adapters.
    PortMap map(bindingFile);
    map.refresh();
    return PortStatusText(map, portNo, prefix, notPresent);
}

QString DeviceForPortNumber(int portNo, const QString& bindingFile) {
    PortMap map(bindingFile);
    map.refresh();
    return map.deviceFor(portNo);
}

// Example: "/dev/ttyUSB0" gets a joiner after each '/'. The extra quarter reserved covers paths
// with up to one separator in four characters without reallocating.
QString UnbreakablePath(const QString& path) {
    QString out;
    out.reserve(path.size() + path.size() / 4);
    for (const QChar c : path) {
        out += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('-')) out += QChar(0x2060);
    }
    return out;
}

} // namespace kx
