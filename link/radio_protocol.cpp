/*
 * Runs the radio's serial programming protocol as a non-blocking state machine driven by port and
 * timer callbacks. PrepareLink resets the state and opens the port, and BeginTransfer sends the
 * handshake. sendFrame puts out one frame at a time and waits for the echoed frame plus the reply.
 * onDataReceived collects exactly that many bytes and examine matches them to a reply kind.
 * NextStep then picks the next frame by step: 1 handshake, 2 identity, 3 password block, 4 or 5
 * the block loop, kEndStep "END". onWaitTimer spends retry budgets or asks the user. EndTransfer
 * is the single exit that resets state, bumps m_session so open prompts notice, and reports the
 * outcome.
 */
#include "link/radio_protocol.h"

#include <algorithm>

#include "link/link_messages.h"
#include "model/band.h"
#include "model/fixed_text.h"

namespace kx {

using namespace comm;

namespace {

constexpr int kHandshakeReplyLen = 3;
constexpr int kIdentReplyLen = 16;
// Tag, address high, address low, length, 16 data bytes, checksum and ACK: kBlockLen + 6 = 22
// bytes.
constexpr int kDataReplyLen = kBlockLen + 6;
constexpr int kOneByteReplyLen = 1;
// The step set only by BeginEnd. It lies apart from the opening and block-loop steps, so NextStep
// and onWaitTimer can tell "END" from any block frame.
constexpr int kEndStep = 69;
constexpr std::uint8_t kIdentTag = 0x50; // 'P'
constexpr std::uint8_t kDataTag = 0x57;  // 'W'
constexpr std::uint8_t kReadCmd = 0x52;  // 'R'
constexpr std::uint8_t kWriteCmd = 0x57; // 'W'
constexpr std::uint8_t kIdentCmd = 0x02;

// Identity reply offsets; the fields have the sizes of the image's identity area.
constexpr int kIdModel = 1;
constexpr int kIdBand = 8;
constexpr int kIdVersion = 9;
constexpr int kIdFlags = 13;
constexpr std::size_t kModelLen = layout::Image::ModelCodeSize;
constexpr std::size_t kVersionLen = layout::Image::VersionSize;
// Ties the reply offsets to the image's field sizes: the model must end where the band byte
// starts, and the version where the flags byte starts.
static_assert(kIdModel + kModelLen == kIdBand && kIdVersion + kVersionLen == kIdFlags);

// Data reply offsets.
constexpr int kDrAddrHi = 1;
constexpr int kDrLen = 3;
constexpr int kDrData = 4;

// Radio flag bits: RadioCaps(k) is bit 3 - k of the flag byte.
constexpr std::uint8_t kFlagNoWriteA = 0x08; // RadioCaps(0): message 9031
constexpr std::uint8_t kFlagNoWriteB = 0x04; // RadioCaps(1): message 9032

// Text of bytes up to the first of the stop bytes.
std::string textUntil(std::span<const std::uint8_t> bytes, bool stopAtFF) {
    // 0x00 ends the text in every case; 0xFF ends it too only when stopAtFF is set, as
    // CheckPassword does.
    std::string s;
    for (std::uint8_t b : bytes) {
        if (b == 0x00 || (stopAtFF && b == 0xFF)) break;
        s.push_back(static_cast<char>(b));
    }
    return s;
}

std::vector<std::uint8_t> blockFrame(std::uint8_t tag, int addr,
                                     std::span<const std::uint8_t, kBlockLen> data) {
    // Same layout as a data reply. For addr 0x0120, f[1] = 0x01 and f[2] = 0x20.
    std::vector<std::uint8_t> f(kDataReplyLen);
    f[0] = tag;
    f[1] = static_cast<std::uint8_t>((addr >> 8) & 0xFF);
    f[2] = static_cast<std::uint8_t>(addr & 0xFF);
    f[3] = static_cast<std::uint8_t>(kBlockLen);
    std::copy(data.begin(), data.end(), f.begin() + 4);
    // The checksum covers the address, length and data bytes (f[1]..f[19]). The tag and the
    // trailing ACK are outside it.
    f[4 + kBlockLen] = FrameChecksum(std::span(f).subspan(1, kBlockLen + 3));
    f[5 + kBlockLen] = kAck;
    return f;
}

} // namespace

// The sum is kept modulo 256: bytes 0xF0 and 0x20 add to 0x110 and give 0x10.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (std::uint8_t b : bytes)
        sum += b;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

std::vector<std::uint8_t> HandshakeFrame() {
    return {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
}
std::vector<std::uint8_t> IdentRequestFrame() {
    return {kIdentCmd};
}
std::vector<std::uint8_t> EndFrame() {
    return {'E', 'N', 'D'};
}

// A four-byte request: command, big-endian address, then the block length of 16.
std::vector<std::uint8_t> ReadFrame(int addr) {
    return {kReadCmd, static_cast<std::uint8_t>((addr >> 8) & 0xFF), static_cast<std::uint8_t>(addr & 0xFF),
            static_cast<std::uint8_t>(kBlockLen)};
}

std::vector<std::uint8_t> WriteFrame(int addr, std::span<const std::uint8_t, kBlockLen> data) {
    return blockFrame(kWriteCmd, addr, data);
}

std::vector<std::uint8_t> DataReplyFrame(int addr, std::span<const std::uint8_t, kBlockLen> data) {
    return blockFrame(kDataTag, addr, data);
}

// While a modal question is open the UI keeps delivering port and timer events through its
// nested event loop; the engine ignores them until the answer is in.
class PromptGuard {
  public:
    // A nonzero depth makes onDataReceived and onWaitTimer return early. The destructor restores
    // the depth even if the prompt call throws.
    explicit PromptGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~PromptGuard() { --m_depth; }
    PromptGuard(const PromptGuard&) = delete;
    PromptGuard& operator=(const PromptGuard&) = delete;

  private:
    int& m_depth;
};

// The callbacks capture this, so the port and timer must not fire them after this object is gone.
ModComm::ModComm(SerialPort& port, OneShotTimer& waitTimer, Document& doc, ModCommEvents& events)
    : m_port(port), m_waitTimer(waitTimer), m_doc(doc), m_events(events) {
    m_port.onDataReceived = [this] { onDataReceived(); };
    m_waitTimer.onTimeout = [this] { onWaitTimer(); };
}

bool ModComm::PrepareLink(XferType type, int portNo) {
    if (type == XferType::Idle) return false;
    // A new session number makes any prompt still open from an earlier transfer return without
    // acting.
    ++m_session;
    m_xferType = type;
    m_readStep = 0;
    m_writeStep = 0;
    m_begun = false;
    m_cancelRequested = false;
    m_holdRequested = false;
    m_heldFrame.reset();
    m_calibrationInFlight = false;
    m_inFlight = Frame::None;
    m_outcome = LinkOutcome{};
    m_portNo = portNo;
    if (type == XferType::RadioInfo) {
        m_curAddr = kRadioInfoStartAddr;
        m_endAddr = kRadioInfoEndAddr;
    } else {
        // Starting one block before 0 lets the first SendNextRead or SendNextWrite step onto
        // address 0.
        m_curAddr = -kBlockLen;
        m_endAddr = kImageEndAddr;
    }
    // One budget per block index 0 .. EndAddr/16 rounded.
    m_blockRetry.assign(static_cast<std::size_t>((m_endAddr + kBlockLen / 2) / kBlockLen + 1), kBlockRetries);
    m_calRetry = kCalibrationRetries;
    m_shownPercent = 0;

    // The port is reopened fresh, with a one-byte threshold until the first frame sets its own.
    if (m_port.isOpen()) m_port.close();
    m_port.setThreshold(1);
    // On failure the type goes back to Idle and transferEnded is not called. The caller reads
    // m_outcome, and BeginTransfer then returns false.
    if (!m_port.open(portNo)) {
        m_xferType = XferType::Idle;
        m_outcome.failure = LinkFailure::PortError;
        m_outcome.portError = m_port.lastError();
        m_outcome.portErrorText = m_port.lastErrorText();
        return false;
    }
    return true;
}

bool ModComm::BeginTransfer() {
    // Returns true once events will follow. Even a failed reopen reports through EndTransfer and
    // transferEnded.
    if (m_xferType == XferType::Idle || m_begun) return false;
    m_begun = true;
    if (!m_port.isOpen() && !m_port.open(m_portNo)) {
        m_outcome.portError = m_port.lastError();
        m_outcome.portErrorText = m_port.lastErrorText();
        EndTransfer(LinkFailure::PortError);
        return true;
    }
    // The handshake budget counts up from 0 toward kHandshakeRetries; the identity and password
    // budgets count down.
    m_hsRetry = 0;
    m_identRetry = kIdentRetries;
    m_pwdRetry = kPasswordRetries;
    SendHandshake();
    return true;
}

void ModComm::ClosePort() {
    if (m_port.isOpen()) m_port.close();
}

void ModComm::AbandonTransfer() {
    // Only before BeginTransfer. Once begun, abort and EndTransfer close the link and report it.
    if (m_begun) return;
    if (m_port.isOpen()) m_port.close();
    m_xferType = XferType::Idle;
    m_readStep = 0;
    m_writeStep = 0;
}

void ModComm::requestCancel() {
    // Only flags the cancel. It takes effect at the next sendFrame or time-out, so the frame in
    // flight is answered or times out first.
    if (m_xferType != XferType::Idle && m_begun) m_cancelRequested = true;
}

void ModComm::hold() {
    if (m_xferType != XferType::Idle && m_begun) m_holdRequested = true;
}

void ModComm::release() {
    if (!m_holdRequested) return;
    m_holdRequested = false;
    // If no frame was held yet, clearing the flag is enough: the next sendFrame goes straight out.
    if (!m_heldFrame) return; // the frame in flight goes on as it was
    HeldFrame frame = std::move(*m_heldFrame);
    m_heldFrame.reset();
    sendFrame(frame.kind, std::move(frame.bytes), frame.replyLen);
}

void ModComm::abort() {
    if (m_xferType == XferType::Idle) return;
    // Before BeginTransfer nothing is reported through transferEnded. The Cancelled outcome is
    // only left for the caller to read.
    if (!m_begun) {
        AbandonTransfer();
        m_outcome.failure = LinkFailure::Cancelled;
        return;
    }
    EndTransfer(LinkFailure::Cancelled);
}

int ModComm::blocksDone() const {
    if (m_xferType != XferType::Read && m_xferType != XferType::Write) return 0;
    if (m_curAddr < 0 || m_calibrationInFlight) return 0;
    // A read has stored the block at CurAddr; a write is about to send it.
    const int done = m_curAddr / kBlockLen + (m_xferType == XferType::Read ? 1 : 0);
    return std::min(done, blockCount());
}

int ModComm::step() const {
    // The read and write flows keep separate step counters, and writing() picks which one is
    // meant.
    return writing() ? m_writeStep : m_readStep;
}

void ModComm::setStep(int s) {
    if (writing())
        m_writeStep = s;
    else
        m_readStep = s;
}

// --- sending ------------------------------------------------------------------------------

void ModComm::sendFrame(Frame kind, std::vector<std::uint8_t> bytes, int replyLen) {
    // A cancel takes effect here: the frame in flight was answered or timed out, and no
    // further frame goes out.
    if (m_cancelRequested) {
        // Ends before anything is written, so the transfer stops between frames.
        EndTransfer(LinkFailure::Cancelled);
        return;
    }
    // Held: the frame waits for release(); nothing is in flight, so no time-out runs and
    // whatever the line still brings is ignored.
    if (m_holdRequested) {
        m_waitTimer.stop();
        m_inFlight = Frame::None;
        // The frame and its reply length are kept whole, so release() sends it exactly as it would
        // have gone.
        m_heldFrame = HeldFrame{kind, std::move(bytes), replyLen};
        return;
    }
    m_echoLen = static_cast<int>(bytes.size());
    // The received data starts with the frame's own bytes coming back. The wait is for echo plus
    // reply: a read frame waits for 4 + 22 = 26 bytes.
    m_threshold = m_echoLen + replyLen;
    m_waitTimer.start(kReplyTimeoutMs);
    m_port.setThreshold(m_threshold);
    // Clearing before the write drops stale bytes, so the echo starts the buffer that examine
    // indexes from.
    m_port.clearBuffers();
    m_rx.clear();
    m_inFlight = kind;
    // Kept for a resend request, which repeats it byte for byte.
    m_lastFrame = std::move(bytes);
    m_port.write(m_lastFrame);
}

void ModComm::SendHandshake() {
    setStep(1);
    m_calibrationInFlight = false;
    // Re-enables receiving after FailPrompt or RetryPrompt switched it off, and leaves any
    // calibration phase.
    m_linkActive = true;
    sendFrame(Frame::Handshake, HandshakeFrame(), kHandshakeReplyLen);
}

void ModComm::SendIdentRequest() {
    sendFrame(Frame::Ident, IdentRequestFrame(), kIdentReplyLen);
}

void ModComm::SendPasswordRead() {
    sendFrame(Frame::Read, ReadFrame(kPasswordBlockAddr), kDataReplyLen);
}

void ModComm::SendRead() {
    sendFrame(Frame::Read, ReadFrame(m_curAddr), kDataReplyLen);
}

void ModComm::SendNextRead() {
    m_curAddr += kBlockLen;
    // Reaching m_endAddr ends the block loop with "END" instead of a read.
    if (m_curAddr >= m_endAddr)
        BeginEnd();
    else
        SendRead();
}

void ModComm::SendWrite() {
    // CurAddr stays a multiple of 16 below EndAddr (2831), so the block lies in the image.
    if (m_curAddr < 0 || m_curAddr + kBlockLen > static_cast<int>(EEPImage.size())) {
        EndTransfer(LinkFailure::NoAnswer);
        return;
    }
    // Progress is reported before the block goes out, so blocksDone and the percentage count only
    // blocks already sent.
    UpdateProgress();
    auto block = std::span<const std::uint8_t, kBlockLen>(EEPImage.data() + m_curAddr, kBlockLen);
    sendFrame(Frame::Write, WriteFrame(m_curAddr, block), kOneByteReplyLen);
}

void ModComm::SendNextWrite() {
    m_curAddr += kBlockLen;
    if (m_curAddr >= m_endAddr)
        BeginEnd();
    else
        SendWrite();
}

void ModComm::SendCalibrationRead() {
    // The flag routes the reply in examine and the time-out in onWaitTimer to the calibration's
    // own handling and budget.
    m_calibrationInFlight = true;
    sendFrame(Frame::Read, ReadFrame(kCalibrationAddr), kDataReplyLen);
}

void ModComm::SendCalibrationWrite() {
    m_calibrationInFlight = true;
    sendFrame(Frame::Write, WriteFrame(kCalibrationAddr, m_doc.TestData), kOneByteReplyLen);
}

void ModComm::BeginEnd() {
    // The step is set first, so a time-out on "END" is recognised as the end and not a lost block.
    setStep(kEndStep);
    sendFrame(Frame::End, EndFrame(), kOneByteReplyLen);
}

// --- receiving ----------------------------------------------------------------------------

void ModComm::onDataReceived() {
    // The port is drained even when the bytes are ignored, so nothing stale is left behind.
    std::vector<std::uint8_t> bytes = m_port.readAll();
    if (m_promptDepth > 0 || !m_linkActive || m_xferType == XferType::Idle || m_inFlight == Frame::None)
        return;
    m_rx.insert(m_rx.end(), bytes.begin(), bytes.end());
    // Bytes gather until the echo and the whole reply are in; partial data waits for the next
    // callback.
    if (m_rx.size() < static_cast<std::size_t>(m_threshold)) return;
    // Only the first threshold-many bytes count; whatever came with them is dropped.
    std::vector<std::uint8_t> r(m_rx.begin(), m_rx.begin() + m_threshold);
    m_rx.clear();
    examine(r);
}

bool ModComm::wellFormedDataReply(std::span<const std::uint8_t> r, int& addr) const {
    const std::size_t e = static_cast<std::size_t>(m_echoLen);
    const std::size_t l = r.size();
    // The reply must hold at least a full block frame after the echo and start with the data tag.
    if (l < e + kDataReplyLen || r[e] != kDataTag) return false;
    const std::size_t n = r[e + kDrLen];
    // The length byte n fixes the total: echo + n + 6, ending in ACK. For n = 16 the checksum sits
    // at e + 20 and the ACK at e + 21.
    if (l != e + n + 6 || r[l - 1] != kAck) return false;
    if (FrameChecksum(r.subspan(e + kDrAddrHi, n + 3)) != r[e + kDrData + n]) return false;
    // The address is big-endian: bytes 0x01 0x20 give 0x0120.
    addr = (r[e + kDrAddrHi] << 8) | r[e + kDrAddrHi + 1];
    return true;
}

void ModComm::examine(std::span<const std::uint8_t> r) {
    const std::size_t e = static_cast<std::size_t>(m_echoLen);
    const std::size_t l = r.size();
    // Only the echo, or less: nothing to act on, and the timer decides.
    if (l <= e) return;

    // 1 and 2: one-byte replies to a write frame or "END".
    if (l == e + 1 && r[e] == kAck) {
        // A lone ACK answers a write frame, a calibration write or "END"; NextStep knows which
        // from the step.
        NextStep();
        return;
    }
    if (l == e + 1 && r[e] == kResend) {
        // Only a write frame can be asked for again; the same frame goes out at once.
        if (m_inFlight != Frame::Write) return;
        m_waitTimer.stop();
        sendFrame(Frame::Write, m_lastFrame, kOneByteReplyLen);
        return;
    }
    // 3: handshake reply.
    if (l == e + kHandshakeReplyLen && r[e] == 0x5A && r[e + 1] == 0x57 && r[e + 2] == kAck) {
        NextStep();
        return;
    }
    // 4: identity reply.
    if (l == e + kIdentReplyLen && r[e] == kIdentTag && r[l - 1] == kAck) {
        if (m_xferType == XferType::RadioInfo) {
            // A radio-info read only needs the identity reply to arrive, so nothing is parsed or
            // checked.
            NextStep();
            return;
        }
        ParseIdentity(r.subspan(e, kIdentReplyLen));
        // Only a write is refused on these flags; a read goes on regardless.
        if (m_xferType == XferType::Write && (m_identFlags & (kFlagNoWriteA | kFlagNoWriteB))) {
            // Refused before a single block is written; bit 3 is named when both are set.
            m_waitTimer.stop();
            // When both bits are set, WriteLocked (bit 3) wins.
            EndTransfer((m_identFlags & kFlagNoWriteA) ? LinkFailure::WriteLocked
                                                       : LinkFailure::WriteProtected);
            return;
        }
        NextStep();
        return;
    }

    int addr = -1;
    // A malformed reply is dropped without a reply. The running timer then retries the same frame.
    if (!wellFormedDataReply(r, addr)) return;
    // Every data reply here is exactly one 16-byte block: the threshold of a read frame
    // leaves room for nothing else.
    if (r[e + kDrLen] != kBlockLen) return;
    auto data = std::span<const std::uint8_t, kBlockLen>(r.data() + e + kDrData, kBlockLen);

    // 5: the calibration block, only while we asked for it.
    if (addr == kCalibrationAddr) {
        // The block is taken only while a calibration read is in flight. A matching address at any
        // other time is dropped.
        if (m_calibrationInFlight && m_xferType == XferType::Read && m_inFlight == Frame::Read) {
            std::copy(data.begin(), data.end(), m_doc.TestData.begin());
            NextStep();
        }
        return;
    }
    // 6: the password block, while the password read is in flight.
    if (addr == kPasswordBlockAddr && m_xferType != XferType::RadioInfo && step() == 3) {
        if (CheckPassword(data))
            NextStep();
        else
            passwordPrompt(data);
        return;
    }
    // 7: the block we asked for.
    if (addr == m_curAddr && m_xferType != XferType::Write && m_readStep == 5 && !m_calibrationInFlight) {
        StoreBlock(addr, data);
        NextStep();
    }
}

void ModComm::ParseIdentity(std::span<const std::uint8_t> reply) {
    if (reply.size() < static_cast<std::size_t>(kIdentReplyLen)) return;
    auto model = reply.subspan(kIdModel, kModelLen);
    auto version = reply.subspan(kIdVersion, kVersionLen);
    // Model and version text stop at the first 0x00. The raw bytes below still go into the image
    // unchanged.
    m_identModel = textUntil(model, false);
    m_identVersion = textUntil(version, false);
    m_identBand = reply[kIdBand];
    m_identFlags = reply[kIdFlags];
    // Recorded in the outcome at once, so failure texts can show what the radio reported even if
    // it is refused later.
    m_outcome.radio = RadioIdentity{m_identModel, m_identBand, m_identVersion, m_identFlags};

    EEPImage[layout::Image::RadioFlags] = m_identFlags;
    std::copy(version.begin(), version.end(), EEPImage.begin() + layout::Image::Version);
    // In factory mode the document's own model code is kept in the image.
    if (!m_doc.FactoryMode)
        std::copy(model.begin(), model.end(), EEPImage.begin() + layout::Image::ModelCode);

    ApplyRadioFlags(m_doc, EEPImage);
}

bool ModComm::CheckPassword(std::span<const std::uint8_t, kBlockLen> block) const {
    // A password that is empty after CutText means the radio has none, and any entry is accepted.
    std::string radio = CutText(textUntil(block.subspan(kPasswordOffset, kPasswordLen), true));
    return radio.empty() || radio == EnteredPassword;
}

LinkFailure ModComm::CheckIdentity() {
    // Model is judged first; the version is asked only after it, and the band last.
    const bool a = CutText(m_doc.ModelCode) == m_identModel;
    const bool b = m_identBand == BandCode(m_doc.BandText);
    if (!a) return LinkFailure::ModelMismatch;
    // The version is asked only of a radio of our model: another model's versions mean
    // nothing to us.
    if (!m_events.acceptsRadioVersion(m_identVersion)) return LinkFailure::VersionMismatch;
    if (!b) return LinkFailure::BandMismatch;
    return LinkFailure::None;
}

void ModComm::StoreBlock(int addr, std::span<const std::uint8_t, kBlockLen> data) {
    // A block inside the image goes there, one inside the radio-info window goes to RadioInfoBuf,
    // and anything else is dropped.
    if (addr >= 0 && addr + kBlockLen <= static_cast<int>(EEPImage.size())) {
        std::copy(data.begin(), data.end(), EEPImage.begin() + addr);
    } else if (addr >= kRadioInfoBase &&
               addr + kBlockLen <= kRadioInfoBase + static_cast<int>(RadioInfoBuf.size())) {
        std::copy(data.begin(), data.end(), RadioInfoBuf.begin() + (addr - kRadioInfoBase));
    }
    if (m_xferType == XferType::Read || m_xferType == XferType::Write) UpdateProgress();
}

void ModComm::UpdateProgress() {
    if (m_curAddr < 0 || m_endAddr <= 0) return;
    // Rounds to the nearest percent: m_curAddr 1408 and m_endAddr 2831 give (281600 + 2831) / 5662
    // = 50. Only a rise is reported.
    const int percent = (m_curAddr * 200 + m_endAddr) / (2 * m_endAddr); // rounded to nearest
    if (percent > m_shownPercent) {
        m_shownPercent = percent;
        m_events.progressChanged(percent);
    }
}

void ModComm::resetProgress() {
    m_shownPercent = 0;
    m_events.progressChanged(0);
}

bool ModComm::OpeningStep(int& step) {
    // Steps 1 and 2 are shared by read and write: handshake answered leads to identity, identity
    // answered leads to the password block.
    if (step == 1) {
        step = 2;
        SendIdentRequest();
        return true;
    }
    if (step == 2) {
        step = 3;
        SendPasswordRead();
        return true;
    }
    return false;
}

bool ModComm::IdentityAccepted() {
    const LinkFailure refused = CheckIdentity();
    if (refused == LinkFailure::None) return true;
    // The refusal is reported from here, so both flows simply stop when this returns false.
    EndTransfer(refused);
    return false;
}

void ModComm::NextStep() {
    // Every reply that advances the flow cancels the pending time-out before the next frame starts
    // a new one.
    m_waitTimer.stop();
    const bool factory = m_doc.FactoryMode;
    // A cancel requested while "END" was in flight still ends as Cancelled and not as success.
    const LinkFailure endFailure = m_cancelRequested ? LinkFailure::Cancelled : LinkFailure::None;
    switch (m_xferType) {
    case XferType::Read:
        if (OpeningStep(m_readStep)) return;
        switch (m_readStep) {
        case 3:
            if (!IdentityAccepted()) return;
            m_readStep = 5;
            // In factory mode the calibration block is read first. Its reply comes back here at
            // step 5, then the loop starts at address 0.
            if (factory)
                SendCalibrationRead();
            else
                SendNextRead();
            return;
        case 5:
            m_calibrationInFlight = false;
            SendNextRead();
            return;
        case kEndStep:
            EndTransfer(endFailure);
            return;
        default:
            break;
        }
        break;
    case XferType::Write:
        if (OpeningStep(m_writeStep)) return;
        switch (m_writeStep) {
        case 3:
            if (!IdentityAccepted()) return;
            m_writeStep = 4;
            if (factory) {
                // The last TestData byte is set before the calibration block is sent with it.
                m_doc.TestData[15] = kTestDataWrittenMark;
                SendCalibrationWrite();
            } else {
                SendNextWrite();
            }
            return;
        case 4:
            m_calibrationInFlight = false;
            SendNextWrite();
            return;
        case kEndStep:
            EndTransfer(endFailure);
            return;
        default:
            break;
        }
        break;
    case XferType::RadioInfo:
        switch (m_readStep) {
        case 1:
            // RadioInfo skips the password: handshake leads to identity at step 3, then the read
            // loop at step 5.
            m_readStep = 3;
            SendIdentRequest();
            return;
        case 3:
        case 5:
            m_readStep = 5;
            SendNextRead();
            return;
        case kEndStep:
            EndTransfer(endFailure);
            return;
        default:
            break;
        }
        break;
    case XferType::Idle:
        return;
    }
    // Any step not matched above ends the transfer as NoAnswer.
    EndTransfer(LinkFailure::NoAnswer);
}

void ModComm::passwordPrompt(std::span<const std::uint8_t, kBlockLen> block) {
    m_waitTimer.stop();
    const unsigned session = m_session;
    std::optional<std::string> typed;
    {
        PromptGuard guard(m_promptDepth);
        typed = m_events.askPassword(EnteredPassword);
    }
    // A new session number means EndTransfer ran in the nested event loop; touching the state now
    // would disturb a later transfer.
    if (session != m_session) return; // the transfer was ended while the prompt was open
    // A dismissed prompt (no value) keeps the earlier password for the check below.
    if (typed) EnteredPassword = CutText(*typed);
    if (CheckPassword(block)) {
        NextStep();
        return;
    }
    // An empty password means none was given, so the failure reads as PasswordNeeded instead of
    // PasswordWrong.
    EndTransfer(EnteredPassword.empty() ? LinkFailure::PasswordNeeded : LinkFailure::PasswordWrong);
}

// --- time-outs and prompts ----------------------------------------------------------------

void ModComm::onWaitTimer() {
    // Ignored during a prompt; the prompt's answer decides what comes next.
    if (m_promptDepth > 0) return;
    m_waitTimer.stop();
    if (m_xferType == XferType::Idle || m_inFlight == Frame::None) return;
    if (m_cancelRequested) {
        EndTransfer(LinkFailure::Cancelled);
        return;
    }
    const int s = step();
    if (s == kEndStep) {
        // The radio need not answer "END".
        EndTransfer(LinkFailure::None);
        return;
    }
    if (s == 1) {
        // The handshake is resent until m_hsRetry passes kHandshakeRetries, then the user is
        // asked.
        if (++m_hsRetry <= kHandshakeRetries)
            SendHandshake();
        else
            failurePrompt();
        return;
    }
    if (m_xferType == XferType::RadioInfo) {
        // RadioInfo has no retry budgets past the handshake and goes straight to the Retry/Cancel
        // question.
        failurePrompt();
        return;
    }
    if (s == 2) {
        // A lost identity reply restarts from the handshake. The budget is decremented first, so
        // kIdentRetries N allows N - 1 restarts.
        if (--m_identRetry > 0)
            SendHandshake();
        else
            failurePrompt();
        return;
    }
    if (s == 3) {
        if (--m_pwdRetry > 0)
            SendPasswordRead();
        else
            failurePrompt();
        return;
    }
    // The block-loop steps: 5 for reading, 4 for writing.
    if ((m_xferType == XferType::Read && s == 5) || (m_xferType == XferType::Write && s == 4)) {
        if (m_calibrationInFlight) {
            // The per-block budgets are indexed by CurAddr, which still lies before block
            // 0x0000 here; the calibration block has a budget of its own.
            if (m_calRetry > 0) {
                --m_calRetry;
                if (writing())
                    SendCalibrationWrite();
                else
                    SendCalibrationRead();
            } else {
                failurePrompt();
            }
            return;
        }
        // The budget is per block, so one troublesome block cannot use up the retries of the
        // others.
        const int index = m_curAddr / kBlockLen;
        if (m_curAddr >= 0 && index < static_cast<int>(m_blockRetry.size()) &&
            m_blockRetry[static_cast<std::size_t>(index)] > 0) {
            --m_blockRetry[static_cast<std::size_t>(index)];
            if (writing())
                SendWrite();
            else
                SendRead();
        } else {
            failurePrompt();
        }
        return;
    }
    // A time-out at any other step ends the transfer.
    EndTransfer(LinkFailure::NoAnswer);
}

void ModComm::failurePrompt() {
    if (m_xferType == XferType::RadioInfo)
        RetryPrompt();
    else
        FailPrompt();
}

void ModComm::FailPrompt() {
    // Fresh budgets and no frame in flight, so bytes arriving while the question is open are
    // ignored.
    m_identRetry = kIdentRetries;
    m_pwdRetry = kPasswordRetries;
    m_hsRetry = 0;
    m_linkActive = false;
    m_inFlight = Frame::None;
    m_calibrationInFlight = false;
    const unsigned session = m_session;
    MsgAnswer answer;
    {
        PromptGuard guard(m_promptDepth);
        answer = m_doc.host().message(linkmsg::kLinkFailed, MsgIcon::Question, MsgButtons::OkCancel);
    }
    if (session != m_session) return; // the transfer was ended while the prompt was open
    if (answer == MsgAnswer::Ok) {
        // OK restarts the whole transfer from the handshake, with the block address and the shown
        // progress back at the start.
        m_curAddr = -kBlockLen;
        resetProgress();
        SendHandshake();
    } else {
        EndTransfer(LinkFailure::NoAnswer);
    }
}

void ModComm::RetryPrompt() {
    m_linkActive = false;
    m_inFlight = Frame::None;
    const unsigned session = m_session;
    MsgAnswer answer;
    {
        PromptGuard guard(m_promptDepth);
        answer = m_doc.host().message(linkmsg::kLinkFailed, MsgIcon::Question, MsgButtons::RetryCancel);
    }
    if (session != m_session) return;
    if (answer == MsgAnswer::Retry) {
        // Retry restarts the radio-info read from its first address.
        m_curAddr = kRadioInfoStartAddr;
        SendHandshake();
    } else {
        EndTransfer(LinkFailure::NoAnswer);
    }
}

void ModComm::EndTransfer(LinkFailure failure) {
    // Returns at once when already idle, so a second call cannot report twice.
    if (m_xferType == XferType::Idle) return;
    if (failure != LinkFailure::None && m_port.isOpen()) {
        // Let the radio leave programming mode; no reply is awaited.
        m_port.write(EndFrame());
    }
    m_linkActive = false;
    if (m_port.isOpen()) m_port.close();
    m_waitTimer.stop();
    // The type is saved before the reset, because transferEnded must be told which transfer ended.
    const XferType type = m_xferType;
    // The new session number lets any prompt still open on the stack see that its transfer is
    // over.
    ++m_session;
    m_xferType = XferType::Idle;
    m_readStep = 0;
    m_writeStep = 0;
    m_begun = false;
    m_inFlight = Frame::None;
    m_calibrationInFlight = false;
    m_cancelRequested = false;
    m_holdRequested = false;
    m_heldFrame.reset();
    m_rx.clear();
    m_outcome.failure = failure;
    m_events.transferEnded(type, m_outcome);
}

} // namespace kx
