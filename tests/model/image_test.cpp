/*
 * Tests PackImage and UnpackImage, which turn a Document into the radio's fixed-size EEPImage and
 * back, plus UnpackRadioInfo for the separate information buffer. The fixture begins each test
 * with new data and an erased image from ClearImage; tests then either pack and read bytes at
 * fixed offsets, or write bytes and unpack. Round trips check that pack then unpack restores the
 * records and that image to records to image is identical byte for byte. Damaged values in either
 * direction are held to what the fields or bytes can store without any message box. The last test
 * sends random images through the same cycle.
 */
#include "model/image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "fake_host.h"
#include "model/image_layout.h"
#include "model/model_names.h"

namespace kx {
namespace {

using test::FakeHost;
namespace L = layout;

class model_Image : public ::testing::Test {
  protected:
    FakeHost host;
    Document doc{host};
    // Value-initialised here and reset by ClearImage in SetUp.
    EEPImage image{};

    void SetUp() override {
        doc.InitNewData();
        ClearImage(image);
        host.reset();
    }
    CHInfo& first() { return doc.RadioData.CHList[0]; }
    // Copies the n bytes starting at offset at.
    std::vector<std::uint8_t> bytes(std::size_t at, std::size_t n) const {
        return {image.begin() + static_cast<std::ptrdiff_t>(at),
                image.begin() + static_cast<std::ptrdiff_t>(at + n)};
    }
    // A document with something in every record, for round trips.
    void fillDocument() {
        first().RxFre.set("44600625");
        first().OffsetFre.set("0500000");
        first().OffsetDir = 2;
        first().RxTone = 282;
        first().TxTone = 13;
        first().BusyLock = 2;
        first().PTTID = 3;
        first().OptSignal = 2;
        first().AutoDial1 = 16;
        first().RxStep = 1;
        first().TxStep = 1;
        // Appended in call order, so the list reads 1, 128, 40 and channel 40 sits at index 2.
        doc.AddChannel(128, "446.09375");
        doc.AddChannel(40, "446.5");
        CHInfo& c40 = doc.RadioData.CHList[2];
        c40.ScanSkip = 1;
        c40.OffsetFre.set("0012500");
        c40.OffsetDir = 1;
        c40.TxPower = 3;
        c40.Compander = c40.Scrambler = c40.Whisper = c40.Talkaround = c40.SignalLogic = 1;
        c40.TxInhibit = c40.ScramTalk = c40.VoiceEncrypt = 1;
        c40.AutoDial2 = 9;
        c40.TxTone = 167;

        FeatureSet& f = doc.RadioData.Features;
        // The braced values fill OptFeat in the order of its members.
        f.OptFeat = {15, 3, 7, 2, 3, 1, 1, 1, 1, 15, 1, 1, 255, 30, 60, 15, 3, 8};
        doc.RadioData.InitDisable = 1;
        f.DTMFSet.DTMFRate = 2;
        f.DTMFSet.FirstDigitTime = 3;
        f.DTMFSet.FirstDigitDelay = 4;
        f.DTMFSet.StarHashTime = 5;
        f.DTMFSet.DKey = 6;
        f.DTMFSet.SideTone = 1;
        f.DTMFSet.CallAlert = 3;
        f.DTMFSet.GroupCode = 15;
        f.DTMFSet.AutoReset = 200;
        f.DTMFSet.IDCode.set("1234567890");
        // Ten digits with IDLen 7: only the first seven come back after unpacking.
        f.DTMFSet.IDLen = 7;
        f.DTMFSet.BOTCode = {5, {}};
        f.DTMFSet.BOTCode.Code.set("12*#3");
        f.DTMFSet.KillCode = {16, {}};
        // Sixteen symbols, the full length a DTMF code may have.
        f.DTMFSet.KillCode.Code.set("0123456789ABCD*#");
        f.DTMFSet.GroupCodes[15].Len = 2;
        f.DTMFSet.GroupCodes[15].Code.set("9D");
        f.EmbMsg[0].set("HELLO");
        f.EmbMsg[3].set("0123456789ABCDEF");
        f.KeySet = {12, 15, 1, 2, 3, 8};
        f.ScanSet = {1, 3, 7, 5, 6, 2, 3, 1, 3, 8, 1, 1};
        f.AlertSet = {3, 1, 16, 4, 5, 6, 1, 3, 8, 9};
        doc.FileHead.Flag = 0;
        doc.RadioData.TestFre[4].RxFre.set("43510000");
        doc.TestFreExtra[4].TxFre.set("48000000");
    }
};

TEST_F(model_Image, OneSimplexChannelPacksToTheKnownSlot) {
    first().RxFre.set("44600625");
    PackImage(doc, image);
    EXPECT_EQ((std::vector<std::uint8_t>{0x02, 0xA8, 0x8D, 0x31, 0x02, 0xA8, 0x8D, 0x31, 0x00, 0x00, 0x00,
                                         0x00, 0x80, 0x00, 0x00, 0x00}),
              bytes(0, 16));
    // Byte 2048 starts a map with one bit per slot, where a cleared bit marks a used slot: 0xFE
    // clears only bit 0, slot 0.
    EXPECT_EQ(0xFE, image[2048]);
    EXPECT_EQ(0xFE, image[2064]);
    EXPECT_TRUE(std::all_of(image.begin() + 16, image.begin() + 2048, [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(std::all_of(image.begin() + 2049, image.begin() + 2064, [](auto b) { return b == 0xFF; }));
    // Model text padded with zeros to seven bytes, the band code byte, then the version text.
    EXPECT_EQ((std::vector<std::uint8_t>{'K', 'X', '5', '1', '7', 0, 0, 4, 'V', '2', '0', '0'}),
              bytes(2816, 12));
    EXPECT_EQ((std::vector<std::uint8_t>{0x43, 0x51, 0x00, 0x00, 0x43, 0x51, 0x00, 0x00}), bytes(2560, 8));
    EXPECT_EQ((std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}), bytes(2568, 4));
    // The ID digits are followed by the ID length 3 at 0x868.
    EXPECT_EQ((std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x03}),
              bytes(0x862, 7)); // ID "000"
    EXPECT_EQ(0, first().IsEmpty);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(model_Image, DtmfCodeWithStarAndHash) {
    auto& code = doc.RadioData.Features.DTMFSet.GroupCodes[2];
    code.Len = 5;
    code.Code.set("12*#3");
    PackImage(doc, image);
    // Group codes start at 0x900, 16 bytes each, so code 2 begins at 0x920.
    std::size_t at = 0x900 + 2 * 16;
    // Two symbols to a byte, unused bytes 0xFF, the length at offset 8 and 0xFF after it.
    EXPECT_EQ((std::vector<std::uint8_t>{0x12, 0xEF, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0xFF}),
              bytes(at, 10));

    Document back(host);
    UnpackImage(back, image);
    EXPECT_EQ(5, back.RadioData.Features.DTMFSet.GroupCodes[2].Len);
    EXPECT_EQ("12*#3", back.RadioData.Features.DTMFSet.GroupCodes[2].Code.cut());
    // The neighbouring code stays erased and unpacks with length 0.
    EXPECT_EQ(0, back.RadioData.Features.DTMFSet.GroupCodes[3].Len);
}

TEST_F(model_Image, ToneCodesKeepTheirPolarity) {
    struct Case {
        int code;
        std::uint8_t byte;
        bool flag;
    } cases[] = {{0, 0, false}, {50, 50, false}, {166, 166, false}, {167, 51, true}, {282, 166, true}};
    for (const auto& c : cases) {
        first().RxTone = static_cast<Integer>(c.code);
        first().TxTone = static_cast<Integer>(c.code);
        PackImage(doc, image);
        EXPECT_EQ(c.byte, image[8]) << c.code;
        EXPECT_EQ(c.byte, image[9]) << c.code;
        EXPECT_EQ(c.flag, (image[10] & 0x80) != 0) << c.code;
        EXPECT_EQ(c.flag, (image[11] & 0x80) != 0) << c.code;
        Document back(host);
        UnpackImage(back, image);
        EXPECT_EQ(c.code, back.RadioData.CHList[0].RxTone);
        EXPECT_EQ(c.code, back.RadioData.CHList[0].TxTone);
    }
}

TEST_F(model_Image, SlotsFollowChannelNumbersNotListOrder) {
    doc.RadioData.CHList[0].CHNo = 5;
    doc.AddChannel(2, "446.1");
    PackImage(doc, image);
    EXPECT_EQ(0xED, image[2048]); // bits 4 and 1 clear
    // Channel n is stored at (n-1)*16, so channel 5 is at offset 64 whatever its place in the
    // list.
    EXPECT_EQ(GetBE32(image, 4 * 16), 44650000u);
    EXPECT_EQ(GetBE32(image, 1 * 16), 44610000u);

    Document back(host);
    // Unpacking reads slots in order, so the list comes back sorted by channel number.
    UnpackImage(back, image);
    ASSERT_EQ(2, back.RadioData.CHCount);
    EXPECT_EQ(2, back.RadioData.CHList[0].CHNo);
    EXPECT_EQ(5, back.RadioData.CHList[1].CHNo);
}

TEST_F(model_Image, ErasedImageUnpacksToEmptyValues) {
    UnpackImage(doc, image);
    const auto& r = doc.RadioData;
    EXPECT_EQ(0, r.CHCount);
    EXPECT_EQ(0, r.Features.DTMFSet.BOTCode.Len);
    EXPECT_EQ(0, r.Features.DTMFSet.GroupCodes[15].Len);
    // An erased ID comes back as three digits that read "FFF".
    EXPECT_EQ(3, r.Features.DTMFSet.IDLen);
    EXPECT_EQ("FFF", r.Features.DTMFSet.IDCode.cut());
    for (const auto& line : r.Features.EmbMsg)
        EXPECT_EQ("", line.cut());
    for (const auto& pair : r.TestFre)
        EXPECT_EQ("FFFFFFFF", pair.RxFre.cut());
    EXPECT_EQ("FFFFFFFF", doc.TestFreExtra[4].TxFre.cut());
    EXPECT_EQ(3, r.Features.OptFeat.VOXDelay);
    EXPECT_EQ(15, r.Features.OptFeat.VOXLevel);
    EXPECT_EQ(255, r.Features.OptFeat.TOT);
    EXPECT_EQ(1, doc.FileHead.Flag);
    EXPECT_EQ("", doc.ModelCode); // model area stops at the first 0xFF
    // Each capability is 1 when its bit in the erased image is set.
    EXPECT_EQ((std::array<Byte, 4>{1, 1, 1, 1}), doc.RadioCaps);
}

TEST_F(model_Image, ModelAreaAndRadioFlags) {
    PutFieldText(image, 2816, 7, "KX517", 0x00);
    image[2823] = 8;
    image[2828] = 0xFA; // bits 3..0 = 1010
    doc.SetFlags = {0, 1, 0, 0};
    UnpackImage(doc, image);
    EXPECT_EQ("KX517", doc.ModelCode);
    EXPECT_EQ("136 - 174 MHz", doc.BandText);
    EXPECT_EQ(8, doc.RadioBand);
    EXPECT_EQ("KX-R20E", ModelDisplayName(doc.ModelCode, doc.BandText));
    EXPECT_EQ((std::array<Byte, 4>{1, 0, 1, 0}), doc.RadioCaps);
    // Holds the earlier flags combined with the read capabilities by bitwise or: {0,1,0,0} with
    // {1,0,1,0} gives {1,1,1,0}.
    EXPECT_EQ((std::array<Byte, 4>{1, 1, 1, 0}), doc.SetFlags);
}

TEST_F(model_Image, RadioInformation) {
    RadioInfoBuf info;
    info.fill(0xFF);
    PutFieldText(info, 0, 4, "EU01", 0);
    PutFieldText(info, 16, 8, "03-1-E-1", 0);
    PutFieldText(info, 48, 16, "SN42", 0);
    // A 100-character note is cut to the 96 bytes of its field.
    PutFieldText(info, 96, 96, std::string(100, 'n'), 0);
    PutFieldText(info, 480, 16, "Bob", 0);
    PutFieldText(image, 2816, 7, "KX517  ", 0xFF); // trailing blanks are not part of the code
    image[2823] = 4;
    UnpackRadioInfo(doc, info, image);
    const RadioInfoRec& r = doc.RadioInfo;
    EXPECT_EQ("EU01", r.SalesArea);
    EXPECT_EQ("03-1-E-1", r.BatchNo);
    EXPECT_EQ("SN42", r.SerialNo);
    EXPECT_EQ(std::string(96, 'n'), r.RepairNote);
    EXPECT_EQ("Bob", r.Handler);
    // This field was left erased and reads as empty.
    EXPECT_EQ("", r.CustCode);
    EXPECT_EQ("KX517", r.RadioModel);
    EXPECT_EQ(4, r.RadioBand);
}

TEST_F(model_Image, RecordsSurviveTheImage) {
    fillDocument();
    image.fill(0x5A); // what PackImage must leave alone shows through
    PackImage(doc, image);
    // These bytes lie outside every record and keep the fill; 0x839 is written by packing.
    EXPECT_EQ(0x5A, image[0xAC0]);
    EXPECT_EQ(0x5A, image[0xAFF]);
    EXPECT_EQ(0x5A, image[0xB0C]);
    EXPECT_EQ(0xFF, image[0x839]);

    Document back(host);
    UnpackImage(back, image);
    const auto& a = doc.RadioData;
    const auto& b = back.RadioData;
    ASSERT_EQ(3, b.CHCount);
    // Channels come back in slot order: 1, 40, 128.
    EXPECT_EQ(a.CHList[0], b.CHList[0]);
    EXPECT_EQ(a.CHList[2], b.CHList[1]);
    EXPECT_EQ(a.CHList[1].RxFre, b.CHList[2].RxFre);
    EXPECT_EQ("0000000", b.CHList[2].OffsetFre.cut()); // simplex reads back as seven zeros
    EXPECT_EQ(a.Features.OptFeat, b.Features.OptFeat);
    EXPECT_EQ(a.Features.KeySet, b.Features.KeySet);
    EXPECT_EQ(a.Features.ScanSet, b.Features.ScanSet);
    EXPECT_EQ(a.Features.AlertSet, b.Features.AlertSet);
    EXPECT_EQ(a.InitDisable, b.InitDisable);
    EXPECT_EQ(0, back.FileHead.Flag);
    const auto& d = b.Features.DTMFSet;
    // Only IDLen digits are packed, so the three extra digits are gone.
    EXPECT_EQ("1234567", d.IDCode.cut());
    EXPECT_EQ(7, d.IDLen);
    EXPECT_EQ("0123456789ABCD*#", d.KillCode.Code.cut());
    EXPECT_EQ("9D", d.GroupCodes[15].Code.cut());
    EXPECT_EQ(200, d.AutoReset);
    EXPECT_EQ("HELLO", b.Features.EmbMsg[0].cut());
    EXPECT_EQ("0123456789ABCDEF", b.Features.EmbMsg[3].cut());
    EXPECT_EQ("43510000", b.TestFre[4].RxFre.cut());
    EXPECT_EQ("48000000", back.TestFreExtra[4].TxFre.cut());
    EXPECT_EQ("KX517", back.ModelCode);
    EXPECT_EQ("446 - 447 MHz", back.BandText);

    // image -> records -> image, byte for byte
    EEPImage again = image;
    PackImage(back, again);
    EXPECT_EQ(image, again);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(model_Image, DamagedImageValuesAreRepaired) {
    // 0xF8 clears bits 0, 1 and 2.
    image[2048] = 0xF8;        // slots 0, 1, 2 used
    PutBE32(image, 0, 500000); // 5 MHz: fewer than 8 digits
    PutBE32(image, 4, 500000);
    image[8] = 200; // with the flag: 316, no code
    image[10] = 0x80;
    image[9] = 200; // without the flag: code 200 (inverted DCS)
    image[11] = 0x00;
    PutBE32(image, 16, 0xFFFFFFFF); // erased frequencies
    PutBE32(image, 20, 0xFFFFFFFF);
    PutBE32(image, 32, 44650000);
    PutBE32(image, 36, 64650000); // 200 MHz above: the offset cannot hold it
    // Length 17 exceeds the 16 a code may hold, so the code reads back empty.
    image[0x8C0 + 8] = 17;        // BOT Len above 16
    image[0x8D0 + 8] = 16;
    // Values out of range fall back: IDLen 11 to 3, VOXDelay 15 to 3, while the low nibble still
    // gives VOXLevel 5.
    image[0x868] = 11;                            // IDLen
    image[0x837] = 0xF5;                          // VOXDelay 15
    // A letter among the digits makes the test pair read back as erased.
    PutNibbleDigits(image, 0xA00, 4, "4351000A"); // test frequency with a letter
    PutBE32(image, 0xA04, 0);

    UnpackImage(doc, image);
    const auto& r = doc.RadioData;
    ASSERT_EQ(3, r.CHCount);
    EXPECT_EQ("00500000", r.CHList[0].RxFre.cut());
    // Transmit equals receive, so the channel reads back as simplex.
    EXPECT_EQ(0, r.CHList[0].OffsetDir);
    EXPECT_EQ(0, r.CHList[0].RxTone);
    EXPECT_EQ(200, r.CHList[0].TxTone);
    // Erased frequencies read as all nines and the channel stays simplex.
    EXPECT_EQ("99999999", r.CHList[1].RxFre.cut());
    EXPECT_EQ(0, r.CHList[1].OffsetDir);
    // An offset too large for seven digits is held to 9999999 with direction 2.
    EXPECT_EQ("9999999", r.CHList[2].OffsetFre.cut());
    EXPECT_EQ(2, r.CHList[2].OffsetDir);
    EXPECT_EQ(0, r.Features.DTMFSet.BOTCode.Len);
    EXPECT_EQ("", r.Features.DTMFSet.BOTCode.Code.cut());
    EXPECT_EQ(16, r.Features.DTMFSet.EOTCode.Len);
    EXPECT_EQ("################", r.Features.DTMFSet.EOTCode.Code.cut());
    EXPECT_EQ(3, r.Features.DTMFSet.IDLen);
    EXPECT_EQ(3, r.Features.OptFeat.VOXDelay);
    EXPECT_EQ(5, r.Features.OptFeat.VOXLevel);
    EXPECT_EQ("FFFFFFFF", r.TestFre[0].RxFre.cut());
    EXPECT_EQ("FFFFFFFF", r.TestFre[0].TxFre.cut());
    EXPECT_TRUE(host.boxes.empty());

    // ... and pack again as read: 5 MHz stays 5 MHz.
    EEPImage again;
    ClearImage(again);
    PackImage(doc, again);
    // Packing writes the eight digits back as read, 500000, not a padded or clamped value.
    EXPECT_EQ(500000u, GetBE32(again, 0));
    EXPECT_EQ(500000u, GetBE32(again, 4));
}

TEST_F(model_Image, DamagedRecordsNeverLeaveTheirFields) {
    image.fill(0x5A);
    auto& list = doc.RadioData.CHList;
    list[0].CHNo = 0;
    doc.AddChannel(-5, "446.1");
    doc.AddChannel(300, "446.1");
    // Only numbers 3 and 4 fit a slot; the channels numbered 0, -5 and 300 are skipped when
    // packing.
    doc.AddChannel(3, "446.1");
    CHInfo& c = list[3];
    c.RxTone = -1;
    c.TxTone = 999;
    c.BusyLock = 77;
    c.TxPower = -1;
    c.OffsetDir = 200;
    c.AutoDial1 = 1000;
    c.RxStep = 9;
    c.OffsetFre.set("99x9999");
    doc.AddChannel(4, "x");
    // Index 4 is channel 4, whose receive digits are made unreadable.
    list[4].RxFre.set("ABCDEFGH");
    doc.RadioData.CHCount = 32000;
    auto& d = doc.RadioData.Features.DTMFSet;
    d.IDLen = 99;
    d.IDCode.set("**");
    d.BOTCode.Len = 40;
    d.BOTCode.Code.set("12345678901234567890");
    d.EOTCode.Len = -3;
    doc.RadioData.Features.OptFeat.VOXDelay = -1;
    doc.RadioData.Features.OptFeat.SqlLevel = 255;
    doc.FileHead.Flag = 7;
    doc.ModelCode = "LONGMODELCODE";

    PackImage(doc, image);
    EXPECT_EQ(0xF3, image[2048]); // slots 2 and 3 (CHNo 3 and 4) only
    EXPECT_EQ(0x5A, image[0xAC0]);
    EXPECT_EQ(0x5A, image[0xB0C]);
    EXPECT_EQ(0, image[2 * 16 + 8]);     // tone -1: none
    EXPECT_EQ(0, image[2 * 16 + 9]);     // tone 999: none
    // 77 & 3 = 1 in bits 0 and 1, and 9 & 3 = 1 shifted into bits 2 and 3, give 0x05.
    EXPECT_EQ(0x05, image[2 * 16 + 10]); // BusyLock 77 & 3, RxStep 9 & 3
    EXPECT_EQ(0x83, image[2 * 16 + 12]); // TxPower -1 & 3 beside CHSpacing 2
    EXPECT_EQ(0x80, image[2 * 16 + 15]); // direction 200 & 15, low nibble 0
    EXPECT_EQ(1000 & 0xFF, image[2 * 16 + 13]);
    EXPECT_EQ(0xF0, image[0x830]);   // SqlLevel, low bits 0
    // IDLen 99 is out of range and packs as 3.
    EXPECT_EQ(0x03, image[0x868]);   // IDLen 99 -> 3
    EXPECT_EQ(16, image[0x8C0 + 8]); // Len 40 held to 16
    EXPECT_EQ(0xFF, image[0x8C0 + 9]);
    EXPECT_EQ(0, image[0x8D0 + 8]); // Len -3 -> 0
    // The model code is cut to seven characters, leaving the version text at 2824 intact.
    EXPECT_EQ("LONGMOD", GetFieldText(image, 2816, 7, true, true));
    EXPECT_EQ('V', image[2824]);

    Document back(host);
    UnpackImage(back, image);
    // Only the two channels that were packed come back.
    EXPECT_EQ(2, back.RadioData.CHCount);
}

// Any 2832 bytes unpack to values the records can hold, and the result packs to an image
// that unpacks and packs again to the same bytes.
TEST(model_ImageRobustness, RandomImagesRoundTrip) {
    // A fixed seed makes any failing iteration repeatable.
    std::mt19937 rng(20240305);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        EEPImage raw;
        int mode = iteration % 3; // plain noise, mostly erased, mostly zero
        for (auto& b : raw) {
            int v = byte(rng);
            // In modes 1 and 2, about one byte in eight is random and the rest are 0xFF or 0x00.
            b = static_cast<std::uint8_t>(mode == 0 ? v : (v < 32 ? byte(rng) : (mode == 1 ? 0xFF : 0x00)));
        }
        FakeHost host;
        Document doc(host);
        doc.InitNewData();
        UnpackImage(doc, raw);

        const RadioDataRec& r = doc.RadioData;
        ASSERT_GE(r.CHCount, 0);
        ASSERT_LE(r.CHCount, kMaxChannels);
        for (int i = 0; i < r.CHCount; ++i) {
            const CHInfo& c = r.CHList[static_cast<std::size_t>(i)];
            ASSERT_GE(c.RxTone, 0);
            ASSERT_LE(c.RxTone, 282);
            ASSERT_GE(c.TxTone, 0);
            ASSERT_LE(c.TxTone, 282);
            ASSERT_LE(c.OffsetDir, 2);
            ASSERT_EQ(8u, c.RxFre.cut().size());
            ASSERT_EQ(7u, c.OffsetFre.cut().size());
        }
        const auto& d = r.Features.DTMFSet;
        ASSERT_TRUE(d.IDLen >= 3 && d.IDLen <= 10);
        for (const DTMFCode* code : {&d.BOTCode, &d.EOTCode, &d.StunCode, &d.KillCode, &d.GroupCodes[7]})
            ASSERT_TRUE(code->Len >= 0 && code->Len <= 16);
        ASSERT_LE(r.Features.OptFeat.VOXDelay, 3);

        // The first pack starts from the raw bytes, so whatever packing leaves alone keeps its
        // noise.
        EEPImage once = raw;
        PackImage(doc, once);
        Document doc2(host);
        UnpackImage(doc2, once);
        EEPImage twice = once;
        PackImage(doc2, twice);
        // Packing the re-read document over once must change nothing, so the records hold a fixed
        // point.
        ASSERT_EQ(once, twice) << "iteration " << iteration;
        ASSERT_TRUE(host.boxes.empty()) << "iteration " << iteration;
    }
}

} // namespace
} // namespace kx
