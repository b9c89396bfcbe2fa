// The protocol engine against the virtual radio on a simulated line.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

#include "link/failure_text.h"
#include "link_bench.h"
#include "model/band.h"
#include "model/image.h"
#include "storage/datafile.h"
#include "storage/file_io.h"

namespace kx::test {
namespace {

// Acknowledgement byte. The radio answers an accepted write frame or END with it alone, and a data
// reply ends with it, as the checksum test below checks at byte 21.
constexpr std::uint8_t kAck = 0x06;

// A recognisable radio image: every byte differs from its neighbours and from 0xFF, the
// identity area 0x0B00..0x0B0C stays as the options made it.
void fillPattern(VirtualRadio& radio) {
    // Each byte below 0x0B00 gets (a * 7 + 3) & 0xFF, so neighbouring bytes always differ by 7
    // modulo 256; for example, address 0x10 holds 0x73. A block that lands at the wrong address
    // then shows up as a mismatch.
    auto& img = radio.image();
    for (int a = 0; a < 0x0B00; ++a)
        img[a] = static_cast<std::uint8_t>((a * 7 + 3) & 0xFF);
    // Bytes 0x0B0D..0x0B0F get their own address masked to 7 bits (0x0B0D gives 0x0D). They lie in
    // the last of the 177 blocks a read fetches, so they are compared too, while 0x0B00..0x0B0C
    // keep what the options put there.
    for (int a = 0x0B0D; a < 0x0B10; ++a)
        img[a] = static_cast<std::uint8_t>(a & 0x7F);
}

// Short names for the frames the tests search for in b.sent. Frames are compared byte for byte.
Bytes handshake() {
    return HandshakeFrame();
}
Bytes ident() {
    return IdentRequestFrame();
}
Bytes readAt(int addr) {
    return ReadFrame(addr);
}

// A write frame is 22 bytes: 'W', the address high byte then low byte, and then the rest of the
// frame. For 0x0200, f[1] is 0x02 and f[2] is 0x00.
bool isWriteAt(const Bytes& f, int addr) {
    return f.size() == 22 && f[0] == 'W' && ((f[1] << 8) | f[2]) == addr;
}

// Removes the radio's answer (everything after the echo) to frames matching pred.
LineFilter silenceWhen(std::function<bool(const Bytes&)> pred) {
    // Keeps only the first chunk, the cable echo, so the engine hears its own frame come back and
    // then nothing. An answer of one chunk or less passes unchanged.
    return [pred](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (pred(sent) && out.size() > 1) out.resize(1);
    };
}

TEST(link_FrameChecksum, KnownFrames) {
    std::array<std::uint8_t, 16> ff;
    ff.fill(0xFF);
    // All-0xFF data written at 0x0000 gives the bytes 'W', 0x00, 0x00, 0x10, sixteen 0xFF,
    // checksum 0x00, and then the acknowledgement byte.
    Bytes write0 = WriteFrame(0x0000, ff);
    Bytes expected{0x57, 0x00, 0x00, 0x10};
    expected.insert(expected.end(), 16, 0xFF);
    expected.push_back(0x00);
    expected.push_back(0x06);
    EXPECT_EQ(write0, expected);

    // The expected checksums match the low byte of the sum of the address, length and data bytes.
    // Here 0x0B + 0x30 + 0x10 + 16 * 0xFF = 0x103B gives 0x3B, and for the frame above 0x10 + 16 *
    // 0xFF = 0x1000 gives 0x00.
    Bytes reply = DataReplyFrame(0x0B30, ff);
    ASSERT_EQ(reply.size(), 22u);
    EXPECT_EQ(reply[20], 0x3B);
    EXPECT_EQ(reply[21], kAck);

    // The radio computes the same for its erased password block.
    VirtualRadio radio;
    // The handshake comes first because the radio answers only with the echo until it is in
    // programming mode. out[0] is that echo and out[1] is the data reply.
    radio.feed(HandshakeFrame());
    auto out = radio.feed(ReadFrame(0x0B30));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].bytes, reply);
}

TEST(link_VirtualRadio, AnswersLikeTheRadio) {
    // Fixed options, so the identity reply below can be spelled out byte by byte.
    VirtualRadio radio(
        {.model = "KX517", .band = 4, .version = "V200", .flags = 0x05, .password = "", .faults = {}});
    // An identity request before the handshake gets the echo and nothing else.
    EXPECT_TRUE(radio.feed(ident()).size() == 1) << "nothing but the handshake before programming mode";
    auto hs = radio.feed(handshake());
    ASSERT_EQ(hs.size(), 2u);
    EXPECT_EQ(hs[0].bytes, handshake()) << "the cable echo comes first";
    EXPECT_EQ(hs[1].bytes, (Bytes{0x5A, 0x57, 0x06}));
    auto id = radio.feed(ident());
    ASSERT_EQ(id.size(), 2u);
    // Identity reply: 'P', the model padded with zeros to seven bytes, the band, the version, the
    // flags byte, a zero and the acknowledgement.
    EXPECT_EQ(id[1].bytes, (Bytes{'P', 'K', 'X', '5', '1', '7', 0, 0, 4, 'V', '2', '0', '0', 0x05, 0, 0x06}));

    std::array<std::uint8_t, 16> data{};
    for (int i = 0; i < 16; ++i)
        data[i] = static_cast<std::uint8_t>(i);
    // Flipping one bit of the checksum makes the radio answer 0x0A (a resend request) and store
    // nothing, so address 0x0100 keeps its 0xFF. The same frame with the right checksum is
    // acknowledged and stored.
    Bytes bad = WriteFrame(0x0100, data);
    bad[20] ^= 1;
    EXPECT_EQ(radio.feed(bad).back().bytes, Bytes{0x0A});
    EXPECT_EQ(radio.image()[0x0100], 0xFF);
    EXPECT_EQ(radio.feed(WriteFrame(0x0100, data)).back().bytes, Bytes{0x06});
    EXPECT_EQ(radio.image()[0x010F], 15);
    // A frame split over two feeds is still one frame; a long pause drops a partial one.
    Bytes r = ReadFrame(0x0100);
    // The first two bytes get only their echo. The other 20 complete the frame, so a second chunk,
    // the reply, follows.
    EXPECT_EQ(radio.feed(std::span(r).first(2)).size(), 1u);
    EXPECT_EQ(radio.feed(std::span(r).subspan(2)).size(), 2u);
    EXPECT_EQ(radio.feed(std::span(r).first(2)).size(), 1u);
    // The same split with a 60 ms gap before the second part: the radio has dropped the partial
    // frame, and the rest gets only its echo.
    EXPECT_EQ(radio.feed(std::span(r).subspan(2), 60).size(), 1u);

    int ends = 0;
    // onEnd counts how many times the radio takes END.
    radio.onEnd = [&] { ++ends; };
    EXPECT_EQ(radio.feed(EndFrame()).back().bytes, Bytes{0x06});
    EXPECT_EQ(ends, 1);
    // The wire time of a 22-byte frame is 23 ms, and zero bytes take no time.
    EXPECT_EQ(WireTimeMs(22), 23);
    EXPECT_EQ(WireTimeMs(0), 0);
}

TEST(link_Read, RoundTripBitForBit) {
    Bench b;
    fillPattern(b.radio);
    // The info area lies outside the blocks a read fetches.
    b.radio.info()[0x30] = 'S'; // SerialNo, not part of a read
    b.read();
    ASSERT_TRUE(b.run());

    // One read confirmation (9004) and one success message (9009).
    EXPECT_EQ(b.host.count(9004), 1);
    EXPECT_EQ(b.host.count(9009), 1);
    ASSERT_EQ(b.ui.results.size(), 1u);
    EXPECT_EQ(b.ui.results[0], std::make_pair(XferType::Read, true));
    EXPECT_EQ(b.xfer.comm().EEPImage, b.radio.image());
    EXPECT_EQ(b.doc.DocFileName, "new.dat");
    EXPECT_TRUE(b.doc.IsNewDocument);
    EXPECT_EQ(b.ui.channelTableOn, "new.dat");
    // A successful read closes every editor window, and the channel table opens on the new
    // document.
    EXPECT_FALSE(b.ui.editorsOpen);
    EXPECT_TRUE(b.ui.progressWasShown);
    EXPECT_FALSE(b.ui.progressVisible);
    // The progress window closed after showing 99 and not 100.
    EXPECT_EQ(b.ui.progressShows, 99) << "the last percentage shown before the window closed";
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
    // Starting from the second entry, no percentage repeats. Only the opening value may appear
    // twice.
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
    // The image is packed from a copy, so b.doc stays exactly as the write will find it.
    Document copy = b.doc;
    PackImage(copy, expected);
    // The packed image takes the radio's own byte at 0x0B0C, because the radio keeps that byte
    // after a write.
    expected[0x0B0C] = b.radio.image()[0x0B0C]; // the radio keeps its own flag byte

    b.write();
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.ui.results.size(), 1u);
    EXPECT_TRUE(b.ui.results[0].second);
    EXPECT_EQ(b.host.count(9005), 1);
    EXPECT_EQ(b.host.count(9010), 1);
    EXPECT_EQ(b.radio.image(), expected);
    EXPECT_EQ(b.radio.info(), infoBefore);
    // A write never touches the info area: both its bytes and its write counter are unchanged.
    EXPECT_EQ(b.radio.writesToInfoArea(), 0);
    EXPECT_EQ(b.radio.endsTaken(), 1);
    // The first frame leaves at simulated time 0 because the editors commit at once. Nothing waits
    // for a timer before the handshake.
    EXPECT_EQ(b.sent.front().at, 0) << "the write starts at once: the editors have committed";
    EXPECT_EQ(b.sent.at(2).bytes, readAt(0x0B30)) << "the password block is read, never written";
    EXPECT_TRUE(std::is_sorted(b.ui.progress.begin(), b.ui.progress.end()));
    EXPECT_EQ(b.ui.progress.back(), 99);

    // Reading back on the same bench must return the packed image, and it must unpack into the two
    // channels.
    b.read();
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.ui.results.size(), 2u);
    EXPECT_TRUE(b.ui.results[1].second);
    EXPECT_EQ(b.xfer.comm().EEPImage, expected);
    ASSERT_EQ(b.doc.channelCount(), 2);
    EXPECT_EQ(b.doc.RadioData.CHList[1].CHNo, 9);
}

TEST(link_Transfers, CancelledConfirmationLeavesEverythingAlone) {
    Bench b;
    // The confirmation gets Cancel. Nothing is sent, the port never opens and no progress window
    // appears, yet finished() still reports a failed read.
    b.host.scripted[9004] = {MsgAnswer::Cancel};
    const auto before = b.doc.RadioData;
    b.read();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.sent.empty());
    EXPECT_FALSE(b.port.isOpen());
    EXPECT_FALSE(b.ui.progressWasShown);
    EXPECT_EQ(b.doc.RadioData, before);
    EXPECT_EQ(b.ui.results, (std::vector<std::pair<XferType, bool>>{{XferType::Read, false}}));
    // After the cancelled read, the transfers object is free for another command.
    EXPECT_FALSE(b.xfer.busy());
}

TEST(link_Transfers, PortThatWillNotOpen) {
    // Each port error must lead to a message containing the given phrase. FakePort always reports
    // "EACCES" as the system's text once failWith is set.
    struct Case {
        PortError error;
        const char* says;
    } cases[] = {{PortError::Permission, "dialout"},
                 {PortError::Busy, "busy"},
                 {PortError::NotFound, "No such device"}};
    for (const auto& c : cases) {
        Bench b;
        b.port.failWith = c.error;
        b.read();
        ASSERT_TRUE(b.run());
        EXPECT_TRUE(b.sent.empty());
        // The port opens before any confirmation, so a port that will not open means no question
        // is asked.
        EXPECT_EQ(b.host.count(9004), 0) << "nothing is asked when the port does not open";
        EXPECT_TRUE(b.host.showedText(c.says));
        EXPECT_TRUE(b.host.showedText("EACCES")) << "the system's own text is appended";
        EXPECT_EQ(b.ui.results.size(), 1u);
        // Once the failure is reported, the transfer type is back at Idle.
        EXPECT_EQ(b.xfer.comm().xferType(), XferType::Idle);
        EXPECT_EQ(b.xfer.lastOutcome().failure, LinkFailure::PortError);
    }
    // No port error gives an empty explanation.
    EXPECT_EQ(PortErrorExplanation(PortError::None, "x"), "");
}

TEST(link_Transfers, PortReasonSpeaksTheUsersLanguage) {
    namespace fs = std::filesystem;
    // A fresh temporary folder for the language file. The random number keeps parallel runs from
    // sharing it.
    const fs::path dir =
        fs::temp_directory_path() / ("kxlink-lang-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "language");
    std::ofstream(dir / "language" / "english.ini") << "[Msg]\n9068=Ask for dialout access\n";
    Language lang(dir.string());
    // Text 9068 comes from the user's language file, and the system's text follows it in
    // parentheses.
    EXPECT_EQ(PortErrorExplanation(PortError::Permission, "EACCES", &lang),
              "Ask for dialout access (EACCES)");
    // The busy text is missing from this file, so the explanation starts with the built-in English
    // sentence.
    EXPECT_EQ(PortErrorExplanation(PortError::Busy, "", &lang).rfind("The serial port is busy", 0), 0u)
        << "a text missing from the file falls back to English";
    fs::remove_all(dir);
}

struct PasswordCase {
    // One password scenario: what the radio holds, what the engine already has in EnteredPassword,
    // and what the user types in the prompt.
    const char* name;
    std::string radioPassword;
    std::string entered;
    std::optional<std::string> typed; // nothing: Cancel in the prompt
    LinkFailure failure;              // None: the read succeeds
    // How many times the password dialog must come up.
    int prompts;
};

class link_Password : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(link_Password, Read) {
    const auto& c = GetParam();
    VirtualRadioOptions opt;
    opt.password = c.radioPassword;
    Bench b(opt);
    // A password entered earlier is tried before anyone is asked.
    b.xfer.comm().EnteredPassword = c.entered;
    b.ui.typedPassword = c.typed;
    b.read();
    ASSERT_TRUE(b.run());
    const bool success = c.failure == LinkFailure::None;
    ASSERT_EQ(b.ui.results.size(), 1u);
    EXPECT_EQ(b.ui.results[0].second, success);
    EXPECT_EQ(b.xfer.lastOutcome().failure, c.failure);
    EXPECT_EQ(b.ui.passwordAsked, c.prompts);
    // "PassWord Failure!" is shown exactly when the read fails.
    EXPECT_EQ(b.host.showedText("PassWord Failure!"), !success);
    EXPECT_FALSE(b.port.isOpen());
    if (!success) {
        EXPECT_EQ(b.doc.DocFileName, "mine.dat");
        EXPECT_EQ(b.sent.back().bytes, EndFrame()) << "a failure lets the radio go with END";
        // A failed password stops before any image block: readAt(0) never appears on the wire.
        EXPECT_EQ(b.firstIndex(readAt(0)), -1) << "no block is read";
    }
    if (c.typed) {
        // A typed password is kept, even a wrong one.
        EXPECT_EQ(b.xfer.comm().EnteredPassword, *c.typed);
    }
}

// The cases: a matching preset needs no prompt ("12  " on the radio matches "12"), case counts,
// and Cancel after a wrong preset is PasswordWrong. With nothing preset, Cancel or an empty entry
// gives PasswordNeeded.
INSTANTIATE_TEST_SUITE_P(
    Cases, link_Password,
    ::testing::Values(
        PasswordCase{"none", "", "", std::nullopt, LinkFailure::None, 0},
        PasswordCase{"preset", "1234", "1234", std::nullopt, LinkFailure::None, 0},
        PasswordCase{"trailingBlanks", "12  ", "12", std::nullopt, LinkFailure::None, 0},
        PasswordCase{"promptRight", "ab12", "", std::string("ab12"), LinkFailure::None, 1},
        PasswordCase{"caseMatters", "ab12", "AB12", std::string("AB12"), LinkFailure::PasswordWrong, 1},
        PasswordCase{"promptWrong", "1234", "", std::string("9999"), LinkFailure::PasswordWrong, 1},
        PasswordCase{"promptCancel", "1234", "77", std::nullopt, LinkFailure::PasswordWrong, 1},
        PasswordCase{"noneGiven", "1234", "", std::nullopt, LinkFailure::PasswordNeeded, 1},
        PasswordCase{"emptyTyped", "1234", "", std::string(""), LinkFailure::PasswordNeeded, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A radio of another model, band or version is refused after the password block: nothing
// of it is read or written, the radio gets "END", and only then - with the port closed -
// the user is told why.
struct IdentityCase {
    const char* name;
    std::string model;
    std::uint8_t band;
    std::string version;
    LinkFailure failure;
    // A piece of text that the second message shown must contain.
    std::string says; // part of the message shown
};

// Each identity case runs once as a read and once as a write.
class link_Identity : public ::testing::TestWithParam<std::tuple<IdentityCase, XferType>> {};

TEST_P(link_Identity, RefusedAndTold) {
    const auto& [c, type] = GetParam();
    VirtualRadioOptions opt;
    opt.model = c.model;
    opt.band = c.band;
    opt.version = c.version;
    Bench b(opt);
    fillPattern(b.radio);
    const auto radioBefore = b.radio.image();
    const auto docBefore = b.doc.RadioData;
    bool portOpenWhenTold = true;
    bool progressVisibleWhenTold = true;
    // Records the state of the port and the progress window when the explanation shows.
    // Confirmations 9004 and 9005 are skipped.
    b.host.onShow = [&] {
        if (b.host.shown.back().id == 9004 || b.host.shown.back().id == 9005) return;
        portOpenWhenTold = b.port.isOpen();
        progressVisibleWhenTold = b.ui.progressVisible;
    };
    type == XferType::Read ? b.read() : b.write();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.ui.results, (std::vector<std::pair<XferType, bool>>{{type, false}}));
    EXPECT_EQ(b.xfer.lastOutcome().failure, c.failure);
    EXPECT_EQ(b.xfer.lastOutcome().radio.model, c.model);
    EXPECT_EQ(b.xfer.lastOutcome().radio.band, c.band);
    // Exactly two messages: the confirmation, then the reason.
    ASSERT_EQ(b.host.shown.size(), 2u) << "the confirmation, then why";
    EXPECT_NE(b.host.shown[1].text.find(c.says), std::string::npos) << b.host.shown[1].text;
    EXPECT_FALSE(portOpenWhenTold) << "told once the radio was let go";
    EXPECT_FALSE(progressVisibleWhenTold) << "told once the progress window is gone";
    EXPECT_TRUE(b.ui.editorsOpen);
    EXPECT_EQ(b.sent.back().bytes, EndFrame());
    // No image block is read, and the radio image is unchanged. The refusal comes before any block
    // transfer.
    EXPECT_EQ(b.firstIndex(readAt(0)), -1);
    EXPECT_EQ(b.radio.image(), radioBefore) << "nothing written";
    if (type == XferType::Read) {
        EXPECT_EQ(b.doc.RadioData, docBefore);
    }
    EXPECT_EQ(b.doc.DocFileName, "mine.dat");
    EXPECT_FALSE(b.ui.progressVisible);
}

// The band text uses BandName when it knows the code and "band code N" when it does not.
// "modelBeforeVersion" differs in model, band and version at once, and it must be reported as a
// model mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, link_Identity,
    ::testing::Combine(
        ::testing::Values(IdentityCase{"model", "KX999", 4, "V200", LinkFailure::ModelMismatch,
                                       "\r\nPC is KX517\r\nRadio is KX999"},
                          IdentityCase{"band", "KX517", 3, "V200", LinkFailure::BandMismatch,
                                       "\r\nPC is 446 - 447 MHz\r\nRadio is " +
                                           (BandName(3).empty() ? "band code 3" : BandName(3))},
                          IdentityCase{"unknownBand", "KX517", 200, "V200", LinkFailure::BandMismatch,
                                       "Radio is band code 200"},
                          IdentityCase{"version", "KX517", 4, "V201", LinkFailure::VersionMismatch, "V2.01"},
                          IdentityCase{"modelBeforeVersion", "KX999", 3, "V201", LinkFailure::ModelMismatch,
                                       "Radio is KX999"}),
        ::testing::Values(XferType::Read, XferType::Write)),
    [](const auto& info) {
        // The test name is the case name plus "_read" or "_write".
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == XferType::Read ? "_read" : "_write");
    });

TEST(link_Version, SwitchAsksAndStartsTheOtherVersionOnlyWithThePortClosed) {
    // Whether Version.ini lists V201 decides whether a Yes can start anything. Without it, Yes
    // leads to message 9063.
    struct Case {
        MsgAnswer answer;
        bool installed; // Version.ini lists a program version for V201
        bool started;
        bool noVersionMessage; // 9063
    } cases[] = {{MsgAnswer::No, true, false, false},
                 {MsgAnswer::Yes, true, true, false},
                 {MsgAnswer::Yes, false, false, true}};
    for (const auto& c : cases) {
        VirtualRadioOptions opt;
        opt.version = "V201";
        Bench b(opt);
        // Pairs are listed flat, two strings per version, so adding "V201", "V201" makes V201
        // known.
        if (c.installed) b.versions.FirmPairs = {"V200", "V200", "V201", "V201"};
        // Queue 0 answers composed texts, so this answers the version-switch question.
        b.host.scripted[0] = {c.answer};
        b.read();
        ASSERT_TRUE(b.run());
        EXPECT_FALSE(b.ui.results.at(0).second);
        // The question must be exactly the text VersionTable composes for program V200 and radio
        // V201, with Yes and No buttons.
        const std::string question = VersionTable::MismatchText(b.lang, "V200", "V201", 0);
        ASSERT_GE(b.host.shown.size(), 2u);
        EXPECT_EQ(b.host.shown[1].text, question);
        EXPECT_EQ(b.host.shown[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(b.host.count(9063), c.noVersionMessage ? 1 : 0);
        ASSERT_EQ(b.host.started.size(), c.started ? 1u : 0u);
        if (c.started) {
            // The program is started from the V201 sibling of the bench's program folder
            // "/nonexistent/V200", using the bench's program name.
            EXPECT_EQ(b.host.started[0], "/nonexistent/V201/kxr10wlt");
            // ScriptHost records whether the port was open at the moment of the start. It must
            // already be closed, and END must have gone out.
            EXPECT_FALSE(b.host.portOpenAtStart[0]) << "the other version needs the port";
            EXPECT_EQ(b.sent.back().bytes, EndFrame()) << "the radio was let go first";
        }
    }
}

TEST(link_Identity, CopiedIntoTheImageAndFlags) {
    VirtualRadioOptions opt;
    opt.flags = 0x03;
    Bench b(opt);
    // SetFlags starts as {0, 0, 1, 0}. After a read with radio flags 0x03, both RadioCaps and
    // SetFlags must read {0, 0, 1, 1}.
    b.doc.SetFlags = {0, 0, 1, 0};
    b.radio.image()[0x0B0C] = 0x03;
    b.read();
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
    // Flags 0x08 and 0x0C both refuse with 9031, 0x04 alone refuses with 9032, and 0x03 and 0xF0
    // allow the write. So whenever 0x08 is set, 9031 is shown rather than 9032.
    for (const auto& c : cases) {
        VirtualRadioOptions opt;
        opt.flags = c.flags;
        Bench b(opt);
        const auto before = b.radio.image();
        b.write();
        ASSERT_TRUE(b.run());
        SCOPED_TRACE(static_cast<int>(c.flags));
        EXPECT_EQ(b.ui.results.at(0).second, c.message == 0);
        EXPECT_EQ(b.host.count(9031), c.message == 9031 ? 1 : 0);
        EXPECT_EQ(b.host.count(9032), c.message == 9032 ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(b.radio.image(), before) << "nothing written";
            // A refusal comes straight after the identity reply: the password block at 0x0B30 is
            // never read.
            EXPECT_EQ(b.firstIndex(readAt(0x0B30)), -1) << "refused right after the identity";
        }
    }
}

TEST(link_Reply, EchoMissingOrShiftedIsRejected) {
    // Three ways of damaging the first chunk of every reply. Each one must make the engine reject
    // the reply.
    const std::function<void(std::vector<RadioChunk>&)> damages[] = {
        [](std::vector<RadioChunk>& out) { out.erase(out.begin()); },                       // no echo
        [](std::vector<RadioChunk>& out) { out[0].bytes.insert(out[0].bytes.begin(), 0); }, // echo one longer
        [](std::vector<RadioChunk>& out) { out[0].bytes.pop_back(); },                      // echo one short
    };
    for (const auto& damage : damages) {
        Bench b;
        b.filter = [&](const Bytes&, std::vector<RadioChunk>& out) { damage(out); };
        b.read();
        ASSERT_TRUE(b.run());
        // Every handshake reply is rejected, so the handshake uses its four attempts and the
        // identity request is never sent. The single failure prompt defaults to Cancel.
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
    // Only the first reply to the read at 0x0100 is swapped for a well-formed reply for 0x00F0,
    // carrying the radio's real 0x00F0 data.
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (sent == readAt(0x0100) && !once) {
            once = true;
            std::array<std::uint8_t, 16> old;
            std::copy_n(b.radio.image().begin() + 0x00F0, 16, old.begin());
            out[1].bytes = DataReplyFrame(0x00F0, old);
        }
    };
    b.read();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    auto t = b.sentTimes(readAt(0x0100));
    ASSERT_EQ(t.size(), 2u);
    // The stale reply is ignored rather than stored, and 0x0100 is sent again after a 150 ms
    // time-out. The final image is still exact.
    EXPECT_EQ(t[1] - t[0], 150);
    EXPECT_EQ(b.xfer.comm().EEPImage, b.radio.image());
}

TEST(link_Reply, ResendRequestRepeatsAtOnceWithoutBudget) {
    Bench b;
    int asked = 0;
    // The radio answers the write at 0x0200 with 0x0A six times, and then acknowledges it.
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (isWriteAt(sent, 0x0200) && asked < 6) {
            ++asked;
            out[1].bytes = {0x0A};
        }
    };
    b.write();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    std::vector<long> times;
    for (const auto& f : b.sent)
        if (isWriteAt(f.bytes, 0x0200)) times.push_back(f.at);
    // Seven sends, more than the four attempts a silent block gets, and all at the same simulated
    // time. A resend request repeats the frame at once and spends no attempt.
    ASSERT_EQ(times.size(), 7u);
    EXPECT_EQ(times.front(), times.back()) << "no time-out between the repeats";
}

TEST(link_Reply, EndUnansweredOrRefusedIsSuccess) {
    // Unanswered, or answered with a resend request that only a write frame can get.
    for (bool refuse : {false, true}) {
        VirtualRadioOptions opt;
        // With refuse false, the radio ignores END. With refuse true, it answers END with 0x0A.
        opt.faults.ignoreEnd = !refuse;
        Bench b(opt);
        if (refuse) {
            b.filter = [](const Bytes& sent, std::vector<RadioChunk>& out) {
                if (sent == EndFrame()) out.at(1).bytes = {0x0A};
            };
        }
        b.read();
        ASSERT_TRUE(b.run());
        EXPECT_TRUE(b.ui.results.at(0).second);
        // END goes out once either way. It is not repeated, and no failure prompt appears.
        EXPECT_EQ(b.sentCount(EndFrame()), 1);
        EXPECT_EQ(b.host.count(9008), 0);
        // The clock stops 150 ms after END for the time-out and 500 ms later for the unpack. For
        // END sent at t, the run settles at t + 650.
        EXPECT_EQ(b.clock.now, b.sentTimes(EndFrame()).at(0) + 150 + 500) << "time-out, then the unpack";
    }
}

// Time-out budgets: which answer goes missing, how often each frame is then sent before
// the failure prompt.
struct BudgetCase {
    const char* name;
    XferType type;
    // Which frames lose their answer. The echo still comes back.
    std::function<bool(const Bytes&)> silent;
    // The frame whose sends are counted, how many times it must go out, and how many handshakes
    // must go out.
    Bytes counted;
    int attempts;
    int handshakes;
};

TEST(link_Budget, ExactAttemptsThenFailurePrompt) {
    // The handshake gets 4 attempts and an image block 4. Each of the 3 identity attempts comes
    // after a new handshake. The password block gets 3 attempts on one handshake, and an info
    // block only 1.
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
        if (c.type == XferType::Read) b.read();
        if (c.type == XferType::Write) b.write();
        if (c.type == XferType::RadioInfo) b.readRadioInfo();
        ASSERT_TRUE(b.run());
        EXPECT_EQ(b.sentCount(c.counted), c.attempts);
        EXPECT_EQ(b.sentCount(handshake()), c.handshakes);
        ASSERT_EQ(b.host.count(9008), 1);
        // Only the radio information read offers Retry and Cancel. The other transfers offer OK
        // and Cancel.
        EXPECT_EQ(b.host.shown.back().buttons,
                  c.type == XferType::RadioInfo ? MsgButtons::RetryCancel : MsgButtons::OkCancel);
        EXPECT_FALSE(b.ui.results.at(0).second);
        EXPECT_EQ(b.sent.back().bytes, EndFrame());
        auto t = b.sentTimes(c.counted);
        // For each counted frame except the identity request, consecutive sends are exactly 150 ms
        // apart. The identity request has a new handshake between its attempts.
        for (std::size_t i = 1; i < t.size() && c.counted != ident(); ++i)
            EXPECT_EQ(t[i] - t[i - 1], 150);
    }
}

TEST(link_Budget, OkRestartsWithoutRefillingBlockBudgets) {
    Bench b;
    b.filter = silenceWhen([](const Bytes& f) { return f == readAt(0x0500); });
    // The first failure prompt gets OK, which restarts the read. The second gets Cancel.
    b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Cancel};
    b.read();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.host.count(9008), 2);
    EXPECT_EQ(b.sentCount(handshake()), 2);
    // OK restarts from the handshake and block 0: two handshakes, and block 0 read twice.
    EXPECT_EQ(b.sentCount(readAt(0x0000)), 2) << "OK starts again from the first block";
    // Block 0x0500 had spent its 4 attempts, so after the restart it is sent once before the
    // second prompt: 5 in all.
    EXPECT_EQ(b.sentCount(readAt(0x0500)), 4 + 1) << "the spent budget of the block stays spent";
    // Somewhere after the first entry, progress shows 0 again, when the restart begins.
    EXPECT_NE(std::find(b.ui.progress.begin() + 1, b.ui.progress.end(), 0), b.ui.progress.end())
        << "the restart shows 0% again";
    EXPECT_FALSE(b.ui.results.at(0).second);
    EXPECT_EQ(b.doc.DocFileName, "mine.dat");
    EXPECT_EQ(b.ui.channelTableOn, "");
}

TEST(link_Budget, SilentRadioOkThenCancel) {
    VirtualRadioOptions opt;
    // The radio answers nothing from the first frame on.
    opt.faults.silentAfterFrames = 0;
    Bench b(opt);
    const auto before = b.doc.RadioData;
    b.host.scripted[9008] = {MsgAnswer::Ok, MsgAnswer::Cancel};
    b.read();
    ASSERT_TRUE(b.run());
    // Two rounds of four handshakes, 150 ms apart: 0, 150, 300 and 450, then 600 to 1050 after OK.
    // The last time-out falls at 1200, and nothing waits on the clock after Cancel.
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
    // The serial number sits at offset 48 of the info area and ends with a zero byte.
    std::copy_n(serial, 7, b.radio.info().begin() + 48);
    b.radio.info()[48 + 7] = 0;
    b.readRadioInfo();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    // Reading the radio information asks nothing and shows no progress window.
    EXPECT_TRUE(b.host.shown.empty()) << "no confirmation, no message";
    EXPECT_FALSE(b.ui.progressWasShown);
    ASSERT_TRUE(b.ui.radioInfoWindow);
    EXPECT_EQ(b.ui.radioInfoWindow->SerialNo, "SN-0042");
    EXPECT_EQ(b.ui.radioInfoWindow->RadioModel, "KX517");
    // Handshake, identity, 32 blocks from 0x0B00 and END. There is no password block, and 32 * 16
    // bytes fill the info buffer.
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
    // Retry gives one more handshake and then prompts again. With the budget spent, that is 4 + 1
    // = 5 handshakes before Cancel.
    b.host.scripted[9008] = {MsgAnswer::Retry, MsgAnswer::Cancel};
    b.readRadioInfo();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.host.count(9008), 2);
    EXPECT_EQ(b.sentCount(handshake()), 5) << "Retry does not refill the handshake budget";
    EXPECT_FALSE(b.ui.results.at(0).second);
}

TEST(link_Factory, CalibrationBlockRead) {
    Bench b;
    // Factory mode adds the calibration block at 0x1FF0 to the read.
    b.doc.FactoryMode = true;
    for (int i = 0; i < 16; ++i)
        b.radio.calibration()[i] = static_cast<std::uint8_t>(0x40 + i);
    b.read();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    EXPECT_EQ(b.doc.TestData, b.radio.calibration());
    // Frame 3 is the calibration read, after handshake, identity and password block. Image block 0
    // follows as frame 4.
    EXPECT_EQ(b.firstIndex(readAt(0x1FF0)), 3) << "right after the password block";
    EXPECT_EQ(b.firstIndex(readAt(0x0000)), 4);
}

TEST(link_Factory, CalibrationBlockWrite) {
    Bench b;
    b.doc.FactoryMode = true;
    for (int i = 0; i < 16; ++i)
        b.doc.TestData[i] = static_cast<std::uint8_t>(i + 1);
    b.write();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.ui.results.at(0).second);
    // The write stores 0xA5 in the last TestData byte, and the radio ends up with exactly
    // TestData.
    EXPECT_EQ(b.doc.TestData[15], 0xA5);
    EXPECT_EQ(b.radio.calibration(), b.doc.TestData);
    EXPECT_TRUE(isWriteAt(b.sent.at(3).bytes, 0x1FF0));
    EXPECT_TRUE(isWriteAt(b.sent.at(4).bytes, 0x0000));
}

TEST(link_Factory, CalibrationBlockHasItsOwnBudget) {
    Bench b;
    b.doc.FactoryMode = true;
    b.filter = silenceWhen([](const Bytes& f) { return f == readAt(0x1FF0); });
    b.read();
    ASSERT_TRUE(b.run());
    // The silent calibration block spends its own four attempts, and the read fails before image
    // block 0. TestData keeps its value-initialised contents.
    EXPECT_EQ(b.sentCount(readAt(0x1FF0)), 4);
    EXPECT_EQ(b.host.count(9008), 1);
    EXPECT_EQ(b.firstIndex(readAt(0x0000)), -1);
    EXPECT_EQ(b.doc.TestData, TestDataBytes{});
}

TEST(link_Factory, CalibrationReplyOutsideFactoryModeIsNotTaken) {
    // A reply for 0x1FF0 in place of an image block must not count as that block.
    Bench b;
    fillPattern(b.radio);
    // Every reply to the read at 0x0300 is swapped for a calibration reply. Outside factory mode
    // it is rejected, so 0x0300 is sent four times, the read fails, and 0x0310 is never requested.
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>& out) {
        if (sent == readAt(0x0300)) {
            std::array<std::uint8_t, 16> d{};
            out[1].bytes = DataReplyFrame(0x1FF0, d);
        }
    };
    b.read();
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
        // Cancel is requested from inside the progress callback, once the transfer shows 10% or
        // more.
        b.ui.onProgress = [&](int p) {
            if (p >= 10) b.xfer.requestCancel();
        };
        if (type == XferType::Read)
            b.read();
        else
            b.write();
        ASSERT_TRUE(b.run());
        EXPECT_FALSE(b.ui.results.at(0).second);
        // A cancel is no time-out, so no failure prompt appears. The frame in flight is answered,
        // then END goes out, well before 40 frames.
        EXPECT_EQ(b.host.count(9008), 0);
        EXPECT_EQ(b.sent.back().bytes, EndFrame());
        EXPECT_LT(b.sent.size(), 40u);
        EXPECT_EQ(b.doc.DocFileName, "mine.dat");
        EXPECT_EQ(b.ui.channelTableOn, "");
        EXPECT_FALSE(b.ui.progressVisible);
        if (type == XferType::Read) {
            // Only a read checks that the radio image is untouched. A cancelled write may already
            // have written blocks.
            EXPECT_EQ(b.radio.image(), radioBefore);
        }
    }
}

TEST(link_Cancel, WhileEndIsInFlightStillFails) {
    Bench b;
    // Cancel arrives while END is on the wire. The read still counts as failed, and nothing is
    // unpacked into the document.
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>&) {
        if (sent == EndFrame()) b.xfer.requestCancel();
    };
    b.read();
    ASSERT_TRUE(b.run());
    EXPECT_FALSE(b.ui.results.at(0).second);
    EXPECT_EQ(b.ui.channelTableOn, "");
    EXPECT_EQ(b.doc.DocFileName, "mine.dat");
}

// "Stop the write?" holds the write at the next block boundary while the user decides.
TEST(link_Hold, WriteWaitsAtABlockBoundaryUntilTheAnswer) {
    struct Case {
        const char* name;
        bool stop; // the user's answer: stop, or go on
    } cases[] = {{"goOn", false}, {"stop", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.doc.AddChannel(1, "446.00625");
        EEPImage expected;
        ClearImage(expected);
        Document copy = b.doc;
        PackImage(copy, expected);
        expected[0x0B0C] = b.radio.image()[0x0B0C];
        const auto radioBefore = b.radio.image();
        // Holds once, on the first progress call at 33% or more, while the engine has shown less
        // than 34% and no result has come in.
        b.ui.onProgress = [&](int p) {
            if (p >= 33 && !b.xfer.comm().isHeld() && b.ui.results.empty() &&
                b.xfer.comm().shownPercent() < 34)
                b.xfer.hold();
        };
        b.write();
        ASSERT_TRUE(b.run());
        // Held: nothing in flight, no time-out pending, the transfer still running.
        ASSERT_TRUE(b.xfer.comm().isRunning());
        EXPECT_TRUE(b.ui.results.empty());
        EXPECT_FALSE(b.wait.active);
        const std::size_t sentWhileHeld = b.sent.size();
        const long heldAt = b.clock.now;
        // A minute passes with the question open, and run() must send nothing.
        b.clock.now += 60000; // a minute of thinking
        ASSERT_TRUE(b.run());
        EXPECT_EQ(b.sent.size(), sentWhileHeld) << "nothing goes out while held";
        const int blocksWritten = b.xfer.comm().blocksDone();
        // About a third of the 177 blocks, 59 give or take 2, were written before the hold.
        EXPECT_NEAR(blocksWritten, 177 / 3, 2);
        EXPECT_EQ(b.host.count(9008), 0);

        // Cancel is requested before release, so the release ends the write instead of going on.
        if (c.stop) b.xfer.requestCancel();
        b.xfer.release();
        ASSERT_TRUE(b.run());
        ASSERT_EQ(b.ui.results.size(), 1u);
        EXPECT_EQ(b.ui.results[0], std::make_pair(XferType::Write, !c.stop));
        EXPECT_EQ(b.host.count(9010), c.stop ? 0 : 1) << "a stopped write never reports success";
        EXPECT_FALSE(b.ui.progressVisible);
        EXPECT_FALSE(b.port.isOpen());
        if (c.stop) {
            EXPECT_EQ(b.xfer.lastOutcome().failure, LinkFailure::Cancelled);
            EXPECT_EQ(b.sent.size(), sentWhileHeld + 1) << "only END after the answer";
            EXPECT_EQ(b.sent.back().bytes, EndFrame());
            EXPECT_GE(b.sent.back().at, heldAt + 60000);
            // Exactly the blocks before the pause reached the radio.
            const auto at = static_cast<std::size_t>(blocksWritten * 16);
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + at, b.radio.image().begin()));
            EXPECT_TRUE(std::equal(radioBefore.begin() + at, radioBefore.begin() + 0x0B00,
                                   b.radio.image().begin() + at));
        } else {
            EXPECT_EQ(b.radio.image(), expected);
        }
    }
}

TEST(link_Hold, EndInFlightStillFinishesAsSuccess) {
    // The last frame was on its way when the question opened: the write is complete, and
    // it says so - once.
    Bench b;
    b.filter = [&](const Bytes& sent, std::vector<RadioChunk>&) {
        // The hold is requested as END goes out, and the END reply still completes the write.
        if (sent == EndFrame()) b.xfer.hold();
    };
    b.write();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.ui.results, (std::vector<std::pair<XferType, bool>>{{XferType::Write, true}}));
    EXPECT_EQ(b.host.count(9010), 1);
    // The completed write leaves no hold behind, and a later release adds no second result.
    EXPECT_FALSE(b.xfer.comm().isHeld());
    b.xfer.release(); // the late answer changes nothing
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.ui.results.size(), 1u);
    EXPECT_EQ(b.sentCount(EndFrame()), 1);
}

// The editors commit what is being typed before a write, at once; one that refuses its
// value stops the write before the port is touched or anything is asked.
TEST(link_Write, EditorsCommitFirstAndARefusalStopsTheWrite) {
    Bench b;
    // An editor refuses its value: the write ends as Cancelled before the port opens or 9005 is
    // asked.
    b.ui.editorsAccept = false;
    const auto imageBefore = b.radio.image();
    b.write();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.ui.commits, 1);
    EXPECT_EQ(b.ui.results, (std::vector<std::pair<XferType, bool>>{{XferType::Write, false}}));
    EXPECT_EQ(b.xfer.lastOutcome().failure, LinkFailure::Cancelled);
    EXPECT_TRUE(b.sent.empty());
    EXPECT_EQ(b.host.count(9005), 0);
    EXPECT_FALSE(b.port.isOpen());
    EXPECT_FALSE(b.xfer.busy());
    EXPECT_EQ(b.radio.image(), imageBefore);

    b.ui.editorsAccept = true;
    b.write();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.ui.commits, 2);
    EXPECT_EQ(b.ui.results.back(), (std::pair<XferType, bool>{XferType::Write, true}));
}

// The document is about to be replaced: whatever the link does ends without a word and
// without touching the document.
TEST(link_Abort, QuietlyAtEveryStage) {
    // Where the quiet abort hits: during a radio information read, during a read, once a read
    // waits for its unpack, or with nothing running.
    enum class Stage { RadioInfoRunning, ReadRunning, ReadAwaitingUnpack, Idle };
    const struct Case {
        const char* name;
        Stage stage;
        XferType finished; // Idle: no command to finish
    } cases[] = {{"radioInfoRunning", Stage::RadioInfoRunning, XferType::RadioInfo},
                 {"readRunning", Stage::ReadRunning, XferType::Read},
                 {"readAwaitingUnpack", Stage::ReadAwaitingUnpack, XferType::Read},
                 {"idle", Stage::Idle, XferType::Idle}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        fillPattern(b.radio);
        for (std::size_t i = 0; i < b.radio.info().size(); ++i)
            if (i < 44 || i >= 48) b.radio.info()[i] = static_cast<std::uint8_t>('A' + i % 26); // no password
        const auto docBefore = b.doc.RadioData;
        const auto infoBefore = b.doc.RadioInfo;
        std::size_t messagesBefore = 0;
        switch (c.stage) {
        case Stage::RadioInfoRunning:
            b.filter = [&](const Bytes& sent, std::vector<RadioChunk>&) {
                // The abort fires from the line filter at a chosen block, while the transfer is
                // still running.
                if (sent == readAt(0x0B80) && b.xfer.comm().isRunning()) b.xfer.abortQuietly();
            };
            b.readRadioInfo();
            break;
        case Stage::ReadRunning:
            b.filter = [&](const Bytes& sent, std::vector<RadioChunk>&) {
                if (sent == readAt(0x0400) && b.xfer.comm().isRunning()) b.xfer.abortQuietly();
            };
            b.read();
            break;
        case Stage::ReadAwaitingUnpack:
            b.read();
            // Steps one event at a time until the unpack timer is armed, or until the bench
            // settles.
            while (!b.readOk.active && !b.run(1)) {
            }
            ASSERT_TRUE(b.readOk.active) << "the read is complete, its unpack waits";
            ASSERT_TRUE(b.ui.results.empty());
            break;
        case Stage::Idle:
            break;
        }
        messagesBefore = b.host.shown.size();
        // The two running stages have already aborted from inside the filter.
        if (c.stage != Stage::RadioInfoRunning && c.stage != Stage::ReadRunning) b.xfer.abortQuietly();
        ASSERT_TRUE(b.run());
        EXPECT_FALSE(b.xfer.busy());
        EXPECT_FALSE(b.port.isOpen());
        if (c.stage == Stage::RadioInfoRunning || c.stage == Stage::ReadRunning) {
            EXPECT_EQ(b.sent.back().bytes, EndFrame()) << "the radio is let go";
            // A read has shown its confirmation before the abort, so one message. A radio
            // information read shows none.
            EXPECT_EQ(b.host.shown.size(), c.stage == Stage::ReadRunning ? 1u : 0u) << "no message";
        } else {
            EXPECT_EQ(b.host.shown.size(), messagesBefore) << "no message";
        }
        if (c.finished == XferType::Idle) {
            EXPECT_TRUE(b.ui.results.empty());
        } else {
            // Every aborted command still reports one failed finish, marked Cancelled. Idle
            // reports nothing.
            EXPECT_EQ(b.ui.results, (std::vector<std::pair<XferType, bool>>{{c.finished, false}}));
            EXPECT_EQ(b.xfer.lastOutcome().failure, LinkFailure::Cancelled);
        }
        EXPECT_EQ(b.doc.RadioData, docBefore);
        EXPECT_EQ(b.doc.RadioInfo, infoBefore);
        EXPECT_EQ(b.doc.DocFileName, "mine.dat");
        EXPECT_EQ(b.ui.channelTableOn, "");
        EXPECT_FALSE(b.ui.radioInfoWindow);
        EXPECT_EQ(b.radio.writesToInfoArea(), 0);
    }
}

TEST(link_Transfers, PortNumberComesWithTheCommand) {
    Bench b;
    // Each command opens the port number it was given, not the bench's kPortNo.
    b.xfer.mnuReadFromRadio(9);
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.port.lastPortNo, 9);
    b.xfer.mnuWriteToRadio(12);
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.port.lastPortNo, 12);
    b.xfer.ReadRMGDataFromRadio(2);
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.port.lastPortNo, 2);
    EXPECT_EQ(b.ui.results.size(), 3u);
}

TEST(link_Progress, BlocksCountToTheWholeImage) {
    for (XferType type : {XferType::Read, XferType::Write}) {
        Bench b;
        std::vector<int> blocks;
        b.ui.onProgress = [&](int percent) {
            // For a read, the block count at each progress call includes the block just stored.
            // For a write, it counts the blocks before the one being sent. A read at done = 100
            // expects (99 * 1600) / 2831 = 55, plus or minus 1.
            const int done = b.xfer.comm().blocksDone();
            blocks.push_back(done);
            // The percentage and the block count tell the same: a read counts the block
            // it stored, a write the blocks before the one it sends.
            EXPECT_NEAR(percent, (done - (type == XferType::Read ? 1 : 0)) * 16 * 100 / 2831, 1);
        };
        type == XferType::Read ? b.read() : b.write();
        ASSERT_TRUE(b.run());
        ASSERT_TRUE(b.ui.results.at(0).second);
        ASSERT_GE(blocks.size(), 90u);
        // Each progress call sees a larger block count than the last.
        EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end(), std::greater_equal<int>()), blocks.end())
            << "strictly growing";
        EXPECT_EQ(ModComm::blockCount(), 177);
        // The last progress call comes at 175 blocks or more, out of 177.
        EXPECT_GE(blocks.back(), 175);
        EXPECT_LE(blocks.back(), 177);
    }
}

// Why a transfer failed, as the command-line tool prints it: a statement for every
// reason, never a question.
TEST(link_FailureText, EveryReasonIsAStatement) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("kxlink-fail-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "language");
    // A language file whose texts are short and distinct, so each expected message can be written
    // out in full.
    std::ofstream(dir / "language" / "english.ini")
        << "[Msg]\n9003=No port.\n9008=Silence. Try again?\n9012=Other "
           "model.\n9031=Locked.\n9032=Protected.\n"
           "9060=Radio data version:\n9061=Program version:\n9062=Versions differ. Start the other?\n"
           "9150=Other band.\n9151=Versions differ.\n9152=Silence.\n9153=Password needed.\n"
           "9154=Password wrong.\n9156=Stopped.\n";
    Language lang(dir.string());
    ScriptHost host;
    Document doc(host);
    LinkOutcome o;
    // A radio of another model, band and version. The port error and its text only show up in the
    // PortError case.
    o.radio = {"KX999", 3, "V201", 0};
    o.portError = PortError::Busy;
    o.portErrorText = "/dev/ttyUSB0: busy";
    const struct {
        LinkFailure failure;
        std::string text;
    } cases[] = {
        {LinkFailure::None, ""},
        {LinkFailure::Cancelled, "Stopped."},
        {LinkFailure::PortError,
         "No port.\r\nThe serial port is busy: another program is using it (often a modem "
         "manager). Close that program and try again. (/dev/ttyUSB0: busy)"},
        {LinkFailure::NoAnswer, "Silence."},
        {LinkFailure::ModelMismatch, "Other model.\r\nPC is KX517\r\nRadio is KX999"},
        {LinkFailure::BandMismatch, "Other band.\r\nPC is 446 - 447 MHz\r\nRadio is " +
                                        (BandName(3).empty() ? std::string("band code 3") : BandName(3))},
        {LinkFailure::VersionMismatch,
         "Versions differ.\r\nRadio data version: V2.01\r\nProgram version: V2.00"},
        {LinkFailure::PasswordNeeded, "Password needed."},
        {LinkFailure::PasswordWrong, "Password wrong."},
        {LinkFailure::WriteLocked, "Locked."},
        {LinkFailure::WriteProtected, "Protected."},
    };
    for (const auto& c : cases) {
        o.failure = c.failure;
        // None gives an empty text. PortError adds the English explanation and the system text.
        // The mismatches add lines with the values, version V201 shown as V2.01 against V2.00.
        EXPECT_EQ(FailureText(lang, doc, o), c.text);
    }
    fs::remove_all(dir);
}

TEST(link_Prompt, EventsDuringAPromptAreIgnored) {
    // While 9008 is open the line keeps talking (a late reply, a stray time-out); none of
    // it may move the transfer.
    Bench b;
    // Block 0x0040 never gets an answer, so the read uses its attempts and opens failure prompt
    // 9008.
    b.filter = silenceWhen([](const Bytes& f) { return f == readAt(0x0040); });
    b.host.onShow = [&] {
        if (b.host.shown.back().id != 9008) return;
        // With the prompt open, a stray byte arrives and the wait timer's handler runs. Neither
        // may send a frame or open a second prompt.
        b.port.rx = {0x57};
        b.port.onDataReceived();
        b.xfer.comm().onWaitTimer();
    };
    b.read();
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.host.count(9008), 1);
    EXPECT_EQ(b.sentCount(readAt(0x0040)), 4);
    EXPECT_FALSE(b.ui.results.at(0).second);
}

// A folder of its own for one test's backups, removed afterwards.
struct BackupDir {
    // A random suffix gives each test its own folder under the system temporary directory.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kx_link_backups_" + std::to_string(std::random_device{}())))
                           .string();
    ~BackupDir() {
        // The error_code form lets removal fail quietly, for example when nothing was ever
        // created.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(link_Backup, ReadKeepsTheRadiosImageAndItsDataFile) {
    BackupDir dir;
    Bench b;
    fillPattern(b.radio);
    b.xfer.setBackupFolder(dir.path);
    b.read();
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.ui.results.at(0), std::make_pair(XferType::Read, true));

    const auto& files = b.xfer.lastBackupFiles();
    // A read leaves two files in the given folder: the raw image as .bin and the document as .dat.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(std::filesystem::path(files[0]).parent_path(), std::filesystem::path(dir.path));
    EXPECT_EQ(std::filesystem::path(files[0]).extension(), ".bin");
    EXPECT_EQ(std::filesystem::path(files[1]).extension(), ".dat");
    const auto image = ReadFileBytes(files[0]);
    ASSERT_TRUE(image);
    // The .bin holds the radio's bytes exactly.
    EXPECT_EQ(*image, Bytes(b.radio.image().begin(), b.radio.image().end()));
    // The data file opens as the document the read made.
    const auto dat = ReadFileBytes(files[1]);
    ASSERT_TRUE(dat);
    RadioDataRec back;
    ASSERT_TRUE(DecodeRadioData(*dat, back));
    // Decoding and encoding the .dat again gives the same bytes as the document the read made.
    EXPECT_EQ(EncodeRadioData(back), EncodeRadioData(b.doc.RadioData));
    EXPECT_TRUE(b.xfer.lastBackupProblem().empty());
    EXPECT_EQ(b.doc.DocFileName, "new.dat") << "the backup does not rename the document";
}

TEST(link_Backup, WriteKeepsTheImageItSent) {
    BackupDir dir;
    Bench b;
    b.xfer.setBackupFolder(dir.path);
    b.write();
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.ui.results.at(0), std::make_pair(XferType::Write, true));
    const auto& files = b.xfer.lastBackupFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[0]).filename().string().rfind("write-", 0), 0u);
    EXPECT_EQ(ReadFileBytes(files[0]), Bytes(b.radio.image().begin(), b.radio.image().end()));
}

TEST(link_Backup, FolderThatCannotBeWrittenWarnsAfterSuccess) {
    BackupDir dir;
    std::filesystem::create_directories(dir.path);
    const std::string blocker = dir.path + "/not-a-folder";
    // A plain file where the backup path needs a folder, so the backup folder below it cannot be
    // created.
    ASSERT_TRUE(WriteFileAtomic(blocker, Bytes{1}));
    for (const bool read : {true, false}) {
        Bench b;
        b.xfer.setBackupFolder(blocker + "/backups");
        read ? b.read() : b.write();
        ASSERT_TRUE(b.run());
        const XferType type = read ? XferType::Read : XferType::Write;
        ASSERT_EQ(b.ui.results.size(), 1u);
        // The failed backup does not turn the transfer into a failure.
        EXPECT_EQ(b.ui.results[0], std::make_pair(type, true)) << "the transfer still succeeds";
        EXPECT_TRUE(b.xfer.lastOutcome().succeeded());
        EXPECT_TRUE(b.xfer.lastBackupFiles().empty());
        EXPECT_NE(b.xfer.lastBackupProblem().find(blocker), std::string::npos);
        // The warning comes last, after the success message.
        ASSERT_FALSE(b.host.shown.empty());
        // The warning is a composed text (id 0), shown last, after success message 9009 or 9010.
        EXPECT_EQ(b.host.shown.back().id, 0);
        EXPECT_NE(b.host.shown.back().text.find("[message 9285]"), std::string::npos);
        EXPECT_EQ(b.host.count(read ? 9009 : 9010), 1);
        if (read) {
            EXPECT_EQ(b.doc.DocFileName, "new.dat");
        }
    }
}

TEST(link_Backup, NoFolderNoBackup) {
    // No backup folder set: a read writes no backup and reports no problem.
    Bench b;
    b.read();
    ASSERT_TRUE(b.run());
    EXPECT_TRUE(b.xfer.lastBackupFiles().empty());
    EXPECT_TRUE(b.xfer.lastBackupProblem().empty());
}

} // namespace
} // namespace kx::test
