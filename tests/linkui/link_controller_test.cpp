// The window program's transfer controller against the virtual radio on a pseudo-terminal
// bound to a port number, as a user would set it up.

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "linkui/progress_dialog.h"
#include "linkui/link_controller.h"
#include "platform/port_map.h"
#include "platform/pty_radio.h"

using namespace kx;

namespace {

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

} // namespace

class LinkControllerTest : public QObject {
    Q_OBJECT
  private slots:
    void readShowsProgressAndAppliesTheDocument();
    void cancelInProgressEndsTheReadWithoutChanges();
};

void LinkControllerTest::readShowsProgressAndAppliesTheDocument() {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("V200"));
    QDir(root.path()).mkpath(QStringLiteral("language"));
    const Paths paths = Paths::ForProgramFolder((root.path() + QStringLiteral("/V200")).toStdString());
    PtyRadio sim({}, 0);
    QVERIFY(sim.open());
    sim.start();
    QVERIFY(PortMap::writeBinding(QString::fromStdString(paths.mySetupIni()), 7,
                                  QString::fromStdString(sim.slavePath())));

    ScriptedHost host;
    Document doc(host);
    doc.InitNewData();
    doc.DocFileName = "mine.dat";
    Language lang;
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    LinkController link(doc, lang, versions, paths, nullptr);
    link.setComPortNo(7);
    QSignalSpy finished(&link, &LinkController::transferFinished);
    QSignalSpy closeAll(&link, &LinkController::closeAllWindowsRequested);
    QSignalSpy applied(&link, &LinkController::readCompleted);
    QSignalSpy commit(&link, &LinkController::commitEditsRequested);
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
    sim.stop();
    QCOMPARE(finished.first().at(1).toBool(), true);
    QVERIFY(progressSeen);
    QVERIFY(link.progressWindow() == nullptr);
    QCOMPARE(commit.count(), 1);
    QCOMPARE(closeAll.count(), 1);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(doc.DocFileName, std::string("new.dat"));
    QCOMPARE(nameWhenApplied, std::string("new.dat"));
    QVERIFY(newWhenApplied);
    QVERIFY(link.transfers().comm().EEPImage == sim.radio().image());
}

void LinkControllerTest::cancelInProgressEndsTheReadWithoutChanges() {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("V200"));
    QDir(root.path()).mkpath(QStringLiteral("language"));
    const Paths paths = Paths::ForProgramFolder((root.path() + QStringLiteral("/V200")).toStdString());
    PtyRadio sim({}, 9600); // paced, so there is time to press Cancel
    QVERIFY(sim.open());
    sim.start();
    QVERIFY(PortMap::writeBinding(QString::fromStdString(paths.mySetupIni()), 1,
                                  QString::fromStdString(sim.slavePath())));
    ScriptedHost host;
    Document doc(host);
    doc.InitNewData();
    doc.DocFileName = "mine.dat";
    Language lang;
    VersionTable versions;
    versions.FirmPairs = {"V200", "V200"};
    LinkController link(doc, lang, versions, paths, nullptr);
    link.setComPortNo(1);
    QSignalSpy finished(&link, &LinkController::transferFinished);
    link.startRead();
    QTRY_VERIFY(link.progressWindow() && link.progressWindow()->ProgressBar1->value() >= 5);
    QTest::mouseClick(link.progressWindow()->CommandCancel, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    sim.stop();
    QCOMPARE(finished.first().at(1).toBool(), false);
    QCOMPARE(doc.DocFileName, std::string("mine.dat"));
    QVERIFY(link.progressWindow() == nullptr);
}

QTEST_MAIN(LinkControllerTest)
#include "link_controller_test.moc"
