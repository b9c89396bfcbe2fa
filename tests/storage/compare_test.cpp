// Two documents compared field by field, each value as its editor shows it.

#include "storage/compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/image.h"
#include "storage/file_io.h"
#include "test_support.h"

namespace kx {
namespace {

using test::RecordingHost;
using test::TempDir;
using test::writeBytes;

// Fixture holding two documents, a and b, built the same way in SetUp with channels 1 and 2 used,
// so a test changes b alone and reads the difference lines that result. The program's real
// language files are copied in so the lines match what a user reads.
class storage_Compare : public ::testing::Test {
  protected:
    // SetUp runs once before each test and is called again by the table-driven test below for
    // every case. overwrite_existing lets those later calls succeed; a plain copy_file throws when
    // the target already exists.
    void SetUp() override {
        std::filesystem::create_directories(paths.programFolder + "/language");
        for (const char* name : {"english.ini", "chinese.ini"})
            std::filesystem::copy_file(std::string(KX_LANGUAGE_DIR) + "/" + name,
                                       paths.programFolder + "/language/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        writeBytes(paths.versionIni(),
                   "[Version]\nCurrentVersion=V200\nSoftVersionCount=1\nFirmVersionCount=1\n"
                   "[Soft]\n0Version=V200\n[Firm]\n0Firm=V200V200\n");
        versions.Load(paths.versionIni());
        for (Document* d : {&a, &b}) {
            d->InitNewData();
            // InitNewData leaves some channels in use, so the count is cleared first. Each
            // SetChannelValue on a number not yet used then adds that channel, which leaves
            // CHCount at 2.
            d->RadioData.CHCount = 0;
            d->SetChannelValue(0, 1, 1, "446.00625");
            d->SetChannelValue(0, 2, 1, "446.01875");
        }
    }

    // Turns each Difference into its display text in the current language, keeping
    // CompareDocuments' order, so a test compares whole lines and their order.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const Difference& d : CompareDocuments(lang, a, b))
            out.push_back(DifferenceText(lang, d));
        return out;
    }

    // Members are built in declaration order: paths needs dir, lang needs paths.programFolder, and
    // both documents take host. These declarations must keep that order.
    TempDir dir;
    Paths paths = Paths::ForProgramFolder(dir.file("V200"));
    Language lang{paths.programFolder};
    VersionTable versions;
    RecordingHost host;
    Document a{host};
    Document b{host};
};

TEST_F(storage_Compare, EqualDocumentsGiveNothing) {
    EXPECT_TRUE(CompareDocuments(lang, a, b).empty());
}

// Each case changes only b and lists every line expected back, showing a's value, an arrow, then
// b's value. Setting a receive frequency also moves the transmit frequency, so that case shows two
// lines. The squelch line is built from a's default, which is never hard-coded.
TEST_F(storage_Compare, EachChangeIsOneLineWithBothValuesAsShown) {
    const struct {
        const char* what;
        std::function<void(Document&)> change;
        std::vector<std::string> shows;
    } cases[] = {
        {"receive frequency",
         [](Document& d) { d.SetChannelValue(0, 2, 1, "446.03125"); },
         {"Channel 2 (1-02): RX Frequency (MHz): 446.01875 -> 446.03125",
          "Channel 2 (1-02): TX Frequency (MHz): 446.01875 -> 446.03125"}},
        {"receive tone",
         [](Document& d) { d.RadioData.CHList[0].RxTone = 1; },
         {"Channel 1 (1-01): RX CTCSS/DCS: None -> 67.0"}},
        {"scan skip",
         [](Document& d) { d.RadioData.CHList[1].ScanSkip = 1; },
         {"Channel 2 (1-02): Scan Skip: No -> Yes"}},
        {"auto dial",
         [](Document& d) { d.RadioData.CHList[1].AutoDial2 = 3; },
         {"Channel 2 (1-02): Auto Dial 2: None -> 3"}},
        {"squelch level",
         [](Document& d) { d.RadioData.Features.OptFeat.SqlLevel = 7; },
         {"Optional Features: Squelch Level: " + std::to_string(a.RadioData.Features.OptFeat.SqlLevel) +
          " -> 7"}},
        {"added channel",
         [](Document& d) { d.SetChannelValue(0, 3, 1, "446.09375"); },
         {"Channel 3 (1-03): RX Frequency (MHz): not used -> 446.09375"}},
        {"removed channel",
         [](Document& d) { d.RadioData.CHCount = 1; },
         {"Channel 2 (1-02): RX Frequency (MHz): 446.01875 -> not used"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds a and b so that one case's change does not carry into the next.
        SetUp();
        c.change(b);
        EXPECT_EQ(lines(), c.shows);
    }
}

TEST_F(storage_Compare, ChannelsPairByNumberNotByListPlace) {
    // Only b's first two list entries are swapped. An empty result shows that channels are matched
    // by their CHNo and not by their place in the list.
    std::swap(b.RadioData.CHList[0], b.RadioData.CHList[1]);
    EXPECT_TRUE(CompareDocuments(lang, a, b).empty());
}

// The same document takes two routes: it is saved as a data file and also packed into an image
// written as a.bin. Both are loaded back through LoadComparedFile, and each difference found fails
// the test with its own text.
TEST_F(storage_Compare, AnImageAndItsDataFileCompareEqual) {
    a.DocFileName = dir.file("a.dat");
    ASSERT_TRUE(SaveDataFile(a));
    EEPImage image;
    ClearImage(image);
    PackImage(a, image);
    ASSERT_TRUE(WriteFileAtomic(dir.file("a.bin"), Bytes(image.begin(), image.end()), nullptr));
    Document fromFile(host), fromImage(host);
    // On failure, the message ids and texts the host recorded are printed to show why the load was
    // refused.
    ASSERT_TRUE(LoadComparedFile(fromFile, dir.file("a.dat"), versions, lang, paths, "test"))
        << ::testing::PrintToString(host.ids) << ::testing::PrintToString(host.texts);
    ASSERT_TRUE(LoadComparedFile(fromImage, dir.file("a.bin"), versions, lang, paths, "test"));
    for (const Difference& d : CompareDocuments(lang, fromFile, fromImage))
        ADD_FAILURE() << DifferenceText(lang, d);
}

// A path that does not exist makes LoadComparedFile return false and show exactly one text, which
// names the file.
TEST_F(storage_Compare, AMissingFileIsRefusedWithAMessage) {
    Document d(host);
    EXPECT_FALSE(LoadComparedFile(d, dir.file("missing.dat"), versions, lang, paths, "test"));
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_NE(host.texts[0].find("missing.dat"), std::string::npos);
}

} // namespace
} // namespace kx
