// Data files, side files, calibration files and templates.
//
// A data file is the document record RadioDataRec written member by member with no gaps:
// little-endian Integers, single Bytes, and fixed texts as their exact stored bytes. One
// field walk (transferRecord) serves both directions, so the reader and the writer cannot
// drift apart; the walk checks its position against the offset table below at every
// member.
//
// Loading decodes into a temporary record, repairs what the records and the memory image
// cannot hold (RepairLoadedRecord, which notes every change) and only then replaces the
// document, so a rejected file leaves the document as it was. A repair is never silent:
// the user is told what was repaired, and the snapshot keeps the file as stored, so the
// repaired document counts as changed. Saving writes temporary files beside the targets
// and renames them over the targets; the snapshot is taken only after the data file is
// written. Every message about a file names it and says what is wrong (file_messages.h).

#include "storage/datafile.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <set>
#include <span>

#include "model/band.h"
#include "model/tones.h"
#include "storage/file_io.h"
#include "storage/file_messages.h"

namespace kx {

namespace {

// --- layout -------------------------------------------------------------------------------

// Offsets of the members of a data file.
struct FileOffset {
    static constexpr std::size_t Version = 0;
    static constexpr std::size_t CHCount = 4;
    static constexpr std::size_t CHList = 6;
    static constexpr std::size_t FMRadio = 7686;
    static constexpr std::size_t TestFre = 7886;
    static constexpr std::size_t ModelInfo = 8062;
    static constexpr std::size_t OptFeat = 8071;
    static constexpr std::size_t DTMFSet = 8107;
    static constexpr std::size_t EmbMsg = 8497;
    static constexpr std::size_t KeySet = 8561;
    static constexpr std::size_t AlertSet = 8573;
    static constexpr std::size_t ScanSet = 8583;
    static constexpr std::size_t InitDisable = 8595;
};

// Offsets inside one 60-byte channel entry.
struct ChannelOffset {
    static constexpr std::size_t CHNo = 0;
    static constexpr std::size_t IsEmpty = 2;
    static constexpr std::size_t RxFre = 4;
    static constexpr std::size_t OffsetDir = 12;
    static constexpr std::size_t OffsetFre = 13;
    static constexpr std::size_t RxTone = 20; // then 19 more Integers, RxTone .. ScanSkip
};

// Offsets inside the 390-byte DTMF record.
struct DTMFOffset {
    static constexpr std::size_t DTMFRate = 0; // 9 Integers
    static constexpr std::size_t IDCode = 18;
    static constexpr std::size_t IDLen = 28;
    static constexpr std::size_t BOTCode = 30;
    static constexpr std::size_t EOTCode = 48;
    static constexpr std::size_t StunCode = 66;
    static constexpr std::size_t KillCode = 84;
    static constexpr std::size_t GroupCodes = 102;
};

constexpr std::size_t kChannelSize = 60;
constexpr std::size_t kFMSize = 10;
constexpr std::size_t kTestPairSize = 16;
constexpr std::size_t kModelInfoSize = 9;
constexpr std::size_t kOptFeatSize = 36;
constexpr std::size_t kDTMFCodeSize = 18;
constexpr std::size_t kDTMFSetSize = 390;
constexpr std::size_t kEmbLineSize = 16;
constexpr std::size_t kKeySetSize = 12;
constexpr std::size_t kAlertSetSize = 10;
constexpr std::size_t kScanSetSize = 12;
constexpr std::size_t kSideFileSize = 5;
constexpr std::size_t kTestDataSize = 16;

static_assert(FileOffset::CHList + kMaxChannels * kChannelSize == FileOffset::FMRadio);
static_assert(FileOffset::FMRadio + 20 * kFMSize == FileOffset::TestFre);
static_assert(FileOffset::TestFre + 11 * kTestPairSize == FileOffset::ModelInfo);
static_assert(FileOffset::ModelInfo + kModelInfoSize == FileOffset::OptFeat);
static_assert(FileOffset::OptFeat + kOptFeatSize == FileOffset::DTMFSet);
static_assert(FileOffset::DTMFSet + kDTMFSetSize == FileOffset::EmbMsg);
static_assert(FileOffset::EmbMsg + 4 * kEmbLineSize == FileOffset::KeySet);
static_assert(FileOffset::KeySet + kKeySetSize == FileOffset::AlertSet);
static_assert(FileOffset::AlertSet + kAlertSetSize == FileOffset::ScanSet);
static_assert(FileOffset::ScanSet + kScanSetSize == FileOffset::InitDisable);
static_assert(FileOffset::InitDisable + 2 == kDataFileSize);
static_assert(kDataFileShortSize == FileOffset::InitDisable);
static_assert(ChannelOffset::RxTone + 20 * 2 == kChannelSize);
static_assert(DTMFOffset::GroupCodes + 16 * kDTMFCodeSize == kDTMFSetSize);
static_assert(sizeof(TestDataBytes) == kTestDataSize);

// --- one field walk for both directions ------------------------------------------------------

class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void at([[maybe_unused]] std::size_t offset) const { assert(out_.size() == offset); }
    void integer(Integer v) {
        auto u = static_cast<std::uint16_t>(v);
        out_.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    void byte(Byte v) { out_.push_back(v); }
    template <std::size_t N> void text(const FixedText<N>& t) {
        for (char c : t.bytes)
            out_.push_back(static_cast<std::uint8_t>(c));
    }

  private:
    std::vector<std::uint8_t>& out_;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    void at([[maybe_unused]] std::size_t offset) const { assert(pos_ == offset); }
    void integer(Integer& v) {
        v = static_cast<Integer>(static_cast<std::uint16_t>(in_[pos_] | (in_[pos_ + 1] << 8)));
        pos_ += 2;
    }
    void byte(Byte& v) { v = in_[pos_++]; }
    template <std::size_t N> void text(FixedText<N>& t) {
        for (char& c : t.bytes)
            c = static_cast<char>(in_[pos_++]);
    }

  private:
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
};

// R is the record type, const for writing and mutable for reading.
template <class Io, class R> void transferChannel(Io& io, R& ch, std::size_t base) {
    io.at(base + ChannelOffset::CHNo);
    io.integer(ch.CHNo);
    io.at(base + ChannelOffset::IsEmpty);
    io.integer(ch.IsEmpty);
    io.at(base + ChannelOffset::RxFre);
    io.text(ch.RxFre);
    io.at(base + ChannelOffset::OffsetDir);
    io.byte(ch.OffsetDir);
    io.at(base + ChannelOffset::OffsetFre);
    io.text(ch.OffsetFre);
    io.at(base + ChannelOffset::RxTone);
    for (auto* f : {&ch.RxTone,    &ch.TxTone,       &ch.RxStep,    &ch.TxStep,     &ch.TxInhibit,
                    &ch.ScramTalk, &ch.VoiceEncrypt, &ch.BusyLock,  &ch.Talkaround, &ch.SignalLogic,
                    &ch.Whisper,   &ch.PTTID,        &ch.CHSpacing, &ch.OptSignal,  &ch.Compander,
                    &ch.Scrambler, &ch.TxPower,      &ch.AutoDial1, &ch.AutoDial2,  &ch.ScanSkip})
        io.integer(*f);
    io.at(base + kChannelSize);
}

template <class Io, class C> void transferCode(Io& io, C& code) {
    io.integer(code.Len);
    io.text(code.Code);
}

template <class Io, class D> void transferDTMF(Io& io, D& d, std::size_t base) {
    io.at(base + DTMFOffset::DTMFRate);
    for (auto* f : {&d.DTMFRate, &d.FirstDigitTime, &d.FirstDigitDelay, &d.StarHashTime, &d.DKey, &d.SideTone,
                    &d.CallAlert, &d.GroupCode, &d.AutoReset})
        io.integer(*f);
    io.at(base + DTMFOffset::IDCode);
    io.text(d.IDCode);
    io.at(base + DTMFOffset::IDLen);
    io.integer(d.IDLen);
    io.at(base + DTMFOffset::BOTCode);
    transferCode(io, d.BOTCode);
    io.at(base + DTMFOffset::EOTCode);
    transferCode(io, d.EOTCode);
    io.at(base + DTMFOffset::StunCode);
    transferCode(io, d.StunCode);
    io.at(base + DTMFOffset::KillCode);
    transferCode(io, d.KillCode);
    io.at(base + DTMFOffset::GroupCodes);
    for (auto& code : d.GroupCodes)
        transferCode(io, code);
    io.at(base + kDTMFSetSize);
}

template <class Io, class R> void transferRecord(Io& io, R& rec, bool withInitDisable) {
    io.at(FileOffset::Version);
    io.text(rec.Version);
    io.at(FileOffset::CHCount);
    io.integer(rec.CHCount);
    for (std::size_t k = 0; k < rec.CHList.size(); ++k)
        transferChannel(io, rec.CHList[k], FileOffset::CHList + k * kChannelSize);
    io.at(FileOffset::FMRadio);
    for (auto& fm : rec.FMRadio) {
        io.integer(fm.Flag);
        io.text(fm.Fre);
    }
    io.at(FileOffset::TestFre);
    for (auto& pair : rec.TestFre) {
        io.text(pair.TxFre);
        io.text(pair.RxFre);
    }
    io.at(FileOffset::ModelInfo);
    io.text(rec.ModelInfo.Model);
    io.integer(rec.ModelInfo.BandCode);

    auto& f = rec.Features;
    io.at(FileOffset::OptFeat);
    auto& o = f.OptFeat;
    for (auto* v : {&o.SqlLevel, &o.VoicePrompt, &o.VoiceVolume, &o.TailElimMode, &o.BatterySave,
                    &o.VOXEnable, &o.VOXTone, &o.CHLock, &o.GroupSelect, &o.TOTPreAlert, &o.WiredClone,
                    &o.NoSigTailElim, &o.TOT, &o.TOTRekey, &o.TOTReset, &o.VOXLevel, &o.VOXDelay, &o.CHGroup})
        io.integer(*v);
    transferDTMF(io, f.DTMFSet, FileOffset::DTMFSet);
    io.at(FileOffset::EmbMsg);
    for (auto& line : f.EmbMsg)
        io.text(line);
    io.at(FileOffset::KeySet);
    auto& k = f.KeySet;
    for (auto* v :
         {&k.LongPressTime, &k.EmgLongPressTime, &k.Key1Long, &k.Key1Short, &k.Key2Long, &k.Key2Short})
        io.integer(*v);
    io.at(FileOffset::AlertSet);
    auto& a = f.AlertSet;
    for (auto* v : {&a.EmgAlarm, &a.EmgIDType, &a.EmgIDGroup, &a.AlarmTime, &a.AlertTxTime, &a.AlertRxTime,
                    &a.CHSelect, &a.EmgGroup, &a.EmgCH, &a.AlertPeriod})
        io.byte(*v);
    io.at(FileOffset::ScanSet);
    auto& s = f.ScanSet;
    for (auto* v : {&s.ScanMode, &s.PriorityCH, &s.ReturnCH, &s.LookBackA, &s.LookBackB, &s.RxResume,
                    &s.TxResume, &s.ScanTone, &s.Pri1Group, &s.Pri1CH, &s.Pri2Group, &s.Pri2CH})
        io.byte(*v);
    io.at(FileOffset::InitDisable);
    if (withInitDisable) {
        io.integer(rec.InitDisable);
        io.at(kDataFileSize);
    }
}

} // namespace

std::vector<std::uint8_t> EncodeRadioData(const RadioDataRec& rec) {
    std::vector<std::uint8_t> out;
    out.reserve(kDataFileSize);
    Writer w(out);
    transferRecord(w, rec, true);
    return out;
}

bool DecodeRadioData(const std::vector<std::uint8_t>& bytes, RadioDataRec& rec) {
    if (bytes.size() != kDataFileSize && bytes.size() != kDataFileShortSize) return false;
    RadioDataRec out;
    Reader r(bytes);
    const bool full = bytes.size() == kDataFileSize;
    transferRecord(r, out, full);
    if (!full) out.InitDisable = 0; // the short form predates the field: the radio default
    rec = out;
    return true;
}

// --- repair ------------------------------------------------------------------------------

namespace {

using Reason = RepairNote::Reason;
using Record = RecordKind;

bool allDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isDtmfDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}

// A used channel can carry no frequency (empty or "FFFFFFFF": packed as an empty slot) or
// up to 8 decimal digits; anything else cannot be placed in the image.
bool usableRxFre(const FreText& fre) {
    const std::string cut = fre.cut();
    return cut.empty() || cut == "FFFFFFFF" || allDigits(cut);
}

// Digits of a frequency as the windows show them: the first three are the whole MHz, so
// "4460062" shows as 446.00620 and must be stored as 44600620 for the image to agree;
// up to three digits are whole MHz ("44" is 44 MHz).
std::string completedFreDigits(const std::string& digits) {
    std::string whole = digits.substr(0, std::min<std::size_t>(3, digits.size()));
    std::string out = std::string(3 - whole.size(), '0') + whole + digits.substr(whole.size());
    out.append(8 - std::min<std::size_t>(8, out.size()), '0');
    return out;
}

// Walks a record and puts right what the image cannot hold, noting every change.
class Repairer {
  public:
    explicit Repairer(std::vector<RepairNote>* notes) : notes_(notes) {}

    void in(Record record, int entry = 0, int chNo = 0) {
        record_ = record;
        entry_ = entry;
        chNo_ = chNo;
    }

    void note(std::string field, Reason reason, std::string before, std::string after) {
        if (!notes_) return;
        RepairNote n;
        n.record = record_;
        n.entry = entry_;
        n.chNo = chNo_;
        n.field = std::move(field);
        n.reason = reason;
        n.before = std::move(before);
        n.after = std::move(after);
        notes_->push_back(std::move(n));
    }

    // Puts v back to def when it lies outside lo..hi.
    template <class T> void keepIn(T& v, const char* field, int lo, int hi, T def = T{0}) {
        if (v >= lo && v <= hi) return;
        const std::string before = std::to_string(v);
        v = def;
        note(field, Reason::OutOfRange, before, std::to_string(v));
    }

    // A group/channel-in-group reference names nothing outside 1..8 / 1..16; 0/0 is "none".
    void keepReference(Byte& group, Byte& ch, const char* field) {
        if (group <= 8 && ch <= 16) return;
        const std::string before = std::to_string(group) + "-" + std::to_string(ch);
        group = ch = 0;
        note(field, Reason::Reference, before, "0-0");
    }

    // The significant digits of a DTMF code: a length outside 0..16 empties the code, a
    // length beyond the stored digits is cut to them, and characters outside the DTMF set
    // are removed ("a".."d" become "A".."D", as the DTMF window turns them).
    void keepCode(DTMFCode& code, const std::string& field) {
        if (code.Len < 0 || code.Len > 16) {
            const std::string before = std::to_string(code.Len);
            code.Len = 0;
            note(field, Reason::CodeLength, before, "0");
            return;
        }
        const std::string cut = code.Code.cut();
        const std::string digits = cut.substr(0, std::min<std::size_t>(cut.size(), code.Len));
        std::string clean;
        for (char c : digits) {
            if (c >= 'a' && c <= 'd') c = static_cast<char>(c - 'a' + 'A');
            if (isDtmfDigit(c)) clean += c;
        }
        if (clean != digits) {
            code.Code.set(clean);
            code.Len = static_cast<Integer>(clean.size());
            note(field, Reason::NotDtmfDigits, digits, clean);
        } else if (static_cast<std::size_t>(code.Len) > digits.size()) {
            const std::string before = std::to_string(code.Len);
            code.Len = static_cast<Integer>(digits.size());
            note(field, Reason::CodeLength, before, std::to_string(code.Len));
        }
    }

    // The own ID: IDLen decimal digits, 3..10 of them. Characters other than digits are
    // removed and a length beyond the stored digits is cut to them; fewer than 3 digits
    // become "000", as the DTMF window's ID rule has it.
    void keepIdCode(DTMFSetRec& d) {
        const std::string cut = d.IDCode.cut();
        const std::string digits = cut.substr(0, std::min<std::size_t>(cut.size(), d.IDLen));
        std::string clean;
        for (char c : digits)
            if (c >= '0' && c <= '9') clean += c;
        if (clean == digits && digits.size() == static_cast<std::size_t>(d.IDLen)) return;
        const std::string kept = clean.size() < 3 ? "000" : clean;
        const std::string beforeLen = std::to_string(d.IDLen);
        d.IDCode.set(kept);
        d.IDLen = static_cast<Integer>(kept.size());
        if (clean != digits)
            note("IDCode", Reason::NotDecimalDigits, digits, kept);
        else if (kept == clean)
            note("IDLen", Reason::CodeLength, beforeLen, std::to_string(d.IDLen));
        else
            note("IDCode", Reason::OutOfRange, digits, kept);
    }

  private:
    std::vector<RepairNote>* notes_;
    Record record_ = Record::RadioData;
    int entry_ = 0;
    int chNo_ = 0;
};

template <class T> using Named = std::pair<const char*, T*>;

void repairChannel(Repairer& r, CHInfo& ch) {
    r.keepIn(ch.OffsetDir, "OffsetDir", 0, 2);
    r.keepIn(ch.RxTone, "RxTone", 0, kLastToneCode);
    r.keepIn(ch.TxTone, "TxTone", 0, kLastToneCode);
    r.keepIn(ch.RxStep, "RxStep", 0, 2);
    r.keepIn(ch.TxStep, "TxStep", 0, 2);
    for (auto [name, flag] :
         {Named<Integer>{"TxInhibit", &ch.TxInhibit}, Named<Integer>{"ScramTalk", &ch.ScramTalk},
          Named<Integer>{"VoiceEncrypt", &ch.VoiceEncrypt}, Named<Integer>{"Talkaround", &ch.Talkaround},
          Named<Integer>{"SignalLogic", &ch.SignalLogic}, Named<Integer>{"Whisper", &ch.Whisper},
          Named<Integer>{"Compander", &ch.Compander}, Named<Integer>{"Scrambler", &ch.Scrambler},
          Named<Integer>{"ScanSkip", &ch.ScanSkip}})
        r.keepIn(*flag, name, 0, 1);
    for (auto [name, code] :
         {Named<Integer>{"BusyLock", &ch.BusyLock}, Named<Integer>{"PTTID", &ch.PTTID},
          Named<Integer>{"CHSpacing", &ch.CHSpacing}, Named<Integer>{"OptSignal", &ch.OptSignal},
          Named<Integer>{"TxPower", &ch.TxPower}})
        r.keepIn(*code, name, 0, 3);
    r.keepIn(ch.AutoDial1, "AutoDial1", 0, 255);
    r.keepIn(ch.AutoDial2, "AutoDial2", 0, 255);
}

void repairFeatures(Repairer& r, FeatureSet& f) {
    OptFeatRec& o = f.OptFeat;
    const OptFeatRec od;
    r.in(Record::OptFeat);
    r.keepIn(o.SqlLevel, "SqlLevel", 0, 15);
    r.keepIn(o.VoicePrompt, "VoicePrompt", 0, 3, od.VoicePrompt);
    r.keepIn(o.VoiceVolume, "VoiceVolume", 0, 7);
    r.keepIn(o.TailElimMode, "TailElimMode", 0, 3, od.TailElimMode);
    r.keepIn(o.BatterySave, "BatterySave", 0, 3);
    for (auto [name, flag] :
         {Named<Integer>{"VOXEnable", &o.VOXEnable}, Named<Integer>{"VOXTone", &o.VOXTone},
          Named<Integer>{"CHLock", &o.CHLock}, Named<Integer>{"GroupSelect", &o.GroupSelect},
          Named<Integer>{"WiredClone", &o.WiredClone}, Named<Integer>{"NoSigTailElim", &o.NoSigTailElim}})
        r.keepIn(*flag, name, 0, 1);
    r.keepIn(o.TOTPreAlert, "TOTPreAlert", 0, 15);
    r.keepIn(o.TOT, "TOT", 0, 255);
    r.keepIn(o.TOTRekey, "TOTRekey", 0, 255);
    r.keepIn(o.TOTReset, "TOTReset", 0, 255);
    r.keepIn(o.VOXLevel, "VOXLevel", 0, 15);
    r.keepIn(o.VOXDelay, "VOXDelay", 0, 3);
    r.keepIn(o.CHGroup, "CHGroup", 0, 255);

    DTMFSetRec& d = f.DTMFSet;
    r.in(Record::DTMFSet);
    for (auto [name, v] :
         {Named<Integer>{"DTMFRate", &d.DTMFRate}, Named<Integer>{"FirstDigitTime", &d.FirstDigitTime},
          Named<Integer>{"FirstDigitDelay", &d.FirstDigitDelay},
          Named<Integer>{"StarHashTime", &d.StarHashTime}, Named<Integer>{"DKey", &d.DKey}})
        r.keepIn(*v, name, 0, 255);
    r.keepIn(d.SideTone, "SideTone", 0, 1);
    r.keepIn(d.CallAlert, "CallAlert", 0, 3);
    r.keepIn(d.GroupCode, "GroupCode", 0, 15);
    r.keepIn(d.AutoReset, "AutoReset", 0, 255);
    r.keepIn(d.IDLen, "IDLen", 3, 10, Integer{3});
    r.keepIdCode(d);
    for (auto [name, code] :
         {Named<DTMFCode>{"BOTCode", &d.BOTCode}, Named<DTMFCode>{"EOTCode", &d.EOTCode},
          Named<DTMFCode>{"StunCode", &d.StunCode}, Named<DTMFCode>{"KillCode", &d.KillCode}})
        r.keepCode(*code, name);
    for (std::size_t k = 0; k < d.GroupCodes.size(); ++k)
        r.keepCode(d.GroupCodes[k], "GroupCodes(" + std::to_string(k) + ")");

    KeySetRec& k = f.KeySet;
    const KeySetRec kd;
    r.in(Record::KeySet);
    r.keepIn(k.LongPressTime, "LongPressTime", 0, 255, kd.LongPressTime);
    r.keepIn(k.EmgLongPressTime, "EmgLongPressTime", 0, 255, kd.EmgLongPressTime);
    for (auto [name, v] :
         {Named<Integer>{"Key1Long", &k.Key1Long}, Named<Integer>{"Key1Short", &k.Key1Short},
          Named<Integer>{"Key2Long", &k.Key2Long}, Named<Integer>{"Key2Short", &k.Key2Short}})
        r.keepIn(*v, name, 0, 255);

    AlertSetRec& a = f.AlertSet;
    r.in(Record::AlertSet);
    r.keepIn(a.EmgAlarm, "EmgAlarm", 0, 3, Byte{0});
    r.keepIn(a.EmgIDType, "EmgIDType", 0, 1, Byte{0});
    r.keepIn(a.CHSelect, "CHSelect", 0, 1, Byte{0});
    r.keepReference(a.EmgGroup, a.EmgCH, "EmgGroup");

    ScanSetRec& s = f.ScanSet;
    r.in(Record::ScanSet);
    r.keepIn(s.ScanMode, "ScanMode", 0, 1, Byte{0});
    r.keepIn(s.PriorityCH, "PriorityCH", 0, 3, Byte{0});
    r.keepIn(s.ReturnCH, "ReturnCH", 0, 7, Byte{0});
    r.keepIn(s.ScanTone, "ScanTone", 0, 1, Byte{0});
    r.keepReference(s.Pri1Group, s.Pri1CH, "Pri1Group");
    r.keepReference(s.Pri2Group, s.Pri2CH, "Pri2Group");
}

} // namespace

bool RepairLoadedRecord(RadioDataRec& rec, std::vector<RepairNote>* notes) {
    Repairer r(notes);
    // Without a believable channel count nothing in the list can be trusted.
    if (rec.CHCount < 0 || rec.CHCount > kMaxChannels) {
        r.note("CHCount", Reason::ChannelCount, std::to_string(rec.CHCount), {});
        return false;
    }
    if (rec.ModelInfo.BandCode < 0 || rec.ModelInfo.BandCode > 255) {
        r.note("BandCode", Reason::BandCode, std::to_string(rec.ModelInfo.BandCode), {});
        return false;
    }

    // Used channels that have no slot (number outside 1..128, or a number already taken
    // by an earlier entry) or no usable frequency are dropped; later entries move down,
    // as a deletion moves them. Entries above CHCount are kept exactly as stored.
    std::set<int> seen;
    int kept = 0;
    for (int i = 0; i < rec.CHCount; ++i) {
        CHInfo& ch = rec.CHList[static_cast<std::size_t>(i)];
        r.in(Record::Channel, i + 1, ch.CHNo);
        if (ch.CHNo < 1 || ch.CHNo > kMaxChannels) {
            r.note("CHNo", Reason::ChannelNumberOutOfRange, std::to_string(ch.CHNo), {});
            continue;
        }
        if (!seen.insert(ch.CHNo).second) {
            r.note("CHNo", Reason::ChannelNumberRepeated, std::to_string(ch.CHNo), {});
            continue;
        }
        if (!usableRxFre(ch.RxFre)) {
            r.note("RxFre", Reason::FrequencyNotNumeric, ch.RxFre.cut(), {});
            continue;
        }
        if (const std::string rx = ch.RxFre.cut(); !rx.empty() && rx.size() < 8 && allDigits(rx)) {
            ch.RxFre.set(completedFreDigits(rx));
            r.note("RxFre", Reason::FrequencyShort, rx, ch.RxFre.cut());
        }
        repairChannel(r, ch);
        if (kept != i) rec.CHList[static_cast<std::size_t>(kept)] = ch;
        ++kept;
    }
    for (int i = kept; i < rec.CHCount; ++i)
        rec.CHList[static_cast<std::size_t>(i)] = CHInfo{};
    rec.CHCount = static_cast<Integer>(kept);

    repairFeatures(r, rec.Features);
    r.in(Record::RadioData);
    r.keepIn(rec.InitDisable, "InitDisable", 0, 1);
    return true;
}

// --- companion files ---------------------------------------------------------------------

std::string SideFilePath(const std::string& dataPath) {
    return dataPath.substr(0, dataPath.size() >= 3 ? dataPath.size() - 3 : 0) + "NVD";
}

std::string TestDataFilePath(const std::string& dataPath) {
    if (dataPath.size() <= 3) return {};
    return dataPath.substr(0, dataPath.size() - 4) + ".ted";
}

namespace {

// The side file, or ("V200", 1) when it is missing or not exactly 5 bytes. An alarm mode
// other than 0/1 cannot be packed and counts as malformed too.
FileHeadRec readSideFile(const std::string& dataPath) {
    FileHeadRec head;
    head.Version.set("V200");
    head.Flag = 1;
    auto bytes = ReadFileBytes(SideFilePath(dataPath), 64);
    if (!bytes || bytes->size() != kSideFileSize) return head;
    for (std::size_t i = 0; i < 4; ++i)
        head.Version.bytes[i] = static_cast<char>((*bytes)[i]);
    head.Flag = (*bytes)[4] <= 1 ? (*bytes)[4] : Byte{1};
    return head;
}

Bytes encodeSideFile(const FileHeadRec& head) {
    Bytes b(head.Version.bytes.begin(), head.Version.bytes.end());
    b.push_back(head.Flag);
    return b;
}

// The 16 calibration bytes of the companion file, or nothing when there is none.
std::optional<TestDataBytes> readTestDataFile(const std::string& dataPath) {
    const std::string path = TestDataFilePath(dataPath);
    if (path.empty()) return std::nullopt;
    auto bytes = ReadFileHead(path, kTestDataSize);
    if (!bytes || bytes->size() != kTestDataSize) return std::nullopt;
    TestDataBytes data{};
    std::copy(bytes->begin(), bytes->end(), data.begin());
    return data;
}

// Everything a data file load produces, before it touches the document.
struct LoadedFile {
    RadioDataRec stored; // as the file holds it
    RadioDataRec record; // repaired
    std::vector<RepairNote> repairs;
    FileHeadRec head;
    std::optional<TestDataBytes> testData;
    FileError error = FileError::None; // Unreadable: why
    std::uintmax_t size = 0;           // WrongSize: the size found
};

enum class LoadResult { Ok, WrongSize, Unreadable, Damaged };

LoadResult loadDataFile(const std::string& path, bool factoryMode, LoadedFile& out) {
    auto size = RegularFileSize(path);
    if (!size) {
        out.error = ReadProblem(path);
        return LoadResult::Unreadable;
    }
    out.size = *size;
    if (*size != kDataFileSize && *size != kDataFileShortSize) return LoadResult::WrongSize;
    auto bytes = ReadFileBytes(path, kDataFileSize);
    if (!bytes || !DecodeRadioData(*bytes, out.stored)) {
        out.error = ReadProblem(path);
        return LoadResult::Unreadable;
    }
    out.record = out.stored;
    if (!RepairLoadedRecord(out.record, &out.repairs)) return LoadResult::Damaged;
    out.head = readSideFile(path);
    if (factoryMode) out.testData = readTestDataFile(path);
    return LoadResult::Ok;
}

std::string bandCodeText(const Document& doc) {
    return std::to_string(BandCode(doc.BandText));
}

void showText(Document& doc, const std::string& text) {
    doc.host().messageText(text, MsgIcon::Warning, MsgButtons::Ok);
}

} // namespace

// --- document operations -------------------------------------------------------------------

bool OpenDataFile(Document& doc, const VersionTable& versions, const Language& lang, const Paths& paths,
                  const std::string& exeName) {
    Host& host = doc.host();
    const std::string path = doc.DocFileName;
    if (const FileError why = ReadProblem(path); why != FileError::None) {
        showText(doc, ReadProblemText(lang, path, why));
        return false;
    }
    auto head = ReadFileHead(path, 4);
    if (!head) {
        showText(doc, ReadProblemText(lang, path, FileError::Other));
        return false;
    }
    const std::string version(head->begin(), head->end());
    if (!VersionTable::IsValidVersion(version)) {
        showText(doc, NoVersionText(lang, path, version));
        return false;
    }
    const std::string dataVersion = CutText(version);
    if (!versions.IsCompatible(VersionTable::kOwnVersion, dataVersion)) {
        const std::string question =
            VersionTable::MismatchText(lang, VersionTable::kOwnVersion, dataVersion, 1);
        if (host.messageText(question, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
            versions.SwitchToVersion(dataVersion, paths, exeName, host);
        return false;
    }

    LoadedFile loaded;
    switch (loadDataFile(path, doc.FactoryMode, loaded)) {
    case LoadResult::WrongSize:
        showText(doc, WrongSizeText(lang, path, loaded.size));
        return false;
    case LoadResult::Unreadable:
        showText(doc, ReadProblemText(lang, path, loaded.error));
        return false;
    case LoadResult::Damaged:
        showText(doc, DamagedFileText(lang, path, loaded.repairs.back()));
        return false;
    case LoadResult::Ok:
        break;
    }

    // Nothing can fail from here on: the document changes as a whole. A repaired file's
    // snapshot is the file as stored, so the repairs count as changes: the user is asked
    // before anything is discarded, and the damaged file stays until the user saves.
    loaded.record.Version.set(VersionTable::kOwnVersion);
    loaded.stored.Version.set(VersionTable::kOwnVersion);
    doc.SavedData = loaded.repairs.empty() ? loaded.record : loaded.stored;
    doc.SavedFileHead = loaded.head;
    doc.FileHead = loaded.head;
    if (doc.FactoryMode) {
        // without a companion file the document keeps the calibration values it has
        if (loaded.testData) doc.TestData = *loaded.testData;
        doc.SavedTestData = doc.TestData;
    }
    doc.RadioData = loaded.record;
    doc.ApplyModelInfo();
    doc.IsNewDocument = false;
    if (!loaded.repairs.empty()) showText(doc, RepairReportText(lang, path, loaded.repairs));
    return true;
}

namespace {

// Writes the document; on failure failedPath and why tell which file and why.
bool writeDocument(Document& doc, std::string& failedPath, FileError& why) {
    // ModelInfo mirrors the model and band in every saved file; it is put back when the
    // save fails so that a failed save changes nothing.
    const ModelInfoRec before = doc.RadioData.ModelInfo;
    doc.SyncModelInfo();
    const std::string path = doc.DocFileName;
    failedPath = path;
    bool ok = WriteFileAtomic(path, EncodeRadioData(doc.RadioData), &why);
    if (ok) {
        failedPath = SideFilePath(path);
        ok = WriteFileAtomic(failedPath, encodeSideFile(doc.FileHead), &why);
    }
    if (ok && doc.FactoryMode) {
        const std::string ted = TestDataFilePath(path);
        failedPath = ted;
        if (!ted.empty()) ok = WriteFileAtomic(ted, Bytes(doc.TestData.begin(), doc.TestData.end()), &why);
    }
    if (!ok) {
        doc.RadioData.ModelInfo = before;
        return false;
    }
    doc.TakeSnapshot();
    doc.IsNewDocument = false;
    return true;
}

} // namespace

bool SaveDataFile(Document& doc, const Language& lang) {
    std::string failedPath;
    FileError why = FileError::None;
    if (writeDocument(doc, failedPath, why)) return true;
    showText(doc, WriteProblemText(lang, failedPath, why));
    return false;
}

bool SaveDataFile(Document& doc) {
    std::string failedPath;
    FileError why = FileError::None;
    if (writeDocument(doc, failedPath, why)) return true;
    doc.host().message(kMsgFileError, MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

namespace {

void loadTemplate(Document& doc, const Paths& paths, const Language* lang) {
    namespace fs = std::filesystem;
    const std::string defaultName = "KX517_4.dat";
    const std::string own =
        (fs::path(paths.initDir()) / (doc.ModelCode + "_" + bandCodeText(doc) + ".dat")).string();
    const bool full = FileExists(own);
    if (!full && defaultName.rfind(doc.ModelCode + "_", 0) != 0) return; // no template for this model
    const std::string path = full ? own : (fs::path(paths.initDir()) / defaultName).string();
    if (!full && !FileExists(path)) return;

    LoadedFile loaded;
    switch (loadDataFile(path, doc.FactoryMode, loaded)) {
    case LoadResult::WrongSize:
        if (lang)
            showText(doc, WrongSizeText(*lang, path, loaded.size));
        else
            doc.host().message(kMsgWrongFileSize, MsgIcon::Warning, MsgButtons::Ok);
        return;
    case LoadResult::Unreadable:
    case LoadResult::Damaged:
        doc.TakeSnapshot();
        return;
    case LoadResult::Ok:
        break;
    }

    doc.SavedData = loaded.record;
    if (doc.FactoryMode) {
        if (loaded.testData) doc.TestData = *loaded.testData;
        doc.SavedTestData = doc.TestData;
    }
    if (full) {
        doc.SavedFileHead = loaded.head;
        doc.FileHead = loaded.head;
        doc.RadioData = doc.SavedData;
        doc.ApplyModelInfo();
        return;
    }
    // Partial load: the template's settings over the document's channels and model. The
    // snapshot keeps the template record, so the document counts as changed.
    doc.SavedFileHead = doc.FileHead;
    doc.SyncModelInfo();
    doc.RadioData.Features = loaded.record.Features;
    doc.RadioData.FMRadio = loaded.record.FMRadio;
    doc.RadioData.TestFre = loaded.record.TestFre;
}

} // namespace

void LoadTemplate(Document& doc, const Paths& paths, const Language& lang) {
    loadTemplate(doc, paths, &lang);
}

void LoadTemplate(Document& doc, const Paths& paths) {
    loadTemplate(doc, paths, nullptr);
}

} // namespace kx
