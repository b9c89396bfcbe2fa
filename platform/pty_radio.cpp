/*
 * Connects a VirtualRadio to a pseudo-terminal through a PacedPtyServer. Each read is fed to the
 * radio along with the milliseconds since the previous read, and the radio's chunks become timed
 * output. start() and stop() run the server on its own thread and join it.
 */
#include "platform/pty_radio.h"

#include <chrono>

namespace kx {

PtyRadio::PtyRadio(VirtualRadioOptions options, int bitsPerSecond, int bitsPerByte)
    : m_radio(std::move(options)) {
    // Held by a shared_ptr so that the stored lambda can update it between calls; the first gap
    // counts from construction.
    auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    m_server = std::make_unique<PacedPtyServer>(
        m_pty,
        [this, last](std::span<const std::uint8_t> received) {
            const auto now = std::chrono::steady_clock::now();
            const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - *last).count();
            *last = now;
            std::vector<TimedChunk> out;
            for (RadioChunk& chunk : m_radio.feed(received, static_cast<int>(gap))) {
                out.push_back({std::chrono::milliseconds(chunk.delayMs), std::move(chunk.bytes)});
            }
            return out;
        },
        bitsPerSecond, bitsPerByte);
}

PtyRadio::~PtyRadio() {
    stop();
}

bool PtyRadio::open(std::string* error) {
    return m_pty.open(error);
}

void PtyRadio::start() {
    if (m_thread.joinable()) return;
    m_thread = std::thread([this] { m_server->run(); });
}

void PtyRadio::stop() {
    if (!m_thread.joinable()) return;
    m_server->stop();
    m_thread.join();
}

} // namespace kx
