// The main window and the radio link together, as the program wires them: the real link
// controller on a port number bound to the virtual radio on a pseudo-terminal, questions
// answered by a scripted host. What a user sees after a read, a radio information read and
// the port dialog.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "linkui/link_controller.h"
#include "linkui/port_dialog.h"
#include "linkui/progress_dialog.h"
#include "model/image.h"
#include "platform/port_map.h"
#include "platform/pty_radio.h"
#include "service/radio_info_window.h"
#include "shell/link_wiring.h"
#include "shell/main_window.h"
#include "test_install.h"
#include "widgets/window_registry.h"

using namespace kx;

namespace kx {
void RegisterProgramWindows(WindowRegistry& registry);
}

namespace {

// Every question is answered with OK or Yes.
class YesHost : public Host {
  public:
    std::vector<int> ids;
    MsgAnswer message(int id, MsgIcon, MsgButtons b) override {
        ids.push_back(id);
        return b == MsgButtons::YesNo || b == MsgButtons::YesNoCancel ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    MsgAnswer messageText(const std::string&, MsgIcon, MsgButtons b) override {
        return message(0, MsgIcon::None, b);
    }
};

// Stands in for an editor and counts how often it was filled.
class CountingEditor : public EditorWindow {
  public:
    explicit CountingEditor(EditorContext& ctx) : EditorWindow(ctx) {}
    int fills = 0;
    std::optional<Integer> typedTone; // being typed: stored into channel 1 on commit
    bool refuse = false;
    void fillFromDocument() override { ++fills; }
    bool commitEdits() override {
        if (refuse) return false;
        if (typedTone) ctx_.document.RadioData.CHList[0].RxTone = *typedTone;
        typedTone.reset();
        return true;
    }
    void relabel() override { setWindowTitle(QStringLiteral("editor")); }
};

} // namespace

class ShellLinkTest : public QObject {
    Q_OBJECT

    struct Fixture {
        Fixture() {
            install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}, {"comPort", "3"}});
            sim = std::make_unique<PtyRadio>(VirtualRadioOptions{}, 0);
            if (!sim->open()) qFatal("no pseudo-terminal");
            sim->start();
            PortMap::writeBinding(
                QString::fromStdString((install.root / "language" / "mysetup.ini").string()), 3,
                QString::fromStdString(sim->slavePath()));
            ctx = std::make_unique<AppContext>(host, install.program.string());
            RunStartUp(*ctx, StartUpEnvironment{});
            RegisterProgramWindows(registry);
            for (const char* form : {"frmCommChInfo", "FrmDTMF"})
                registry.addEditor(QLatin1String(form), WindowKind::Child,
                                   [this, form](EditorContext& c) -> Editor* {
                                       auto* e = new CountingEditor(c);
                                       if (QLatin1String(form) == QLatin1String("frmCommChInfo"))
                                           ++tablesOpened;
                                       editors[QLatin1String(form)] = e;
                                       return e;
                                   });
            const QString geometry = QString::fromStdString((install.root / "geometry.ini").string());
            window = std::make_unique<FrmMain>(
                *ctx, registry, std::make_unique<SettingsStore>(QStringLiteral("Test"), geometry));
            link = std::make_unique<LinkController>(ctx->document, ctx->language, ctx->versions, ctx->paths,
                                                    ctx->state.ComPortNo, window.get());
            ConnectLink(*window, *link);
            window->load();
            window->show();
        }
        // The radio holds a new configuration plus channel 5 on 446.03125 MHz.
        void radioHoldsChannel5() {
            YesHost other;
            Document radioDoc(other);
            radioDoc.InitNewData();
            radioDoc.SetChannelValue(0, 5, 1, "446.03125");
            PackImage(radioDoc, sim->radio().image());
        }
        QStringList openForms() const {
            QStringList names;
            for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
                names << sub->widget()->objectName();
            return names;
        }

        kxtest::TempInstall install;
        YesHost host;
        std::unique_ptr<PtyRadio> sim;
        std::unique_ptr<AppContext> ctx;
        WindowRegistry registry;
        std::unique_ptr<FrmMain> window;
        std::unique_ptr<LinkController> link;
        int tablesOpened = 0;
        std::map<QString, QPointer<CountingEditor>> editors;
    };

  private slots:
    void finishedReadShowsTheRadioInTheChannelTable() {
        Fixture f;
        f.radioHoldsChannel5();
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("MnuDTMF"));
        w.document().DocFileName = "/tmp/old.dat";
        w.ShowMainTxt();
        QCOMPARE(f.openForms().size(), 2);
        const int tablesBefore = f.tablesOpened;
        QSignalSpy finished(f.link.get(), &LinkController::transferFinished);
        w.runCommand(QStringLiteral("mnuReadFromRadio"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        // The editors of the old document are gone; the channel table shows the read one.
        QTRY_COMPARE(f.openForms(), QStringList{QStringLiteral("frmCommChInfo")});
        QCOMPARE(f.tablesOpened, tablesBefore + 1);
        QVERIFY(w.document().FindChannel(5) >= 0);
        QCOMPARE(w.document().DocFileName, std::string("new.dat"));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("[File:new.dat]")));
        QVERIFY(w.document().IsNewDocument);
    }

    // What is being typed goes to the radio; an editor that refuses its value stops the
    // write before anything is asked or sent.
    void writeTakesWhatIsBeingTypedAndStopsOnARefusal() {
        Fixture f;
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("MnuDTMF"));
        CountingEditor* dtmf = f.editors[QStringLiteral("FrmDTMF")];
        QVERIFY(dtmf);
        dtmf->typedTone = 23;
        QSignalSpy finished(f.link.get(), &LinkController::transferFinished);
        w.runCommand(QStringLiteral("mnuWriteToRadio"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        QCOMPARE(w.document().RadioData.CHList[0].RxTone, 23);
        EEPImage expected{};
        ClearImage(expected);
        Document copy = w.document();
        PackImage(copy, expected);
        expected[0x0B0C] = f.sim->radio().image()[0x0B0C]; // the radio keeps its own flag byte
        QVERIFY(f.sim->radio().image() == expected);

        const auto asked = f.host.ids.size();
        dtmf->refuse = true;
        w.runCommand(QStringLiteral("mnuWriteToRadio"));
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(finished.at(1).at(1).toBool(), false);
        QCOMPARE(f.host.ids.size(), asked);
        QVERIFY(!f.link->port().isOpen());
    }

    // Compare With Radio reads the radio beside the open document and lists the
    // differences; the open document stays as it was.
    void compareWithRadioListsDifferencesAndTouchesNothing() {
        Fixture f;
        f.radioHoldsChannel5();
        FrmMain& w = *f.window;
        const RadioDataRec before = w.document().RadioData;
        int rows = -1;
        // Answered as a user would once the list is on the screen (the read runs meanwhile).
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&rows] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("FrmCompare")) return;
            rows = dialog->findChild<QTreeWidget*>()->topLevelItemCount();
            dialog->accept();
        });
        poll.start(20);
        QVERIFY(w.runCommand(QStringLiteral("mnuFileCompareWithRadio")));
        QTRY_VERIFY(rows >= 0);
        QVERIFY(rows >= 1); // at least channel 5, which only the radio has
        QVERIFY(w.document().RadioData == before);
        QVERIFY(!w.document().IsDataChanged());
        QCOMPARE(f.openForms(), QStringList{QStringLiteral("frmCommChInfo")});
        QVERIFY(!f.link->busy());
    }

    void radioInformationWindowOpensAfterItsRead() {
        Fixture f;
        RadioInfoBuf& info = f.sim->radio().info();
        const std::string serial = "KX0042";
        std::copy(serial.begin(), serial.end(), info.begin() + layout::RadioInfo::SerialNo.offset);
        std::fill_n(info.begin() + layout::RadioInfo::SerialNo.offset + serial.size(),
                    layout::RadioInfo::SerialNo.size - serial.size(), 0);
        FrmMain& w = *f.window;
        QSignalSpy finished(f.link.get(), &LinkController::transferFinished);
        w.runCommand(QStringLiteral("MnuLocalInfo"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QTRY_VERIFY(w.windows().findWindow(QStringLiteral("FrmRadioInfo")));
        auto* window = qobject_cast<FrmRadioInfo*>(w.windows().findWindow(QStringLiteral("FrmRadioInfo")));
        QVERIFY(window);
        QCOMPARE(window->field(FrmRadioInfo::SerialNo)->text(), QString::fromStdString(serial));
        // The radio's information never changed the configuration being edited.
        QVERIFY(!w.document().IsDataChanged());
    }

    // A new document while the radio information is being read: the read stops and never
    // lands in the new document.
    void newDocumentStopsARadioInformationRead() {
        Fixture f;
        std::fill(f.sim->radio().info().begin(), f.sim->radio().info().end(), '7');
        FrmMain& w = *f.window;
        const RadioInfoRec before = w.document().RadioInfo;
        QSignalSpy finished(f.link.get(), &LinkController::transferFinished);
        w.runCommand(QStringLiteral("MnuLocalInfo"));
        QVERIFY(f.link->busy());
        w.runCommand(QStringLiteral("NewFile"));
        QVERIFY(!f.link->busy());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(1).toBool(), false);
        QTest::qWait(300);
        QVERIFY(!w.windows().findWindow(QStringLiteral("FrmRadioInfo")));
        QVERIFY(w.document().RadioInfo == before);
        QVERIFY(!f.link->port().isOpen());
    }

    void portDialogChoiceShowsInTheStatusBar() {
        Fixture f;
        FrmMain& w = *f.window;
        QVERIFY(w.statusPanel(3)->text().contains(QStringLiteral("COM3")));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<FrmSetComm*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::mouseClick(dialog->portButtons[4], Qt::LeftButton);
            QTest::mouseClick(dialog->CommandOK, Qt::LeftButton);
        });
        w.runCommand(QStringLiteral("mnuComm"));
        QCOMPARE(w.appState().ComPortNo, 5);
        QVERIFY2(w.statusPanel(3)->text().contains(QStringLiteral("COM5")),
                 qPrintable(w.statusPanel(3)->text()));
        QCOMPARE(f.link->comPortNo(), 5);
    }
};

QTEST_MAIN(ShellLinkTest)
#include "shell_link_test.moc"
