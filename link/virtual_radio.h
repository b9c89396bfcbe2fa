#pragma once
// VirtualRadio: a radio on the wire, for tests, fuzzing and the pty simulator.
//
// It is a byte-stream state machine: feed() it what the program sends and it returns what
// the program would receive, as chunks with a delay hint. The cable echo comes first
// (every byte fed is echoed at once), then the radio's answer to each complete frame:
// "PROGRAM" -> "ZW" 0x06; 0x02 -> the 16-byte identity; 'R' hi lo len -> the data reply
// with its checksum; 'W' hi lo len data checksum 0x06 -> 0x06, or 0x0A when the checksum
// is wrong; "END" -> 0x06. Frames other than "PROGRAM" are ignored until a handshake was
// taken. A pause of kInterByteTimeoutMs or more (given to feed()) drops a partial frame,
// as the radio's own inter-byte time-out does.
//
// The radio holds the memory image, the information area (with the password) and the
// calibration block where the image layout puts them (model/image_layout.h). Addresses
// outside these read as 0xFF and ignore writes. The identity reply is taken from the
// image's identity area 0x0B00..0x0B0C, which starts from the options model, band,
// version and flags (so a write that changes the model code changes the identity).
//
// Faults are drawn from a generator seeded by Faults::seed, so a run is repeatable.
// Pacing is not applied here: the caller delivers a chunk delayMs after the previous one
// and adds the wire time of its bytes (WireTimeMs) when it simulates the line speed.

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "model/image.h"

namespace kx {

// Time in milliseconds that n bytes take on the line at bitRate with 10 bits per byte
// (start, 8 data, stop), rounded up. 9600 bit/s: 1.04 ms per byte.
int WireTimeMs(std::size_t byteCount, int bitRate = 9600);

struct RadioChunk {
    int delayMs = 0; // delay before these bytes, counted from the previous chunk
    std::vector<std::uint8_t> bytes;
    bool operator==(const RadioChunk&) const = default;
};

struct VirtualRadioOptions {
    std::string model = "KX517";  // up to 7 ASCII characters
    std::uint8_t band = 4;        // band code
    std::string version = "V200"; // 4 ASCII characters
    std::uint8_t flags = 0;       // identity flag byte (bit 3, bit 2: refuse writing)
    std::string password;         // up to 4 characters at 0x0B3C; empty: none (0xFF)

    // Fault injection. Rates are probabilities per reply (or per frame received).
    struct Faults {
        std::uint32_t seed = 1;
        double dropRate = 0;         // one byte of echo + reply is lost
        double corruptRate = 0;      // one byte of a reply is changed (identity data never)
        double dropIncomingRate = 0; // the radio misses one byte of a frame we sent
        double wrongAddressRate = 0; // a data reply for another block (checksum right)
        double resendRate = 0;       // a correct write is answered 0x0A and not stored
        double delayRate = 0;        // a reply comes extraDelayMs late
        int extraDelayMs = 200;
        int silentAfterFrames = -1; // answers nothing after this many frames (echo stays)
        bool ignoreEnd = false;     // "END" is never answered
    } faults;
};

class VirtualRadio {
  public:
    static constexpr int kInterByteTimeoutMs = 50;

    // The image starts as all 0xFF with the identity area set from the options; the
    // information area as 0xFF with the password; calibration as 0x00.
    explicit VirtualRadio(VirtualRadioOptions options = {});

    // Bytes received from the program, after gapMs of silence on the line. Returns what
    // the program receives in answer, in order: the echo (delay 0), then any replies.
    std::vector<RadioChunk> feed(std::span<const std::uint8_t> bytes, int gapMs = 0);

    EEPImage& image() { return m_image; }
    RadioInfoBuf& info() { return m_info; }
    TestDataBytes& calibration() { return m_calibration; }
    const VirtualRadioOptions& options() const { return m_opt; }

    // Counters for tests.
    int framesTaken() const { return m_framesTaken; }       // complete frames recognised
    int writesToInfoArea() const { return m_writesToInfo; } // write frames at 0x0B10 and up
    int endsTaken() const { return m_endsTaken; }

    // Called after an "END" frame was taken (whether or not it is answered).
    std::function<void()> onEnd;

  private:
    enum class State { Idle, Handshake, End, ReadHdr, WriteFrame };

    void takeByte(std::uint8_t b, std::vector<RadioChunk>& out);
    void frameDone(std::vector<std::uint8_t> reply, bool isIdentity, std::vector<RadioChunk>& out);
    void answerWrite(std::vector<std::uint8_t>& reply);
    std::uint8_t readByte(int addr) const;
    void writeByte(int addr, std::uint8_t v);
    bool chance(double p);
    std::size_t pick(std::size_t n);

    VirtualRadioOptions m_opt;
    EEPImage m_image{};
    RadioInfoBuf m_info{};
    TestDataBytes m_calibration{};
    std::mt19937 m_rng;

    State m_state = State::Idle;
    bool m_programming = false;
    std::vector<std::uint8_t> m_frame;
    int m_framesTaken = 0;
    int m_writesToInfo = 0;
    int m_endsTaken = 0;
};

} // namespace kx
