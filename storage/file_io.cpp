/*
 * Reads and writes whole files for the storage code and turns system failures into FileError
 * reasons. Reading goes through RegularFileSize, so only a regular file whose size is known and
 * within the limit is read, and a short read counts as a failure. Writing goes through
 * writeAtomic. The data goes to TempSavePath(path), is flushed and closed, and only then renamed
 * over path. Any failed step removes the temporary file and reports why through writeProblem,
 * which checks the folder before trusting errno.
 */
#include "storage/file_io.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kx {

namespace fs = std::filesystem;

std::optional<std::uintmax_t> RegularFileSize(const std::string& path) {
    std::error_code ec;
    // A folder, a missing path or a status error all give nothing, so FileExists is false for a
    // folder.
    if (!fs::is_regular_file(fs::path(path), ec)) return std::nullopt;
    std::uintmax_t size = fs::file_size(fs::path(path), ec);
    if (ec) return std::nullopt;
    return size;
}

bool FileExists(const std::string& path) {
    return RegularFileSize(path).has_value();
}

std::optional<Bytes> ReadFileHead(const std::string& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes(n);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
    // Only bad() counts as a failure. A file shorter than n sets eof and fail but not bad, and
    // gcount then trims the buffer to the bytes that arrived.
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::optional<Bytes> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    auto size = RegularFileSize(path);
    if (!size || *size > maxBytes) return std::nullopt;
    auto bytes = ReadFileHead(path, static_cast<std::size_t>(*size));
    // A file whose size changed between the size check and the read gives a different count and is
    // refused rather than returned short.
    if (!bytes || bytes->size() != *size) return std::nullopt;
    return bytes;
}

std::string TempSavePath(const std::string& path) {
    return path + ".~kxsave";
}

FileError FileErrorOfErrno(int error) {
    switch (error) {
    case 0:
        return FileError::None;
    case ENOENT:
        return FileError::NotFound;
    case EISDIR:
        return FileError::NotAFile;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::NoPermission;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return FileError::DiskFull;
    default:
        return FileError::Other;
    }
}

FileError ReadProblem(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(fs::path(path), ec);
    if (st.type() == fs::file_type::not_found) return FileError::NotFound;
    if (!ec && st.type() != fs::file_type::regular) return FileError::NotAFile;
    // errno is cleared first, so a failed fopen that sets no errno is reported as Other instead of
    // None.
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        const FileError e = FileErrorOfErrno(errno);
        return e == FileError::None ? FileError::Other : e;
    }
    std::fclose(f);
    return FileError::None;
}

namespace {

// Why writing into the folder of path failed: a missing folder is told apart from the
// system's own reason, which for a missing folder would only say "not found".
FileError writeProblem(const std::string& path, int error) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent, which means the current folder.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return FileError::FolderMissing;
    const FileError e = FileErrorOfErrno(error);
    // With the folder present, NotFound would not explain a failed write, so it and a missing
    // errno both become Other.
    return e == FileError::None || e == FileError::NotFound ? FileError::Other : e;
}

// C stdio rather than streams: a failed fopen, fwrite or fclose leaves errno telling why.
bool writeAtomic(const std::string& path, const char* data, std::size_t size, FileError* why) {
    auto fail = [&](int error) {
        if (why) *why = writeProblem(path, error);
        return false;
    };
    if (why) *why = FileError::None;
    const std::string temp = TempSavePath(path);
    errno = 0;
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return fail(errno);
    errno = 0;
    // fflush pushes the buffered bytes out now, so a full disk shows up here with its errno and
    // not only at fclose.
    const bool written = std::fwrite(data, 1, size, out) == size && std::fflush(out) == 0;
    int error = written ? 0 : errno;
    errno = 0;
    const bool closed = std::fclose(out) == 0;
    // A write error keeps its own errno; the errno of fclose is used only when writing succeeded.
    if (written && !closed) error = errno;
    std::error_code ec;
    if (!written || !closed) {
        // The target was never touched, so the previous file survives a failed write.
        fs::remove(temp, ec);
        return fail(error);
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // The rename's error value is saved before remove reuses ec.
        const int renameError = ec.value();
        fs::remove(temp, ec);
        return fail(renameError);
    }
    return true;
}

} // namespace

bool WriteFileAtomic(const std::string& path, const Bytes& bytes, FileError* why) {
    return writeAtomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), why);
}

bool WriteFileAtomic(const std::string& path, const std::string& text, FileError* why) {
    return writeAtomic(path, text.data(), text.size(), why);
}

} // namespace kx
