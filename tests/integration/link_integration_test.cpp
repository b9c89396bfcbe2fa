// Reads and writes over a pseudo-terminal, through QSerialPort, the protocol engine and the
// transfer controller, against the virtual radio. The radio runs unpaced so that the
// whole suite stays within seconds; time-outs are the engine's real 150 ms.

#include <QtTest>
#include <memory>
#include <random>

#include "link/failure_text.h"
#include "linkui/batch_link.h"
#include "model/image.h"
#include "platform/pty_radio.h"
#include "storage/datafile.h"

using namespace kx;

namespace {

// Returns KX_STAGE/V200 when KX_STAGE is set, otherwise the current directory. It is used as the
// folder the Language loads from.
QString stageProgramFolder() {
    const QByteArray stage = qgetenv("KX_STAGE");
    return stage.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(stage) + QStringLiteral("/V200");
}

// Radio image with varied content; the identity area stays as the radio sets it.
void fillImage(VirtualRadio& radio, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto& image = radio.image();
    for (std::size_t a = 0; a < image.size(); ++a) {
        if (a >= 0x0B00 && a <= 0x0B0C) continue;
        image[a] = static_cast<std::uint8_t>(rng());
    }
}

// One program side: document, host and transfer runner on the radio's device.
struct Program {
    Language lang;
    VersionTable versions;
    BatchHost host;
    Document doc;
    std::unique_ptr<BatchLink> link;

    explicit Program(const std::string& device)
        : lang(stageProgramFolder().toStdString()), host(lang), doc(host) {
        // Both entries are "V200". In identityMismatch, a radio reporting V300 is the one expected
        // to fail.
        versions.FirmPairs = {"V200", "V200"};
        doc.InitNewData();
        link = std::make_unique<BatchLink>(doc, host, lang, versions, Paths::ForProgramFolder("."),
                                           QString::fromStdString(device));
    }
    // Reports whether any message the host recorded contains the given text as a substring.
    bool sawText(const std::string& needle) const {
        for (const std::string& s : host.shown)
            if (s.find(needle) != std::string::npos) return true;
        return false;
    }
    // When the language has no text for the id, it looks for "message <id>" instead, for example
    // "message 9009".
    bool sawMessage(int id) const {
        const std::string text = lang.LangText(id);
        return sawText(text.empty() ? "message " + std::to_string(id) : text);
    }
};

struct Radio {
    std::unique_ptr<PtyRadio> sim;
    // The pseudo-terminal is opened on construction, and a failure stops the whole test run
    // through qFatal.
    explicit Radio(VirtualRadioOptions options) : sim(std::make_unique<PtyRadio>(std::move(options), 0)) {
        std::string error;
        if (!sim->open(&error)) qFatal("pseudo-terminal: %s", error.c_str());
    }
    VirtualRadio& radio() { return sim->radio(); }
    std::string device() const { return sim->slavePath(); }
};

// The encoded RadioData, used to compare documents byte for byte before and after a transfer.
std::vector<std::uint8_t> documentBytes(const Document& doc) {
    return EncodeRadioData(doc.RadioData);
}

} // namespace

class LinkIntegrationTest : public QObject {
    Q_OBJECT
  private slots:
    void readBringsTheRadioImageBitForBit();
    void writeSendsThePackedImageBitForBit();
    void password_data();
    void password();
    void identityMismatch_data();
    void identityMismatch();
    void writeRefusedByFlags_data();
    void writeRefusedByFlags();
    void faults_data();
    void faults();
    void absentDeviceFailsBeforeAnythingIsSent();
};

// The document is first marked as a saved "mine.dat". A successful read must rename it to
// "new.dat" and mark it new again.
void LinkIntegrationTest::readBringsTheRadioImageBitForBit() {
    Radio r({});
    fillImage(r.radio(), 7);
    const auto expected = r.radio().image();
    r.sim->start();
    Program p(r.device());
    p.doc.DocFileName = "mine.dat";
    p.doc.IsNewDocument = false;
    QVERIFY(p.link->run(XferType::Read));
    r.sim->stop();
    // The image the link received must equal the radio's memory as it was before the transfer
    // started.
    QVERIFY(std::equal(expected.begin(), expected.end(), p.link->image().begin()));
    QVERIFY(p.sawMessage(9009));
    QCOMPARE(p.doc.DocFileName, std::string("new.dat"));
    QVERIFY(p.doc.IsNewDocument);
    // What was unpacked packs to the same channel area again.
    EEPImage repacked;
    ClearImage(repacked);
    PackImage(p.doc, repacked);
    // A second document is built by unpacking the expected image directly. Equal encoded data
    // shows the read produced the same document as a plain unpack of the radio's memory.
    EEPImage unpackedFrom;
    std::copy(expected.begin(), expected.end(), unpackedFrom.begin());
    Document again(p.host);
    again.InitNewData();
    UnpackImage(again, unpackedFrom);
    QCOMPARE(documentBytes(again), documentBytes(p.doc));
}

void LinkIntegrationTest::writeSendsThePackedImageBitForBit() {
    Radio r({});
    const auto infoBefore = r.radio().info();
    r.sim->start();
    Program p(r.device());
    // Setting CHCount to 0 empties the channel list, so the document holds only channels 1, 2 and
    // 17.
    p.doc.RadioData.CHCount = 0;
    p.doc.AddChannel(1, "446.00625");
    p.doc.AddChannel(2, "446.09375");
    p.doc.AddChannel(17, "446.10000");
    QVERIFY(p.link->run(XferType::Write));
    QVERIFY(p.sawMessage(9010));
    // Copy of the image the write sent, kept for comparison after a second program reads the radio
    // back.
    const EEPImage sent = p.link->image();

    // Reading the radio back gives exactly what was sent, and the same document.
    Program back(r.device());
    QVERIFY(back.link->run(XferType::Read));
    r.sim->stop();
    QVERIFY(r.radio().image() == sent);
    QVERIFY(back.link->image() == sent);
    // The write must leave the radio's info area untouched: there must be no writes to it, and its
    // content must be unchanged.
    QCOMPARE(r.radio().writesToInfoArea(), 0);
    QVERIFY(r.radio().info() == infoBefore);
    QCOMPARE(back.doc.channelCount(), 3);
    for (int chNo : {1, 2, 17}) {
        const int i = back.doc.FindChannel(chNo);
        QVERIFY(i >= 0);
        QCOMPARE(back.doc.RadioData.CHList[i].RxFre.cut(),
                 p.doc.RadioData.CHList[p.doc.FindChannel(chNo)].RxFre.cut());
    }
}

// Each row gives the radio's password, what is typed, and whether the read must pass. A radio
// without a password passes whatever is typed, trailing blanks are cut before comparing, and case
// matters.
void LinkIntegrationTest::password_data() {
    QTest::addColumn<QString>("radioPassword");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("passes");
    QTest::newRow("no password, nothing typed") << ""
                                                << "" << true;
    QTest::newRow("no password, something typed") << ""
                                                  << "1234" << true;
    QTest::newRow("matching") << "1234"
                              << "1234" << true;
    QTest::newRow("short, matching") << "12"
                                     << "12" << true;
    QTest::newRow("trailing blanks are cut") << "ab"
                                             << "ab  " << true;
    QTest::newRow("case matters") << "abc"
                                  << "ABC" << false;
    QTest::newRow("wrong") << "1234"
                           << "4321" << false;
    QTest::newRow("missing") << "1234"
                             << "" << false;
}

void LinkIntegrationTest::password() {
    QFETCH(QString, radioPassword);
    QFETCH(QString, entered);
    QFETCH(bool, passes);
    VirtualRadioOptions options;
    options.password = radioPassword.toStdString();
    Radio r(options);
    fillImage(r.radio(), 11);
    r.sim->start();
    Program p(r.device());
    const auto before = documentBytes(p.doc);
    // The typed text goes through CutText first, which is how "ab  " matches "ab".
    p.link->setPassword(CutText(entered.toStdString()));
    const bool ok = p.link->run(XferType::Read);
    r.sim->stop();
    QCOMPARE(ok, passes);
    if (passes) {
        QVERIFY(p.link->image() == r.radio().image());
    } else {
        QVERIFY(p.sawText(kPasswordFailureText));
        // An empty entry must be reported as PasswordNeeded, and any other mismatch as
        // PasswordWrong.
        QCOMPARE(p.link->outcome().failure,
                 entered.isEmpty() ? LinkFailure::PasswordNeeded : LinkFailure::PasswordWrong);
        QVERIFY(documentBytes(p.doc) == before);
        // Fewer than 10 frames shows the transfer stopped early instead of reading the memory.
        QCOMPARE(r.radio().framesTaken() < 10, true); // stopped at the password block
    }
}

// Each row changes one identity field away from KX517, band 4 and V200, and gives the text and
// failure expected.
void LinkIntegrationTest::identityMismatch_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("failure");
    QTest::newRow("model") << "KX999" << 4 << "V200"
                           << "Radio is KX999" << int(LinkFailure::ModelMismatch);
    QTest::newRow("band") << "KX517" << 5 << "V200"
                          << "PC is 446 - 447 MHz" << int(LinkFailure::BandMismatch);
    QTest::newRow("version") << "KX517" << 4 << "V300"
                             << "V3.00" << int(LinkFailure::VersionMismatch);
}

void LinkIntegrationTest::identityMismatch() {
    QFETCH(QString, model);
    QFETCH(int, band);
    QFETCH(QString, version);
    QFETCH(QString, expectedText);
    QFETCH(int, failure);
    // Both directions are tried, each with a fresh radio and program. A refused read must leave
    // the document as it was, and a refused write must leave the radio's memory as it was.
    for (XferType type : {XferType::Read, XferType::Write}) {
        VirtualRadioOptions options;
        options.model = model.toStdString();
        options.band = static_cast<std::uint8_t>(band);
        options.version = version.toStdString();
        Radio r(options);
        fillImage(r.radio(), 3);
        const auto radioBefore = r.radio().image();
        r.sim->start();
        Program p(r.device());
        const auto before = documentBytes(p.doc);
        QVERIFY(!p.link->run(type));
        r.sim->stop();
        QVERIFY(documentBytes(p.doc) == before);
        QVERIFY(r.radio().image() == radioBefore);
        // Every refusal says why, and names what it compared.
        QVERIFY2(p.sawText(expectedText.toStdString()), expectedText.toUtf8().constData());
        QCOMPARE(int(p.link->outcome().failure), failure);
        // Exactly one problem must be reported per refusal.
        QCOMPARE(p.host.problems.size(), std::size_t(1));
        if (model != QLatin1String("KX517")) QVERIFY(p.sawMessage(9012));
        if (band != 4) QVERIFY(p.sawMessage(9150));
    }
}

void LinkIntegrationTest::writeRefusedByFlags_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("message");
    // A radio with both bits set must show 9031 and not 9032, so bit 3 is checked first.
    QTest::newRow("bit 3") << 0x08 << 9031;
    QTest::newRow("bit 2") << 0x04 << 9032;
    QTest::newRow("bits 3 and 2") << 0x0C << 9031;
}

void LinkIntegrationTest::writeRefusedByFlags() {
    QFETCH(int, flags);
    QFETCH(int, message);
    VirtualRadioOptions options;
    options.flags = static_cast<std::uint8_t>(flags);
    Radio r(options);
    const auto radioBefore = r.radio().image();
    r.sim->start();
    Program p(r.device());
    p.doc.AddChannel(1, "446.00625");
    QVERIFY(!p.link->run(XferType::Write));
    r.sim->stop();
    QVERIFY(p.sawMessage(message));
    if (message == 9031) QVERIFY(!p.sawMessage(9032));
    QVERIFY(r.radio().image() == radioBefore);

    // Reading such a radio is allowed.
    Radio r2(options);
    r2.sim->start();
    Program reader(r2.device());
    QVERIFY(reader.link->run(XferType::Read));
    r2.sim->stop();
}

// Each row gives fault rates, a silence point, whether END goes unanswered, the retry budget and
// the expected outcome. -1 in mustSucceed leaves success open, and only the consistency checks in
// faults apply.
void LinkIntegrationTest::faults_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seed");
    QTest::addColumn<double>("drop");
    QTest::addColumn<double>("corrupt");
    QTest::addColumn<double>("wrongAddress");
    QTest::addColumn<double>("resend");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("dropIncoming");
    QTest::addColumn<int>("silentAfter");
    QTest::addColumn<bool>("ignoreEnd");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("mustSucceed"); // 1 yes, 0 no, -1 either way
    const int read = int(XferType::Read), write = int(XferType::Write);
    QTest::newRow("read, drops") << read << 1 << 0.01 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << -1 << false << 0
                                 << -1;
    QTest::newRow("read, corruption")
        << read << 2 << 0.0 << 0.02 << 0.0 << 0.0 << 0.0 << 0.0 << -1 << false << 1 << -1;
    QTest::newRow("read, stale replies")
        << read << 3 << 0.0 << 0.0 << 0.02 << 0.0 << 0.0 << 0.0 << -1 << false << 0 << -1;
    QTest::newRow("read, late replies")
        << read << 4 << 0.0 << 0.0 << 0.0 << 0.0 << 0.01 << 0.0 << -1 << false << 0 << -1;
    QTest::newRow("read, lost bytes")
        << read << 5 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.01 << -1 << false << 0 << -1;
    // An unanswered END must not fail the transfer.
    QTest::newRow("read, END unanswered")
        << read << 6 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << -1 << true << 0 << 1;
    // Both silence rows must fail even with one retry, so retries cannot bridge a radio that stays
    // quiet.
    QTest::newRow("read, silence midway")
        << read << 7 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 60 << false << 0 << 0;
    QTest::newRow("read, silence, one retry")
        << read << 7 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 60 << false << 1 << 0;
    QTest::newRow("write, resend requests")
        << write << 8 << 0.0 << 0.0 << 0.0 << 0.05 << 0.0 << 0.0 << -1 << false << 0 << 1;
    QTest::newRow("write, drops") << write << 9 << 0.01 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << -1 << false << 0
                                  << -1;
    QTest::newRow("write, corruption")
        << write << 10 << 0.0 << 0.02 << 0.0 << 0.0 << 0.0 << 0.0 << -1 << false << 1 << -1;
    QTest::newRow("write, lost bytes")
        << write << 11 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.01 << -1 << false << 0 << -1;
    QTest::newRow("write, silence midway")
        << write << 12 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 90 << false << 0 << 0;
    QTest::newRow("write, END unanswered")
        << write << 13 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << -1 << true << 0 << 1;
    QTest::newRow("write, everything")
        << write << 14 << 0.005 << 0.005 << 0.0 << 0.02 << 0.005 << 0.005 << -1 << false << 2 << -1;
    QTest::newRow("read, everything")
        << read << 15 << 0.005 << 0.005 << 0.01 << 0.0 << 0.005 << 0.005 << -1 << false << 2 << -1;
}

// Whatever goes wrong on the line, a transfer either ends with exactly the radio's data
// (a read) or exactly the document's image in the radio (a write), or it reports failure.
void LinkIntegrationTest::faults() {
    QFETCH(int, type);
    QFETCH(int, seed);
    QFETCH(double, drop);
    QFETCH(double, corrupt);
    QFETCH(double, wrongAddress);
    QFETCH(double, resend);
    QFETCH(double, delay);
    QFETCH(double, dropIncoming);
    QFETCH(int, silentAfter);
    QFETCH(bool, ignoreEnd);
    QFETCH(int, retries);
    QFETCH(int, mustSucceed);

    VirtualRadioOptions options;
    options.faults.seed = static_cast<std::uint32_t>(seed);
    options.faults.dropRate = drop;
    options.faults.corruptRate = corrupt;
    options.faults.wrongAddressRate = wrongAddress;
    options.faults.resendRate = resend;
    options.faults.delayRate = delay;
    options.faults.dropIncomingRate = dropIncoming;
    options.faults.silentAfterFrames = silentAfter;
    options.faults.ignoreEnd = ignoreEnd;
    Radio r(options);
    fillImage(r.radio(), static_cast<std::uint32_t>(seed));
    const auto radioBefore = r.radio().image();
    r.sim->start();
    Program p(r.device());
    p.host.retries = retries;
    // Channels 1, 6, ... 126, which is 26 channels, give the write real content to send.
    for (int ch = 1; ch <= 128; ch += 5)
        p.doc.AddChannel(ch, "446.05000");
    const auto docBefore = documentBytes(p.doc);

    const bool ok = p.link->run(static_cast<XferType>(type));
    r.sim->stop();
    // Rows with mustSucceed -1 skip this check and only verify that the result is consistent.
    if (mustSucceed >= 0) QCOMPARE(ok, mustSucceed == 1);
    // A successful read must match the radio exactly, and a failed one must leave the document
    // untouched. A successful write must leave the radio holding exactly the image sent.
    if (type == int(XferType::Read)) {
        if (ok) {
            QVERIFY(p.link->image() == radioBefore);
        } else {
            QVERIFY(documentBytes(p.doc) == docBefore);
        }
    } else if (ok) {
        QVERIFY(r.radio().image() == p.link->image());
    }
    if (!ok) {
        // The only thing these faults can do is silence the radio beyond its budgets.
        QCOMPARE(p.link->outcome().failure, LinkFailure::NoAnswer);
        QVERIFY(p.sawMessage(9008));
    }
    // Logs the outcome and message count, which shows how a row with an open outcome actually
    // ended.
    qInfo("%s after %zu messages", ok ? "success" : "failure", p.host.shown.size());
}

// No simulator runs, so opening the path fails. The failure must be reported as PortError with
// NotFound, in a message that names the path.
void LinkIntegrationTest::absentDeviceFailsBeforeAnythingIsSent() {
    Program p("/dev/kx-no-such-device");
    QVERIFY(!p.link->run(XferType::Read));
    QVERIFY(p.sawMessage(9003));
    QVERIFY(p.sawText("/dev/kx-no-such-device"));
    QCOMPARE(p.link->outcome().failure, LinkFailure::PortError);
    QCOMPARE(p.link->outcome().portError, PortError::NotFound);
}

QTEST_GUILESS_MAIN(LinkIntegrationTest)
#include "link_integration_test.moc"
