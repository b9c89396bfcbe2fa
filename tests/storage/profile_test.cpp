/*
 * Tests ProfileFile's reading and writing of profile files, using sample files written into a
 * temporary folder. Each test writes raw bytes, calls Get, GetInt or Set, and compares the result.
 * The write tests compare the whole file byte for byte, which shows that a Set changes only the
 * line or section it touches.
 */
#include "storage/profile.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kx {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Starts with a UTF-8 byte order mark and uses CRLF line ends, so the write tests also show that
// both survive a Set. It also holds a key before any section, two keys that differ only in case
// (Lock/lock), and a second section whose name differs from the first only in case.
const char* const kSample = "\xEF\xBB\xBF"
                            "; settings of the start-up\r\n"
                            "orphan=before any section\r\n"
                            "[Language]\r\n"
                            "  comPort =  3  \r\n"
                            "Lock=1\r\n"
                            "lock=2\r\n"
                            "Note=\xE4\xB8\xAD\xE6\x96\x87 text\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "comPort=7\r\n"
                            "[language]\r\n"
                            "Factory=1\r\n";

TEST(storage_Profile, LookupFollowsTheProfileRules) {
    TempDir dir;
    const std::string file = dir.file("a.ini");
    writeBytes(file, kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"language", "COMPORT", "3"},                          // names ignore case, value trimmed
        {" LANGUAGE ", " comport", "3"},                       // blanks around the names
        {"Language", "Lock", "1"},                             // the first of two equal keys counts
        {"Language", "Note", "\xE4\xB8\xAD\xE6\x96\x87 text"}, // UTF-8 as it stands
        {"Other", "comPort", "7"},
        {"language", "Factory", "def"}, // only the first of two equal sections
        {"language", "orphan", "def"},  // keys before any section belong to none
        {"Language", "Missing", "def"},
        {"Missing", "comPort", "def"},
    };
    // Every case reads with the default "def", so a case that expects "def" shows the key was not
    // found; the streamed section/key names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(ProfileFile::Get(file, c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;
    // A file that does not exist gives the default instead of an error.
    EXPECT_EQ(ProfileFile::Get(dir.file("none.ini"), "Language", "comPort", "def"), "def");
}

TEST(storage_Profile, GetIntNeedsAWholeNumber) {
    TempDir dir;
    const std::string file = dir.file("a.ini");
    // LF line ends with no byte order mark. Key c has trailing letters, d is empty, and e has no
    // digits, so each of them must fall back to the default.
    writeBytes(file, "[s]\na=12\nb=-3\nc=12x\nd=\ne=abc\n");
    EXPECT_EQ(ProfileFile::GetInt(file, "s", "a", 5), 12);
    EXPECT_EQ(ProfileFile::GetInt(file, "s", "b", 5), -3);
    for (const char* key : {"c", "d", "e", "missing"})
        EXPECT_EQ(ProfileFile::GetInt(file, "s", key, 5), 5) << key;
}

TEST(storage_Profile, WritingOneKeyKeepsTheRestOfTheFile) {
    TempDir dir;
    const std::string file = dir.file("a.ini");
    const std::string sample = kSample;
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    } cases[] = {
        // an existing key is replaced in place, in the first matching section only
        {"LANGUAGE", "comport", "4",
         [&] {
             std::string s = sample;
             // 16 is the length of "  comPort =  3  ", so the whole line body, blanks included,
             // becomes comport=4 with the key as written by Set, and the CRLF after it stays.
             s.replace(s.find("  comPort =  3  "), 16, "comport=4");
             return s;
         }()},
        // a new key goes after the last line of its section, before the blank line
        {"Other", "Lock", "0",
         [&] {
             std::string s = sample;
             // Inserting before "[language]" puts the new line right after comPort=7, the last
             // line of [Other], because [Other] has no blank line before the next section.
             s.insert(s.find("[language]"), "Lock=0\r\n");
             return s;
         }()},
        // a new section goes at the end
        {"New", "k", "v", sample + "[New]\r\nk=v\r\n"},
    };
    for (const Case& c : cases) {
        // The file is rewritten before every case, so each case starts from the same sample and
        // not from the previous case's result.
        writeBytes(file, sample);
        ASSERT_TRUE(ProfileFile::Set(file, c.section, c.key, c.value));
        EXPECT_EQ(readBytes(file), c.expected) << c.section << "/" << c.key;
        // Reading back through Get shows the written line is found by the same lookup rules.
        EXPECT_EQ(ProfileFile::Get(file, c.section, c.key), c.value);
    }
}

TEST(storage_Profile, WritingCreatesAMissingFileAndEndsAnUnterminatedLine) {
    TempDir dir;
    const std::string file = dir.file("new.ini");
    // Set creates the missing file and its section, and a file made this way uses CRLF line ends.
    ASSERT_TRUE(ProfileFile::Set(file, "language", "IsFirstRun", "0"));
    ASSERT_TRUE(ProfileFile::Set(file, "language", "comPort", "2"));
    EXPECT_EQ(readBytes(file), "[language]\r\nIsFirstRun=0\r\ncomPort=2\r\n");

    // The file uses LF line ends and its last line has no line end; the expected result ends x=1
    // with LF before appending y=2.
    writeBytes(file, "[a]\nx=1");
    ASSERT_TRUE(ProfileFile::Set(file, "a", "y", "2"));
    EXPECT_EQ(readBytes(file), "[a]\nx=1\ny=2\n");
}

} // namespace
} // namespace kx
