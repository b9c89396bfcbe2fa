/*
 * Parses the window program's command line, answers help and usage errors before the program
 * starts, and settles the first-run language. ParseStartupOptions fills a StartupOptions, which
 * AnswerOptions turns into an exit status or nothing. AnswerEarlyOptions runs the same path
 * straight on argv but keeps only language errors. LanguageFromLocaleEnvironment picks a language
 * from the locale, and ApplyInstallerLanguage writes the chosen language and the first-run mark to
 * the setup store.
 */
#include "shell/startup_options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace kx {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int languageNamed(const std::string& name) {
    const std::string n = lower(name);
    if (n == "english") return 1;
    if (n == "chinese") return 2;
    return 0;
}

void takeLanguage(StartupOptions& o, const std::string& value, bool given) {
    // A missing value and an empty one, as in "--language=", give the same error.
    if (!given || value.empty()) {
        o.languageError = true;
        o.error = "--language needs a value: english or chinese";
        return;
    }
    o.language = languageNamed(value);
    if (o.language == 0) {
        o.languageError = true;
        o.error = "unknown language \"" + value + "\" for --language: use english or chinese";
    }
}

} // namespace

StartupOptions ParseStartupOptions(const std::vector<std::string>& args) {
    StartupOptions o;
    const std::string languageEq = "--language=";
    bool optionsEnded = false;
    // Parsing stops at the first language error, so that is the message reported. For other errors
    // only the first message is kept, and parsing goes on.
    for (std::size_t i = 0; i < args.size() && !o.languageError; ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == "--language") {
            const bool given = i + 1 < args.size();
            takeLanguage(o, given ? args[i + 1] : std::string(), given);
            // Skips the value. When there was none, i passes the end and the loop stops.
            ++i;
        } else if (!optionsEnded && a.rfind(languageEq, 0) == 0) {
            takeLanguage(o, a.substr(languageEq.size()), true);
        } else if (!optionsEnded && (a == "--help" || a == "-h")) {
            o.help = true;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            if (o.error.empty()) o.error = "unknown option " + a;
        } else {
            o.files.push_back(a);
            // The error is set once, at the second file, and later files are still collected.
            if (o.files.size() == 2 && o.error.empty())
                o.error = "only one data file can be opened at a time";
        }
    }
    return o;
}

std::string StartupUsage(const std::string& programName) {
    return "Usage: " + programName +
           " [--language english|chinese] [FILE.dat]\n"
           "  --language L   start in language L and keep it for later starts\n"
           "  FILE.dat       a data file to open\n"
           "  --help         this text\n";
}

std::optional<int> AnswerOptions(const StartupOptions& options, const std::string& programName) {
    if (!options.error.empty()) {
        std::cerr << programName << ": " << options.error << "\n"
                  << "Try '" << programName << " --help'.\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << StartupUsage(programName);
        return 0;
    }
    return std::nullopt;
}

std::optional<int> AnswerEarlyOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    StartupOptions options = ParseStartupOptions(args);
    // At this early point only language errors are answered, because other unknown options may
    // belong to the toolkit, which has not taken its own yet. --help is still answered.
    if (!options.languageError) options.error.clear();
    // With no argv[0], the program name falls back to a fixed one.
    const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "kxr10wlt";
    return AnswerOptions(options, name);
}

int LanguageFromLocaleEnvironment(const EnvironmentReader& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv ? getenv(name) : nullptr;
        // Only the first set, non-empty variable decides, in any case. For example, with LC_ALL
        // unset and LANG=zh_CN.UTF-8 the result is 2, but LC_MESSAGES=C ahead of it would give 1.
        if (value && *value) return lower(value).rfind("zh", 0) == 0 ? 2 : 1;
    }
    return 1;
}

int LanguageFromLocaleEnvironment() {
    return LanguageFromLocaleEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

bool ApplyInstallerLanguage(const Paths& paths, int optionLanguage, int localeLanguage) {
    int language = 0;
    if (optionLanguage == 1 || optionLanguage == 2) {
        language = optionLanguage;
    } else {
        const MySetup setup = ReadMySetup(paths);
        const bool stored = setup.CurrentLanguage == 1 || setup.CurrentLanguage == 2;
        // A stored language on a run that is not the first leaves the store untouched and counts
        // as success.
        if (!setup.IsFirstRun && stored) return true;
        // Any locale answer other than 2 stores English.
        language = localeLanguage == 2 ? 2 : 1;
    }
    const bool wroteLanguage = WriteMySetupKey(paths, "CurrentLanguage", language);
    const bool wroteFirstRun = WriteMySetupKey(paths, "IsFirstRun", 0);
    // Both keys are written even when the first write fails, and the result is true only if both
    // writes succeeded.
    return wroteLanguage && wroteFirstRun;
}

} // namespace kx
