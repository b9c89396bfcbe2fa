#pragma once
// The records of one radio configuration, field for field in data file order.
//
// Integer fields are 16-bit signed and Byte fields 8-bit unsigned, as the data file
// stores them. Value ranges are those the radio's memory image can hold; editors keep
// values inside them, loaders repair only what lies outside them.

#include <array>
#include <cstdint>
#include <string>

#include "model/fixed_text.h"

namespace kx {

using Integer = std::int16_t;
using Byte = std::uint8_t;
using FreText = FixedText<8>; // 8 decimal digits in units of 10 Hz; empty or "FFFFFFFF" = none

constexpr int kMaxChannels = 128;
constexpr int kToneCodeCount = 283; // 0 none, 1..50 CTCSS, 51..166 DCS N, 167..282 DCS I

// One channel.
struct CHInfo {
    Integer CHNo = 0;    // 1..128
    Integer IsEmpty = 0; // set while packing only
    FreText RxFre;
    Byte OffsetDir = 0;     // 0 simplex, 1 minus, 2 plus
    FixedText<7> OffsetFre; // DDddddd; empty (NULs) or "0000000" when simplex
    Integer RxTone = 0;     // 0..282
    Integer TxTone = 0;     // 0..282
    Integer RxStep = 0;     // 0 5 kHz, 1 6.25 kHz, 2 8.33 kHz
    Integer TxStep = 0;
    Integer TxInhibit = 0;
    Integer ScramTalk = 0;
    Integer VoiceEncrypt = 0;
    Integer BusyLock = 0; // 0..3
    Integer Talkaround = 0;
    Integer SignalLogic = 0;
    Integer Whisper = 0;
    Integer PTTID = 0;     // 0..3
    Integer CHSpacing = 0; // 0..3, always 2 on "446 - 447 MHz"
    Integer OptSignal = 0; // 0..3
    Integer Compander = 0;
    Integer Scrambler = 0;
    Integer TxPower = 0;   // 0..3, always 0 on "446 - 447 MHz"
    Integer AutoDial1 = 0; // 0 none, 1..16 DTMF group code
    Integer AutoDial2 = 0;
    Integer ScanSkip = 0; // 1 = skipped by scan

    bool operator==(const CHInfo&) const = default;
};

// One FM broadcast preset.
struct FMCH {
    Integer Flag = 1;
    FreText Fre;
    bool operator==(const FMCH&) const = default;
};

// One test frequency pair (member order as stored in data files: TX first).
struct TestFreInfo {
    FreText TxFre;
    FreText RxFre;
    bool operator==(const TestFreInfo&) const = default;
};

struct ModelInfoRec {
    FixedText<7> Model; // model code
    Integer BandCode = 0;
    bool operator==(const ModelInfoRec&) const = default;
};

struct OptFeatRec {
    Integer SqlLevel = 0;
    Integer VoicePrompt = 1;
    Integer VoiceVolume = 0;
    Integer TailElimMode = 3;
    Integer BatterySave = 0;
    Integer VOXEnable = 0;
    Integer VOXTone = 0;
    Integer CHLock = 0;
    Integer GroupSelect = 0;
    Integer TOTPreAlert = 0;
    Integer WiredClone = 0;
    Integer NoSigTailElim = 0;
    Integer TOT = 0;
    Integer TOTRekey = 0;
    Integer TOTReset = 0;
    Integer VOXLevel = 0;
    Integer VOXDelay = 0;
    Integer CHGroup = 0;
    bool operator==(const OptFeatRec&) const = default;
};

struct DTMFCode {
    Integer Len = 0;    // 0..16 digits
    FixedText<16> Code; // "0"-"9", "A"-"D", "*", "#"
    bool operator==(const DTMFCode&) const = default;
};

struct DTMFSetRec {
    Integer DTMFRate = 0;
    Integer FirstDigitTime = 0;
    Integer FirstDigitDelay = 0;
    Integer StarHashTime = 0;
    Integer DKey = 0;
    Integer SideTone = 0;
    Integer CallAlert = 0;
    Integer GroupCode = 0;
    Integer AutoReset = 0;
    FixedText<10> IDCode; // decimal digits
    Integer IDLen = 3;    // 3..10
    DTMFCode BOTCode;
    DTMFCode EOTCode;
    DTMFCode StunCode;
    DTMFCode KillCode;
    std::array<DTMFCode, 16> GroupCodes{};
    bool operator==(const DTMFSetRec&) const = default;
};

struct KeySetRec {
    Integer LongPressTime = 10;
    Integer EmgLongPressTime = 10;
    Integer Key1Long = 0;
    Integer Key1Short = 0;
    Integer Key2Long = 0;
    Integer Key2Short = 0;
    bool operator==(const KeySetRec&) const = default;
};

struct AlertSetRec {
    Byte EmgAlarm = 0;
    Byte EmgIDType = 0;
    Byte EmgIDGroup = 0;
    Byte AlarmTime = 0;
    Byte AlertTxTime = 0;
    Byte AlertRxTime = 0;
    Byte CHSelect = 0;
    Byte EmgGroup = 0;
    Byte EmgCH = 0;
    Byte AlertPeriod = 0;
    bool operator==(const AlertSetRec&) const = default;
};

struct ScanSetRec {
    Byte ScanMode = 0;
    Byte PriorityCH = 0;
    Byte ReturnCH = 0;
    Byte LookBackA = 0;
    Byte LookBackB = 0;
    Byte RxResume = 0;
    Byte TxResume = 0;
    Byte ScanTone = 0;
    Byte Pri1Group = 0;
    Byte Pri1CH = 0;
    Byte Pri2Group = 0;
    Byte Pri2CH = 0;
    bool operator==(const ScanSetRec&) const = default;
};

// Members OptFeat..ScanSet, copied as a whole by the template load.
struct FeatureSet {
    OptFeatRec OptFeat;
    DTMFSetRec DTMFSet;
    std::array<FixedText<16>, 4> EmbMsg{};
    KeySetRec KeySet;
    AlertSetRec AlertSet;
    ScanSetRec ScanSet;
    bool operator==(const FeatureSet&) const = default;
};

// The configuration document, members in data file order.
struct RadioDataRec {
    FixedText<4> Version;
    Integer CHCount = 0;
    std::array<CHInfo, kMaxChannels> CHList{}; // CHList(1 To 128) is CHList[0..127]
    std::array<FMCH, 20> FMRadio{};
    std::array<TestFreInfo, 11> TestFre{};
    ModelInfoRec ModelInfo;
    FeatureSet Features;
    Integer InitDisable = 0;
    bool operator==(const RadioDataRec&) const = default;
};

// Side file contents: data version and the emergency alarm mode (AlarmMode).
struct FileHeadRec {
    FixedText<4> Version;
    Byte Flag = 1;
    bool operator==(const FileHeadRec&) const = default;
};

// Dealer and service information read from the radio.
struct RadioInfoRec {
    std::string SalesArea, BatchNo, CustCode, SerialNo, MakeDate, RepairDate, RepairNote;
    std::string DealerCode, StockDate, SaleDate, Handler;
    std::string SoftVer = "V2.00";
    std::string RadioModel;
    int RadioBand = 4;
    bool operator==(const RadioInfoRec&) const = default;
};

// Channel editing habits (Habit.ini): the list operations' questions and the transmit column.
struct HabitSet {
    Integer PasteNoAsk = 0;
    Integer PasteInsert = 0;
    Integer DeleteNoAsk = 0;
    Integer DeleteRemoves = 0;
    Integer UseOffset = 0;
};

using TestDataBytes = std::array<Byte, 16>;

} // namespace kx
