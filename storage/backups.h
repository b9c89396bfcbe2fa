#pragma once
// Backups of what went to and came from the radio.
//
// Every successful read keeps the radio's memory image and the data file made from it,
// every successful write the image it sent, in one folder under the user's data folder,
// named by the date and time of the transfer. A backup never replaces another: a name
// that is taken gets a suffix ("-2", "-3"...). Writing a backup never throws; a failure
// says which file could not be written and why, and the transfer it belongs to goes on.

#include <ctime>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/image.h"
#include "storage/file_io.h"

namespace kx {

// "The transfer succeeded, but its backup could not be written:" (then the file and why).
constexpr int kMsgBackupFailed = 9285;

enum class BackupKind { Read, Write };

// The backup folder: <xdgDataHome>/kxr10wlt/backups, or <home>/.local/share/kxr10wlt/backups
// when xdgDataHome is null, empty or not an absolute path. Empty when neither is usable.
std::string BackupFolder(const char* xdgDataHome, const char* home);
// BackupFolder of this process's XDG_DATA_HOME and HOME.
std::string BackupFolderOfEnvironment();

// "read-2026-12-12_221530" or "write-2026-12-12_221530" for the moment when.
std::string BackupBaseName(BackupKind kind, const std::tm& when);

// What writing a backup did.
struct BackupResult {
    std::vector<std::string> files; // the files written, image first
    std::string failedPath;         // the file (or folder) that could not be written
    FileError why = FileError::None;
    bool ok() const { return why == FileError::None; }
};

// Writes image as <folder>/<base>.bin and, when doc is given, its data file as
// <folder>/<base>.dat (the bytes Save would write; the document itself is not touched), creating the folder
// when it is missing. Never overwrites a file: a taken base name gets a suffix. On failure nothing
// half-written is left and the result says why; the files written before the failure stay.
BackupResult WriteBackup(const std::string& folder, BackupKind kind, const std::tm& when,
                         const EEPImage& image, const Document* doc = nullptr);

} // namespace kx
