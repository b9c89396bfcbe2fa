/*
 * Tests how Document edits channels, keeps its group references and tracks changes, with a
 * FakeHost that records message boxes and redraw notices. Every test begins from the fixture's
 * fresh document, and the host's records are cleared so assertions see only what the test itself
 * triggered. Edits go through SetChannelValue(group, row, column, text), where a row is 1-based
 * inside a group of 16, so channel n sits at group (n-1)/16, row (n-1)%16+1. Column 1 is the
 * receive frequency, column 2 the transmit column, and the others map to CHInfo fields. Later
 * tests cover list limits, mirroring of model info, and which fields IsDataChanged compares
 * against a snapshot.
 */
#include <functional>
#include <gtest/gtest.h>

#include "fake_host.h"
#include "model/channel_columns.h"
#include "model/document.h"

namespace kx {
namespace {

using test::FakeHost;

class model_Document : public ::testing::Test {
  protected:
    FakeHost host;
    // Declared after host because members are built in declaration order, so host exists when the
    // document takes it.
    Document doc{host};

    void SetUp() override {
        // The host is also the observer, so row and group-reference notices land in rowsChanged
        // and groupRefsChangedCount.
        doc.setObserver(&host);
        doc.InitNewData();
        // Drops whatever InitNewData reported, so each test's expectations start from empty
        // records.
        host.reset();
    }
    // Reads CHCount directly, unlike channelCount(), which holds a damaged count to the list size.
    int count() const { return doc.RadioData.CHCount; }
    const CHInfo& at(int i) const { return doc.RadioData.CHList[static_cast<std::size_t>(i)]; }
    // Only for channel numbers present in the list: FindChannel returns -1 for an absent number.
    const CHInfo& ch(int chNo) const { return at(doc.FindChannel(chNo)); }
    // Adds channels by number through the editing entry point (446.5 MHz each).
    void add(std::initializer_list<int> numbers) {
        // Maps each number to its group and row, for example 40 gives group 2, row 8, and types a
        // frequency into column 1, which adds the channel.
        for (int n : numbers)
            doc.SetChannelValue((n - 1) / 16, (n - 1) % 16 + 1, 1, "446.5");
        // The notices from adding are cleared so the test only sees its own edit.
        host.reset();
    }
};

TEST_F(model_Document, NewDocumentHoldsOneChannelOnTheBandCentre) {
    ASSERT_EQ(1, count());
    CHInfo expected{};
    expected.CHNo = 1;
    // Frequencies are stored as eight digits in 10 Hz steps: 446.5 MHz is "44650000", the midpoint
    // of the 446 to 447 MHz band.
    expected.RxFre.set("44650000");
    expected.CHSpacing = 2;
    EXPECT_EQ(expected, at(0)); // every other field 0, offset seven NULs
    EXPECT_EQ(std::string(7, '\0'), std::string(at(0).OffsetFre.bytes.data(), 7));
    // The entry just past CHCount stays default-constructed.
    EXPECT_EQ(CHInfo{}, at(1));

    const FeatureSet& f = doc.RadioData.Features;
    EXPECT_EQ(10, f.KeySet.LongPressTime);
    EXPECT_EQ(10, f.KeySet.EmgLongPressTime);
    EXPECT_EQ(1, f.OptFeat.VoicePrompt);
    EXPECT_EQ(3, f.OptFeat.TailElimMode);
    // The ID reads "000", three digits to match IDLen 3.
    EXPECT_EQ("000", f.DTMFSet.IDCode.cut());
    EXPECT_EQ(3, f.DTMFSet.IDLen);
    EXPECT_EQ("V200", doc.RadioData.Version.cut());
    EXPECT_EQ("V200", doc.FileHead.Version.cut());
    EXPECT_EQ(1, doc.FileHead.Flag);
    EXPECT_EQ("KX517", doc.RadioData.ModelInfo.Model.cut());
    EXPECT_EQ(4, doc.RadioData.ModelInfo.BandCode);
    for (const auto& fm : doc.RadioData.FMRadio) {
        EXPECT_EQ(1, fm.Flag);
        EXPECT_EQ("", fm.Fre.cut());
    }
    EXPECT_EQ("43510000", doc.RadioData.TestFre[0].RxFre.cut());
    EXPECT_EQ("43510000", doc.RadioData.TestFre[0].TxFre.cut());
    EXPECT_EQ("", doc.RadioData.TestFre[10].RxFre.cut());
    EXPECT_EQ("47050000", doc.TestFreExtra[3].TxFre.cut());
    EXPECT_EQ("46060000", doc.TestFreExtra[3].RxFre.cut());

    EXPECT_EQ("03-1-E-1", doc.RadioInfo.BatchNo);
    EXPECT_EQ("2024-03-05", doc.RadioInfo.MakeDate);
    EXPECT_EQ("2024-03-05", doc.RadioInfo.SaleDate);
    EXPECT_EQ("001A", doc.RadioInfo.CustCode);
    EXPECT_EQ("KX517", doc.RadioInfo.RadioModel);
    EXPECT_EQ(4, doc.RadioInfo.RadioBand);
    EXPECT_EQ("", doc.RadioInfo.SerialNo);

    // A freshly initialised document counts as unchanged, although its contents differ from the
    // empty default.
    EXPECT_TRUE(doc.IsNewDocument);
    EXPECT_EQ("new.dat", doc.DocFileName);
    EXPECT_FALSE(doc.IsDataChanged());
}

TEST_F(model_Document, NewDocumentOnAnotherBand) {
    // Changing BandText alone does nothing until InitNewData runs again and picks the default
    // channel from the new band.
    doc.BandText = "136 - 174 MHz";
    doc.InitNewData();
    ASSERT_EQ(1, count());
    // 155 MHz is the midpoint of 136 and 174, so the default channel is again placed on the band
    // centre.
    EXPECT_EQ("15500000", at(0).RxFre.cut());
    EXPECT_EQ(0, at(0).CHSpacing);
    EXPECT_EQ(2, at(0).TxPower);
    EXPECT_EQ(8, doc.RadioData.ModelInfo.BandCode);
}

TEST_F(model_Document, TypingAFrequencyInAnEmptyRowAddsASnappedChannel) {
    // Group 1, row 3 is channel 19; 446.007 is stored as 44600500, snapped to 446.005 with RxStep
    // 0.
    doc.SetChannelValue(1, 3, 1, "446.007"); // CHNo 19, on no raster
    ASSERT_EQ(2, count());
    EXPECT_EQ(19, at(1).CHNo);
    EXPECT_EQ("44600500", at(1).RxFre.cut());
    EXPECT_EQ(0, at(1).RxStep);
    EXPECT_EQ(2, at(1).CHSpacing);
    // The value is inside the band, so no message box is shown.
    EXPECT_TRUE(host.boxes.empty());
    // Only the edited row is redrawn.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}}), host.rowsChanged);
    EXPECT_GE(host.groupRefsChangedCount, 1);
    EXPECT_TRUE(doc.IsDataChanged());

    // Other columns of an empty row and an empty frequency add nothing.
    doc.SetChannelValue(1, 4, 4, "5");
    // An empty frequency in a row that has no channel is no deletion and adds nothing.
    doc.SetChannelValue(1, 4, 1, "");
    EXPECT_EQ(2, count());
}

TEST_F(model_Document, OutOfBandFrequencyIsClampedWithAWarning) {
    // 445 lies below the 446 MHz band edge, so channel 2 is added at the lower limit and message
    // 9021 is shown with a warning icon.
    doc.SetChannelValue(0, 2, 1, "445");
    ASSERT_EQ(2, count());
    EXPECT_EQ("44600000", ch(2).RxFre.cut());
    EXPECT_EQ(std::vector<int>{9021}, host.ids());
    EXPECT_EQ(MsgIcon::Warning, host.boxes[0].icon);
}

// Editors commit when they close for a new document; the new document then replaces
// whatever they stored, so nothing of it survives and no flag is needed to silence them.
TEST_F(model_Document, WhatClosingEditorsCommitDoesNotSurviveANewDocument) {
    doc.SetChannelValue(0, 2, 1, "446.1");
    doc.SetChannelValue(0, 1, 4, "5");
    EXPECT_EQ(2, count());
    // Redraw notices keep the order of the edits, and the second edit set RxTone of channel 1.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 2}, {0, 1}}), host.rowsChanged);
    doc.InitNewData();
    EXPECT_EQ(1, count());
    // The tone typed into column 4 before the reset is gone.
    EXPECT_EQ(0, at(0).RxTone);
    EXPECT_FALSE(doc.IsDataChanged());
}

TEST_F(model_Document, ClearingTheFrequencyDeletesAllButTheLastChannel) {
    add({5, 9, 40});
    // Deletes channel 5, then the list closes up over its place.
    doc.SetChannelValue(0, 5, 1, "");
    ASSERT_EQ(3, count());
    EXPECT_EQ((std::vector<int>{at(0).CHNo, at(1).CHNo, at(2).CHNo}), (std::vector<int>{1, 9, 40}));
    // The slot freed at the end is reset to an empty CHInfo, so nothing stale stays above CHCount.
    EXPECT_EQ(CHInfo{}, at(3));

    doc.SetChannelValue(0, 1, 1, "");
    doc.SetChannelValue(0, 9, 1, "");
    // Channel 40 is the last one left by now, so clearing its frequency keeps it and its stored
    // frequency.
    doc.SetChannelValue(2, 8, 1, "");
    ASSERT_EQ(1, count());
    EXPECT_EQ(40, at(0).CHNo);
    EXPECT_EQ("44650000", at(0).RxFre.cut());
}

// What the receive frequency column does with each kind of value: the frequency lists'
// "NONE" deletes the channel (never the last one), typed text that is no number never does.
TEST_F(model_Document, ReceiveFrequencyValuesAndWhatTheyDo) {
    const struct {
        const char* name;
        std::initializer_list<int> channels; // besides channel 1
        int group, row;
        std::string column1;
        std::vector<int> left;    // channel numbers afterwards, in list order
        const char* rxOfChannel1; // its stored digits afterwards
    } cases[] = {
        {"NONE deletes", {5, 9}, 0, 5, kNoneFrequency, {1, 9}, "44650000"},
        {"empty deletes", {5, 9}, 0, 5, "", {1, 9}, "44650000"},
        {"NONE keeps the last channel", {}, 0, 1, kNoneFrequency, {1}, "44650000"},
        {"empty keeps the last channel", {}, 0, 1, "", {1}, "44650000"},
        {"NONE in an empty row adds nothing", {5}, 0, 7, kNoneFrequency, {1, 5}, "44650000"},
        {"typed text is no deletion", {5}, 0, 1, "abc", {1, 5}, "44650000"},
        {"lower-case none is typed text", {5}, 0, 1, "none", {1, 5}, "44650000"},
        {"NONE with blanks is typed text", {5}, 0, 1, " NONE", {1, 5}, "44650000"},
        {"a number sets the frequency", {5}, 0, 1, "446.1", {1, 5}, "44610000"},
        {"a number adds a channel", {}, 0, 3, "446.1", {1, 3}, "44650000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.InitNewData();
        // add resets the host even when the list is empty, which also clears the notices from
        // InitNewData.
        add(c.channels);
        doc.SetChannelValue(c.group, c.row, 1, c.column1);
        std::vector<int> left;
        for (int i = 0; i < count(); ++i)
            left.push_back(at(i).CHNo);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(ch(1).RxFre.cut(), c.rxOfChannel1);
        // the row is redrawn whatever happened, so the editor shows the stored state again
        EXPECT_EQ(host.rowsChanged, (std::vector<std::pair<int, int>>{{c.group, c.row}}));
        EXPECT_TRUE(host.boxes.empty());
    }
    // "NONE" in the transmit list is no frequency: nothing changes
    doc.InitNewData();
    add({5});
    // In column 2 the "NONE" text neither deletes the channel nor sets an offset direction.
    doc.SetChannelValue(0, 5, 2, kNoneFrequency);
    EXPECT_EQ(2, count());
    EXPECT_EQ(ch(5).OffsetDir, 0);
}

TEST_F(model_Document, ReceiveFrequencyMakesTheChannelSimplex) {
    CHInfo& c = doc.RadioData.CHList[0];
    c.OffsetFre.set("0500000");
    c.OffsetDir = 2;
    // The text equals what the column shows, five decimals included, so the offset is kept.
    doc.SetChannelValue(0, 1, 1, "446.50000"); // the value shown: nothing changes
    EXPECT_EQ(2, c.OffsetDir);
    // A different receive frequency clears both the offset direction and the offset digits.
    doc.SetChannelValue(0, 1, 1, "446.1");
    EXPECT_EQ("44610000", c.RxFre.cut());
    EXPECT_EQ(0, c.OffsetDir);
    EXPECT_EQ(std::string(7, '\0'), std::string(c.OffsetFre.bytes.data(), 7));
}

TEST_F(model_Document, TransmitColumnClampsOnlyFrequencies) {
    CHInfo& c = doc.RadioData.CHList[0];
    // The channel is simplex, so the transmit column shows the receive frequency and typing it
    // again changes nothing.
    doc.SetChannelValue(0, 1, 2, "446.50000"); // shown transmit frequency: unchanged
    EXPECT_TRUE(host.boxes.empty());
    // 500 lies above the band, so it is clamped to 447 with message 9021; the transmit column
    // writes the receive frequency of a simplex channel.
    doc.SetChannelValue(0, 1, 2, "500");
    EXPECT_EQ(std::vector<int>{9021}, host.ids());
    EXPECT_EQ("44700000", c.RxFre.cut());

    host.reset();
    // With UseOffset set the transmit column shows the offset, which is zero for this simplex
    // channel.
    doc.Habits.UseOffset = 1;
    doc.SetChannelValue(0, 1, 2, "0.00000"); // the offset shown: unchanged, no clamping
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ("44700000", c.RxFre.cut());
    // Typed offsets are no receive frequency: the channel keeps its frequency.
    for (const char* offset : {"+5", "-0.5", "5", "+446.1"}) {
        doc.SetChannelValue(0, 1, 2, offset);
        EXPECT_EQ("44700000", c.RxFre.cut()) << offset;
    }
    EXPECT_TRUE(host.boxes.empty());
    // A full frequency typed here still sets the receive frequency and keeps the channel simplex.
    doc.SetChannelValue(0, 1, 2, "446.01875"); // a listed frequency still makes it simplex there
    EXPECT_EQ("44601875", c.RxFre.cut());
    EXPECT_EQ(0, c.OffsetDir);
}

TEST_F(model_Document, ToneColumnsFollowEachOther) {
    CHInfo& c = doc.RadioData.CHList[0];
    // Column 11 sets BusyLock to 2, which the tone edits below can change.
    doc.SetChannelValue(0, 1, 11, "2");
    // Column 4 is the receive tone; with both tones zero the transmit tone copies it.
    doc.SetChannelValue(0, 1, 4, "12"); // no tones yet: transmit tone follows
    EXPECT_EQ(12, c.RxTone);
    EXPECT_EQ(12, c.TxTone);
    doc.SetChannelValue(0, 1, 4, "30"); // had a tone: transmit tone stays
    EXPECT_EQ(30, c.RxTone);
    EXPECT_EQ(12, c.TxTone);
    EXPECT_EQ(2, c.BusyLock);
    // Clearing the receive tone also drops BusyLock from 2 to 1.
    doc.SetChannelValue(0, 1, 4, "0");
    EXPECT_EQ(0, c.RxTone);
    EXPECT_EQ(12, c.TxTone);
    EXPECT_EQ(1, c.BusyLock);

    // Refers to the same single channel as c.
    CHInfo& d = doc.RadioData.CHList[doc.FindChannel(1)];
    d.TxTone = 0;
    // Column 5 is the transmit tone; with both tones zero the receive tone copies it.
    doc.SetChannelValue(0, 1, 5, "200"); // no tones: receive tone follows
    EXPECT_EQ(200, d.RxTone);
    EXPECT_EQ(200, d.TxTone);

    d.RxTone = 0;
    d.BusyLock = 3;
    // Column 8 sets OptSignal; with no receive tone, BusyLock 3 is brought down to 1 here as well.
    doc.SetChannelValue(0, 1, 8, "1");
    EXPECT_EQ(1, d.OptSignal);
    EXPECT_EQ(1, d.BusyLock);
}

// Each case shows what SetChannelField stores on the 446 to 447 MHz band and on another band:
// there TxPower 3 becomes 0 and CHSpacing 1 becomes 2, while the other columns store the typed
// value on both.
TEST_F(model_Document, PlainColumnsAndTheBandRules) {
    struct Case {
        int column;
        Integer CHInfo::*field;
        const char* value;
        Integer pmr;   // stored on "446 - 447 MHz"
        Integer other; // stored on another band
    } cases[] = {
        {6, &CHInfo::TxPower, "3", 0, 3},       {9, &CHInfo::CHSpacing, "1", 2, 1},
        {7, &CHInfo::ScanSkip, "1", 1, 1},      {10, &CHInfo::PTTID, "3", 3, 3},
        {11, &CHInfo::BusyLock, "1", 1, 1},     {12, &CHInfo::ScramTalk, "1", 1, 1},
        {13, &CHInfo::AutoDial1, "16", 16, 16}, {14, &CHInfo::VoiceEncrypt, "1", 1, 1},
        {15, &CHInfo::TxInhibit, "1", 1, 1},    {16, &CHInfo::Talkaround, "1", 1, 1},
        {17, &CHInfo::Scrambler, "1", 1, 1},    {18, &CHInfo::Whisper, "1", 1, 1},
        {19, &CHInfo::Compander, "1", 1, 1},    {21, &CHInfo::SignalLogic, "1", 1, 1},
        {22, &CHInfo::AutoDial2, "7", 7, 7},
    };
    for (bool pmr : {true, false}) {
        doc.BandText = pmr ? "446 - 447 MHz" : "400 - 470 MHz";
        // Needed after changing BandText so the band rules use the new limits.
        doc.CalcBandLimit();
        for (const auto& c : cases) {
            CHInfo channel{};
            doc.SetChannelField(channel, c.column, c.value);
            EXPECT_EQ(pmr ? c.pmr : c.other, channel.*c.field) << "column " << c.column;
        }
    }
    CHInfo channel{};
    // These columns hold no plain field, so writing them leaves the channel untouched.
    for (int column : {3, 20, 23, 0, -1})
        doc.SetChannelField(channel, column, "1");
    EXPECT_EQ(CHInfo{}, channel);
}

TEST_F(model_Document, GroupReferencesFollowDeletedChannels) {
    add({20, 22, 40});
    auto& a = doc.RadioData.Features.AlertSet;
    auto& s = doc.RadioData.Features.ScanSet;
    a.EmgGroup = 2;
    // References use 1-based groups: channel 22 is group index 1, stored as group 2, entry 6.
    a.EmgCH = 6; // CHNo 22
    s.Pri1Group = 3;
    s.Pri1CH = 8; // CHNo 40
    s.Pri2Group = 1;
    s.Pri2CH = 1; // CHNo 1

    // Group 1, row 6 is channel 22; the reference moves to the smallest remaining channel of its
    // group, 20, which is entry 4.
    doc.SetChannelValue(1, 6, 1, ""); // delete 22: smallest of group 2 is 20
    EXPECT_EQ(2, a.EmgGroup);
    EXPECT_EQ(4, a.EmgCH);
    // With group 2 empty the reference falls back to the smallest channel overall, channel 1 in
    // group 1.
    doc.SetChannelValue(1, 4, 1, ""); // delete 20: group 2 empty, smallest overall is 1
    EXPECT_EQ(1, a.EmgGroup);
    EXPECT_EQ(1, a.EmgCH);
    // References to channels that were not deleted stay as they were.
    EXPECT_EQ(3, s.Pri1Group);
    EXPECT_EQ(8, s.Pri1CH);

    // No edit can delete the last channel, so the count is forced to zero and the refresh is
    // called by hand.
    doc.RadioData.CHCount = 0; // no channel left at all
    doc.RefreshGroupRefs();
    EXPECT_EQ(0, a.EmgGroup);
    EXPECT_EQ(0, a.EmgCH);
    EXPECT_EQ(0, s.Pri2Group);
    EXPECT_EQ(0, s.Pri2CH);

    // With no channels, resolving group 1, entry 1 yields 0.
    EXPECT_EQ(0, doc.ResolveGroupCH(1, 1));
}

TEST_F(model_Document, AddChannelStopsAtTheFullList) {
    // The list starts with channel 1, so channel n is appended at index n-1.
    for (int n = 2; n <= 128; ++n)
        ASSERT_EQ(n - 1, doc.AddChannel(n, "446.5"));
    // 128 channels fill the list, and a further add returns -1 and changes nothing.
    EXPECT_EQ(-1, doc.AddChannel(129, "446.5"));
    EXPECT_EQ(128, count());
    doc.RadioData.CHCount = 500; // damaged count: held to the list
    EXPECT_EQ(128, doc.channelCount());
    // The full list also refuses a number that is already present.
    EXPECT_EQ(-1, doc.AddChannel(1, "446.5"));
    doc.DeleteChannelAt(200);
    doc.DeleteChannelAt(-1);
    // Only this call deletes anything; CHCount reads 127 afterwards, so deletion also brings the
    // damaged count back into range.
    doc.DeleteChannelByNo(77);
    EXPECT_EQ(-1, doc.FindChannel(77));
    EXPECT_EQ(127, count());
}

TEST_F(model_Document, ModelInfoMirrorsModelAndBand) {
    doc.RadioData.ModelInfo.Model.set("KX517");
    doc.RadioData.ModelInfo.BandCode = 8;
    // BandCode 8 gives the 136 to 174 MHz band text, RadioBand 8 and its limits.
    doc.ApplyModelInfo();
    EXPECT_EQ("136 - 174 MHz", doc.BandText);
    EXPECT_EQ(8, doc.RadioBand);
    EXPECT_EQ((std::array<double, 2>{136, 174}), doc.BandLimit);
    doc.ModelCode = "ABCDEFGHI";
    // SyncModelInfo copies ModelCode back into the record, cut to the seven characters the field
    // holds.
    doc.SyncModelInfo();
    EXPECT_EQ("ABCDEFG", doc.RadioData.ModelInfo.Model.cut());
    EXPECT_EQ(8, doc.RadioData.ModelInfo.BandCode);
}

TEST_F(model_Document, ChangeDetectionComparesTheListedFieldsByCutValue) {
    add({3, 17});
    doc.TakeSnapshot();
    ASSERT_FALSE(doc.IsDataChanged());

    struct Case {
        const char* what;
        std::function<void(Document&)> change;
        bool changed;
    } cases[] = {
        {"FM preset", [](Document& d) { d.RadioData.FMRadio[3].Fre.set("08850000"); }, false},
        {"FM flag", [](Document& d) { d.RadioData.FMRadio[0].Flag = 0; }, false},
        {"alignment pair", [](Document& d) { d.TestFreExtra[0].RxFre.set("1"); }, false},
        {"IsEmpty", [](Document& d) { d.RadioData.CHList[1].IsEmpty = 1; }, false},
        {"trailing blanks", [](Document& d) { d.RadioData.Features.EmbMsg[0].bytes.fill(' '); }, false},
        {"ID beyond IDLen", [](Document& d) { d.RadioData.Features.DTMFSet.IDCode.set("0009"); }, false},
        {"entries above CHCount", [](Document& d) { d.RadioData.CHList[100].RxTone = 5; }, false},
        {"channel order", [](Document& d) { std::swap(d.RadioData.CHList[0], d.RadioData.CHList[2]); },
         false},
        {"TestData outside factory mode", [](Document& d) { d.TestData[15] = 0xA5; }, false},
        {"channel tone", [](Document& d) { d.RadioData.CHList[1].TxTone = 9; }, true},
        {"channel step", [](Document& d) { d.RadioData.CHList[2].RxStep = 1; }, true},
        {"offset", [](Document& d) { d.RadioData.CHList[0].OffsetFre.set("0000001"); }, true},
        {"channel number", [](Document& d) { d.RadioData.CHList[2].CHNo = 18; }, true},
        {"CHCount", [](Document& d) { d.DeleteChannelAt(2); }, true},
        {"ID within IDLen", [](Document& d) { d.RadioData.Features.DTMFSet.IDCode.set("001"); }, true},
        {"group code", [](Document& d) { d.RadioData.Features.DTMFSet.GroupCodes[15].Len = 1; }, true},
        {"kill code", [](Document& d) { d.RadioData.Features.DTMFSet.KillCode.Code.set("1"); }, true},
        {"DTMF setting", [](Document& d) { d.RadioData.Features.DTMFSet.AutoReset = 1; }, true},
        {"message", [](Document& d) { d.RadioData.Features.EmbMsg[3].set("HI"); }, true},
        {"keys", [](Document& d) { d.RadioData.Features.KeySet.Key2Short = 8; }, true},
        {"scan", [](Document& d) { d.RadioData.Features.ScanSet.TxResume = 2; }, true},
        {"alert", [](Document& d) { d.RadioData.Features.AlertSet.AlertPeriod = 2; }, true},
        {"options", [](Document& d) { d.RadioData.Features.OptFeat.CHGroup = 2; }, true},
        {"InitDisable", [](Document& d) { d.RadioData.InitDisable = 1; }, true},
        {"alarm mode", [](Document& d) { d.FileHead.Flag = 0; }, true},
        {"test pair", [](Document& d) { d.RadioData.TestFre[10].TxFre.set("40000000"); }, true},
        {"model", [](Document& d) { d.RadioData.ModelInfo.BandCode = 3; }, true},
        {"TestData in factory mode",
         [](Document& d) {
             d.FactoryMode = true;
             d.TestData[0] = 1;
         },
         true},
    };
    // Each case builds its own host and document so no change leaks into the next one; channels 3
    // and 17 make CHList[2] a real channel.
    for (const auto& c : cases) {
        FakeHost h;
        Document d(h);
        d.InitNewData();
        d.SetChannelValue(0, 3, 1, "446.5");
        d.SetChannelValue(1, 1, 1, "446.5");
        // The snapshot is taken after setup, so only the case's change counts.
        d.TakeSnapshot();
        c.change(d);
        EXPECT_EQ(c.changed, d.IsDataChanged()) << c.what;
    }
}

} // namespace
} // namespace kx
