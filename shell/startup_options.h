#pragma once
// The window program's command line and the language choice an installer would make.
//
//   kxr10wlt [--language english|chinese] [FILE.dat]
//
// --language starts the program in that language and keeps it for later starts, as the
// choice made when installing would: CurrentLanguage is stored in mysetup.ini and the first
// run is marked done. Without it, a first run (or a mysetup.ini without a stored language)
// takes the language of the user's locale settings, Chinese for "zh...", English
// otherwise. The start-up procedure then reads the stored language as usual.
//
// Plain C++: the program hands in its arguments after the toolkit has taken its own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/config.h"

namespace kx {

// Exit status for a command line the program does not understand.
inline constexpr int kExitUsage = 2;

struct StartupOptions {
    int language = 0;               // 1 English, 2 Chinese; 0 when not given
    std::vector<std::string> files; // data files named on the command line; the first is opened
    bool help = false;              // --help or -h
    bool languageError = false;     // the --language value is missing or not a language
    std::string error;              // why the command line is wrong; empty when it is right
};

// Reads the arguments after the program name. "--language X", "--language=X" (X english or
// chinese, in any case), "--help", "-h", "--" (everything after it is a file) and file
// names; any other argument starting with "-" is an error, as is a second file.
StartupOptions ParseStartupOptions(const std::vector<std::string>& args);

// Usage text for --help, ending with a line break.
std::string StartupUsage(const std::string& programName);

// What the program does with parsed options before it starts: prints the usage on stdout
// for --help and returns 0, prints the error on stderr and returns kExitUsage for a wrong
// command line; nothing when the program goes on.
std::optional<int> AnswerOptions(const StartupOptions& options, const std::string& programName);

// The same straight from main's argv, before the toolkit has taken its own options (so
// before it wants a display): answers only --help and a wrong --language, which the
// toolkit would not take.
std::optional<int> AnswerEarlyOptions(int argc, const char* const* argv);

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The language of the user's locale settings: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides; a value starting with "zh" is Chinese (2), anything
// else, or nothing set, English (1).
int LanguageFromLocaleEnvironment(const EnvironmentReader& getenv);
// The same for this process's environment.
int LanguageFromLocaleEnvironment();

// Run before the start-up procedure reads mysetup.ini. With optionLanguage 1 or 2 it is
// stored as CurrentLanguage; otherwise, when mysetup.ini marks a first run or holds no
// language, localeLanguage is stored. Either way "IsFirstRun" becomes 0. A later start
// without the option keeps what was stored. Returns false when mysetup.ini could not be
// written (the program then starts as before).
bool ApplyInstallerLanguage(const Paths& paths, int optionLanguage, int localeLanguage);

} // namespace kx
