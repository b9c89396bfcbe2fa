/*
 * Gives the storage tests a uniquely named folder under the system temp directory, which is
 * deleted with everything in it when the object goes. It also gives byte-exact file reads and
 * writes, and a Host that records every message, program start and terminate call. Questions on
 * the host get a preset answer.
 */
#pragma once
// Temporary folders and a recording host for the document tests.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/host.h"

namespace kx::test {

// A fresh folder removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir() {
        // One generator shared by every TempDir and seeded once, so folders created in the same
        // run get different names.
        static std::mt19937_64 rng(std::random_device{}());
        path_ = std::filesystem::temp_directory_path() / ("kxstorage-" + std::to_string(rng()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps CRLF and every other byte exactly as given. Parent folders are created
    // first, so a path inside a new subfolder can be written.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    writeBytes(path, std::string(bytes.begin(), bytes.end()));
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Remembers every message and answers questions with a fixed answer.
class RecordingHost : public Host {
  public:
    MsgAnswer answer = MsgAnswer::No;
    bool startSucceeds = true;
    std::vector<int> ids;
    std::vector<std::string> texts;
    std::vector<std::string> started;
    int terminated = 0;

    MsgAnswer message(int id, MsgIcon, MsgButtons buttons) override {
        ids.push_back(id);
        // A box with only an Ok button answers Ok; any other set of buttons gets the preset
        // answer.
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : answer;
    }
    MsgAnswer messageText(const std::string& text, MsgIcon, MsgButtons buttons) override {
        texts.push_back(text);
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : answer;
    }
    bool startProgram(const std::string& path) override {
        started.push_back(path);
        return startSucceeds;
    }
    void terminate() override { ++terminated; }
};

} // namespace kx::test
