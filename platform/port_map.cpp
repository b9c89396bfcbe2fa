#include "platform/port_map.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#include "storage/profile.h"

namespace kx {

namespace {

const char* const kSection = "ports";

QString keyFor(int portNo) {
    return QStringLiteral("Port%1").arg(portNo);
}

QString canonical(const QString& path) {
    QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

// 0: USB adapter, 1: another device (ACM, pseudo-terminal...), 2: built-in ttyS port.
int deviceClass(const PortInfo& p) {
    if (p.vendorId) return 0;
    if (p.portName.startsWith(QLatin1String("ttyS"))) return 2;
    return 1;
}

// "COM3" -> 3, as the system numbers it; 0 when the name is not of that kind.
int systemNumber(const QString& portName) {
    if (!portName.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    int n = portName.mid(3, 3).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Names compare with their digit runs as numbers: ttyUSB2 before ttyUSB10.
bool naturalLess(const QString& a, const QString& b) {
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

PortMap::PortMap(QString bindingFile) : m_bindingFile(std::move(bindingFile)) {}

void PortMap::refresh() {
    assign(scanSystem(), readBindings(m_bindingFile));
}

void PortMap::assign(const QList<PortInfo>& systemPorts, const QMap<int, QString>& bindings) {
    m_bindings = bindings;
    m_system = systemPorts;
    m_ports = {};

    QStringList boundCanonical;
    for (auto it = bindings.begin(); it != bindings.end(); ++it) {
        if (it.key() < 1 || it.key() > kPortCount || it.value().isEmpty()) continue;
        PortInfo& slot = m_ports[it.key() - 1];
        const QString canon = canonical(it.value());
        boundCanonical << canon;
        // Take the description of the system device behind the path, when there is one.
        for (const PortInfo& sys : systemPorts) {
            if (canonical(sys.device) == canon) {
                slot = sys;
                break;
            }
        }
        slot.device = it.value();
        slot.number = it.key();
        slot.bound = true;
        slot.present = QFileInfo::exists(it.value());
    }

    QList<PortInfo> automatic;
    for (const PortInfo& sys : systemPorts) {
        if (!boundCanonical.contains(canonical(sys.device))) automatic << sys;
    }
    std::stable_sort(automatic.begin(), automatic.end(), [&](const PortInfo& a, const PortInfo& b) {
        if (deviceClass(a) != deviceClass(b)) return deviceClass(a) < deviceClass(b);
        if (a.serialNumber.isEmpty() != b.serialNumber.isEmpty()) return !a.serialNumber.isEmpty();
        if (a.serialNumber != b.serialNumber) return a.serialNumber < b.serialNumber;
        return naturalLess(a.device, b.device);
    });

    // Numbers the system gives itself come first, then the rest fill the gaps.
    QList<PortInfo> unnumbered;
    for (PortInfo p : automatic) {
        int n = systemNumber(p.portName);
        if (n >= 1 && n <= kPortCount && m_ports[n - 1].device.isEmpty()) {
            p.number = n;
            p.present = true;
            m_ports[n - 1] = p;
        } else {
            unnumbered << p;
        }
    }
    int next = 0;
    for (PortInfo p : unnumbered) {
        while (next < kPortCount && !m_ports[next].device.isEmpty())
            ++next;
        if (next == kPortCount) break;
        p.number = next + 1;
        p.present = true;
        m_ports[next] = p;
    }
    for (PortInfo& sys : m_system) {
        sys.number = 0;
        for (const PortInfo& slot : m_ports) {
            if (!slot.device.isEmpty() && canonical(slot.device) == canonical(sys.device))
                sys.number = slot.number;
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

QString PortMap::resolve(const QString& arg) const {
    bool isNumber = false;
    const int n = arg.toInt(&isNumber);
    if (isNumber) return deviceFor(n);
    return arg;
}

QList<PortInfo> PortMap::scanSystem() {
    // by-id links name an adapter by its make and serial number, whatever ttyUSB it got.
    QMap<QString, QString> stableLinks;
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
        p.present = true;
        out << p;
    }
    return out;
}

QMap<int, QString> PortMap::readBindings(const QString& bindingFile) {
    QMap<int, QString> out;
    if (bindingFile.isEmpty()) return out;
    const std::string file = bindingFile.toStdString();
    for (int n = 1; n <= kPortCount; ++n) {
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

} // namespace kx
