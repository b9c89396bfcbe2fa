/*
 * Maps numeric message IDs to texts in the current language's ini file. LangSection picks the
 * section from the ID's thousand, LangText looks up the lower-cased section and the decimal ID in
 * entries that table() parses once per language and caches, and LangTextOr puts a visible
 * placeholder where a text is missing. FillIn then puts arguments into the %1..%9 places of a
 * text. Changing the program folder drops the cache, so texts are read again from the new folder.
 */
#include "storage/lang.h"

#include <array>
#include <filesystem>
#include <utility>
#include <vector>

namespace kx {

namespace {

// Sections by thousand: IDs 9000..9999 live in "Msg", 10000..10999 in "Menu", and so on.
constexpr std::array<const char*, 21> kSectionByThousand = {
    "Msg",    "Menu",  "ToolBar", "Main",    "Model",    "ChannelInfo", "ChannelEdit",
    "Option", "Radio", "DTMF",    "TestFre", "EMG",      "Local",       "Port",
    "Lang",   "About", "KeySet",  "ScanSet", "AlertSet", "CHEdit",      "CHBatch"};

} // namespace

std::string LangSection(int id) {
    // Every ID below 9000, negative ones included, goes to "OTHER".
    if (id < 9000) return "OTHER";
    // 9116 / 1000 - 9 = 0 gives "Msg" and 27011 gives 18, "AlertSet". 30000 gives 21, one past the
    // table, so it goes to "Others".
    std::size_t index = static_cast<std::size_t>(id / 1000 - 9);
    if (index >= kSectionByThousand.size()) return "Others";
    return kSectionByThousand[index];
}

Language::Language(std::string programFolder) : folder_(std::move(programFolder)) {}

void Language::setProgramFolder(const std::string& folder) {
    // Keeping the cache for the same folder avoids a reread. Any other folder clears it so that
    // table() loads from the new place.
    if (folder == folder_) return;
    folder_ = folder;
    cache_.clear();
}

void Language::setLanguage(int language) {
    // The cache is keyed by language, so switching back and forth reuses what was already parsed.
    if (language == 1 || language == 2) language_ = language;
}

std::string Language::LangFile() const {
    return language_ == 2 ? "chinese.ini" : "english.ini";
}

const ProfileFile::Entries& Language::table() const {
    auto it = cache_.find(language_);
    if (it == cache_.end()) {
        std::filesystem::path file = std::filesystem::path(folder_) / "language" / LangFile();
        // A missing or unreadable file parses to empty entries and is cached that way. It is not
        // tried again until the folder changes.
        it = cache_.emplace(language_, ProfileFile::ReadAll(file.string())).first;
    }
    return it->second;
}

std::string Language::LangText(int id) const {
    // The profile reader already trimmed the value on both sides, which is exactly the
    // leading-blank removal of the lookup; the trailing blanks a value might carry in the
    // file are not part of any text.
    std::string section = LangSection(id);
    // Parse stores section names in lower case, so the lookup lowers them too.
    for (char& c : section)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto& entries = table();
    auto it = entries.find({section, std::to_string(id)});
    return it == entries.end() ? std::string() : it->second;
}

std::string Language::LangTextOr(int id) const {
    std::string text = LangText(id);
    // A key present with an empty value also gets the placeholder.
    return text.empty() ? "[message " + std::to_string(id) + "]" : text;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> parts(args);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read after '%', so "%10" becomes the first argument followed by "0".
        // Inserted text is not scanned again. FillIn("Channel %1 (%2)", {"5", "1-05"}) gives
        // "Channel 5 (1-05)".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            // With no argument for the digit, the loop falls through and copies '%', then the
            // digit on the next pass.
            if (n < parts.size()) {
                out += parts[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace kx
