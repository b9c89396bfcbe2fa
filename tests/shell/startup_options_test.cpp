// The window program's command line and the language an installer would choose.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "shell/startup_options.h"
#include "storage/config.h"

using namespace kx;

namespace {

namespace fs = std::filesystem;

// A root folder with language/mysetup.ini and an empty program folder V200.
class TempRoot {
  public:
    // A number from std::random_device in the folder name keeps separate runs apart. Both folders
    // exist before Paths is built, so setup() can open mysetup.ini under language without creating
    // folders first.
    TempRoot() {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("kx_startup_" + std::to_string(rd()));
        fs::create_directories(root_ / "language");
        fs::create_directories(root_ / "V200");
        paths = Paths::ForProgramFolder((root_ / "V200").string());
    }
    // The error_code overload makes a failed removal stay silent instead of throwing out of a
    // destructor.
    ~TempRoot() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Copying is forbidden because each copy's destructor would delete the same folder.
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    // Writes mysetup.ini with these lines of section "language"; null: no file at all.
    void setup(const char* lines) {
        // Writing nothing at all is how the NoFileAtAll case gets an installation with no
        // mysetup.ini.
        if (!lines) return;
        // The temporary stream truncates any earlier file and closes at the end of the statement,
        // before the code under test reads it; the lines are written as given, so each must end in
        // a newline.
        std::ofstream(paths.mySetupIni()) << "[language]\n" << lines;
    }

    Paths paths;

  private:
    fs::path root_;
};

// --- parsing ---------------------------------------------------------------------------

struct ParseCase {
    // name is the printed parameter and also the gtest test name, so every row needs a distinct
    // name made of letters and digits.
    const char* name;
    std::vector<std::string> args;
    // language uses 0 for none, 1 for English and 2 for Chinese.
    int language;
    std::vector<std::string> files;
    bool help;
    // Every row that expects languageError also expects error; an unknown other option expects
    // error alone.
    bool languageError;
    bool error;
};
// With PrintTo, gtest shows the case name rather than a byte dump when a row fails.
inline void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

const ParseCase kParseCases[] = {
    {"Nothing", {}, 0, {}, false, false, false},
    {"DataFileOnly", {"my.dat"}, 0, {"my.dat"}, false, false, false},
    {"LanguageThenFile", {"--language", "chinese", "my.dat"}, 2, {"my.dat"}, false, false, false},
    {"FileThenLanguage", {"my.dat", "--language", "english"}, 1, {"my.dat"}, false, false, false},
    {"LanguageWithEquals", {"--language=Chinese"}, 2, {}, false, false, false},
    {"LanguageInCapitals", {"--language", "ENGLISH"}, 1, {}, false, false, false},
    {"UnknownLanguage", {"--language", "klingon"}, 0, {}, false, true, true},
    {"LanguageWithoutValue", {"--language"}, 0, {}, false, true, true},
    {"EmptyLanguageWithEquals", {"--language="}, 0, {}, false, true, true},
    {"FileNamedLikeALanguageIsNoLanguage", {"--language", "my.dat"}, 0, {}, false, true, true},
    {"Help", {"--help"}, 0, {}, true, false, false},
    {"ShortHelp", {"-h", "my.dat"}, 0, {"my.dat"}, true, false, false},
    {"UnknownOption", {"--colour", "my.dat"}, 0, {"my.dat"}, false, false, true},
    {"DashDashEndsOptions", {"--", "--language"}, 0, {"--language"}, false, false, false},
    {"TwoFiles", {"a.dat", "b.dat"}, 0, {"a.dat", "b.dat"}, false, false, true},
};

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, ReadsLanguageFilesAndMistakes) {
    const ParseCase& c = GetParam();
    const StartupOptions o = ParseStartupOptions(c.args);
    EXPECT_EQ(o.language, c.language);
    EXPECT_EQ(o.files, c.files);
    EXPECT_EQ(o.help, c.help);
    EXPECT_EQ(o.languageError, c.languageError);
    // This only checks whether an error text exists; its wording is checked in
    // ParseOptionsMessages, and the text is printed when a row fails.
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
}

// The generator turns each row's name into the test name, such as
// Cases/ParseOptions.ReadsLanguageFilesAndMistakes/Help.
INSTANTIATE_TEST_SUITE_P(Cases, ParseOptions, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseOptionsMessages, AnUnknownLanguageIsNamedWithTheChoices) {
    const StartupOptions o = ParseStartupOptions({"--language", "klingon"});
    // The message quotes the bad value and lists the accepted names, so a user sees both what was
    // wrong and what to type.
    EXPECT_NE(o.error.find("\"klingon\""), std::string::npos) << o.error;
    EXPECT_NE(o.error.find("english or chinese"), std::string::npos) << o.error;
}

// --- the locale's language -------------------------------------------------------------

struct LocaleCase {
    const char* name;
    // A name missing from env reads as an unset variable, while an empty value reads as set but
    // empty.
    std::map<std::string, std::string> env;
    int language;
};
inline void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows pin the order: a non-empty LC_ALL wins, then LC_MESSAGES, then LANG. An empty LC_ALL is
// passed over, so LANG decides. zh_CN and zh_TW give 2, while German, the C locale and nothing set
// give 1.
const LocaleCase kLocaleCases[] = {
    {"NothingSet", {}, 1},
    {"ChineseLang", {{"LANG", "zh_CN.UTF-8"}}, 2},
    {"TaiwanLangIsChineseToo", {{"LANG", "zh_TW.UTF-8"}}, 2},
    {"GermanLang", {{"LANG", "de_DE.UTF-8"}}, 1},
    {"MessagesBeforeLang", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, 2},
    {"AllBeforeMessages", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, 1},
    {"EmptyAllIsNotSet", {{"LC_ALL", ""}, {"LANG", "zh_CN.GB2312"}}, 2},
    {"PosixLocale", {{"LANG", "C.UTF-8"}}, 1},
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, ChineseForZh) {
    const LocaleCase& c = GetParam();
    // The lookup answers from the row's map and returns nullptr for a missing name, so no case
    // depends on the real environment. The returned pointer stays valid because the case table is
    // static.
    const auto getenv = [&c](const char* name) -> const char* {
        const auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LanguageFromLocaleEnvironment(getenv), c.language);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocaleLanguage, ::testing::ValuesIn(kLocaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the installer's choice ------------------------------------------------------------

struct InstallCase {
    const char* name;
    const char* setup; // lines of mysetup.ini, or null for no file
    int option;        // --language: 0 none, 1 English, 2 Chinese
    int locale;        // language of the locale settings
    int stored;        // CurrentLanguage afterwards
};
inline void PrintTo(const InstallCase& c, std::ostream* os) {
    *os << c.name;
}

// The precedence is the --language option first, then a stored CurrentLanguage unless
// IsFirstRun=1, then the locale. FreshInstallChineseLocale stores 2 although the file says 1, and
// StoredChoiceWinsOverTheLocale keeps 1 although the locale says 2.
const InstallCase kInstallCases[] = {
    // A fresh installation holds IsFirstRun=1 and a placeholder language.
    {"FreshInstallChineseLocale", "IsFirstRun=1\ncomPort=4\nCurrentLanguage=1\n", 0, 2, 2},
    {"FreshInstallOtherLocale", "IsFirstRun=1\nCurrentLanguage=2\n", 0, 1, 1},
    {"NoStoredLanguage", "IsFirstRun=0\ncomPort=4\n", 0, 2, 2},
    {"NoFileAtAll", nullptr, 0, 2, 2},
    {"StoredChoiceWinsOverTheLocale", "IsFirstRun=0\nCurrentLanguage=1\n", 0, 2, 1},
    {"OptionWinsOverTheStoredChoice", "IsFirstRun=0\nCurrentLanguage=1\n", 2, 1, 2},
    {"OptionWinsOnAFirstRun", "IsFirstRun=1\nCurrentLanguage=1\n", 1, 2, 1},
};

class InstallerLanguage : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstallerLanguage, IsStoredAndTheFirstRunIsDone) {
    const InstallCase& c = GetParam();
    // A fresh TempRoot per row keeps one row's mysetup.ini out of the next.
    TempRoot root;
    root.setup(c.setup);
    // The call must succeed even when no mysetup.ini exists, and it must leave IsFirstRun cleared.
    ASSERT_TRUE(ApplyInstallerLanguage(root.paths, c.option, c.locale));
    const MySetup after = ReadMySetup(root.paths);
    EXPECT_EQ(after.CurrentLanguage, c.stored);
    EXPECT_FALSE(after.IsFirstRun);
    // comPort is only checked where the row wrote it, which shows the file is updated rather than
    // rewritten with the language keys alone.
    if (c.setup && std::string(c.setup).find("comPort=4") != std::string::npos) {
        EXPECT_EQ(after.comPort, 4); // the rest of the file stays
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerLanguage, ::testing::ValuesIn(kInstallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first call clears IsFirstRun. The second, with no option, therefore finds a real stored
// choice and keeps 2 instead of the locale's 1.
TEST(InstallerLanguageLater, AStartWithoutTheOptionKeepsTheChoice) {
    TempRoot root;
    root.setup("IsFirstRun=1\nCurrentLanguage=1\n");
    ASSERT_TRUE(ApplyInstallerLanguage(root.paths, 2, 1)); // kxr10wlt --language chinese
    ASSERT_TRUE(ApplyInstallerLanguage(root.paths, 0, 1)); // then kxr10wlt, English locale
    EXPECT_EQ(ReadMySetup(root.paths).CurrentLanguage, 2);
}

// --- the program itself ----------------------------------------------------------------

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the staged window program with these arguments and no display.
ProgramRun runProgram(const std::string& args) {
    // If KX_STAGE is unset the result keeps status -1 and empty output, though both callers skip
    // before that happens.
    const char* stage = std::getenv("KX_STAGE");
    ProgramRun run;
    if (!stage) return run;
    // The offscreen platform lets the Qt program start with no display. The stage path is
    // single-quoted so spaces survive the shell, but args go in unquoted and the shell splits
    // them. 2>&1 puts error output into the text read back.
    const std::string command =
        "QT_QPA_PLATFORM=offscreen '" + std::string(stage) + "/V200/kxr10wlt' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buf{};
    // fgets reads at most 255 characters per call, so a longer line arrives in pieces that are
    // appended in order.
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe))
        run.output += buf.data();
    const int raw = pclose(pipe);
    // A program ended by a signal reports -1, which differs from any real exit code.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(WindowProgram, AnUnknownLanguageIsWrongUsage) {
    if (!std::getenv("KX_STAGE")) GTEST_SKIP() << "KX_STAGE is not set";
    const ProgramRun run = runProgram("--language klingon");
    // kExitUsage is the wrong-usage exit code, and the output must still name the bad value and
    // the choices.
    EXPECT_EQ(run.status, kExitUsage) << run.output;
    EXPECT_NE(run.output.find("klingon"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("english or chinese"), std::string::npos) << run.output;
}

TEST(WindowProgram, HelpNamesTheLanguageOption) {
    if (!std::getenv("KX_STAGE")) GTEST_SKIP() << "KX_STAGE is not set";
    const ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("--language english|chinese"), std::string::npos) << run.output;
}

} // namespace
