// Seeded faults on the line. The faults are drawn from a seeded generator, so every run is
// repeatable, and each run states the outcome that must hold: success with exactly the
// radio's data (a read) or exactly the document's image in the radio (a write), or failure
// because the radio did not answer - told by the failure prompt, with the document as it
// was. Never a success over wrong data, never a failure without its message.

#include <gtest/gtest.h>

#include <string>

#include "link_bench.h"
#include "model/image.h"

namespace kx::test {
namespace {

constexpr int kSeeds = 12;
constexpr int kInfoSeeds = 4;

struct Profile {
    const char* name;
    VirtualRadioOptions::Faults faults;
    // The outcome of each seed 1, 2, ...: 'S' success, 'F' failure for want of an answer,
    // '-' not run. An acknowledgement names no block, so a late one can stand in for a lost
    // write frame: late replies and lost frames are not mixed on writes.
    const char* read;
    const char* write;
    const char* info; // the radio information read prompts at the first time-out
};

VirtualRadioOptions::Faults make(double drop, double corrupt, double dropIn, double wrongAddr, double resend,
                                 double delay, int silentAfter = -1, bool ignoreEnd = false) {
    VirtualRadioOptions::Faults f;
    f.dropRate = drop;
    f.corruptRate = corrupt;
    f.dropIncomingRate = dropIn;
    f.wrongAddressRate = wrongAddr;
    f.resendRate = resend;
    f.delayRate = delay;
    f.silentAfterFrames = silentAfter;
    f.ignoreEnd = ignoreEnd;
    return f;
}

const Profile kProfiles[] = {
    {"drops", make(0.05, 0, 0, 0, 0, 0), "SSSSSSSSSSSS", "SSSSSSSSSSSS", "FSFF"},
    {"corruption", make(0, 0.08, 0, 0, 0, 0), "SSSSSSSSSSSS", "SSSSSSSSSSSS", "FFFF"},
    {"lostIncoming", make(0, 0, 0.05, 0, 0, 0), "SSSSSSSSSSSS", "SSSSSSSSSSSS", "FSFF"},
    {"staleAddresses", make(0, 0, 0, 0.1, 0, 0), "SSSSSSSSSSSS", "------------", "FSFF"},
    {"resends", make(0, 0, 0, 0, 0.2, 0), "SSSSSSSSSSSS", "SSSSSSSSSSSS", "SSSS"},
    {"lateReplies", make(0, 0, 0, 0, 0, 0.05), "SSSSSSSSSSSS", "SSSSSSSSSSSS", "FSFF"},
    {"lateAndLost", make(0.03, 0.03, 0.03, 0.05, 0, 0.05), "SSSSFSSSSSSS", "------------", "FFFF"},
    {"mixed", make(0.03, 0.03, 0.03, 0.03, 0.05, 0), "SSSSSSSSSSSS", "SSSSSSSSSSSS", "FFFF"},
    {"silentMidway", make(0, 0, 0, 0, 0, 0, 60), "FFFFFFFFFFFF", "FFFFFFFFFFFF", "SSSS"},
    {"endNeverAnswered", make(0.02, 0.02, 0, 0, 0, 0, -1, true), "SSSSSSSSSSSS", "SSSSSSSSSSSS", "FSSF"},
    {"heavy", make(0.15, 0.15, 0.1, 0.1, 0.1, 0), "FFFFFFFFFFFF", "FFFFFFFFFFFF", "FFFF"},
};

void fill(VirtualRadio& radio, std::uint32_t seed) {
    auto& img = radio.image();
    for (int a = 0; a < 0x0B00; ++a)
        img[a] = static_cast<std::uint8_t>((a * 13 + seed * 7) & 0xFF);
    for (int a = 0; a < 16; ++a)
        radio.calibration()[a] = static_cast<std::uint8_t>(seed + a);
}

std::string runName(const Profile& p, std::uint32_t seed) {
    return std::string(p.name) + " seed " + std::to_string(seed);
}

// What every failed run must show: the radio went silent, the user was asked whether to
// try again (the scripted OKs, then Cancel), the radio was let go and the port closed.
void expectToldNoAnswer(const Bench& b, int prompts) {
    EXPECT_EQ(b.xfer.lastOutcome().failure, LinkFailure::NoAnswer);
    EXPECT_EQ(b.host.count(9008), prompts);
    EXPECT_EQ(b.sent.back().bytes, EndFrame());
    EXPECT_FALSE(b.port.isOpen());
}

TEST(link_FaultMatrix, ReadEndsAsStatedForEachSeed) {
    for (const auto& p : kProfiles) {
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            const char expected = p.read[seed - 1];
            SCOPED_TRACE(runName(p, seed));
            VirtualRadioOptions opt;
            opt.faults = p.faults;
            opt.faults.seed = seed;
            Bench b(opt);
            fill(b.radio, seed);
            b.doc.FactoryMode = seed % 3 == 0;
            const auto docBefore = b.doc.RadioData;
            const auto testDataBefore = b.doc.TestData;
            b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok};
            b.read();
            ASSERT_TRUE(b.run()) << "no settling";
            ASSERT_EQ(b.ui.results.size(), 1u);
            EXPECT_EQ(b.ui.results[0], std::make_pair(XferType::Read, expected == 'S'));
            EXPECT_FALSE(b.port.isOpen());
            if (expected == 'S') {
                EXPECT_EQ(b.xfer.lastOutcome().failure, LinkFailure::None);
                EXPECT_EQ(b.xfer.comm().EEPImage, b.radio.image());
                EXPECT_EQ(b.doc.TestData, b.doc.FactoryMode ? b.radio.calibration() : testDataBefore);
                EXPECT_EQ(b.host.count(9009), 1);
                EXPECT_EQ(b.ui.channelTableOn, "new.dat");
                EXPECT_EQ(b.doc.DocFileName, "new.dat");
            } else {
                expectToldNoAnswer(b, 4);
                EXPECT_EQ(b.host.count(9009), 0);
                EXPECT_EQ(b.ui.channelTableOn, "");
                EXPECT_EQ(b.doc.RadioData, docBefore);
                EXPECT_EQ(b.doc.DocFileName, "mine.dat");
            }
        }
    }
}

TEST(link_FaultMatrix, WriteEndsAsStatedForEachSeed) {
    for (const auto& p : kProfiles) {
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            const char expected = p.write[seed - 1];
            if (expected == '-') continue;
            SCOPED_TRACE(runName(p, seed));
            VirtualRadioOptions opt;
            opt.faults = p.faults;
            opt.faults.seed = seed;
            Bench b(opt);
            b.doc.AddChannel(static_cast<int>(seed), "446.00625");
            b.doc.AddChannel(100, "446.18750");
            b.doc.FactoryMode = seed % 3 == 0;
            for (int i = 0; i < 16; ++i)
                b.doc.TestData[i] = static_cast<std::uint8_t>(seed * 5 + i);
            EEPImage packed;
            ClearImage(packed);
            Document copy = b.doc;
            PackImage(copy, packed);
            packed[0x0B0C] = b.radio.image()[0x0B0C];
            const auto info = b.radio.info();
            b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok};
            b.write();
            ASSERT_TRUE(b.run()) << "no settling";
            ASSERT_EQ(b.ui.results.size(), 1u);
            EXPECT_EQ(b.ui.results[0], std::make_pair(XferType::Write, expected == 'S'));
            EXPECT_EQ(b.radio.info(), info);
            EXPECT_EQ(b.radio.writesToInfoArea(), 0);
            EXPECT_FALSE(b.port.isOpen());
            if (expected == 'S') {
                EXPECT_EQ(b.xfer.lastOutcome().failure, LinkFailure::None);
                EXPECT_EQ(b.radio.image(), packed);
                if (b.doc.FactoryMode) {
                    EXPECT_EQ(b.radio.calibration(), b.doc.TestData);
                }
                EXPECT_EQ(b.host.count(9010), 1);
            } else {
                expectToldNoAnswer(b, 4);
                EXPECT_EQ(b.host.count(9010), 0);
            }
        }
    }
}

TEST(link_FaultMatrix, RadioInfoReadEndsAsStatedForEachSeed) {
    for (const auto& p : kProfiles) {
        for (std::uint32_t seed = 1; seed <= kInfoSeeds; ++seed) {
            const char expected = p.info[seed - 1];
            SCOPED_TRACE(runName(p, seed));
            VirtualRadioOptions opt;
            opt.faults = p.faults;
            opt.faults.seed = seed;
            Bench b(opt);
            for (std::size_t i = 0; i < b.radio.info().size(); ++i)
                b.radio.info()[i] = static_cast<std::uint8_t>(i * 3 + seed);
            const auto infoBefore = b.doc.RadioInfo;
            b.host.scripted[9008] = {MsgAnswer::Retry, MsgAnswer::Retry};
            b.readRadioInfo();
            ASSERT_TRUE(b.run());
            ASSERT_EQ(b.ui.results.size(), 1u);
            EXPECT_EQ(b.ui.results[0], std::make_pair(XferType::RadioInfo, expected == 'S'));
            if (expected == 'S') {
                EXPECT_EQ(b.xfer.comm().RadioInfoBuf, b.radio.info());
                ASSERT_TRUE(b.ui.radioInfoWindow);
            } else {
                expectToldNoAnswer(b, 3);
                EXPECT_FALSE(b.ui.radioInfoWindow);
                EXPECT_EQ(b.doc.RadioInfo, infoBefore);
            }
        }
    }
}

} // namespace
} // namespace kx::test
