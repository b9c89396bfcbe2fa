// Backups: where they live, how they are named, that none replaces another, and that a
// folder that cannot be written gives a reason instead of an exception.

#include "storage/backups.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "model/host.h"
#include "storage/datafile.h"
#include "storage/file_io.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

// This host answers Ok to everything, so a Document can be built and run without anyone answering.
class SilentHost : public Host {
  public:
    MsgAnswer message(int, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
    MsgAnswer messageText(const std::string&, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
};

std::tm moment() {
    // tm_year counts from 1900 and tm_mon from zero. The fixed moment makes every expected file
    // name predictable.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 22;
    t.tm_min = 15;
    t.tm_sec = 30;
    return t;
}

EEPImage pattern(std::uint8_t seed) {
    EEPImage image{};
    // Each byte comes from its index and the seed, wrapping at 256. Images from different seeds
    // therefore differ at every byte, so a backup that replaced another would show.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return image;
}

class BackupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so parallel runs and separate
        // tests never share a folder. Removing it first clears anything an aborted run left.
        folder =
            (fs::temp_directory_path() / ("kx_backups_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        fs::remove_all(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are added back before removal, so a folder left without write permission
        // can still be emptied.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }
    std::string folder;
};

TEST(storage_BackupFolder, FollowsXdgDataHomeElseHome) {
    // XDG_DATA_HOME is used only when it is set, non-empty and absolute; otherwise the folder is
    // under HOME's .local/share. With neither variable set, the result is empty.
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    } const cases[] = {
        {"/data", "/home/u", "/data/kxr10wlt/backups"},
        {nullptr, "/home/u", "/home/u/.local/share/kxr10wlt/backups"},
        {"", "/home/u", "/home/u/.local/share/kxr10wlt/backups"},
        {"relative/dir", "/home/u", "/home/u/.local/share/kxr10wlt/backups"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupFolder(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
}

TEST(storage_BackupName, KindDateAndTime) {
    // The name is the kind and a dash, then the date and the time joined by an underscore, with no
    // separators inside the time.
    EXPECT_EQ(BackupBaseName(BackupKind::Read, moment()), "read-2026-12-12_221530");
    EXPECT_EQ(BackupBaseName(BackupKind::Write, moment()), "write-2026-12-12_221530");
}

TEST_F(BackupsTest, ReadKeepsImageAndDataFileInANewFolder) {
    SilentHost host;
    Document doc(host);
    doc.InitNewData();
    const EEPImage image = pattern(1);
    // With a document, a read backup writes the raw image as .bin and the data file as .dat under
    // one base name, and files lists the .bin first.
    const BackupResult r = WriteBackup(folder, BackupKind::Read, moment(), image, &doc);
    ASSERT_TRUE(r.ok()) << r.failedPath;
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[0], folder + "/read-2026-12-12_221530.bin");
    EXPECT_EQ(r.files[1], folder + "/read-2026-12-12_221530.dat");
    EXPECT_EQ(ReadFileBytes(r.files[0]), Bytes(image.begin(), image.end()));
    const auto dat = ReadFileBytes(r.files[1]);
    ASSERT_TRUE(dat);
    RadioDataRec back;
    // Decoding the .dat and comparing the channel count and model code shows it holds this
    // document, not just any bytes.
    ASSERT_TRUE(DecodeRadioData(*dat, back));
    EXPECT_EQ(back.CHCount, doc.RadioData.CHCount);
    EXPECT_EQ(back.ModelInfo.Model.cut(), doc.ModelCode);
}

TEST_F(BackupsTest, NeverOverwritesAnEarlierBackup) {
    // No document is passed, so each call writes only a .bin. The second and third calls in the
    // same second get -2 and -3, while the first file keeps seed 1's bytes.
    const BackupResult first = WriteBackup(folder, BackupKind::Write, moment(), pattern(1));
    const BackupResult second = WriteBackup(folder, BackupKind::Write, moment(), pattern(2));
    const BackupResult third = WriteBackup(folder, BackupKind::Write, moment(), pattern(3));
    ASSERT_TRUE(first.ok() && second.ok() && third.ok());
    EXPECT_EQ(first.files, std::vector<std::string>{folder + "/write-2026-12-12_221530.bin"});
    EXPECT_EQ(second.files, std::vector<std::string>{folder + "/write-2026-12-12_221530-2.bin"});
    EXPECT_EQ(third.files, std::vector<std::string>{folder + "/write-2026-12-12_221530-3.bin"});
    const EEPImage one = pattern(1);
    EXPECT_EQ(ReadFileBytes(first.files[0]), Bytes(one.begin(), one.end()));
}

TEST_F(BackupsTest, UnwritableFolderGivesAReason) {
    // A file where the folder should be, and no folder at all.
    fs::create_directories(folder);
    const std::string blocked = folder + "/file";
    ASSERT_TRUE(WriteFileAtomic(blocked, Bytes{1}));
    // A path under a regular file can never become a folder. The call must report failure with the
    // path and no files, rather than throwing.
    const BackupResult underFile = WriteBackup(blocked + "/backups", BackupKind::Write, moment(), pattern(1));
    EXPECT_FALSE(underFile.ok());
    EXPECT_FALSE(underFile.failedPath.empty());
    EXPECT_TRUE(underFile.files.empty());

    // An empty folder, which BackupFolder gives when neither variable is set, must also fail.
    const BackupResult none = WriteBackup("", BackupKind::Read, moment(), pattern(1));
    EXPECT_FALSE(none.ok());
}

TEST_F(BackupsTest, LockedFolderIsNoPermission) {
    // Root ignores folder permissions, so the failure could not happen and the test skips.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder";
    const std::string locked = folder + "/locked";
    fs::create_directories(locked);
    // Read and execute without write let the folder be opened but no file be created there. That
    // must come back as NoPermission, naming the .bin that could not be written.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const BackupResult r = WriteBackup(locked, BackupKind::Write, moment(), pattern(1));
    EXPECT_EQ(r.why, FileError::NoPermission);
    EXPECT_EQ(r.failedPath, locked + "/write-2026-12-12_221530.bin");
    // The permissions are restored so TearDown can remove the folder.
    fs::permissions(locked, fs::perms::owner_all);
}

} // namespace
} // namespace kx
