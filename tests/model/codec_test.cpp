/*
 * Tests the value codecs the channel model uses: tone codes and texts, band names and limits,
 * model display names, numeric text checks and formatting, and the conversions between frequency
 * texts, eight-digit frequency fields and transmit offsets. Most tests run a table of cases in a
 * loop and tag each failure with its input. Functions that may complain take a FakeHost, whose
 * recorded message boxes show whether and how they warned. One band of 446 to 447 MHz serves every
 * frequency case.
 */
#include <gtest/gtest.h>
#include <set>

#include "fake_host.h"
#include "model/band.h"
#include "model/frequency.h"
#include "model/model_names.h"
#include "model/numbers.h"
#include "model/tones.h"

namespace kx {
namespace {

using test::FakeHost;

// Lower and upper band limits in MHz.
const BandLimits kPmr{446.0, 447.0};

// --- tones ---------------------------------------------------------------------------------

TEST(model_Tones, TextsOfTheCodeSpace) {
    // Code 0 and any code outside 1..282 give empty text; 1..50 are decimal tones, 51..166
    // three-digit DCS codes with N, and 167..282 the same codes with I, so 96 and 212 both show
    // 245.
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},       {1, "67.0"},  {13, "100.0"}, {27, "159.8"}, {50, "254.1"},
        {51, "017N"},  {52, "023N"}, {166, "765N"}, {167, "017I"}, {168, "023I"},
        {282, "765I"}, {283, ""},    {-1, ""},      {96, "245N"},  {212, "245I"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, ToneText(c.code)) << "code " << c.code;
}

TEST(model_Tones, ListHoldsEveryCodeOnceInCodeOrder) {
    // Index 0 holds the caller's text for no tone, so the list has 283 entries, one per code
    // 0..282, with index equal to code.
    auto list = ToneTexts("None");
    ASSERT_EQ(283u, list.size());
    EXPECT_EQ("None", list[0]);
    std::set<std::string> distinct(list.begin(), list.end());
    EXPECT_EQ(283u, distinct.size());
    for (int code = 0; code <= kLastToneCode; ++code) {
        if (code > 0) {
            EXPECT_EQ(code, ToneCodeOf(list[static_cast<std::size_t>(code)]));
        }
        // an inverted DCS code is the normal one moved by 116
        if (code >= kFirstDcsInverted) {
            EXPECT_EQ(ToneText(code - kDcsCount).substr(0, 3), ToneText(code).substr(0, 3));
        }
    }
    // A code text not in the list gives -1.
    EXPECT_EQ(-1, ToneCodeOf("999N"));
}

// --- bands and model names ---------------------------------------------------------------------

TEST(model_Bands, CodesTextsAndLimits) {
    EXPECT_EQ(3, BandCode("440 - 512 MHz"));
    EXPECT_EQ(4, BandCode("446 - 447 MHz"));
    EXPECT_EQ(32, BandCode("450 - 520 MHz"));
    EXPECT_EQ(0, BandCode("446 - 447 MHz ")); // compared exactly
    EXPECT_EQ(0, BandCode(""));
    // Unused codes and 255 give an empty name; the loop checks that every named code up to 40 maps
    // back to itself.
    EXPECT_EQ("", BandName(15));
    EXPECT_EQ("", BandName(255));
    EXPECT_EQ("350 - 400 MHz", BandName(16));
    for (int code = 0; code <= 40; ++code)
        if (!BandName(code).empty()) {
            EXPECT_EQ(code, BandCode(BandName(code)));
        }

    // The limits come from the two numbers in the text; empty or non-numeric text gives 0 to 0.
    EXPECT_EQ((BandLimits{446, 447}), CalcBandLimit("446 - 447 MHz"));
    EXPECT_EQ((BandLimits{136, 174}), CalcBandLimit("136 - 174 MHz"));
    EXPECT_EQ((BandLimits{0, 0}), CalcBandLimit(""));
    EXPECT_EQ((BandLimits{0, 0}), CalcBandLimit("abc"));
}

TEST(model_ModelNames, DisplayNames) {
    struct Case {
        std::string code;
        const char* band;
        const char* name;
    } cases[] = {
        {"KX517", "446 - 447 MHz", "KX-R10WLT"},
        {"KX517", "400 - 470 MHz", "KX-R10"},
        {"KX517", "136 - 174 MHz", "KX-R20E"},
        {"KX517", "350 - 400 MHz", "KX-R30E"},
        {"KX517", "430 - 440 MHz", "Unknown"},
        {std::string("KX517\0 ", 7), "446 - 447 MHz", "KX-R10WLT"},
        {std::string("ABC\0   ", 7), "446 - 447 MHz", "ABC"},
        {"ABC  ", "136 - 174 MHz", "ABC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, ModelDisplayName(c.code, c.band)) << c.code;
}

// --- numbers -------------------------------------------------------------------------------

TEST(model_Numbers, NumericMeansWhatAUserReadsAsANumber) {
    // An optional sign, digits with at most one point, and surrounding spaces pass; an exponent,
    // hex, a comma, a lone sign or point, inf and nan do not.
    for (const char* yes : {"446.00625", "-5", "+.5", " 12 ", "5.", "0"})
        EXPECT_TRUE(IsNumeric(yes)) << yes;
    for (const char* no : {"", ".", "-", "1e5", "1.2.3", "0x10", "12a", "1,5", "+-1", "inf", "nan"})
        EXPECT_FALSE(IsNumeric(no)) << no;
    EXPECT_EQ("446.00625", FormatFixed5(446.00625));
    // -0.000001 rounds to zero and prints without a minus sign.
    EXPECT_EQ("0.00000", FormatFixed5(-0.000001));
    EXPECT_EQ("-5.00000", FormatFixed5(-5));
    EXPECT_EQ("446", NumberText(446.0));
    EXPECT_EQ("446.5", NumberText(446.5));
    EXPECT_EQ(282, ParseCode("282"));
    // Non-numeric text gives 0 and a large value saturates at 32767.
    EXPECT_EQ(0, ParseCode("x"));
    EXPECT_EQ(32767, ParseCode("99999999"));
}

// --- frequencies ---------------------------------------------------------------------------

TEST(model_Frequency, FreToDigits) {
    // The digits are MHz times 100000, eight wide with leading zeros: 446.00625 gives 44600625 and
    // 46.5 gives 04650000; a minus sign is ignored, 1446.5 does not fit and saturates to 99999999,
    // and "abc" gives 44600000, the lower band limit here.
    struct Case {
        const char* text;
        const char* digits;
    } cases[] = {
        {"446.00625", "44600625"},
        {"446.1", "44610000"},
        {"446", "44600000"},
        {"446.006251", "44600625"},
        {"", ""},
        {"46.5", "04650000"},
        {".5", "00050000"},
        {"abc", "44600000"},
        {"0446.5", "44650000"},
        {"1446.5", "99999999"},
        {"-446.1", "44610000"},
        {"446.", "44600000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.digits, FreToDigits(c.text, kPmr)) << c.text;
}

TEST(model_Frequency, DigitsToFre) {
    // Eight digits become MHz with five decimals; FFFFFFFF and empty give empty without complaint,
    // short strings read as the MHz part (4460 gives 446.00000), and non-digit input shows a "Not
    // IsNumeric" box and gives 446.
    struct Case {
        const char* digits;
        const char* text;
        bool complains;
    } cases[] = {
        {"44600625", "446.00625", false}, {"04650000", "46.50000", false},
        {"FFFFFFFF", "", false},          {"", "", false},
        {"4460", "446.00000", false},     {"44", "44.00000", false},
        {"ABCDEFGH", "446", true},        {"12.34567", "446", true},
    };
    for (const auto& c : cases) {
        FakeHost host;
        EXPECT_EQ(c.text, DigitsToFre(c.digits, kPmr, host)) << c.digits;
        if (c.complains) {
            ASSERT_EQ(1u, host.boxes.size()) << c.digits;
            EXPECT_EQ("Not IsNumeric", host.boxes[0].text);
            EXPECT_EQ(MsgButtons::Ok, host.boxes[0].buttons);
        } else {
            EXPECT_TRUE(host.boxes.empty()) << c.digits;
        }
    }
    // The units are the digit text's steps of 1/100000 MHz; 0xFFFFFFFF saturates to 99999999.
    EXPECT_EQ("00500000", FreDigitsOfUnits(500000));
    EXPECT_EQ("44600625", FreDigitsOfUnits(44600625));
    EXPECT_EQ("99999999", FreDigitsOfUnits(0xFFFFFFFF));
}

TEST(model_Frequency, ClampWarnsOnlyWhenMovedAndAsked) {
    // A value outside the band moves to the nearer limit; a warning box appears only when it moved
    // and warn is true.
    struct Case {
        double in;
        bool warn;
        double out;
        bool warned;
    } cases[] = {
        {445.5, true, 446, true}, {447.1, true, 447, true},   {446.5, true, 446.5, false},
        {446, true, 446, false},  {445.5, false, 446, false},
    };
    for (const auto& c : cases) {
        FakeHost host;
        EXPECT_EQ(c.out, ClampFre(c.in, kPmr, c.warn, host));
        if (c.warned) {
            ASSERT_EQ(1u, host.boxes.size());
            EXPECT_EQ(9021, host.boxes[0].id);
            EXPECT_EQ(MsgIcon::Warning, host.boxes[0].icon);
            EXPECT_EQ(MsgButtons::Ok, host.boxes[0].buttons);
        } else {
            EXPECT_TRUE(host.boxes.empty());
        }
    }
    FakeHost host;
    EXPECT_EQ("446.00000", FormatFre("445.5", kPmr, true, host));
    EXPECT_EQ("446.50000", FormatFre("446.5", kPmr, true, host));
    EXPECT_EQ("", FormatFre("44x", kPmr, true, host));
    // The single box comes from clamping 445.5; the non-numeric "44x" returned empty without one.
    EXPECT_EQ(1u, host.boxes.size());
}

TEST(model_Frequency, OffsetDisplay) {
    // Seven offset digits are read in 1/100000 MHz; dir 2 prints plus, 1 minus, any other value no
    // sign; text that is not seven digits, including FFFFFFF and a signed or six-digit field,
    // reads as zero.
    struct Case {
        const char* offset;
        int dir;
        const char* text;
    } cases[] = {
        {"0500000", 2, "+5.00000"}, {"0500000", 1, "-5.00000"}, {"0500000", 0, "5.00000"},
        {"", 2, "+0.00000"},        {"0000000", 0, "0.00000"},  {"FFFFFFF", 1, "-0.00000"},
        {"123456", 2, "+0.00000"},  {"-500000", 2, "+0.00000"}, {"9999999", 7, "99.99999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, OffsetDisplay(c.offset, c.dir)) << c.offset << "/" << c.dir;
}

// An empty offset text leaves OffsetFre unset.
CHInfo Channel(const char* rx, const char* offset, int dir) {
    CHInfo ch;
    ch.RxFre.set(rx);
    if (*offset) ch.OffsetFre.set(offset);
    ch.OffsetDir = static_cast<Byte>(dir);
    return ch;
}

TEST(model_Frequency, TxDisplayInBothModes) {
    // Mode 0 shows receive plus or minus the offset by direction (446.00625 + 5 gives 451.00625),
    // and the result may go negative, as 1 - 5 = -4 shows; mode 1 shows the signed offset itself;
    // an unset receive frequency gives empty in either mode.
    struct Case {
        CHInfo ch;
        int mode;
        const char* text;
    } cases[] = {
        {Channel("44600625", "", 0), 0, "446.00625"},
        {Channel("44600625", "0500000", 2), 0, "451.00625"},
        {Channel("44600625", "0500000", 1), 0, "441.00625"},
        {Channel("44600625", "0500000", 0), 0, "446.00625"},
        {Channel("44600625", "0500000", 2), 1, "+5.00000"},
        {Channel("44600625", "", 0), 1, "0.00000"},
        {Channel("00100000", "0500000", 1), 0, "-4.00000"},
        {Channel("FFFFFFFF", "0500000", 2), 0, ""},
        {Channel("", "0500000", 2), 1, ""},
    };
    for (const auto& c : cases) {
        FakeHost host;
        EXPECT_EQ(c.text, TxDisplay(c.ch, c.mode, kPmr, host)) << c.ch.RxFre.cut();
    }
}

TEST(model_Frequency, OffsetFromTx) {
    // Mode 0 takes a transmit frequency: rx 446.5 and tx 451.5 differ by 5 MHz, giving 0500000
    // with dir 2. Mode 1 reads a signed offset, and without a sign the dir is 0. Empty or
    // non-numeric tx keeps the old magnitude with dir 0, an unset rx gives a zero offset, and 600
    // - 446.5 = 153.5 saturates to 9999999.
    struct Case {
        const char* rx;
        const char* tx;
        int mode;
        const char* oldOffset;
        int oldDir;
        const char* offset;
        int dir;
    } cases[] = {
        {"44650000", "451.5", 0, "", 0, "0500000", 2},
        {"44650000", "441.50000", 0, "", 0, "0500000", 1},
        {"44650000", "446.50000", 0, "0500000", 2, "0500000", 0}, // simplex keeps the magnitude
        {"44650000", "+5", 1, "", 0, "0500000", 2},
        {"44650000", "-0.0125", 1, "", 0, "0001250", 1},
        {"44650000", "5", 1, "", 0, "0500000", 0},
        {"44650000", "", 0, "0250000", 1, "0250000", 0},
        {"44650000", "abc", 0, "0250000", 1, "0250000", 0},
        {"FFFFFFFF", "446.5", 0, "", 0, "0000000", 0},
        {"44650000", "600", 0, "", 0, "9999999", 2}, // 100 MHz and more cannot be stored
    };
    for (const auto& c : cases) {
        FakeHost host;
        TxOffset o = OffsetFromTx(c.rx, c.tx, c.mode, c.oldOffset, c.oldDir, kPmr, host);
        EXPECT_EQ(c.offset, o.OffsetFre.cut()) << c.rx << " " << c.tx;
        EXPECT_EQ(c.dir, o.OffsetDir) << c.rx << " " << c.tx;
    }
}

TEST(model_Frequency, SnapChannelFreWorkedExamples) {
    // Offsets from the 446 edge in digit units: 1250 is a multiple of 625 but not 500 and gets
    // step 1, 2500 is both and gets step 0, 700 fits neither and drops to 500 with step 0, and 833
    // and 1666 keep their digits on step 2 while 2499 rounds to 2500 on step 2.
    struct Case {
        const char* rx;
        const char* snapped;
        int step;
    } cases[] = {
        {"44600625", "44600625", 1}, {"44601250", "44601250", 1}, {"44602500", "44602500", 0},
        {"44600833", "44600833", 2}, {"44602499", "44602500", 2}, {"44600700", "44600500", 0},
        {"44650000", "44650000", 0}, {"44601666", "44601666", 2},
    };
    for (const auto& c : cases) {
        FakeHost host;
        CHInfo ch = Channel(c.rx, "", 0);
        SnapChannelFre(ch, kPmr, host);
        EXPECT_EQ(c.snapped, ch.RxFre.cut()) << c.rx;
        EXPECT_EQ(c.step, ch.RxStep) << c.rx;
        EXPECT_EQ(c.step, ch.TxStep) << c.rx;
        EXPECT_EQ("", ch.OffsetFre.cut());
    }
}

TEST(model_Frequency, SnapChannelFreSnapsTheTransmitFrequency) {
    FakeHost host;
    // 446.00000 + 0.00700: the transmit frequency is on no raster and moves down to 446.00500.
    CHInfo ch = Channel("44600000", "0000700", 2);
    SnapChannelFre(ch, kPmr, host);
    EXPECT_EQ("44600000", ch.RxFre.cut());
    EXPECT_EQ(0, ch.RxStep);
    EXPECT_EQ(0, ch.TxStep);
    EXPECT_EQ("0000500", ch.OffsetFre.cut());
    EXPECT_EQ(2, ch.OffsetDir);

    // 446.00625 - 5 MHz = 441.00625 lies below the band edge: rasters count from the edge
    // all the same (o = -499375 is a multiple of 625).
    ch = Channel("44600625", "0500000", 1);
    SnapChannelFre(ch, kPmr, host);
    EXPECT_EQ(1, ch.RxStep);
    EXPECT_EQ(1, ch.TxStep);
    EXPECT_EQ("0500000", ch.OffsetFre.cut());
    EXPECT_EQ(1, ch.OffsetDir);

    // Non-numeric receive text leaves the channel exactly as it was and shows no box.
    ch = Channel("abc", "0500000", 1);
    CHInfo before = ch;
    SnapChannelFre(ch, kPmr, host);
    EXPECT_EQ(before, ch);
    EXPECT_TRUE(host.boxes.empty());
}

} // namespace
} // namespace kx
