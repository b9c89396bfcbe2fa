// The records as the windows show them, in the program's own English texts.

#include "storage/record_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "storage/file_messages.h"
#include "test_support.h"

namespace kx {
namespace {

using test::RecordingHost;
using test::TempDir;

// Each test gets a temporary folder with the two project language files copied under language/,
// plus a document built on a recording host.
class storage_RecordTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is created and the files copied into the same root that lang was given.
        std::filesystem::create_directories(dir.file("language"));
        for (const char* name : {"english.ini", "chinese.ini"})
            std::filesystem::copy_file(std::string(KX_LANGUAGE_DIR) + "/" + name,
                                       dir.file("language/") + name);
        // Sets the document to its initial data, so settings a case leaves alone hold their
        // starting values.
        doc.InitNewData();
    }

    // The shown value of one setting.
    std::string shown(const std::string& field) {
        // Builds every setting line for the current document and returns the first one whose field
        // matches. An unknown field records a failure and returns an empty string, so the case
        // also fails on the comparison.
        for (const SettingLine& line : SettingLines(lang, doc))
            if (line.field == field) return line.value;
        ADD_FAILURE() << "no line for " << field;
        return {};
    }

    // Member order matters: dir is built before lang, which takes dir's path, and host is built
    // before doc, which is built on it.
    TempDir dir;
    Language lang{dir.str()};
    RecordingHost host;
    Document doc{host};
};

TEST_F(storage_RecordTexts, SettingsShowAsTheirEditorsShowThem) {
    FeatureSet& f = doc.RadioData.Features;
    const struct {
        const char* field;
        std::function<void()> set;
        const char* shows;
    } cases[] = {
        {"TOT", [&] { f.OptFeat.TOT = 45; }, "45"},
        {"TOT", [&] { f.OptFeat.TOT = 50; }, "45"}, // the nearest item
        {"TOT", [&] { f.OptFeat.TOT = 0; }, "Off"},
        {"VoicePrompt", [&] { f.OptFeat.VoicePrompt = 1; }, "Off"}, // not offered: first item
        {"VoicePrompt", [&] { f.OptFeat.VoicePrompt = 2; }, "English"},
        {"BatterySave", [&] { f.OptFeat.BatterySave = 2; }, "1:2"},
        {"VOXDelay", [&] { f.OptFeat.VOXDelay = 3; }, "2.0"},
        {"CHGroup", [&] { f.OptFeat.CHGroup = 0; }, "1"},
        {"CHLock", [&] { f.OptFeat.CHLock = 1; }, "Yes"},
        {"CHLock", [&] { f.OptFeat.CHLock = 2; }, "No"},
        {"DTMFRate", [&] { f.DTMFSet.DTMFRate = 0; }, "50"},
        {"StarHashTime", [&] { f.DTMFSet.StarHashTime = 10; }, "500"},
        {"GroupCode", [&] { f.DTMFSet.GroupCode = 5; }, "*"},
        {"AutoReset", [&] { f.DTMFSet.AutoReset = 4; }, "4s"},
        {"CallAlert", [&] { f.DTMFSet.CallAlert = 2; }, "Auto Answer"},
        {"IDCode", [&] { f.DTMFSet.IDCode.set("1234567"), f.DTMFSet.IDLen = 5; }, "12345"},
        {"GroupCodes(3)", [&] { f.DTMFSet.GroupCodes[3].Code.set("12*#3"), f.DTMFSet.GroupCodes[3].Len = 4; },
         "12*#"},
        {"Key1Short", [&] { f.KeySet.Key1Short = 4; }, "None"}, // long press only
        {"Key1Long", [&] { f.KeySet.Key1Long = 4; }, "Momentary Monitor"},
        {"Key2Long", [&] { f.KeySet.Key2Long = 15; }, "None"}, // not on this band
        {"LongPressTime", [&] { f.KeySet.LongPressTime = 25; }, "2.5"},
        {"PriorityCH", [&] { f.ScanSet.PriorityCH = 3; }, "Priority CH1 + Priority CH2"},
        {"ReturnCH", [&] { f.ScanSet.PriorityCH = 0, f.ScanSet.ReturnCH = 2; }, "Selected"}, // not offered
        {"ReturnCH", [&] { f.ScanSet.PriorityCH = 1, f.ScanSet.ReturnCH = 6; }, "Priority CH1 + Talkback"},
        {"Pri1Group", [&] { f.ScanSet.Pri1Group = 2, f.ScanSet.Pri1CH = 3; }, "2-03"},
        {"Pri2Group", [&] { f.ScanSet.Pri2Group = 0, f.ScanSet.Pri2CH = 0; }, "None"},
        {"LookBackA", [&] { f.ScanSet.LookBackA = 5; }, "0.5"},
        {"AlarmMode", [&] { doc.FileHead.Flag = 1; }, "On"},
        {"EmgAlarm", [&] { f.AlertSet.EmgAlarm = 1; }, "Local Alarm"}, // hidden type: first item
        {"EmgAlarm", [&] { f.AlertSet.EmgAlarm = 3; }, "Remote Alarm with Voice"},
        {"EmgIDGroup",
         [&] {
             f.AlertSet.EmgIDType = 1, f.AlertSet.EmgIDGroup = 4;
             f.DTMFSet.GroupCodes[3].Code.set("123"), f.DTMFSet.GroupCodes[3].Len = 3;
         },
         "M4"},
        {"AlertPeriod", [&] { f.AlertSet.AlertPeriod = 0; }, "Continuous"},
        {"EmbMsg(1)", [&] { f.EmbMsg[1].set("HELLO"); }, "HELLO"},
    };
    // The reset before each case keeps a value set by an earlier case, such as PriorityCH, from
    // changing what a later case shows.
    for (const auto& c : cases) {
        doc.InitNewData();
        c.set();
        // The streamed field and expected text name the failing row.
        EXPECT_EQ(shown(c.field), c.shows) << c.field << " " << c.shows;
    }
}

TEST_F(storage_RecordTexts, EverySettingHasALabelFromTheLanguageFile) {
    for (const SettingLine& line : SettingLines(lang, doc)) {
        // The test treats a label that equals the field name, or that contains "[message", as a
        // lookup that found no text.
        EXPECT_NE(line.label, line.field) << line.field; // a language text, not the member name
        EXPECT_EQ(line.label.find("[message"), std::string::npos) << line.field;
    }
    // The index in a field name counts from 0, while the label counts from 1: GroupCodes(15) is
    // labelled 16.
    EXPECT_EQ(FieldLabel(lang, RecordKind::DTMFSet, "GroupCodes(15)"), "DTMF Memories 16");
    EXPECT_EQ(FieldLabel(lang, RecordKind::KeySet, "Key2Short"), "PF2 Key, Short Press");
    EXPECT_EQ(FieldLabel(lang, RecordKind::Channel, "AutoDial2"), "Auto Dial 2");
}

TEST_F(storage_RecordTexts, ChannelOptionsAreShortWordsForWhatIsOn) {
    CHInfo ch{};
    // A zeroed channel has no option on, so the text is empty.
    EXPECT_EQ(ChannelOptionsText(lang, ch), "");
    ch.ScanSkip = 1;
    ch.PTTID = 3;
    ch.BusyLock = 1;
    ch.OptSignal = 2; // outside its list: shows the first, "off" item
    ch.Whisper = 1;
    ch.AutoDial2 = 4;
    // The words follow a fixed order joined by ", ", and OptSignal adds nothing because it shows
    // its off item.
    EXPECT_EQ(ChannelOptionsText(lang, ch), "Skip, PTT-ID=Begin and End, BCL=Carrier, Whisper, Dial=0/4");
    EXPECT_EQ(ToneListText(lang, 0), "None");
    EXPECT_EQ(ToneListText(lang, 167), "017I");
    EXPECT_EQ(PowerText(lang, 0), "High");
    EXPECT_EQ(SpacingText(lang, 2), "12.5 kHz");
    // Channel 17 is shown as group 2, channel 01.
    EXPECT_EQ(GroupChannelText(17), "2-01");
}

TEST(storage_Texts, FillInAndEscaping) {
    // %1 and %2 take the first and second arguments. %3 has no argument and is kept as it stands,
    // and so is a % that no digit follows.
    EXPECT_EQ(FillIn("%2 before %1, %3 stays, 100%", {"a", "b"}), "b before a, %3 stays, 100%");
    // A byte below 32 or above 127 becomes \x followed by two upper-case hex digits, and a
    // backslash is doubled.
    EXPECT_EQ(EscapedText(std::string("A\x01\xFF\\b", 5)), "A\\x01\\xFF\\\\b");
}

} // namespace
} // namespace kx
