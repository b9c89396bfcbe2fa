/*
 * Reads and writes ini-style profile files. Parse walks the text line by line through classify and
 * fills a map keyed by lower-cased (section, key), in which the first occurrence wins. ReadAll
 * reads the bytes, up to a size limit, and parses them, and Get and GetInt reread and reparse the
 * whole file on each call. Set instead handles the file as a list of lines that keep their own
 * ends. It replaces or inserts one line and writes the joined text back through WriteFileAtomic.
 */
#include "storage/profile.h"

#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "storage/file_io.h"

namespace kx {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The limit handed to ReadFileBytes: 4 << 20 = 4,194,304 bytes.
constexpr std::size_t kMaxProfileSize = 4u << 20;

bool isBlank(char c) {
    // CR counts as a blank, so trim also drops the '\r' of a CRLF line.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// One line of a profile file as the lookup sees it.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key value, trimmed
};

Line classify(std::string_view raw) {
    Line line;
    std::string_view t = trim(raw);
    // A ';' counts as a comment only after leading blanks are trimmed.
    if (t.empty() || t.front() == ';') return line;
    if (t.front() == '[') {
        t.remove_prefix(1);
        std::size_t close = t.find(']');
        line.kind = Line::Section;
        // Without ']' the rest of the line is the name, and text after ']' is ignored, so "[ Msg ]
        // x" gives "Msg".
        line.name = trim(close == std::string_view::npos ? t : t.substr(0, close));
        return line;
    }
    // The split is at the first '=', so values may contain '='. "a = b=c" gives name "a" and value
    // "b=c".
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return line;
    line.name = trim(t.substr(0, eq));
    // A line like "=value" has no name and is ignored.
    if (line.name.empty()) return line;
    line.kind = Line::Key;
    line.value = trim(t.substr(eq + 1));
    return line;
}

// Splits into lines that keep their own line ends, so joining them gives the text back.
std::vector<std::string> splitKeepingEnds(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        // "a\r\nb" splits into "a\r\n" and "b". Empty text gives no lines at all.
        std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string readText(const std::string& path, bool& exists) {
    auto bytes = ReadFileBytes(path, kMaxProfileSize);
    // exists tells an unreadable or missing file apart from an empty one, which Set relies on.
    exists = bytes.has_value();
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

std::string_view withoutBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

} // namespace

ProfileFile::Entries ProfileFile::Parse(const std::string& text) {
    Entries entries;
    std::string_view rest = withoutBom(text);
    std::string section;
    bool inSection = false;     // keys before the first section header belong to none
    std::set<std::string> seen; // a section's second header opens nothing new
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        std::string_view raw = rest.substr(0, nl);
        // raw excludes the '\n' but may keep a '\r', and classify trims it away.
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        Line line = classify(raw);
        if (line.kind == Line::Section) {
            section = lower(line.name);
            // A repeated header leaves inSection false, so every key under it is dropped. With
            // "[Msg] a=1 ... [msg] a=2 b=3", only a=1 is kept.
            inSection = seen.insert(section).second;
        } else if (line.kind == Line::Key && inSection) {
            // try_emplace keeps the first value when a key repeats inside a section.
            entries.try_emplace({section, lower(line.name)}, std::string(line.value));
        }
    }
    return entries;
}

ProfileFile::Entries ProfileFile::ReadAll(const std::string& path) {
    bool exists = false;
    std::string text = readText(path, exists);
    // A missing or unreadable file gives empty text and so no entries.
    return Parse(text);
}

std::string ProfileFile::Get(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& def) {
    Entries entries = ReadAll(path);
    // Trimmed and lower-cased to match the keys Parse stores.
    auto it = entries.find({lower(trim(section)), lower(trim(key))});
    return it == entries.end() ? def : it->second;
}

int ProfileFile::GetInt(const std::string& path, const std::string& section, const std::string& key,
                        int def) {
    std::string text = Get(path, section, key);
    if (text.empty()) return def;
    const char* begin = text.c_str();
    char* end = nullptr;
    long value = std::strtol(begin, &end, 10);
    // the whole value must be the number; an out-of-range number counts as no number
    if (end == begin || *end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return def;
    return static_cast<int>(value);
}

bool ProfileFile::Set(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value) {
    bool exists = false;
    std::string text = readText(path, exists);
    // Refuses when the file exists but could not be read, since writing would replace content
    // never seen.
    if (!exists && FileExists(path)) return false; // there, but not readable: never clobber it
    std::vector<std::string> lines = splitKeepingEnds(text);
    // CRLF is used when the file has any CRLF or is empty, otherwise LF, so an LF-only file stays
    // LF.
    const std::string eol = text.find("\r\n") != std::string::npos || text.empty() ? "\r\n" : "\n";
    const std::string wantSection = lower(trim(section));
    const std::string wantKey = lower(trim(key));
    // The key keeps its given case, trimmed. The value is written exactly as passed.
    const std::string newLine = std::string(trim(key)) + "=" + value;

    // Find the first matching section, the matching key inside it and the last non-blank
    // line of the section (where a new key goes).
    std::size_t sectionLine = std::string::npos, keyLine = std::string::npos, lastInSection = 0;
    bool inTarget = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view raw = lines[i];
        // A byte order mark can only sit on the first line.
        if (i == 0) raw = withoutBom(raw);
        Line line = classify(raw);
        if (line.kind == Line::Section) {
            // The next section header ends the target section. A key not found by then is inserted
            // after lastInSection.
            if (inTarget) break;
            if (sectionLine == std::string::npos && lower(line.name) == wantSection) {
                inTarget = true;
                sectionLine = lastInSection = i;
            }
        } else if (inTarget) {
            // Comments count as content but blank lines do not, so a new key lands before blank
            // lines that separate sections.
            if (!trim(raw).empty()) lastInSection = i;
            // The first matching key is the one replaced, the same one Parse and Get use.
            if (line.kind == Line::Key && lower(line.name) == wantKey) {
                keyLine = i;
                break;
            }
        }
    }

    auto endOf = [](const std::string& line) {
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) return std::string("\r\n");
        if (!line.empty() && line.back() == '\n') return std::string("\n");
        return std::string();
    };
    auto ensureEnded = [&](std::size_t i) {
        // A last line without an end gets one before anything is put after it; otherwise the two
        // lines would merge.
        if (endOf(lines[i]).empty()) lines[i] += eol;
    };

    if (keyLine != std::string::npos) {
        std::string prefix =
            keyLine == 0 && lines[0].compare(0, kBom.size(), kBom) == 0 ? std::string(kBom) : "";
        std::string end = endOf(lines[keyLine]);
        // The old line end is kept, so a key on an unterminated last line stays unterminated.
        // Spacing like "key = v" becomes "key=v".
        lines[keyLine] = prefix + newLine + end;
    } else if (sectionLine != std::string::npos) {
        ensureEnded(lastInSection);
        // In "[A]\r\nx=1\r\n\r\n[B]" the new key goes right after "x=1", before the blank line.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastInSection) + 1, newLine + eol);
    } else {
        if (!lines.empty()) ensureEnded(lines.size() - 1);
        // A missing section is appended at the end of the file, with the section name trimmed but
        // not lower-cased.
        lines.push_back("[" + std::string(trim(section)) + "]" + eol);
        lines.push_back(newLine + eol);
    }

    std::string out;
    for (const std::string& line : lines)
        out += line;
    // The whole text is rewritten, and the result of WriteFileAtomic is the result of Set.
    return WriteFileAtomic(path, out);
}

} // namespace kx
