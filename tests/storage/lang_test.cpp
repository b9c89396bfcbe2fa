#include "storage/lang.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kx {
namespace {

using test::TempDir;
using test::writeBytes;

// The edges matter: 11500 is already ToolBar, ids below 9000 are OTHER, and ids from 30000 up are
// Others.
TEST(storage_Language, SectionByThousandRange) {
    const std::pair<int, const char*> cases[] = {
        {0, "OTHER"},           {8999, "OTHER"},        {9000, "Msg"},     {9999, "Msg"},
        {10000, "Menu"},        {11500, "ToolBar"},     {12000, "Main"},   {13000, "Model"},
        {14999, "ChannelInfo"}, {15000, "ChannelEdit"}, {16000, "Option"}, {17000, "Radio"},
        {18000, "DTMF"},        {19000, "TestFre"},     {20000, "EMG"},    {21000, "Local"},
        {22000, "Port"},        {23002, "Lang"},        {24000, "About"},  {25000, "KeySet"},
        {26000, "ScanSet"},     {27000, "AlertSet"},    {28000, "CHEdit"}, {29999, "CHBatch"},
        {30000, "Others"},      {99999, "Others"},
    };
    for (const auto& [id, section] : cases)
        EXPECT_EQ(LangSection(id), section) << id;
}

class storage_LanguageFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Padding spaces and the CR of each CRLF line must not reach the returned text.
        writeBytes(dir.file("language/english.ini"),
                   "[Msg]\r\n9002=   Cannot read the file.  \r\n9033=" + v254 + "\r\n9034=" + v300 +
                       "\r\n[CHBatch]\r\n29999=Batch\r\n");
        writeBytes(dir.file("language/chinese.ini"), "[Msg]\n9002=\xE6\x96\x87\xE4\xBB\xB6\n");
    }
    TempDir dir;
    // The final '!' makes a value cut one character short visible.
    std::string v254 = std::string(253, 'x') + "!";
    std::string v300 = std::string(300, 'y');
};

TEST_F(storage_LanguageFiles, LooksUpTextsOfTheCurrentLanguage) {
    Language lang(dir.str());
    EXPECT_EQ(lang.LangFile(), "english.ini");
    EXPECT_EQ(lang.LangText(9002), "Cannot read the file.");
    EXPECT_EQ(lang.LangText(9033), v254);
    EXPECT_EQ(lang.LangText(9034), v300); // longer values come back whole
    EXPECT_EQ(lang.LangText(29999), "Batch");
    EXPECT_EQ(lang.LangText(9003), "");
    EXPECT_EQ(lang.LangText(2002), ""); // key 2002 does not exist in "OTHER"

    lang.setLanguage(2);
    EXPECT_EQ(lang.LangFile(), "chinese.ini");
    EXPECT_EQ(lang.LangText(9002), "\xE6\x96\x87\xE4\xBB\xB6");
    lang.setLanguage(7); // ignored
    // A rejected index leaves the previous choice in place.
    EXPECT_EQ(lang.language(), 2);
}

TEST_F(storage_LanguageFiles, ParsesEachFileOnceUntilTheFolderChanges) {
    Language lang(dir.str());
    EXPECT_EQ(lang.LangText(29999), "Batch");
    writeBytes(dir.file("language/english.ini"), "[CHBatch]\n29999=Changed\n");
    // The rewritten file is not read again while this folder stays set.
    EXPECT_EQ(lang.LangText(29999), "Batch");
    lang.setProgramFolder(dir.file("elsewhere"));
    // Changing the folder drops the parsed file, and the new folder has none.
    EXPECT_EQ(lang.LangText(29999), "");
    lang.setProgramFolder(dir.str());
    EXPECT_EQ(lang.LangText(29999), "Changed");
}

TEST(storage_Language, MissingFilesGiveEmptyTexts) {
    TempDir dir;
    Language lang(dir.str());
    // An absent file gives empty text instead of failing.
    EXPECT_EQ(lang.LangText(12000), "");
}

} // namespace
} // namespace kx
