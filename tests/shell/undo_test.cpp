// Undo and Redo driven through the main window with the program's own windows: channel
// edits, a channel list operation, a settings change, the unsaved-changes mark, New, and
// the channel table redrawing what an undo put back.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "channels/channel_list_ops.h"
#include "channels/channel_table_model.h"
#include "channels/channel_table_window.h"
#include "model/channel_list.h"
#include "shell/main_window.h"
#include "test_install.h"
#include "widgets/change_notifier.h"

using namespace kx;

namespace kx {
void RegisterProgramWindows(WindowRegistry& registry);
}

namespace {

constexpr Integer kTrue = -1;

struct Fixture {
    Fixture() {
        install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}, {"Factory", "0"}, {"Lock", "0"}});
        ctx = std::make_unique<AppContext>(host, install.program.string());
        StartUpEnvironment env;
        env.computerName = "office";
        RunStartUp(*ctx, env);
        RegisterProgramWindows(registry);
        window = std::make_unique<FrmMain>(
            *ctx, registry,
            std::make_unique<SettingsStore>(
                QStringLiteral("Test"), QString::fromStdString((install.root / "geometry.ini").string())));
        window->load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->findChild<FrmCommChInfo*>() != nullptr);
        QTRY_VERIFY(window->menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        host.asked.clear();
    }

    Document& doc() { return window->document(); }
    bool canUndo() const { return window->menuAction(QStringLiteral("mnuEditUndo"))->isEnabled(); }
    bool canRedo() const { return window->menuAction(QStringLiteral("mnuEditRedo"))->isEnabled(); }
    void undo() { QVERIFY(window->runCommand(QStringLiteral("mnuEditUndo"))); }
    void redo() { QVERIFY(window->runCommand(QStringLiteral("mnuEditRedo"))); }
    QString cell(int row, int column) const {
        return window->findChild<FrmCommChInfo*>()->model()->cellText(row, column);
    }
    bool hasChannel(int chNo) { return doc().FindChannel(chNo) >= 0; }

    kxtest::TempInstall install;
    kxtest::ScriptedHost host;
    std::unique_ptr<AppContext> ctx;
    WindowRegistry registry;
    std::unique_ptr<FrmMain> window;
};

} // namespace

class UndoTest : public QObject {
    Q_OBJECT
  private slots:
    void commandsSitFirstInTheEditMenuWithTheirKeys() {
        Fixture f;
        const QList<QAction*> items = f.window->menu(QStringLiteral("mnuEdit"))->actions();
        QVERIFY(items.size() > 3);
        QCOMPARE(items[0]->objectName(), QStringLiteral("mnuEditUndo"));
        QCOMPARE(items[1]->objectName(), QStringLiteral("mnuEditRedo"));
        QVERIFY(items[2]->isSeparator());
        QCOMPARE(items[0]->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
        QCOMPARE(items[1]->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                             QKeySequence(QStringLiteral("Ctrl+Y"))}));
        QVERIFY(!f.canUndo());
        QVERIFY(!f.canRedo());
    }

    // A channel edit through the editing entry point; the table redraws what undo and redo
    // put back, and undoing back to the opened document clears the unsaved-changes mark.
    void channelEditUndoAndRedo() {
        Fixture f;
        QVERIFY(!f.doc().IsDataChanged());
        QVERIFY(!f.hasChannel(2));
        f.doc().SetChannelValue(0, 2, 1, "446.5");
        QTRY_VERIFY(f.canUndo());
        QCOMPARE(f.cell(2, 1), QStringLiteral("446.50000"));
        QVERIFY(f.doc().IsDataChanged());

        f.undo();
        QVERIFY(!f.hasChannel(2));
        QCOMPARE(f.cell(2, 1), QString());
        QVERIFY(!f.doc().IsDataChanged());
        QVERIFY(!f.canUndo());
        QVERIFY(f.canRedo());
        QTest::qWait(20); // what the windows were told about the undo keeps no step
        QVERIFY(f.canRedo());

        QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(f.hasChannel(2));
        QCOMPARE(f.cell(2, 1), QStringLiteral("446.50000"));
        QVERIFY(f.doc().IsDataChanged());
        QVERIFY(f.canUndo());
        QVERIFY(!f.canRedo());
        QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!f.hasChannel(2));
        QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.hasChannel(2));
    }

    // Under the edit lock nothing is edited, undo included.
    void theEditLockHoldsUndoAndRedo() {
        Fixture f;
        f.doc().SetChannelValue(0, 2, 1, "446.5");
        QTRY_VERIFY(f.canUndo());
        f.window->appState().LockSwitch = 1;
        f.window->applyCommandRules();
        QVERIFY(!f.window->menuAction(QStringLiteral("mnuEditUndo"))->isVisible());
        QVERIFY(f.window->runCommand(QStringLiteral("mnuEditUndo")));
        QVERIFY(f.hasChannel(2));
        f.window->appState().LockSwitch = 0;
        f.window->applyCommandRules();
        f.undo();
        QVERIFY(!f.hasChannel(2));
    }

    // A channel list operation is one step, however many rows it tells.
    void channelListOperationIsOneStep() {
        Fixture f;
        for (int row : {2, 3, 4})
            f.doc().SetChannelValue(0, row, 1, "446.5");
        QTRY_VERIFY(f.canUndo());
        f.doc().Habits = HabitSet{0, 0, kTrue, kTrue, 0}; // delete without asking, closing the gap
        f.window->appState().CurGroup = 0;
        f.window->appState().CurRow = 2;
        UpdateChannelEditCommands(f.window->windows().editorContext());
        QVERIFY(f.window->runCommand(QStringLiteral("MnuCHDelete")));
        QTRY_VERIFY(!f.window->channelOpPending());
        QTRY_COMPARE(f.doc().RadioData.CHCount, Integer(3));
        QTest::qWait(20);
        const std::size_t steps = f.window->undoCommands().history().undoSteps();

        f.undo();
        QCOMPARE(f.doc().RadioData.CHCount, Integer(4));
        QVERIFY(f.hasChannel(4));
        QCOMPARE(f.window->undoCommands().history().undoSteps(), steps - 1);
        f.redo();
        QCOMPARE(f.doc().RadioData.CHCount, Integer(3));
        QCOMPARE(f.cell(4, 1), QString());
    }

    // A settings change told by its notice: undone, and the windows told the record again.
    void settingsChangeUndoAndRedo() {
        Fixture f;
        QSignalSpy told(&f.window->notifier(), &ChangeNotifier::settingsChanged);
        Integer& sql = f.doc().RadioData.Features.OptFeat.SqlLevel;
        const Integer before = sql;
        sql = static_cast<Integer>(before + 1);
        f.doc().observer().settingsChanged(SettingsRecord::OptFeat);
        f.doc().observer().allChannelsChanged(); // several notices of one action: one step
        QTRY_VERIFY(f.canUndo());
        QCOMPARE(f.window->undoCommands().history().undoSteps(), std::size_t(1));
        told.clear();

        f.undo();
        QCOMPARE(sql, before);
        QVERIFY(!f.doc().IsDataChanged());
        bool optFeatTold = false;
        for (const QList<QVariant>& args : told)
            optFeatTold = optFeatTold || args[0].value<SettingsRecord>() == SettingsRecord::OptFeat;
        QVERIFY(optFeatTold);
        f.redo();
        QCOMPARE(sql, Integer(before + 1));
        QVERIFY(f.doc().IsDataChanged());
    }

    // New, Open and a read from the radio replace the document: the history starts afresh.
    void newDocumentStartsAFreshHistory() {
        Fixture f;
        f.doc().SetChannelValue(0, 2, 1, "446.5");
        QTRY_VERIFY(f.canUndo());
        f.undo();
        QVERIFY(f.canRedo());
        f.doc().SetChannelValue(0, 3, 1, "446.5");
        QTRY_VERIFY(f.canUndo());
        QVERIFY(!f.canRedo()); // a new change drops what could be redone
        f.host.answers = {MsgAnswer::No, MsgAnswer::Ok};
        f.window->runCommand(QStringLiteral("mnuFileNew"));
        QTRY_VERIFY(!f.window->newDocPending());
        QTRY_VERIFY(!f.doc().IsDataChanged());
        QVERIFY(!f.canUndo());
        QVERIFY(!f.canRedo());
        QVERIFY(!f.window->undoCommands().history().canUndo());
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
