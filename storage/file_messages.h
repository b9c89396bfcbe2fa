#pragma once
// The messages about data files, composed in the user's language.
//
// Every message names its file on the first line and says on the next what is wrong with
// it, so a user who opened or saved several files knows which one is meant and what to do.

#include <cstdint>
#include <string>
#include <vector>

#include "storage/datafile.h"
#include "storage/file_io.h"
#include "storage/lang.h"

namespace kx {

// Message IDs of this block (looked up with Language::LangTextOr) that callers show or test
// against.
constexpr int kMsgRepaired = 9100;    // the file was damaged and has been repaired
constexpr int kMsgMoreRepairs = 9112; // "... and %1 more."
constexpr int kMsgFileNotFound = 9116;
constexpr int kMsgNotAFile = 9117;
constexpr int kMsgNoReadPermission = 9118;
constexpr int kMsgFileSizeFound = 9119;       // "The file has %1 bytes; ..."
constexpr int kMsgVersionFound = 9120;        // "The version information found ... %1"
constexpr int kMsgDamagedChannelCount = 9121; // "The file is damaged ...: channel count %1"
constexpr int kMsgDamagedBandCode = 9122;
constexpr int kMsgWriteFolderMissing = 9123;
constexpr int kMsgWriteNoPermission = 9124;
constexpr int kMsgWriteDiskFull = 9125;
constexpr int kMsgWriteFailed = 9126;
constexpr int kMsgFileError = 9002; // could not be read or written (no better reason known)
constexpr int kMsgWrongFileSize = 9033;
constexpr int kMsgNoVersion = 9065;

// The most repairs one message lists; the rest are counted in a last line.
constexpr std::size_t kMaxListedRepairs = 25;

// A path followed on the next line by a text ("\r\n" between them, as every message).
std::string FileMessage(const std::string& path, const std::string& text);

// Why a file could not be opened for reading.
std::string ReadProblemText(const Language& lang, const std::string& path, FileError why);
// Why a file could not be written.
std::string WriteProblemText(const Language& lang, const std::string& path, FileError why);
// A file of the wrong size (9033), with the size found.
std::string WrongSizeText(const Language& lang, const std::string& path, std::uintmax_t size);
// A file without valid version information (9065), with the four bytes found (bytes that
// are not printable shown as \xNN).
std::string NoVersionText(const Language& lang, const std::string& path, const std::string& found);
// A file whose body no record can hold; why is the note RepairLoadedRecord gave.
std::string DamagedFileText(const Language& lang, const std::string& path, const RepairNote& why);

// Where a repair was made: "Channel 5 (1-05), RX CTCSS/DCS", "DTMF, Own ID", or for a
// channel whose number is the problem "Entry 7 of the channel list".
std::string RepairPlaceText(const Language& lang, const RepairNote& note);
// One repair as a sentence: its place, what was wrong and what it is now.
std::string RepairText(const Language& lang, const RepairNote& note);
// The message shown after a repaired file was opened: the file, what happened, and the
// repairs one per line (at most kMaxListedRepairs, then how many more).
std::string RepairReportText(const Language& lang, const std::string& path,
                             const std::vector<RepairNote>& notes);

// Text with every byte that is not printable ASCII (below 32, 127 and above) written as
// \xNN, so any stored text can be printed and shown as valid UTF-8.
std::string EscapedText(const std::string& raw);

} // namespace kx
