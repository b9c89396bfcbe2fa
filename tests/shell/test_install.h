/*
 * A test builds TempInstall first and writes mysetup.ini through setup() before the code under
 * test starts, then reads results back with setupValue(). ScriptedHost is handed to that code,
 * which asks through message() or messageText(). Answers must be queued before the action that
 * asks, and they are consumed front first. The asked list keeps growing until a test clears it.
 */
#pragma once
// A throw-away installation for the shell tests: root folder with Version.ini and
// language/mysetup.ini, program folder V200 with small language files of its own, and a
// Host that answers questions from a script and records what was asked.

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "storage/config.h"
#include "storage/profile.h"
#include "model/host.h"

namespace kxtest {

namespace fs = std::filesystem;

struct Asked {
    // A zero id marks a messageText question, so ids() shows which questions were free text.
    int id; // 0 for a composed text
    std::string text;
    kx::MsgButtons buttons;
};

class ScriptedHost : public kx::Host {
  public:
    std::deque<kx::MsgAnswer> answers; // consumed in order; when empty: Cancel / Ok
    std::vector<Asked> asked;

    // Each question is recorded before it is answered, so asked also lists questions that took a
    // queued answer.
    kx::MsgAnswer message(int id, kx::MsgIcon, kx::MsgButtons buttons) override {
        asked.push_back({id, {}, buttons});
        return next(buttons);
    }
    kx::MsgAnswer messageText(const std::string& text, kx::MsgIcon, kx::MsgButtons buttons) override {
        asked.push_back({0, text, buttons});
        return next(buttons);
    }
    // This gives the message numbers in asking order, so a test can compare the whole sequence at
    // once.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const Asked& a : asked)
            out.push_back(a.id);
        return out;
    }

  private:
    kx::MsgAnswer next(kx::MsgButtons buttons) {
        // With the queue empty, an Ok-only box gets Ok and every other button set gets Cancel, so
        // an unscripted question backs out rather than confirming.
        if (answers.empty()) return buttons == kx::MsgButtons::Ok ? kx::MsgAnswer::Ok : kx::MsgAnswer::Cancel;
        const kx::MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

class TempInstall {
  public:
    TempInstall() {
        std::random_device rd;
        // Two random numbers make it unlikely that two runs share a root.
        root = fs::temp_directory_path() / ("kxshell-" + std::to_string(rd()) + std::to_string(rd()));
        program = root / "V200";
        // create_directories also makes root and V200 on the way to each language folder.
        fs::create_directories(program / "language");
        fs::create_directories(root / "language");
        write(root / "Version.ini", "[Version]\nCurrentVersion=V200\nSoftVersionCount=1\nFirmVersionCount=1\n"
                                    "[Soft]\n0Version=V200\n[Firm]\n0Firm=V200V200\n");
        write(program / "language" / "english.ini",
              "[Msg]\n9001=Data Files\n9006=Save changes?\n9007=: overwrite?\n9026=Start new?\n"
              "[Main]\n12000=KX Programmer\n12001=Channels\n12008=Port: COM\n12009=File\n12014=Ready\n12013=Factory Test "
              "Data\n"
              "[Lang]\n23002=English\n23003=Chinese\n");
        write(program / "language" / "chinese.ini",
              "[Msg]\n9001=数据文件\n9007=：覆盖？\n[Main]\n12000=写频软件\n12009=文件\n");
    }
    ~TempInstall() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root, ec);
    }
    // Copying is forbidden because each copy would delete the same tree.
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    // mysetup.ini with the given keys (section "language").
    void setup(const std::map<std::string, std::string>& keys) const {
        std::string text = "[language]\n";
        // std::map iterates in sorted key order, so the file lists keys alphabetically, not in the
        // order written at the call.
        for (const auto& [k, v] : keys)
            text += k + "=" + v + "\n";
        // write replaces the whole file, so each setup() call drops the keys of earlier calls.
        write(root / "language" / "mysetup.ini", text);
    }
    std::string setupValue(const std::string& key) const {
        return kx::ProfileFile::Get((root / "language" / "mysetup.ini").string(), "language", key);
    }
    void marker(bool on) const {
        // Turning the marker off when there is none does nothing, since std::filesystem::remove
        // returns false for a missing file.
        if (on)
            write(program / "TestData.ini", kx::kFactoryMarkerText);
        else
            fs::remove(program / "TestData.ini");
    }
    static void write(const fs::path& p, const std::string& text) {
        // Binary mode writes the text byte for byte, with no newline translation, including the
        // UTF-8 of chinese.ini.
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path root;
    fs::path program;
};

} // namespace kxtest
