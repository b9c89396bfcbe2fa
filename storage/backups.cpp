/*
 * Finds the backup folder, builds timestamped base names and writes backups without ever
 * overwriting a file. `WriteBackup` tries the base name and then suffixes up to 1000, and for each
 * name writes the image as `.bin` and then, if a document is given, its data file as `.dat`. Each
 * file is opened in exclusive-create mode by `createFile`, which deletes a partly written file
 * when writing or closing fails. The outcome goes into a `BackupResult` instead of an exception.
 */
#include "storage/backups.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/band.h"
#include "storage/datafile.h"

namespace kx {

namespace fs = std::filesystem;

std::string BackupFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored: it would move with the working folder.
    fs::path base;
    // With XDG_DATA_HOME unset or "x/y" and HOME "/u", the folder is
    // "/u/.local/share/kxr10wlt/backups".
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        base = xdgDataHome;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return (base / "kxr10wlt" / "backups").string();
}

std::string BackupFolderOfEnvironment() {
    return BackupFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string BackupBaseName(BackupKind kind, const std::tm& when) {
    char stamp[80];
    // `tm` counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d%02d%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return std::string(kind == BackupKind::Read ? "read-" : "write-") + stamp;
}

namespace {

enum class Created { Ok, Taken, Failed };

// Creates path, which must not exist yet ("x": the open fails on a taken name, so two
// programs backing up in the same second never write over each other).
Created createFile(const std::string& path, const Bytes& bytes, FileError& why) {
    std::FILE* f = std::fopen(path.c_str(), "wbx");
    if (!f) {
        // A taken name is not an error: the caller moves on to the next suffix.
        if (errno == EEXIST) return Created::Taken;
        why = FileErrorOfErrno(errno);
        // A failure whose errno maps to no error is still reported as a failure.
        if (why == FileError::None) why = FileError::Other;
        return Created::Failed;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved before `fclose`, which may change errno.
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return Created::Ok;
    // A write failure reports the write's errno; otherwise the close's errno is used.
    why = FileErrorOfErrno(written ? errno : writeErrno);
    if (why == FileError::None) why = FileError::Other;
    std::error_code ignored;
    // A partial file is removed, so no half-written backup is left.
    fs::remove(path, ignored);
    return Created::Failed;
}

// The data file as Save writes it, which names the document's model and band.
Bytes dataFileBytes(const Document& doc) {
    // Works on a copy, so the document itself is not changed.
    RadioDataRec rec = doc.RadioData;
    rec.ModelInfo.Model.set(doc.ModelCode);
    rec.ModelInfo.BandCode = static_cast<Integer>(BandCode(doc.BandText));
    return EncodeRadioData(rec);
}

} // namespace

BackupResult WriteBackup(const std::string& folder, BackupKind kind, const std::tm& when,
                         const EEPImage& image, const Document* doc) {
    BackupResult result;
    if (folder.empty()) {
        result.why = FileError::FolderMissing;
        return result;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A path that exists but is not a folder fails with `NotAFile`.
    if (ec || !fs::is_directory(folder, ec)) {
        result.failedPath = folder;
        result.why = ec ? FileErrorOfErrno(ec.value()) : FileError::NotAFile;
        if (result.why == FileError::None) result.why = FileError::Other;
        return result;
    }

    // Both byte buffers are built once, outside the suffix loop.
    const Bytes imageBytes(image.begin(), image.end());
    const Bytes dataBytes = doc ? dataFileBytes(*doc) : Bytes{};
    const std::string stem = BackupBaseName(kind, when);
    constexpr int kMaxSuffix = 1000;
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::string base =
            (fs::path(folder) / (n == 1 ? stem : stem + "-" + std::to_string(n))).string();
        const std::string binPath = base + ".bin";
        const std::string datPath = base + ".dat";
        // Skips a name if either file of the pair exists, so the `.bin` and `.dat` always share
        // one base name.
        if (fs::exists(binPath, ec) || (doc && fs::exists(datPath, ec))) continue;
        switch (createFile(binPath, imageBytes, result.why)) {
        case Created::Taken:
            continue;
        case Created::Failed:
            result.failedPath = binPath;
            return result;
        case Created::Ok:
            break;
        }
        if (!doc) {
            result.files = {binPath};
            return result;
        }
        switch (createFile(datPath, dataBytes, result.why)) {
        case Created::Taken:
            // Someone took the name in between: the pair moves on to the next one.
            fs::remove(binPath, ec);
            continue;
        case Created::Failed:
            result.failedPath = datPath;
            // The image written before the failure stays and is listed.
            result.files = {binPath};
            return result;
        case Created::Ok:
            result.files = {binPath, datPath};
            return result;
        }
    }
    // All 1000 names were taken; the error names the unsuffixed base.
    result.failedPath = (fs::path(folder) / stem).string();
    result.why = FileError::Other;
    return result;
}

} // namespace kx
