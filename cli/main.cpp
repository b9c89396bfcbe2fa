// kxr10wlt-cli: the toolkit-free command-line tool. It finds its installation from the
// folder of its own executable (the program folder with language/, Init/ and, one level
// up, Version.ini), parses the command line and runs one subcommand from the tables below.
// "COMMAND --help" and "--version" are answered here for every command of every table.

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"

namespace {

using kx::cli::CliArgs;
using kx::cli::CliCommand;

// Every command table of the tool; a new group of commands adds its table here.
std::vector<std::span<const CliCommand>> commandTables() {
#ifdef KX_CLI_RADIO
    return {kx::cli::OfflineCommands(), kx::cli::RadioCommands(), kx::cli::SimulateCommands()};
#else
    return {kx::cli::OfflineCommands()};
#endif
}

const CliCommand* findCommand(const std::string& name) {
    for (auto table : commandTables())
        for (const CliCommand& c : table)
            if (name == c.name) return &c;
    return nullptr;
}

void printUsage(std::ostream& os) {
    os << "usage: kxr10wlt-cli <command> [arguments]\n"
          "       kxr10wlt-cli <command> --help\n"
          "       kxr10wlt-cli --version\n\ncommands:\n";
    for (auto table : commandTables())
        for (const CliCommand& c : table)
            if (!c.hidden) os << "  " << c.name << " " << c.usage << "\n      " << c.summary << "\n";
}

void printCommandUsage(std::ostream& os, const CliCommand& c) {
    os << "usage: kxr10wlt-cli " << c.name << " " << c.usage << "\n";
}

// "COMMAND --help": the command's usage and what it does.
void printCommandHelp(std::ostream& os, const CliCommand& c) {
    printCommandUsage(os, c);
    os << "\n" << c.summary << "\n";
}

// "--help" or "-h" among a command's arguments (before a "--" that ends the options).
bool asksForHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// "V200" is version 2.00 of the program.
std::string versionText() {
    const std::string v = kx::VersionTable::kOwnVersion;
    return v.substr(1, 1) + "." + v.substr(2);
}

bool isFlag(const CliCommand& c, const std::string& option) {
    std::istringstream flags(c.flags);
    for (std::string f; flags >> f;)
        if (f == option) return true;
    return false;
}

// "-o VALUE", "--name VALUE", "--name=VALUE", declared flags, "--" ends the options.
bool parseArgs(const CliCommand& c, const std::vector<std::string>& in, CliArgs& out) {
    bool optionsDone = false;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const std::string& a = in[i];
        if (optionsDone || a.size() < 2 || a[0] != '-') {
            out.positional.push_back(a);
        } else if (a == "--") {
            optionsDone = true;
        } else if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            out.options[a.substr(0, eq)] = a.substr(eq + 1);
        } else if (isFlag(c, a)) {
            out.options[a] = "";
        } else if (i + 1 < in.size()) {
            out.options[a] = in[++i];
        } else {
            return false; // an option without its value
        }
    }
    return true;
}

std::string programFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printUsage(std::cerr);
        return kx::cli::kExitUsage;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        std::cout << "kxr10wlt-cli " << versionText() << " (data files " << kx::VersionTable::kOwnVersion
                  << ")\n";
        return kx::cli::kExitOk;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        // "help COMMAND" is "COMMAND --help"
        if (args.size() > 1) {
            if (const CliCommand* command = findCommand(args[1])) {
                printCommandHelp(std::cout, *command);
                return kx::cli::kExitOk;
            }
        }
        printUsage(std::cout);
        return kx::cli::kExitOk;
    }
    const CliCommand* command = findCommand(args[0]);
    if (!command) {
        std::cerr << "kxr10wlt-cli: unknown command \"" << args[0] << "\"\n";
        printUsage(std::cerr);
        return kx::cli::kExitUsage;
    }
    if (asksForHelp(std::vector<std::string>(args.begin() + 1, args.end()))) {
        printCommandHelp(std::cout, *command);
        return kx::cli::kExitOk;
    }
    CliArgs parsed;
    if (!parseArgs(*command, std::vector<std::string>(args.begin() + 1, args.end()), parsed)) {
        printCommandUsage(std::cerr, *command);
        return kx::cli::kExitUsage;
    }
    kx::cli::CliContext ctx(programFolder(argv[0]), std::cout, std::cerr);
    int rc = command->run(ctx, parsed);
    if (rc == kx::cli::kExitUsage) printCommandUsage(std::cerr, *command);
    return rc;
}
