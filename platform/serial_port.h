#pragma once
// The engine's serial port on top of QSerialPort.
//
// The port runs at 9600 bit/s, 8N1, without flow control. Received bytes stay in
// QSerialPort's buffer until at least the threshold is waiting; then onDataReceived runs,
// straight from readyRead, so the engine sees a complete reply as soon as it is there.
// Port numbers become devices through a resolver (PortMap by default); a device path can
// also be opened directly. Everything runs on the thread that owns the object.

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <functional>

#include "link/link_io.h"

namespace kx {

class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT
  public:
    // Turns a port number 1..16 into a device path; an empty path means "no such port".
    using Resolver = std::function<QString(int portNo)>;

    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    // Replaces the number-to-device mapping (the default asks PortMap without bindings).
    void setResolver(Resolver resolver) { m_resolver = std::move(resolver); }

    bool open(int portNo) override;
    // Opens a device path (/dev/ttyUSB0, a pseudo-terminal...) with the same settings.
    bool openDevice(const QString& device);
    PortError lastError() const override { return m_error; }
    // "device: system text" of the last failure; the engine adds what the user should do.
    // In a program with windows the device path is kept whole (UnbreakablePath).
    std::string lastErrorText() const override { return m_errorText.toStdString(); }
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    void clearBuffers() override;
    void setThreshold(int n) override { m_threshold = n < 1 ? 1 : n; }
    void write(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> readAll() override;

    // Device of the open port (or of the last attempt).
    QString device() const { return m_device; }

  private:
    void onReadyRead();
    void fail(PortError error, const QString& systemText);

    QSerialPort m_port;
    QString m_device;
    Resolver m_resolver;
    int m_threshold = 1;
    PortError m_error = PortError::None;
    QString m_errorText;
};

} // namespace kx
