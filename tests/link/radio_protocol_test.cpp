// The protocol engine against the virtual radio on a simulated line.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

#include "link_bench.h"
#include "model/image.h"

namespace kx::test {
namespace {

constexpr std::uint8_t kAck = 0x06;

// A recognisable radio image: every byte differs from its neighbours and from 0xFF, the
// identity area 0x0B00..0x0B0C stays as the options made it.
void fillPattern(VirtualRadio& radio) {
    auto& img = radio.image();
    for (int a = 0; a < 0x0B00; ++a)
        img[a] = static_cast<std::uint8_t>((a * 7 + 3) & 0xFF);
    for (int a = 0x0B0D; a < 0x0B10; ++a)
        img[a] = static_cast<std::uint8_t>(a & 0x7F);
}

Bytes handshake() {
    return HandshakeFrame();
}
Bytes ident() {
    return IdentRequestFrame();
}
Bytes readAt(int addr) {
    return ReadFrame(addr);
}

bool isWriteAt(const Bytes& f, int addr) {
    return f.size() == 22 && f[0] == 'W' && ((f[1] << 8) | f[2]) == addr;
}

// Removes the radio's answer (everything after the echo) to frames matching pred.
LineFilter silenceWhen(std::function<bool(const Bytes&)> pred) {
    return [pred](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (pred(sent) && out.size() > 1) out.resize(1);
    };
}

TEST(link_FrameChecksum, KnownFrames) {
    std::array<std::uint8_t, 16> ff;
    ff.fill(0xFF);
    Bytes write0 = WriteFrame(0x0000, ff);
    Bytes expected{0x57, 0x00, 0x00, 0x10};
    expected.insert(expected.end(), 16, 0xFF);
    expected.push_back(0x00);
    expected.push_back(0x06);
    EXPECT_EQ(write0, expected);

    Bytes reply = DataReplyFrame(0x0B30, ff);
    ASSERT_EQ(reply.size(), 22u);
    EXPECT_EQ(reply[20], 0x3B);
    EXPECT_EQ(reply[21], kAck);

    // The radio computes the same for its erased password block.
    VirtualRadio radio;
    radio.feed(HandshakeFrame());
    auto out = radio.feed(ReadFrame(0x0B30));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].bytes, reply);
}

TEST(link_VirtualRadio, AnswersLikeTheRadio) {
    VirtualRadio radio(
        {.model = "KX517", .band = 4, .version = "V200", .flags = 0x05, .password = "", .faults = {}});
    EXPECT_TRUE(radio.feed(ident()).size() == 1) << "nothing but the handshake before programming mode";
    auto hs = radio.feed(handshake());
    ASSERT_EQ(hs.size(), 2u);
    EXPECT_EQ(hs[0].bytes, handshake()) << "the cable echo comes first";
    EXPECT_EQ(hs[1].bytes, (Bytes{0x5A, 0x57, 0x06}));
    auto id = radio.feed(ident());
    ASSERT_EQ(id.size(), 2u);
    EXPECT_EQ(id[1].bytes, (Bytes{'P', 'K', 'X', '5', '1', '7', 0, 0, 4, 'V', '2', '0', '0', 0x05, 0, 0x06}));

    std::array<std::uint8_t, 16> data{};
    for (int i = 0; i < 16; ++i)
        data[i] = static_cast<std::uint8_t>(i);
    Bytes bad = WriteFrame(0x0100, data);
    bad[20] ^= 1;
    EXPECT_EQ(radio.feed(bad).back().bytes, Bytes{0x0A});
    EXPECT_EQ(radio.image()[0x0100], 0xFF);
    EXPECT_EQ(radio.feed(WriteFrame(0x0100, data)).back().bytes, Bytes{0x06});
    EXPECT_EQ(radio.image()[0x010F], 15);
    // A frame split over two feeds is still one frame; a long pause drops a partial one.
    Bytes r = ReadFrame(0x0100);
    EXPECT_EQ(radio.feed(std::span(r).first(2)).size(), 1u);
    EXPECT_EQ(radio.feed(std::span(r).subspan(2)).size(), 2u);
    EXPECT_EQ(radio.feed(std::span(r).first(2)).size(), 1u);
    EXPECT_EQ(radio.feed(std::span(r).subspan(2), 60).size(), 1u);

    int ends = 0;
    radio.onEnd = [&] { ++ends; };
    EXPECT_EQ(radio.feed(EndFrame()).back().bytes, Bytes{0x06});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(WireTimeMs(22), 23);
    EXPECT_EQ(WireTimeMs(0), 0);
}

TEST(link_Read, RoundTripBitForBit) {
    Bench b;
    fillPattern(b.radio);
    b.radio.info()[0x30] = 'S'; // SerialNo, not part of a read
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());

    EXPECT_EQ(b.host.count(9004), 1);
    EXPECT_EQ(b.host.count(9009), 1);
    ASSERT_EQ(b.ui.results.size(), 1u);
    EXPECT_EQ(b.ui.results[0], std::make_pair(XferType::Read, true));
    EXPECT_EQ(b.xfer.comm().EEPImage, b.radio.image());
    EXPECT_EQ(b.doc.DocFileName, "new.dat");
    EXPECT_TRUE(b.doc.IsNewDocument);
    EXPECT_EQ(b.ui.readsApplied, 1);
    EXPECT_EQ(b.ui.windowsClosed, 1);
    EXPECT_EQ(b.ui.progressOpened, 1);
    EXPECT_EQ(b.ui.progressClosed, 1);
    EXPECT_FALSE(b.port.isOpen());

    // Order on the wire: handshake, identity, password block, 177 blocks from 0, "END".
    ASSERT_EQ(b.sent.size(), 3u + 177u + 1u);
    EXPECT_EQ(b.sent.at(0).bytes, handshake());
    EXPECT_EQ(b.sent.at(1).bytes, ident());
    EXPECT_EQ(b.sent.at(2).bytes, readAt(0x0B30));
    for (int i = 0; i < 177; ++i)
        EXPECT_EQ(b.sent.at(3 + i).bytes, readAt(i * 16));
    EXPECT_EQ(b.sent.back().bytes, EndFrame());

    // Progress only grows and stops at 99 before the end.
    ASSERT_FALSE(b.ui.progress.empty());
    EXPECT_TRUE(std::is_sorted(b.ui.progress.begin(), b.ui.progress.end()));
    EXPECT_EQ(std::adjacent_find(b.ui.progress.begin() + 1, b.ui.progress.end()), b.ui.progress.end());
    EXPECT_EQ(b.ui.progress.back(), 99);
}

TEST(link_Write, ThenReadReturnsThePackedImage) {
    Bench b;
    b.doc.AddChannel(1, "446.00625");
    b.doc.AddChannel(9, "446.09375");
    const auto infoBefore = b.radio.info();
    EEPImage expected;
    ClearImage(expected);
    Document copy = b.doc;
    PackImage(copy, expected);
    expected[0x0B0C] = b.radio.image()[0x0B0C]; // the radio keeps its own flag byte

    b.xfer.mnuWriteToRadio();
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.ui.results.size(), 1u);
    EXPECT_TRUE(b.ui.results[0].second);
    EXPECT_EQ(b.host.count(9005), 1);
    EXPECT_EQ(b.host.count(9010), 1);
    EXPECT_EQ(b.radio.image(), expected);
    EXPECT_EQ(b.radio.info(), infoBefore);
    EXPECT_EQ(b.radio.writesToInfoArea(), 0);
    EXPECT_EQ(b.radio.endsTaken(), 1);
    EXPECT_EQ(b.saveData.active, false);
    EXPECT_EQ(b.sent.front().at, 100) << "the write starts 100 ms after the command";
    EXPECT_EQ(b.sent.at(2).bytes, readAt(0x0B30)) << "the password block is read, never written";
    EXPECT_TRUE(std::is_sorted(b.ui.progress.begin(), b.ui.progress.end()));
    EXPECT_EQ(b.ui.progress.back(), 99);

    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.ui.results.size(), 2u);
    EXPECT_TRUE(b.ui.results[1].second);
    EXPECT_EQ(b.xfer.comm().EEPImage, expected);
    ASSERT_EQ(b.doc.channelCount(), 2);
    EXPECT_EQ(b.doc.RadioData.CHList[1].CHNo, 9);
}

TEST(link_Transfers, CancelledConfirmationLeavesEverythingAlone) {
    Bench b;
    b.host.scripted[9004] = {MsgAnswer::Cancel};
    const auto before = b.doc.RadioData;
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.sent.empty());
    EXPECT_FALSE(b.port.isOpen());
    EXPECT_EQ(b.ui.progressOpened, 0);
    EXPECT_EQ(b.doc.RadioData, before);
    EXPECT_EQ(b.ui.results, (std::vector<std::pair<XferType, bool>>{{XferType::Read, false}}));
    EXPECT_FALSE(b.xfer.busy());
}

TEST(link_Transfers, PortThatWillNotOpen) {
    struct Case {
        PortError error;
        const char* says;
    } cases[] = {{PortError::Permission, "dialout"},
                 {PortError::Busy, "busy"},
                 {PortError::NotFound, "No such device"}};
    for (const auto& c : cases) {
        Bench b;
        b.port.failWith = c.error;
        b.xfer.mnuReadFromRadio();
        ASSERT_TRUE(b.run());
        EXPECT_TRUE(b.sent.empty());
        EXPECT_EQ(b.host.count(9004), 0) << "nothing is asked when the port does not open";
        EXPECT_TRUE(b.host.showedText(c.says));
        EXPECT_TRUE(b.host.showedText("EACCES")) << "the system's own text is appended";
        EXPECT_EQ(b.ui.results.size(), 1u);
        EXPECT_EQ(b.xfer.comm().xferType(), XferType::Idle);
    }
    EXPECT_EQ(PortErrorExplanation(PortError::None, "x"), "");
}

TEST(link_Transfers, PortReasonSpeaksTheUsersLanguage) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("kxlink-lang-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "language");
    std::ofstream(dir / "language" / "english.ini") << "[Msg]\n9068=Ask for dialout access\n";
    Language lang(dir.string());
    EXPECT_EQ(PortErrorExplanation(PortError::Permission, "EACCES", &lang),
              "Ask for dialout access (EACCES)");
    EXPECT_EQ(PortErrorExplanation(PortError::Busy, "", &lang).rfind("The serial port is busy", 0), 0u)
        << "a text missing from the file falls back to English";
    fs::remove_all(dir);
}

struct PasswordCase {
    const char* name;
    std::string radioPassword;
    std::string entered;
    std::optional<std::string> typed; // nothing: Cancel in the prompt
    bool success;
    int prompts;
};

class link_Password : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(link_Password, Read) {
    const auto& c = GetParam();
    VirtualRadioOptions opt;
    opt.password = c.radioPassword;
    Bench b(opt);
    b.xfer.comm().EnteredPassword = c.entered;
    b.ui.typedPassword = c.typed;
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.ui.results.size(), 1u);
    EXPECT_EQ(b.ui.results[0].second, c.success);
    EXPECT_EQ(b.ui.passwordAsked, c.prompts);
    EXPECT_EQ(b.host.showedText("PassWord Failure!"), !c.success);
    if (!c.success) {
        EXPECT_EQ(b.doc.DocFileName, "mine.dat");
        EXPECT_EQ(b.sent.back().bytes, EndFrame()) << "a failure lets the radio go with END";
        EXPECT_EQ(b.firstIndex(readAt(0)), -1) << "no block is read";
    }
    if (c.typed) {
        EXPECT_EQ(b.xfer.comm().EnteredPassword, *c.typed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, link_Password,
    ::testing::Values(PasswordCase{"none", "", "", std::nullopt, true, 0},
                      PasswordCase{"preset", "1234", "1234", std::nullopt, true, 0},
                      PasswordCase{"trailingBlanks", "12  ", "12", std::nullopt, true, 0},
                      PasswordCase{"promptRight", "ab12", "", std::string("ab12"), true, 1},
                      PasswordCase{"caseMatters", "ab12", "AB12", std::string("AB12"), false, 1},
                      PasswordCase{"promptWrong", "1234", "", std::string("9999"), false, 1},
                      PasswordCase{"promptCancel", "1234", "77", std::nullopt, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(link_Identity, ModelMismatchNamesBothCodes) {
    VirtualRadioOptions opt;
    opt.model = "KX999";
    Bench b(opt);
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_FALSE(b.ui.results.at(0).second);
    EXPECT_TRUE(b.host.showedText("\r\nPC is KX517\r\nRadio is KX999"));
    EXPECT_EQ(b.firstIndex(readAt(0)), -1);
    EXPECT_EQ(b.doc.DocFileName, "mine.dat");
}

TEST(link_Identity, BandMismatchFailsSilently) {
    VirtualRadioOptions opt;
    opt.band = 3;
    Bench b(opt);
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_FALSE(b.ui.results.at(0).second);
    ASSERT_EQ(b.host.shown.size(), 1u) << "only the confirmation was shown";
    EXPECT_EQ(b.host.shown[0].id, 9004);
}

TEST(link_Identity, VersionMismatchAsksToSwitch) {
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        VirtualRadioOptions opt;
        opt.version = "V201";
        Bench b(opt);
        b.host.scripted[0] = {answer};
        b.xfer.mnuReadFromRadio();
        ASSERT_TRUE(b.run());
        EXPECT_FALSE(b.ui.results.at(0).second);
        const std::string question = VersionTable::MismatchText(b.lang, "V200", "V201", 0);
        ASSERT_GE(b.host.shown.size(), 2u);
        EXPECT_EQ(b.host.shown[1].text, question);
        EXPECT_EQ(b.host.shown[1].buttons, MsgButtons::YesNo);
        // Yes hands the version to the version manager, which finds no installed version.
        EXPECT_EQ(b.host.count(9063), answer == MsgAnswer::Yes ? 1 : 0);
        EXPECT_EQ(b.firstIndex(readAt(0)), -1);
    }
}

TEST(link_Identity, CopiedIntoTheImageAndFlags) {
    VirtualRadioOptions opt;
    opt.flags = 0x03;
    Bench b(opt);
    b.doc.SetFlags = {0, 0, 1, 0};
    b.radio.image()[0x0B0C] = 0x03;
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.xfer.comm().IdentModel(), "KX517");
    EXPECT_EQ(b.xfer.comm().IdentVersion(), "V200");
    EXPECT_EQ(b.xfer.comm().IdentFlags(), 0x03);
    EXPECT_EQ(b.doc.RadioCaps, (std::array<Byte, 4>{0, 0, 1, 1}));
    EXPECT_EQ(b.doc.SetFlags, (std::array<Byte, 4>{0, 0, 1, 1}));
}

TEST(link_Write, RefusedByRadioFlags) {
    struct Case {
        std::uint8_t flags;
        int message; // 0: no refusal
    } cases[] = {{0x08, 9031}, {0x0C, 9031}, {0x04, 9032}, {0x03, 0}, {0xF0, 0}};
    for (const auto& c : cases) {
        VirtualRadioOptions opt;
        opt.flags = c.flags;
        Bench b(opt);
        const auto before = b.radio.image();
        b.xfer.mnuWriteToRadio();
        ASSERT_TRUE(b.run());
        SCOPED_TRACE(static_cast<int>(c.flags));
        EXPECT_EQ(b.ui.results.at(0).second, c.message == 0);
        EXPECT_EQ(b.host.count(9031), c.message == 9031 ? 1 : 0);
        EXPECT_EQ(b.host.count(9032), c.message == 9032 ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(b.radio.image(), before) << "nothing written";
            EXPECT_EQ(b.firstIndex(readAt(0x0B30)), -1) << "refused right after the identity";
        }
    }
}

TEST(link_Reply, EchoMissingOrShiftedIsRejected) {
    const std::function<void(std::vector<RadioChunk>&)> damages[] = {
        [](std::vector<RadioChunk>& out) { out.erase(out.begin()); },                       // no echo
        [](std::vector<RadioChunk>& out) { out[0].bytes.insert(out[0].bytes.begin(), 0); }, // echo one longer
        [](std::vector<RadioChunk>& out) { out[0].bytes.pop_back(); },                      // echo one short
    };
    for (const auto& damage : damages) {
        Bench b;
        b.filter = [&](const Bytes&, std::vector<RadioChunk>& out) { damage(out); };
        b.xfer.mnuReadFromRadio();
        ASSERT_TRUE(b.run());
        EXPECT_EQ(b.sentCount(handshake()), 4);
        EXPECT_EQ(b.sentCount(ident()), 0);
        EXPECT_EQ(b.host.count(9008), 1);
        EXPECT_FALSE(b.ui.results.at(0).second);
    }
}

TEST(link_Reply, StaleAddressIgnoredThenRetried) {
    Bench b;
    fillPattern(b.radio);
    bool once = false;
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (sent == readAt(0x0100) && !once) {
            once = true;
            std::array<std::uint8_t, 16> old;
            std::copy_n(b.radio.image().begin() + 0x00F0, 16, old.begin());
            out[1].bytes = DataReplyFrame(0x00F0, old);
        }
    };
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    auto t = b.sentTimes(readAt(0x0100));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1] - t[0], 150);
    EXPECT_EQ(b.xfer.comm().EEPImage, b.radio.image());
}

TEST(link_Reply, ResendRequestRepeatsAtOnceWithoutBudget) {
    Bench b;
    int asked = 0;
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (isWriteAt(sent, 0x0200) && asked < 6) {
            ++asked;
            out[1].bytes = {0x0A};
        }
    };
    b.xfer.mnuWriteToRadio();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    std::vector<long> times;
    for (const auto& f : b.sent)
        if (isWriteAt(f.bytes, 0x0200)) times.push_back(f.at);
    ASSERT_EQ(times.size(), 7u);
    EXPECT_EQ(times.front(), times.back()) << "no time-out between the repeats";
}

TEST(link_Reply, EndUnansweredOrRefusedIsSuccess) {
    // Unanswered, or answered with a resend request that only a write frame can get.
    for (bool refuse : {false, true}) {
        VirtualRadioOptions opt;
        opt.faults.ignoreEnd = !refuse;
        Bench b(opt);
        if (refuse) {
            b.filter = [](const Bytes& sent, std::vector<RadioChunk>& out) {
                if (sent == EndFrame()) out.at(1).bytes = {0x0A};
            };
        }
        b.xfer.mnuReadFromRadio();
        ASSERT_TRUE(b.run());
        EXPECT_TRUE(b.ui.results.at(0).second);
        EXPECT_EQ(b.sentCount(EndFrame()), 1);
        EXPECT_EQ(b.host.count(9008), 0);
        EXPECT_EQ(b.clock.now, b.sentTimes(EndFrame()).at(0) + 150 + 500) << "time-out, then the unpack";
    }
}

// Time-out budgets: which answer goes missing, how often each frame is then sent before
// the failure prompt.
struct BudgetCase {
    const char* name;
    XferType type;
    std::function<bool(const Bytes&)> silent;
    Bytes counted;
    int attempts;
    int handshakes;
};

TEST(link_Budget, ExactAttemptsThenFailurePrompt) {
    const BudgetCase cases[] = {
        {"handshake", XferType::Read, [](const Bytes&) { return true; }, handshake(), 4, 4},
        {"identity", XferType::Read, [](const Bytes& f) { return f == ident(); }, ident(), 3, 3},
        {"password", XferType::Write, [](const Bytes& f) { return f == readAt(0x0B30); }, readAt(0x0B30), 3,
         1},
        {"readBlock", XferType::Read, [](const Bytes& f) { return f == readAt(0x0500); }, readAt(0x0500), 4,
         1},
        {"infoBlock", XferType::RadioInfo, [](const Bytes& f) { return f == readAt(0x0B40); }, readAt(0x0B40),
         1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.filter = silenceWhen(c.silent);
        if (c.type == XferType::Read) b.xfer.mnuReadFromRadio();
        if (c.type == XferType::Write) b.xfer.mnuWriteToRadio();
        if (c.type == XferType::RadioInfo) b.xfer.ReadRMGDataFromRadio();
        ASSERT_TRUE(b.run());
        EXPECT_EQ(b.sentCount(c.counted), c.attempts);
        EXPECT_EQ(b.sentCount(handshake()), c.handshakes);
        ASSERT_EQ(b.host.count(9008), 1);
        EXPECT_EQ(b.host.shown.back().buttons,
                  c.type == XferType::RadioInfo ? MsgButtons::RetryCancel : MsgButtons::OkCancel);
        EXPECT_FALSE(b.ui.results.at(0).second);
        EXPECT_EQ(b.sent.back().bytes, EndFrame());
        auto t = b.sentTimes(c.counted);
        for (std::size_t i = 1; i < t.size() && c.counted != ident(); ++i)
            EXPECT_EQ(t[i] - t[i - 1], 150);
    }
}

TEST(link_Budget, OkRestartsWithoutRefillingBlockBudgets) {
    Bench b;
    b.filter = silenceWhen([](const Bytes& f) { return f == readAt(0x0500); });
    b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Cancel};
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.host.count(9008), 2);
    EXPECT_EQ(b.sentCount(handshake()), 2);
    EXPECT_EQ(b.sentCount(readAt(0x0000)), 2) << "OK starts again from the first block";
    EXPECT_EQ(b.sentCount(readAt(0x0500)), 4 + 1) << "the spent budget of the block stays spent";
    EXPECT_NE(std::find(b.ui.progress.begin() + 1, b.ui.progress.end(), 0), b.ui.progress.end())
        << "the restart shows 0% again";
    EXPECT_FALSE(b.ui.results.at(0).second);
    EXPECT_EQ(b.doc.DocFileName, "mine.dat");
    EXPECT_EQ(b.ui.readsApplied, 0);
}

TEST(link_Budget, SilentRadioOkThenCancel) {
    VirtualRadioOptions opt;
    opt.faults.silentAfterFrames = 0;
    Bench b(opt);
    const auto before = b.doc.RadioData;
    b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Cancel};
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.sentCount(handshake()), 8);
    EXPECT_EQ(b.sentTimes(handshake())[3], 450);
    EXPECT_EQ(b.clock.now, 1200);
    EXPECT_EQ(b.doc.RadioData, before);
    EXPECT_EQ(b.doc.DocFileName, "mine.dat");
}

TEST(link_RadioInfo, ReadsThirtyTwoBlocksWithoutConfirmation) {
    Bench b;
    fillPattern(b.radio);
    const char serial[] = "SN-0042";
    std::copy_n(serial, 7, b.radio.info().begin() + 48);
    b.radio.info()[48 + 7] = 0;
    b.xfer.ReadRMGDataFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    EXPECT_TRUE(b.host.shown.empty()) << "no confirmation, no message";
    EXPECT_EQ(b.ui.progressOpened, 0);
    EXPECT_EQ(b.ui.radioInfoShown, 1);
    ASSERT_EQ(b.sent.size(), 2u + 32u + 1u);
    EXPECT_EQ(b.sent.at(1).bytes, ident());
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(b.sent.at(2 + i).bytes, readAt(0x0B00 + i * 16));
    EXPECT_EQ(b.xfer.comm().RadioInfoBuf, b.radio.info());
    EXPECT_EQ(b.doc.RadioInfo.SerialNo, "SN-0042");
    EXPECT_EQ(b.doc.RadioInfo.RadioModel, "KX517");
}

TEST(link_RadioInfo, RetryAfterHandshakeFailurePromptsAgainAtOnce) {
    VirtualRadioOptions opt;
    opt.faults.silentAfterFrames = 0;
    Bench b(opt);
    b.host.scripted[9008] = {MsgAnswer::Retry, MsgAnswer::Cancel};
    b.xfer.ReadRMGDataFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.host.count(9008), 2);
    EXPECT_EQ(b.sentCount(handshake()), 5) << "Retry does not refill the handshake budget";
    EXPECT_FALSE(b.ui.results.at(0).second);
}

TEST(link_Factory, CalibrationBlockRead) {
    Bench b;
    b.doc.FactoryMode = true;
    for (int i = 0; i < 16; ++i)
        b.radio.calibration()[i] = static_cast<std::uint8_t>(0x40 + i);
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    EXPECT_EQ(b.doc.TestData, b.radio.calibration());
    EXPECT_EQ(b.firstIndex(readAt(0x1FF0)), 3) << "right after the password block";
    EXPECT_EQ(b.firstIndex(readAt(0x0000)), 4);
}

TEST(link_Factory, CalibrationBlockWrite) {
    Bench b;
    b.doc.FactoryMode = true;
    for (int i = 0; i < 16; ++i)
        b.doc.TestData[i] = static_cast<std::uint8_t>(i + 1);
    b.xfer.mnuWriteToRadio();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    EXPECT_EQ(b.doc.TestData[15], 0xA5);
    EXPECT_EQ(b.radio.calibration(), b.doc.TestData);
    EXPECT_TRUE(isWriteAt(b.sent.at(3).bytes, 0x1FF0));
    EXPECT_TRUE(isWriteAt(b.sent.at(4).bytes, 0x0000));
}

TEST(link_Factory, CalibrationBlockHasItsOwnBudget) {
    Bench b;
    b.doc.FactoryMode = true;
    b.filter = silenceWhen([](const Bytes& f) { return f == readAt(0x1FF0); });
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.sentCount(readAt(0x1FF0)), 4);
    EXPECT_EQ(b.host.count(9008), 1);
    EXPECT_EQ(b.firstIndex(readAt(0x0000)), -1);
    EXPECT_EQ(b.doc.TestData, TestDataBytes{});
}

TEST(link_Factory, CalibrationReplyOutsideFactoryModeIsNotTaken) {
    // A reply for 0x1FF0 in place of an image block must not count as that block.
    Bench b;
    fillPattern(b.radio);
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (sent == readAt(0x0300)) {
            std::array<std::uint8_t, 16> d{};
            out[1].bytes = DataReplyFrame(0x1FF0, d);
        }
    };
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_FALSE(b.ui.results.at(0).second);
    EXPECT_EQ(b.sentCount(readAt(0x0300)), 4);
    EXPECT_EQ(b.firstIndex(readAt(0x0310)), -1);
}

TEST(link_Cancel, EndsAfterTheFrameInFlight) {
    for (XferType type : {XferType::Read, XferType::Write}) {
        Bench b;
        fillPattern(b.radio);
        const auto radioBefore = b.radio.image();
        b.ui.onProgress = [&](int p) {
            if (p >= 10) b.xfer.requestCancel();
        };
        if (type == XferType::Read)
            b.xfer.mnuReadFromRadio();
        else
            b.xfer.mnuWriteToRadio();
        ASSERT_TRUE(b.run());
        EXPECT_FALSE(b.ui.results.at(0).second);
        EXPECT_EQ(b.host.count(9008), 0);
        EXPECT_EQ(b.sent.back().bytes, EndFrame());
        EXPECT_LT(b.sent.size(), 40u);
        EXPECT_EQ(b.doc.DocFileName, "mine.dat");
        EXPECT_EQ(b.ui.readsApplied, 0);
        EXPECT_EQ(b.ui.progressClosed, 1);
        if (type == XferType::Read) {
            EXPECT_EQ(b.radio.image(), radioBefore);
        }
    }
}

TEST(link_Cancel, WhileEndIsInFlightStillFails) {
    Bench b;
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>&) {
        if (sent == EndFrame()) b.xfer.requestCancel();
    };
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_FALSE(b.ui.results.at(0).second);
    EXPECT_EQ(b.ui.readsApplied, 0);
    EXPECT_EQ(b.doc.DocFileName, "mine.dat");
}

TEST(link_Prompt, EventsDuringAPromptAreIgnored) {
    // While 9008 is open the line keeps talking (a late reply, a stray time-out); none of
    // it may move the transfer.
    Bench b;
    b.filter = silenceWhen([](const Bytes& f) { return f == readAt(0x0040); });
    b.host.onShow = [&] {
        if (b.host.shown.back().id != 9008) return;
        b.port.rx = {0x57};
        b.port.onDataReceived();
        b.xfer.comm().onWaitTimer();
    };
    b.xfer.mnuReadFromRadio();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.host.count(9008), 1);
    EXPECT_EQ(b.sentCount(readAt(0x0040)), 4);
    EXPECT_FALSE(b.ui.results.at(0).second);
}

} // namespace
} // namespace kx::test
