#pragma once
// ModComm: the programming conversation with the radio, as an event-driven state machine.
//
// The radio is programmed over a serial cable at 9600 bit/s. Every frame we send comes
// back on our own receive line (the cable echoes every byte) before the radio answers, so
// the data received for a frame is EchoLen echoed bytes followed by the reply, and every
// reply check starts at offset EchoLen. There is never more than one frame outstanding:
// each step sends one frame, arms WaitTimer (150 ms) and continues either in
// onDataReceived() or in onWaitTimer().
//
// A read is: handshake "PROGRAM", identity request, password block (0x0B30), identity
// check, 177 data blocks from 0x0000 up, "END". A write is the same with write frames
// (the password block is read, never written; the radio information area is never
// written). The radio information read is: handshake, identity (not decoded), 32 blocks
// from 0x0B00 up, "END". In factory mode a read or write also moves the 16-byte
// calibration block at 0x1FF0 right after the identity check.
//
// ModComm owns the memory image EEPImage and the radio information buffer RadioInfoBuf
// while a transfer moves them. It reads and updates the document's identity-related
// fields (ModelCode, BandText, FactoryMode, RadioCaps, SetFlags, TestData). It asks the
// user only what steers the conversation: the failure prompt (message 9008, through the
// Host) and the password prompt (ModCommEvents). Everything else it finds out - the port
// would not open, the radio is another model, band or version, refuses writing or wants
// a password nobody gave - ends the transfer with a LinkOutcome that says why; the
// transfer layer decides what the user is told and whether another program version is
// started. So the engine needs neither the language texts nor the version table.
//
// It never blocks, sleeps or starts threads; prompts are the Host's modal calls, during
// which every port and timer event is ignored. A question the windows ask over a running
// transfer ("Stop the write?") holds it at the next frame boundary (hold / release).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/link_io.h"
#include "link/link_outcome.h"
#include "model/document.h"
#include "model/image.h"
#include "model/image_layout.h"

namespace kx {

// The transfer in progress (XferType).
enum class XferType : int { Idle = 0, Read = 1, Write = 2, RadioInfo = 3 };

// The protocol's view of the memory. Where the image, the information area, the password
// and the calibration block lie is the image layout's; here are only the block addressing,
// the bounds of each transfer, the time-out and the budgets.
namespace comm {
constexpr int kBlockLen = 16;
constexpr int kImageEndAddr = static_cast<int>(layout::Image::Size) - 1; // EndAddr of read and write: 2831
constexpr int kRadioInfoBase = static_cast<int>(layout::RadioInfo::Address);
constexpr int kRadioInfoEndAddr =
    kRadioInfoBase + static_cast<int>(layout::RadioInfo::Size) - 1; // EndAddr of the radio information read
// CurAddr before the first radio information block: that read starts with the identity
// block 0x0B00, so the model and band come along.
constexpr int kRadioInfoStartAddr = static_cast<int>(layout::Image::ModelCode) - kBlockLen;
constexpr int kPasswordAddr = kRadioInfoBase + static_cast<int>(layout::RadioInfo::Password.offset);
constexpr int kPasswordBlockAddr = kPasswordAddr / kBlockLen * kBlockLen; // the password read
constexpr int kPasswordOffset = kPasswordAddr - kPasswordBlockAddr;       // inside that block
constexpr int kPasswordLen = static_cast<int>(layout::RadioInfo::Password.size);
constexpr int kCalibrationAddr = static_cast<int>(layout::Calibration::Address); // TestData
constexpr int kReplyTimeoutMs = 150;                                             // WaitTimer
constexpr int kBlockRetries = 3;       // BlockRetry per block: four attempts in all
constexpr int kCalibrationRetries = 3; // the calibration block's own budget, like a block
constexpr int kHandshakeRetries = 3;   // HsRetry limit: four handshake attempts
constexpr int kIdentRetries = 3;       // IdentRetry: three identity attempts
constexpr int kPasswordRetries = 3;    // PwdRetry: three password block attempts
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kResend = 0x0A;
constexpr std::uint8_t kTestDataWrittenMark = 0xA5; // TestData byte 15 after a write

static_assert(kImageEndAddr == 2831 && kRadioInfoEndAddr == 3327 && kRadioInfoStartAddr == 0x0AF0);
static_assert(kPasswordBlockAddr == 0x0B30 && kPasswordOffset == 12);
static_assert(layout::Image::Size % kBlockLen == 0 && layout::RadioInfo::Size % kBlockLen == 0);
static_assert(layout::Calibration::Size == kBlockLen && sizeof(TestDataBytes) == kBlockLen);
static_assert(kPasswordOffset + kPasswordLen <= kBlockLen);
} // namespace comm

// Sum of the bytes modulo 256. Pass the bytes from the address high byte through the last
// data byte (the command byte and the trailing 0x06 are not counted).
std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes);

// Frame builders, byte for byte as they go on the wire.
std::vector<std::uint8_t> HandshakeFrame();    // "PROGRAM"
std::vector<std::uint8_t> IdentRequestFrame(); // 0x02
std::vector<std::uint8_t> ReadFrame(int addr); // 'R' hi lo 0x10
std::vector<std::uint8_t> WriteFrame(int addr, std::span<const std::uint8_t, comm::kBlockLen> data);
std::vector<std::uint8_t> EndFrame(); // "END"
// A data reply as the radio sends it: 'W' hi lo 0x10, data, checksum, 0x06.
std::vector<std::uint8_t> DataReplyFrame(int addr, std::span<const std::uint8_t, comm::kBlockLen> data);

// The engine's questions and reports to the transfer layer. Every call happens on the UI
// thread from inside a ModComm event; none may block on the port.
class ModCommEvents {
  public:
    virtual ~ModCommEvents() = default;
    // The password prompt inside a transfer: shows FrmPassWord modally in password mode.
    // Returns the cut text confirmed with OK, or nothing on Cancel (or when nobody can be
    // asked).
    virtual std::optional<std::string> askPassword(const std::string& current) = 0;
    // Whether this program handles the data version the radio reported.
    virtual bool acceptsRadioVersion(const std::string& version) = 0;
    // The shown percentage of a read or write grew (UpdateProgress); 0 after a restart.
    virtual void progressChanged(int /*percent*/) {}
    // EndTransfer ran: the port is closed and the engine is idle again (XferType 0) when
    // this is called. outcome says why a failed transfer failed, including a refused
    // identity; the transfer layer tells the user and does the rest (progress window,
    // messages, unpack, a version switch).
    virtual void transferEnded(XferType type, const LinkOutcome& outcome) = 0;
};

class ModComm {
  public:
    // Hooks port.onDataReceived and waitTimer.onTimeout to this engine. All references
    // must outlive the engine.
    ModComm(SerialPort& port, OneShotTimer& waitTimer, Document& doc, ModCommEvents& events);
    ModComm(const ModComm&) = delete;
    ModComm& operator=(const ModComm&) = delete;

    // --- starting a transfer (driven by the transfer layer) -----------------------------
    // Sets XferType, the bounds (CurAddr, EndAddr), every BlockRetry to 3 and the progress
    // to 0, then closes the port if open and opens port portNo. On failure sets XferType
    // back to 0, leaves outcome() at LinkFailure::PortError with the system's reason and
    // returns false; nothing is sent and nothing is shown. Does not send anything on
    // success either.
    bool PrepareLink(XferType type, int portNo);
    // Opens the port of PrepareLink again if it is closed, sets HsRetry 0, IdentRetry and
    // PwdRetry 3 and sends the handshake: the prepared transfer runs from here. Returns
    // false when no transfer was prepared; when the port cannot be opened the transfer
    // ends with LinkFailure::PortError (transferEnded is called).
    bool BeginTransfer();
    // Closes the port and keeps the prepared transfer (while the user confirms it).
    void ClosePort();
    // Abandons a prepared transfer that was not begun (the user cancelled 9004/9005):
    // closes the port, XferType 0. Sends nothing.
    void AbandonTransfer();

    // --- events (the port and timer hooks call these; tests may call them directly) ---
    // Data-received event: reads everything waiting; examined only while a frame is in
    // flight and no prompt is open. Bytes beyond the threshold are discarded.
    void onDataReceived();
    // WaitTimer fired.
    void onWaitTimer();

    // --- stopping and holding -------------------------------------------------------------
    // Asks the running transfer to stop: the frame in flight is still answered or times
    // out, then the transfer ends with LinkFailure::Cancelled instead of sending another
    // frame (also when "END" is in flight). Ignored while idle.
    void requestCancel();
    // Holds the running transfer at the next frame boundary: the frame in flight is still
    // answered or times out, but the next frame waits, unsent and without a time-out,
    // until release(). While held, the radio is left alone in programming mode.
    void hold();
    // Sends the frame that waited (or ends the transfer when a cancel was asked for
    // meanwhile) and lets the transfer run on. Nothing happens when it was not held.
    void release();
    bool isHeld() const { return m_holdRequested; }
    // Ends a running or prepared transfer at once with LinkFailure::Cancelled: the radio
    // is sent "END" (no reply awaited) and the port is closed; transferEnded is called for
    // a transfer that had begun. Nothing of the radio's data is kept. Ignored while idle.
    void abort();

    // --- state ---------------------------------------------------------------------------
    XferType xferType() const { return m_xferType; }
    bool isRunning() const { return m_xferType != XferType::Idle; }
    int ReadStep() const { return m_readStep; }
    int WriteStep() const { return m_writeStep; }
    int CurAddr() const { return m_curAddr; }
    int EndAddr() const { return m_endAddr; }
    bool LinkActive() const { return m_linkActive; }
    int shownPercent() const { return m_shownPercent; }
    // Image blocks of the running read or write that are through: stored (read) or
    // handed to the radio (write). blockCount() is 177 for both.
    int blocksDone() const;
    static constexpr int blockCount() { return (comm::kImageEndAddr + 1) / comm::kBlockLen; }
    // How the last transfer ended (or why the last PrepareLink failed).
    const LinkOutcome& outcome() const { return m_outcome; }
    // Identity of the radio from the last identity reply that was decoded.
    const std::string& IdentModel() const { return m_identModel; }
    std::uint8_t IdentBand() const { return m_identBand; }
    const std::string& IdentVersion() const { return m_identVersion; }
    std::uint8_t IdentFlags() const { return m_identFlags; }

    kx::EEPImage EEPImage{};         // the memory image, byte n = address n
    kx::RadioInfoBuf RadioInfoBuf{}; // byte n = address layout::RadioInfo::Address + n
    std::string EnteredPassword;     // the password the user last confirmed (FrmPassWord)

  private:
    enum class Frame { None, Handshake, Ident, Read, Write, End };
    struct HeldFrame {
        Frame kind = Frame::None;
        std::vector<std::uint8_t> bytes;
        int replyLen = 0;
    };

    void sendFrame(Frame kind, std::vector<std::uint8_t> bytes, int replyLen);
    void SendHandshake();
    void SendIdentRequest();
    void SendPasswordRead();
    void SendRead();
    void SendNextRead();
    void SendWrite();
    void SendNextWrite();
    void SendCalibrationRead();
    void SendCalibrationWrite();
    void BeginEnd();
    void NextStep();
    void EndTransfer(LinkFailure failure);
    LinkFailure CheckIdentity();
    // Steps 1 and 2 of a read and a write: the identity request, then the password block.
    // True when the step was one of them (the next frame is on its way).
    bool OpeningStep(int& step);
    // Step 3 of a read and a write: false when the radio's identity was refused (the
    // transfer has ended with the reason).
    bool IdentityAccepted();
    bool CheckPassword(std::span<const std::uint8_t, comm::kBlockLen> block) const;
    void ParseIdentity(std::span<const std::uint8_t> reply);
    void StoreBlock(int addr, std::span<const std::uint8_t, comm::kBlockLen> data);
    void UpdateProgress();
    void resetProgress();
    void FailPrompt();
    void RetryPrompt();
    void failurePrompt();
    void passwordPrompt(std::span<const std::uint8_t, comm::kBlockLen> block);
    void examine(std::span<const std::uint8_t> r);
    bool wellFormedDataReply(std::span<const std::uint8_t> r, int& addr) const;
    int step() const;
    void setStep(int s);
    bool writing() const { return m_xferType == XferType::Write; }

    SerialPort& m_port;
    OneShotTimer& m_waitTimer;
    Document& m_doc;
    ModCommEvents& m_events;

    XferType m_xferType = XferType::Idle;
    unsigned m_session = 0; // counts transfers, so an answer to a prompt finds out it is stale
    bool m_begun = false;
    int m_portNo = 1;
    int m_readStep = 0;
    int m_writeStep = 0;
    int m_curAddr = 0;
    int m_endAddr = 0;
    int m_echoLen = 0;
    int m_threshold = 0;
    bool m_linkActive = false;
    int m_hsRetry = 0;
    int m_identRetry = comm::kIdentRetries;
    int m_pwdRetry = comm::kPasswordRetries;
    int m_calRetry = comm::kCalibrationRetries;
    std::vector<int> m_blockRetry;
    int m_shownPercent = 0;
    bool m_calibrationInFlight = false;
    bool m_cancelRequested = false;
    bool m_holdRequested = false;
    std::optional<HeldFrame> m_heldFrame;
    int m_promptDepth = 0;
    Frame m_inFlight = Frame::None;
    std::vector<std::uint8_t> m_lastFrame;
    std::vector<std::uint8_t> m_rx;
    LinkOutcome m_outcome;

    std::string m_identModel;
    std::uint8_t m_identBand = 0;
    std::string m_identVersion;
    std::uint8_t m_identFlags = 0;
};

} // namespace kx
