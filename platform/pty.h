#pragma once
// A pseudo-terminal that stands in for the programming cable, and a loop that serves it.
//
// PtyMaster opens a pseudo-terminal pair in raw mode and keeps one descriptor of the slave
// side open itself: the program opens and closes the slave for every transfer, and while
// nobody holds the slave the master would read EIO and the line settings would be lost.
//
// PacedPtyServer reads what the program writes on the master side, hands it to a
// responder (the virtual radio) and writes the responder's output back as a 9600 bit/s
// line would deliver it: each byte leaves at the end of its own slot on the line, and the
// slots are kept as absolute deadlines on the monotonic clock, so waking late for one byte
// never delays the next. By default the bytes of one burst (bytes back to back on the
// line) are handed over together at the moment the last of them has arrived: no byte is
// ever early, the end of every reply is exact, and the server wakes twice per reply
// instead of once per byte, which keeps it punctual on a busy machine. The loop runs on
// the calling thread until stop() is called from anywhere (another thread or a signal
// handler).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kx {

class PtyMaster {
  public:
    PtyMaster() = default;
    ~PtyMaster();
    PtyMaster(const PtyMaster&) = delete;
    PtyMaster& operator=(const PtyMaster&) = delete;

    // Opens the pair (raw, non-blocking master). False with *error set on failure.
    bool open(std::string* error = nullptr);
    // Makes path a symbolic link to the slave, replacing an old link (not a regular file).
    bool makeLink(const std::string& path, std::string* error = nullptr);
    // Closes both sides and removes the link.
    void close();

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    // Device path of the slave side, e.g. /dev/pts/5.
    const std::string& slavePath() const { return m_slavePath; }
    const std::string& linkPath() const { return m_link; }

  private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    std::string m_link;
};

// Output of the responder: bytes that become ready after a delay. The delay counts from
// the moment the previous chunk of the same answer was ready (the first chunk: from the
// moment the input arrived); the line then sends the bytes one slot after another.
struct TimedChunk {
    std::chrono::microseconds delay{0};
    std::vector<std::uint8_t> bytes;
};

class PacedPtyServer {
  public:
    using Responder = std::function<std::vector<TimedChunk>(std::span<const std::uint8_t> received)>;

    // 9600 bit/s with 10 bits a byte by default; 0 bits per second sends without pacing.
    PacedPtyServer(PtyMaster& pty, Responder responder, int bitsPerSecond = 9600, int bitsPerByte = 10);
    ~PacedPtyServer();
    PacedPtyServer(const PacedPtyServer&) = delete;
    PacedPtyServer& operator=(const PacedPtyServer&) = delete;

    // Serves until stop(); returns false when the pseudo-terminal failed.
    bool run();
    // Safe from any thread and from a signal handler.
    void stop();
    // Hands over every byte at the end of its own slot instead of a burst at a time.
    void setByteByByte(bool on) { m_byteByByte = on; }

    // Counts of the whole run, for reports.
    std::uint64_t bytesReceived() const { return m_received.load(); }
    std::uint64_t bytesSent() const { return m_sent.load(); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due; // the byte is delivered at this moment
        std::uint8_t byte;
    };

    void schedule(const std::vector<TimedChunk>& chunks, Clock::time_point now);
    bool flushDue(Clock::time_point now);
    Clock::time_point nextWake() const;

    PtyMaster& m_pty;
    Responder m_responder;
    std::chrono::nanoseconds m_slot{0};
    Clock::time_point m_lineFree{};
    std::deque<Pending> m_queue;
    bool m_byteByByte = false;
    int m_wakeFds[2] = {-1, -1};
    std::atomic<std::uint64_t> m_received{0};
    std::atomic<std::uint64_t> m_sent{0};
};

} // namespace kx
