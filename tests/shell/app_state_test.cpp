// Start-up sequence and the state rules of the main window.

#include <gtest/gtest.h>
#include <ostream>

#include "shell/app_state.h"
#include "test_install.h"

using namespace kx;
using kxtest::ScriptedHost;
using kxtest::TempInstall;

namespace {

// Drives start-up and the later window rules through the AppContext state, its language object and
// the files of a temporary installation. Each StartUp case writes mysetup.ini keys and an optional
// marker, runs RunStartUp with a chosen system locale, and checks the state and the values written
// back. It then calls ApplyMainWindowLoad and checks the factory and lock switches. Other tests
// cover the binary habit and flag files, an unknown operating system, caption text, the language
// dialog with TakeLanguageChange, the switch setters, channel operation codes and workstation
// names. Every test that builds an AppContext calls RunStartUp before any other call on it.
struct StartCase {
    const char* name;
    bool marker;
    int locale;
    const char* firstRun;   // "IsFirstRun" in mysetup.ini
    const char* storedLang; // "CurrentLanguage" in mysetup.ini
    // Written as the Factory key; only when marker is set does it reach FactorySwitch and turn
    // FactoryMode on after the window load.
    int factory;
    // Written as the Lock key; the rows expect lockAfterLoad to equal it when marker is set and to
    // be 0 otherwise.
    int lock;
    // expected
    int currentLanguage;
    // Expected UILanguage after start-up. In the table it is 2 only when marker is set and the
    // locale is 0x804, and 1 in every other row, so it can differ from currentLanguage.
    int uiLanguage;
    // Expected document FactoryMode after ApplyMainWindowLoad; every row has it true exactly when
    // marker is set and factory is 1.
    bool factoryModeAfterLoad;
    int lockAfterLoad;
};
// Test logs name a case by its name, not by its bytes.
inline void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked row: MarkerFirstRunOtherLocale has firstRun "True" and stored "2", yet it expects
// language 1. So "True" counts as a first run and the stored value is ignored, and factory 1 with
// the marker gives FactoryMode true.
const StartCase kStartCases[] = {
    // Without the marker a Chinese system still starts in English on the first run.
    {"NoMarkerFirstRunChineseLocale", false, 0x804, "1", "2", 1, 1, 1, 1, false, 0},
    // With the marker the first run keeps the language of the locale, whatever is stored.
    {"MarkerFirstRunChineseLocale", true, 0x804, "1", "1", 0, 0, 2, 2, false, 0},
    {"MarkerFirstRunOtherLocale", true, 0x409, "True", "2", 1, 0, 1, 1, true, 0},
    // A stored language wins after the first run; UILanguage keeps the default, so the
    // window relabels once on its first activation.
    {"StoredEnglishOnChineseLocale", true, 0x804, "0", "1", 1, 1, 1, 2, true, 1},
    {"StoredChineseOnEnglishLocale", true, 0x409, "0", "2", 0, 1, 2, 1, false, 1},
    {"StoredChineseWithoutMarker", false, 0x804, "0", "2", 1, 1, 2, 1, false, 0},
    // A stored value that is no language leaves the default.
    {"StoredNonsense", true, 0x804, "0", "7", 0, 0, 2, 2, false, 0},
};

// Parameterized fixture; each StartCase becomes one test.
class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, LanguageSwitchesAndFiles) {
    const StartCase& c = GetParam();
    // A fresh TempInstall per case holds the marker and the mysetup.ini that RunStartUp reads.
    TempInstall install;
    install.marker(c.marker);
    // comPort is fixed at "3" so every row checks both the parsed ComPortNo and the write-back;
    // only the other four keys vary.
    install.setup({{"IsFirstRun", c.firstRun},
                   {"comPort", "3"},
                   {"CurrentLanguage", c.storedLang},
                   {"Factory", std::to_string(c.factory)},
                   {"Lock", std::to_string(c.lock)}});
    ScriptedHost host;
    AppContext ctx(host, install.program.string());
    // Only the locale is set; the other StartUpEnvironment fields keep their defaults.
    StartUpEnvironment env;
    env.systemLocale = c.locale;
    RunStartUp(ctx, env);

    EXPECT_EQ(ctx.state.FactoryMarker, c.marker);
    EXPECT_EQ(ctx.state.CurrentLanguage, c.currentLanguage);
    EXPECT_EQ(ctx.state.UILanguage, c.uiLanguage);
    // The language object must agree with the state, not only the stored integer.
    EXPECT_EQ(ctx.language.language(), c.currentLanguage);
    EXPECT_EQ(ctx.state.ComPortNo, 3);
    // Language 2 selects the _C help folder and the other title; any other value selects _E and
    // "KX Programmer".
    EXPECT_EQ(ctx.state.HelpFolder,
              install.program.string() + (c.currentLanguage == 2 ? "/KX_R10WLT_C" : "/KX_R10WLT_E"));
    EXPECT_EQ(ctx.state.AppTitle, c.currentLanguage == 2 ? "写频软件" : "KX Programmer");
    // No row may raise a message during start-up.
    EXPECT_TRUE(host.asked.empty());

    // The file: first run becomes "0", the language in use and the port are written back.
    EXPECT_EQ(install.setupValue("IsFirstRun"), "0");
    // The language actually chosen is written back, so StoredNonsense replaces "7" with "2" in the
    // file.
    EXPECT_EQ(install.setupValue("CurrentLanguage"), std::to_string(c.currentLanguage));
    EXPECT_EQ(install.setupValue("comPort"), "3");

    // FactoryMode and LockSwitch are checked only after the window load has applied the switches
    // read at start-up.
    ApplyMainWindowLoad(ctx);
    EXPECT_EQ(ctx.document.FactoryMode, c.factoryModeAfterLoad);
    EXPECT_EQ(ctx.state.LockSwitch, c.lockAfterLoad);
    // FactorySwitch follows the file with the marker and is 0 without it;
    // StoredChineseWithoutMarker stores 1 yet expects 0.
    EXPECT_EQ(ctx.state.FactorySwitch, c.marker ? c.factory : 0);
    // Without the marker the switches act as 0 for the run but the file keeps its values.
    EXPECT_EQ(install.setupValue("Factory"), std::to_string(c.factory));
    EXPECT_EQ(install.setupValue("Lock"), std::to_string(c.lock));
}

// Each case's name becomes its test name, so names must stay unique and use only characters gtest
// accepts in test names.
INSTANTIATE_TEST_SUITE_P(Cases, StartUp, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads Habit.ini and Setting.ini as raw bytes and checks the defaults of a fresh untitled
// document.
TEST(StartUpFiles, HabitsBatchAndFlags) {
    TempInstall install;
    install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}});
    // PasteNoAsk -1, DeleteRemoves -1, UseOffset -1 (little-endian 16-bit integers).
    TempInstall::write(install.program / "Habit.ini", std::string("\xff\xff\0\0\0\0\xff\xff\xff\xff", 10));
    // These four bytes must land in SetFlags in the same order, as checked below.
    TempInstall::write(install.program / "Setting.ini", std::string("\x01\x00\x02\x00", 4));
    ScriptedHost host;
    AppContext ctx(host, install.program.string());
    RunStartUp(ctx, StartUpEnvironment{});

    EXPECT_EQ(ctx.document.Habits.PasteNoAsk, -1);
    EXPECT_EQ(ctx.document.Habits.PasteInsert, 0);
    EXPECT_EQ(ctx.document.Habits.DeleteRemoves, -1);
    EXPECT_EQ(ctx.document.Habits.UseOffset, 0); // never survives a restart
    EXPECT_EQ(ctx.document.SetFlags, (std::array<Byte, 4>{1, 0, 2, 0}));
    // A missing BatchFun.ini gives all switches on and is written.
    EXPECT_TRUE(std::filesystem::exists(install.program / "BatchFun.ini"));
    // Every byte of BatchFun must be 1, whatever its length.
    for (Byte b : ctx.state.BatchFun)
        EXPECT_EQ(b, 1);
    // The document starts untitled and unchanged.
    EXPECT_TRUE(ctx.document.IsNewDocument);
    EXPECT_EQ(ctx.document.DocFileName, "new.dat");
    EXPECT_EQ(ctx.document.ModelCode, "KX517");
    EXPECT_EQ(ctx.document.BandText, "446 - 447 MHz");
}

TEST(StartUpFiles, UnknownOperatingSystemIsReportedAndStartUpGoesOn) {
    TempInstall install;
    install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}});
    ScriptedHost host;
    AppContext ctx(host, install.program.string());
    StartUpEnvironment env;
    // An unknown version takes precedence over the Vista flag: IsVistaOS stays false although
    // osIsVista is true.
    env.osVersionKnown = false;
    env.osIsVista = true;
    RunStartUp(ctx, env);
    // Exactly one message is raised and start-up still completes, as the English title for stored
    // language 1 shows.
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].text, "未知操作系统");
    EXPECT_FALSE(ctx.state.IsVistaOS);
    EXPECT_EQ(ctx.state.AppTitle, "KX Programmer");
}

TEST(Caption, BareFileNameOfAnyFolder) {
    TempInstall install;
    Language lang(install.program.string());
    // The caption keeps only the bare file name, cutting at either '/' or '\\' on any platform and
    // keeping spaces; a name with no folder is used as it is.
    const std::string expected = "KX Programmer[KX-R10WLT:446 - 447 MHz][File:radio one.dat]";
    EXPECT_EQ(CaptionText(lang, "KX-R10WLT", "446 - 447 MHz", "/home/user/radios/sub/radio one.dat"),
              expected);
    EXPECT_EQ(CaptionText(lang, "KX-R10WLT", "446 - 447 MHz", "C:\\radios\\sub\\radio one.dat"), expected);
    EXPECT_EQ(CaptionText(lang, "KX-R10WLT", "446 - 447 MHz", "new.dat"),
              "KX Programmer[KX-R10WLT:446 - 447 MHz][File:new.dat]");
}

TEST(LanguageDialog, ChoiceSwitchesAndAlwaysWrites) {
    TempInstall install;
    install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}});
    ScriptedHost host;
    AppContext ctx(host, install.program.string());
    RunStartUp(ctx, StartUpEnvironment{});
    // Right after start-up no relabel is pending.
    ASSERT_FALSE(TakeLanguageChange(ctx.state));

    // The same language: nothing to relabel, but the file is written.
    install.setup({{"IsFirstRun", "0"}});
    ApplyLanguageChoice(ctx, 1);
    EXPECT_EQ(install.setupValue("CurrentLanguage"), "1");
    EXPECT_FALSE(TakeLanguageChange(ctx.state));

    // Choosing 2 switches CurrentLanguage, the texts and the help folder at once, while UILanguage
    // stays 1 until TakeLanguageChange runs.
    ApplyLanguageChoice(ctx, 2);
    EXPECT_EQ(ctx.state.CurrentLanguage, 2);
    EXPECT_EQ(ctx.state.UILanguage, 1);
    EXPECT_EQ(ctx.language.LangText(12009), "文件");
    EXPECT_EQ(ctx.state.HelpFolder, install.program.string() + "/KX_R10WLT_C");
    EXPECT_EQ(install.setupValue("CurrentLanguage"), "2");
    // TakeLanguageChange reports a pending change once, copies CurrentLanguage into UILanguage,
    // and reports nothing afterwards.
    EXPECT_TRUE(TakeLanguageChange(ctx.state));
    EXPECT_EQ(ctx.state.UILanguage, 2);
    EXPECT_FALSE(TakeLanguageChange(ctx.state));
}

TEST(Switches, WriteTheirKeysAndReportLockChanges) {
    TempInstall install;
    install.marker(true);
    install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}, {"Factory", "0"}, {"Lock", "0"}});
    ScriptedHost host;
    AppContext ctx(host, install.program.string());
    RunStartUp(ctx, StartUpEnvironment{});

    // Only kAccessCode matches; each listed near miss must be refused and is printed if it is not.
    EXPECT_TRUE(AccessCodeMatches(kAccessCode));
    for (const char* wrong : {"", "000", "8460", " 846", "84"})
        EXPECT_FALSE(AccessCodeMatches(wrong)) << wrong;

    // SetFactorySwitch sets FactoryMode and writes the Factory key for both 1 and 0.
    SetFactorySwitch(ctx, 1);
    EXPECT_TRUE(ctx.document.FactoryMode);
    EXPECT_EQ(install.setupValue("Factory"), "1");
    SetFactorySwitch(ctx, 0);
    EXPECT_FALSE(ctx.document.FactoryMode);
    EXPECT_EQ(install.setupValue("Factory"), "0");

    // SetLockSwitch writes the Lock key and returns true only when the value changes, so setting 1
    // twice returns false the second time.
    EXPECT_TRUE(SetLockSwitch(ctx, 1));
    EXPECT_EQ(install.setupValue("Lock"), "1");
    EXPECT_FALSE(SetLockSwitch(ctx, 1));
    EXPECT_TRUE(SetLockSwitch(ctx, 0));
    EXPECT_EQ(install.setupValue("Lock"), "0");
}

TEST(ChannelCommands, OperationsAndReferenceRefresh) {
    const std::pair<ChannelOp, bool> rows[] = {{ChannelOp::Cut, true},      {ChannelOp::Copy, false},
                                               {ChannelOp::Paste, true},    {ChannelOp::Insert, true},
                                               {ChannelOp::Delete, true},   {ChannelOp::MoveUp, true},
                                               {ChannelOp::MoveDown, true}, {ChannelOp::Habits, false}};
    // Each op's integer value maps back to the op, and RefreshesGroupRefs is true for every op
    // listed here except Copy and Habits.
    for (const auto& [op, refreshes] : rows) {
        EXPECT_EQ(ChannelOpFor(static_cast<int>(op)), op);
        EXPECT_EQ(RefreshesGroupRefs(op), refreshes) << static_cast<int>(op);
    }
    // The values 0 and 9 give None rather than a member.
    EXPECT_EQ(ChannelOpFor(0), ChannelOp::None);
    EXPECT_EQ(ChannelOpFor(9), ChannelOp::None);
}

TEST(Workstations, HexButtonOnlyOnDeveloperMachines) {
    // Matching accepts an upper-case name and a dotted domain name containing kx-dev, and rejects
    // an unrelated name and an empty one.
    EXPECT_TRUE(IsDeveloperWorkstation("kx-dev"));
    EXPECT_TRUE(IsDeveloperWorkstation("KX-BENCH-02"));
    EXPECT_TRUE(IsDeveloperWorkstation("lab.kx-dev.local"));
    EXPECT_FALSE(IsDeveloperWorkstation("office-pc"));
    EXPECT_FALSE(IsDeveloperWorkstation(""));
}

} // namespace
