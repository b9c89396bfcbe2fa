/*
 * Checks the data file layer: the codec between RadioDataRec and the 8597-byte file (or the
 * 8595-byte form without InitDisable), and the .NVD side file and .ted companion paths. It covers
 * opening and saving through the Document and its host, how write failures are reported, and
 * templates from the Init folder. Loaded records pass through RepairLoadedRecord, which either
 * rejects a damaged file with one message or repairs it and reports every repair in one message,
 * leaving the document marked changed. Damaged and randomly mutated files must then still hold
 * usable channels and pack into an image without failing.
 */
#include "storage/datafile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "model/frequency.h"
#include "model/image.h"
#include "model/model_names.h"
#include "model/tones.h"
#include "storage/file_io.h"
#include "storage/file_messages.h"
#include "storage/record_texts.h"
#include "test_support.h"

namespace kx {
namespace {

using test::readBytes;
using test::RecordingHost;
using test::TempDir;
using test::writeBytes;

// The offsets below are computed against these sizes; the two bytes between them are InitDisable
// at 8595.
static_assert(kDataFileSize == 8597 && kDataFileShortSize == 8595);

// A fixed seed makes each run produce the same bytes, so a failure can be reproduced.
std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(rng());
    return b;
}

// Stores the low 16 bits of v low byte first, as the file keeps its integers; -1 gives two 0xFF
// bytes and 300 gives 0x2C then 0x01.
void putLE(std::vector<std::uint8_t>& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// --- the codec ------------------------------------------------------------------------------

TEST(storage_DataCodec, MembersSitAtTheirFileOffsets) {
    // Gives each member a distinct value so its bytes can be found at a known offset.
    RadioDataRec rec;
    rec.Version.set("V200");
    rec.CHCount = 0x0102;
    rec.CHList[1].CHNo = 0x0A0B;
    rec.CHList[1].RxFre.set("44600625");
    rec.CHList[1].OffsetDir = 2;
    rec.CHList[127].ScanSkip = 0x0C0D;
    rec.FMRadio[19].Fre.set("08750000");
    rec.TestFre[10].RxFre.set("43510000");
    rec.ModelInfo.BandCode = 4;
    rec.Features.OptFeat.CHGroup = 0x1122;
    rec.Features.DTMFSet.IDLen = 7;
    rec.Features.DTMFSet.GroupCodes[15].Len = 16;
    rec.Features.EmbMsg[3].set("HELLO");
    rec.Features.KeySet.Key2Short = 8;
    rec.Features.AlertSet.AlertPeriod = 0x33;
    rec.Features.ScanSet.Pri2CH = 0x44;
    rec.InitDisable = 1;

    const auto b = EncodeRadioData(rec);
    ASSERT_EQ(b.size(), kDataFileSize);
    // Layout read from these offsets: a 4-byte version, CHCount at 4, 128 channel records of 60
    // bytes from 6 (6 + 128 × 60 = 7686), FM presets of 10 bytes to 7886, test pairs of 16 bytes
    // to 8062, then model info, optional features at 8071, DTMF at 8107 and message lines of 16
    // bytes at 8497. Integers are two bytes, low byte first, and texts are padded with a NUL
    // followed by blanks.
    const struct {
        std::size_t offset;
        std::string bytes;
    } cases[] = {
        {0, "V200"},
        {4, std::string("\x02\x01", 2)},
        {6 + 60 + 0, std::string("\x0B\x0A", 2)},           // channel 2: CHNo
        {6 + 60 + 4, "44600625"},                           // RxFre
        {6 + 60 + 12, std::string("\x02\x00", 2)},          // OffsetDir, then OffsetFre (all NUL)
        {6 + 127 * 60 + 58, std::string("\x0D\x0C", 2)},    // channel 128: ScanSkip, last Integer
        {7686 + 19 * 10 + 2, std::string("08750000", 8)},   // FM preset 19
        {7886 + 10 * 16 + 8, "43510000"},                   // test pair 10, RxFre after TxFre
        {8062 + 7, std::string("\x04\x00", 2)},             // BandCode
        {8071 + 17 * 2, std::string("\x22\x11", 2)},        // CHGroup, last OptFeat Integer
        {8107 + 28, std::string("\x07\x00", 2)},            // IDLen
        {8107 + 102 + 15 * 18, std::string("\x10\x00", 2)}, // group code 16: Len
        {8497 + 3 * 16, std::string("HELLO\0     ", 11)},   // line 4, NUL then blanks
        {8561 + 10, std::string("\x08\x00", 2)},            // Key2Short
        {8582, "\x33"},                                     // AlertPeriod
        {8594, "\x44"},                                     // Pri2CH
        {8595, std::string("\x01\x00", 2)},                 // InitDisable
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(b.begin() + c.offset, b.begin() + c.offset + c.bytes.size()), c.bytes)
            << c.offset;
}

// Whatever bytes a text field holds, including those after its NUL, are kept, so any file encodes
// back to itself. cut() ends the text at the NUL. 6 + 4 is channel entry 1's RxFre and 8497 is the
// first message line.
TEST(storage_DataCodec, AnyBytesDecodeAndEncodeBackByteForByte) {
    for (unsigned seed : {1u, 2u, 3u}) {
        auto bytes = randomBytes(kDataFileSize, seed);
        // texts with a NUL followed by blanks, and with blanks followed by other bytes
        const std::string odd("AB\0  ", 5);
        std::copy(odd.begin(), odd.end(), bytes.begin() + 6 + 4);
        std::copy(odd.begin(), odd.end(), bytes.begin() + 8497);
        RadioDataRec rec;
        ASSERT_TRUE(DecodeRadioData(bytes, rec));
        EXPECT_EQ(rec.CHList[0].RxFre.cut(), "AB");
        EXPECT_EQ(EncodeRadioData(rec), bytes);
    }
}

// An 8595-byte file decodes with InitDisable 0 even when the record held 1, and encoding gives the
// full 8597 bytes whose first 8595 match the input. Every other size returns false and leaves the
// record untouched, so CHCount stays 5.
TEST(storage_DataCodec, ShortFormLacksInitDisableOtherSizesFail) {
    auto bytes = randomBytes(kDataFileShortSize, 9);
    RadioDataRec rec;
    rec.InitDisable = 1;
    ASSERT_TRUE(DecodeRadioData(bytes, rec));
    EXPECT_EQ(rec.InitDisable, 0);
    auto again = EncodeRadioData(rec);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), again.begin()));

    RadioDataRec untouched;
    untouched.CHCount = 5;
    for (std::size_t n : {std::size_t{0}, std::size_t{8594}, std::size_t{8596}, std::size_t{8598}}) {
        EXPECT_FALSE(DecodeRadioData(std::vector<std::uint8_t>(n), untouched)) << n;
        EXPECT_EQ(untouched.CHCount, 5);
    }
}

TEST(storage_DataCodec, CompanionPaths) {
    // The extension is replaced by .NVD or .ted; a name without an extension has no test data path
    // and gives an empty string.
    EXPECT_EQ(SideFilePath("dir/abc.dat"), "dir/abc.NVD");
    EXPECT_EQ(TestDataFilePath("dir/abc.dat"), "dir/abc.ted");
    EXPECT_EQ(TestDataFilePath("abc"), "");
}

// --- documents on disk ---------------------------------------------------------------------

// A program folder with Version.ini (V200 handles V200) and an empty Init/ folder.
class storage_DataFile : public ::testing::Test {
  protected:
    // Creates an empty Init folder, the shipped language files and a version table where V200
    // pairs only with itself, so OpenDataFile accepts V200 files without asking.
    void SetUp() override {
        std::filesystem::create_directories(paths.initDir());
        // the program's own texts: messages are checked as the user reads them
        std::filesystem::create_directories(paths.programFolder + "/language");
        for (const char* name : {"english.ini", "chinese.ini"})
            std::filesystem::copy_file(std::string(KX_LANGUAGE_DIR) + "/" + name,
                                       paths.programFolder + "/language/" + name);
        writeBytes(paths.versionIni(),
                   "[Version]\nCurrentVersion=V200\nSoftVersionCount=1\nFirmVersionCount=1\n"
                   "[Soft]\n0Version=V200\n[Firm]\n0Firm=V200V200\n");
        versions.Load(paths.versionIni());
    }

    // A new document with a few members changed from their defaults.
    void makeDocument(Document& doc) {
        // After InitNewData, adding channels 5 and 2 leaves entries 0 to 2 holding channels 1, 5
        // and 2. The changes cover a tone, busy lock, an offset, a DTMF group code, a message
        // line, an FM preset, InitDisable and an alarm flag of 0. The flag matters because a
        // missing side file gives 1.
        doc.InitNewData();
        doc.AddChannel(5, "446.00625");
        doc.AddChannel(2, "446.09375");
        doc.RadioData.CHList[1].RxTone = 282;
        doc.RadioData.CHList[1].BusyLock = 2;
        doc.RadioData.CHList[2].OffsetDir = 2;
        doc.RadioData.CHList[2].OffsetFre.set("0012500");
        doc.RadioData.Features.DTMFSet.GroupCodes[3].Len = 5;
        doc.RadioData.Features.DTMFSet.GroupCodes[3].Code.set("12*#3");
        doc.RadioData.Features.EmbMsg[0].set("HELLO");
        doc.RadioData.FMRadio[4].Fre.set("08750000");
        doc.RadioData.InitDisable = 1;
        doc.FileHead.Flag = 0;
    }

    bool open(Document& doc, const std::string& path) {
        // OpenDataFile reads the path from DocFileName, so it must be set before the call.
        doc.DocFileName = path;
        return OpenDataFile(doc, versions, lang, paths, "kxr10wlt");
    }

    // Members are built in declaration order: paths needs root, and lang needs paths.
    TempDir root;
    Paths paths = Paths::ForProgramFolder(root.file("V200"));
    Language lang{paths.programFolder};
    VersionTable versions;
    RecordingHost host;
};

// Saving writes 8597 bytes plus a 5-byte side file holding the version and then the alarm flag, 0
// here. Reopening gives an equal record and FileHead, clears the new and changed states, and shows
// no message id.
TEST_F(storage_DataFile, SaveAndReopenGivesEveryMemberBack) {
    Document doc(host);
    makeDocument(doc);
    doc.DocFileName = root.file("a.dat");
    ASSERT_TRUE(SaveDataFile(doc));
    EXPECT_FALSE(doc.IsNewDocument);
    EXPECT_FALSE(doc.IsDataChanged());
    EXPECT_EQ(readBytes(root.file("a.dat")).size(), kDataFileSize);
    EXPECT_EQ(readBytes(root.file("a.NVD")), std::string("V200\0", 5));

    Document back(host);
    back.InitNewData();
    ASSERT_TRUE(open(back, root.file("a.dat")));
    EXPECT_EQ(back.RadioData, doc.RadioData);
    EXPECT_EQ(back.FileHead, doc.FileHead);
    EXPECT_FALSE(back.IsDataChanged());
    EXPECT_FALSE(back.IsNewDocument);
    EXPECT_TRUE(host.ids.empty());
}

// The file carries band code 8 while the fresh document has its own band; opening it takes the
// band text and model from the file.
TEST_F(storage_DataFile, OpeningAFileOfAnotherBandAdoptsItsModelAndBand) {
    Document doc(host);
    makeDocument(doc);
    doc.RadioData.ModelInfo.BandCode = 8;
    writeBytes(root.file("vhf.dat"), EncodeRadioData(doc.RadioData));
    Document other(host);
    other.InitNewData();
    ASSERT_TRUE(open(other, root.file("vhf.dat")));
    EXPECT_EQ(other.BandText, "136 - 174 MHz");
    EXPECT_EQ(ModelDisplayName(other.ModelCode, other.BandText), "KX-R20E");
}

// The one message a failed open showed: it names the file, then says what is wrong.
void expectFileMessage(const RecordingHost& h, const std::string& path, const std::vector<std::string>& parts,
                       const char* name) {
    // Exactly one text and no message id. The text starts with the path and CRLF (rfind at 0 tests
    // the start), and each expected part appears somewhere in it.
    ASSERT_EQ(h.texts.size(), 1u) << name;
    EXPECT_TRUE(h.ids.empty()) << name;
    EXPECT_EQ(h.texts[0].rfind(path + "\r\n", 0), 0u) << name << ": " << h.texts[0];
    for (const std::string& part : parts)
        EXPECT_NE(h.texts[0].find(part), std::string::npos) << name << ": " << part << " in " << h.texts[0];
}

// Each rejected file must leave the record as InitNewData made it, keep the document new, and show
// one message saying why. V199 is not in the version table, so it leads to the version question
// instead.
TEST_F(storage_DataFile, RejectedFilesLeaveTheDocumentAloneAndTheMessageSaysWhy) {
    Document source(host);
    makeDocument(source);
    auto good = EncodeRadioData(source.RadioData);
    // Helpers that copy the good bytes and then change the version, the size or one integer.
    auto withVersion = [&](const char* v) {
        auto b = good;
        std::copy(v, v + 4, b.begin());
        return b;
    };
    auto resized = [&](std::size_t n) {
        auto b = good;
        b.resize(n);
        return b;
    };
    auto damaged = [&](std::size_t at, int v) {
        auto b = good;
        putLE(b, at, v);
        return b;
    };
    const std::string wrongSize = lang.LangText(kMsgWrongFileSize);
    const std::string noVersion = lang.LangText(kMsgNoVersion);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> says; // empty: the version question
    } cases[] = {
        {"8596 bytes", resized(8596), {wrongSize, "The file has 8596 bytes; a data file has 8597 bytes."}},
        {"8598 bytes", resized(8598), {wrongSize, "8598"}},
        {"empty", {}, {noVersion}},
        {"ABCD", withVersion("ABCD"), {noVersion, "The version information found in the file is \"ABCD\"."}},
        {"binary version", withVersion("\x01\xFFV2"), {noVersion, "\"\\x01\\xFFV2\""}},
        {"V199", withVersion("V199"), {}},
        {"CHCount 129",
         damaged(4, 129),
         {"The file is damaged and cannot be opened: its channel count 129 lies outside 0 to 128."}},
        {"band code 300", damaged(8062 + 7, 300), {"its band code 300 lies outside 0 to 255"}},
    };
    const std::string path = root.file("bad.dat");
    for (const auto& c : cases) {
        RecordingHost h;
        Document doc(h);
        doc.InitNewData();
        const RadioDataRec before = doc.RadioData;
        writeBytes(path, c.bytes);
        EXPECT_FALSE(open(doc, path)) << c.name;
        EXPECT_EQ(doc.RadioData, before) << c.name;
        EXPECT_TRUE(doc.IsNewDocument) << c.name;
        // A non-empty list means a file message; an empty one means the version question was
        // asked.
        if (!c.says.empty()) {
            expectFileMessage(h, path, c.says, c.name);
        } else {
            // the question (answered No): file version first, then the program's own
            ASSERT_EQ(h.texts.size(), 1u) << c.name;
            // The file's version appears before the program's own, and no other program version is
            // started.
            EXPECT_LT(h.texts[0].find("V1.99"), h.texts[0].find("V2.00"));
            EXPECT_TRUE(h.started.empty());
        }
    }
    // Paths that cannot be read at all: a missing file or folder gives the not-found text, and a
    // folder gives the not-a-file text.
    const struct {
        const char* name;
        std::string path;
        int says;
    } missing[] = {
        {"missing", root.file("missing.dat"), kMsgFileNotFound},
        {"missing folder", root.file("gone/missing.dat"), kMsgFileNotFound},
        {"a folder", root.str(), kMsgNotAFile},
    };
    for (const auto& c : missing) {
        RecordingHost h;
        Document doc(h);
        EXPECT_FALSE(open(doc, c.path)) << c.name;
        expectFileMessage(h, c.path, {lang.LangText(c.says)}, c.name);
    }
}

// A read-only file system counts as no permission, a full quota as a full disk, an errno not
// listed such as EIO as Other, and 0 as None.
TEST(storage_FileErrors, SystemErrorsMapToWhatTheUserIsTold) {
    const struct {
        int error;
        FileError expected;
    } cases[] = {
        {0, FileError::None},
        {ENOENT, FileError::NotFound},
        {EISDIR, FileError::NotAFile},
        {EACCES, FileError::NoPermission},
        {EROFS, FileError::NoPermission},
        {ENOSPC, FileError::DiskFull},
        {EDQUOT, FileError::DiskFull},
        {EIO, FileError::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileErrorOfErrno(c.error), c.expected) << c.error;
}

TEST(storage_FileErrors, EachWriteProblemHasItsOwnText) {
    TempDir dir;
    Language lang(dir.str());
    std::filesystem::create_directories(dir.file("language"));
    std::filesystem::copy_file(std::string(KX_LANGUAGE_DIR) + "/english.ini",
                               dir.file("language/english.ini"));
    const struct {
        FileError why;
        const char* says;
    } cases[] = {
        {FileError::FolderMissing, "the folder does not exist"},
        {FileError::NoPermission, "no permission to write"},
        {FileError::DiskFull, "the disk is full"},
        {FileError::Other, "The file could not be written."},
    };
    for (const auto& c : cases) {
        // Each text starts with the path and CRLF, followed by its own reason; Other gives the
        // general could-not-write text.
        const std::string text = WriteProblemText(lang, "/media/stick/radio.dat", c.why);
        EXPECT_EQ(text.rfind("/media/stick/radio.dat\r\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

TEST(storage_FileErrors, AWriteIntoAMissingFolderSaysSo) {
    TempDir dir;
    FileError why = FileError::Other;
    // A missing parent folder is reported as FolderMissing. A successful write sets the reason
    // back to None.
    EXPECT_FALSE(WriteFileAtomic(dir.file("no/such/folder/a.dat"), std::string("x"), &why));
    EXPECT_EQ(why, FileError::FolderMissing);
    EXPECT_TRUE(WriteFileAtomic(dir.file("a.dat"), std::string("x"), &why));
    EXPECT_EQ(why, FileError::None);
    EXPECT_EQ(ReadProblem(dir.file("a.dat")), FileError::None);
}

// The side file must be exactly the version followed by flag 0 or 1. A missing file, a longer one
// or another flag value gives 1. The flag of 9 set before opening is replaced in every case, and
// the fallback does not mark the document changed.
TEST_F(storage_DataFile, SideFileGivesTheAlarmModeOrOneWhenMissingOrMalformed) {
    Document doc(host);
    makeDocument(doc);
    doc.DocFileName = root.file("a.dat");
    ASSERT_TRUE(SaveDataFile(doc));
    const struct {
        const char* name;
        std::optional<std::string> side;
        Byte flag;
    } cases[] = {
        {"as saved", std::string("V200\0", 5), 0},
        {"missing", std::nullopt, 1},
        {"too long", std::string("V200\0\0", 6), 1},
        {"alarm mode 7", std::string("V200\7", 5), 1},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root.file("a.NVD"));
        if (c.side) writeBytes(root.file("a.NVD"), *c.side);
        Document back(host);
        back.InitNewData();
        back.FileHead.Flag = 9;
        ASSERT_TRUE(open(back, root.file("a.dat"))) << c.name;
        EXPECT_EQ(back.FileHead.Flag, c.flag) << c.name;
        EXPECT_FALSE(back.IsDataChanged()) << c.name;
    }
}

// In factory mode, saving also writes TestData unchanged to the .ted file, and opening reads it
// back. Without the .ted file, the calibration bytes already in the document, 0x5A here, stay and
// the document is not changed.
TEST_F(storage_DataFile, FactoryModeCarriesTheCalibrationFile) {
    Document doc(host);
    doc.FactoryMode = true;
    makeDocument(doc);
    for (std::size_t i = 0; i < doc.TestData.size(); ++i)
        doc.TestData[i] = static_cast<Byte>(i + 1);
    doc.DocFileName = root.file("f.dat");
    ASSERT_TRUE(SaveDataFile(doc));
    EXPECT_EQ(readBytes(root.file("f.ted")), std::string(doc.TestData.begin(), doc.TestData.end()));

    Document back(host);
    back.FactoryMode = true;
    back.InitNewData();
    ASSERT_TRUE(open(back, root.file("f.dat")));
    EXPECT_EQ(back.TestData, doc.TestData);
    EXPECT_FALSE(back.IsDataChanged());

    // without the companion file the document keeps the calibration values it had
    std::filesystem::remove(root.file("f.ted"));
    Document keep(host);
    keep.FactoryMode = true;
    keep.InitNewData();
    keep.TestData.fill(0x5A);
    ASSERT_TRUE(open(keep, root.file("f.dat")));
    EXPECT_EQ(keep.TestData[0], 0x5A);
    EXPECT_FALSE(keep.IsDataChanged());
}

TEST_F(storage_DataFile, FailedSaveKeepsTheOldFileAndTheChangeFlags) {
    Document doc(host);
    makeDocument(doc);
    doc.DocFileName = root.file("a.dat");
    ASSERT_TRUE(SaveDataFile(doc));
    const std::string old = readBytes(root.file("a.dat"));

    Document other(host);
    makeDocument(other);
    other.AddChannel(100, "446.5");
    other.DocFileName = root.file("a.dat");
    other.IsNewDocument = true;
    ASSERT_TRUE(other.IsDataChanged());
    // something in the way of the temporary file makes the write fail
    std::filesystem::create_directories(std::filesystem::path(TempSavePath(root.file("a.dat"))) / "x");
    EXPECT_FALSE(SaveDataFile(other));
    // Without language texts, the failure shows message id 9002 and no text.
    EXPECT_EQ(host.ids, std::vector<int>{9002});
    EXPECT_EQ(readBytes(root.file("a.dat")), old);
    EXPECT_TRUE(other.IsDataChanged());
    EXPECT_TRUE(other.IsNewDocument);

    // a missing folder fails the same way, and with the texts the message says why
    other.DocFileName = root.file("no/such/folder/b.dat");
    EXPECT_FALSE(SaveDataFile(other, lang));
    EXPECT_TRUE(other.IsDataChanged());
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0],
              FileMessage(root.file("no/such/folder/b.dat"), lang.LangText(kMsgWriteFolderMissing)));
}

// --- templates -------------------------------------------------------------------------------

TEST_F(storage_DataFile, TemplateForTheModelAndBandLoadsFully) {
    // The template file is named after the default document's model code and band code, and its
    // side file supplies flag 0. Loading a full template leaves the document new and unchanged, as
    // if freshly made.
    Document tpl(host);
    makeDocument(tpl);
    tpl.SyncModelInfo();
    writeBytes(paths.initDir() + "/KX517_4.dat", EncodeRadioData(tpl.RadioData));
    writeBytes(paths.initDir() + "/KX517_4.NVD", std::string("V200\0", 5));

    Document doc(host);
    doc.InitNewData();
    LoadTemplate(doc, paths);
    EXPECT_EQ(doc.RadioData, tpl.RadioData);
    EXPECT_EQ(doc.FileHead.Flag, 0);
    EXPECT_FALSE(doc.IsDataChanged());
    EXPECT_TRUE(doc.IsNewDocument);
    EXPECT_TRUE(host.ids.empty());
}

// Band 8 has no template of its own, so the default model's band 4 template is used in part.
// Features, FM presets and test pairs come from it. Channels, the count, InitDisable and the side
// file's flag do not, and the band code stays 8. SavedData takes the template features, yet the
// document counts as changed.
TEST_F(storage_DataFile, DefaultTemplateLoadsPartlyForAnotherBand) {
    Document tpl(host);
    makeDocument(tpl);
    tpl.RadioData.Features.OptFeat.SqlLevel = 9;
    tpl.SyncModelInfo();
    writeBytes(paths.initDir() + "/KX517_4.dat", EncodeRadioData(tpl.RadioData));
    writeBytes(paths.initDir() + "/KX517_4.NVD", std::string("V200\0", 5));

    Document doc(host);
    doc.BandText = "136 - 174 MHz"; // no KX517_8.dat
    doc.InitNewData();
    const RadioDataRec before = doc.RadioData;
    LoadTemplate(doc, paths);
    EXPECT_EQ(doc.RadioData.Features, tpl.RadioData.Features);
    EXPECT_EQ(doc.RadioData.FMRadio, tpl.RadioData.FMRadio);
    EXPECT_EQ(doc.RadioData.TestFre, tpl.RadioData.TestFre);
    EXPECT_EQ(doc.RadioData.CHCount, before.CHCount);
    EXPECT_EQ(doc.RadioData.CHList, before.CHList);
    EXPECT_EQ(doc.RadioData.ModelInfo.BandCode, 8);
    EXPECT_EQ(doc.RadioData.InitDisable, before.InitDisable);
    EXPECT_EQ(doc.FileHead.Flag, 1); // the template's alarm mode is not taken
    EXPECT_EQ(doc.SavedData.Features, tpl.RadioData.Features);
    EXPECT_TRUE(doc.IsDataChanged());
}

TEST_F(storage_DataFile, TemplateProblems) {
    // another model code has no default template to fall back on
    Document other(host);
    // A model code other than the default has no template and no fallback, so the record stays as
    // it was.
    other.ModelCode = "ZZ100";
    other.InitNewData();
    const RadioDataRec before = other.RadioData;
    writeBytes(paths.initDir() + "/KX517_4.dat", std::vector<std::uint8_t>(kDataFileSize, 0));
    LoadTemplate(other, paths);
    EXPECT_EQ(other.RadioData, before);

    // a template of the wrong size shows 9033 and changes nothing
    writeBytes(paths.initDir() + "/KX517_4.dat", std::vector<std::uint8_t>(100, 0));
    Document doc(host);
    doc.InitNewData();
    const RadioDataRec fresh = doc.RadioData;
    LoadTemplate(doc, paths);
    EXPECT_EQ(host.ids, std::vector<int>{9033});
    EXPECT_EQ(doc.RadioData, fresh);
    EXPECT_FALSE(doc.IsDataChanged());
}

// --- damaged files ---------------------------------------------------------------------------

// Packs the document and draws every used channel as the windows do; none of it may fail.
void packAndShow(Document& doc) {
    // Every result is thrown away; the point is that packing, unpacking and each display call
    // complete on the loaded values.
    EEPImage image;
    ClearImage(image);
    PackImage(doc, image);
    for (int i = 0; i < doc.RadioData.CHCount; ++i) {
        const CHInfo& ch = doc.RadioData.CHList[static_cast<std::size_t>(i)];
        (void)DigitsToFre(ch.RxFre.cut(), doc.BandLimit, doc.host());
        (void)TxDisplay(ch, 0, doc.BandLimit, doc.host());
        (void)OffsetDisplay(ch.OffsetFre.cut(), ch.OffsetDir);
        (void)ToneText(ch.RxTone);
        (void)ToneText(ch.TxTone);
    }
    Document back(doc.host());
    UnpackImage(back, image);
}

// Every used channel of a loaded document is one the image can hold.
void expectUsableChannels(const RadioDataRec& rec) {
    // Invariants a loaded record must keep: a count from 0 to kMaxChannels; each used channel
    // number in range and unique; valid tone codes; OffsetDir at most 2; DTMF lengths from 0 to
    // 16; and IDLen from 3 to 10.
    ASSERT_GE(rec.CHCount, 0);
    ASSERT_LE(rec.CHCount, kMaxChannels);
    std::set<int> numbers;
    for (int i = 0; i < rec.CHCount; ++i) {
        const CHInfo& ch = rec.CHList[static_cast<std::size_t>(i)];
        EXPECT_TRUE(ch.CHNo >= 1 && ch.CHNo <= kMaxChannels);
        EXPECT_TRUE(numbers.insert(ch.CHNo).second);
        EXPECT_TRUE(IsToneCode(ch.RxTone) && IsToneCode(ch.TxTone));
        EXPECT_LE(ch.OffsetDir, 2);
    }
    for (const DTMFCode& code : rec.Features.DTMFSet.GroupCodes)
        EXPECT_TRUE(code.Len >= 0 && code.Len <= 16);
    EXPECT_TRUE(rec.Features.DTMFSet.IDLen >= 3 && rec.Features.DTMFSet.IDLen <= 10);
}

TEST_F(storage_DataFile, DamagedFilesAreRepairedVisiblyOrRejectedAndPackSafely) {
    Document source(host);
    makeDocument(source); // channels 1, 5, 2 at entries 0..2
    source.SyncModelInfo();
    const auto good = EncodeRadioData(source.RadioData);
    // Offsets of list entries 0 to 2, each 6 + 60 × index. Within an entry, the tones start at 20,
    // and each group code record takes 18 bytes from 8107 + 102.
    const std::size_t ch0 = 6, ch1 = 66, ch2 = 126; // entries 1..3
    const std::size_t tones = 20;                   // RxTone, then TxTone
    const std::size_t code3 = 8107 + 102 + 3 * 18;  // group code 4: Len, then Code
    using Check = std::function<void(const RadioDataRec&)>;
    using R = RepairNote::Reason;
    struct Expected {
        R reason;
        const char* field;
        // 0 leaves the channel number of a note unchecked, which is needed where the repaired
        // entry's number is itself invalid.
        int chNo; // 0 for settings
    };
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        bool opens;
        std::vector<Expected> notes; // nothing repaired when empty
        Check check;
    } cases[] = {
        {"CHCount -1", [](auto& b) { putLE(b, 4, -1); }, false, {{R::ChannelCount, "CHCount", 0}}, nullptr},
        {"CHCount 300", [](auto& b) { putLE(b, 4, 300); }, false, {{R::ChannelCount, "CHCount", 0}}, nullptr},
        {"band code 300",
         [](auto& b) { putLE(b, 8062 + 7, 300); },
         false,
         {{R::BandCode, "BandCode", 0}},
         nullptr},
        {"CHNo 0",
         [&](auto& b) { putLE(b, ch1, 0); },
         true,
         {{R::ChannelNumberOutOfRange, "CHNo", 0}},
         [](const RadioDataRec& r) {
             EXPECT_EQ(r.CHCount, 2);
             EXPECT_EQ(r.CHList[1].CHNo, 2); // the later entry moved down
         }},
        {"CHNo 129",
         [&](auto& b) { putLE(b, ch0, 129); },
         true,
         {{R::ChannelNumberOutOfRange, "CHNo", 129}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHCount, 2); }},
        {"CHNo repeated",
         [&](auto& b) { putLE(b, ch2, 5); },
         true,
         {{R::ChannelNumberRepeated, "CHNo", 5}},
         [](const RadioDataRec& r) {
             EXPECT_EQ(r.CHCount, 2);
             EXPECT_EQ(r.CHList[1].RxTone, 282); // the first entry with the number stays
         }},
        {"letters in RxFre",
         [&](auto& b) { b[ch2 + 4 + 3] = 'Z'; },
         true,
         {{R::FrequencyNotNumeric, "RxFre", 2}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHCount, 2); }},
        {"RxFre of 7 digits",
         [&](auto& b) { std::copy_n("4460062\0", 8, b.begin() + ch2 + 4); },
         true,
         {{R::FrequencyShort, "RxFre", 2}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHList[2].RxFre.cut(), "44600620"); }},
        {"RxFre FFFFFFFF kept",
         [&](auto& b) { std::fill_n(b.begin() + ch2 + 4, 8, 'F'); },
         true,
         {},
         [](const RadioDataRec& r) {
             EXPECT_EQ(r.CHCount, 3);
             EXPECT_EQ(r.CHList[2].RxFre.cut(), "FFFFFFFF");
         }},
        {"tone 283",
         [&](auto& b) { putLE(b, ch1 + tones, 283); },
         true,
         {{R::OutOfRange, "RxTone", 5}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHList[1].RxTone, 0); }},
        {"tone -1",
         [&](auto& b) { putLE(b, ch1 + tones + 2, -1); },
         true,
         {{R::OutOfRange, "TxTone", 5}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHList[1].TxTone, 0); }},
        {"BusyLock 2 without tone kept",
         [&](auto& b) { putLE(b, ch0 + tones + 14, 2); },
         true,
         {},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHList[0].BusyLock, 2); }},
        {"BusyLock 4",
         [&](auto& b) { putLE(b, ch0 + tones + 14, 4); },
         true,
         {{R::OutOfRange, "BusyLock", 1}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHList[0].BusyLock, 0); }},
        {"OffsetDir 9",
         [&](auto& b) { b[ch2 + 12] = 9; },
         true,
         {{R::OutOfRange, "OffsetDir", 2}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHList[2].OffsetDir, 0); }},
        {"offset digits garbage",
         [&](auto& b) { std::fill_n(b.begin() + ch2 + 13, 7, '?'); },
         true,
         {},
         nullptr},
        {"highest frequency plus offset",
         [&](auto& b) {
             std::fill_n(b.begin() + ch2 + 4, 8, '9');
             std::fill_n(b.begin() + ch2 + 13, 7, '9');
         },
         true,
         {},
         nullptr},
        {"AutoDial 300",
         [&](auto& b) { putLE(b, ch0 + tones + 34, 300); },
         true,
         {{R::OutOfRange, "AutoDial1", 1}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.CHList[0].AutoDial1, 0); }},
        {"DTMF length 17",
         [&](auto& b) { putLE(b, code3, 17); },
         true,
         {{R::CodeLength, "GroupCodes(3)", 0}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.Features.DTMFSet.GroupCodes[3].Len, 0); }},
        {"DTMF code longer than its length",
         [&](auto& b) {
             putLE(b, code3, 15);
             std::fill_n(b.begin() + code3 + 2, 16, '#');
         },
         true,
         {},
         [](const RadioDataRec& r) { EXPECT_EQ(r.Features.DTMFSet.GroupCodes[3].Len, 15); }},
        {"DTMF length beyond the code",
         [&](auto& b) { putLE(b, code3, 9); },
         true,
         {{R::CodeLength, "GroupCodes(3)", 0}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.Features.DTMFSet.GroupCodes[3].Len, 5); }},
        {"DTMF code with E, blank and lower case",
         [&](auto& b) { std::copy_n("1E c*", 5, b.begin() + code3 + 2); },
         true,
         {{R::NotDtmfDigits, "GroupCodes(3)", 0}},
         [](const RadioDataRec& r) {
             EXPECT_EQ(r.Features.DTMFSet.GroupCodes[3].Code.cut(), "1C*");
             EXPECT_EQ(r.Features.DTMFSet.GroupCodes[3].Len, 3);
         }},
        {"IDLen 11",
         [](auto& b) { putLE(b, 8107 + 28, 11); },
         true,
         {{R::OutOfRange, "IDLen", 0}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.Features.DTMFSet.IDLen, 3); }},
        {"IDCode letters",
         [](auto& b) { std::fill_n(b.begin() + 8107 + 18, 10, 'x'); },
         true,
         {{R::NotDecimalDigits, "IDCode", 0}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.Features.DTMFSet.IDCode.cut(), "000"); }},
        {"VoicePrompt 9",
         [](auto& b) { putLE(b, 8071 + 2, 9); },
         true,
         {{R::OutOfRange, "VoicePrompt", 0}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.Features.OptFeat.VoicePrompt, 1); }},
        {"emergency group 9",
         [](auto& b) { b[8573 + 7] = 9; },
         true,
         {{R::Reference, "EmgGroup", 0}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.Features.AlertSet.EmgGroup, 0); }},
        {"unknown band 15 kept",
         [](auto& b) { putLE(b, 8062 + 7, 15); },
         true,
         {},
         [](const RadioDataRec& r) { EXPECT_EQ(r.ModelInfo.BandCode, 15); }},
        {"InitDisable 5",
         [](auto& b) { putLE(b, 8595, 5); },
         true,
         {{R::OutOfRange, "InitDisable", 0}},
         [](const RadioDataRec& r) { EXPECT_EQ(r.InitDisable, 0); }},
    };
    const std::string path = root.file("d.dat");
    // RepairLoadedRecord is first called on the decoded bytes to collect the expected notes. The
    // same file then goes through open to check the document and the message the user sees.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = good;
        c.damage(bytes);
        writeBytes(path, bytes);

        RadioDataRec rec;
        ASSERT_TRUE(DecodeRadioData(bytes, rec));
        std::vector<RepairNote> notes;
        EXPECT_EQ(RepairLoadedRecord(rec, &notes), c.opens);
        ASSERT_EQ(notes.size(), c.notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].reason, c.notes[i].reason);
            EXPECT_EQ(notes[i].field, c.notes[i].field);
            if (c.notes[i].chNo) {
                EXPECT_EQ(notes[i].chNo, c.notes[i].chNo);
            }
        }

        RecordingHost h;
        Document doc(h);
        doc.InitNewData();
        const RadioDataRec before = doc.RadioData;
        ASSERT_EQ(open(doc, path), c.opens);
        if (!c.opens) {
            ASSERT_EQ(h.texts.size(), 1u);
            // The rejection message is built from the last note, the one that stopped the load,
            // and the document keeps its record.
            EXPECT_EQ(h.texts[0], DamagedFileText(lang, path, notes.back()));
            EXPECT_EQ(doc.RadioData, before);
            continue;
        }
        expectUsableChannels(doc.RadioData);
        if (c.check) c.check(doc.RadioData);
        // A repair is told in one message and leaves the document changed, so nothing is
        // discarded or written over the file without a question; a clean file says nothing.
        if (notes.empty()) {
            EXPECT_TRUE(h.texts.empty());
            EXPECT_FALSE(doc.IsDataChanged());
        } else {
            ASSERT_EQ(h.texts.size(), 1u);
            EXPECT_EQ(h.texts[0], RepairReportText(lang, path, notes));
            EXPECT_TRUE(doc.IsDataChanged());
        }
        EXPECT_TRUE(h.ids.empty());
        // Whatever was repaired, the document must still pack and display.
        packAndShow(doc);
    }
}

TEST_F(storage_DataFile, RepairMessageNamesTheFileAndEachRepairInTheUsersLanguage) {
    Document source(host);
    makeDocument(source); // channels 1, 5, 2
    // Four repairs in one file: a tone of 300, a 7-digit frequency, a ninth channel given number 5
    // again, and a begin code holding a non-DTMF character.
    source.RadioData.CHList[1].RxTone = 300;
    source.RadioData.CHList[2].RxFre.set("4460062");
    source.AddChannel(9, "446.5");
    source.RadioData.CHList[3].CHNo = 5;
    source.RadioData.Features.DTMFSet.BOTCode.Len = 3;
    source.RadioData.Features.DTMFSet.BOTCode.Code.set("1x2");
    source.SyncModelInfo();
    const std::string path = root.file("repaired.dat");
    writeBytes(path, EncodeRadioData(source.RadioData));

    // Language 1 is checked line by line in English; language 2 is checked only for the channel
    // label in the Chinese texts. Each message starts with the path, the repaired heading and the
    // first "- " item, each separated by CRLF.
    for (int language : {1, 2}) {
        lang.setLanguage(language);
        RecordingHost h;
        Document doc(h);
        doc.InitNewData();
        ASSERT_TRUE(open(doc, path));
        ASSERT_EQ(h.texts.size(), 1u);
        const std::string& text = h.texts[0];
        EXPECT_EQ(text.rfind(path + "\r\n" + lang.LangText(kMsgRepaired) + "\r\n- ", 0), 0u) << text;
        if (language == 1) {
            for (const char* line : {"- Channel 5 (1-05), RX CTCSS/DCS: the value 300 lies outside the "
                                     "allowed range and was set to 0.",
                                     "- Channel 2 (1-02), RX Frequency (MHz): the receive frequency "
                                     "\"4460062\" has fewer than 8 "
                                     "digits. It was completed to 446.00620 MHz, the frequency it showed.",
                                     "- DTMF, PTT ID Begin Code: \"1x2\" holds characters that are not DTMF "
                                     "digits (0-9, A-D, *, #). "
                                     "It now reads \"12\".",
                                     "- Entry 4 of the channel list: the channel number 5 repeats an earlier "
                                     "channel. This second entry was removed."})
                EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        } else {
            EXPECT_NE(text.find("信道 5（1-05）"), std::string::npos) << text;
        }
        EXPECT_TRUE(doc.IsDataChanged());
    }
}

// A 7-digit frequency completed on load must show as the same frequency, on a simplex channel for
// transmit too, and keep it after packing and unpacking. FindChannel gives the list index of a
// channel number, or a negative value.
TEST_F(storage_DataFile, AShortReceiveFrequencyShowsAndPacksAsTheSameFrequency) {
    Document source(host);
    makeDocument(source);
    source.RadioData.CHList[2].RxFre.set("4460062"); // channel 2, simplex
    source.RadioData.CHList[2].OffsetDir = 0;
    source.RadioData.CHList[2].OffsetFre.clear();
    source.SyncModelInfo();
    writeBytes(root.file("short.dat"), EncodeRadioData(source.RadioData));

    RecordingHost h;
    Document doc(h);
    doc.InitNewData();
    ASSERT_TRUE(open(doc, root.file("short.dat")));
    const CHInfo& ch = doc.RadioData.CHList[2];
    EXPECT_EQ(DigitsToFre(ch.RxFre.cut(), doc.BandLimit, h), "446.00620");
    EXPECT_EQ(TxDisplay(ch, 0, doc.BandLimit, h), "446.00620");
    EEPImage image;
    ClearImage(image);
    PackImage(doc, image);
    Document back(h);
    back.InitNewData();
    UnpackImage(back, image);
    const int at = back.FindChannel(2);
    ASSERT_GE(at, 0);
    const CHInfo& packed = back.RadioData.CHList[static_cast<std::size_t>(at)];
    EXPECT_EQ(DigitsToFre(packed.RxFre.cut(), back.BandLimit, h), "446.00620");
    EXPECT_EQ(TxDisplay(packed, 0, back.BandLimit, h), "446.00620");
}

TEST_F(storage_DataFile, SavingARepairedFileWritesTheRepairsAndNothingElseChanges) {
    Document source(host);
    makeDocument(source);
    source.RadioData.CHList[0].PTTID = 9;
    source.SyncModelInfo();
    const std::string path = root.file("fix.dat");
    const auto damaged = EncodeRadioData(source.RadioData);
    writeBytes(path, damaged);

    RecordingHost h;
    Document doc(h);
    doc.InitNewData();
    // Opening repairs only in memory: the file keeps its damaged bytes until it is saved.
    ASSERT_TRUE(open(doc, path));
    EXPECT_EQ(readBytes(path), std::string(damaged.begin(), damaged.end())); // untouched until saved
    ASSERT_TRUE(SaveDataFile(doc, lang));
    EXPECT_FALSE(doc.IsDataChanged());
    auto expected = damaged;
    // Saving changes only the repaired PTTID of entry 0, stored 11 integers after the tones.
    // Reopening then finds nothing to repair.
    putLE(expected, 6 + 20 + 2 * 11, 0); // entry 1: PTTID
    EXPECT_EQ(readBytes(path), std::string(expected.begin(), expected.end()));

    h.texts.clear();
    Document again(h);
    again.InitNewData();
    ASSERT_TRUE(open(again, path));
    EXPECT_TRUE(h.texts.empty());
}

TEST_F(storage_DataFile, InRangeValuesOfAnotherWriterPackUnchanged) {
    // a file whose every used value is in range loads without repair: decoding it and
    // writing it again gives the same bytes
    Document source(host);
    makeDocument(source);
    // Unusual values that are still in range must survive unchanged. Entries past CHCount are
    // never checked, so a CHNo of 999 there is kept.
    source.RadioData.CHList[0].BusyLock = 2;  // no receive tone: unusual but holdable
    source.RadioData.CHList[0].CHSpacing = 0; // other writers may store any spacing
    source.RadioData.CHList[0].TxPower = 3;
    source.RadioData.CHList[40].CHNo = 999; // entries above CHCount stay as they are
    source.SyncModelInfo();
    const auto bytes = EncodeRadioData(source.RadioData);
    RadioDataRec rec;
    ASSERT_TRUE(DecodeRadioData(bytes, rec));
    ASSERT_TRUE(RepairLoadedRecord(rec));
    EXPECT_EQ(EncodeRadioData(rec), bytes);
}

TEST_F(storage_DataFile, RandomlyMutatedFilesNeverBreakLoadingOrPacking) {
    Document source(host);
    makeDocument(source);
    source.SyncModelInfo();
    const auto good = EncodeRadioData(source.RadioData);
    // 150 rounds with a fixed seed, each changing 1 to 40 random bytes. Half the changes fall in
    // the 180 bytes after the header, which are the three used channel entries.
    std::mt19937 rng(20261212);
    for (int round = 0; round < 150; ++round) {
        auto bytes = good;
        const int flips = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < flips; ++i) {
            // mostly the used channels and the settings, where damage matters most
            std::size_t at = rng() % 2 == 0 ? 6 + rng() % 180 : rng() % bytes.size();
            bytes[at] = static_cast<std::uint8_t>(rng());
        }
        // The version is restored so every file gets past the version check, and a quarter of
        // rounds get a valid channel count so that more files reach the repair step.
        bytes[0] = 'V', bytes[1] = '2', bytes[2] = '0', bytes[3] = '0';
        if (rng() % 4 == 0) putLE(bytes, 4, static_cast<int>(rng() % 129));
        writeBytes(root.file("r.dat"), bytes);
        RecordingHost h;
        Document doc(h);
        doc.InitNewData();
        // A refused file is a valid outcome; only files that open must hold usable channels and
        // pack.
        if (!open(doc, root.file("r.dat"))) continue;
        expectUsableChannels(doc.RadioData);
        packAndShow(doc);
        // Stops at the first round that failed and reports its number.
        ASSERT_FALSE(HasFailure()) << "round " << round;
    }
}

} // namespace
} // namespace kx
