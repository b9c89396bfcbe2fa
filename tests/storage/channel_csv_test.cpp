// Channel plans as CSV: what a plan file we write reads back as, and how plans written by
// hand in the common column dialect read.

#include "storage/channel_csv.h"

#include <gtest/gtest.h>

#include <random>

#include "model/tones.h"
#include "test_support.h"

namespace kx {
namespace {

using test::RecordingHost;

// kHeader is the common dialect's full column set, and plan() puts it first. Columns are found by
// name, as the CRLF test shows by reading a reordered subset.
const char* const kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

class storage_ChannelCsv : public ::testing::Test {
  protected:
    // Each test starts from a new document, which ReadChannelPlan receives along with the text.
    void SetUp() override { doc.InitNewData(); }

    // A plan of the common header and these rows, lines joined by eol.
    static std::string plan(std::initializer_list<std::string> rows, const std::string& eol = "\n") {
        std::string text = std::string(kHeader) + eol;
        for (const std::string& row : rows)
            text += row + eol;
        return text;
    }

    RecordingHost host;
    Document doc{host};
};

// Every field of every channel takes a random value the radio can hold.
void randomChannels(Document& doc, std::mt19937& rng) {
    // Both ends of the range can be drawn.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<int> numbers;
    for (int n = 1; n <= kMaxChannels; ++n)
        if (pick(0, 2) != 0) numbers.push_back(n);
    if (numbers.empty()) numbers.push_back(pick(1, kMaxChannels));
    // Clearing the whole list first makes the slots past the new count equal CHInfo{}.
    doc.RadioData.CHList.fill(CHInfo{});
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        CHInfo ch{};
        ch.CHNo = static_cast<Integer>(numbers[i]);
        const int rx = 44600000 + pick(0, 100000);
        ch.RxFre.set(std::to_string(rx));
        ch.OffsetDir = static_cast<Byte>(pick(0, 2));
        // room keeps the offset within the span rx is drawn from. OffsetDir 2 can go up to the
        // top, 1 down to the bottom, and 0 allows any seven-digit offset. For example, rx 44650000
        // with direction 2 gives room 50000.
        const int room = ch.OffsetDir == 2 ? 44700000 - rx : ch.OffsetDir == 1 ? rx - 44600000 : 9999999;
        char digits[8];
        // %07d pads to the seven digits OffsetFre holds, for example 0050000.
        std::snprintf(digits, sizeof digits, "%07d", pick(0, room));
        // With no direction the offset is set only half the time, so both an empty offset and a
        // leftover offset must survive the round trip.
        if (ch.OffsetDir != 0 || pick(0, 1)) ch.OffsetFre.set(digits);
        ch.RxTone = static_cast<Integer>(pick(0, kLastToneCode));
        // One time in three TxTone copies RxTone, so matching tone pairs come up often.
        ch.TxTone = static_cast<Integer>(pick(0, 2) == 0 ? ch.RxTone : pick(0, kLastToneCode));
        ch.RxStep = static_cast<Integer>(pick(0, 2));
        ch.TxStep = static_cast<Integer>(pick(0, 2));
        // Pointers to members let one loop give each on/off field its own random value.
        for (Integer CHInfo::*m : {&CHInfo::TxInhibit, &CHInfo::ScramTalk, &CHInfo::VoiceEncrypt,
                                   &CHInfo::Talkaround, &CHInfo::SignalLogic, &CHInfo::Whisper,
                                   &CHInfo::Compander, &CHInfo::Scrambler, &CHInfo::ScanSkip})
            ch.*m = static_cast<Integer>(pick(0, 1));
        for (Integer CHInfo::*m :
             {&CHInfo::BusyLock, &CHInfo::PTTID, &CHInfo::CHSpacing, &CHInfo::OptSignal, &CHInfo::TxPower})
            ch.*m = static_cast<Integer>(pick(0, 3));
        ch.AutoDial1 = static_cast<Integer>(pick(0, 16));
        ch.AutoDial2 = static_cast<Integer>(pick(0, 16));
        doc.RadioData.CHList[i] = ch;
    }
    doc.RadioData.CHCount = static_cast<Integer>(numbers.size());
}

TEST_F(storage_ChannelCsv, ExportThenImportKeepsEveryChannelField) {
    // The fixed seed makes every round repeat exactly.
    std::mt19937 rng(20261212);
    for (int round = 0; round < 40; ++round) {
        randomChannels(doc, rng);
        const std::string text = WriteChannelPlan(doc);
        RecordingHost otherHost;
        Document other{otherHost};
        other.InitNewData();
        ChannelPlan read = ReadChannelPlan(text, other);
        // errors[0] is only read in the failure message, that is, when errors is not empty.
        ASSERT_TRUE(read.errors.empty()) << CsvProblem(read.errors[0]).value;
        ASSERT_TRUE(read.skipped.empty());
        ASSERT_TRUE(ApplyChannelPlan(other, read));
        ASSERT_EQ(other.RadioData.CHCount, doc.RadioData.CHCount);
        for (int i = 0; i < doc.channelCount(); ++i)
            ASSERT_EQ(other.RadioData.CHList[i], doc.RadioData.CHList[i])
                << "round " << round << " channel " << i;
        // Writing the read-back document must give the same text, so a second export changes
        // nothing.
        EXPECT_EQ(WriteChannelPlan(other), text);
    }
}

TEST_F(storage_ChannelCsv, EachToneModeOfTheCommonDialectReadsToItsToneCodes) {
    const int ct67 = ToneCodeOf("67.0"), ct885 = ToneCodeOf("88.5"), ct1318 = ToneCodeOf("131.8");
    const int d023n = ToneCodeOf("023N"), d023i = ToneCodeOf("023I"), d754n = ToneCodeOf("754N"),
              d754i = ToneCodeOf("754I");
    ASSERT_EQ(ct67, 1);
    ASSERT_EQ(d023n, kFirstDcsNormal + 1); // 017 comes first
    ASSERT_EQ(d023i, kFirstDcsInverted + 1);
    struct Case {
        // Unused columns hold values only to show that each mode ignores them. Tone sends
        // rToneFreq and receives nothing, while TSQL uses cToneFreq both ways. DTCS uses DtcsCode
        // in both directions, with the polarity letters giving Tx then Rx, so RN is an inverted Tx
        // and a normal Rx. Cross splits by CrossMode, and an empty side means no tone.
        const char* tones; // Tone..CrossMode
        int tx, rx;
    } cases[] = {
        {",88.5,88.5,023,NN,023,Tone->Tone", 0, 0},
        {"Tone,67.0,88.5,023,NN,023,Tone->Tone", ct67, 0},
        {"TSQL,67.0,131.8,023,NN,023,Tone->Tone", ct1318, ct1318},
        {"DTCS,88.5,88.5,023,NN,754,Tone->Tone", d023n, d023n},
        {"DTCS,88.5,88.5,754,RN,023,Tone->Tone", d754i, d754n},
        {"Cross,67.0,131.8,023,NN,754,Tone->Tone", ct67, ct1318},
        {"Cross,67.0,131.8,023,NR,754,Tone->DTCS", ct67, d754i},
        {"Cross,67.0,131.8,754,NN,023,DTCS->Tone", d754n, ct1318},
        {"Cross,67.0,131.8,023,RN,754,DTCS->DTCS", d023i, d754n},
        {"Cross,67.0,131.8,754,NN,023,DTCS->", d754n, 0},
        {"Cross,67.0,131.8,754,NR,023,->DTCS", 0, d023i},
        {"Cross,67.0,88.5,754,NN,023,->Tone", 0, ct885},
    };
    std::vector<std::string> rows;
    int n = 0;
    for (const Case& c : cases)
        rows.push_back(std::to_string(++n) + ",ch,446.006250,,0.000000," + c.tones + ",NFM,6.25,,High,,,,,");
    ChannelPlan read = ReadChannelPlan(plan({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6],
                                             rows[7], rows[8], rows[9], rows[10], rows[11]}),
                                       doc);
    ASSERT_TRUE(read.errors.empty());
    ASSERT_EQ(read.channels.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(read.channels[i].TxTone, cases[i].tx) << cases[i].tones;
        EXPECT_EQ(read.channels[i].RxTone, cases[i].rx) << cases[i].tones;
        EXPECT_EQ(read.channels[i].RxFre.cut(), "44600625");
        EXPECT_EQ(read.channels[i].RxStep, 1);
    }
}

TEST_F(storage_ChannelCsv, DuplexOffsetSplitAndOffReadAsTheChannelStoresThem) {
    ChannelPlan read = ReadChannelPlan(
        plan({"1,,446.100000,+,0.500000,,,,,,,,,,S,Low,,,,,", "2,,446.500000,-,0.250000,,,,,,,,,,,,,,,,",
              "3,,446.100000,split,446.200000,,,,,,,,,,,,,,,,", "4,,446.300000,off,,,,,,,,,,,,,,,,,"}),
        doc);
    ASSERT_TRUE(read.errors.empty());
    ASSERT_EQ(read.channels.size(), 4u);
    // "+" gives OffsetDir 2 and "-" gives 1. "split" stores the gap as an upward offset, so 446.2
    // minus 446.1 gives 0010000. "off" inhibits transmit with no direction, and S sets ScanSkip.
    EXPECT_EQ(read.channels[0].OffsetDir, 2);
    EXPECT_EQ(read.channels[0].OffsetFre.cut(), "0050000");
    EXPECT_EQ(read.channels[0].ScanSkip, 1);
    EXPECT_EQ(read.channels[0].TxPower, 0); // "Low" from another radio: this band has one power
    EXPECT_EQ(read.channels[1].OffsetDir, 1);
    EXPECT_EQ(read.channels[1].OffsetFre.cut(), "0025000");
    EXPECT_EQ(read.channels[2].OffsetDir, 2);
    EXPECT_EQ(read.channels[2].OffsetFre.cut(), "0010000");
    EXPECT_EQ(read.channels[3].TxInhibit, 1);
    EXPECT_EQ(read.channels[3].OffsetDir, 0);
}

TEST_F(storage_ChannelCsv, RowsOutsideTheBandAreSkippedByLineAndTheRestImports) {
    ChannelPlan read =
        ReadChannelPlan(plan({"1,,446.006250,,,,,,,,,,,,,,,,,,", "2,,145.500000,,,,,,,,,,,,,,,,,,",
                              "3,,446.100000,+,5.000000,,,,,,,,,,,,,,,,", "4,,446.018750,,,,,,,,,,,,,,,,,,"}),
                        doc);
    // A skipped row reports its line and the frequency outside the band. Row 3 is reported as
    // 451.100000, its 446.1 plus 5.0 transmit frequency, and skips are not errors.
    EXPECT_TRUE(read.errors.empty());
    ASSERT_EQ(read.skipped.size(), 2u);
    EXPECT_EQ(read.skipped[0].line, 3);
    EXPECT_EQ(read.skipped[0].value, "145.500000");
    EXPECT_EQ(read.skipped[1].line, 4);
    EXPECT_EQ(read.skipped[1].value, "451.100000");
    ASSERT_EQ(read.channels.size(), 2u);
    EXPECT_EQ(read.channels[1].CHNo, 4);

    // Applying places the two channels in slots 0 and 1, and slot 2 is left empty.
    ASSERT_TRUE(ApplyChannelPlan(doc, read));
    EXPECT_EQ(doc.channelCount(), 2);
    EXPECT_EQ(doc.RadioData.CHList[0].CHNo, 1);
    EXPECT_EQ(doc.RadioData.CHList[2], CHInfo{});
}

TEST_F(storage_ChannelCsv, AMalformedFileIsRefusedWithEveryBadRowAndChangesNothing) {
    const auto before = doc.RadioData;
    ChannelPlan read = ReadChannelPlan(
        plan({"1,,446.006250,,,,,,,,,,,,,,,,,,", "2,,abc,,,,,,,,,,,,,,,,,,",
              "0,,446.006250,,,,,,,,,,,,,,,,,,", "1,,446.006250,,,,,,,,,,,,,,,,,,",
              "5,,446.006250,,,Bogus,,,,,,,,,,,,,,,", "6,,446.006250,,,Tone,66.6,,,,,,,,,,,,,,",
              "7,,446.006250,,,Cross,,,,,,X->Y,,,,,,,,,"}),
        doc);
    // Every bad row is reported at once, in file order, with its line and the failing text. A
    // repeated location is reported on its second occurrence, and location 0 is refused.
    struct Expect {
        int line, msgId;
        const char* value;
    } expected[] = {{3, kMsgCsvBadFrequency, "abc"}, {4, kMsgCsvBadLocation, "0"},
                    {5, kMsgCsvRepeated, "1"},       {6, kMsgCsvBadToneMode, "Bogus"},
                    {7, kMsgCsvBadTone, "66.6"},     {8, kMsgCsvBadToneMode, "X->Y"}};
    ASSERT_EQ(read.errors.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.errors[i].line, expected[i].line);
        EXPECT_EQ(read.errors[i].msgId, expected[i].msgId);
        EXPECT_EQ(read.errors[i].value, expected[i].value);
    }
    // A plan with errors is refused, and RadioData stays exactly as it was.
    EXPECT_FALSE(ApplyChannelPlan(doc, read));
    EXPECT_EQ(doc.RadioData, before);
}

TEST_F(storage_ChannelCsv, NoHeaderOrNoChannelIsSaid) {
    struct Case {
        std::string text;
        int msgId;
    } cases[] = {
        {"", kMsgCsvNoHeader},
        {"1,,446.006250,,,,,,,,,,,,,,,,,,\n", kMsgCsvNoHeader},
        {std::string(kHeader) + "\n", kMsgCsvNoChannel},
        {plan({"1,,145.500000,,,,,,,,,,,,,,,,,,"}), kMsgCsvNoChannel},
    };
    for (const Case& c : cases) {
        ChannelPlan read = ReadChannelPlan(c.text, doc);
        ASSERT_EQ(read.errors.size(), 1u) << c.text;
        EXPECT_EQ(read.errors[0].msgId, c.msgId) << c.text;
        EXPECT_FALSE(read.usable());
    }
}

TEST_F(storage_ChannelCsv, CrlfQuotesAndUnknownOrMissingColumnsRead) {
    // Columns match by name in any order; unknown ones are ignored and missing ones take defaults.
    // A quoted field may hold a comma, doubled quotes and a line break, and the blank line is
    // skipped. Here the channels come out ordered by location, 3 before 7.
    const std::string text = "Comment,Frequency,Extra,Location,Tone,rToneFreq\r\n"
                             "\"a, \"\"quoted\"\"\r\nnote\",\"446.093750\",x,7,Tone,\"88.5\"\r\n"
                             "\r\n"
                             "plain,446.031250,y,3,,\r\n";
    ChannelPlan read = ReadChannelPlan(text, doc);
    ASSERT_TRUE(read.errors.empty());
    ASSERT_EQ(read.channels.size(), 2u);
    EXPECT_EQ(read.channels[0].CHNo, 3);
    EXPECT_EQ(read.channels[1].CHNo, 7);
    EXPECT_EQ(read.channels[1].RxFre.cut(), "44609375");
    EXPECT_EQ(read.channels[1].TxTone, ToneCodeOf("88.5"));
    EXPECT_EQ(read.channels[1].CHSpacing, 2); // a new channel's default on this band
    EXPECT_EQ(read.channels[1].TxPower, 0);

    ChannelPlan unclosed = ReadChannelPlan(std::string(kHeader) + "\r\n1,\"open,446.006250\r\n", doc);
    ASSERT_EQ(unclosed.errors.size(), 1u);
    EXPECT_EQ(unclosed.errors[0].msgId, kMsgCsvBadQuote);
    EXPECT_EQ(unclosed.errors[0].line, 2);
}

} // namespace
} // namespace kx
