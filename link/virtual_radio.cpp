/*
 * Simulates the radio end of the serial link as a state machine that takes one byte at a time.
 * feed() echoes the input, may drop one incoming byte, and passes each remaining byte to
 * takeByte(). takeByte() collects a frame in m_frame according to m_state and, once the frame is
 * complete, builds the reply; answerWrite() checks and stores write frames. Every reply goes
 * through frameDone(), which applies the silence, corruption, drop and delay faults before
 * appending a chunk. All faults draw from one seeded generator through chance() and pick(), so the
 * order of those calls decides what a given seed produces.
 */
#include "link/virtual_radio.h"

#include <algorithm>

namespace kx {

namespace {

namespace L = layout;

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kResend = 0x0A;
// Read lengths above this get no answer, and write frames announcing more are dropped as garbage.
constexpr int kBlock = 16; // the longest block a frame carries
constexpr int kModelAddr = static_cast<int>(L::Image::ModelCode);
constexpr int kModelLen = static_cast<int>(L::Image::ModelCodeSize);
constexpr int kBandAddr = static_cast<int>(L::Image::BandCode);
constexpr int kVersionAddr = static_cast<int>(L::Image::Version);
constexpr int kVersionLen = static_cast<int>(L::Image::VersionSize);
constexpr int kFlagsAddr = static_cast<int>(L::Image::RadioFlags);
constexpr int kImageBytes = static_cast<int>(L::Image::Size);
constexpr int kInfoBase = static_cast<int>(L::RadioInfo::Address);
constexpr int kInfoSize = static_cast<int>(L::RadioInfo::Size);
constexpr int kPasswordOffset = static_cast<int>(L::RadioInfo::Password.offset);
constexpr int kPasswordLen = static_cast<int>(L::RadioInfo::Password.size);
constexpr int kCalibrationAddr = static_cast<int>(L::Calibration::Address);
constexpr int kCalibrationSize = static_cast<int>(L::Calibration::Size);
constexpr const char* kProgram = "PROGRAM";
constexpr const char* kEnd = "END";
// A complete write frame is this header, len data bytes, a checksum and a trailing kAck, so len 16
// gives 22 bytes.
constexpr int kWriteHeader = 4; // 'W' hi lo len

// Byte sum modulo 256, used for both read replies and write frames; for example 0x80 + 0x90 =
// 0x110 gives 0x10.
std::uint8_t sum(std::span<const std::uint8_t> bytes) {
    unsigned s = 0;
    for (auto b : bytes)
        s += b;
    return static_cast<std::uint8_t>(s & 0xFF);
}

} // namespace

// Worked case: 3 bytes at 9600 bit/s are 30 bits, and (30000 + 9599) / 9600 = 4 ms, rounded up
// from 3.125. A rate of zero or below gives 0 rather than dividing.
int WireTimeMs(std::size_t byteCount, int bitRate) {
    if (bitRate <= 0) return 0;
    const std::size_t bits = byteCount * 10;
    return static_cast<int>((bits * 1000 + static_cast<std::size_t>(bitRate) - 1) /
                            static_cast<std::size_t>(bitRate));
}

VirtualRadio::VirtualRadio(VirtualRadioOptions options)
    : m_opt(std::move(options)), m_rng(m_opt.faults.seed) {
    // The fills run before the identity and password copies below, so the bytes those copies leave
    // untouched keep these defaults.
    m_image.fill(0xFF);
    m_info.fill(0xFF);
    m_calibration.fill(0x00);
    for (int i = 0; i < kModelLen; ++i)
        m_image[kModelAddr + i] =
            i < static_cast<int>(m_opt.model.size()) ? static_cast<std::uint8_t>(m_opt.model[i]) : 0x00;
    m_image[kBandAddr] = m_opt.band;
    for (int i = 0; i < kVersionLen; ++i)
        m_image[kVersionAddr + i] =
            i < static_cast<int>(m_opt.version.size()) ? static_cast<std::uint8_t>(m_opt.version[i]) : 0x00;
    m_image[kFlagsAddr] = m_opt.flags;
    // Unlike the model and version fields, the password is not padded with 0x00: characters beyond
    // its length keep the 0xFF fill.
    for (int i = 0; i < kPasswordLen && i < static_cast<int>(m_opt.password.size()); ++i)
        m_info[static_cast<std::size_t>(kPasswordOffset + i)] = static_cast<std::uint8_t>(m_opt.password[i]);
}

bool VirtualRadio::chance(double p) {
    // A rate of zero returns without drawing, so a disabled fault leaves the generator sequence,
    // and thus the other faults of a seed, unchanged.
    if (p <= 0) return false;
    // Our own draw from the raw generator: distributions differ between libraries.
    const double u = static_cast<double>(m_rng()) / 4294967296.0;
    return u < p;
}

std::size_t VirtualRadio::pick(std::size_t n) {
    return n == 0 ? 0 : static_cast<std::size_t>(m_rng() % n);
}

// The regions are tested in this order, so an address is served by the first region that contains
// it; anything outside all three reads as 0xFF.
std::uint8_t VirtualRadio::readByte(int addr) const {
    if (addr >= 0 && addr < kImageBytes) return m_image[static_cast<std::size_t>(addr)];
    if (addr >= kInfoBase && addr < kInfoBase + kInfoSize)
        return m_info[static_cast<std::size_t>(addr - kInfoBase)];
    if (addr >= kCalibrationAddr && addr < kCalibrationAddr + kCalibrationSize)
        return m_calibration[static_cast<std::size_t>(addr - kCalibrationAddr)];
    return 0xFF;
}

void VirtualRadio::writeByte(int addr, std::uint8_t v) {
    if (addr >= 0 && addr < kImageBytes)
        m_image[static_cast<std::size_t>(addr)] = v;
    else if (addr >= kInfoBase && addr < kInfoBase + kInfoSize)
        m_info[static_cast<std::size_t>(addr - kInfoBase)] = v;
    else if (addr >= kCalibrationAddr && addr < kCalibrationAddr + kCalibrationSize)
        m_calibration[static_cast<std::size_t>(addr - kCalibrationAddr)] = v;
}

// Returns nothing at all, not even an echo, for an empty input.
std::vector<RadioChunk> VirtualRadio::feed(std::span<const std::uint8_t> bytes, int gapMs) {
    std::vector<RadioChunk> out;
    if (bytes.empty()) return out;
    // A long enough pause discards a half-collected frame before any of these bytes is taken, as
    // the radio's inter-byte time-out would.
    if (gapMs >= kInterByteTimeoutMs) {
        m_state = State::Idle;
        m_frame.clear();
    }
    // The cable echoes every byte, whatever the radio makes of it.
    RadioChunk echo{0, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    if (chance(m_opt.faults.dropRate))
        echo.bytes.erase(echo.bytes.begin() + static_cast<long>(pick(echo.bytes.size())));
    out.push_back(std::move(echo));

    // A lost byte is never the first of what we were sent: the rest of the frame then waits
    // for the inter-byte time-out instead of being parsed as commands of its own.
    std::size_t lost = bytes.size();
    // lost equal to bytes.size() matches no index and means nothing is lost; otherwise pick(size -
    // 1) + 1 picks 1..size-1, e.g. 1..3 for four bytes.
    if (bytes.size() > 1 && chance(m_opt.faults.dropIncomingRate)) lost = 1 + pick(bytes.size() - 1);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (i != lost) takeByte(bytes[i], out);
    return out;
}

void VirtualRadio::takeByte(std::uint8_t b, std::vector<RadioChunk>& out) {
    if (m_state == State::Idle) {
        m_frame.clear();
        // The handshake start is tested before the programming check, so "PROGRAM" is recognised
        // in any mode.
        if (b == static_cast<std::uint8_t>(kProgram[0])) {
            m_state = State::Handshake;
        } else if (!m_programming) {
            return; // nothing but the handshake counts before programming mode
        } else if (b == 0x02) {
            ++m_framesTaken;
            std::vector<std::uint8_t> reply{0x50};
            for (int i = 0; i < kModelLen; ++i)
                reply.push_back(m_image[static_cast<std::size_t>(kModelAddr + i)]);
            reply.push_back(m_image[kBandAddr]);
            for (int i = 0; i < kVersionLen; ++i)
                reply.push_back(m_image[static_cast<std::size_t>(kVersionAddr + i)]);
            reply.push_back(m_image[kFlagsAddr]);
            reply.push_back(0x00);
            reply.push_back(kAck);
            frameDone(std::move(reply), true, out);
            return;
        } else if (b == 'R') {
            m_state = State::ReadHdr;
        } else if (b == 'W') {
            m_state = State::WriteFrame;
        } else if (b == static_cast<std::uint8_t>(kEnd[0])) {
            m_state = State::End;
        } else {
            return;
        }
        m_frame.push_back(b);
        return;
    }

    m_frame.push_back(b);
    const std::size_t n = m_frame.size();
    switch (m_state) {
    case State::Handshake:
        // n is at least 2 here, so this compares the byte with its place in "PROGRAM". For input
        // "PPROGRAM" the second 'P' fails against 'R', returns to Idle and is taken again as a new
        // start.
        if (b != static_cast<std::uint8_t>(kProgram[n - 1])) {
            m_state = State::Idle;
            takeByte(b, out); // it may start the next frame
            return;
        }
        // 7 is the length of "PROGRAM".
        if (n == 7) {
            m_state = State::Idle;
            m_programming = true;
            ++m_framesTaken;
            frameDone({0x5A, 0x57, kAck}, false, out);
        }
        return;
    case State::End:
        if (b != static_cast<std::uint8_t>(kEnd[n - 1])) {
            m_state = State::Idle;
            takeByte(b, out);
            return;
        }
        if (n == 3) {
            m_state = State::Idle;
            // Programming mode ends before the reply, so further frames other than the handshake
            // are ignored. onEnd runs even when ignoreEnd or silentAfterFrames suppresses the
            // answer.
            m_programming = false;
            ++m_framesTaken;
            ++m_endsTaken;
            if (!m_opt.faults.ignoreEnd) frameDone({kAck}, false, out);
            if (onEnd) onEnd();
        }
        return;
    case State::ReadHdr:
        if (n == 4) {
            m_state = State::Idle;
            ++m_framesTaken;
            const int len = m_frame[3];
            // The frame is still counted in m_framesTaken, so it moves silentAfterFrames closer.
            if (len > kBlock) return; // not a frame we know: no answer
            int addr = (m_frame[1] << 8) | m_frame[2];
            // XOR with 16 moves to the neighbouring 16-byte block, e.g. 0x0020 to 0x0030. The
            // reply header and checksum carry the altered address, so the reply stays
            // self-consistent.
            if (chance(m_opt.faults.wrongAddressRate)) addr ^= kBlock;
            std::vector<std::uint8_t> reply{0x57, static_cast<std::uint8_t>(addr >> 8),
                                            static_cast<std::uint8_t>(addr & 0xFF),
                                            static_cast<std::uint8_t>(len)};
            for (int i = 0; i < len; ++i)
                reply.push_back(readByte(addr + i));
            // The checksum covers the address, length and data, skipping the leading reply byte.
            reply.push_back(sum(std::span(reply).subspan(1)));
            reply.push_back(kAck);
            frameDone(std::move(reply), false, out);
        }
        return;
    case State::WriteFrame: {
        if (n < kWriteHeader) return;
        const std::size_t len = m_frame[3];
        // An oversized length is abandoned silently and not counted as a frame.
        if (len > kBlock) {
            m_state = State::Idle; // garbage
            return;
        }
        if (n < kWriteHeader + len + 2) return;
        m_state = State::Idle;
        ++m_framesTaken;
        std::vector<std::uint8_t> reply;
        answerWrite(reply);
        frameDone(std::move(reply), false, out);
        return;
    }
    case State::Idle:
        return;
    }
}

void VirtualRadio::answerWrite(std::vector<std::uint8_t>& reply) {
    const std::size_t len = m_frame[3];
    // Both indexes are within m_frame because takeByte() calls this only once 4 + len + 2 bytes
    // are in.
    const std::uint8_t cs = m_frame[kWriteHeader + len];
    const std::uint8_t tail = m_frame[kWriteHeader + len + 1];
    // The checksum covers hi, lo, len and the data; a bad checksum or a missing trailing kAck
    // stores nothing.
    if (tail != kAck || cs != sum(std::span(m_frame).subspan(1, len + 3))) {
        reply = {kResend};
        return;
    }
    if (chance(m_opt.faults.resendRate)) {
        reply = {kResend};
        return;
    }
    const int addr = (m_frame[1] << 8) | m_frame[2];
    bool info = false;
    for (std::size_t i = 0; i < len; ++i) {
        const int a = addr + static_cast<int>(i);
        // m_writesToInfo counts frames, not bytes: a frame touching the information area with any
        // number of bytes adds one.
        if (a >= kInfoBase && a < kInfoBase + kInfoSize) info = true;
        writeByte(a, m_frame[kWriteHeader + i]);
    }
    if (info) ++m_writesToInfo;
    reply = {kAck};
}

void VirtualRadio::frameDone(std::vector<std::uint8_t> reply, bool isIdentity, std::vector<RadioChunk>& out) {
    // m_framesTaken is raised before frameDone(), so with silentAfterFrames 3 the first three
    // frames are answered and the fourth is not; -1 disables this.
    if (m_opt.faults.silentAfterFrames >= 0 && m_framesTaken > m_opt.faults.silentAfterFrames) return;
    if (reply.empty()) return;
    if (reply.size() > 1 && chance(m_opt.faults.corruptRate)) {
        // The identity carries no checksum, so only its framing bytes are hit: a changed
        // model or version byte could not be told from a different radio. One-byte replies
        // are spared for the same reason: 0x0A turned into 0x06 cannot be detected.
        const std::size_t at = isIdentity ? (pick(2) == 0 ? 0 : reply.size() - 1) : pick(reply.size());
        // XOR with 1..255 always changes the byte.
        reply[at] ^= static_cast<std::uint8_t>(1 + pick(255));
    }
    // A one-byte reply can lose its only byte here, leaving an empty chunk.
    if (chance(m_opt.faults.dropRate)) reply.erase(reply.begin() + static_cast<long>(pick(reply.size())));
    const int delay = chance(m_opt.faults.delayRate) ? m_opt.faults.extraDelayMs : 0;
    out.push_back(RadioChunk{delay, std::move(reply)});
}

} // namespace kx
