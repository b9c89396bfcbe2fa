/*
 * Serves a virtual radio over a pseudo-terminal. PtyMaster creates the pair, keeps the slave open,
 * sets both sides raw and can publish a symlink to the slave; close() undoes all of it.
 * PacedPtyServer::run() polls the master and a wake pipe and hands each read to the responder.
 * schedule() turns the reply chunks into per-byte deadlines, nextWake() picks when to wake, and
 * flushDue() writes the bytes whose deadline has passed. m_lineFree persists across replies, so a
 * reply produced while an earlier one is still on the line queues behind it.
 */
#include "platform/pty.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace kx {

namespace {

// strerror reads errno as it is now, so callers report the error before close() or any other call
// can change it.
void setError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

// cfmakeraw turns off echo and line editing. CLOCAL ignores modem-control lines and CREAD enables
// receiving; the 9600 setting only fills the termios fields.
bool makeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return false;
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    tio.c_cflag |= CLOCAL | CREAD;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

PtyMaster::~PtyMaster() {
    close();
}

bool PtyMaster::open(std::string* error) {
    // Reopening first releases any earlier pair and its link.
    close();
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) {
        setError(error, "posix_openpt");
        return false;
    }
    char name[128] = {};
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0) {
        setError(error, "pseudo-terminal setup");
        close();
        return false;
    }
    m_slavePath = name;
    // O_CLOEXEC keeps child processes from inheriting the slave held here.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0 || !makeRaw(m_slave) || !makeRaw(m_master)) {
        setError(error, m_slavePath);
        close();
        return false;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    return true;
}

// An existing entry that is not a symlink is refused with EEXIST rather than deleted. m_link is
// set only on success, so close() removes only a link this object made.
bool PtyMaster::makeLink(const std::string& path, std::string* error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            errno = EEXIST;
            setError(error, path);
            return false;
        }
        ::unlink(path.c_str());
    }
    if (::symlink(m_slavePath.c_str(), path.c_str()) != 0) {
        setError(error, path);
        return false;
    }
    m_link = path;
    return true;
}

// Descriptors are reset to -1 and the strings cleared, so a second call, including the one from
// the destructor, finds nothing to close.
void PtyMaster::close() {
    if (!m_link.empty()) ::unlink(m_link.c_str());
    m_link.clear();
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
    m_slave = m_master = -1;
    m_slavePath.clear();
}

PacedPtyServer::PacedPtyServer(PtyMaster& pty, Responder responder, int bitsPerSecond, int bitsPerByte)
    : m_pty(pty), m_responder(std::move(responder)) {
    // The slot is the time one byte takes on the line: 1e9 * 10 / 9600 is about 1,041,666 ns. With
    // 0 bits per second the slot stays 0, and bytes are due as soon as they are ready.
    if (bitsPerSecond > 0) m_slot = std::chrono::nanoseconds(1'000'000'000LL * bitsPerByte / bitsPerSecond);
    // If the pipe cannot be made, both ends stay -1: run() then polls the master alone and stop()
    // writes nothing.
    if (::pipe2(m_wakeFds, O_NONBLOCK | O_CLOEXEC) != 0) m_wakeFds[0] = m_wakeFds[1] = -1;
}

PacedPtyServer::~PacedPtyServer() {
    for (int fd : m_wakeFds) {
        if (fd >= 0) ::close(fd);
    }
}

// write() on a pipe may be called from a signal handler; the byte makes the read end readable, and
// run() returns true.
void PacedPtyServer::stop() {
    if (m_wakeFds[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wakeFds[1], &c, 1);
    }
}

void PacedPtyServer::schedule(const std::vector<TimedChunk>& chunks, Clock::time_point now) {
    Clock::time_point ready = now;
    for (const TimedChunk& chunk : chunks) {
        ready += chunk.delay;
        for (std::uint8_t b : chunk.bytes) {
            // A byte starts when the line is free and the radio has it; it arrives one slot later.
            const Clock::time_point start = std::max(ready, m_lineFree);
            m_lineFree = start + m_slot;
            m_queue.push_back({m_lineFree, b});
        }
    }
}

// Every due byte goes out in one write loop. EAGAIN waits up to 10 ms for room, a 0 return or any
// other error fails, and only bytes actually written count as sent.
bool PacedPtyServer::flushDue(Clock::time_point now) {
    std::vector<std::uint8_t> out;
    while (!m_queue.empty() && m_queue.front().due <= now) {
        out.push_back(m_queue.front().byte);
        m_queue.pop_front();
    }
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(m_pty.masterFd(), out.data() + done, out.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd pfd{m_pty.masterFd(), POLLOUT, 0};
            ::poll(&pfd, 1, 10);
        } else {
            return false;
        }
    }
    m_sent += done;
    return true;
}

// A burst is a run of deadlines at most one slot apart; the wake is the deadline of its last byte.
// Deadlines at 1.04, 2.08, 3.13 and 20 ms give 3.13. The queue must not be empty.
PacedPtyServer::Clock::time_point PacedPtyServer::nextWake() const {
    if (m_byteByByte || m_slot.count() == 0) return m_queue.front().due;
    auto it = m_queue.begin();
    Clock::time_point end = it->due;
    for (++it; it != m_queue.end() && it->due - end <= m_slot; ++it)
        end = it->due;
    return end;
}

bool PacedPtyServer::run() {
    // Deadlines a millisecond apart need the kernel to wake us close to them.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    std::vector<std::uint8_t> buf(4096);
    for (;;) {
        // Nothing is sent until the whole first burst is due; then every byte due by now leaves
        // together.
        if (!m_queue.empty() && nextWake() <= Clock::now() && !flushDue(Clock::now())) return false;

        timespec timeout{};
        timespec* timeoutPtr = nullptr;
        if (!m_queue.empty()) {
            // A deadline already past becomes a zero timeout; with an empty queue there is no
            // timeout, and the loop waits for input or stop().
            const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(nextWake() - Clock::now());
            const long long ns = std::max<long long>(0, wait.count());
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            timeoutPtr = &timeout;
        }
        pollfd fds[2] = {{m_pty.masterFd(), POLLIN, 0}, {m_wakeFds[0], POLLIN, 0}};
        const int rc = ::ppoll(fds, m_wakeFds[0] >= 0 ? 2 : 1, timeoutPtr, nullptr);
        if (rc < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A stop request takes precedence over input waiting on the master.
        if (fds[1].revents & POLLIN) return true;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // The responder receives whatever one read returned, up to 4096 bytes, which need not
            // be a whole command.
            const ssize_t n = ::read(m_pty.masterFd(), buf.data(), buf.size());
            const Clock::time_point arrived = Clock::now();
            if (n > 0) {
                m_received += static_cast<std::uint64_t>(n);
                schedule(m_responder(std::span<const std::uint8_t>(buf.data(), static_cast<std::size_t>(n))),
                         arrived);
            } else if (n < 0 && errno == EIO) {
                // Nobody holds the slave side at the moment; look again shortly.
                pollfd wake{m_wakeFds[0], POLLIN, 0};
                // Waiting on the wake pipe lets stop() still end the loop, and the 20 ms pause
                // keeps the loop from spinning while the master reports the missing slave.
                if (::poll(&wake, 1, 20) > 0) return true;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                return false;
            }
        }
    }
}

} // namespace kx
