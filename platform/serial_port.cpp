#include "platform/serial_port.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/port_map.h"

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace kx {

namespace {

// USB serial drivers hold received bytes for up to 16 ms before passing them on unless
// asked for low latency. Pseudo-terminals and some drivers refuse; that is fine.
void requestLowLatency([[maybe_unused]] int fd) {
#ifdef Q_OS_LINUX
    serial_struct ss{};
    if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &ss) != 0) return;
    if (ss.flags & ASYNC_LOW_LATENCY) return;
    ss.flags |= ASYNC_LOW_LATENCY;
    (void)::ioctl(fd, TIOCSSERIAL, &ss);
#endif
}

} // namespace

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent) {
    m_resolver = [](int portNo) {
        PortMap map;
        map.refresh();
        return map.deviceFor(portNo);
    };
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
}

QtSerialPort::~QtSerialPort() {
    close();
}

bool QtSerialPort::open(int portNo) {
    const QString device = m_resolver ? m_resolver(portNo) : QString();
    if (device.isEmpty()) {
        m_device = QStringLiteral("port %1").arg(portNo);
        fail(PortError::NotFound, QStringLiteral("no device is assigned to port %1").arg(portNo));
        return false;
    }
    return openDevice(device);
}

bool QtSerialPort::openDevice(const QString& device) {
    close();
    m_error = PortError::None;
    m_errorText.clear();
    m_device = device;
    m_port.setPortName(device);
    if (!QFileInfo::exists(device)) {
        fail(PortError::NotFound, QStringLiteral("No such file or directory"));
        return false;
    }
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError qtError = m_port.error();
        const QString systemText = m_port.errorString();
        PortError error = PortError::Other;
        if (qtError == QSerialPort::DeviceNotFoundError) {
            error = PortError::NotFound;
        } else if (qtError == QSerialPort::PermissionError) {
            // Qt reports a device held by someone else as a permission error too; when we
            // may read and write the device node, it is busy rather than forbidden.
            const QByteArray path = QFile::encodeName(QFileInfo(device).canonicalFilePath());
#ifdef Q_OS_UNIX
            error = ::access(path.constData(), R_OK | W_OK) == 0 ? PortError::Busy : PortError::Permission;
#else
            error = PortError::Busy;
#endif
        }
        fail(error, systemText);
        return false;
    }
    // The radio's cable takes its power from the control lines on some adapters.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
#ifdef Q_OS_UNIX
    requestLowLatency(static_cast<int>(m_port.handle()));
#endif
    m_port.clear(QSerialPort::AllDirections);
    return true;
}

void QtSerialPort::close() {
    if (m_port.isOpen()) m_port.close();
}

void QtSerialPort::clearBuffers() {
    if (!m_port.isOpen()) return;
    m_port.clear(QSerialPort::AllDirections);
    // clear() leaves what Qt already pulled into its own buffer.
    m_port.readAll();
}

void QtSerialPort::write(std::span<const std::uint8_t> bytes) {
    if (!m_port.isOpen() || bytes.empty()) return;
    m_port.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Hand the frame to the driver now rather than on the next turn of the event loop.
    m_port.flush();
}

std::vector<std::uint8_t> QtSerialPort::readAll() {
    const QByteArray data = m_port.readAll();
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

void QtSerialPort::onReadyRead() {
    if (m_port.bytesAvailable() >= m_threshold && onDataReceived) onDataReceived();
}

void QtSerialPort::fail(PortError error, const QString& systemText) {
    m_error = error;
    // In the window program the text ends up in a message box, which wraps long lines at
    // every "/" and "-": keep the device path whole there. A terminal gets it as it is, so
    // that it can be copied.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool forWindows = app && app->inherits("QGuiApplication");
    m_errorText = forWindows ? UnbreakablePath(m_device) : m_device;
    if (!systemText.isEmpty()) m_errorText += QStringLiteral(": ") + systemText;
}

} // namespace kx
