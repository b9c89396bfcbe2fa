#pragma once
// Port numbers 1..16 and the serial devices behind them.
//
// The program names its serial port by a number, as the radio's users know it from the
// cable's driver. On Linux the devices have names instead, so the numbers are assigned
// here, and they are meant to stay put: a number the user saved must never end up on a
// different cable because another adapter was plugged in or pulled out.
//
//  1. Bindings win. They live in mysetup.ini (beside the other start-up settings), section
//     "ports", keys "Port1".."Port16", each the path of a device:
//         [ports]
//         Port3=/dev/serial/by-id/usb-Prolific_USB-Serial-if00-port0
//         Port9=/tmp/kxradio
//     Any path works, including a pseudo-terminal or a symlink to one. A bound number is
//     present exactly when its path exists; a bound number whose device is unplugged stays
//     its number, shown as not present.
//  2. Every serial port the system lists has a natural number: the position in a stable
//     order (USB adapters first, by USB serial number, then by device name; then other
//     devices such as /dev/ttyACM*; then the built-in /dev/ttyS* ports the system reports
//     as real; names compare number-aware, ttyUSB2 before ttyUSB10). Where the system
//     numbers its ports itself ("COM3"), that number is the natural one. The natural order
//     counts bound devices too, so binding one device never shifts the others.
//  3. An unbound device takes its natural number unless a binding holds it; then it takes
//     the lowest number that is nobody's natural number and that nothing holds (failing
//     that, the lowest one nothing holds), so it does not move when other bindings change.
//     A bound device is not numbered twice, and devices beyond 16 get no number.
//  4. A USB adapter that got a number is remembered by its /dev/serial/by-id link (which
//     carries its make and serial number): refresh() with a binding file writes that link
//     as the number's binding, so the adapter keeps the number from then on.

#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

namespace kx {

// One serial device as the system reports it, or one port number with its device.
struct PortInfo {
    int number = 0;      // 1..16, 0 when it has no number
    QString device;      // system location, e.g. /dev/ttyUSB0, or the bound path
    QString stablePath;  // /dev/serial/by-id/... link to the device, when there is one
    QString node;        // the device node the system lists for it now, e.g. /dev/ttyUSB0
    QString portName;    // system name, e.g. ttyUSB0 or COM3
    QString description; // adapter description
    QString manufacturer;
    QString serialNumber; // USB serial number
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    bool bound = false;   // the number comes from a binding
    bool present = false; // the device exists now

    // "VID:PID serial" in hex ("067b:2303 A1B2"), or empty for a non-USB device.
    QString usbIdentity() const;
    // One line for lists and tooltips: device, description and USB identity.
    QString summary() const;
    // The device node a user knows: the node the system lists for it (/dev/ttyUSB0 for a
    // by-id binding), a /dev/serial/... link as the node it points to; else the path.
    QString shownDevice() const;
    // The adapter's name: its description, or, while it is unplugged, the make and serial
    // number read from its by-id link; empty when nothing names it.
    QString adapterName() const;
    // What the port dialog shows beside the number: "/dev/ttyUSB0 · FT232R USB UART"; a
    // device that is not there now shows its path or adapter name and notPresent in
    // brackets; a number without any device shows nothing.
    QString label(const QString& notPresent) const;
};

class PortMap {
  public:
    static constexpr int kPortCount = 16;

    // bindingFile: the ini file that holds section "ports"; empty means no bindings.
    explicit PortMap(QString bindingFile = {});

    // Reads the bindings and asks the system for its ports. With a binding file, USB
    // adapters numbered for the first time are remembered there (rule 4).
    void refresh();
    // The same with a given device list instead of the system's.
    void update(const QList<PortInfo>& systemPorts);
    // The numbering for a given device list and bindings; asks and writes nothing.
    void assign(const QList<PortInfo>& systemPorts, const QMap<int, QString>& bindings);

    // Port n is at index n - 1; a number without a device has an empty device.
    const std::array<PortInfo, kPortCount>& ports() const { return m_ports; }
    // Every device the system listed, numbered or not.
    const QList<PortInfo>& systemPorts() const { return m_system; }
    const QMap<int, QString>& bindings() const { return m_bindings; }

    // Device path of port 1..16, or empty when there is none.
    QString deviceFor(int portNo) const;
    bool isPresent(int portNo) const;

    // A command-line port argument: a number 1..16 becomes its device, anything else is
    // taken as a device path. Empty when a number has no device.
    QString resolve(const QString& arg) const;

    // The automatically numbered USB adapters that have a by-id link, as bindings
    // (number -> link) that keep them at their numbers.
    QMap<int, QString> adaptersToRemember() const;

    // The ports the system lists now, unnumbered and unsorted.
    static QList<PortInfo> scanSystem();
    static QMap<int, QString> readBindings(const QString& bindingFile);
    // Binds port n to a device path; an empty path removes the binding. False when the
    // file could not be written.
    static bool writeBinding(const QString& bindingFile, int portNo, const QString& device);
    // The bindings with port n bound to path (an empty path unbinds n). A device has one
    // number: any other number bound to the same device loses that binding.
    static QMap<int, QString> withBinding(QMap<int, QString> bindings, int portNo, const QString& path);

  private:
    QString m_bindingFile;
    QMap<int, QString> m_bindings;
    QList<PortInfo> m_system;
    std::array<PortInfo, kPortCount> m_ports{};
};

// The port as the status bar shows it: prefix and number, then the device in brackets,
// "COM9 (/dev/ttyUSB0)"; notPresent in the brackets while no device is there.
QString PortStatusText(const PortMap& map, int portNo, const QString& prefix, const QString& notPresent);
// The same after reading the bindings of bindingFile (mysetup.ini) and the system's ports.
QString PortStatusText(int portNo, const QString& prefix, const QString& notPresent,
                       const QString& bindingFile);

// The device of a port number now: bindings read from bindingFile (mysetup.ini) and the
// system's ports listed afresh, so a newly plugged adapter is found. Empty when none.
QString DeviceForPortNumber(int portNo, const QString& bindingFile);

// A device path that a wrapping label or message box keeps on one line: a word joiner
// (U+2060, invisible) follows every "/" and "-", where lines may otherwise break.
QString UnbreakablePath(const QString& path);

} // namespace kx
