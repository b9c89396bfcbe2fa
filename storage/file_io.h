#pragma once
// Whole-file helpers for the small files beside the program and the data files.
//
// Writers never leave a half-written target behind: they write a temporary file in the
// target's folder and rename it over the target only when every byte was written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kx {

using Bytes = std::vector<std::uint8_t>;

// Why a file could not be read or written, as far as the system tells.
enum class FileError {
    None,
    NotFound,     // no such file (reading)
    NotAFile,     // a folder or a device where a file was expected
    NoPermission, // the user may not read the file, or not write the file or its folder
    FolderMissing,
    DiskFull, // no space left (or the user's disk quota is used up)
    Other,
};

// The FileError of a system error number (errno) of a failed open, read or write.
FileError FileErrorOfErrno(int error);
// Why the file cannot be opened for reading; None when it can.
FileError ReadProblem(const std::string& path);

// The whole file, or nothing when it cannot be opened or read. Files larger than maxBytes
// are not read at all (nothing is returned).
std::optional<Bytes> ReadFileBytes(const std::string& path, std::size_t maxBytes = 16u << 20);
// The first n bytes (fewer when the file is shorter), or nothing when it cannot be opened.
std::optional<Bytes> ReadFileHead(const std::string& path, std::size_t n);
// Size in bytes of a regular file, or nothing when there is none.
std::optional<std::uintmax_t> RegularFileSize(const std::string& path);
bool FileExists(const std::string& path);

// The temporary file a save writes before renaming it over path.
std::string TempSavePath(const std::string& path);
// Writes the bytes to TempSavePath(path), then renames it over path. False when any step
// failed; path is then untouched and the temporary file removed.
// why, when given, receives the reason of a failure (None on success).
bool WriteFileAtomic(const std::string& path, const Bytes& bytes, FileError* why = nullptr);
bool WriteFileAtomic(const std::string& path, const std::string& text, FileError* why = nullptr);

} // namespace kx
