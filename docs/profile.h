#pragma once
// A small reader/writer for ini-style profile files.
//
// Lookup works as the classic profile API does: section and key names match without
// regard to case, blanks around names and values are trimmed, a missing file, section or
// key yields the caller's default. Writing one key keeps every other line of the file
// (comments, order, other sections) as it was; a missing section is appended. Files are
// read and written as UTF-8 bytes without any conversion.

#include <optional>
#include <string>

namespace kx {

class ProfileFile {
public:
    // Value of section/key, or def when absent. Leading and trailing blanks are removed.
    static std::string Get(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& def = "");
    // Integer value, or def when absent or not a number.
    static int GetInt(const std::string& path, const std::string& section, const std::string& key, int def);
    // Writes section/key = value, creating the file or section when needed. Returns false
    // when the file could not be written.
    static bool Set(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);
};

} // namespace kx
