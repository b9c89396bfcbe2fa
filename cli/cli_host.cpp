#include "cli/cli_host.h"

#include <ostream>

namespace kx::cli {

namespace {

// Message texts use CR LF between lines; a terminal wants LF.
std::string terminalText(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

} // namespace

MsgAnswer CliHost::refuse(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
        break;
    }
    return MsgAnswer::Cancel;
}

MsgAnswer CliHost::message(int id, MsgIcon icon, MsgButtons buttons) {
    shown_.push_back(id);
    std::string text = lang_.LangText(id);
    if (text.empty()) text = "message " + std::to_string(id);
    return messageText(text, icon, buttons);
}

MsgAnswer CliHost::messageText(const std::string& text, MsgIcon, MsgButtons buttons) {
    err_ << "kxr10wlt-cli: " << terminalText(text) << '\n';
    const MsgAnswer answer = refuse(buttons);
    if (buttons != MsgButtons::Ok)
        err_ << "kxr10wlt-cli: (answered " << (answer == MsgAnswer::No ? "No" : "Cancel") << ")\n";
    return answer;
}

} // namespace kx::cli
