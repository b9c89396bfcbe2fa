#include "cli/cli_host.h"

#include <ostream>

namespace kx::cli {

namespace {

// IDs of the questions the tool turns into statements, and of those statements.
constexpr int kLinkFailedQuestion = 9008; // no answer from the radio: try again?
constexpr int kVersionQuestion = 9062;    // another data version: start the other program?
constexpr int kNoAnswer = 9152;           // plain 9008
constexpr int kVersionMismatch = 9151;    // plain 9062

// Message texts use CR LF between lines; a terminal wants LF.
std::string terminalText(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// The text of id, or the fallback when the language file lacks it.
std::string textOr(const Language& lang, int id, const std::string& fallback) {
    std::string text = lang.LangText(id);
    return text.empty() ? fallback : text;
}

} // namespace

std::string CliHost::PlainText(const Language& lang, int id, const std::string& text) {
    if (id == kLinkFailedQuestion || (!text.empty() && text == lang.LangText(kLinkFailedQuestion)))
        return terminalText(textOr(lang, kNoAnswer, text));
    // The version question is composed: its first line asks, the lines below name the
    // versions.
    const std::string question = lang.LangText(kVersionQuestion);
    if (!question.empty() && text.rfind(question, 0) == 0)
        return terminalText(textOr(lang, kVersionMismatch, question) + text.substr(question.size()));
    return terminalText(text);
}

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

MsgAnswer CliHost::message(int id, MsgIcon, MsgButtons buttons) {
    shown_.push_back(id);
    std::string text = lang_.LangText(id);
    if (text.empty()) text = "message " + std::to_string(id);
    err_ << "kxr10wlt-cli: " << PlainText(lang_, id, text) << '\n';
    return refuse(buttons);
}

MsgAnswer CliHost::messageText(const std::string& text, MsgIcon, MsgButtons buttons) {
    err_ << "kxr10wlt-cli: " << PlainText(lang_, 0, text) << '\n';
    return refuse(buttons);
}

} // namespace kx::cli
