#include "storage/file_io.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kx {

namespace fs = std::filesystem;

std::optional<std::uintmax_t> RegularFileSize(const std::string& path) {
    std::error_code ec;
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
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::optional<Bytes> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    auto size = RegularFileSize(path);
    if (!size || *size > maxBytes) return std::nullopt;
    auto bytes = ReadFileHead(path, static_cast<std::size_t>(*size));
    if (!bytes || bytes->size() != *size) return std::nullopt;
    return bytes;
}

std::string TempSavePath(const std::string& path) {
    return path + ".~kxsave";
}

namespace {

bool writeAtomic(const std::string& path, const char* data, std::size_t size) {
    const std::string temp = TempSavePath(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data, static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

bool WriteFileAtomic(const std::string& path, const Bytes& bytes) {
    return writeAtomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool WriteFileAtomic(const std::string& path, const std::string& text) {
    return writeAtomic(path, text.data(), text.size());
}

} // namespace kx
