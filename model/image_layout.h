#pragma once
// Byte layout of the radio's memory image and of its radio information area.
//
// Every address and bit field the codec touches is named here once. Addresses are image
// offsets; the offsets of the repeated records (channel slot, DTMF code slot, test pair,
// message line) are relative to the start of their record. Bit 7 is the most significant
// bit of a byte.

#include <cstddef>

#include "model/bytes.h"

namespace kx::layout {

// An addressed bit field: the byte at `offset` and the bits of it.
struct Field {
    std::size_t offset;
    BitField bits;
};

// The image map.
struct Image {
    static constexpr std::size_t Size = 2832;

    static constexpr std::size_t Slots = 0x000; // 128 channel slots, slot n holds CHNo n + 1
    static constexpr std::size_t SlotCount = 128;
    static constexpr std::size_t SlotSize = 16;
    static constexpr std::size_t UsedMap = 0x800; // bit (n mod 8) of byte n div 8: 0 = used
    static constexpr std::size_t SkipMap = 0x810; // same numbering: 1 = skipped by scan
    static constexpr std::size_t MapSize = 16;
    static constexpr std::size_t OptFeat = 0x830;
    static constexpr std::size_t Keys = 0x83A;
    static constexpr std::size_t Scan = 0x840;
    static constexpr std::size_t Dtmf = 0x849;
    static constexpr std::size_t Alert = 0x851;
    static constexpr std::size_t IdDigits = 0x860; // 10 digits, two per byte
    static constexpr std::size_t IdDigitCount = 10;
    static constexpr std::size_t IdLen = 0x868;
    static constexpr std::size_t CodeSlots = 0x8C0;      // BOT, EOT, stun, kill
    static constexpr std::size_t GroupCodeSlots = 0x900; // group codes 1..16
    static constexpr std::size_t CodeSlotSize = 16;
    static constexpr std::size_t GroupCodeCount = 16;
    static constexpr std::size_t TestPairs = 0xA00; // 16 pairs of 8 bytes
    static constexpr std::size_t TestPairCount = 16;
    static constexpr std::size_t TestPairSize = 8;
    static constexpr std::size_t EmbMsg = 0xA80; // 4 lines of 16 characters
    static constexpr std::size_t EmbLineCount = 4;
    static constexpr std::size_t EmbLineSize = 16;
    static constexpr std::size_t Untouched = 0xAC0; // 64 bytes left as read
    static constexpr std::size_t ModelCode = 0xB00;
    static constexpr std::size_t ModelCodeSize = 7;
    static constexpr std::size_t BandCode = 0xB07;
    static constexpr std::size_t Version = 0xB08; // "V200", written only
    static constexpr std::size_t VersionSize = 4;
    static constexpr std::size_t RadioFlags = 0xB0C;
    static constexpr std::size_t Tail = 0xB0D; // 3 bytes left as read

    // PackImage erases everything below Untouched before it writes.
    static constexpr std::size_t PackFillEnd = Untouched;
};

static_assert(Image::Slots + Image::SlotCount * Image::SlotSize == Image::UsedMap);
static_assert(Image::UsedMap + Image::MapSize == Image::SkipMap);
static_assert(Image::MapSize * 8 == Image::SlotCount);
static_assert(Image::CodeSlots + 4 * Image::CodeSlotSize == Image::GroupCodeSlots);
static_assert(Image::GroupCodeSlots + Image::GroupCodeCount * Image::CodeSlotSize == Image::TestPairs);
static_assert(Image::TestPairs + Image::TestPairCount * Image::TestPairSize == Image::EmbMsg);
static_assert(Image::EmbMsg + Image::EmbLineCount * Image::EmbLineSize == Image::Untouched);
static_assert(Image::Untouched + 64 == Image::ModelCode);
static_assert(Image::ModelCode + Image::ModelCodeSize == Image::BandCode);
static_assert(Image::Version + Image::VersionSize == Image::RadioFlags);
static_assert(Image::Tail + 3 == Image::Size);
static_assert(Image::IdDigits + Image::IdDigitCount / 2 < Image::IdLen);

// One channel slot, offsets from its start.
struct Slot {
    static constexpr std::size_t RxFre = 0; // 32-bit count of 10 Hz
    static constexpr std::size_t TxFre = 4;
    static constexpr std::size_t RxTone = 8;
    static constexpr std::size_t TxTone = 9;
    static constexpr Field RxInverted{10, Bit(7)};
    static constexpr Field TxInhibit{10, Bit(6)};
    static constexpr Field ScramTalk{10, Bit(5)};
    static constexpr Field VoiceEncrypt{10, Bit(4)};
    static constexpr Field BusyLock{10, Bits(3, 2)};
    static constexpr Field RxStep{10, Bits(1, 0)};
    static constexpr Field TxInverted{11, Bit(7)};
    static constexpr Field Talkaround{11, Bit(6)};
    static constexpr Field SignalLogic{11, Bit(5)};
    static constexpr Field Whisper{11, Bit(4)};
    static constexpr Field PTTID{11, Bits(3, 2)};
    static constexpr Field TxStep{11, Bits(1, 0)};
    static constexpr Field CHSpacing{12, Bits(7, 6)};
    static constexpr Field OptSignal{12, Bits(5, 4)};
    static constexpr Field Compander{12, Bit(3)};
    static constexpr Field Scrambler{12, Bit(2)};
    static constexpr Field TxPower{12, Bits(1, 0)};
    static constexpr std::size_t AutoDial1 = 13;
    static constexpr std::size_t AutoDial2 = 14;
    static constexpr Field OffsetDir{15, Bits(7, 4)}; // the reader recomputes it from TX - RX
};

// Tone byte and inverted-DCS flag: codes 167..282 are stored as code - 116 with the flag.
struct ToneStore {
    static constexpr int InvertedShift = 116;
};

// Optional features and InitDisable.
struct OptFeat {
    static constexpr Field SqlLevel{0x830, Bits(7, 4)};
    static constexpr Field VoicePrompt{0x831, Bits(7, 6)};
    static constexpr Field VoiceVolume{0x831, Bits(5, 3)};
    static constexpr Field WiredClone{0x831, Bit(2)};
    static constexpr Field BatterySave{0x831, Bits(1, 0)};
    static constexpr Field VOXEnable{0x832, Bit(7)};
    static constexpr Field VOXTone{0x832, Bit(6)};
    static constexpr Field CHLock{0x832, Bit(5)};
    static constexpr Field GroupSelect{0x832, Bit(4)};
    static constexpr Field TOTPreAlert{0x832, Bits(3, 0)};
    static constexpr Field TailElimMode{0x833, Bits(7, 6)};
    static constexpr Field NoSigTailElim{0x833, Bit(5)};
    static constexpr Field InitDisable{0x833, Bit(4)};
    static constexpr std::size_t TOT = 0x834;
    static constexpr std::size_t TOTRekey = 0x835;
    static constexpr std::size_t TOTReset = 0x836;
    static constexpr Field VOXDelay{0x837, Bits(7, 4)};
    static constexpr Field VOXLevel{0x837, Bits(3, 0)};
    static constexpr std::size_t CHGroup = 0x838;
    static constexpr unsigned MaxVOXDelay = 3;
};
static_assert(OptFeat::SqlLevel.offset == Image::OptFeat && OptFeat::CHGroup == Image::OptFeat + 8);

struct Keys {
    static constexpr std::size_t LongPressTime = 0x83A;
    static constexpr std::size_t EmgLongPressTime = 0x83B;
    static constexpr std::size_t Key1Long = 0x83C;
    static constexpr std::size_t Key1Short = 0x83D;
    static constexpr std::size_t Key2Long = 0x83E;
    static constexpr std::size_t Key2Short = 0x83F;
};
static_assert(Keys::LongPressTime == Image::Keys && Keys::Key2Short + 1 == Image::Scan);

struct Scan {
    static constexpr Field ScanMode{0x840, Bit(7)};
    static constexpr Field ScanTone{0x840, Bit(6)};
    static constexpr Field PriorityCH{0x840, Bits(5, 4)};
    static constexpr Field ReturnCH{0x840, Bits(2, 0)};
    static constexpr std::size_t Pri1Group = 0x841;
    static constexpr std::size_t Pri1CH = 0x842;
    static constexpr std::size_t Pri2Group = 0x843;
    static constexpr std::size_t Pri2CH = 0x844;
    static constexpr std::size_t LookBackA = 0x845;
    static constexpr std::size_t LookBackB = 0x846;
    static constexpr std::size_t RxResume = 0x847;
    static constexpr std::size_t TxResume = 0x848;
};
static_assert(Scan::ScanMode.offset == Image::Scan && Scan::TxResume + 1 == Image::Dtmf);

struct Dtmf {
    static constexpr std::size_t DTMFRate = 0x849;
    static constexpr std::size_t FirstDigitTime = 0x84A;
    static constexpr std::size_t FirstDigitDelay = 0x84B;
    static constexpr std::size_t StarHashTime = 0x84C;
    static constexpr std::size_t DKey = 0x84D;
    static constexpr Field SideTone{0x84E, Bit(7)};
    static constexpr Field CallAlert{0x84E, Bits(5, 4)};
    static constexpr Field GroupCode{0x84F, Bits(3, 0)};
    static constexpr std::size_t AutoReset = 0x850;
};
static_assert(Dtmf::DTMFRate == Image::Dtmf && Dtmf::AutoReset + 1 == Image::Alert);

struct Alert {
    static constexpr Field AlarmMode{0x851, Bit(4)};
    static constexpr Field CHSelect{0x851, Bit(3)};
    static constexpr Field EmgIDType{0x851, Bit(2)};
    static constexpr Field EmgAlarm{0x851, Bits(1, 0)};
    static constexpr std::size_t EmgGroup = 0x852;
    static constexpr std::size_t EmgCH = 0x853;
    static constexpr std::size_t EmgIDGroup = 0x854;
    static constexpr std::size_t AlarmTime = 0x855;
    static constexpr std::size_t AlertTxTime = 0x856;
    static constexpr std::size_t AlertRxTime = 0x857;
    static constexpr std::size_t AlertPeriod = 0x858;
};
static_assert(Alert::AlarmMode.offset == Image::Alert && Alert::AlertPeriod == 0x858);

// DTMF own ID length limits.
struct DtmfId {
    static constexpr int MinLen = 3;
    static constexpr int MaxLen = 10;
    static constexpr int DefaultLen = 3;
};

// One DTMF code slot, offsets from its start.
struct CodeSlot {
    static constexpr std::size_t Digits = 0; // up to 16 digits, two per byte
    static constexpr std::size_t DigitBytes = 8;
    static constexpr std::size_t Len = 8;
    static constexpr int MaxLen = 16;
};

// One test frequency pair, offsets from its start (RX first, unlike the records).
struct TestPair {
    static constexpr std::size_t RxFre = 0; // 8 digits, two per byte
    static constexpr std::size_t TxFre = 4;
    static constexpr std::size_t FreBytes = 4;
};

// Radio flags byte: bit 3 -> RadioCaps(0) ... bit 0 -> RadioCaps(3).
struct RadioFlags {
    static constexpr BitField Cap[4] = {Bit(3), Bit(2), Bit(1), Bit(0)};
};

// The radio information area (RadioInfoBuf). It lies in the radio's memory right after
// the image; offsets are from its start.
struct RadioInfo {
    static constexpr std::size_t Address = 0xB10; // radio address of RadioInfoBuf[0]
    static constexpr std::size_t Size = 496;
    struct Text {
        std::size_t offset;
        std::size_t size;
    };
    static constexpr Text SalesArea{0, 4};
    static constexpr Text BatchNo{16, 8};
    static constexpr Text CustCode{32, 4};
    // The programming password (0xB3C..0xB3F), ended early by 0x00 or 0xFF. Read by the
    // radio link, never written.
    static constexpr Text Password{44, 4};
    static constexpr Text SerialNo{48, 16};
    static constexpr Text MakeDate{64, 16};
    static constexpr Text RepairDate{80, 16};
    static constexpr Text RepairNote{96, 96};
    static constexpr Text DealerCode{432, 16};
    static constexpr Text StockDate{448, 16};
    static constexpr Text SaleDate{464, 16};
    static constexpr Text Handler{480, 16};
};
static_assert(RadioInfo::Address == Image::Size);
static_assert(RadioInfo::Address + RadioInfo::Password.offset == 0xB3C);
static_assert(RadioInfo::CustCode.offset + RadioInfo::CustCode.size <= RadioInfo::Password.offset &&
              RadioInfo::Password.offset + RadioInfo::Password.size <= RadioInfo::SerialNo.offset);
static_assert(RadioInfo::Handler.offset + RadioInfo::Handler.size == RadioInfo::Size);
static_assert(RadioInfo::RepairNote.offset + RadioInfo::RepairNote.size + 240 ==
              RadioInfo::DealerCode.offset);

// The factory calibration block (TestData), far above the image in the radio's memory.
// Only factory mode moves it.
struct Calibration {
    static constexpr std::size_t Address = 0x1FF0;
    static constexpr std::size_t Size = 16;
};
static_assert(Calibration::Address > RadioInfo::Address + RadioInfo::Size);

} // namespace kx::layout
