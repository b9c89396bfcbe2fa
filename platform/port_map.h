#pragma once
// Port numbers 1..16 and the serial devices behind them.
//
// The program names its serial port by a number, as the radio's users know it from the
// cable's driver. On Linux the devices have names instead, so the numbers are assigned
// here, in this order:
//
//  1. Bindings made by the user win. They live in mysetup.ini (beside the other start-up
//     settings), section "ports", keys "Port1".."Port16", each the path of a device:
//         [ports]
//         Port3=/dev/serial/by-id/usb-Prolific_USB-Serial-if00-port0
//         Port9=/tmp/kxradio
//     Any path works, including a pseudo-terminal or a symlink to one. A bound number is
//     present exactly when its path exists.
//  2. Every other serial port the system lists gets the lowest free number, in a stable
//     order: USB adapters first (by USB serial number, then by device name), then other
//     devices such as /dev/ttyACM*, then the built-in /dev/ttyS* ports the system reports
//     as real; device names compare number-aware (ttyUSB2 before ttyUSB10). A device that
//     is already bound is not numbered twice. Devices beyond 16 get no number.
//
// Where the system itself numbers its ports ("COM3"), that number is used as it is.

#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

namespace kx {

// One serial device as the system reports it.
struct PortInfo {
    int number = 0;      // 1..16, 0 when it has no number
    QString device;      // system location, e.g. /dev/ttyUSB0, or the bound path
    QString stablePath;  // /dev/serial/by-id/... link to the device, when there is one
    QString portName;    // system name, e.g. ttyUSB0 or COM3
    QString description; // adapter description
    QString manufacturer;
    QString serialNumber; // USB serial number
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    bool bound = false;   // the number comes from the user's binding
    bool present = false; // the device exists now

    // "VID:PID serial" in hex ("067b:2303 A1B2"), or empty for a non-USB device.
    QString usbIdentity() const;
    // One line for lists and tooltips: device, description and USB identity.
    QString summary() const;
};

class PortMap {
  public:
    static constexpr int kPortCount = 16;

    // bindingFile: the ini file that holds section "ports"; empty means no bindings.
    explicit PortMap(QString bindingFile = {});

    // Reads the bindings and asks the system for its ports.
    void refresh();
    // The same with a given device list (and bindings), without asking the system.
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

    // The ports the system lists now, unnumbered and unsorted.
    static QList<PortInfo> scanSystem();
    static QMap<int, QString> readBindings(const QString& bindingFile);
    // Binds port n to a device path; an empty path removes the binding. False when the
    // file could not be written.
    static bool writeBinding(const QString& bindingFile, int portNo, const QString& device);

  private:
    QString m_bindingFile;
    QMap<int, QString> m_bindings;
    QList<PortInfo> m_system;
    std::array<PortInfo, kPortCount> m_ports{};
};

} // namespace kx
