#pragma once
// The host of the command-line tool: messages go to the error stream as their language
// texts, and every question is answered with No (or Cancel), so the tool never overwrites,
// switches versions or starts anything on its own.

#include <iosfwd>
#include <string>
#include <vector>

#include "storage/lang.h"
#include "model/host.h"

namespace kx::cli {

class CliHost : public Host {
  public:
    CliHost(const Language& lang, std::ostream& err) : lang_(lang), err_(err) {}

    // Prints the text of the ID (or "message <id>" when the language file lacks it).
    MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    // Never starts another program.
    bool startProgram(const std::string&) override { return false; }

    // IDs of the messages shown so far, oldest first.
    const std::vector<int>& shownIds() const { return shown_; }

  private:
    static MsgAnswer refuse(MsgButtons buttons);
    const Language& lang_;
    std::ostream& err_;
    std::vector<int> shown_;
};

} // namespace kx::cli
