// The window program's transfer controller against the virtual radio on a pseudo-terminal
// bound to a port number, as a user would set it up: the real progress window, the real
// message boxes, answered by a timer as a user would answer them.

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "link/link_messages.h"
#include "linkui/link_controller.h"
#include "linkui/progress_dialog.h"
#include "linkui/qt_host.h"
#include "model/image.h"
#include "platform/port_map.h"
#include "platform/pty_radio.h"

using namespace kx;

namespace {

QString stageProgramFolder() {
    const QByteArray stage = qgetenv("KX_STAGE");
    return stage.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(stage) + QStringLiteral("/V200");
}

class ScriptedHost : public Host {
  public:
    std::vector<std::string> texts;
    MsgAnswer message(int id, MsgIcon, MsgButtons b) override { return record(std::to_string(id), b); }
    MsgAnswer messageText(const std::string& t, MsgIcon, MsgButtons b) override { return record(t, b); }
    MsgAnswer record(const std::string& t, MsgButtons b) {
        texts.push_back(t);
        return b == MsgButtons::YesNo ? MsgAnswer::No : b == MsgButtons::OkCancel ? answer : MsgAnswer::Ok;
    }
    MsgAnswer answer = MsgAnswer::Ok;
};

// An installation in a temporary folder whose port `portNo` is the virtual radio.
struct Installation {
    QTemporaryDir root;
    Paths paths;
    std::unique_ptr<PtyRadio> sim;

    explicit Installation(VirtualRadioOptions options = {}, int bitsPerSecond = 0, int portNo = 7) {
        QDir(root.path()).mkpath(QStringLiteral("V200"));
        QDir(root.path()).mkpath(QStringLiteral("language"));
        paths = Paths::ForProgramFolder((root.path() + QStringLiteral("/V200")).toStdString());
        sim = std::make_unique<PtyRadio>(std::move(options), bitsPerSecond);
        if (!sim->open()) qFatal("no pseudo-terminal");
        sim->start();
        PortMap::writeBinding(QString::fromStdString(paths.mySetupIni()), portNo,
                              QString::fromStdString(sim->slavePath()));
    }
};

// Answers the message boxes as they come up, like a user at the screen: every box is
// recorded with what could be seen behind it; `decide` picks the button (null: the default
// button of the box, OK where there is one).
class BoxAnswerer : public QObject {
  public:
    struct Seen {
        QString text;
        bool progressVisible;
    };
    std::vector<Seen> seen;
    std::function<QMessageBox::StandardButton(QMessageBox&)> decide;
    std::function<const LinkController*()> controller;

    BoxAnswerer() {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(20);
    }
    bool sawText(const QString& part) const {
        return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.text.contains(part); });
    }

  private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_last) return;
        const LinkController* link = controller ? controller() : nullptr;
        const bool progress = link && link->progressWindow() && link->progressWindow()->isVisible();
        QMessageBox::StandardButton button = decide ? decide(*box) : QMessageBox::NoButton;
        if (button == QMessageBox::NoButton) return; // left open for now
        m_last = box;
        seen.push_back({box->text(), progress});
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    }
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};

QMessageBox::StandardButton okOrYes(QMessageBox& box) {
    return box.button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
}

} // namespace

class LinkControllerTest : public QObject {
    Q_OBJECT
  private slots:
    void readShowsProgressAndAppliesTheDocument();
    void cancelInProgressEndsTheReadWithoutChanges();
    void stopQuestionHoldsTheWrite_data();
    void stopQuestionHoldsTheWrite();
    void refusedRadioSaysWhyAfterTheProgressWindow_data();
    void refusedRadioSaysWhyAfterTheProgressWindow();
    void radioInformationReadEndsQuietlyForANewDocument();
    void anotherVersionStartsOnlyWithThePortClosed();
    void portNumberIsTheOwnersAtEveryCommand();
};

void LinkControllerTest::readShowsProgressAndAppliesTheDocument() {
    Installation inst;
    ScriptedHost host;
    Document doc(host);
    doc.InitNewData();
    doc.DocFileName = "mine.dat";
    Language lang;
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    int portNo = 7;
    LinkController link(doc, lang, versions, inst.paths, portNo, nullptr);
    QSignalSpy finished(&link, &LinkController::transferFinished);
    QSignalSpy closeAll(&link, &LinkController::closeAllWindowsRequested);
    QSignalSpy applied(&link, &LinkController::readCompleted);
    int commits = 0;
    link.setCommitEditors([&commits] {
        ++commits;
        return true;
    });
    // The main window relabels on readCompleted: by then the document is the untitled one.
    std::string nameWhenApplied;
    bool newWhenApplied = false;
    connect(&link, &LinkController::readCompleted, [&] {
        nameWhenApplied = doc.DocFileName;
        newWhenApplied = doc.IsNewDocument;
    });
    bool progressSeen = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout,
            [&] { progressSeen |= link.progressWindow() && link.progressWindow()->isVisible(); });
    probe.start(5);

    link.startRead();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    inst.sim->stop();
    QCOMPARE(finished.first().at(1).toBool(), true);
    QVERIFY(progressSeen);
    QVERIFY(link.progressWindow() == nullptr);
    QCOMPARE(commits, 1);
    QCOMPARE(closeAll.count(), 1);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(doc.DocFileName, std::string("new.dat"));
    QCOMPARE(nameWhenApplied, std::string("new.dat"));
    QVERIFY(newWhenApplied);
    QVERIFY(link.transfers().comm().EEPImage == inst.sim->radio().image());
    QVERIFY(!link.port().isOpen());
}

void LinkControllerTest::cancelInProgressEndsTheReadWithoutChanges() {
    Installation inst({}, 9600, 1); // paced, so there is time to press Cancel
    ScriptedHost host;
    Document doc(host);
    doc.InitNewData();
    doc.DocFileName = "mine.dat";
    const auto before = doc.RadioData;
    Language lang;
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    int portNo = 1;
    LinkController link(doc, lang, versions, inst.paths, portNo, nullptr);
    QSignalSpy finished(&link, &LinkController::transferFinished);
    link.startRead();
    QTRY_VERIFY(link.progressWindow() && link.progressWindow()->progressBar->value() >= 5);
    QTest::mouseClick(link.progressWindow()->cancelButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    inst.sim->stop();
    QCOMPARE(finished.first().at(1).toBool(), false);
    QCOMPARE(doc.DocFileName, std::string("mine.dat"));
    QVERIFY(doc.RadioData == before);
    QVERIFY(link.progressWindow() == nullptr);
    QCOMPARE(host.texts, std::vector<std::string>{"9004"}); // no message after a cancel
}

void LinkControllerTest::stopQuestionHoldsTheWrite_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("stop") << "stop";
    QTest::newRow("go on") << "go on";
    QTest::newRow("the transfer ends first") << "abort";
}

// Cancel at about a third of a write, and the warning "Stop the write?" stays open a while:
// the write holds at a block boundary meanwhile; stopping then fails the write without a
// success message, going on finishes it with one, and a transfer that ends while the
// question is open takes the question with it. Never a crash, never both reports.
void LinkControllerTest::stopQuestionHoldsTheWrite() {
    QFETCH(QString, answer);
    Installation inst({}, 38400);
    const Language lang(stageProgramFolder().toStdString());
    QtHost host(lang);
    Document doc(host);
    doc.InitNewData();
    doc.AddChannel(1, "446.00625");
    doc.AddChannel(64, "446.09375");
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    int portNo = 7;
    LinkController link(doc, lang, versions, inst.paths, portNo, nullptr);
    QSignalSpy finished(&link, &LinkController::transferFinished);

    const QString warning = QString::fromStdString(lang.LangText(9066));
    const QString done = QString::fromStdString(lang.LangText(linkmsg::kWriteDone));
    QVERIFY(!warning.isEmpty() && !done.isEmpty());
    QElapsedTimer questionOpen;
    int blocksWhenAsked = -1;
    bool heldThroughout = true;
    BoxAnswerer user;
    user.controller = [&] { return &link; };
    user.decide = [&](QMessageBox& box) -> QMessageBox::StandardButton {
        if (box.text() != warning) return okOrYes(box);
        // The question is open: the write must not move on while the user reads it.
        const int blocks = link.transfers().comm().blocksDone();
        if (!questionOpen.isValid()) {
            questionOpen.start();
            blocksWhenAsked = blocks;
        }
        heldThroughout &= link.transfers().comm().isHeld() && blocks == blocksWhenAsked;
        if (questionOpen.elapsed() < 700) return QMessageBox::NoButton;
        if (answer == QLatin1String("abort")) {
            link.abortQuietly(); // the transfer ends while the question is open
            return QMessageBox::NoButton;
        }
        return answer == QLatin1String("stop") ? QMessageBox::Ok : QMessageBox::Cancel;
    };

    link.startWrite();
    QTRY_VERIFY_WITH_TIMEOUT(link.progressWindow() && link.progressWindow()->progressBar->value() >= 33,
                             10000);
    // The click waits inside the question's own event loop; the user answers from there.
    QTimer::singleShot(0, [&] {
        if (link.progressWindow()) QTest::mouseClick(link.progressWindow()->cancelButton, Qt::LeftButton);
    });
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QTest::qWait(100); // anything that would still come up
    inst.sim->stop();

    const bool success = finished.first().at(1).toBool();
    QVERIFY2(questionOpen.isValid(), "the stop question was asked");
    QVERIFY2(heldThroughout, "the write held while the question was open");
    QVERIFY(blocksWhenAsked >= 55 && blocksWhenAsked < 177);
    QCOMPARE(success, answer == QLatin1String("go on"));
    QCOMPARE(user.sawText(done), success);
    QCOMPARE(finished.count(), 1);
    QVERIFY(link.progressWindow() == nullptr);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!link.port().isOpen());
    if (answer == QLatin1String("abort")) {
        QCOMPARE(link.transfers().lastOutcome().failure, LinkFailure::Cancelled);
        QCOMPARE(user.seen.size(), std::size_t(1)); // only the confirmation: the question went unanswered
    }

    EEPImage packed;
    ClearImage(packed);
    Document copy = doc;
    PackImage(copy, packed);
    const EEPImage& radio = inst.sim->radio().image();
    if (success) {
        QVERIFY(std::equal(packed.begin(), packed.begin() + 0x0B00, radio.begin()));
    } else {
        // What was written before the question reached the radio, nothing after it.
        const auto end = static_cast<std::size_t>(blocksWhenAsked * 16);
        QVERIFY(std::equal(packed.begin(), packed.begin() + static_cast<long>(end), radio.begin()));
        QVERIFY(!std::equal(packed.begin(), packed.begin() + 0x0B00, radio.begin()));
    }
}

void LinkControllerTest::refusedRadioSaysWhyAfterTheProgressWindow_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("names");
    QTest::newRow("another band") << "KX517" << 5 << 9150 << "PC is 446 - 447 MHz";
    QTest::newRow("another model") << "KX999" << 4 << 9012 << "Radio is KX999";
}

void LinkControllerTest::refusedRadioSaysWhyAfterTheProgressWindow() {
    QFETCH(QString, model);
    QFETCH(int, band);
    QFETCH(int, messageId);
    QFETCH(QString, names);
    VirtualRadioOptions options;
    options.model = model.toStdString();
    options.band = static_cast<std::uint8_t>(band);
    Installation inst(options);
    const Language lang(stageProgramFolder().toStdString());
    QtHost host(lang);
    Document doc(host);
    doc.InitNewData();
    doc.DocFileName = "mine.dat";
    const auto before = doc.RadioData;
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    int portNo = 7;
    LinkController link(doc, lang, versions, inst.paths, portNo, nullptr);
    QSignalSpy finished(&link, &LinkController::transferFinished);
    BoxAnswerer user;
    user.controller = [&] { return &link; };
    user.decide = okOrYes;
    link.startRead();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    inst.sim->stop();
    QCOMPARE(finished.first().at(1).toBool(), false);
    QCOMPARE(user.seen.size(), std::size_t(2)); // the confirmation, then why
    const BoxAnswerer::Seen& why = user.seen[1];
    QVERIFY2(why.text.startsWith(QString::fromStdString(lang.LangText(messageId))), qPrintable(why.text));
    QVERIFY2(why.text.contains(names), qPrintable(why.text));
    QVERIFY2(!why.progressVisible, "told once the progress window is gone");
    QCOMPARE(doc.DocFileName, std::string("mine.dat"));
    QVERIFY(doc.RadioData == before);
}

// The user starts a new document while the radio information is still coming in: the
// shell ends the read, and nothing of it lands in the new document.
void LinkControllerTest::radioInformationReadEndsQuietlyForANewDocument() {
    VirtualRadioOptions options;
    Installation inst(options, 9600);
    ScriptedHost host;
    Document doc(host);
    doc.InitNewData();
    const RadioInfoRec before = doc.RadioInfo;
    Language lang;
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    int portNo = 7;
    LinkController link(doc, lang, versions, inst.paths, portNo, nullptr);
    QSignalSpy finished(&link, &LinkController::transferFinished);
    QSignalSpy shown(&link, &LinkController::radioInfoRead);
    link.readRadioInfo();
    QTRY_VERIFY(link.transfers().comm().CurAddr() >= 0x0B40);
    link.abortQuietly();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).value<XferType>(), XferType::RadioInfo);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QVERIFY(!link.busy());
    QVERIFY(!link.port().isOpen());
    QTest::qWait(300); // the radio's late answers find nobody
    inst.sim->stop();
    QCOMPARE(shown.count(), 0);
    QVERIFY(doc.RadioInfo == before);
    QVERIFY(host.texts.empty());
    link.abortQuietly(); // idle: nothing happens
    QCOMPARE(finished.count(), 1);
}

// Opening a data file of another version may start the program version that handles it
// while the radio information is still being read: the window program's host lets the
// link go first, so the other version finds the port free.
void LinkControllerTest::anotherVersionStartsOnlyWithThePortClosed() {
    Installation inst({}, 9600);
    const Language lang(stageProgramFolder().toStdString());
    QtHost host(lang);
    Document doc(host);
    doc.InitNewData();
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    int portNo = 7;
    LinkController link(doc, lang, versions, inst.paths, portNo, nullptr);
    host.setBeforeProgramStart([&link] { link.abortQuietly(); });
    QSignalSpy finished(&link, &LinkController::transferFinished);
    link.readRadioInfo();
    QTRY_VERIFY(link.transfers().comm().CurAddr() >= 0x0B20);
    QVERIFY(link.port().isOpen());
    QVERIFY(!host.startProgram((inst.root.path() + QStringLiteral("/V201/no-such-program")).toStdString()));
    QVERIFY(!link.port().isOpen());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(1).toBool(), false);
    inst.sim->stop();
}

// The port number belongs to the program's state: the controller reads it at every
// command and does not keep a copy.
void LinkControllerTest::portNumberIsTheOwnersAtEveryCommand() {
    Installation inst;
    const Language lang(stageProgramFolder().toStdString());
    ScriptedHost host;
    Document doc(host);
    doc.InitNewData();
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    int portNo = 9; // nothing bound to 9
    LinkController link(doc, lang, versions, inst.paths, portNo, nullptr);
    QSignalSpy finished(&link, &LinkController::transferFinished);
    link.readRadioInfo();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.last().at(1).toBool(), false);
    QCOMPARE(link.transfers().lastOutcome().failure, LinkFailure::PortError);
    QVERIFY(!host.texts.empty() && host.texts.back().rfind(lang.LangText(9003), 0) == 0);
    portNo = 7; // the port dialog changed the owner's number
    QCOMPARE(link.comPortNo(), 7);
    link.readRadioInfo();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    inst.sim->stop();
    QCOMPARE(finished.last().at(1).toBool(), true);
}

QTEST_MAIN(LinkControllerTest)
#include "link_controller_test.moc"
