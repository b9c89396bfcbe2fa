#pragma once
// The subcommands of the command-line tool and what they share.
//
// main.cpp holds the list of command tables and does the argument parsing and the usage
// text; every command is a plain function in a table (OfflineCommands() for the file
// commands). A new group of commands adds its own table function and one line to the list
// in main.cpp. "COMMAND --help" (and "help COMMAND") print a command's usage and summary
// from its row, so a command never handles --help itself.

#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_host.h"
#include "storage/config.h"
#include "storage/lang.h"

namespace kx::cli {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 2, // wrong usage; main prints the usage text of the command
    kExitFile = 3,  // a file could not be read or written, is damaged, of the wrong size or version
};

// Parsed command line after the command name: "-o FILE" and "--name=value" options, flags
// the command declares, and positional arguments in order.
struct CliArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options; // "-o" -> "FILE"; flags map to ""

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string option(const std::string& name) const {
        auto it = options.find(name);
        return it == options.end() ? std::string() : it->second;
    }
};

// Everything a command may use: the installation it runs from, the language texts, the
// host that prints messages, the version table and the output streams.
struct CliContext {
    CliContext(const std::string& programFolder, std::ostream& out, std::ostream& err);

    Paths paths;
    Language lang;
    CliHost host;
    VersionTable versions;
    std::ostream& out;
    std::ostream& err;
    std::string exeName = "kxr10wlt-cli";
};

struct CliCommand {
    const char* name;
    const char* usage;   // arguments after the name, as shown in the usage text
    const char* summary; // what the command does, one line (printed by COMMAND --help)
    const char* flags;   // options without a value, separated by blanks ("" for none)
    bool hidden;         // left out of the usage text (build-time helpers)
    int (*run)(CliContext& ctx, const CliArgs& args);
};

// The file commands: new, pack, unpack, show and the hidden make-template.
std::span<const CliCommand> OfflineCommands();
// The radio commands read, write and info, and the simulator (built with Qt only).
std::span<const CliCommand> RadioCommands();
std::span<const CliCommand> SimulateCommands();

} // namespace kx::cli
