// Pack and unpack of the memory image. The byte positions come from image_layout.h; this
// file holds the conversions between record values and stored bytes, and the repairs that
// keep an arbitrary image from putting out-of-range values into the records.

#include "model/image.h"

#include <algorithm>
#include <string>

#include "model/fixed_text.h"
#include "model/frequency.h"
#include "model/image_layout.h"
#include "model/tones.h"

namespace kx {

namespace L = layout;

// The layout offsets assume these sizes; a change to either array type stops the build here rather
// than packing at wrong positions.
static_assert(sizeof(EEPImage) == 2832 && sizeof(RadioInfoBuf) == 496);

namespace {

// --- field access ------------------------------------------------------------------------

unsigned Get(const EEPImage& img, std::size_t base, L::Field f) {
    // A field that falls outside the image reads as 0, so a layout offset past the end never reads
    // beyond the array.
    std::size_t at = base + f.offset;
    return at < img.size() ? f.bits.get(img[at]) : 0;
}

void Put(EEPImage& img, std::size_t base, L::Field f, int value) {
    // Writes that fall outside the image are dropped without notice.
    std::size_t at = base + f.offset;
    if (at < img.size()) f.bits.put(img[at], static_cast<unsigned>(value));
}

// Absolute fields in the settings areas use base 0; channel fields pass the slot start as base.
unsigned Get(const EEPImage& img, L::Field f) {
    return Get(img, 0, f);
}
void Put(EEPImage& img, L::Field f, int value) {
    Put(img, 0, f, value);
}

Byte GetByte(const EEPImage& img, std::size_t at) {
    return at < img.size() ? img[at] : Byte{0};
}

// Integer fields stored in one byte keep their low 8 bits; the editors keep them in range.
void PutByte(EEPImage& img, std::size_t at, int value) {
    // Example: 300 is stored as 44.
    if (at < img.size()) img[at] = static_cast<std::uint8_t>(value & 0xFF);
}

// --- channel slots -----------------------------------------------------------------------

bool MapBit(const EEPImage& img, std::size_t map, std::size_t slot) {
    // Bit slot%8 of byte slot/8, low bit first: slot 10 is bit 2 of the map's second byte. In the
    // used map a clear bit marks a used slot; in the skip map a set bit means ScanSkip.
    return (img[map + slot / 8] >> (slot % 8)) & 1u;
}

// Clearing a used-map bit marks the slot used; clearing a skip-map bit marks the channel as
// scanned.
void ClearMapBit(EEPImage& img, std::size_t map, std::size_t slot) {
    img[map + slot / 8] = static_cast<std::uint8_t>(img[map + slot / 8] & ~(1u << (slot % 8)));
}

struct StoredTone {
    std::uint8_t byte;
    bool inverted;
};

// A code outside 0..282 cannot be stored: it goes out as "no tone".
StoredTone ToneToStore(int code) {
    if (!IsToneCode(code)) return {0, false};
    // Codes from kFirstDcsInverted upward are stored shifted down by InvertedShift with the
    // inverted flag set; ToneFromStore adds the shift back.
    if (code >= kFirstDcsInverted)
        return {static_cast<std::uint8_t>(code - L::ToneStore::InvertedShift), true};
    return {static_cast<std::uint8_t>(code), false};
}

// A byte and flag that give no code (above 282) read as "no tone".
Integer ToneFromStore(std::uint8_t byte, bool inverted) {
    int code = inverted ? byte + L::ToneStore::InvertedShift : byte;
    return static_cast<Integer>(IsToneCode(code) ? code : kToneNone);
}

// Decimal value of the leading digits of a stored frequency text (8 digits at most).
std::uint32_t DigitsValue(std::string_view digits) {
    // Reading stops at the first non-digit: "44600625" gives 44600625, "446x" gives 446 and
    // "FFFFFFFF" gives 0.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < digits.size() && i < 8 && digits[i] >= '0' && digits[i] <= '9'; ++i)
        v = v * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    return v;
}

void PackChannel(Document& doc, CHInfo& ch, EEPImage& img) {
    std::string rx = ch.RxFre.cut();
    // IsEmpty is recomputed from RxFre on every pack. A channel with no frequency, or with a
    // number outside 1..SlotCount, writes nothing, so its slot is left as it was.
    ch.IsEmpty = IsNoFrequency(rx) ? 1 : 0;
    if (ch.CHNo < 1 || ch.CHNo > static_cast<int>(L::Image::SlotCount) || ch.IsEmpty) return;
    // Channel number n lives in slot n-1, whatever its index in CHList.
    std::size_t slot = static_cast<std::size_t>(ch.CHNo - 1);
    std::size_t s = L::Image::Slots + slot * L::Image::SlotSize;

    // Clearing the used bit is what makes UnpackImage read this slot back; a skip bit is cleared
    // only for a channel that is scanned.
    ClearMapBit(img, L::Image::UsedMap, slot);
    if (ch.ScanSkip == 0) ClearMapBit(img, L::Image::SkipMap, slot);

    std::uint32_t rxValue = DigitsValue(rx);
    // The transmit frequency as the channel table shows it (a negative sum counts by its
    // absolute value); a channel without a readable one transmits on its receive frequency.
    std::string txDigits = FreToDigits(TxDisplay(ch, 0, doc.BandLimit, doc.host()), doc.BandLimit);
    // When TxDisplay is empty (no readable receive frequency), the transmit field falls back to
    // the receive value, so both fields then carry the same count.
    std::uint32_t txValue = txDigits.empty() ? rxValue : DigitsValue(txDigits);
    // Both frequencies go out as 32-bit counts of 10 Hz units: 446.00625 MHz is 44600625.
    PutBE32(img, s + L::Slot::RxFre, rxValue);
    PutBE32(img, s + L::Slot::TxFre, txValue);

    StoredTone rxTone = ToneToStore(ch.RxTone), txTone = ToneToStore(ch.TxTone);
    // The tone bytes go in whole, while the inverted flags are bit fields written after the slot's
    // flag bytes are zeroed.
    PutByte(img, s + L::Slot::RxTone, rxTone.byte);
    PutByte(img, s + L::Slot::TxTone, txTone.byte);
    // Bytes 10 to 12 of the slot are zeroed so that nothing of their earlier content survives
    // beside the flag fields written after them.
    for (std::size_t b = 10; b <= 12; ++b)
        img[s + b] = 0;
    Put(img, s, L::Slot::RxInverted, rxTone.inverted);
    Put(img, s, L::Slot::TxInhibit, ch.TxInhibit);
    Put(img, s, L::Slot::ScramTalk, ch.ScramTalk);
    Put(img, s, L::Slot::VoiceEncrypt, ch.VoiceEncrypt);
    Put(img, s, L::Slot::BusyLock, ch.BusyLock);
    Put(img, s, L::Slot::RxStep, ch.RxStep);
    Put(img, s, L::Slot::TxInverted, txTone.inverted);
    Put(img, s, L::Slot::Talkaround, ch.Talkaround);
    Put(img, s, L::Slot::SignalLogic, ch.SignalLogic);
    Put(img, s, L::Slot::Whisper, ch.Whisper);
    Put(img, s, L::Slot::PTTID, ch.PTTID);
    Put(img, s, L::Slot::TxStep, ch.TxStep);
    Put(img, s, L::Slot::CHSpacing, ch.CHSpacing);
    Put(img, s, L::Slot::OptSignal, ch.OptSignal);
    Put(img, s, L::Slot::Compander, ch.Compander);
    Put(img, s, L::Slot::Scrambler, ch.Scrambler);
    Put(img, s, L::Slot::TxPower, ch.TxPower);
    PutByte(img, s + L::Slot::AutoDial1, ch.AutoDial1);
    PutByte(img, s + L::Slot::AutoDial2, ch.AutoDial2);
    // The direction byte is zeroed first for the same reason; UnpackChannel ignores it and derives
    // the direction from the two frequencies.
    img[s + L::Slot::OffsetDir.offset] = 0;
    Put(img, s, L::Slot::OffsetDir, ch.OffsetDir);
}

CHInfo UnpackChannel(Document& doc, const EEPImage& img, std::size_t slot) {
    std::size_t s = L::Image::Slots + slot * L::Image::SlotSize;
    CHInfo ch{};
    // Slot n becomes channel n+1; IsEmpty is 0 because only used slots are unpacked.
    ch.CHNo = static_cast<Integer>(slot + 1);
    ch.IsEmpty = 0;
    // Eight digits with leading zeros also for frequencies under 100 MHz, so the value
    // reads back as the same frequency; values of 1000 MHz or more read as 999.99999.
    std::uint32_t rxValue = GetBE32(img, s + L::Slot::RxFre);
    std::uint32_t txValue = GetBE32(img, s + L::Slot::TxFre);
    ch.RxFre.set(FreDigitsOfUnits(rxValue));

    // Each tone byte pairs with its own inverted flag bit; a combination that gives no valid code
    // reads as no tone.
    ch.RxTone = ToneFromStore(GetByte(img, s + L::Slot::RxTone), Get(img, s, L::Slot::RxInverted));
    ch.TxTone = ToneFromStore(GetByte(img, s + L::Slot::TxTone), Get(img, s, L::Slot::TxInverted));
    ch.TxInhibit = static_cast<Integer>(Get(img, s, L::Slot::TxInhibit));
    ch.ScramTalk = static_cast<Integer>(Get(img, s, L::Slot::ScramTalk));
    ch.VoiceEncrypt = static_cast<Integer>(Get(img, s, L::Slot::VoiceEncrypt));
    ch.BusyLock = static_cast<Integer>(Get(img, s, L::Slot::BusyLock));
    ch.RxStep = static_cast<Integer>(Get(img, s, L::Slot::RxStep));
    ch.Talkaround = static_cast<Integer>(Get(img, s, L::Slot::Talkaround));
    ch.SignalLogic = static_cast<Integer>(Get(img, s, L::Slot::SignalLogic));
    ch.Whisper = static_cast<Integer>(Get(img, s, L::Slot::Whisper));
    ch.PTTID = static_cast<Integer>(Get(img, s, L::Slot::PTTID));
    ch.TxStep = static_cast<Integer>(Get(img, s, L::Slot::TxStep));
    ch.CHSpacing = static_cast<Integer>(Get(img, s, L::Slot::CHSpacing));
    ch.OptSignal = static_cast<Integer>(Get(img, s, L::Slot::OptSignal));
    ch.Compander = static_cast<Integer>(Get(img, s, L::Slot::Compander));
    ch.Scrambler = static_cast<Integer>(Get(img, s, L::Slot::Scrambler));
    ch.TxPower = static_cast<Integer>(Get(img, s, L::Slot::TxPower));
    ch.AutoDial1 = GetByte(img, s + L::Slot::AutoDial1);
    ch.AutoDial2 = GetByte(img, s + L::Slot::AutoDial2);
    ch.ScanSkip = MapBit(img, L::Image::SkipMap, slot) ? 1 : 0;

    // The direction byte is not trusted: offset and direction follow from the two
    // frequencies. A transmit value that 8 digits cannot hold (an erased FF FF FF FF)
    // reads as simplex.
    std::string rxText = DigitsToFre(ch.RxFre.cut(), doc.BandLimit, doc.host());
    std::string txText =
        txValue > 99999999u ? rxText : DigitsToFre(FreDigitsOfUnits(txValue), doc.BandLimit, doc.host());
    // With an empty old offset, equal frequencies give direction 0 and offset "0000000"; rx
    // 44600625 and tx 45100625 give direction 2 and "0500000".
    TxOffset o = OffsetFromTx(ch.RxFre.cut(), txText, 0, "", 0, doc.BandLimit, doc.host());
    ch.OffsetFre = o.OffsetFre;
    ch.OffsetDir = o.OffsetDir;
    return ch;
}

// --- test pairs ----------------------------------------------------------------------------

void PutTestFre(EEPImage& img, std::size_t at, const FreText& fre) {
    std::string t = fre.cut();
    // An empty test frequency is written as 0xFF bytes; a shorter text is padded on the right with
    // '0', so "4460" is written as 44600000.
    if (t.empty()) {
        PutFieldText(img, at, L::TestPair::FreBytes, "", 0xFF);
        return;
    }
    t.resize(8, '0');
    PutNibbleDigits(img, at, L::TestPair::FreBytes, t);
}

// 8 decimal digits; four 0x00 bytes and anything that is not decimal read as "FFFFFFFF"
// (no frequency), so no caller ever meets a stored frequency with hexadecimal letters.
void GetTestFre(const EEPImage& img, std::size_t at, FreText& fre) {
    std::string t = GetNibbleDigits(img, at, 2 * L::TestPair::FreBytes);
    bool decimal = std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    // All-zero bytes and any non-decimal nibble both read as "FFFFFFFF", so test frequencies reach
    // the editors either as 8 decimal digits or as the no-frequency marker.
    fre.set(t == "00000000" || !decimal ? kNoFrequency : t);
}

TestFreInfo& TestPairRecord(Document& doc, std::size_t n) {
    // Pairs below the size of RadioData.TestFre live in that record, and the rest live in
    // TestFreExtra, which data files do not save. The static_assert below ties the two sizes to
    // the image's pair count, so every pair index used here has a record.
    return n < doc.RadioData.TestFre.size() ? doc.RadioData.TestFre[n]
                                            : doc.TestFreExtra[n - doc.RadioData.TestFre.size()];
}
static_assert(std::tuple_size_v<decltype(RadioDataRec::TestFre)> +
                  std::tuple_size_v<decltype(Document::TestFreExtra)> ==
              L::Image::TestPairCount);

// --- DTMF codes and ID -------------------------------------------------------------------

void PutCode(EEPImage& img, std::size_t at, const DTMFCode& code) {
    // Len is held to 0..MaxLen, and the text is cut or '0'-padded to that length. '*' and '#'
    // become the nibble letters E and F, so "12*" with Len 4 is written as the nibbles 1 2 E 0.
    int len = std::clamp<int>(code.Len, 0, L::CodeSlot::MaxLen);
    std::string t = code.Code.cut();
    std::replace(t.begin(), t.end(), '*', 'E');
    std::replace(t.begin(), t.end(), '#', 'F');
    t.resize(static_cast<std::size_t>(len), '0');
    PutByte(img, at + L::CodeSlot::Len, len);
    // An odd count is completed with a 0 nibble; bytes after the digits stay erased.
    PutNibbleDigits(img, at + L::CodeSlot::Digits, (t.size() + 1) / 2, t);
}

DTMFCode GetCode(const EEPImage& img, std::size_t at) {
    DTMFCode code;
    int len = GetByte(img, at + L::CodeSlot::Len);
    // GetCode reverses PutCode. A length byte above MaxLen, such as an erased 0xFF, reads as an
    // empty code.
    if (len > L::CodeSlot::MaxLen) len = 0;
    std::string t = GetNibbleDigits(img, at + L::CodeSlot::Digits, static_cast<std::size_t>(len));
    std::replace(t.begin(), t.end(), 'E', '*');
    std::replace(t.begin(), t.end(), 'F', '#');
    code.Len = static_cast<Integer>(len);
    code.Code.set(t);
    return code;
}

int ValidIdLen(int len) {
    // A stored ID length outside MinLen..MaxLen falls back to DefaultLen, both on pack and on
    // unpack.
    return len >= L::DtmfId::MinLen && len <= L::DtmfId::MaxLen ? len : L::DtmfId::DefaultLen;
}

// Single code slots in order: 0 BOT, 1 EOT, 2 Stun, 3 Kill, as PackSettings and UnpackSettings use
// them.
std::size_t SingleCodeSlot(int k) {
    return L::Image::CodeSlots + static_cast<std::size_t>(k) * L::Image::CodeSlotSize;
}
std::size_t GroupCodeSlot(std::size_t k) {
    return L::Image::GroupCodeSlots + k * L::Image::CodeSlotSize;
}

// --- settings ----------------------------------------------------------------------------

void PackSettings(Document& doc, EEPImage& img) {
    const FeatureSet& f = doc.RadioData.Features;
    const OptFeatRec& o = f.OptFeat;
    // The four OptFeat bytes hold packed bit fields; they are zeroed so that no earlier content
    // survives beside the fields put after them.
    for (std::size_t a = L::Image::OptFeat; a < L::Image::OptFeat + 4; ++a)
        img[a] = 0;
    Put(img, L::OptFeat::SqlLevel, o.SqlLevel);
    Put(img, L::OptFeat::VoicePrompt, o.VoicePrompt);
    Put(img, L::OptFeat::VoiceVolume, o.VoiceVolume);
    Put(img, L::OptFeat::WiredClone, o.WiredClone);
    Put(img, L::OptFeat::BatterySave, o.BatterySave);
    Put(img, L::OptFeat::VOXEnable, o.VOXEnable);
    Put(img, L::OptFeat::VOXTone, o.VOXTone);
    Put(img, L::OptFeat::CHLock, o.CHLock);
    Put(img, L::OptFeat::GroupSelect, o.GroupSelect);
    Put(img, L::OptFeat::TOTPreAlert, o.TOTPreAlert);
    Put(img, L::OptFeat::TailElimMode, o.TailElimMode);
    Put(img, L::OptFeat::NoSigTailElim, o.NoSigTailElim);
    // InitDisable is held in RadioData rather than in OptFeat, but it is stored in the OptFeat
    // area of the image.
    Put(img, L::OptFeat::InitDisable, doc.RadioData.InitDisable);
    PutByte(img, L::OptFeat::TOT, o.TOT);
    PutByte(img, L::OptFeat::TOTRekey, o.TOTRekey);
    PutByte(img, L::OptFeat::TOTReset, o.TOTReset);
    // As with the OptFeat bytes, the byte holding VOXDelay is zeroed before its field is put.
    img[L::OptFeat::VOXDelay.offset] = 0;
    Put(img, L::OptFeat::VOXDelay, o.VOXDelay);
    Put(img, L::OptFeat::VOXLevel, o.VOXLevel);
    PutByte(img, L::OptFeat::CHGroup, o.CHGroup);

    const DTMFSetRec& d = f.DTMFSet;
    PutByte(img, L::Dtmf::DTMFRate, d.DTMFRate);
    PutByte(img, L::Dtmf::FirstDigitTime, d.FirstDigitTime);
    PutByte(img, L::Dtmf::FirstDigitDelay, d.FirstDigitDelay);
    PutByte(img, L::Dtmf::StarHashTime, d.StarHashTime);
    PutByte(img, L::Dtmf::DKey, d.DKey);
    img[L::Dtmf::SideTone.offset] = 0;
    Put(img, L::Dtmf::SideTone, d.SideTone);
    Put(img, L::Dtmf::CallAlert, d.CallAlert);
    img[L::Dtmf::GroupCode.offset] = 0;
    Put(img, L::Dtmf::GroupCode, d.GroupCode);
    PutByte(img, L::Dtmf::AutoReset, d.AutoReset);

    // The ID text is cut or '0'-padded to its length, then '0'-padded to IdDigitCount: with length
    // 3 and text "12", the digits are "120" followed by zeros. The length byte tells the reader
    // how many digits to keep.
    int idLen = ValidIdLen(d.IDLen);
    std::string id = d.IDCode.cut();
    id.resize(static_cast<std::size_t>(idLen), '0');
    id.resize(L::Image::IdDigitCount, '0');
    PutNibbleDigits(img, L::Image::IdDigits, L::Image::IdDigitCount / 2, id);
    PutByte(img, L::Image::IdLen, idLen);
    PutCode(img, SingleCodeSlot(0), d.BOTCode);
    PutCode(img, SingleCodeSlot(1), d.EOTCode);
    PutCode(img, SingleCodeSlot(2), d.StunCode);
    PutCode(img, SingleCodeSlot(3), d.KillCode);
    for (std::size_t k = 0; k < L::Image::GroupCodeCount; ++k)
        PutCode(img, GroupCodeSlot(k), d.GroupCodes[k]);

    // Each embedded message line is written with fill byte 0x00.
    for (std::size_t k = 0; k < L::Image::EmbLineCount; ++k)
        PutFieldText(img, L::Image::EmbMsg + k * L::Image::EmbLineSize, L::Image::EmbLineSize,
                     f.EmbMsg[k].cut(), 0x00);

    const KeySetRec& k = f.KeySet;
    PutByte(img, L::Keys::LongPressTime, k.LongPressTime);
    PutByte(img, L::Keys::EmgLongPressTime, k.EmgLongPressTime);
    PutByte(img, L::Keys::Key1Long, k.Key1Long);
    PutByte(img, L::Keys::Key1Short, k.Key1Short);
    PutByte(img, L::Keys::Key2Long, k.Key2Long);
    PutByte(img, L::Keys::Key2Short, k.Key2Short);

    const ScanSetRec& sc = f.ScanSet;
    img[L::Scan::ScanMode.offset] = 0;
    Put(img, L::Scan::ScanMode, sc.ScanMode);
    Put(img, L::Scan::ScanTone, sc.ScanTone);
    Put(img, L::Scan::PriorityCH, sc.PriorityCH);
    Put(img, L::Scan::ReturnCH, sc.ReturnCH);
    PutByte(img, L::Scan::Pri1Group, sc.Pri1Group);
    PutByte(img, L::Scan::Pri1CH, sc.Pri1CH);
    PutByte(img, L::Scan::Pri2Group, sc.Pri2Group);
    PutByte(img, L::Scan::Pri2CH, sc.Pri2CH);
    PutByte(img, L::Scan::LookBackA, sc.LookBackA);
    PutByte(img, L::Scan::LookBackB, sc.LookBackB);
    PutByte(img, L::Scan::RxResume, sc.RxResume);
    PutByte(img, L::Scan::TxResume, sc.TxResume);

    const AlertSetRec& a = f.AlertSet;
    img[L::Alert::AlarmMode.offset] = 0;
    // The alarm mode is kept in the document's FileHead.Flag, not in AlertSet, yet it is packed
    // here with the alert fields.
    Put(img, L::Alert::AlarmMode, doc.FileHead.Flag);
    Put(img, L::Alert::CHSelect, a.CHSelect);
    Put(img, L::Alert::EmgIDType, a.EmgIDType);
    Put(img, L::Alert::EmgAlarm, a.EmgAlarm);
    PutByte(img, L::Alert::EmgGroup, a.EmgGroup);
    PutByte(img, L::Alert::EmgCH, a.EmgCH);
    PutByte(img, L::Alert::EmgIDGroup, a.EmgIDGroup);
    PutByte(img, L::Alert::AlarmTime, a.AlarmTime);
    PutByte(img, L::Alert::AlertTxTime, a.AlertTxTime);
    PutByte(img, L::Alert::AlertRxTime, a.AlertRxTime);
    PutByte(img, L::Alert::AlertPeriod, a.AlertPeriod);
}

Integer I(unsigned v) {
    return static_cast<Integer>(v);
}

void UnpackSettings(Document& doc, const EEPImage& img) {
    FeatureSet& f = doc.RadioData.Features;
    OptFeatRec& o = f.OptFeat;
    o.SqlLevel = I(Get(img, L::OptFeat::SqlLevel));
    o.VoicePrompt = I(Get(img, L::OptFeat::VoicePrompt));
    o.VoiceVolume = I(Get(img, L::OptFeat::VoiceVolume));
    o.WiredClone = I(Get(img, L::OptFeat::WiredClone));
    o.BatterySave = I(Get(img, L::OptFeat::BatterySave));
    o.VOXEnable = I(Get(img, L::OptFeat::VOXEnable));
    o.VOXTone = I(Get(img, L::OptFeat::VOXTone));
    o.CHLock = I(Get(img, L::OptFeat::CHLock));
    o.GroupSelect = I(Get(img, L::OptFeat::GroupSelect));
    o.TOTPreAlert = I(Get(img, L::OptFeat::TOTPreAlert));
    o.TailElimMode = I(Get(img, L::OptFeat::TailElimMode));
    o.NoSigTailElim = I(Get(img, L::OptFeat::NoSigTailElim));
    doc.RadioData.InitDisable = I(Get(img, L::OptFeat::InitDisable));
    o.TOT = GetByte(img, L::OptFeat::TOT);
    o.TOTRekey = GetByte(img, L::OptFeat::TOTRekey);
    o.TOTReset = GetByte(img, L::OptFeat::TOTReset);
    // A VOXDelay above MaxVOXDelay is held to it, so an arbitrary image cannot put a larger delay
    // into the record.
    o.VOXDelay = I(std::min(Get(img, L::OptFeat::VOXDelay), L::OptFeat::MaxVOXDelay));
    o.VOXLevel = I(Get(img, L::OptFeat::VOXLevel));
    o.CHGroup = GetByte(img, L::OptFeat::CHGroup);

    DTMFSetRec& d = f.DTMFSet;
    d.DTMFRate = GetByte(img, L::Dtmf::DTMFRate);
    d.FirstDigitTime = GetByte(img, L::Dtmf::FirstDigitTime);
    d.FirstDigitDelay = GetByte(img, L::Dtmf::FirstDigitDelay);
    d.StarHashTime = GetByte(img, L::Dtmf::StarHashTime);
    d.DKey = GetByte(img, L::Dtmf::DKey);
    d.SideTone = I(Get(img, L::Dtmf::SideTone));
    d.CallAlert = I(Get(img, L::Dtmf::CallAlert));
    d.GroupCode = I(Get(img, L::Dtmf::GroupCode));
    d.AutoReset = GetByte(img, L::Dtmf::AutoReset);
    d.IDLen = static_cast<Integer>(ValidIdLen(GetByte(img, L::Image::IdLen)));
    // Only IDLen digits are read back, so the '0' padding that PackSettings adds after them is
    // ignored.
    d.IDCode.set(GetNibbleDigits(img, L::Image::IdDigits, static_cast<std::size_t>(d.IDLen)));
    d.BOTCode = GetCode(img, SingleCodeSlot(0));
    d.EOTCode = GetCode(img, SingleCodeSlot(1));
    d.StunCode = GetCode(img, SingleCodeSlot(2));
    d.KillCode = GetCode(img, SingleCodeSlot(3));
    for (std::size_t k = 0; k < L::Image::GroupCodeCount; ++k)
        d.GroupCodes[k] = GetCode(img, GroupCodeSlot(k));

    // A line ends at the first 0xFF; a 0x00 ends its cut value.
    for (std::size_t k = 0; k < L::Image::EmbLineCount; ++k)
        f.EmbMsg[k].set(GetFieldText(img, L::Image::EmbMsg + k * L::Image::EmbLineSize, L::Image::EmbLineSize,
                                     false, true));

    KeySetRec& k = f.KeySet;
    k.LongPressTime = GetByte(img, L::Keys::LongPressTime);
    k.EmgLongPressTime = GetByte(img, L::Keys::EmgLongPressTime);
    k.Key1Long = GetByte(img, L::Keys::Key1Long);
    k.Key1Short = GetByte(img, L::Keys::Key1Short);
    k.Key2Long = GetByte(img, L::Keys::Key2Long);
    k.Key2Short = GetByte(img, L::Keys::Key2Short);

    ScanSetRec& sc = f.ScanSet;
    sc.ScanMode = static_cast<Byte>(Get(img, L::Scan::ScanMode));
    sc.ScanTone = static_cast<Byte>(Get(img, L::Scan::ScanTone));
    sc.PriorityCH = static_cast<Byte>(Get(img, L::Scan::PriorityCH));
    sc.ReturnCH = static_cast<Byte>(Get(img, L::Scan::ReturnCH));
    sc.Pri1Group = GetByte(img, L::Scan::Pri1Group);
    sc.Pri1CH = GetByte(img, L::Scan::Pri1CH);
    sc.Pri2Group = GetByte(img, L::Scan::Pri2Group);
    sc.Pri2CH = GetByte(img, L::Scan::Pri2CH);
    sc.LookBackA = GetByte(img, L::Scan::LookBackA);
    sc.LookBackB = GetByte(img, L::Scan::LookBackB);
    sc.RxResume = GetByte(img, L::Scan::RxResume);
    sc.TxResume = GetByte(img, L::Scan::TxResume);

    AlertSetRec& a = f.AlertSet;
    // The alarm mode is read back into FileHead.Flag, as PackSettings took it.
    doc.FileHead.Flag = static_cast<Byte>(Get(img, L::Alert::AlarmMode));
    a.CHSelect = static_cast<Byte>(Get(img, L::Alert::CHSelect));
    a.EmgIDType = static_cast<Byte>(Get(img, L::Alert::EmgIDType));
    a.EmgAlarm = static_cast<Byte>(Get(img, L::Alert::EmgAlarm));
    a.EmgGroup = GetByte(img, L::Alert::EmgGroup);
    a.EmgCH = GetByte(img, L::Alert::EmgCH);
    a.EmgIDGroup = GetByte(img, L::Alert::EmgIDGroup);
    a.AlarmTime = GetByte(img, L::Alert::AlarmTime);
    a.AlertTxTime = GetByte(img, L::Alert::AlertTxTime);
    a.AlertRxTime = GetByte(img, L::Alert::AlertRxTime);
    a.AlertPeriod = GetByte(img, L::Alert::AlertPeriod);
}

std::string InfoText(const RadioInfoBuf& buf, L::RadioInfo::Text t) {
    return GetFieldText(buf, t.offset, t.size, true, true);
}

} // namespace

void ClearImage(EEPImage& image) {
    // 0xFF is the erased state: every used-map bit is set, so an image cleared here holds no
    // channels.
    image.fill(0xFF);
}

void PackImage(Document& doc, EEPImage& image) {
    // Only the bytes before PackFillEnd are reset to 0xFF; those from PackFillEnd on keep what the
    // image held.
    std::fill(image.begin(), image.begin() + L::Image::PackFillEnd, std::uint8_t{0xFF});

    // Only entries 0..CHCount-1 are packed; each goes to the slot of its own CHNo, and PackChannel
    // also updates its IsEmpty.
    int n = doc.channelCount();
    for (int i = 0; i < n; ++i)
        PackChannel(doc, doc.RadioData.CHList[static_cast<std::size_t>(i)], image);

    for (std::size_t p = 0; p < L::Image::TestPairCount; ++p) {
        const TestFreInfo& pair = TestPairRecord(doc, p);
        std::size_t at = L::Image::TestPairs + p * L::Image::TestPairSize;
        PutTestFre(image, at + L::TestPair::RxFre, pair.RxFre);
        PutTestFre(image, at + L::TestPair::TxFre, pair.TxFre);
    }

    // SyncModelInfo runs before the model code and band byte are written, so they come from
    // ModelInfo as SyncModelInfo leaves it.
    doc.SyncModelInfo();
    PutFieldText(image, L::Image::ModelCode, L::Image::ModelCodeSize, doc.RadioData.ModelInfo.Model.cut(),
                 0x00);
    PutByte(image, L::Image::BandCode, doc.RadioData.ModelInfo.BandCode);
    // A fixed version text is written whatever the image held.
    PutFieldText(image, L::Image::Version, L::Image::VersionSize, "V200", 0x00);

    PackSettings(doc, image);
}

void UnpackImage(Document& doc, const EEPImage& image) {
    RadioDataRec& rd = doc.RadioData;
    // The channel list is emptied first, so a slot that is free in the image leaves no channel
    // behind from the previous document.
    rd.CHList.fill(CHInfo{});
    rd.CHCount = 0;

    // The model area first: the band limits it brings are those the channels are read
    // against.
    rd.ModelInfo.Model.set(GetFieldText(image, L::Image::ModelCode, L::Image::ModelCodeSize, true, true));
    rd.ModelInfo.BandCode = GetByte(image, L::Image::BandCode);
    doc.ApplyModelInfo();

    // Used slots are appended in slot order, so CHList stays ordered by CHNo, but index and number
    // need not match: used slots 0 and 4 give CHList[0] as channel 1 and CHList[1] as channel 5.
    for (std::size_t slot = 0; slot < L::Image::SlotCount; ++slot) {
        if (MapBit(image, L::Image::UsedMap, slot)) continue;
        rd.CHList[static_cast<std::size_t>(rd.CHCount)] = UnpackChannel(doc, image, slot);
        ++rd.CHCount;
    }

    for (std::size_t p = 0; p < L::Image::TestPairCount; ++p) {
        TestFreInfo& pair = TestPairRecord(doc, p);
        std::size_t at = L::Image::TestPairs + p * L::Image::TestPairSize;
        GetTestFre(image, at + L::TestPair::RxFre, pair.RxFre);
        GetTestFre(image, at + L::TestPair::TxFre, pair.TxFre);
    }

    // Settings and radio flags follow the channels; ApplyRadioFlags, also callable on its own,
    // runs last.
    UnpackSettings(doc, image);
    ApplyRadioFlags(doc, image);
}

void ApplyRadioFlags(Document& doc, const EEPImage& image) {
    // Each capability is one bit group of the flag byte. A SetFlags entry that is still 0 takes
    // the radio's value; a nonzero entry, as persisted in Setting.ini, is kept.
    std::uint8_t flags = image[L::Image::RadioFlags];
    for (std::size_t k = 0; k < doc.RadioCaps.size(); ++k) {
        doc.RadioCaps[k] = static_cast<Byte>(L::RadioFlags::Cap[k].get(flags));
        if (doc.SetFlags[k] == 0) doc.SetFlags[k] = doc.RadioCaps[k];
    }
}

void UnpackRadioInfo(Document& doc, const RadioInfoBuf& info, const EEPImage& image) {
    RadioInfoRec& r = doc.RadioInfo;
    // The model code's cut value: a code padded with blanks names the same model.
    r.RadioModel = CutText(GetFieldText(image, L::Image::ModelCode, L::Image::ModelCodeSize, true, true));
    // The band byte is taken raw, unlike the model code.
    r.RadioBand = image[L::Image::BandCode];
    // The remaining fields come from the separate info buffer, not from the image.
    r.SalesArea = InfoText(info, L::RadioInfo::SalesArea);
    r.BatchNo = InfoText(info, L::RadioInfo::BatchNo);
    r.CustCode = InfoText(info, L::RadioInfo::CustCode);
    r.SerialNo = InfoText(info, L::RadioInfo::SerialNo);
    r.MakeDate = InfoText(info, L::RadioInfo::MakeDate);
    r.RepairDate = InfoText(info, L::RadioInfo::RepairDate);
    r.RepairNote = InfoText(info, L::RadioInfo::RepairNote);
    r.DealerCode = InfoText(info, L::RadioInfo::DealerCode);
    r.StockDate = InfoText(info, L::RadioInfo::StockDate);
    r.SaleDate = InfoText(info, L::RadioInfo::SaleDate);
    r.Handler = InfoText(info, L::RadioInfo::Handler);
}

} // namespace kx
