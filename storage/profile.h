#pragma once
// A small reader/writer for ini-style profile files.
//
// Lookup works as the classic profile API does: section and key names match without
// regard to case, blanks around names and values are trimmed, a missing file, section or
// key yields the caller's default. When a section or key name occurs twice, the first one
// counts. Lines starting with ";" are comments; values are taken as they stand (quotes are
// not removed). Writing one key keeps every other line of the file (comments, order, other
// sections, line ends) as it was; a missing key is added at the end of its section, a
// missing section at the end of the file. Files are read and written as UTF-8 bytes without
// any conversion; a UTF-8 byte order mark at the start of a file is skipped and kept.

#include <map>
#include <string>
#include <utility>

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

    // Every section/key of a file at once, for callers that look up many keys (the language
    // texts). Keys are (section, key) in lower case; the first occurrence of a name wins, as
    // in Get. Empty when the file cannot be read.
    using Entries = std::map<std::pair<std::string, std::string>, std::string>;
    static Entries ReadAll(const std::string& path);
    // The same for text already in memory (a UTF-8 byte order mark at its start is skipped).
    static Entries Parse(const std::string& text);
};

} // namespace kx
