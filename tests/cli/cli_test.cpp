// Runs the staged command-line tool as a user would and checks exit codes, files and texts.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "storage/datafile.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct RunResult {
    int rc = -1;
    std::string out, err;
};

class cli_Tool : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kxcli-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string file(const std::string& name) const { return (dir / name).string(); }

    RunResult run(const std::vector<std::string>& args) const {
        std::string cmd = quoted(KX_CLI);
        for (const auto& a : args)
            cmd += " " + quoted(a);
        cmd += " >" + quoted(file("stdout")) + " 2>" + quoted(file("stderr"));
        int status = std::system(cmd.c_str());
        RunResult r;
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readAll(file("stdout"));
        r.err = readAll(file("stderr"));
        return r;
    }

    fs::path dir;
};

TEST_F(cli_Tool, NewShowPackUnpackPackGivesTheSameImage) {
    RunResult r = run({"new", "-o", file("new.dat")});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(fs::file_size(file("new.dat")), kx::kDataFileSize);
    EXPECT_EQ(readAll(file("new.NVD")), std::string("V200\1", 5));

    r = run({"show", file("new.dat")});
    ASSERT_EQ(r.rc, 0) << r.err;
    for (const char* text : {"KX-R10WLT", "446 - 447 MHz", "Channels: 8", "446.00625", "446.09375",
                             "OptFeat:", "DTMFSet:", "KeySet:", "AlertSet:", "ScanSet:", "EmbMsg 4:"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;

    ASSERT_EQ(run({"pack", file("new.dat"), "-o", file("a.bin")}).rc, 0);
    const std::string image = readAll(file("a.bin"));
    ASSERT_EQ(image.size(), 2832u);
    ASSERT_EQ(run({"unpack", file("a.bin"), "-o", file("back.dat")}).rc, 0);
    EXPECT_TRUE(fs::exists(file("back.NVD")));
    ASSERT_EQ(run({"pack", file("back.dat"), "-o", file("b.bin")}).rc, 0);
    EXPECT_EQ(readAll(file("b.bin")), image);
}

TEST_F(cli_Tool, BadFilesEndWithExitCode3AndAMessage) {
    ASSERT_EQ(run({"new", "-o", file("good.dat")}).rc, 0);
    const std::string good = readAll(file("good.dat"));
    std::string countDamaged = good;
    countDamaged[4] = '\x2C', countDamaged[5] = '\x01'; // 300 channels
    std::string oddVersion = good;
    oddVersion.replace(0, 4, "V199");
    const struct {
        const char* name;
        std::string bytes;
        const char* command;
    } cases[] = {
        {"8596 bytes", good.substr(0, 8596), "show"},
        {"no version", "ABCD" + good.substr(4), "show"},
        {"other version", oddVersion, "pack"},
        {"300 channels", countDamaged, "pack"},
        {"short image", std::string(100, '\xFF'), "unpack"},
    };
    for (const auto& c : cases) {
        writeAll(file("bad"), c.bytes);
        std::vector<std::string> args{c.command, file("bad")};
        if (std::string(c.command) != "show") args.insert(args.end(), {"-o", file("out")});
        RunResult r = run(args);
        EXPECT_EQ(r.rc, 3) << c.name;
        EXPECT_NE(r.err.find("kxr10wlt-cli: "), std::string::npos) << c.name;
        EXPECT_GT(r.err.size(), 20u) << c.name << ": " << r.err;
        EXPECT_FALSE(fs::exists(file("out"))) << c.name;
    }
    EXPECT_EQ(run({"show", file("missing.dat")}).rc, 3);
    EXPECT_EQ(run({"pack", file("good.dat"), "-o", file("no/such/folder/a.bin")}).rc, 3);
    EXPECT_EQ(run({"new", "-o", file("no/such/folder/a.dat")}).rc, 3);
}

TEST_F(cli_Tool, WrongUsageEndsWithExitCode2AndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"new"},
        {"new", "-o"},
        {"pack", file("a.dat")},
        {"show"},
        {"show", file("a.dat"), file("b.dat")},
        {"unpack", file("a.bin"), "-x", file("b.dat")},
    };
    for (const auto& args : cases) {
        RunResult r = run(args);
        EXPECT_EQ(r.rc, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("usage: kxr10wlt-cli"), std::string::npos);
    }
    RunResult help = run({"--help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_EQ(help.out.find("make-template"), std::string::npos); // build-time helper stays hidden
}

} // namespace
