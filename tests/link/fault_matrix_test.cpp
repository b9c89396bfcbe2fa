// Seeded faults on the line: every run ends, and it ends either with exactly the radio's
// data or with a failure, never with a success over wrong data.

#include <gtest/gtest.h>

#include "link_bench.h"
#include "model/image.h"

namespace kx::test {
namespace {

struct Profile {
    const char* name;
    VirtualRadioOptions::Faults faults;
    bool forWrite; // an acknowledgement names no block, so a late one can stand in for a
                   // lost write frame: late replies and lost frames are not mixed on writes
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
    {"drops", make(0.05, 0, 0, 0, 0, 0), true},
    {"corruption", make(0, 0.08, 0, 0, 0, 0), true},
    {"lostIncoming", make(0, 0, 0.05, 0, 0, 0), true},
    {"staleAddresses", make(0, 0, 0, 0.1, 0, 0), false},
    {"resends", make(0, 0, 0, 0, 0.2, 0), true},
    {"lateReplies", make(0, 0, 0, 0, 0, 0.05), true},
    {"lateAndLost", make(0.03, 0.03, 0.03, 0.05, 0, 0.05), false},
    {"mixed", make(0.03, 0.03, 0.03, 0.03, 0.05, 0), true},
    {"silentMidway", make(0, 0, 0, 0, 0, 0, 60), true},
    {"endNeverAnswered", make(0.02, 0.02, 0, 0, 0, 0, -1, true), true},
    {"heavy", make(0.15, 0.15, 0.1, 0.1, 0.1, 0), true},
};

constexpr int kSeeds = 12;

void fill(VirtualRadio& radio, std::uint32_t seed) {
    auto& img = radio.image();
    for (int a = 0; a < 0x0B00; ++a)
        img[a] = static_cast<std::uint8_t>((a * 13 + seed * 7) & 0xFF);
    for (int a = 0; a < 16; ++a)
        radio.calibration()[a] = static_cast<std::uint8_t>(seed + a);
}

TEST(link_FaultMatrix, ReadNeverSucceedsWithWrongData) {
    int successes = 0, failures = 0;
    for (const auto& p : kProfiles) {
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(std::string(p.name) + " seed " + std::to_string(seed));
            VirtualRadioOptions opt;
            opt.faults = p.faults;
            opt.faults.seed = seed;
            Bench b(opt);
            fill(b.radio, seed);
            b.doc.FactoryMode = seed % 3 == 0;
            const auto before = b.doc.RadioData;
            b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok};
            b.xfer.mnuReadFromRadio();
            ASSERT_TRUE(b.run()) << "no settling";
            ASSERT_EQ(b.ui.results.size(), 1u);
            EXPECT_FALSE(b.port.isOpen());
            if (b.ui.results[0].second) {
                ++successes;
                EXPECT_EQ(b.xfer.comm().EEPImage, b.radio.image());
                if (b.doc.FactoryMode) {
                    EXPECT_EQ(b.doc.TestData, b.radio.calibration());
                }
                EXPECT_EQ(b.ui.readsApplied, 1);
            } else {
                ++failures;
                EXPECT_EQ(b.doc.RadioData, before);
                EXPECT_EQ(b.doc.DocFileName, "mine.dat");
            }
        }
    }
    // The matrix must exercise both outcomes, or it proves nothing.
    EXPECT_GT(successes, 20);
    EXPECT_GT(failures, 5);
}

TEST(link_FaultMatrix, WriteNeverSucceedsWithWrongData) {
    int successes = 0, failures = 0;
    for (const auto& p : kProfiles) {
        if (!p.forWrite) continue;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(std::string(p.name) + " seed " + std::to_string(seed));
            VirtualRadioOptions opt;
            opt.faults = p.faults;
            opt.faults.seed = seed;
            Bench b(opt);
            b.doc.AddChannel(static_cast<int>(seed), "446.00625");
            b.doc.AddChannel(100, "446.18750");
            b.doc.FactoryMode = seed % 3 == 0;
            for (int i = 0; i < 16; ++i)
                b.doc.TestData[i] = static_cast<std::uint8_t>(seed * 5 + i);
            EEPImage expected;
            ClearImage(expected);
            Document copy = b.doc;
            PackImage(copy, expected);
            expected[0x0B0C] = b.radio.image()[0x0B0C];
            const auto info = b.radio.info();
            b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok};
            b.xfer.mnuWriteToRadio();
            ASSERT_TRUE(b.run()) << "no settling";
            ASSERT_EQ(b.ui.results.size(), 1u);
            EXPECT_EQ(b.radio.info(), info);
            EXPECT_EQ(b.radio.writesToInfoArea(), 0);
            if (b.ui.results[0].second) {
                ++successes;
                EXPECT_EQ(b.radio.image(), expected);
                if (b.doc.FactoryMode) {
                    EXPECT_EQ(b.radio.calibration(), b.doc.TestData);
                }
            } else {
                ++failures;
            }
        }
    }
    EXPECT_GT(successes, 20);
    EXPECT_GT(failures, 5);
}

TEST(link_FaultMatrix, RadioInfoReadNeverSucceedsWithWrongData) {
    for (const auto& p : kProfiles) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(p.name) + " seed " + std::to_string(seed));
            VirtualRadioOptions opt;
            opt.faults = p.faults;
            opt.faults.seed = seed;
            Bench b(opt);
            for (std::size_t i = 0; i < b.radio.info().size(); ++i)
                b.radio.info()[i] = static_cast<std::uint8_t>(i * 3 + seed);
            b.host.scripted[9008] = {MsgAnswer::Retry, MsgAnswer::Retry};
            b.xfer.ReadRMGDataFromRadio();
            ASSERT_TRUE(b.run());
            ASSERT_EQ(b.ui.results.size(), 1u);
            if (b.ui.results[0].second) {
                EXPECT_EQ(b.xfer.comm().RadioInfoBuf, b.radio.info());
            }
        }
    }
}

} // namespace
} // namespace kx::test
