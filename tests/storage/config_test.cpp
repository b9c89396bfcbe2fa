#include "storage/config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace kx {
namespace {

using test::readBytes;
using test::RecordingHost;
using test::TempDir;
using test::writeBytes;

// A program folder V200 inside a temporary root folder.
class storage_Config : public ::testing::Test {
  protected:
    TempDir root;
    Paths paths = Paths::ForProgramFolder(root.file("V200"));
    void SetUp() override { std::filesystem::create_directories(paths.programFolder); }
};

TEST_F(storage_Config, PathsHangOffTheProgramAndRootFolders) {
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::path(paths.rootFolder), fs::path(root.str()));
    EXPECT_EQ(fs::path(Paths::ForProgramFolder(root.file("V200") + "/").rootFolder), fs::path(root.str()));
    EXPECT_EQ(fs::path(paths.mySetupIni()), fs::path(root.str()) / "language" / "mysetup.ini");
    EXPECT_EQ(fs::path(paths.versionIni()), fs::path(root.str()) / "Version.ini");
    EXPECT_EQ(fs::path(paths.settingIni()), fs::path(root.str()) / "V200" / "Setting.ini");
    EXPECT_EQ(fs::path(paths.initDir()), fs::path(root.str()) / "V200" / "Init");
    EXPECT_EQ(fs::path(paths.languageDir()), fs::path(root.str()) / "V200" / "language");
}

TEST_F(storage_Config, MySetupDefaultsAndStoredValues) {
    MySetup none = ReadMySetup(paths);
    EXPECT_FALSE(none.IsFirstRun);
    EXPECT_EQ(none.comPort, 1);
    EXPECT_EQ(none.Lock + none.Factory + none.Handshaking + none.StopBit + none.CurrentLanguage, 0);

    writeBytes(paths.mySetupIni(), "[language]\r\nIsFirstRun=True\r\ncomPort=x\r\nLock=1\r\nFactory=1\r\n"
                                   "CurrentLanguage=2\r\nStopBit=1\r\n");
    MySetup s = ReadMySetup(paths);
    EXPECT_TRUE(s.IsFirstRun);
    EXPECT_EQ(s.comPort, 1); // not a number: the default
    EXPECT_EQ(s.Lock, 1);
    EXPECT_EQ(s.Factory, 1);
    EXPECT_EQ(s.StopBit, 1);
    EXPECT_EQ(s.CurrentLanguage, 2);

    ASSERT_TRUE(WriteMySetupKey(paths, "IsFirstRun", 0));
    ASSERT_TRUE(WriteMySetupKey(paths, "comPort", 5));
    s = ReadMySetup(paths);
    EXPECT_FALSE(s.IsFirstRun);
    EXPECT_EQ(s.comPort, 5);
    EXPECT_EQ(s.CurrentLanguage, 2);
}

TEST_F(storage_Config, FixedSizeRecordsFallBackToDefaultsAndRoundTrip) {
    // missing and short files give the defaults
    EXPECT_EQ(ReadSettingFlags(paths), (std::array<Byte, 4>{0, 0, 0, 0}));
    writeBytes(paths.settingIni(), std::string("\x01\x01\x01", 3));
    EXPECT_EQ(ReadSettingFlags(paths), (std::array<Byte, 4>{0, 0, 0, 0}));
    ASSERT_TRUE(WriteSettingFlags(paths, {1, 0, 2, 1}));
    EXPECT_EQ(readBytes(paths.settingIni()), std::string("\x01\x00\x02\x01", 4));
    EXPECT_EQ(ReadSettingFlags(paths), (std::array<Byte, 4>{1, 0, 2, 1}));

    HabitSet h = ReadHabits(paths);
    EXPECT_EQ(h.PasteNoAsk + h.PasteInsert + h.DeleteNoAsk + h.DeleteRemoves + h.UseOffset, 0);
    ASSERT_TRUE(WriteHabits(paths, HabitSet{-1, 0, -1, 0, -1}));
    EXPECT_EQ(readBytes(paths.habitIni()), std::string("\xFF\xFF\x00\x00\xFF\xFF\x00\x00\xFF\xFF", 10));
    h = ReadHabits(paths);
    EXPECT_EQ(h.PasteNoAsk, -1);
    EXPECT_EQ(h.PasteInsert, 0);
    EXPECT_EQ(h.DeleteNoAsk, -1);
    EXPECT_EQ(h.UseOffset, -1); // as stored; start-up clears it
}

TEST_F(storage_Config, BatchItemsAreWrittenWithDefaultsOnlyWhenMissing) {
    BatchItems ones;
    ones.fill(1);
    EXPECT_EQ(LoadBatchItems(paths), ones);
    EXPECT_EQ(readBytes(paths.batchFunIni()), std::string(20, '\x01'));

    BatchItems mixed = ones;
    mixed[3] = 0;
    mixed[19] = 0;
    ASSERT_TRUE(WriteBatchItems(paths, mixed));
    EXPECT_EQ(LoadBatchItems(paths), mixed);

    writeBytes(paths.batchFunIni(), std::string(5, '\0'));
    EXPECT_EQ(LoadBatchItems(paths), ones);
    EXPECT_EQ(readBytes(paths.batchFunIni()), std::string(5, '\0'));
}

TEST_F(storage_Config, FactoryMarkerNeedsTheMarkerAndOnlyPaddingInItsFirst128Bytes) {
    const std::string m = kFactoryMarkerText;
    const struct {
        std::string content;
        bool accepted;
    } cases[] = {
        {m, true},
        {m + "     ", true},
        {m + std::string("\0   ", 4), true},
        {m + "\r\n", true},
        {m + std::string(128 - m.size(), ' ') + "anything after the first 128 bytes", true},
        {m + " x", false},
        {m.substr(0, m.size() - 1), false},
        {" " + m, false},
        {"", false},
    };
    EXPECT_FALSE(CheckFactoryMarker(paths)); // no file
    for (const auto& c : cases) {
        writeBytes(paths.testDataIni(), c.content);
        EXPECT_EQ(CheckFactoryMarker(paths), c.accepted) << c.content;
    }
}

TEST(storage_Version, ValidVersionTexts) {
    const std::pair<std::string, bool> cases[] = {
        {"V200", true},   {"V999", true},   {"V000", true},  {std::string("V200\0", 5), true},
        {"V200  ", true}, {"V20", false},   {"X200", false}, {"V2A0", false},
        {"v200", false},  {"V2000", false}, {"", false},     {"V 20", false},
        {"V-20", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(VersionTable::IsValidVersion(text), valid) << text;
}

class storage_VersionTable : public storage_Config {
  protected:
    void SetUp() override {
        storage_Config::SetUp();
        writeBytes(paths.versionIni(),
                   "[Version]\nCurrentVersion=V200\nSoftVersionCount=2\nFirmVersionCount=3\n"
                   "[Soft]\n0Version=V200\n1Version=V201\n"
                   "[Firm]\n0Firm=V200V200\n1Firm=V201V201\n2Firm=V201V200\n");
        table.Load(paths.versionIni());
        writeBytes(paths.programFolder + "/language/english.ini",
                   "[Msg]\n9060=Radio version:\n9061=Software version:\n9062=The versions differ.\n"
                   "9064=File version:\n");
    }
    VersionTable table;
};

TEST_F(storage_VersionTable, LoadsPairsAndAnswersCompatibility) {
    EXPECT_EQ(table.CurrentVersion, "V200");
    EXPECT_EQ(table.SoftVersions, (std::vector<std::string>{"V200", "V201"}));
    EXPECT_EQ(table.FirmPairs, (std::vector<std::string>{"V200", "V200", "V201", "V201", "V201", "V200"}));
    EXPECT_TRUE(table.IsCompatible("V200", "V200"));
    EXPECT_TRUE(table.IsCompatible("V201", "V200"));
    EXPECT_FALSE(table.IsCompatible("V200", "V201"));
    EXPECT_EQ(table.VersionFor("V201"), "V201");
    EXPECT_EQ(table.VersionFor("V200"), "V200"); // the first pair wins
    EXPECT_EQ(table.VersionFor("V199"), "");

    VersionTable empty;
    empty.Load(root.file("missing.ini"));
    EXPECT_TRUE(empty.FirmPairs.empty());
    EXPECT_FALSE(empty.IsCompatible("V200", "V200"));
}

TEST_F(storage_VersionTable, MismatchTextShowsTheOtherVersionFirst) {
    Language lang(paths.programFolder);
    EXPECT_EQ(VersionTable::MismatchText(lang, "V200", "V201", 1),
              "The versions differ.\r\nFile version: V2.01\r\nSoftware version: V2.00");
    EXPECT_EQ(VersionTable::MismatchText(lang, "V200", "V305", 0),
              "The versions differ.\r\nRadio version: V3.05\r\nSoftware version: V2.00");
}

TEST_F(storage_VersionTable, SwitchStartsTheSiblingVersionOrShows9063) {
    RecordingHost host;
    EXPECT_FALSE(table.SwitchToVersion("V199", paths, "kxr10wlt", host));
    EXPECT_EQ(host.ids, std::vector<int>{9063});
    EXPECT_TRUE(host.started.empty());
    EXPECT_EQ(host.terminated, 0);

    RecordingHost ok;
    EXPECT_TRUE(table.SwitchToVersion("V201", paths, "kxr10wlt", ok));
    ASSERT_EQ(ok.started.size(), 1u);
    EXPECT_EQ(std::filesystem::path(ok.started[0]), std::filesystem::path(root.str()) / "V201" / "kxr10wlt");
    EXPECT_EQ(ok.terminated, 1);
    EXPECT_TRUE(ok.ids.empty());

    RecordingHost fails;
    fails.startSucceeds = false;
    EXPECT_FALSE(table.SwitchToVersion("V201", paths, "kxr10wlt", fails));
    EXPECT_EQ(fails.ids, std::vector<int>{9063});
    EXPECT_EQ(fails.terminated, 0);
}

} // namespace
} // namespace kx
