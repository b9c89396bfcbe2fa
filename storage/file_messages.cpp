/*
 * Builds the user-facing texts of file problems and load repairs from language strings. Every
 * message starts with the file path and a line break. Read and write failures pick a sentence by
 * FileError. Each RepairNote becomes one line whose place names either a channel list entry, a
 * channel number and field, or a record and field. Stored values are escaped so that control bytes
 * and backslashes stay readable. RepairReportText joins up to kMaxListedRepairs such lines under
 * one heading and counts the rest in a final line.
 */
#include "storage/file_messages.h"

#include <cstdio>

#include "storage/record_texts.h"

namespace kx {

namespace {

// The sentences of one repair; %1 is always the place.
constexpr int kMsgEntryPlace = 9102;       // "Entry %1 of the channel list"
constexpr int kMsgNumberOutOfRange = 9103; // %2 the number
// Like 9103, %2 here is the channel number as stored, the one that repeated.
constexpr int kMsgNumberRepeated = 9104;
constexpr int kMsgFreNotNumeric = 9105;    // %2 the stored text
constexpr int kMsgFreShort = 9106;         // %2 the stored digits, %3 the MHz now
constexpr int kMsgValueOutOfRange = 9107;  // %2 before, %3 now
constexpr int kMsgNotDtmfDigits = 9108;    // %2 before, %3 now
constexpr int kMsgNotDecimalDigits = 9109; // %2 before, %3 now
constexpr int kMsgCodeLength = 9110;       // %2 before, %3 now
constexpr int kMsgReference = 9111;        // %2 the reference

// Every message uses CR LF between its lines.
const char* const kLineBreak = "\r\n";

// "44600620" as the windows show it: "446.00620".
std::string mhzText(const std::string& digits) {
    // Only an 8-digit value gets the point after its third digit; any other length is shown
    // unchanged.
    if (digits.size() != 8) return digits;
    return digits.substr(0, 3) + "." + digits.substr(3);
}

} // namespace

std::string EscapedText(const std::string& raw) {
    std::string out;
    for (unsigned char c : raw) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            char buf[8];
            // Bytes 0..31 and 127..255 become four characters, for example a tab (9) gives \x09;
            // the 8-byte buffer holds these four plus the terminator.
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string FileMessage(const std::string& path, const std::string& text) {
    return path + kLineBreak + text;
}

std::string ReadProblemText(const Language& lang, const std::string& path, FileError why) {
    // Only NotFound, NotAFile and NoPermission get their own sentence; every other reason, None
    // included, falls to the general file error.
    switch (why) {
    case FileError::NotFound:
        return FileMessage(path, lang.LangTextOr(kMsgFileNotFound));
    case FileError::NotAFile:
        return FileMessage(path, lang.LangTextOr(kMsgNotAFile));
    case FileError::NoPermission:
        return FileMessage(path, lang.LangTextOr(kMsgNoReadPermission));
    default:
        return FileMessage(path, lang.LangTextOr(kMsgFileError));
    }
}

std::string WriteProblemText(const Language& lang, const std::string& path, FileError why) {
    // FolderMissing, NoPermission and DiskFull get their own sentence; NotFound, NotAFile, Other
    // and None get the general write failure.
    switch (why) {
    case FileError::FolderMissing:
        return FileMessage(path, lang.LangTextOr(kMsgWriteFolderMissing));
    case FileError::NoPermission:
        return FileMessage(path, lang.LangTextOr(kMsgWriteNoPermission));
    case FileError::DiskFull:
        return FileMessage(path, lang.LangTextOr(kMsgWriteDiskFull));
    default:
        return FileMessage(path, lang.LangTextOr(kMsgWriteFailed));
    }
}

std::string WrongSizeText(const Language& lang, const std::string& path, std::uintmax_t size) {
    // The wrong-size sentence and the size actually found, for example 8600, stand on separate
    // lines under the path.
    return FileMessage(path, lang.LangTextOr(kMsgWrongFileSize) + kLineBreak +
                                 FillIn(lang.LangTextOr(kMsgFileSizeFound), {std::to_string(size)}));
}

std::string NoVersionText(const Language& lang, const std::string& path, const std::string& found) {
    std::string text = lang.LangTextOr(kMsgNoVersion);
    // The found line is added only when something was found, and it is escaped because it comes
    // raw from the file.
    if (!found.empty()) text += kLineBreak + FillIn(lang.LangTextOr(kMsgVersionFound), {EscapedText(found)});
    return FileMessage(path, text);
}

std::string DamagedFileText(const Language& lang, const std::string& path, const RepairNote& why) {
    // Only BandCode picks the band sentence; any other reason, ChannelCount included, gives the
    // channel-count one.
    const int id = why.reason == RepairNote::Reason::BandCode ? kMsgDamagedBandCode : kMsgDamagedChannelCount;
    return FileMessage(path, FillIn(lang.LangTextOr(id), {why.before}));
}

std::string RepairPlaceText(const Language& lang, const RepairNote& note) {
    if (note.record == RecordKind::Channel) {
        // A channel whose number is the problem is named by its place in the list.
        if (note.field == "CHNo")
            return FillIn(lang.LangTextOr(kMsgEntryPlace), {std::to_string(note.entry)});
        // Any other channel field is placed by the channel's stored number and the field's label,
        // not by its list entry.
        return ChannelPlaceText(lang, note.chNo) + ", " + FieldLabel(lang, note.record, note.field);
    }
    return RecordCaption(lang, note.record) + ", " + FieldLabel(lang, note.record, note.field);
}

std::string RepairText(const Language& lang, const RepairNote& note) {
    using Reason = RepairNote::Reason;
    const std::string place = RepairPlaceText(lang, note);
    // Both values are escaped once here, so every sentence shows control bytes the same way.
    const std::string before = EscapedText(note.before), after = EscapedText(note.after);
    switch (note.reason) {
    case Reason::ChannelNumberOutOfRange:
        return FillIn(lang.LangTextOr(kMsgNumberOutOfRange), {place, before});
    case Reason::ChannelNumberRepeated:
        return FillIn(lang.LangTextOr(kMsgNumberRepeated), {place, before});
    case Reason::FrequencyNotNumeric:
        return FillIn(lang.LangTextOr(kMsgFreNotNumeric), {place, before});
    case Reason::FrequencyShort:
        // The third value is the completed frequency in MHz form, so an after of 44600620 reads
        // 446.00620; the stored digits go in unchanged apart from escaping.
        return FillIn(lang.LangTextOr(kMsgFreShort), {place, before, mhzText(note.after)});
    case Reason::NotDtmfDigits:
        return FillIn(lang.LangTextOr(kMsgNotDtmfDigits), {place, before, after});
    case Reason::NotDecimalDigits:
        return FillIn(lang.LangTextOr(kMsgNotDecimalDigits), {place, before, after});
    case Reason::CodeLength:
        return FillIn(lang.LangTextOr(kMsgCodeLength), {place, before, after});
    case Reason::Reference:
        return FillIn(lang.LangTextOr(kMsgReference), {place, before});
    // Rejection reasons carry no place and use the same sentences as DamagedFileText.
    case Reason::ChannelCount:
    case Reason::BandCode:
        return FillIn(
            lang.LangTextOr(note.reason == Reason::BandCode ? kMsgDamagedBandCode : kMsgDamagedChannelCount),
            {before});
    // OutOfRange leaves the switch for the general before/now sentence below.
    case Reason::OutOfRange:
        break;
    }
    return FillIn(lang.LangTextOr(kMsgValueOutOfRange), {place, before, after});
}

std::string RepairReportText(const Language& lang, const std::string& path,
                             const std::vector<RepairNote>& notes) {
    std::string text = FileMessage(path, lang.LangTextOr(kMsgRepaired));
    // When there are 5 notes more than the cap, the listed lines stop at the cap and the last line
    // fills in 5.
    const std::size_t listed = std::min(notes.size(), kMaxListedRepairs);
    for (std::size_t i = 0; i < listed; ++i)
        text += kLineBreak + std::string("- ") + RepairText(lang, notes[i]);
    if (notes.size() > listed)
        text +=
            kLineBreak + FillIn(lang.LangTextOr(kMsgMoreRepairs), {std::to_string(notes.size() - listed)});
    return text;
}

} // namespace kx
