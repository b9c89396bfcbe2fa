/*
 * Turns stored radio record values into the texts the program's windows show, in the current
 * language. kLabels maps a record kind and field name to a label ID. FieldLabel looks there first,
 * then builds labels for indexed, key and priority fields by pattern. Helpers clamp each stored
 * value the way its list or box would show it, most often falling back to the first item.
 * SettingLines walks the feature records of a Document in fixed order, switching the current
 * record kind as it goes, and yields one labelled line per field. Stored texts always pass through
 * EscapedText.
 */
#include "storage/record_texts.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "model/band.h"
#include "model/tones.h"
#include "storage/file_messages.h"

namespace kx {

namespace {

// Texts of this file's own.
constexpr int kMsgChannelPlace = 9101; // "Channel %1 (%2)"
constexpr int kMsgRxStep = 9113;
constexpr int kMsgTxStep = 9114;
constexpr int kMsgOffsetDir = 9115;
// Short words of the channel options.
constexpr int kWordSkip = 9130;
constexpr int kWordPttId = 9131;
constexpr int kWordBusyLock = 9132;
constexpr int kWordOptSignal = 9133;
constexpr int kWordScramTalk = 9134;
constexpr int kWordEncrypt = 9135;
constexpr int kWordTxInhibit = 9136;
constexpr int kWordTalkaround = 9137;
constexpr int kWordScrambler = 9138;
constexpr int kWordWhisper = 9139;
constexpr int kWordCompander = 9140;
constexpr int kWordLogic = 9141;
constexpr int kWordDial = 9142;

// Texts the windows share.
constexpr int kTextNone = 14013; // the tone list's and the auto-dial lists' first item
constexpr int kTextYes = 14018;  // a ticked check box
constexpr int kTextNo = 14017;   // a clear check box
constexpr int kTextOff = 16040;  // "off" of the optional features lists
constexpr int kDtmfOff = 18043;  // "off" of the DTMF lists
constexpr int kScanOff = 26030;  // "off" of the scan and alert lists
constexpr int kPriorityCH = 26002;

// Several fields share a label ID: AutoDial1 and AutoDial2 are told apart by their suffix, IDCode
// and IDLen share 18022, and InitDisable appears under both OptFeat and RadioData.
struct Label {
    RecordKind record;
    std::string_view field;
    int id;
    std::string_view suffix; // appended to the text, after a blank
};

// The label of every field a window shows, and of the few no window shows.
constexpr Label kLabels[] = {
    {RecordKind::Channel, "CHNo", 15001, ""},
    {RecordKind::Channel, "RxFre", 15002, ""},
    {RecordKind::Channel, "OffsetDir", kMsgOffsetDir, ""},
    {RecordKind::Channel, "RxTone", 15005, ""},
    {RecordKind::Channel, "TxTone", 15006, ""},
    {RecordKind::Channel, "RxStep", kMsgRxStep, ""},
    {RecordKind::Channel, "TxStep", kMsgTxStep, ""},
    {RecordKind::Channel, "TxPower", 15007, ""},
    {RecordKind::Channel, "OptSignal", 15008, ""},
    {RecordKind::Channel, "PTTID", 15009, ""},
    {RecordKind::Channel, "CHSpacing", 15010, ""},
    {RecordKind::Channel, "BusyLock", 15011, ""},
    {RecordKind::Channel, "ScramTalk", 15012, ""},
    {RecordKind::Channel, "AutoDial1", 15013, "1"},
    {RecordKind::Channel, "AutoDial2", 15013, "2"},
    {RecordKind::Channel, "ScanSkip", 15014, ""},
    {RecordKind::Channel, "VoiceEncrypt", 15015, ""},
    {RecordKind::Channel, "TxInhibit", 15016, ""},
    {RecordKind::Channel, "Talkaround", 15017, ""},
    {RecordKind::Channel, "Scrambler", 15018, ""},
    {RecordKind::Channel, "Whisper", 15019, ""},
    {RecordKind::Channel, "Compander", 15020, ""},
    {RecordKind::Channel, "SignalLogic", 15022, ""},

    {RecordKind::OptFeat, "SqlLevel", 16001, ""},
    {RecordKind::OptFeat, "VoicePrompt", 16002, ""},
    {RecordKind::OptFeat, "TailElimMode", 16003, ""},
    {RecordKind::OptFeat, "BatterySave", 16004, ""},
    {RecordKind::OptFeat, "TOT", 16005, ""},
    {RecordKind::OptFeat, "TOTPreAlert", 16006, ""},
    {RecordKind::OptFeat, "TOTRekey", 16007, ""},
    {RecordKind::OptFeat, "TOTReset", 16008, ""},
    {RecordKind::OptFeat, "VOXLevel", 16009, ""},
    {RecordKind::OptFeat, "VOXDelay", 16010, ""},
    {RecordKind::OptFeat, "CHGroup", 16011, ""},
    {RecordKind::OptFeat, "VoiceVolume", 16012, ""},
    {RecordKind::OptFeat, "VOXEnable", 16020, ""},
    {RecordKind::OptFeat, "VOXTone", 16021, ""},
    {RecordKind::OptFeat, "CHLock", 16022, ""},
    {RecordKind::OptFeat, "GroupSelect", 16023, ""},
    {RecordKind::OptFeat, "WiredClone", 16024, ""},
    {RecordKind::OptFeat, "NoSigTailElim", 16025, ""},
    {RecordKind::OptFeat, "InitDisable", 16036, ""},
    {RecordKind::RadioData, "InitDisable", 16036, ""},

    {RecordKind::DTMFSet, "DTMFRate", 18005, ""},
    {RecordKind::DTMFSet, "FirstDigitTime", 18006, ""},
    {RecordKind::DTMFSet, "FirstDigitDelay", 18007, ""},
    {RecordKind::DTMFSet, "StarHashTime", 18008, ""},
    {RecordKind::DTMFSet, "DKey", 18009, ""},
    {RecordKind::DTMFSet, "SideTone", 18030, ""},
    {RecordKind::DTMFSet, "BOTCode", 18016, ""},
    {RecordKind::DTMFSet, "EOTCode", 18017, ""},
    {RecordKind::DTMFSet, "IDCode", 18022, ""},
    {RecordKind::DTMFSet, "IDLen", 18022, ""},
    {RecordKind::DTMFSet, "CallAlert", 18011, ""},
    {RecordKind::DTMFSet, "GroupCode", 18014, ""},
    {RecordKind::DTMFSet, "AutoReset", 18015, ""},
    {RecordKind::DTMFSet, "StunCode", 18018, ""},
    {RecordKind::DTMFSet, "KillCode", 18019, ""},

    {RecordKind::KeySet, "LongPressTime", 25001, ""},
    {RecordKind::KeySet, "EmgLongPressTime", 25002, ""},

    {RecordKind::ScanSet, "ScanMode", 26001, ""},
    {RecordKind::ScanSet, "PriorityCH", 26002, ""},
    {RecordKind::ScanSet, "Pri1Group", 26003, ""},
    {RecordKind::ScanSet, "Pri2Group", 26004, ""},
    {RecordKind::ScanSet, "ReturnCH", 26005, ""},
    {RecordKind::ScanSet, "LookBackA", 26006, ""},
    {RecordKind::ScanSet, "LookBackB", 26007, ""},
    {RecordKind::ScanSet, "RxResume", 26008, ""},
    {RecordKind::ScanSet, "TxResume", 26009, ""},
    {RecordKind::ScanSet, "ScanTone", 26010, ""},

    {RecordKind::AlertSet, "AlarmMode", 27011, ""},
    {RecordKind::AlertSet, "EmgAlarm", 27001, ""},
    {RecordKind::AlertSet, "EmgIDType", 27002, ""},
    {RecordKind::AlertSet, "EmgIDGroup", 27003, ""},
    {RecordKind::AlertSet, "AlarmTime", 27004, ""},
    {RecordKind::AlertSet, "AlertTxTime", 27005, ""},
    {RecordKind::AlertSet, "AlertRxTime", 27006, ""},
    {RecordKind::AlertSet, "CHSelect", 27007, ""},
    {RecordKind::AlertSet, "EmgGroup", 27009, ""},
    {RecordKind::AlertSet, "AlertPeriod", 27010, ""},
};

std::string withSuffix(std::string text, std::string_view suffix) {
    // An AutoDial1 label becomes the text of 15013 followed by " 1".
    if (!suffix.empty()) text += " " + std::string(suffix);
    return text;
}

// The number inside "Name(n)", or -1.
int memberIndex(std::string_view field, std::string_view name) {
    // Needs the name, '(', at least one character and ')', hence at least name size + 3.
    // "GroupCodes(12)" gives 12, and "GroupCodes()" gives -1.
    if (field.size() < name.size() + 3 || field.substr(0, name.size()) != name || field[name.size()] != '(' ||
        field.back() != ')')
        return -1;
    int n = 0;
    for (char c : field.substr(name.size() + 1, field.size() - name.size() - 2)) {
        // Checking n before each digit stops the number once it passes 1000, so the int cannot
        // overflow. "12345" gives -1.
        if (c < '0' || c > '9' || n > 1000) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string yesNo(const Language& lang, int v) {
    // Only 1 is a ticked box; 0, 2 or any other value shows the clear one.
    return lang.LangTextOr(v == 1 ? kTextYes : kTextNo);
}

// The item at position (first item outside the list) of a list of language texts.
std::string listText(const Language& lang, std::initializer_list<int> items, int position) {
    const int* first = items.begin();
    // A position outside the list shows the first item: PowerText with 5 shows the text of 14014.
    if (position < 0 || position >= static_cast<int>(items.size())) position = 0;
    return lang.LangTextOr(first[position]);
}

// "#0.0" of tenths: 25 gives "2.5".
std::string tenths(int v) {
    char buf[16];
    // 25 gives "2.5" and 5 gives "0.5".
    std::snprintf(buf, sizeof buf, "%d.%d", v / 10, v % 10);
    return buf;
}

// A reference by group and channel-in-group: "1-05", or the "none" text for 0/0.
std::string referenceText(const Language& lang, int group, int ch) {
    // Only 0/0 means none. Group 1, channel 5 gives "1-05".
    if (group == 0 && ch == 0) return lang.LangTextOr(kTextNone);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d-%02d", group, ch);
    return buf;
}

// A DTMF code as its box shows it: the first Len characters (none for a length above 16).
std::string codeText(const DTMFCode& code) {
    const std::string cut = code.Code.cut();
    // A Len outside 0..16 counts as 0 and shows nothing. A Len beyond the text keeps all of it.
    const int len = code.Len < 0 || code.Len > 16 ? 0 : code.Len;
    return cut.substr(0, std::min<std::size_t>(cut.size(), static_cast<std::size_t>(len)));
}

// A key function as the key window shows it: the master list text 25040 + f, or the first
// offered function (0) when f is outside 0..22 or not offered for this press or band.
std::string keyFunctionText(const Language& lang, int f, bool longPress, bool pmrBand) {
    // Functions 0..22 are offered except 21. Function 15 is withheld on the PMR band, and 4 and 11
    // are offered only for a long press. So f = 4 shows 25044 for a long press but 25040 for a
    // short one.
    const bool offered =
        f >= 0 && f <= 22 && f != 21 && !(pmrBand && f == 15) && (longPress || (f != 4 && f != 11));
    return lang.LangTextOr(25040 + (offered ? f : 0));
}

// Text of the scan return list at an index, offered by the priority mode.
std::string returnText(const Language& lang, int index, int priorityMode) {
    // One row per priority mode 0..3, listing the return indices that mode offers, with -1 as
    // padding. Mode 0 offers no priority-channel item, mode 1 adds 2 and 6, mode 2 adds 3 and 7,
    // and mode 3 offers all.
    static constexpr int kOffered[4][8] = {{0, 1, 4, 5, -1, -1, -1, -1},
                                           {0, 1, 2, 4, 5, 6, -1, -1},
                                           {0, 1, 3, 4, 5, 7, -1, -1},
                                           {0, 1, 2, 3, 4, 5, 6, 7}};
    const int mode = priorityMode >= 0 && priorityMode <= 3 ? priorityMode : 0;
    bool offered = false;
    for (int i : kOffered[mode])
        offered = offered || i == index;
    // With mode 1, index 3 is not offered and so shows as index 0, the selected-channel text.
    if (!offered) index = 0;
    const std::string selected = lang.LangTextOr(26032), talkback = lang.LangTextOr(26033);
    const std::string a1 = lang.LangTextOr(kPriorityCH) + "1", a2 = lang.LangTextOr(kPriorityCH) + "2";
    switch (index) {
    case 1:
        return selected + " + " + talkback;
    case 2:
        return a1;
    case 3:
        return a2;
    case 4:
        return lang.LangTextOr(26034);
    case 5:
        return lang.LangTextOr(26035);
    case 6:
        return a1 + " + " + talkback;
    case 7:
        return a2 + " + " + talkback;
    default:
        return selected;
    }
}

// The item whose number equals the stored value times the factor in a list of numbers
// from..to by step, or the first item.
std::string numberItem(int value, int factor, int from, int to, int step) {
    const int v = value * factor;
    // DTMFRate 3 times 50 is 150, an item of 50..500, so it shows "150". FirstDigitTime 3 gives
    // 150, which is off the 100 step, so it shows "0". FirstDigitDelay 1 gives 50, below 100, so
    // it shows "100".
    if (v >= from && v <= to && (v - from) % step == 0) return std::to_string(v);
    return std::to_string(from);
}

} // namespace

std::string GroupChannelText(int chNo) {
    char buf[24];
    // Groups of 16 channels: channel 5 gives "1-05", 16 gives "1-16" and 17 gives "2-01".
    std::snprintf(buf, sizeof buf, "%d-%02d", (chNo - 1) / 16 + 1, (chNo - 1) % 16 + 1);
    return buf;
}

std::string ChannelPlaceText(const Language& lang, int chNo) {
    return FillIn(lang.LangTextOr(kMsgChannelPlace), {std::to_string(chNo), GroupChannelText(chNo)});
}

std::string RecordCaption(const Language& lang, RecordKind record) {
    switch (record) {
    case RecordKind::Channel:
        // The channel record's caption is the same text as the CHNo label.
        return lang.LangTextOr(15001);
    case RecordKind::OptFeat:
    case RecordKind::RadioData:
        return lang.LangTextOr(16000);
    case RecordKind::DTMFSet:
        return lang.LangTextOr(18000);
    case RecordKind::EmbMsg:
        return lang.LangTextOr(20000);
    case RecordKind::KeySet:
        return lang.LangTextOr(25000);
    case RecordKind::AlertSet:
        return lang.LangTextOr(27000);
    case RecordKind::ScanSet:
        return lang.LangTextOr(26000);
    }
    // A kind outside the switch gets no caption.
    return {};
}

std::string FieldLabel(const Language& lang, RecordKind record, std::string_view field) {
    // The exact table entry wins over every pattern below.
    for (const Label& l : kLabels)
        if (l.record == record && l.field == field) return withSuffix(lang.LangTextOr(l.id), l.suffix);
    if (record == RecordKind::DTMFSet)
        if (int k = memberIndex(field, "GroupCodes"); k >= 0)
            return withSuffix(lang.LangTextOr(18004), std::to_string(k + 1));
    if (record == RecordKind::EmbMsg)
        if (int k = memberIndex(field, "EmbMsg"); k >= 0)
            return withSuffix(lang.LangTextOr(20000), std::to_string(k + 1));
    if (record == RecordKind::KeySet) {
        // PF1/PF2 key frame, then the long or short press label
        const std::string_view keys[] = {"Key1Long", "Key1Short", "Key2Long", "Key2Short"};
        // Key1Long gives the texts of 25003 and 25005, and Key2Short gives 25004 and 25006.
        for (int i = 0; i < 4; ++i)
            if (field == keys[i])
                return lang.LangTextOr(i < 2 ? 25003 : 25004) + ", " +
                       lang.LangTextOr(i % 2 == 0 ? 25005 : 25006);
    }
    // The priority channel shares its group's label, as SettingLines shows group and channel
    // together on the group's line.
    if (record == RecordKind::ScanSet && (field == "Pri1CH" || field == "Pri2CH"))
        return lang.LangTextOr(field == "Pri1CH" ? 26003 : 26004);
    if (record == RecordKind::AlertSet && field == "EmgCH") return lang.LangTextOr(27009);
    // An unknown field is labelled with its own name.
    return std::string(field);
}

std::string ToneListText(const Language& lang, int code) {
    // The none code or any code IsToneCode rejects shows the none text.
    if (code == kToneNone || !IsToneCode(code)) return lang.LangTextOr(kTextNone);
    return ToneText(code);
}

std::string PowerText(const Language& lang, int txPower) {
    return listText(lang, {14014, 14015, 14016}, txPower);
}

std::string SpacingText(const Language& lang, int spacing) {
    return listText(lang, {14020, 14021, 14022}, spacing);
}

std::string ChannelOptionsText(const Language& lang, const CHInfo& ch) {
    std::string out;
    auto add = [&](int word, const std::string& value = {}) {
        // Options are joined by ", ", and a value follows its word after "=".
        if (!out.empty()) out += ", ";
        out += lang.LangTextOr(word);
        if (!value.empty()) out += "=" + value;
    };
    // A list option shows only when the edit dialog would show an item other than its
    // first, "off" one.
    auto listed = [&](int word, std::initializer_list<int> items, int value) {
        // The value 0 ("off") and any value beyond the list add nothing. PTTID 2 adds the PTT ID
        // word with the text of 15038.
        if (value > 0 && value < static_cast<int>(items.size())) add(word, listText(lang, items, value));
    };
    if (ch.ScanSkip == 1) add(kWordSkip);
    listed(kWordOptSignal, {15030, 15043}, ch.OptSignal);
    listed(kWordPttId, {15030, 15037, 15038, 15039}, ch.PTTID);
    listed(kWordBusyLock, {15030, 15031, 15032, 15033}, ch.BusyLock);
    listed(kWordScramTalk, {15034, 15035}, ch.ScramTalk);
    listed(kWordLogic, {15050, 15051}, ch.SignalLogic);
    if (ch.VoiceEncrypt == 1) add(kWordEncrypt);
    if (ch.TxInhibit == 1) add(kWordTxInhibit);
    if (ch.Talkaround == 1) add(kWordTalkaround);
    if (ch.Scrambler == 1) add(kWordScrambler);
    if (ch.Whisper == 1) add(kWordWhisper);
    if (ch.Compander == 1) add(kWordCompander);
    // Both numbers show once either is set: AutoDial1 1 and AutoDial2 0 give "=1/0".
    if (ch.AutoDial1 != 0 || ch.AutoDial2 != 0)
        add(kWordDial, std::to_string(ch.AutoDial1) + "/" + std::to_string(ch.AutoDial2));
    return out;
}

std::vector<SettingLine> SettingLines(const Language& lang, const Document& doc) {
    std::vector<SettingLine> out;
    RecordKind record = RecordKind::OptFeat;
    auto line = [&](const std::string& field, std::string value) {
        // record is captured by reference, so each line takes the kind set last before it. The
        // assignments below must come before their fields.
        out.push_back({record, field, FieldLabel(lang, record, field), std::move(value)});
    };
    // A stored text may hold any bytes; what is shown is always valid UTF-8.
    auto stored = [&](const std::string& field, const std::string& value) {
        line(field, EscapedText(value));
    };
    const RadioDataRec& r = doc.RadioData;
    const FeatureSet& f = r.Features;

    const OptFeatRec& o = f.OptFeat;
    // A level outside 0..9 shows 0.
    line("SqlLevel", std::to_string(o.SqlLevel >= 0 && o.SqlLevel <= 9 ? o.SqlLevel : 0));
    // The voice prompt list offers "off" and "English"; a stored 1 (Chinese) shows "off".
    line("VoicePrompt", lang.LangTextOr(o.VoicePrompt == 2 ? 16043 : kTextOff));
    line("TailElimMode", listText(lang, {16300, 16301, 16044, 16045}, o.TailElimMode));
    line("BatterySave", listText(lang, {kTextOff, 16046, 16047, 16048}, o.BatterySave));
    {
        // Rounded to the nearest multiple of 15: 95 gives 6.33, so 6 and "90". 0 gives off, and
        // anything from 248 on rounds past 16 and also shows off.
        const int position = static_cast<int>(std::lround(o.TOT / 15.0));
        line("TOT",
             position >= 1 && position <= 16 ? std::to_string(position * 15) : lang.LangTextOr(kTextOff));
    }
    // Only 1..10 shows as a number; every other value shows off.
    line("TOTPreAlert", o.TOTPreAlert >= 1 && o.TOTPreAlert <= 10 ? std::to_string(o.TOTPreAlert)
                                                                  : lang.LangTextOr(kTextOff));
    line("TOTRekey", std::to_string(o.TOTRekey >= 0 && o.TOTRekey <= 60 ? o.TOTRekey : 0));
    line("TOTReset", std::to_string(o.TOTReset >= 0 && o.TOTReset <= 30 ? o.TOTReset : 0));
    // Levels 1..3 show as numbers; any other value shows off.
    line("VOXLevel",
         o.VOXLevel >= 1 && o.VOXLevel <= 3 ? std::to_string(o.VOXLevel) : lang.LangTextOr(kTextOff));
    // Index 0..9 becomes (index + 1) * 5 tenths: 0 gives "0.5" and 9 gives "5.0". Values outside
    // 0..9 show "0.5".
    line("VOXDelay", tenths(((o.VOXDelay >= 0 && o.VOXDelay <= 9 ? o.VOXDelay : 0) + 1) * 5));
    line("CHGroup", std::to_string(o.CHGroup >= 1 && o.CHGroup <= 8 ? o.CHGroup : 1));
    line("VoiceVolume", std::to_string(o.VoiceVolume >= 1 && o.VoiceVolume <= 5 ? o.VoiceVolume : 1));
    line("VOXEnable", yesNo(lang, o.VOXEnable));
    line("VOXTone", yesNo(lang, o.VOXTone));
    line("CHLock", yesNo(lang, o.CHLock));
    line("GroupSelect", yesNo(lang, o.GroupSelect));
    line("WiredClone", yesNo(lang, o.WiredClone));
    line("NoSigTailElim", yesNo(lang, o.NoSigTailElim));
    line("InitDisable", yesNo(lang, r.InitDisable));

    record = RecordKind::DTMFSet;
    const DTMFSetRec& d = f.DTMFSet;
    line("DTMFRate", numberItem(d.DTMFRate, 50, 50, 500, 50));
    line("FirstDigitTime", numberItem(d.FirstDigitTime, 50, 0, 1000, 100));
    line("FirstDigitDelay", numberItem(d.FirstDigitDelay, 50, 100, 2500, 100));
    // Only 2, 10 and 20 are items, shown as 100, 500 and 1000. Any other value shows "0".
    line("StarHashTime", d.StarHashTime == 2 || d.StarHashTime == 10 || d.StarHashTime == 20
                             ? std::to_string(d.StarHashTime * 50)
                             : "0");
    // 1..16 shows as seconds, anything else as the text of 18040.
    line("DKey", d.DKey >= 1 && d.DKey <= 16 ? std::to_string(d.DKey) + "s" : lang.LangTextOr(18040));
    line("SideTone", yesNo(lang, d.SideTone));
    stored("BOTCode", codeText(d.BOTCode));
    stored("EOTCode", codeText(d.EOTCode));
    {
        // An IDLen outside 3..10 counts as 3, and the ID is cut to that many characters.
        const int idLen = d.IDLen >= 3 && d.IDLen <= 10 ? d.IDLen : 3;
        const std::string id = d.IDCode.cut();
        stored("IDCode", id.substr(0, std::min<std::size_t>(id.size(), static_cast<std::size_t>(idLen))));
    }
    line("CallAlert", listText(lang, {kDtmfOff, 18044, 18045}, d.CallAlert));
    {
        static constexpr const char* kGroupChars[] = {"A", "B", "C", "D", "*", "#"};
        line("GroupCode",
             d.GroupCode >= 1 && d.GroupCode <= 6 ? kGroupChars[d.GroupCode - 1] : lang.LangTextOr(kDtmfOff));
    }
    // 1..15 shows as seconds; any other value shows the DTMF off text.
    line("AutoReset", d.AutoReset >= 1 && d.AutoReset <= 15 ? std::to_string(d.AutoReset) + "s"
                                                            : lang.LangTextOr(kDtmfOff));
    stored("StunCode", codeText(d.StunCode));
    stored("KillCode", codeText(d.KillCode));
    for (std::size_t k = 0; k < d.GroupCodes.size(); ++k)
        stored("GroupCodes(" + std::to_string(k) + ")", codeText(d.GroupCodes[k]));

    record = RecordKind::EmbMsg;
    for (std::size_t k = 0; k < f.EmbMsg.size(); ++k)
        stored("EmbMsg(" + std::to_string(k) + ")", f.EmbMsg[k].cut());

    record = RecordKind::KeySet;
    const KeySetRec& k = f.KeySet;
    // The band decides whether function 15 can be shown for the keys.
    const bool pmr = doc.BandText == kPmrBandText;
    // 10..25 tenths show as "1.0".."2.5"; anything else shows "1.0".
    line("LongPressTime", tenths(k.LongPressTime >= 10 && k.LongPressTime <= 25 ? k.LongPressTime : 10));
    line("EmgLongPressTime",
         tenths(k.EmgLongPressTime >= 10 && k.EmgLongPressTime <= 25 ? k.EmgLongPressTime : 10));
    line("Key1Long", keyFunctionText(lang, k.Key1Long, true, pmr));
    line("Key1Short", keyFunctionText(lang, k.Key1Short, false, pmr));
    line("Key2Long", keyFunctionText(lang, k.Key2Long, true, pmr));
    line("Key2Short", keyFunctionText(lang, k.Key2Short, false, pmr));

    record = RecordKind::ScanSet;
    const ScanSetRec& s = f.ScanSet;
    const std::string a1 = lang.LangTextOr(kPriorityCH) + "1", a2 = lang.LangTextOr(kPriorityCH) + "2";
    line("ScanMode", listText(lang, {kScanOff, 26031}, s.ScanMode));
    {
        const std::string modes[] = {lang.LangTextOr(kScanOff), a1, a2, a1 + " + " + a2};
        // Modes 0..3 show off, priority 1, priority 2 and both; values above 3 show off.
        line("PriorityCH", modes[s.PriorityCH <= 3 ? s.PriorityCH : 0]);
    }
    // The priority group and channel share one line, shown as "group-channel" or none.
    line("Pri1Group", referenceText(lang, s.Pri1Group, s.Pri1CH));
    line("Pri2Group", referenceText(lang, s.Pri2Group, s.Pri2CH));
    // The priority mode decides which return items can be shown.
    line("ReturnCH", returnText(lang, s.ReturnCH, s.PriorityCH));
    // 5..50 tenths show as "0.5".."5.0"; anything else shows "0.5".
    line("LookBackA", tenths(s.LookBackA >= 5 && s.LookBackA <= 50 ? s.LookBackA : 5));
    line("LookBackB", tenths(s.LookBackB >= 5 && s.LookBackB <= 50 ? s.LookBackB : 5));
    // 1..50 tenths show as "0.1".."5.0"; anything else shows "0.1".
    line("RxResume", tenths(s.RxResume >= 1 && s.RxResume <= 50 ? s.RxResume : 1));
    line("TxResume", tenths(s.TxResume >= 1 && s.TxResume <= 50 ? s.TxResume : 1));
    line("ScanTone", yesNo(lang, s.ScanTone));

    record = RecordKind::AlertSet;
    const AlertSetRec& a = f.AlertSet;
    // AlarmMode comes from the file head's Flag, not from the alert record, with the same two
    // items as ScanMode.
    line("AlarmMode", listText(lang, {kScanOff, 26031}, doc.FileHead.Flag));
    // The alarm type list offers three of the four types; a stored 1 shows the first.
    line("EmgAlarm", lang.LangTextOr(a.EmgAlarm == 2 ? 27032 : a.EmgAlarm == 3 ? 27033 : 27030));
    line("EmgIDType", listText(lang, {27037, 27038}, a.EmgIDType));
    {
        const int n = a.EmgIDGroup;
        // "M<n>" shows only for ID type 1 with n in 1..16 and group code n-1 of a positive length.
        // Otherwise it shows the first ID type text, 27037.
        const bool inUse =
            a.EmgIDType == 1 && n >= 1 && n <= 16 && d.GroupCodes[static_cast<std::size_t>(n - 1)].Len > 0;
        line("EmgIDGroup", inUse ? "M" + std::to_string(n) : lang.LangTextOr(27037));
    }
    // Values below 1 show 1; these three have no upper bound here.
    line("AlarmTime", std::to_string(a.AlarmTime >= 1 ? a.AlarmTime : 1));
    line("AlertTxTime", std::to_string(a.AlertTxTime >= 1 ? a.AlertTxTime : 1));
    line("AlertRxTime", std::to_string(a.AlertRxTime >= 1 ? a.AlertRxTime : 1));
    line("CHSelect", listText(lang, {27034, 27035}, a.CHSelect));
    line("EmgGroup", referenceText(lang, a.EmgGroup, a.EmgCH));
    // A period below 1 shows the text of 27036.
    line("AlertPeriod", a.AlertPeriod >= 1 ? std::to_string(a.AlertPeriod) : lang.LangTextOr(27036));
    return out;
}

} // namespace kx
