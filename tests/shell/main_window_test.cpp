// The main window driven as a user would: commands, switches, child windows, questions.
// Questions go to a scripted Host and file dialogs to test functions; nothing modal of
// the desktop appears.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

#include "linkui/password_dialog.h"
#include "platform/help_viewer.h"
#include "service/radio_info_window.h"
#include "shell/background.h"
#include "shell/main_window.h"
#include "shell/shell_dialogs.h"
#include "test_install.h"
#include "widgets/change_notifier.h"
#include "widgets/ui_text.h"

using namespace kx;

namespace kx {
void RegisterProgramWindows(WindowRegistry& registry);
}

namespace {

// Stands in for an editor: counts what the shell asks of it and can hold a value "being
// typed" that only commitEdits() stores.
class FakeEditor : public EditorWindow {
  public:
    explicit FakeEditor(EditorContext& ctx, int helpTopic = 0) : EditorWindow(ctx), topic_(helpTopic) {}
    int fills = 0;
    int commits = 0;
    int relabels = 0;
    // Empty until the shell calls applyEditLock; afterwards it holds the last lock state passed
    // in.
    std::optional<bool> lockSeen;
    // Set by a test to stand for typed text; commitEdits() writes it into CHList[0].RxTone and
    // then clears it.
    std::optional<Integer> typedTone; // stored into channel 1 on commit
    // When true, commitEdits() returns false before storing anything, so typedTone stays held. The
    // tests use this to make the shell drop a channel operation.
    bool refuse = false;
    void fillFromDocument() override { ++fills; }
    // The commit counter goes up even when the edit is refused, so tests can check that a commit
    // was attempted before a save or a channel operation.
    bool commitEdits() override {
        ++commits;
        if (refuse) return false;
        if (typedTone) ctx_.document.RadioData.CHList[0].RxTone = *typedTone;
        typedTone.reset();
        return true;
    }
    // The title is taken from the language text with id 12001. After a language switch the tests
    // compare it with the text that id has in the new language file.
    void relabel() override {
        ++relabels;
        setWindowTitle(LangQ(ctx_.language, 12001));
    }
    void applyEditLock(bool locked) override { lockSeen = locked; }
    // Returns the topic given to the constructor. The fixture builds the channel table with 3100
    // and the other fakes with the default 0.
    int helpTopic() const override { return topic_; }

  private:
    int topic_;
};

// A modal dialog that answers at once.
class AutoDialog : public QDialog {
  public:
    explicit AutoDialog(std::function<void()> onShow) : onShow_(std::move(onShow)) {}

  protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The timer is parented to the dialog, so it is dropped if the dialog goes away before the
        // loop runs.
        QTimer::singleShot(0, this, [this] {
            if (onShow_) onShow_();
            accept();
        });
    }

  private:
    std::function<void()> onShow_;
};

// Returns the text of a menu action looked up by object name. It dereferences the result without a
// check, so the name must exist.
QString MenuText(FrmMain& w, const char* name) {
    return w.menuAction(QLatin1String(name))->text();
}

} // namespace

// Drives a real main window through its public commands, actions and widgets. Each test builds its
// own Fixture, so no state carries over between tests.
class ShellWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        explicit Fixture(bool marker = false, int factory = 0, int lock = 0,
                         const std::string& computer = "office", int storedLanguage = 1) {
            // The marker and the setup values must be written before AppContext and RunStartUp
            // read the install. Otherwise the start-up state would not reflect these arguments.
            install.marker(marker);
            install.setup({{"IsFirstRun", "0"},
                           {"CurrentLanguage", std::to_string(storedLanguage)},
                           {"Factory", std::to_string(factory)},
                           {"Lock", std::to_string(lock)}});
            ctx = std::make_unique<AppContext>(host, install.program.string());
            StartUpEnvironment env;
            env.computerName = computer;
            // The computer name is passed in through the start-up environment. The data row with
            // "KX-DEV-3" expects the hex button (index 24) to show, while "office" keeps it
            // hidden.
            RunStartUp(*ctx, env);
            // The program's own windows are registered first. The addEditor calls after it supply
            // the fakes that the tests then find in table, editors and editDialog under those
            // names.
            RegisterProgramWindows(registry);
            // The channel table fake is kept in table, and each build adds one to tablesOpened.
            // Tests compare this count to tell whether New or a language change reopened the table
            // or only relabelled it.
            registry.addEditor(QStringLiteral("frmCommChInfo"), WindowKind::Child,
                               [this](EditorContext& c) -> Editor* {
                                   table = new FakeEditor(c, 3100);
                                   ++tablesOpened;
                                   return table;
                               });
            // The names come from a list of string literals, so the captured const char* stays
            // valid for as long as the lambdas live.
            for (const char* form : {"FrmOptFeatures", "FrmDTMF", "FrmScan"})
                registry.addEditor(QLatin1String(form), WindowKind::Child,
                                   [this, form](EditorContext& c) -> Editor* {
                                       auto* e = new FakeEditor(c);
                                       e->setWindowTitle(QLatin1String(form));
                                       // Stored as a QPointer keyed by form name. An entry becomes
                                       // null once its editor is deleted and is overwritten when
                                       // the form is built again.
                                       editors[QLatin1String(form)] = e;
                                       return e;
                                   });
            // Registered as WindowKind::Beside, so this editor opens as its own top-level window
            // rather than as an MDI child (closeAllAlsoUnloadsWindowsBesideTheMain checks this).
            registry.addEditor(QStringLiteral("FrmCHInfoEdit"), WindowKind::Beside,
                               [this](EditorContext& c) -> Editor* {
                                   editDialog = new FakeEditor(c);
                                   return editDialog;
                               });
            registry.addDialog(QStringLiteral("FrmHabits"), [this](EditorContext& c, QWidget*) -> QDialog* {
                // When shown, the habits dialog copies habitsUseOffset into the document and
                // accepts. The tests set that field first to choose whether UseOffset changes.
                return new AutoDialog([this, &c] { c.document.Habits.UseOffset = habitsUseOffset; });
            });
            // Each channel operation that actually runs is logged as a pair {operation code,
            // UseOffset at that moment}. An empty ops list means nothing has run yet.
            registry.setChannelOpHandler([this](EditorContext& c, int code) {
                ops.push_back({code, c.document.Habits.UseOffset});
            });
            const QString geometry = QString::fromStdString((install.root / "geometry.ini").string());
            // Window geometry goes to geometry.ini under the install root rather than the user's
            // real settings. geometryValue() reads the same file back.
            window = std::make_unique<FrmMain>(
                *ctx, registry, std::make_unique<SettingsStore>(QStringLiteral("Test"), geometry));
            // The open dialog logs the filter it was given, and the save dialog logs the proposed
            // file name. Each returns the answer stored in the fixture; nullopt stands for a
            // cancelled dialog.
            window->documents().setFileDialogs(
                {[this](QWidget*, const QString&, const QString& filter) -> std::optional<QString> {
                     filters.push_back(filter);
                     return openAnswer;
                 },
                 [this](QWidget*, const QString&, const QString& proposed,
                        const QString&) -> std::optional<QString> {
                     proposals.push_back(proposed);
                     return saveAnswer;
                 }});
            LinkHooks hooks;
            // Stands in for the access-code prompt. It counts prompts, notes whether the window
            // was in access-code mode while asking, and returns typedCode; nullopt stands for
            // cancel.
            hooks.askAccessCode = [this]() -> std::optional<std::string> {
                ++codePrompts;
                codeModeSeen = window->appState().AccessCodeMode;
                return typedCode;
            };
            window->setLinkHooks(hooks);
        }
        // load() runs before show(). The wait for exposure is needed because tests that check
        // activation, visibility or key handling depend on a window that is actually on screen.
        void load() {
            window->load();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        // Lists the object names of the MDI child windows. Windows opened beside the main window
        // are not part of the MDI area, so they never show up in this list.
        QStringList openForms() const {
            QStringList names;
            for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
                names << sub->widget()->objectName();
            return names;
        }
        // Reads the stored value through a new SettingsStore, so the test sees what was written to
        // the file. It returns -1 when the key is missing.
        int geometryValue(const char* key) const {
            return SettingsStore(QStringLiteral("Test"),
                                 QString::fromStdString((install.root / "geometry.ini").string()))
                .getInt(QStringLiteral("Settings"), QLatin1String(key), -1);
        }

        kxtest::TempInstall install;
        kxtest::ScriptedHost host;
        std::unique_ptr<AppContext> ctx;
        WindowRegistry registry;
        std::unique_ptr<FrmMain> window;
        FakeEditor* table = nullptr;
        FakeEditor* editDialog = nullptr;
        // QPointer entries turn null when an editor is deleted. Tests read the map again after
        // each step so they act on the instance that is open at that moment.
        std::map<QString, QPointer<FakeEditor>> editors;
        int tablesOpened = 0;
        int codePrompts = 0;
        // Records AppState::AccessCodeMode as it was while the prompt ran. The switches test
        // expects it to be true then, and false once the press is over.
        bool codeModeSeen = false;
        std::optional<std::string> typedCode;
        int habitsUseOffset = 0;
        // Each entry is {channel operation code, Habits.UseOffset at run time}, in the order the
        // operations ran.
        std::vector<std::array<int, 2>> ops;
        std::optional<QString> openAnswer;
        std::optional<QString> saveAnswer;
        QStringList filters;
        QStringList proposals;
    };

  private slots:
    // The columns are: inputs marker, factory, lock and computer name, then the expected factory
    // mode and hex-button visibility. Factory mode comes out true only when both the marker and
    // factory=1 are present.
    void initialVisibility_data() {
        QTest::addColumn<bool>("marker");
        QTest::addColumn<int>("factory");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<bool>("factoryMode");
        QTest::addColumn<bool>("hex");
        QTest::newRow("no marker, switches on in the file") << false << 1 << 1 << "office" << false << false;
        QTest::newRow("marker, factory off") << true << 0 << 0 << "office" << false << false;
        QTest::newRow("marker, factory and lock on") << true << 1 << 1 << "office" << true << false;
        QTest::newRow("developer workstation") << false << 0 << 0 << "KX-DEV-3" << false << true;
    }
    void initialVisibility() {
        QFETCH(bool, marker);
        QFETCH(int, factory);
        QFETCH(int, lock);
        QFETCH(QString, computer);
        QFETCH(bool, factoryMode);
        QFETCH(bool, hex);
        // The stored language keeps its default of 1, so the tooltips and the Eprom label compared
        // below are the texts the fixture expects for that language.
        Fixture f(marker, factory, lock, computer.toStdString());
        f.load();
        FrmMain& w = *f.window;
        QCOMPARE(w.menuAction(QStringLiteral("mnuLanguage"))->isVisible(), marker);
        QCOMPARE(w.toolbarButton(22)->objectName(), QStringLiteral("btnFactory"));
        QCOMPARE(w.toolbarButton(22)->isVisible(), marker);
        QCOMPARE(w.toolbarButton(23)->isVisible(), marker);
        // Without the marker, the switches stay unchecked even when the setup file has them on.
        // The first data row covers this case.
        QCOMPARE(w.toolbarButton(22)->isChecked(), marker && factory);
        QCOMPARE(w.toolbarButton(23)->isChecked(), marker && lock);
        QCOMPARE(w.toolbarButton(24)->isVisible(), hex);
        QCOMPARE(w.toolbarButton(24)->text(), QStringLiteral("显示Eprom"));
        QCOMPARE(w.toolbarButton(22)->toolTip(), QStringLiteral("生产"));
        QCOMPARE(w.toolbarButton(23)->toolTip(), QStringLiteral("冻结"));
        QCOMPARE(w.document().FactoryMode, factoryMode);
        // The lock from the setup file takes effect only with the marker present; otherwise
        // LockSwitch is 0.
        QCOMPARE(w.appState().LockSwitch, marker ? lock : 0);
        QCOMPARE(w.menuAction(QStringLiteral("mnuTestData"))->isVisible(), factoryMode);
        QVERIFY(!w.menuAction(QStringLiteral("MnuCHBatch"))->isVisible());
        QVERIFY(w.menuAction(QStringLiteral("MnuDTMF"))->isVisible());
        QCOMPARE(w.tree()->topLevelItemCount(), 1);
        // The root node has 9 children in factory mode and 8 otherwise. The switches test shows
        // that the extra one carries the key N11.
        QCOMPARE(w.tree()->topLevelItem(0)->childCount(), factoryMode ? 9 : 8);
        // The toolbar is indexed from 1, and these positions hold separators. Tests elsewhere rely
        // on these fixed positions: 1 is NewFile, 15 is a channel button, 20 is About, 22 to 24
        // are the switches and the hex button.
        for (int index : {4, 6, 10, 14, 19, 21})
            QVERIFY2(w.toolbarButton(index)->isSeparator(), qPrintable(QString::number(index)));
        QCOMPARE(w.toolbarButton(1)->objectName(), QStringLiteral("NewFile"));
        // A command in the menu and on the toolbar is one action.
        QCOMPARE(w.toolbarButton(20), w.toolbarButton(QStringLiteral("About")));
        QCOMPARE(w.toolbarButton(20), w.menuAction(QStringLiteral("mnuHelpAbout")));
        // The toolbar tooltip comes from the language file (text id 11000) and is not a fixed
        // string.
        QCOMPARE(w.toolbarButton(1)->toolTip(), QString::fromStdString(f.ctx->language.LangText(11000)));
    }

    // One table says where each command sits: the tree, the toolbar keys and the channel
    // operation codes all come from it.
    void commandTablePlacesEveryCommandOnce() {
        QStringList tree;
        for (const CommandSpec& c : Commands())
            if (*c.treeKey) tree << QLatin1String(c.treeKey);
        // Only commands with a non-empty treeKey make up the tree, in this order. N11 is among
        // them even though the tree shows it only in factory mode.
        QCOMPARE(tree, (QStringList{"N1", "N2", "N4", "N8", "N9", "N10", "N11", "N6", "N7"}));
        // Channel operation codes run from 1 in this order: Cut is 1, Copy 2, Paste 3, Insert 4,
        // Delete 5, MoveUp 6, MoveDown 7, Habits 8. A toolbar key resolves to the same CommandSpec
        // as its menu name, and Habits has no toolbar key.
        const std::pair<const char*, const char*> ops[] = {
            {"MnuCHCut", "BtnCHCut"},           {"MnuCHCopy", "BtnCHCopy"},
            {"MnuCHPaste", "BtnCHPaste"},       {"MnuCHInsert", "BtnCHInsert"},
            {"MnuCHDelete", "BtnCHDelete"},     {"MnuCHMoveUp", "BtnCHMoveUp"},
            {"MnuCHMoveDown", "BtnCHMoveDown"}, {"MnuCHHabits", nullptr}};
        int code = 0;
        for (const auto& [menuName, key] : ops) {
            ++code;
            QCOMPARE(FindCommand(QLatin1String(menuName))->channelOp, code);
            if (key) QCOMPARE(FindCommand(QLatin1String(key)), FindCommand(QLatin1String(menuName)));
            QCOMPARE(QLatin1String(CommandForChannelOp(code)->name), QLatin1String(menuName));
        }
        QVERIFY(!FindCommand(QStringLiteral("NoSuchKey")));
        // Code 9 lies past the last operation (Habits, 8), so no command maps back to it.
        QVERIFY(!CommandForChannelOp(9));
        // Every command with a toolbar position above 0 must have a position that no other command
        // uses. A clash fails the test with that command's name.
        QSet<int> positions;
        for (const CommandSpec& c : Commands())
            if (c.toolbarPos > 0) {
                QVERIFY2(!positions.contains(c.toolbarPos), c.name);
                positions.insert(c.toolbarPos);
            }
        // The ChannelEdit rule shows commands only when a channel window is active and the lock is
        // off. Lock on, or no channel window, hides them.
        CommandState s;
        s.channelWindowActive = true;
        QVERIFY(RuleShows(ShowRule::ChannelEdit, s));
        s.lockOn = true;
        QVERIFY(!RuleShows(ShowRule::ChannelEdit, s));
        s.channelWindowActive = false;
        s.lockOn = false;
        QVERIFY(!RuleShows(ShowRule::ChannelEdit, s));
    }

    // Each row gives a menu action's object name, its expected shortcut and its helpTopic
    // property. An empty shortcut and topic 0 mean the action has neither.
    void menuShortcutsAndHelpTopics_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("topic");
        QTest::newRow("new") << "mnuFileNew"
                             << "Ctrl+N" << 101;
        QTest::newRow("open") << "mnuFileOpen"
                              << "Ctrl+O" << 102;
        QTest::newRow("save") << "mnuFileSave"
                              << "Ctrl+S" << 103;
        QTest::newRow("print") << "mnuFilePrint"
                               << "" << 0;
        QTest::newRow("cut") << "MnuCHCut"
                             << "Ctrl+X" << 901;
        QTest::newRow("copy") << "MnuCHCopy"
                              << "Ctrl+C" << 902;
        QTest::newRow("paste") << "MnuCHPaste"
                               << "Ctrl+V" << 903;
        QTest::newRow("insert") << "MnuCHInsert"
                                << "Ctrl+I" << 904;
        QTest::newRow("delete") << "MnuCHDelete"
                                << "Del" << 905;
        QTest::newRow("up") << "MnuCHMoveUp"
                            << "Ctrl+U" << 906;
        QTest::newRow("down") << "MnuCHMoveDown"
                              << "Ctrl+D" << 907;
        QTest::newRow("read") << "mnuReadFromRadio"
                              << "Ctrl+R" << 401;
        QTest::newRow("write") << "mnuWriteToRadio"
                               << "Ctrl+W" << 402;
        QTest::newRow("password") << "MnuProPassWord"
                                  << "Ctrl+P" << 403;
        QTest::newRow("habits") << "MnuCHHabits"
                                << "Ctrl+H" << 504;
        QTest::newRow("batch") << "MnuCHBatch"
                               << "" << 3900;
        QTest::newRow("test data") << "mnuTestData"
                                   << "" << 0;
        QTest::newRow("about") << "mnuHelpAbout"
                               << "" << 802;
        QTest::newRow("help contents") << "mnuHelpTopic"
                                       << "F1" << 801;
    }
    void menuShortcutsAndHelpTopics() {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(int, topic);
        // No load() is called here: the actions and their properties already exist once the window
        // is constructed.
        Fixture f;
        QAction* a = f.window->menuAction(item);
        QVERIFY(a);
        QCOMPARE(a->shortcut(), QKeySequence(key));
        QCOMPARE(a->property("helpTopic").toInt(), topic);
    }

    void captionTitleAndStatusBar() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        // The title puts the model and band between brackets and then shows the file name. An
        // untitled document shows new.dat.
        QCOMPARE(w.windowTitle(), QStringLiteral("KX Programmer[KX-R10WLT:446 - 447 MHz][File:new.dat]"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("treeTitle"))->text(), QStringLiteral("KX-R10WLT"));
        QCOMPARE(w.tree()->topLevelItem(0)->text(0), QStringLiteral("KX-R10WLT"));
        QCOMPARE(w.tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Channels"));
        // The idle text comes from the language file like every other text.
        QCOMPARE(w.statusPanel(1)->text(), QString::fromStdString(f.ctx->language.LangText(12014)));
        QVERIFY(!w.statusPanel(1)->text().isEmpty());
        // Panels are numbered from 1: idle text, model with band, port, today's date as
        // yyyy-MM-dd, and a fifth panel that only has to be non-empty.
        QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("KX-R10WLT[446 - 447 MHz]"));
        QCOMPARE(w.statusPanel(3)->text(), QStringLiteral("Port: COM1"));
        QCOMPARE(w.statusPanel(4)->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(!w.statusPanel(5)->text().isEmpty());
        // A file in a subfolder shows by its bare name.
        w.document().DocFileName = "/data/radios/site 2/base.dat";
        // The title is rebuilt only when ShowMainTxt() is called; setting DocFileName alone does
        // not change it.
        w.ShowMainTxt();
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("[File:base.dat]")));
        // The pane's close button.
        QAction* close = w.findChild<QAction*>(QStringLiteral("closeTreePane"));
        QVERIFY(close);
        close->trigger();
        QVERIFY(!w.treePane()->isVisible());
        QVERIFY(!w.menuAction(QStringLiteral("mnuTreeView"))->isChecked());
        w.menuAction(QStringLiteral("mnuTreeView"))->trigger();
        QVERIFY(w.treePane()->isVisible());
    }

    void channelCommandsFollowTheActiveWindowAndTheLock() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        // After load the only child window is the channel table. Once it is active, the channel
        // commands and toolbar buttons 11 to 19 show.
        QCOMPARE(f.openForms(), QStringList{QStringLiteral("frmCommChInfo")});
        QTRY_VERIFY(w.menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        for (int index = 11; index <= 19; ++index)
            QVERIFY(w.toolbarButton(index)->isVisible());
        // The shortcut keys work exactly while the commands show.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(w.mdiArea(), Qt::Key_U, Qt::ControlModifier);
        QVERIFY(w.channelOpPending());
        QCOMPARE(w.appState().PendingCHOp, 6);
        QTRY_VERIFY(!w.channelOpPending());
        w.runCommand(QStringLiteral("MnuDTMF"));
        QTRY_VERIFY(!w.menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        QVERIFY(!w.toolbarButton(QStringLiteral("BtnCHCut"))->isEnabled());
        // With the DTMF editor active the channel commands are hidden and disabled, so the same
        // key press queues nothing.
        QTest::keyClick(w.mdiArea(), Qt::Key_U, Qt::ControlModifier);
        QVERIFY(!w.channelOpPending());
        w.runCommand(QStringLiteral("N1"));
        QTRY_VERIFY(w.menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        // Changing LockSwitch directly has no visible effect until applyCommandRules() runs again.
        w.appState().LockSwitch = 1;
        w.applyCommandRules();
        QVERIFY(!w.menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        QVERIFY(!w.toolbarButton(15)->isVisible());
        w.appState().LockSwitch = 0;
        w.applyCommandRules();
        QVERIFY(w.toolbarButton(15)->isVisible());
        // The channel edit dialog beside the main window counts as a channel window too.
        w.windows().openWindow(QStringLiteral("FrmCHInfoEdit"));
        QTRY_COMPARE(w.windows().activeForm(), QStringLiteral("FrmCHInfoEdit"));
        QVERIFY(w.menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        // Back in the main window over another editor, the commands go; closing the dialog
        // beside it leaves them to the active child window.
        w.runCommand(QStringLiteral("MnuDTMF"));
        w.activateWindow();
        QTRY_VERIFY(!w.menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        QPointer<QWidget> edit = w.windows().findWindow(QStringLiteral("FrmCHInfoEdit"));
        QVERIFY(edit);
        // Close is asynchronous: the QPointer turns null only once the window has been deleted, so
        // QTRY waits for it. The commands then stay hidden, because the active MDI child is DTMF.
        edit->close();
        QTRY_VERIFY(edit.isNull());
        QVERIFY(!w.menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
    }

    // A double click on a tree node runs its command once; Enter runs it too. The View
    // menu's check mark follows the toolbar also when it is hidden some other way.
    void treeNodesRunOnceAndViewMarksFollow() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        int reads = 0;
        LinkHooks hooks;
        hooks.readRadioInfo = [&reads] { ++reads; };
        w.setLinkHooks(hooks);
        QTreeWidgetItem* info = nullptr;
        QTreeWidgetItem* root = w.tree()->topLevelItem(0);
        // The Radio Info node is found by the key in its UserRole data rather than by position,
        // because the number of children changes with factory mode.
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toString() == QLatin1String("N7"))
                info = root->child(i);
        QVERIFY(info);
        const QPoint at = w.tree()->visualItemRect(info).center();
        // A double click arrives as a click followed by the double click.
        QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.tree()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(reads, 1);
        w.tree()->setCurrentItem(info);
        QTest::keyClick(w.tree(), Qt::Key_Return);
        QCOMPARE(reads, 2);

        // The check mark follows the toolbar's visibility both ways, even when the toolbar is
        // hidden or shown directly and not through the menu.
        QAction* mark = w.menuAction(QStringLiteral("mnuViewToolbar"));
        QVERIFY(mark->isChecked());
        w.toolbar()->hide(); // as its own context menu does
        QVERIFY(!mark->isChecked());
        w.toolbar()->show();
        QVERIFY(mark->isChecked());
        mark->trigger();
        QVERIFY(!w.toolbar()->isVisible());
        QVERIFY(!mark->isChecked());
    }

    void editorsOpenOnce() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("mnuOptFeature"));
        w.runCommand(QStringLiteral("MnuDTMF"));
        // Three forms: the channel table opened by load, plus options and DTMF.
        QCOMPARE(f.openForms().size(), 3);
        QMdiSubWindow* options = nullptr;
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (sub->widget()->objectName() == QLatin1String("FrmOptFeatures")) options = sub;
        QVERIFY(options);
        // Bringing the existing window forward must not move or resize it, so its geometry is
        // taken here and compared afterwards.
        const QRect before = options->geometry();
        // Menu and tree node open the same single instance and only bring it forward.
        w.runCommand(QStringLiteral("N2"));
        w.runCommand(QStringLiteral("mnuOptFeature"));
        QCOMPARE(f.openForms().size(), 3);
        QCOMPARE(w.mdiArea()->activeSubWindow(), options);
        QCOMPARE(options->geometry(), before);
        // Unknown windows and the root node do nothing.
        QVERIFY(w.runCommand(QStringLiteral("MnuKey")));
        QVERIFY(w.runCommand(QStringLiteral("N0")) == false);
        QVERIFY(!w.runCommand(QStringLiteral("NoSuchKey")));
        QCOMPARE(f.openForms().size(), 3);
        // closeWindow looks windows up by form name; a command name such as MnuDTMF matches
        // nothing, so nothing closes.
        w.windows().closeWindow(QStringLiteral("MnuDTMF"));
        QCOMPARE(f.openForms().size(), 3);
        w.windows().closeWindow(QStringLiteral("FrmDTMF"));
        QCOMPARE(f.openForms().size(), 2);
        w.runCommand(QStringLiteral("mnuCloseAll"));
        QVERIFY(f.openForms().isEmpty());
    }

    void closeAllAlsoUnloadsWindowsBesideTheMain() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        // The channel edit dialog stands beside the main window, not inside it.
        QPointer<QWidget> edit = w.windows().openWindow(QStringLiteral("FrmCHInfoEdit"));
        QVERIFY(edit && edit->isVisible());
        QVERIFY(edit->isWindow());
        QVERIFY(!f.openForms().contains(QStringLiteral("FrmCHInfoEdit")));
        w.showHelpTopic(0);
        QVERIFY(w.helpViewer()->isVisible());
        // New closes the dialog beside the window, but the help viewer stays open.
        w.runCommand(QStringLiteral("NewFile"));
        QTRY_VERIFY(edit.isNull());
        QVERIFY(w.helpViewer()->isVisible());
        edit = w.windows().openWindow(QStringLiteral("FrmCHInfoEdit"));
        // Closing a form that is not open (DTMF was never opened here) leaves the other windows as
        // they are.
        w.windows().closeWindow(QStringLiteral("FrmDTMF"));
        QVERIFY(edit->isVisible());
        w.windows().closeWindow(QStringLiteral("FrmCHInfoEdit"));
        QTRY_VERIFY(edit.isNull());
    }

    void channelOperationsRunOnTheNextTick() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        QVERIFY(f.table);
        QSignalSpy refreshed(&w.notifier(), &ChangeNotifier::groupRefsChanged);
        QSignalSpy settings(&w.notifier(), &ChangeNotifier::settingsChanged);
        // Cut, then copy before the tick: only the copy runs, and it re-derives nothing.
        // The value being typed in the table is committed first each time.
        f.table->typedTone = 7;
        w.runCommand(QStringLiteral("BtnCHCut"));
        QCOMPARE(w.document().RadioData.CHList[0].RxTone, 7);
        w.runCommand(QStringLiteral("MnuCHCopy"));
        QCOMPARE(w.appState().PendingCHOp, 2);
        QCOMPARE(f.table->commits, 2);
        QVERIFY(f.ops.empty());
        // ops stays empty until the event loop runs; the queued copy runs then and the pending
        // code goes back to 0.
        QTRY_COMPARE(f.ops.size(), size_t(1));
        QCOMPARE(f.ops[0][0], 2);
        QCOMPARE(refreshed.count(), 0);
        QCOMPARE(w.appState().PendingCHOp, 0);
        // Paste re-derives the references, which the open windows hear about.
        w.runCommand(QStringLiteral("BtnCHPaste"));
        QTRY_COMPARE(f.ops.size(), size_t(2));
        QCOMPARE(f.ops[1][0], 3);
        // Paste (3) re-derives group references, and groupRefsChanged is emitted once. Copy
        // emitted nothing.
        QCOMPARE(refreshed.count(), 1);
        // An editor that refuses its value stops the operation.
        f.table->refuse = true;
        // The refused commit stops Delete before anything is queued.
        w.runCommand(QStringLiteral("BtnCHDelete"));
        QVERIFY(!w.channelOpPending());
        f.table->refuse = false;
        // Habits: the windows hear of it only when UseOffset changed.
        f.habitsUseOffset = 0;
        w.runCommand(QStringLiteral("MnuCHHabits"));
        QTRY_VERIFY(!w.channelOpPending());
        QCOMPARE(settings.count(), 0);
        f.habitsUseOffset = 1;
        w.runCommand(QStringLiteral("MnuCHHabits"));
        QTRY_COMPARE(settings.count(), 1);
        QCOMPARE(settings.at(0).at(0).value<SettingsRecord>(), SettingsRecord::Habits);
        QCOMPARE(w.document().Habits.UseOffset, 1);
    }

    // Showing and enabling are kept apart: the owner of a command can switch it off, and
    // the rule that shows the channel commands does not switch it back on.
    void perCommandEnablingSurvivesTheShowRule() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        QTRY_VERIFY(w.menuAction(QStringLiteral("MnuCHPaste"))->isVisible());
        w.windows().setCommandEnabled(QStringLiteral("MnuCHPaste"), false);
        QVERIFY(!w.menuAction(QStringLiteral("MnuCHPaste"))->isEnabled());
        QVERIFY(!w.toolbarButton(QStringLiteral("BtnCHPaste"))->isEnabled());
        w.runCommand(QStringLiteral("MnuDTMF"));
        QTRY_VERIFY(!w.menuAction(QStringLiteral("MnuCHPaste"))->isVisible());
        w.runCommand(QStringLiteral("N1"));
        QTRY_VERIFY(w.menuAction(QStringLiteral("MnuCHPaste"))->isVisible());
        QVERIFY(!w.menuAction(QStringLiteral("MnuCHPaste"))->isEnabled());
        QVERIFY(w.menuAction(QStringLiteral("MnuCHCut"))->isEnabled());
        w.windows().setCommandEnabled(QStringLiteral("BtnCHPaste"), true);
        QVERIFY(w.menuAction(QStringLiteral("MnuCHPaste"))->isEnabled());
        // The pop-up menu of the channel table shares the same actions.
        std::unique_ptr<QMenu> popup(w.commands().channelPopupMenu(&w));
        QStringList names;
        for (QAction* a : popup->actions())
            if (!a->isSeparator()) names << a->objectName();
        QCOMPARE(names, (QStringList{"MnuCHCut", "MnuCHCopy", "MnuCHPaste", "MnuCHInsert", "MnuCHDelete",
                                     "MnuCHMoveUp", "MnuCHMoveDown"}));
    }

    // A value still being typed is part of what is saved, written or asked about.
    void editorsCommitBeforeSaveAndTheUnsavedQuestion() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("MnuDTMF"));
        FakeEditor* dtmf = f.editors[QStringLiteral("FrmDTMF")];
        QVERIFY(dtmf);
        const QString path = QString::fromStdString((f.install.root / "typed.dat").string());
        f.saveAnswer = path;
        dtmf->typedTone = 9;
        // Save commits the DTMF editor first, so the saved file and the document hold 9 and the
        // document counts as unchanged afterwards.
        w.runCommand(QStringLiteral("SaveFile"));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!w.document().IsDataChanged());
        QCOMPARE(w.document().RadioData.CHList[0].RxTone, 9);
        // Typing only, then New: the question about unsaved changes is asked.
        dtmf = f.editors[QStringLiteral("FrmDTMF")];
        // Only the typed value changes. New commits it, which marks the document changed and so
        // raises the question (id 9006); Cancel keeps the document with 11 stored.
        dtmf->typedTone = 11;
        f.host.answers = {MsgAnswer::Cancel};
        w.runCommand(QStringLiteral("mnuFileNew"));
        QCOMPARE(f.host.ids().front(), 9006);
        QCOMPARE(w.document().RadioData.CHList[0].RxTone, 11);
        // Closing a window by its frame keeps what was being typed.
        dtmf = f.editors[QStringLiteral("FrmDTMF")];
        QVERIFY(dtmf);
        dtmf->typedTone = 13;
        // Closing the subwindow by its frame must commit the typed 13 before the editor goes away.
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (sub->widget() == dtmf) sub->close();
        QCOMPARE(w.document().RadioData.CHList[0].RxTone, 13);
    }

    // A window larger than the space beside the tree is made to fit it, so its own buttons
    // and scroll bars are in sight; a window that fits keeps its size.
    void aWindowTooLargeForTheAreaIsMadeToFit() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("MnuDTMF"));
        QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
        QVERIFY(sub);
        // An oversized geometry is forced on the window. The shell must shrink it to fit inside
        // the viewport, which may happen after a later pass, so QTRY waits.
        sub->setGeometry(40, 30, 3000, 2000); // as a window of a fixed, larger layout opens
        QTRY_VERIFY(QRect(QPoint(0, 0), w.mdiArea()->viewport()->size()).contains(sub->geometry()));
        // It takes the room there is (less the scroll bars it had while too large).
        QVERIFY(sub->width() > w.mdiArea()->viewport()->width() * 9 / 10);
        w.runCommand(QStringLiteral("MnuScan"));
        QMdiSubWindow* small = w.mdiArea()->activeSubWindow();
        // A 200x150 window already fits. Switching to DTMF and back, then waiting 20 ms for any
        // deferred resize, must leave its rectangle exactly as it was.
        small->setGeometry(10, 10, 200, 150);
        w.runCommand(QStringLiteral("MnuDTMF"));
        QTest::qWait(20);
        QCOMPARE(small->geometry(), QRect(10, 10, 200, 150));
    }

    // The radio information window shows the last read and never changes it.
    void radioInformationWindowShowsTheRecord() {
        Fixture f;
        int reads = 0;
        f.load();
        FrmMain& w = *f.window;
        LinkHooks hooks;
        // The hook does what a successful link read does: it fills RadioInfo and shows the window.
        hooks.readRadioInfo = [&] {
            ++reads;
            // What the link does after a successful read.
            RadioInfoRec info;
            // The explicit length keeps the two trailing NUL bytes in the string. The field must
            // show them stripped, just as the spaces after "EU" are trimmed.
            info.SerialNo = std::string("SN-4711\0\0", 9);
            info.SalesArea = "EU  ";
            info.RadioModel = "KX517";
            info.RadioBand = 4;
            info.RepairNote = "antenna";
            w.document().RadioInfo = info;
            w.windows().showWindow(QStringLiteral("FrmRadioInfo"), true);
        };
        w.setLinkHooks(hooks);
        w.runCommand(QStringLiteral("MnuLocalInfo"));
        auto* info = qobject_cast<FrmRadioInfo*>(w.windows().findWindow(QStringLiteral("FrmRadioInfo")));
        QVERIFY(info);
        QCOMPARE(info->windowTitle(), QString::fromStdString(f.ctx->language.LangText(21000)));
        QCOMPARE(info->field(FrmRadioInfo::SerialNo)->text(), QStringLiteral("SN-4711"));
        QCOMPARE(info->field(FrmRadioInfo::SalesArea)->text(), QStringLiteral("EU"));
        // SoftVer is left unset in this record, yet the field shows V2.00.
        QCOMPARE(info->field(FrmRadioInfo::SoftVer)->text(), QStringLiteral("V2.00"));
        QCOMPARE(info->repairNote()->toPlainText(), QStringLiteral("antenna"));
        // The band list holds 17 entries. With RadioBand 4 in the record, the entry shown is the
        // same band text that the title and status bar show.
        QCOMPARE(info->bandList()->currentText(), QStringLiteral("446 - 447 MHz"));
        QCOMPARE(info->bandList()->count(), 17);
        QCOMPARE(info->modelList()->currentText(), QStringLiteral("KX-R10WLT"));
        QVERIFY(info->field(FrmRadioInfo::SerialNo)->isReadOnly());
        // An erased information area shows empty fields; the version still shows.
        RadioInfoRec erased;
        // A serial number made of sixteen 0xFF bytes shows as an empty field, while the version
        // set here still appears.
        erased.SerialNo = std::string(16, '\xFF');
        erased.SoftVer = "V2.01";
        w.document().RadioInfo = erased;
        // The window refreshes only when settingsChanged(RadioInfo) is raised; writing the record
        // alone does not update it.
        w.document().observer().settingsChanged(SettingsRecord::RadioInfo);
        QCOMPARE(info->field(FrmRadioInfo::SerialNo)->text(), QString());
        QCOMPARE(info->field(FrmRadioInfo::SoftVer)->text(), QStringLiteral("V2.01"));
        // A new read closes the window first and opens it again on the new data.
        QPointer<QWidget> old = info;
        // A new read through the tree node closes the open window first. The old QPointer then
        // turns null, and a new window shows the record set by the hook.
        w.runCommand(QStringLiteral("N7"));
        QCOMPARE(reads, 2);
        QTRY_VERIFY(old.isNull());
        info = qobject_cast<FrmRadioInfo*>(w.windows().findWindow(QStringLiteral("FrmRadioInfo")));
        QVERIFY(info);
        QCOMPARE(info->field(FrmRadioInfo::SerialNo)->text(), QStringLiteral("SN-4711"));
        // A failed read leaves the window closed and the record as it was.
        const RadioInfoRec before = w.document().RadioInfo;
        // This hook only counts and never shows the window, like a failed read. The old window is
        // closed anyway, and the record stays as it was.
        hooks.readRadioInfo = [&] { ++reads; };
        w.setLinkHooks(hooks);
        w.runCommand(QStringLiteral("MnuLocalInfo"));
        QTRY_VERIFY(!w.windows().findWindow(QStringLiteral("FrmRadioInfo")));
        QVERIFY(w.document().RadioInfo == before);
    }

    // Each row gives the switch to press, the code typed (ignored when cancelled, where the prompt
    // returns nullopt) and whether the switch should turn on.
    void switches_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("factory, right code")
            << "btnFactory" << QString::fromLatin1(kAccessCode) << false << true;
        QTest::newRow("factory, wrong code") << "btnFactory"
                                             << "123" << false << false;
        QTest::newRow("factory, cancelled") << "btnFactory"
                                            << "" << true << false;
        QTest::newRow("lock, right code") << "btnLock" << QString::fromLatin1(kAccessCode) << false << true;
        QTest::newRow("lock, wrong code") << "btnLock"
                                          << "8461" << false << false;
        QTest::newRow("lock, empty") << "btnLock"
                                     << "" << false << false;
    }
    void switches() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(bool, cancelled);
        QFETCH(bool, accepted);
        // The marker is on, so both switches are visible; both start off. The options editor is
        // opened so a lock change has a form to close.
        Fixture f(true, 0, 0);
        f.load();
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("mnuOptFeature"));
        const int formsBefore = f.openForms().size();
        if (!cancelled) f.typedCode = typed.toStdString();
        const bool factory = button == QLatin1String("btnFactory");

        w.toolbarButton(button)->trigger(); // pressed
        // One press prompts exactly once. Access-code mode is on during the prompt, and afterwards
        // the mode is off and the entered code cleared, whatever the result.
        QCOMPARE(f.codePrompts, 1);
        QVERIFY(f.codeModeSeen);
        QVERIFY(!w.appState().AccessCodeMode);
        QVERIFY(w.appState().AccessCodeEntry.empty());
        QCOMPARE(w.toolbarButton(button)->isChecked(), accepted);
        QTreeWidgetItem* root = w.tree()->topLevelItem(0);
        if (factory) {
            QCOMPARE(w.appState().FactorySwitch, accepted ? 1 : 0);
            QCOMPARE(w.document().FactoryMode, accepted);
            QCOMPARE(w.menuAction(QStringLiteral("mnuTestData"))->isVisible(), accepted);
            QCOMPARE(root->childCount(), accepted ? 9 : 8);
            QStringList keys;
            for (int i = 0; i < root->childCount(); ++i)
                keys << root->child(i)->data(0, Qt::UserRole).toString();
            QCOMPARE(keys.contains(QStringLiteral("N11")), accepted);
            // The switch state is written back to the setup file as "1" or "0"; the Setup helper
            // reads it from there.
            QCOMPARE(Setup(f, "Factory"), accepted ? "1" : "0");
            QCOMPARE(f.openForms().size(), formsBefore);
        } else {
            QCOMPARE(w.appState().LockSwitch, accepted ? 1 : 0);
            QCOMPARE(Setup(f, "Lock"), accepted ? "1" : "0");
            // Turning the lock on closes every editor so each reopens locked.
            QCOMPARE(f.openForms().size(), accepted ? 0 : formsBefore);
            QVERIFY(!w.menuAction(QStringLiteral("MnuCHBatch"))->isVisible());
        }
        // When the code was accepted, pressing again with the same typedCode turns the switch off:
        // the factory tree loses N11, the batch command reappears after the lock.
        if (!accepted) return;

        // And off again with the right code.
        w.toolbarButton(button)->trigger();
        QVERIFY(!w.toolbarButton(button)->isChecked());
        if (factory) {
            QCOMPARE(root->childCount(), 8);
            QVERIFY(!w.menuAction(QStringLiteral("mnuTestData"))->isVisible());
            QCOMPARE(Setup(f, "Factory"), "0");
        } else {
            QCOMPARE(w.appState().LockSwitch, 0);
            QVERIFY(w.menuAction(QStringLiteral("MnuCHBatch"))->isVisible());
            QCOMPARE(Setup(f, "Lock"), "0");
        }
    }

    // Without a test hook the switches ask through the link's password dialog.
    void accessCodeThroughThePasswordDialog() {
        Fixture f(true, 0, 0);
        f.load();
        f.window->setLinkHooks({});
        FrmMain& w = *f.window;
        // This timer is queued before the press, so it fires inside the password dialog's modal
        // loop. It checks the dialog is a FrmPassWord with an empty password field, types the code
        // and clicks OK.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<FrmPassWord*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QLineEdit*>();
            QVERIFY(edit);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QVERIFY(edit->text().isEmpty());
            QTest::keyClicks(edit, QString::fromLatin1(kAccessCode));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        });
        w.toolbarButton(QStringLiteral("btnLock"))->trigger();
        QCOMPARE(w.appState().LockSwitch, 1);
        QVERIFY(w.toolbarButton(QStringLiteral("btnLock"))->isChecked());
        QVERIFY(w.appState().AccessCodeEntry.empty());
    }

    void newDocumentFromMenuAndToolbar() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        FakeEditor* first = f.table;
        w.document().RadioData.CHList[0].RxTone = 12;
        QVERIFY(w.document().IsDataChanged());
        // No answers the unsaved question (9006), and Ok answers a second question (9026). The
        // forms close at once while the new document waits for the event loop, which reopens the
        // table.
        f.host.answers = {MsgAnswer::No, MsgAnswer::Ok};
        w.runCommand(QStringLiteral("mnuFileNew"));
        QCOMPARE(f.host.ids(), (std::vector<int>{9006, 9026}));
        QVERIFY(w.newDocPending());
        QVERIFY(f.openForms().isEmpty());
        QTRY_COMPARE(f.openForms(), QStringList{QStringLiteral("frmCommChInfo")});
        // Either a new table object or a second table build shows the reopen; the object may reuse
        // the old address.
        QVERIFY(f.table != first || f.tablesOpened == 2);
        QVERIFY(!w.document().IsDataChanged());

        // The toolbar's New asks about unsaved changes too; an unchanged document goes at once.
        f.host.asked.clear();
        w.document().RadioData.CHList[0].RxTone = 12;
        // Cancel stops New: nothing pending, and the changed value 12 is still there.
        f.host.answers = {MsgAnswer::Cancel};
        w.toolbarButton(QStringLiteral("NewFile"))->trigger();
        QCOMPARE(f.host.ids(), (std::vector<int>{9006}));
        QVERIFY(!w.newDocPending());
        QCOMPARE(w.document().RadioData.CHList[0].RxTone, 12);
        f.host.asked.clear();
        f.host.answers = {MsgAnswer::No};
        w.toolbarButton(QStringLiteral("NewFile"))->trigger();
        QTRY_COMPARE(f.tablesOpened, 3);
        QVERIFY(!w.document().IsDataChanged());
        f.host.asked.clear();
        // An unchanged document asks nothing and goes straight to a new one; the table reopens for
        // the fourth time.
        w.toolbarButton(QStringLiteral("NewFile"))->trigger();
        QVERIFY(f.host.asked.empty());
        QTRY_COMPARE(f.tablesOpened, 4);
    }

    void saveUntitledProposesNewDat() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        // Save on an untitled document goes to the save dialog with new.dat proposed. The answer
        // is nullopt, so nothing is written, no question is asked, and the document stays new.
        w.runCommand(QStringLiteral("SaveFile"));
        QCOMPARE(f.proposals, QStringList{QStringLiteral("new.dat")});
        QVERIFY(f.host.asked.empty());
        QVERIFY(w.document().IsNewDocument);
        const QString path = QString::fromStdString((f.install.root / "first.dat").string());
        f.saveAnswer = path;
        w.runCommand(QStringLiteral("mnuFileSaveAs"));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("[File:first.dat]")));
        // Open uses the data file filter.
        f.openAnswer = std::nullopt;
        w.runCommand(QStringLiteral("OpenFile"));
        QCOMPARE(f.filters, QStringList{QStringLiteral("Data Files (*.dat)")});
        // A file opened without the dialog (named on the command line) still sets its folder.
        const QString sub = QString::fromStdString((f.install.root / "sub").string());
        QVERIFY(QDir().mkpath(sub));
        QVERIFY(QFile::copy(path, sub + "/second.dat"));
        // Opening a path directly (not through the dialog) still updates the remembered folder to
        // the file's directory.
        QVERIFY(w.documentCommands().OpenPath((sub + "/second.dat").toStdString()));
        QCOMPARE(w.documents().folder(), sub);
    }

    void closingAsksAndStoresGeometry() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        w.resize(700, 500);
        w.document().RadioData.CHList[0].RxTone = 12;
        // A changed document plus Cancel makes close() return false and keeps the window open.
        f.host.answers = {MsgAnswer::Cancel};
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        // Stored even though the user stayed.
        QCOMPARE(f.geometryValue("MainWidth"), 700 * 15);
        QCOMPARE(f.geometryValue("MainHeight"), 500 * 15);

        // Minimised: the stored geometry stays as it was.
        w.resize(640, 480);
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
        f.host.answers = {MsgAnswer::No};
        QVERIFY(w.close());
        QCOMPARE(f.geometryValue("MainWidth"), 700 * 15);
        QVERIFY(std::filesystem::exists(f.install.program / "Setting.ini"));
    }

    void geometryDefaultsAreInTwips() {
        Fixture f;
        // Default size is 12500 x 9500 twips, which is 833 x 633 px after integer division by 15,
        // each clamped to the screen's available size.
        QCOMPARE(f.window->width(), std::min(12500 / 15, f.window->screen()->availableGeometry().width()));
        QCOMPARE(f.window->height(), std::min(9500 / 15, f.window->screen()->availableGeometry().height()));
    }

    void languageDialogRelabelsAndReopensTheTable() {
        Fixture f(true);
        // A minimal language file with a menu text and the main texts with ids 12000, 12001 and
        // 12009. The language dialog then lists two languages.
        kxtest::TempInstall::write(
            f.install.program / "language" / "chinese.ini",
            "[Menu]\n10000=文件(&F)\n[Main]\n12000=写频软件\n12001=信道\n12009=文件\n");
        f.load();
        FrmMain& w = *f.window;
        QCOMPARE(f.tablesOpened, 1);
        // Queued before the menu command, so it runs inside the language dialog's modal loop: it
        // picks the second entry and clicks OK. That entry is language 2.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<FrmLanguage*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->list()->currentIndex(), 0);
            QCOMPARE(dialog->list()->count(), 2);
            dialog->list()->setCurrentIndex(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")), Qt::LeftButton);
        });
        w.runCommand(QStringLiteral("mnuLanguage"));
        QCOMPARE(w.appState().CurrentLanguage, 2);
        QCOMPARE(w.appState().UILanguage, 2);
        QCOMPARE(Setup(f, "CurrentLanguage"), "2");
        QCOMPARE(MenuText(w, "mnuFile"), QStringLiteral("文件(&F)"));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("写频软件[")));
        QCOMPARE(w.tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("信道"));
        // The open editors relabel where they stand.
        QCOMPARE(f.tablesOpened, 1);
        QCOMPARE(f.openForms(), QStringList{QStringLiteral("frmCommChInfo")});
        QCOMPARE(f.table->windowTitle(), QStringLiteral("信道"));
        // The toolkit's own dialogs follow where its translation is installed.
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        // The toolkit's own translation is checked only where the Qt translation file is
        // installed. Switching back to language 1 must restore the untranslated text in every
        // case.
        if (QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
            QVERIFY(lookIn != QStringLiteral("Look in:"));
        w.appState().CurrentLanguage = 1;
        w.Change_Language();
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    }

    void storedLanguageRelabelsOnFirstActivation() {
        // The locale gives UI language 1 and the setup file stores 2, so the window starts with
        // UILanguage 1 before load.
        Fixture f(true, 0, 0, "office", 2); // locale English, stored Chinese
        QCOMPARE(f.window->appState().UILanguage, 1);
        f.load();
        // The window opened labelled in the stored language; its first activation relabels
        // once more, and only once.
        QVERIFY(f.window->windowTitle().startsWith(QStringLiteral("写频软件[")));
        f.window->activateWindow();
        QTRY_COMPARE(f.window->appState().UILanguage, 2);
        // Once when it opened, once for the activation.
        QCOMPARE(f.table->relabels, 2);
        f.window->checkLanguageChange();
        QCOMPARE(f.table->relabels, 2);
        QCOMPARE(f.tablesOpened, 1);
    }

    void dragBarKeepsThePaneWithinLimits() {
        Fixture f;
        f.load();
        FrmMain& w = *f.window;
        const int start = w.treePane()->width();
        // Moves count only between beginTreeResize and endTreeResize; before that the width stays
        // put.
        w.moveTreeResize(30); // not pressed: nothing
        QCOMPARE(w.treePane()->width(), start);
        w.beginTreeResize();
        w.moveTreeResize(25);
        QCOMPARE(w.treePane()->width(), start + 25);
        // The floor is 20 px (300 twips). A move that would leave 19 px is refused as a whole, so
        // the width stays at the value before the move and is not clamped.
        w.moveTreeResize(-(start + 25 - 19)); // 19 px = 285 twips: too narrow
        QCOMPARE(w.treePane()->width(), start + 25);
        w.moveTreeResize(-(start + 25 - 20)); // 300 twips: allowed
        QCOMPARE(w.treePane()->width(), 20);
        // A move that would make the pane wider than the window is refused in the same way, so the
        // width stays 20.
        w.moveTreeResize(w.width() * 2); // wider than the window
        QCOMPARE(w.treePane()->width(), 20);
        w.endTreeResize();
        QVERIFY(!w.resizingTree());
    }

    void helpOpensBooksAndTopics() {
        Fixture f;
        // The help book is a folder of HTML pages named by topic number under the program folder.
        // index.html is the contents page and 102.html the page for topic 102 (File Open).
        const auto book = f.install.program / "KX_R10WLT_E";
        std::filesystem::create_directories(book);
        kxtest::TempInstall::write(book / "index.html",
                                   "<html><body><a href=\"102.html\">Open</a></body></html>");
        kxtest::TempInstall::write(book / "102.html", "<html><body>Opening a file</body></html>");
        f.load();
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("mnuHelpTopic"));
        QVERIFY(w.helpViewer()->isVisible());
        QCOMPARE(QFileInfo(w.helpViewer()->currentPage()).fileName(), QStringLiteral("index.html"));
        QVERIFY(!w.helpViewer()->showingMissingNote());
        // F1 on a highlighted menu item opens its topic.
        QMenu* file = w.menu(QStringLiteral("mnuFile"));
        file->popup(w.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        // F1 on the highlighted mnuFileOpen item opens topic 102 and closes the menu.
        file->setActiveAction(w.menuAction(QStringLiteral("mnuFileOpen")));
        QTest::keyClick(file, Qt::Key_F1);
        QCOMPARE(QFileInfo(w.helpViewer()->currentPage()).fileName(), QStringLiteral("102.html"));
        QVERIFY(!file->isVisible());
        // A topic without a page shows a note.
        w.showHelpTopic(103);
        QVERIFY(w.helpViewer()->showingMissingNote());
    }

    void helpContentsListTheContentsSectionOnce() {
        Fixture f;
        const auto book = f.install.program / "KX_R10WLT_E";
        std::filesystem::create_directories(book);
        // The list is built from the Contents heading on: the headings, then the link texts with
        // inner tags flattened ("File <b>menu</b>" becomes "File menu"). Links before the heading,
        // the second link to 101.html and the closing link back to index.html are not listed.
        kxtest::TempInstall::write(
            book / "index.html",
            "<html><body><p class=\"nav\"><a href=\"index.html\">Contents</a></p>"
            "<h2>First steps</h2><p>Pick the <a href=\"501.html\">port</a>, then "
            "<a href=\"401.html\">read</a>.</p>"
            "<h2>Contents</h2><h3>Menus</h3><ul>"
            "<li><a href=\"100.html\">File <b>menu</b></a>: <a href=\"101.html\">New</a></li>"
            "<li><a href=\"501.html\">Serial Port</a></li></ul>"
            "<h3>Channels</h3><ul><li><a href=\"3100.html\">Channels</a></li>"
            "<li><a href=\"101.html\">New</a></li></ul>"
            "<p><a href=\"index.html\">Back to contents</a></p></body></html>");
        f.load();
        FrmMain& w = *f.window;
        w.runCommand(QStringLiteral("mnuHelpTopic"));
        auto* toc = w.helpViewer()->findChild<QListWidget*>(QStringLiteral("HelpContents"));
        QVERIFY(toc);
        QStringList shown;
        for (int i = 0; i < toc->count(); ++i)
            shown << toc->item(i)->text().trimmed();
        QCOMPARE(shown, (QStringList{"Contents", "Menus", "File menu", "New", "Serial Port", "Channels",
                                     "Channels"}));
        // A group heading opens nothing; a page entry opens its page.
        QTest::mouseClick(toc->viewport(), Qt::LeftButton, {}, toc->visualItemRect(toc->item(1)).center());
        QCOMPARE(QFileInfo(w.helpViewer()->currentPage()).fileName(), QStringLiteral("index.html"));
        QTest::mouseClick(toc->viewport(), Qt::LeftButton, {}, toc->visualItemRect(toc->item(3)).center());
        QCOMPARE(QFileInfo(w.helpViewer()->currentPage()).fileName(), QStringLiteral("101.html"));
    }

    // Checks tiling against a 7x5 picture in which each pixel has its own colour. Columns repeat
    // the inner pixels 1 to 5, and the border columns are dropped.
    void backgroundRepeatsEveryWMinus2ByHMinus2() {
        // Every pixel of the picture has its own colour.
        const int pw = 7, ph = 5;
        QImage picture(pw, ph, QImage::Format_RGB32);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                picture.setPixel(x, y, qRgb(x * 30, y * 40, 100));
        const QImage out = TileBackground(picture, QSize(40, 23));
        QCOMPARE(out.size(), QSize(40, 23));
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                // Horizontal: source column = 1 + x % 5. So x=0 gives 1, x=4 gives 5, x=5 gives 1
                // again.
                const int px = 1 + x % (pw - 2);
                QCOMPARE(qRed(out.pixel(x, y)), px * 30);
                // Vertical: rows 0 to 2 are copied as they are, then 1 + y % 3 applies. So y=3
                // gives 1, y=5 gives 3, y=6 gives 1.
                const int py = y < ph - 2 ? y : 1 + y % (ph - 2);
                QCOMPARE(qGreen(out.pixel(x, y)), py * 40);
            }
        // A null picture, or one 2 pixels wide or high, gives a null image; 3x3 is the smallest
        // picture that tiles.
        QVERIFY(TileBackground(QImage(), QSize(40, 20)).isNull());
        QVERIFY(TileBackground(picture.copy(0, 0, 2, 5), QSize(40, 20)).isNull());
        QVERIFY(TileBackground(picture.copy(0, 0, 7, 2), QSize(40, 20)).isNull());
        QVERIFY(!TileBackground(picture.copy(0, 0, 3, 3), QSize(40, 20)).isNull());
    }

  private:
    // Reads a key from the install's setup file as written at that moment, for comparing switch
    // and language values.
    static QString Setup(const Fixture& f, const char* key) {
        return QString::fromStdString(f.install.setupValue(key));
    }
};

QTEST_MAIN(ShellWindowTest)
#include "main_window_test.moc"
