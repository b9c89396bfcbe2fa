#pragma once
// Language texts by numeric message ID.
//
// The two language files live in the program folder under language/ ("english.ini" for
// language 1, "chinese.ini" for language 2). The thousand range of an ID selects the
// section; the key is the ID in decimal. Files are parsed once per language and cached.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "storage/profile.h"

namespace kx {

// Section of the language file that holds an ID ("OTHER", "Msg", "Menu", ... "Others").
std::string LangSection(int id);

// The text with "%1", "%2" ... "%9" replaced by the arguments in that order; a number without
// an argument and every other character stay as they are. Translations place the parts
// where their language wants them.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args);

class Language {
  public:
    // programFolder: folder of the executable (holds language/).
    explicit Language(std::string programFolder = ".");

    void setProgramFolder(const std::string& folder);
    // 1 English, 2 Chinese; any other value is ignored.
    void setLanguage(int language);
    int language() const { return language_; }
    // "english.ini" or "chinese.ini".
    std::string LangFile() const;

    // Text of the ID in the current language with the blanks around it removed; empty when
    // the file or the key is missing. Values are UTF-8 and are returned whole, also when
    // they are longer than the 254 bytes a value was once limited to.
    std::string LangText(int id) const;
    // LangText, or "[message <id>]" when the file lacks the ID: a composed message keeps a
    // visible trace of a missing part instead of silently dropping it.
    std::string LangTextOr(int id) const;

  private:
    const ProfileFile::Entries& table() const;
    std::string folder_;
    int language_ = 1;
    mutable std::map<int, ProfileFile::Entries> cache_; // language -> parsed file
};

} // namespace kx
