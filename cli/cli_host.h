#pragma once
// The host of the command-line tool: messages go to the error stream as their language
// texts, and every question is answered with No (or Cancel), so the tool never overwrites,
// switches versions or starts anything on its own.
//
// The tool never asks, so it never prints a question either: a question that states a
// problem ("... Try again?", "... Start the program version that supports it?") is printed
// as the plain statement of that problem.

#include <iosfwd>
#include <string>
#include <vector>

#include "model/host.h"
#include "storage/lang.h"

namespace kx::cli {

class CliHost : public Host {
  public:
    CliHost(const Language& lang, std::ostream& err) : lang_(lang), err_(err) {}

    // Prints the text of the ID (or "message <id>" when the language file lacks it); a
    // question as its plain statement.
    MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    // Never starts another program.
    bool startProgram(const std::string&) override { return false; }

    // IDs of the messages shown so far, oldest first.
    const std::vector<int>& shownIds() const { return shown_; }

    // The statement to print for a message: the text itself, or for a question that states
    // a problem the problem without the question (9008 becomes 9152; a version question
    // starting with 9062 keeps its version lines under 9151). id is 0 for composed texts.
    // Line breaks become plain LF.
    static std::string PlainText(const Language& lang, int id, const std::string& text);

  private:
    static MsgAnswer refuse(MsgButtons buttons);
    const Language& lang_;
    std::ostream& err_;
    std::vector<int> shown_;
};

} // namespace kx::cli
