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
bool WriteFileAtomic(const std::string& path, const Bytes& bytes);
bool WriteFileAtomic(const std::string& path, const std::string& text);

} // namespace kx
