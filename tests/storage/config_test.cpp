/*
 * Checks where the program keeps its settings and how they are read and written. Paths derives
 * every file location from the program folder and its parent root folder. Paths::Locate picks
 * either the installation or a per-user folder under the config home, using a SettingsEnvironment
 * whose write probe the tests can replace, and on first use copies the installed files across.
 * Readers for mysetup.ini, the fixed-size Setting.ini, Habit.ini and BatchFun.ini records, the
 * factory marker and Version.ini fall back to defaults on missing or malformed input. The writers
 * must only ever touch the chosen location.
 */
#include "storage/config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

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
    // Program folder named V200 directly inside the temporary root; SetUp creates it so the
    // writers have a folder to write into.
    Paths paths = Paths::ForProgramFolder(root.file("V200"));
    void SetUp() override { std::filesystem::create_directories(paths.programFolder); }
};

// rootFolder is the parent of the program folder, even when the program folder is given with a
// trailing slash. Version.ini and language/mysetup.ini hang off the root, while Setting.ini, Init
// and language hang off the program folder. Comparing std::filesystem::path values checks element
// by element instead of comparing raw strings.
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

// An installation root/V200 and a separate config folder of the user. The installation
// answers the write probe as the test says: the tests run as root in CI, where permission
// bits stop nobody.
class storage_SettingsPlace : public ::testing::Test {
  protected:
    TempDir install;
    TempDir config;
    std::string program = install.file("V200");
    // Per-user root and program folder that Locate is expected to create under the config home
    // when the installation is closed.
    std::string userRoot = config.file("kxr10wlt");
    std::string userProgram = config.file("kxr10wlt/V200");

    // Installed copies that the per-user tests expect to be copied: a Version.ini, a mysetup.ini
    // with IsFirstRun True and comPort 1, a 20-byte BatchFun.ini and a language file.
    void SetUp() override {
        writeBytes(install.file("Version.ini"), "[Version]\nCurrentVersion=V200\n");
        writeBytes(install.file("language/mysetup.ini"), "[language]\nIsFirstRun=True\ncomPort=1\n");
        writeBytes(program + "/BatchFun.ini", std::string(20, '\x01'));
        writeBytes(program + "/language/english.ini", "[Msg]\n");
    }
    // Write probe that answers false for every folder, so Locate sees the installation as closed
    // and uses the config folder.
    SettingsEnvironment readOnly() const {
        return {config.str(), [](const std::string&) { return false; }};
    }
};

// Settings are per-user only when the config home is set, the program folder exists, and either a
// probe fails or the per-user marker sits in the root. Checked row by row, all six cases follow
// that rule. Each case builds its own temporary folders so earlier cases cannot leave folders
// behind.
TEST_F(storage_SettingsPlace, SettingsGoToTheUsersConfigFolderOnlyWhenTheInstallationIsClosedToThem) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        bool programWritable;
        bool setupWritable;
        bool marker;
        bool hasConfigHome;
        bool programExists;
        bool perUser;
    } cases[] = {
        {"writable installation (the staged build)", true, true, false, true, true, false},
        {"program folder read-only", false, true, false, true, true, true},
        {"language folder of the root read-only", true, false, false, true, true, true},
        {"marked as per-user, though writable (root)", true, true, true, true, true, true},
        {"read-only, but the user has no config folder", false, false, false, false, true, false},
        {"no program folder at all", false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir inst;
        TempDir conf;
        const std::string prog = inst.file("V200");
        if (c.programExists) fs::create_directories(prog);
        fs::create_directories(inst.file("language"));
        if (c.marker) writeBytes(inst.file(kPerUserMarkerName), "");
        SettingsEnvironment env;
        env.configHome = c.hasConfigHome ? conf.str() : "";
        // Only the program folder and the root's language folder may be probed. Probing any other
        // folder fails the test. The lambda captures c by reference, so it answers for the current
        // row.
        env.canWrite = [&](const std::string& folder) {
            if (fs::path(folder) == fs::path(prog)) return c.programWritable;
            if (fs::path(folder) == fs::path(inst.file("language"))) return c.setupWritable;
            ADD_FAILURE() << "probed " << folder;
            return false;
        };
        // Whichever place is chosen, the program folder, Version.ini and Init stay in the
        // installation. Only mysetup.ini and the four V200 files move.
        const Paths paths = Paths::Locate(prog, env);
        EXPECT_EQ(paths.settingsPerUser, c.perUser);
        EXPECT_EQ(fs::path(paths.programFolder), fs::path(prog));
        EXPECT_EQ(fs::path(paths.versionIni()), fs::path(inst.str()) / "Version.ini");
        EXPECT_EQ(fs::path(paths.initDir()), fs::path(prog) / "Init");
        // Expected settings root: the per-user folder under the config home, or else the
        // installation root.
        const fs::path own = c.perUser ? fs::path(conf.str()) / "kxr10wlt" : fs::path(inst.str());
        EXPECT_EQ(fs::path(paths.mySetupIni()), own / "language" / "mysetup.ini");
        for (const auto& file :
             {paths.settingIni(), paths.habitIni(), paths.batchFunIni(), paths.testDataIni()})
            EXPECT_EQ(fs::path(file).parent_path(), own / "V200") << file;
        // a staged build leaves the user's config folder alone
        EXPECT_EQ(fs::exists(fs::path(conf.str()) / "kxr10wlt"), c.perUser);
    }
}

// The user already has a Habit.ini, while the installation has a factory-marked TestData.ini but
// no Setting.ini. Locate must copy only the files the installation has and the user lacks. It must
// keep the user's Habit.ini, which is why ReadHabits reports PasteNoAsk -1, and must not create
// Setting.ini.
TEST_F(storage_SettingsPlace, TheUsersFilesStartAsCopiesOfTheInstalledOnesAndKeepTheirChanges) {
    writeBytes(program + "/TestData.ini", std::string(kFactoryMarkerText));
    writeBytes(userProgram + "/Habit.ini", std::string("\xFF\xFF\x00\x00\xFF\xFF\x00\x00\x00\x00", 10));
    Paths paths = Paths::Locate(program, readOnly());
    ASSERT_TRUE(paths.settingsPerUser);

    // copied where the installation has one and the user none; the user's own copy stays
    EXPECT_EQ(readBytes(userRoot + "/language/mysetup.ini"), readBytes(install.file("language/mysetup.ini")));
    EXPECT_EQ(readBytes(userProgram + "/BatchFun.ini"), std::string(20, '\x01'));
    EXPECT_TRUE(CheckFactoryMarker(paths));
    EXPECT_EQ(ReadHabits(paths).PasteNoAsk, -1);
    EXPECT_FALSE(std::filesystem::exists(userProgram + "/Setting.ini"));
    EXPECT_TRUE(ReadMySetup(paths).IsFirstRun);

    // every writer writes the user's files and leaves the installation as it was
    ASSERT_TRUE(WriteMySetupKey(paths, "IsFirstRun", 0));
    ASSERT_TRUE(WriteMySetupKey(paths, "CurrentLanguage", 2));
    ASSERT_TRUE(WriteSettingFlags(paths, {1, 2, 3, 4}));
    BatchItems items = LoadBatchItems(paths);
    items[0] = 0;
    ASSERT_TRUE(WriteBatchItems(paths, items));
    EXPECT_EQ(readBytes(install.file("language/mysetup.ini")), "[language]\nIsFirstRun=True\ncomPort=1\n");
    EXPECT_EQ(readBytes(program + "/BatchFun.ini"), std::string(20, '\x01'));
    EXPECT_FALSE(std::filesystem::exists(program + "/Setting.ini"));

    // the next run finds them and copies nothing over them
    paths = Paths::Locate(program, readOnly());
    const MySetup setup = ReadMySetup(paths);
    EXPECT_FALSE(setup.IsFirstRun);
    EXPECT_EQ(setup.CurrentLanguage, 2);
    EXPECT_EQ(ReadSettingFlags(paths), (std::array<Byte, 4>{1, 2, 3, 4}));
    EXPECT_EQ(LoadBatchItems(paths)[0], 0);
}

// The probe succeeds in an existing folder and fails for a missing path and for a regular file.
// Afterwards the folder holds only "plain", so the probe removes its test file.
TEST(storage_WriteProbe, CreatesAFileOnlyWhereOneCanBeCreatedAndLeavesNothingBehind) {
    TempDir dir;
    writeBytes(dir.file("plain"), "x");
    EXPECT_TRUE(CanCreateFileIn(dir.str()));
    EXPECT_FALSE(CanCreateFileIn(dir.file("missing")));
    EXPECT_FALSE(CanCreateFileIn(dir.file("plain"))); // a file, not a folder
    const auto left = std::distance(std::filesystem::directory_iterator(dir.str()), {});
    EXPECT_EQ(left, 1);
}

#ifndef _WIN32
// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
  public:
    // Only the first set of a name records the original value, so several sets of one variable
    // still restore the value from before the guard. A null value unsets the variable.
    void set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores each recorded variable on scope exit, or unsets it if it was absent, so later tests
    // see the process environment unchanged. setenv and unsetenv are POSIX, hence the _WIN32
    // guard.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    // nullopt records that the variable was not set at all.
    std::map<std::string, std::optional<std::string>> saved_;
};

// An absolute XDG_CONFIG_HOME is used as given. A relative or empty one falls back to HOME with
// .config appended. With neither variable set, configHome is empty, which the Locate table shows
// keeps settings in the installation.
TEST(storage_SettingsEnvironment, ConfigFolderComesFromXdgConfigHomeOrTheHomeFolder) {
    const struct {
        const char* xdg;
        const char* home;
        std::string configHome;
    } cases[] = {
        {"/srv/cfg", "/home/ann", "/srv/cfg"},
        {"relative/cfg", "/home/ann", "/home/ann/.config"}, // a relative one is ignored
        {"", "/home/ann", "/home/ann/.config"},
        {nullptr, "/home/ann", "/home/ann/.config"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EnvironmentGuard env;
        env.set("XDG_CONFIG_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(std::filesystem::path(SettingsEnvironment::OfProcess().configHome),
                  std::filesystem::path(c.configHome))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

// ForProgramFolder reads the process environment, which the guard points at the temporary config
// folder. With a writable installation, writes still land beside the program and no per-user root
// is created.
TEST_F(storage_SettingsPlace, AWritableInstallationKeepsItsFilesBesideTheProgram) {
    EnvironmentGuard env;
    env.set("XDG_CONFIG_HOME", config.str().c_str());
    const Paths paths = Paths::ForProgramFolder(program);
    EXPECT_FALSE(paths.settingsPerUser);
    ASSERT_TRUE(WriteMySetupKey(paths, "comPort", 4));
    ASSERT_TRUE(WriteSettingFlags(paths, {1, 0, 0, 0}));
    EXPECT_NE(readBytes(install.file("language/mysetup.ini")).find("comPort=4"), std::string::npos);
    // Setting.ini holds the four flag bytes exactly as written, so {1, 0, 0, 0} reads back as
    // those four raw bytes.
    EXPECT_EQ(readBytes(program + "/Setting.ini"), std::string("\x01\x00\x00\x00", 4));
    EXPECT_FALSE(std::filesystem::exists(userRoot));
}

// Uses real permission bits instead of an injected probe: the program folder and the root's
// language folder become read and execute only, for every user class.
TEST_F(storage_SettingsPlace, AReadOnlyInstallationSendsThisUsersSettingsToXdgConfigHome) {
    namespace fs = std::filesystem;
    const auto readOnlyDir = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(program, readOnlyDir);
    fs::permissions(install.file("language"), readOnlyDir);
    // The destructor gives the owner full rights back even when the test skips or an assertion
    // returns early, so the temporary folders can be deleted.
    struct Restore {
        std::vector<std::string> dirs;
        ~Restore() {
            for (const auto& d : dirs)
                fs::permissions(d, fs::perms::owner_all, fs::perm_options::add);
        }
    } restore{{program, install.file("language")}};
    // If a file can still be created, as it can for root, the bits stop nobody and the test cannot
    // show anything, so it is skipped.
    if (CanCreateFileIn(program)) GTEST_SKIP() << "permission bits do not stop this user (root)";

    EnvironmentGuard env;
    env.set("XDG_CONFIG_HOME", config.str().c_str());
    const Paths paths = Paths::ForProgramFolder(program);
    // With the installation closed, mysetup.ini moves under the XDG config home and BatchFun.ini
    // is copied into the per-user V200 folder.
    EXPECT_TRUE(paths.settingsPerUser);
    ASSERT_TRUE(WriteMySetupKey(paths, "comPort", 3));
    EXPECT_EQ(ReadMySetup(paths).comPort, 3);
    EXPECT_EQ(fs::path(paths.mySetupIni()), fs::path(userRoot) / "language" / "mysetup.ini");
    EXPECT_TRUE(fs::exists(userProgram + "/BatchFun.ini"));
}
#endif

// With no file, IsFirstRun is false, comPort is 1 and the other fields are 0. A CRLF file is read
// key by key, and a non-numeric comPort falls back to 1. WriteMySetupKey changes only its key, so
// CurrentLanguage 2 survives the two writes.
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

// Setting.ini must be exactly 4 bytes, and a 3-byte file gives all zeros. Habit.ini holds five
// two-byte values, low byte first, so {-1, 0, -1, 0, -1} becomes 10 bytes with each -1 stored as
// two 0xFF bytes.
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

// With no BatchFun.ini, LoadBatchItems writes the 20-byte default of all ones and returns it. A
// 5-byte file also gives all ones in memory but is left on disk as it was, because defaults are
// written only when the file is missing.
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

// The file must start with kFactoryMarkerText, and the rest of its first 128 bytes may hold only
// blanks, NUL, CR or LF. Bytes past 128 are ignored. A leading blank, a shortened marker, another
// character within the first 128 bytes, or an empty file is rejected.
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

// A valid version is 'V' followed by exactly three digits, optionally followed by NUL or blanks.
// Lower case, a fourth digit, a letter, a blank or a minus within the digits, or fewer digits
// makes it invalid.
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

// FirmPairs flattens each 8-character entry into two versions, giving six for three entries.
// IsCompatible(x, y) is true only when the pair (x, y) is listed in that order, so ("V201",
// "V200") passes and ("V200", "V201") fails. A missing file leaves no pairs, so nothing is
// compatible.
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
    // Versions are shown as "V" plus the first digit, a dot and the other two, so V201 becomes
    // V2.01. Kind 1 labels the other version as the file's and kind 0 as the radio's. The other
    // version's line always comes before the software's own.
    EXPECT_EQ(VersionTable::MismatchText(lang, "V200", "V201", 1),
              "The versions differ.\r\nFile version: V2.01\r\nSoftware version: V2.00");
    EXPECT_EQ(VersionTable::MismatchText(lang, "V200", "V305", 0),
              "The versions differ.\r\nRadio version: V3.05\r\nSoftware version: V2.00");
}

// An unknown version shows message 9063, starts nothing and does not terminate. A known one starts
// the program name inside the sibling V201 folder under the root and terminates once. When the
// start fails, 9063 is shown and the program keeps running.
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
