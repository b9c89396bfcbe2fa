/*
 * Keeps the editable radio document: RadioData with its fixed channel array, the band text and its
 * edge limits, a saved copy, and the settings references that name channels. InitNewData builds a
 * new document and ends with TakeSnapshot. Channel edits enter through SetChannelValue, which
 * formats frequencies, adds or deletes channels, passes other columns to SetChannelField and then
 * tells the observer. RefreshGroupRefs moves the emergency and priority references onto existing
 * channels via ResolveGroupCH, and IsDataChanged compares the current data with what TakeSnapshot
 * last saved.
 */
#include "model/document.h"

#include <algorithm>
#include <cstdio>

#include "model/band.h"
#include "model/channel_columns.h"
#include "model/frequency.h"
#include "model/numbers.h"

namespace kx {

namespace {

constexpr int kChannelsPerGroup = 16;

// Example: channel 19 is group 2, position 3; channel 16 is group 1, position 16.
int GroupOf(int chNo) {
    return (chNo - 1) / kChannelsPerGroup + 1;
}
int ChannelInGroupOf(int chNo) {
    return (chNo - 1) % kChannelsPerGroup + 1;
}

std::string TwoDigits(int v) {
    char buf[8];
    // Only the last two decimal digits are written, zero-padded: 7 gives "07", 123 gives "23".
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

// Today's date as the radio information shows it: "YYYY-MM-DD".
std::string DateText(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    return std::to_string(t.tm_year + 1900) + "-" + TwoDigits(t.tm_mon + 1) + "-" + TwoDigits(t.tm_mday);
}

bool SameChannel(const CHInfo& a, const CHInfo& b) {
    // Every field the user can change, by cut value; IsEmpty is packing scratch.
    return a.CHNo == b.CHNo && a.RxFre.cut() == b.RxFre.cut() && a.OffsetFre.cut() == b.OffsetFre.cut() &&
           a.OffsetDir == b.OffsetDir && a.RxTone == b.RxTone && a.TxTone == b.TxTone &&
           a.RxStep == b.RxStep && a.TxStep == b.TxStep && a.TxInhibit == b.TxInhibit &&
           a.ScramTalk == b.ScramTalk && a.VoiceEncrypt == b.VoiceEncrypt && a.BusyLock == b.BusyLock &&
           a.Talkaround == b.Talkaround && a.SignalLogic == b.SignalLogic && a.Whisper == b.Whisper &&
           a.PTTID == b.PTTID && a.CHSpacing == b.CHSpacing && a.OptSignal == b.OptSignal &&
           a.Compander == b.Compander && a.Scrambler == b.Scrambler && a.TxPower == b.TxPower &&
           a.AutoDial1 == b.AutoDial1 && a.AutoDial2 == b.AutoDial2 && a.ScanSkip == b.ScanSkip;
}

// An unsigned number inside the band: what the transmit column may store in offset mode.
bool IsBandFrequency(const std::string& text, const BandLimits& limit) {
    // A leading sign marks an offset, so "+5" is refused even when its value lies in the band;
    // leading blanks are skipped before the sign check. With limits 446 and 447, "446.5" passes.
    auto v = ParseNumber(text);
    std::size_t first = text.find_first_not_of(' ');
    if (!v || first == std::string::npos || text[first] == '+' || text[first] == '-') return false;
    return *v >= limit[0] && *v <= limit[1];
}

bool SameCode(const DTMFCode& a, const DTMFCode& b) {
    return a.Len == b.Len && a.Code.cut() == b.Code.cut();
}

bool SameDTMF(const DTMFSetRec& a, const DTMFSetRec& b) {
    if (a.DTMFRate != b.DTMFRate || a.FirstDigitTime != b.FirstDigitTime ||
        a.FirstDigitDelay != b.FirstDigitDelay || a.StarHashTime != b.StarHashTime || a.DKey != b.DKey ||
        a.SideTone != b.SideTone || a.CallAlert != b.CallAlert || a.GroupCode != b.GroupCode ||
        a.AutoReset != b.AutoReset || a.IDLen != b.IDLen)
        return false;
    // Only the significant ID digits count.
    std::size_t n = static_cast<std::size_t>(std::clamp<int>(a.IDLen, 0, 10));
    // Example: with IDLen 3, the ID codes "123" and "1234" compare equal.
    if (a.IDCode.cut().substr(0, n) != b.IDCode.cut().substr(0, n)) return false;
    if (!SameCode(a.BOTCode, b.BOTCode) || !SameCode(a.EOTCode, b.EOTCode) ||
        !SameCode(a.StunCode, b.StunCode) || !SameCode(a.KillCode, b.KillCode))
        return false;
    for (std::size_t i = 0; i < a.GroupCodes.size(); ++i)
        if (!SameCode(a.GroupCodes[i], b.GroupCodes[i])) return false;
    return true;
}

} // namespace

// Only a reference to host is kept, so the host must outlive the document.
Document::Document(Host& host) : host_(host) {}

int Document::channelCount() const {
    // Clamping keeps the loops here within the CHList array even when a loaded CHCount lies
    // outside 0..kMaxChannels.
    return std::clamp<int>(RadioData.CHCount, 0, kMaxChannels);
}

void Document::CalcBandLimit() {
    BandLimit = kx::CalcBandLimit(BandText);
}

void Document::InitNewData() {
    // The radio link resets its own transfer state when the shell starts a new document.
    IsNewDocument = true;
    DocFileName = "new.dat";
    CalcBandLimit();

    FeatureSet& f = RadioData.Features;
    f.KeySet = KeySetRec{};
    f.KeySet.LongPressTime = 10;
    f.KeySet.EmgLongPressTime = 10;
    f.AlertSet = AlertSetRec{};
    f.ScanSet = ScanSetRec{};
    f.OptFeat = OptFeatRec{};
    RadioData.InitDisable = 0;
    for (auto& line : f.EmbMsg)
        line.set("");
    f.DTMFSet = DTMFSetRec{};
    f.DTMFSet.IDCode.set("000");
    f.DTMFSet.IDLen = 3;
    for (DTMFCode* c : {&f.DTMFSet.BOTCode, &f.DTMFSet.EOTCode, &f.DTMFSet.StunCode, &f.DTMFSet.KillCode}) {
        c->Len = 0;
        c->Code.set("");
    }
    for (auto& c : f.DTMFSet.GroupCodes) {
        c.Len = 0;
        c.Code.set("");
    }

    // Every slot is reset, not only the used ones, so no old record survives beyond CHCount.
    RadioData.CHList.fill(CHInfo{});
    RadioData.CHCount = 0;
    // BandLimit was set above because AddChannel converts the frequency against it. The one
    // channel is number 1 at the band's middle, e.g. 155 MHz for "136 - 174 MHz".
    AddChannel(1, NumberText((BandLimit[0] + BandLimit[1]) / 2));

    for (auto& fm : RadioData.FMRadio) {
        fm.Flag = 1;
        fm.Fre.clear();
    }

    for (auto& pair : RadioData.TestFre) {
        pair.TxFre.clear();
        pair.RxFre.clear();
    }
    RadioData.TestFre[0].RxFre.set("43510000");
    RadioData.TestFre[0].TxFre.set("43510000");
    // The five-point alignment pairs, (TX, RX).
    static constexpr const char* kAlignment[5][2] = {{"40000000", "40010000"},
                                                     {"42050000", "42060000"},
                                                     {"44000000", "44010000"},
                                                     {"47050000", "46060000"},
                                                     {"48000000", "47990000"}};
    // kAlignment has five rows, so this loop requires TestFreExtra to hold at most five pairs.
    for (std::size_t i = 0; i < TestFreExtra.size(); ++i) {
        TestFreExtra[i].TxFre.set(kAlignment[i][0]);
        TestFreExtra[i].RxFre.set(kAlignment[i][1]);
    }

    SyncModelInfo();
    std::tm now = host_.now();
    RadioInfo = RadioInfoRec{};
    RadioInfo.RadioBand = BandCode(BandText);
    // The four dates all get the same day from host_.now(), and BatchNo begins with that day's
    // two-digit month.
    RadioInfo.MakeDate = RadioInfo.RepairDate = RadioInfo.StockDate = RadioInfo.SaleDate = DateText(now);
    RadioInfo.BatchNo = TwoDigits(now.tm_mon + 1) + "-1-E-1";
    RadioInfo.CustCode = "001A";
    RadioInfo.SoftVer = "V2.00";
    RadioInfo.RadioModel = ModelCode;
    FileHead.Version.set("V200");
    FileHead.Flag = 1;
    RadioData.Version.set("V200");

    // The snapshot is taken last, so a fresh document reads as unchanged to IsDataChanged.
    TakeSnapshot();
    // The template of the model and band (LoadTemplate in storage/) is applied by the caller
    // right after this.
}

int Document::AddChannel(int chNo, const std::string& mhz) {
    // Appends at index CHCount without checking chNo against existing channels; SetChannelValue
    // looks with FindChannel first. Returns the new index, or -1 when the list is full.
    int n = channelCount();
    if (n >= kMaxChannels) return -1;
    CHInfo ch{};
    ch.CHNo = static_cast<Integer>(chNo);
    ch.RxFre.set(FreToDigits(mhz, BandLimit));
    ch.OffsetFre.clear();
    ch.OffsetDir = 0;
    // In the PMR band a new channel gets spacing 2 and power 0, the values SetChannelField also
    // forces there; other bands get spacing 0 and power 2.
    bool pmr = BandText == kPmrBandText;
    ch.CHSpacing = pmr ? 2 : 0;
    ch.TxPower = pmr ? 0 : 2;
    RadioData.CHList[static_cast<std::size_t>(n)] = ch;
    RadioData.CHCount = static_cast<Integer>(n + 1);
    return n;
}

int Document::FindChannel(int chNo) const {
    int n = channelCount();
    for (int i = 0; i < n; ++i)
        if (RadioData.CHList[static_cast<std::size_t>(i)].CHNo == chNo) return i;
    return -1;
}

void Document::DeleteChannelByNo(int chNo) {
    int index = FindChannel(chNo);
    if (index >= 0) DeleteChannelAt(index);
}

void Document::DeleteChannelAt(int index) {
    int n = channelCount();
    if (index < 0 || index >= n) return;
    auto& list = RadioData.CHList;
    // Later entries move up one slot, keeping their order, and the freed last slot is reset.
    // Example: with 5 channels, deleting index 1 moves entries 2..4 to 1..3, clears slot 4 and
    // sets CHCount to 4.
    std::move(list.begin() + index + 1, list.begin() + n, list.begin() + index);
    list[static_cast<std::size_t>(n - 1)] = CHInfo{};
    RadioData.CHCount = static_cast<Integer>(n - 1);
}

void Document::SetChannelField(CHInfo& ch, int column, const std::string& value) {
    bool pmr = BandText == kPmrBandText;
    if (column == 1 || column == 2) {
        // Both frequency columns make the channel simplex on the given frequency. An empty
        // value would leave a used channel without frequency: it changes nothing here.
        std::string digits = FreToDigits(value, BandLimit);
        if (digits.empty()) return;
        ch.RxFre.set(digits);
        ch.OffsetFre.clear();
        ch.OffsetDir = 0;
        return;
    }
    // Every other column stores the parsed code; the cases below only add the rules that tie
    // fields together.
    Integer v = ParseCode(value);
    switch (column) {
    case 4: {
        Integer old = ch.RxTone;
        ch.RxTone = v;
        if (v == 0 && ch.BusyLock == 2) ch.BusyLock = 1; // lockout on tone needs a receive tone
        // A tone set while both tones were 0 is copied to the other side: with RxTone 0 and TxTone
        // 0, setting RxTone 12 gives TxTone 12 too.
        if (old == 0 && ch.TxTone == 0) ch.TxTone = v;
        break;
    }
    case 5: {
        Integer old = ch.TxTone;
        ch.TxTone = v;
        if (old == 0 && ch.RxTone == 0) ch.RxTone = v;
        break;
    }
    case 6:
        // The PMR band ignores the chosen power and spacing and stores 0 and 2.
        ch.TxPower = pmr ? 0 : v;
        break;
    case 7:
        ch.ScanSkip = v;
        break;
    case 8:
        ch.OptSignal = v;
        // Without a receive tone, any busy lock above 1 falls back to 1, a wider form of the rule
        // in case 4.
        if (ch.RxTone == 0 && ch.BusyLock > 1) ch.BusyLock = 1;
        break;
    case 9:
        ch.CHSpacing = pmr ? 2 : v;
        break;
    case 10:
        ch.PTTID = v;
        break;
    case 11:
        ch.BusyLock = v;
        break;
    case 12:
        ch.ScramTalk = v;
        break;
    case 13:
        ch.AutoDial1 = v;
        break;
    case 14:
        ch.VoiceEncrypt = v;
        break;
    case 15:
        ch.TxInhibit = v;
        break;
    case 16:
        ch.Talkaround = v;
        break;
    case 17:
        ch.Scrambler = v;
        break;
    case 18:
        ch.Whisper = v;
        break;
    case 19:
        ch.Compander = v;
        break;
    case 21:
        ch.SignalLogic = v;
        break;
    case 22:
        ch.AutoDial2 = v;
        break;
    default:
        break; // 3 (name) and 20 have no field
    }
}

void Document::SetChannelValue(int group, int row, int column, const std::string& value) {
    if (group < 0 || group > 7 || row < 1 || row > kChannelsPerGroup) return;

    // Choosing "NONE" in the receive frequency list deletes the channel, as clearing the
    // value does; it must not go through the number check below, which drops typed text.
    std::string v = column == 1 && value == kNoneFrequency ? std::string() : value;
    // In offset mode the transmit text skips FormatFre and is checked later by IsBandFrequency.
    bool offsetText = column == 2 && Habits.UseOffset != 0; // an offset, not a frequency of the band
    if ((column == 1 || column == 2) && !v.empty() && !offsetText) {
        v = FormatFre(v, BandLimit, true, host_);
        // A typed text that is no number must not read as "clear the frequency".
        if (v.empty()) {
            // Redrawing the row puts the old value back in the view.
            observer().channelRowChanged(group, row);
            return;
        }
    }

    int chNo = group * kChannelsPerGroup + row;
    int index = FindChannel(chNo);
    // On an empty row only a receive frequency creates a channel; every other column is ignored
    // there. After an add, the references are resolved again against the changed list.
    if (index < 0) {
        if (column == 1 && !v.empty()) {
            int added = AddChannel(chNo, v);
            if (added >= 0) {
                SnapChannelFre(RadioData.CHList[static_cast<std::size_t>(added)], BandLimit, host_);
                RefreshGroupRefs();
            }
        }
    } else {
        CHInfo& ch = RadioData.CHList[static_cast<std::size_t>(index)];
        // Comparing with the displayed value matters: SetChannelField on a frequency column clears
        // the offset, so re-entering the same text would otherwise turn a duplex channel simplex.
        if (column == 1 && v.empty()) {
            if (channelCount() != 1) DeleteChannelAt(index); // the last channel stays
        } else if (column == 1 && v == DigitsToFre(ch.RxFre.cut(), BandLimit, host_)) {
            // unchanged
        } else if (column == 2 && (v.empty() || v == TxDisplay(ch, Habits.UseOffset, BandLimit, host_))) {
            // unchanged
        } else if (offsetText && !IsBandFrequency(v, BandLimit)) {
            // In offset mode the transmit column also takes typed offsets ("+5", "-0.5").
            // The column stores a frequency (the channel becomes simplex on it); an offset
            // stored there would put the channel far outside its band, so it changes nothing.
        } else {
            SetChannelField(ch, column, v);
        }
        // A receive frequency edit may have deleted this channel, so the references are resolved
        // again.
        if (column == 1) RefreshGroupRefs();
    }
    // Every call that passes the range check redraws the row, also when nothing changed.
    observer().channelRowChanged(group, row);
}

// Example: group 2, ch 3 returns 19 when channel 19 exists, else the smallest channel of 17..32,
// else the smallest of all, else 0. An unset reference (group 0) matches no group and so takes the
// smallest channel.
int Document::ResolveGroupCH(int group, int ch) const {
    int smallestAll = 0, smallestInGroup = 0;
    int n = channelCount();
    for (int i = 0; i < n; ++i) {
        int no = RadioData.CHList[static_cast<std::size_t>(i)].CHNo;
        // Numbers outside 1..kMaxChannels are skipped so they cannot become a reference.
        if (no < 1 || no > kMaxChannels) continue;
        if (GroupOf(no) == group) {
            if (ChannelInGroupOf(no) == ch) return no;
            if (smallestInGroup == 0 || no < smallestInGroup) smallestInGroup = no;
        }
        if (smallestAll == 0 || no < smallestAll) smallestAll = no;
    }
    return smallestInGroup != 0 ? smallestInGroup : smallestAll;
}

void Document::RefreshGroupRefs() {
    auto refresh = [this](Byte& group, Byte& ch) {
        int n = ResolveGroupCH(group, ch);
        group = n == 0 ? 0 : static_cast<Byte>(GroupOf(n));
        ch = n == 0 ? 0 : static_cast<Byte>(ChannelInGroupOf(n));
    };
    FeatureSet& f = RadioData.Features;
    refresh(f.AlertSet.EmgGroup, f.AlertSet.EmgCH);
    refresh(f.ScanSet.Pri1Group, f.ScanSet.Pri1CH);
    refresh(f.ScanSet.Pri2Group, f.ScanSet.Pri2CH);
    observer().groupRefsChanged();
}

void Document::SyncModelInfo() {
    // Writes ModelCode and the band's code into the stored record so they travel with RadioData;
    // an unlisted band text stores 0.
    RadioData.ModelInfo.Model.set(ModelCode);
    RadioData.ModelInfo.BandCode = static_cast<Integer>(BandCode(BandText));
}

void Document::ApplyModelInfo() {
    ModelCode = RadioData.ModelInfo.Model.cut();
    // An unlisted band code gives an empty BandText, and CalcBandLimit then reads both limits as
    // 0.
    BandText = BandName(RadioData.ModelInfo.BandCode);
    RadioBand = RadioData.ModelInfo.BandCode;
    CalcBandLimit();
}

void Document::TakeSnapshot() {
    // ModelInfo is synced first so that the saved copy and the current data agree on model and
    // band, which IsDataChanged compares. TestData is saved only in FactoryMode, the same
    // condition under which it is compared.
    SyncModelInfo();
    SavedData = RadioData;
    SavedFileHead = FileHead;
    if (FactoryMode) SavedTestData = TestData;
}

bool Document::IsDataChanged() const {
    const RadioDataRec& cur = RadioData;
    const RadioDataRec& old = SavedData;
    // A different count is a change; with equal counts the channels are compared one by one.
    if (cur.CHCount != old.CHCount) return true;

    int n = channelCount();
    int savedCount = std::clamp<int>(old.CHCount, 0, kMaxChannels);
    for (int i = 0; i < n; ++i) {
        const CHInfo& c = cur.CHList[static_cast<std::size_t>(i)];
        const CHInfo* s = &old.CHList[static_cast<std::size_t>(i)];
        // Example: saved [1, 2] and current [2, 1] find each channel by number in the saved list
        // and compare equal.
        if (s->CHNo != c.CHNo) {
            // Reordered lists are not a change by themselves.
            s = nullptr;
            for (int j = 0; j < savedCount && !s; ++j)
                if (old.CHList[static_cast<std::size_t>(j)].CHNo == c.CHNo)
                    s = &old.CHList[static_cast<std::size_t>(j)];
            if (!s) return true;
        }
        if (!SameChannel(c, *s)) return true;
    }

    const FeatureSet& f = cur.Features;
    const FeatureSet& g = old.Features;
    if (cur.ModelInfo.Model.cut() != old.ModelInfo.Model.cut() ||
        cur.ModelInfo.BandCode != old.ModelInfo.BandCode)
        return true;
    for (std::size_t i = 0; i < f.EmbMsg.size(); ++i)
        if (f.EmbMsg[i].cut() != g.EmbMsg[i].cut()) return true;
    if (!(f.KeySet == g.KeySet) || !(f.ScanSet == g.ScanSet) || !(f.AlertSet == g.AlertSet)) return true;
    if (FileHead.Version.cut() != SavedFileHead.Version.cut() || FileHead.Flag != SavedFileHead.Flag)
        return true;
    if (!(f.OptFeat == g.OptFeat) || cur.InitDisable != old.InitDisable) return true;
    for (std::size_t i = 0; i < cur.TestFre.size(); ++i)
        if (cur.TestFre[i].TxFre.cut() != old.TestFre[i].TxFre.cut() ||
            cur.TestFre[i].RxFre.cut() != old.TestFre[i].RxFre.cut())
            return true;
    if (!SameDTMF(f.DTMFSet, g.DTMFSet)) return true;
    if (FactoryMode && TestData != SavedTestData) return true;
    return false;
}

} // namespace kx
