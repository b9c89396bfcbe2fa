#pragma once
// What the protocol engine needs of the serial port and the timers.
//
// The engine never blocks: it reacts to "data received" (at least the threshold of bytes
// waiting) and to "timer fired". The window program and the command-line tool adapt
// QSerialPort and QTimer to these interfaces (platform/); tests use a scripted fake port
// and a fake clock.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kx {

class Language;

// Why a port could not be opened, so the user can be told what to do.
enum class PortError { None, NotFound, Permission, Busy, Other };

// Why a port could not be opened, in words the user can act on ("permission denied: join
// the dialout group ..."), shown under message 9003. systemText is the platform's own error
// text and is appended in brackets when not empty. Empty for PortError::None. The text
// comes from the language file (messages 9067..9070) when lang has it, else English.
// Part of the transfers' failure texts (link/failure_text.cpp); the engine never calls it.
std::string PortErrorExplanation(PortError error, const std::string& systemText,
                                 const Language* lang = nullptr);

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens port number 1..16 (mapped to a device by the platform) at 9600 bit/s, 8N1, no
    // flow control. Returns false on failure; lastError() then says why.
    virtual bool open(int portNo) = 0;
    virtual PortError lastError() const = 0;
    // Device and system text of the last failure, for the message shown to the user.
    virtual std::string lastErrorText() const = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Drops whatever waits in the transmit and receive buffers.
    virtual void clearBuffers() = 0;
    // The data-received callback fires once at least n bytes are waiting.
    virtual void setThreshold(int n) = 0;
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    // Everything waiting in the receive buffer.
    virtual std::vector<std::uint8_t> readAll() = 0;
    // Set by the engine's owner: called on the UI thread when the threshold is reached.
    std::function<void()> onDataReceived;
};

// A one-shot timer on the UI thread; start() re-arms it.
class OneShotTimer {
  public:
    virtual ~OneShotTimer() = default;
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    std::function<void()> onTimeout;
};

} // namespace kx
