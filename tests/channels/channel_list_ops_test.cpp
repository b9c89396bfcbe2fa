// The channel list operations driven through the main window as the user runs them: the
// real commands, the real operations, FrmMsgConfirm and FrmHabits. The channel table is a
// stand-in that only keeps the channel commands showing; the current channel is set in
// the application state as the table would set it. Questions go to a scripted Host, the
// two dialogs are answered by a watcher as they appear.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "../shell/test_install.h"
#include "channels/channel_list_ops.h"
#include "channels/channel_table_model.h"
#include "channels/channel_table_window.h"
#include "channels/confirm_dialog.h"
#include "channels/habits_dialog.h"
#include "shell/main_window.h"
#include "storage/config.h"
#include "widgets/change_notifier.h"

using namespace kx;

namespace kx {
void RegisterProgramWindows(WindowRegistry& registry);
}

namespace {

constexpr int kGroup = 1; // the group the cases draw; groups 0 and 2 hold bystanders
constexpr Integer kTrue = -1;

class StandInTable : public EditorWindow {
  public:
    using EditorWindow::EditorWindow;
    void fillFromDocument() override {}
    void relabel() override {}
};

std::string FreOf(char letter) {
    return "446" + std::to_string(10000 + (letter - 'A') * 125);
}

struct Fixture {
    // realTable: the program's channel table instead of the stand-in.
    explicit Fixture(bool realTable = false) {
        install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}, {"Factory", "0"}, {"Lock", "0"}});
        std::ofstream(install.program / "language" / "english.ini", std::ios::app)
            << "[CHEdit]\n28000=Confirm\n28001=Insert?\n28002=Close the gap?\n28003=Do not ask again\n"
               "28004=Yes\n28005=No\n28006=Habits\n";
        ctx = std::make_unique<AppContext>(host, install.program.string());
        StartUpEnvironment env;
        env.computerName = "office";
        RunStartUp(*ctx, env);
        RegisterProgramWindows(registry);
        if (!realTable)
            registry.addEditor(QStringLiteral("frmCommChInfo"), WindowKind::Child,
                               [](EditorContext& c) -> Editor* { return new StandInTable(c); });
        window = std::make_unique<FrmMain>(
            *ctx, registry,
            std::make_unique<SettingsStore>(
                QStringLiteral("Test"), QString::fromStdString((install.root / "geometry.ini").string())));
        ChannelClip() = ChannelClipboard{};
        window->load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->menuAction(QStringLiteral("MnuCHEdit"))->isVisible());
        host.asked.clear();
        connect();
    }

    // Answers FrmMsgConfirm and FrmHabits as they appear: the next scripted action, or the
    // close box when none is left (counted, so that a question nobody expected shows).
    void connect() {
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !d->isVisible() || d->property("answered").isValid()) continue;
                if (!qobject_cast<FrmMsgConfirm*>(d) && !qobject_cast<FrmHabits*>(d)) continue;
                d->setProperty("answered", true);
                shown << d->objectName();
                if (actions.empty()) {
                    d->close();
                } else {
                    auto act = std::move(actions.front());
                    actions.pop_front();
                    act(d);
                }
            }
        });
        watcher.start();
    }

    Document& doc() { return window->document(); }
    AppState& state() { return window->appState(); }

    // Group kGroup as 16 letters, '.' for an empty position; bystanders at 1, 2 and 40.
    void draw(const std::string& group) {
        doc().RadioData.CHCount = 0;
        for (int no : {1, 2, 40})
            addChannel(no, 'a');
        for (int pos = 1; pos <= 16; ++pos)
            if (group[static_cast<std::size_t>(pos - 1)] != '.')
                addChannel(ChannelNumberAt(pos, kGroup), group[static_cast<std::size_t>(pos - 1)]);
    }
    void addChannel(int no, char letter) {
        CHInfo& ch = doc().RadioData.CHList[static_cast<std::size_t>(doc().RadioData.CHCount)];
        ch = CHInfo{};
        ch.CHNo = static_cast<Integer>(no);
        ch.RxFre.set(FreOf(letter));
        ch.RxTone = letter;
        ch.CHSpacing = 2;
        ++doc().RadioData.CHCount;
    }
    std::string drawing() {
        std::string out(16, '.');
        for (int pos = 1; pos <= 16; ++pos) {
            const int index = doc().FindChannel(ChannelNumberAt(pos, kGroup));
            if (index >= 0)
                out[static_cast<std::size_t>(pos - 1)] =
                    static_cast<char>(doc().RadioData.CHList[static_cast<std::size_t>(index)].RxTone);
        }
        return out;
    }
    // The count matches the channels, numbers are distinct, the bystanders are still there.
    void verifyConsistent() {
        std::set<int> numbers;
        for (int i = 0; i < doc().RadioData.CHCount; ++i)
            QVERIFY(numbers.insert(doc().RadioData.CHList[static_cast<std::size_t>(i)].CHNo).second);
        const std::string d = drawing();
        QCOMPARE(doc().RadioData.CHCount,
                 Integer(3 + std::count_if(d.begin(), d.end(), [](char c) { return c != '.'; })));
        for (int no : {1, 2, 40})
            QVERIFY(doc().FindChannel(no) >= 0);
    }

    // Puts the cursor on a position of kGroup and runs a command to its end.
    // The command must be enabled there, as the user sees it.
    void run(int row, const char* command, int group = kGroup) {
        state().CurGroup = group;
        state().CurRow = row;
        UpdateChannelEditCommands(window->windows().editorContext());
        QVERIFY2(enabled(command), command);
        QVERIFY(window->runCommand(QLatin1String(command)));
        QVERIFY(window->channelOpPending());
        QTRY_VERIFY(!window->channelOpPending());
    }
    bool enabled(const char* command) { return window->menuAction(QLatin1String(command))->isEnabled(); }
    void setHabits(Integer pasteNoAsk, Integer pasteInsert, Integer deleteNoAsk, Integer deleteRemoves) {
        doc().Habits = HabitSet{pasteNoAsk, pasteInsert, deleteNoAsk, deleteRemoves, 0};
    }
    bool habitFileExists() const {
        return std::filesystem::exists(std::filesystem::path(ctx->paths.habitIni()));
    }

    kxtest::TempInstall install;
    kxtest::ScriptedHost host;
    std::unique_ptr<AppContext> ctx;
    WindowRegistry registry;
    std::unique_ptr<FrmMain> window;
    QTimer watcher;
    std::deque<std::function<void(QDialog*)>> actions;
    QStringList shown;
};

// Yes or No in FrmMsgConfirm, with or without "do not ask again".
std::function<void(QDialog*)> Confirm(bool yes, bool doNotAsk) {
    return [yes, doNotAsk](QDialog* d) {
        auto* c = qobject_cast<FrmMsgConfirm*>(d);
        QVERIFY(c);
        QCOMPARE(c->windowTitle(), QStringLiteral("Confirm"));
        QCOMPARE(c->yesButton->text(), QStringLiteral("Yes"));
        QCOMPARE(c->doNotAskCheck->text(), QStringLiteral("Do not ask again"));
        c->doNotAskCheck->setChecked(doNotAsk);
        QTest::mouseClick(yes ? c->yesButton : c->noButton, Qt::LeftButton);
    };
}

} // namespace

class ChannelListOpsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each operation with the habits that decide it, without questions; answers are the
    // Host's replies to the warning that position 16 is pushed out (1 Yes, 0 No).
    void operationsFollowTheHabits_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("pasteInsert");
        QTest::addColumn<int>("deleteRemoves");
        QTest::addColumn<int>("copyFrom"); // 0: nothing copied first
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QList<int>>("asked");
        const QString full = QStringLiteral("ABCDEFGHIJKLMNOP");
        QTest::newRow("cut closing the gap") << "MnuCHCut" << 0 << -1 << 0 << 5 << full << QList<int>{}
                                             << "ABCDFGHIJKLMNOP." << 5 << QList<int>{};
        QTest::newRow("cut leaving the gap") << "MnuCHCut" << 0 << 0 << 0 << 5 << full << QList<int>{}
                                             << "ABCD.FGHIJKLMNOP" << 5 << QList<int>{};
        QTest::newRow("delete closing the gap") << "MnuCHDelete" << 0 << -1 << 0 << 1 << full << QList<int>{}
                                                << "BCDEFGHIJKLMNOP." << 1 << QList<int>{};
        QTest::newRow("delete leaving the gap") << "MnuCHDelete" << 0 << 0 << 0 << 16 << full << QList<int>{}
                                                << "ABCDEFGHIJKLMNO." << 16 << QList<int>{};
        QTest::newRow("paste overwrites") << "MnuCHPaste" << 0 << 0 << 10 << 4 << "ABCDEF...J......"
                                          << QList<int>{} << "ABCJEF...J......" << 4 << QList<int>{};
        QTest::newRow("paste onto an empty position")
            << "MnuCHPaste" << -1 << 0 << 1 << 8 << "AB.............." << QList<int>{} << "AB.....A........"
            << 8 << QList<int>{};
        QTest::newRow("paste inserts into a full group, accepted")
            << "MnuCHPaste" << -1 << 0 << 10 << 3 << full << QList<int>{1} << "ABJCDEFGHIJKLMNO" << 3
            << QList<int>{kMsgInsertDropsChannel};
        QTest::newRow("paste inserts into a full group, declined")
            << "MnuCHPaste" << -1 << 0 << 10 << 3 << full << QList<int>{0} << "ABCDEFGHIJKLMNOP" << 3
            << QList<int>{kMsgInsertDropsChannel};
        QTest::newRow("insert pushes out position 16, accepted")
            << "MnuCHInsert" << 0 << 0 << 0 << 3 << full << QList<int>{1} << "AB.CDEFGHIJKLMNO" << 3
            << QList<int>{kMsgInsertDropsChannel};
        QTest::newRow("insert pushes out position 16, declined")
            << "MnuCHInsert" << 0 << 0 << 0 << 3 << full << QList<int>{0} << full << 3
            << QList<int>{kMsgInsertDropsChannel};
        QTest::newRow("insert with room asks nothing")
            << "MnuCHInsert" << 0 << 0 << 0 << 1 << "AB.............." << QList<int>{} << ".AB............."
            << 1 << QList<int>{};
        QTest::newRow("move up") << "MnuCHMoveUp" << 0 << 0 << 0 << 5 << "ABCDEFGH........" << QList<int>{}
                                 << "ABCEDFGH........" << 4 << QList<int>{};
        QTest::newRow("move up at 1 swaps with 16")
            << "MnuCHMoveUp" << 0 << 0 << 0 << 1 << full << QList<int>{} << "PBCDEFGHIJKLMNOA" << 16
            << QList<int>{};
        QTest::newRow("move down at 16 swaps with 1")
            << "MnuCHMoveDown" << 0 << 0 << 0 << 16 << "A..............." << QList<int>{}
            << "...............A" << 1 << QList<int>{};
        QTest::newRow("move down onto an empty position")
            << "MnuCHMoveDown" << 0 << 0 << 0 << 2 << "AB.............." << QList<int>{} << "A.B............."
            << 3 << QList<int>{};
    }
    void operationsFollowTheHabits() {
        QFETCH(QString, command);
        QFETCH(int, pasteInsert);
        QFETCH(int, deleteRemoves);
        QFETCH(int, copyFrom);
        QFETCH(int, row);
        QFETCH(QString, before);
        QFETCH(QList<int>, answers);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QList<int>, asked);
        Fixture f;
        f.setHabits(kTrue, static_cast<Integer>(pasteInsert), kTrue, static_cast<Integer>(deleteRemoves));
        f.draw(before.toStdString());
        if (copyFrom != 0) f.run(copyFrom, "MnuCHCopy");
        for (int a : answers)
            f.host.answers.push_back(a ? MsgAnswer::Yes : MsgAnswer::No);
        QSignalSpy cursorMoved(&f.window->notifier(), &ChangeNotifier::channelCursorMoved);
        f.run(row, command.toLatin1().constData());
        QCOMPARE(QString::fromStdString(f.drawing()), after);
        f.verifyConsistent();
        QCOMPARE(f.state().CurRow, cursor);
        QCOMPARE(cursorMoved.isEmpty(), cursor == row);
        const std::vector<int> ids = f.host.ids();
        QCOMPARE(QList<int>(ids.begin(), ids.end()), asked);
        QVERIFY(f.shown.isEmpty()); // the habits said not to ask
        if (command == QLatin1String("MnuCHCut")) {
            QCOMPARE(ChannelClip().CHClip.RxTone, Integer('E'));
            QVERIFY(f.enabled("MnuCHPaste"));
        }
    }

    // The confirmation dialog's answer is the habit; "do not ask again" keeps it, in the
    // file too, so that the next time nothing is asked.
    void confirmationAnswerBecomesTheHabit_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("doNotAsk");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("secondRow");
        QTest::addColumn<QString>("afterSecond");
        QTest::newRow("paste yes, do not ask")
            << "MnuCHPaste" << true << true << "AZBC............" << 2 << "AZZBC...........";
        QTest::newRow("paste no, ask again")
            << "MnuCHPaste" << false << false << "AZC............." << 2 << "AZC.............";
        QTest::newRow("delete yes, do not ask")
            << "MnuCHDelete" << true << true << "AC.............." << 1 << "C...............";
        QTest::newRow("delete no, ask again")
            << "MnuCHDelete" << false << false << "A.C............." << 1 << "..C.............";
    }
    void confirmationAnswerBecomesTheHabit() {
        QFETCH(QString, command);
        QFETCH(bool, yes);
        QFETCH(bool, doNotAsk);
        QFETCH(QString, after);
        QFETCH(int, secondRow);
        QFETCH(QString, afterSecond);
        Fixture f;
        f.setHabits(0, 0, 0, 0);
        f.draw("ABC.............");
        // The clipboard holds a channel 'Z' copied from group 0.
        f.addChannel(5, 'Z');
        f.run(5, "MnuCHCopy", 0);
        QVERIFY(ChannelClip().CHClipValid);
        f.doc().DeleteChannelByNo(5);
        const bool paste = command == QLatin1String("MnuCHPaste");

        QString question;
        auto answer = Confirm(yes, doNotAsk);
        f.actions.push_back([&question, answer](QDialog* d) {
            question = qobject_cast<FrmMsgConfirm*>(d)->questionLabel->text();
            answer(d);
        });
        f.run(2, command.toLatin1().constData());
        QCOMPARE(question, paste ? QStringLiteral("Insert?") : QStringLiteral("Close the gap?"));
        QCOMPARE(f.shown, QStringList{QStringLiteral("FrmMsgConfirm")});
        QCOMPARE(QString::fromStdString(f.drawing()), after);
        const HabitSet& h = f.doc().Habits;
        QCOMPARE(paste ? h.PasteInsert : h.DeleteRemoves, Integer(yes ? -1 : 0));
        QCOMPARE(paste ? h.PasteNoAsk : h.DeleteNoAsk, Integer(doNotAsk ? -1 : 0));
        QCOMPARE(paste ? h.DeleteNoAsk : h.PasteNoAsk, Integer(0));
        const HabitSet stored = ReadHabits(f.ctx->paths);
        QCOMPARE(stored.PasteInsert, h.PasteInsert);
        QCOMPARE(stored.PasteNoAsk, h.PasteNoAsk);
        QCOMPARE(stored.DeleteRemoves, h.DeleteRemoves);
        QCOMPARE(stored.DeleteNoAsk, h.DeleteNoAsk);

        // The second time: asked again only without "do not ask again"; answered the same.
        f.shown.clear();
        if (!doNotAsk) f.actions.push_back(Confirm(yes, false));
        f.run(secondRow, command.toLatin1().constData());
        QCOMPARE(f.shown.size(), doNotAsk ? 0 : 1);
        QCOMPARE(QString::fromStdString(f.drawing()), afterSecond);
        f.verifyConsistent();
    }

    // The close box answers nothing: no habit changes, nothing is written, and the
    // operation runs with the habits as they were.
    void confirmationCloseBoxChangesNothing() {
        Fixture f;
        f.setHabits(0, 0, 0, kTrue);
        f.draw("ABC.............");
        f.run(1, "MnuCHDelete"); // no action queued: the watcher uses the close box
        QCOMPARE(f.shown, QStringList{QStringLiteral("FrmMsgConfirm")});
        QCOMPARE(QString::fromStdString(f.drawing()), std::string("BC..............").c_str());
        QCOMPARE(f.doc().Habits.DeleteNoAsk, Integer(0));
        QCOMPARE(f.doc().Habits.DeleteRemoves, kTrue);
        QVERIFY(!f.habitFileExists());
    }

    // FrmHabits: OK stores every box and writes Habit.ini; Cancel changes nothing. The
    // windows hear of it when the transmit column's habit changed.
    void habitsDialogWritesHabitIni_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void habitsDialogWritesHabitIni() {
        QFETCH(bool, ok);
        Fixture f;
        f.setHabits(kTrue, 0, 0, kTrue);
        QSignalSpy settings(&f.window->notifier(), &ChangeNotifier::settingsChanged);
        std::array<bool, 5> ticksSeen{};
        f.actions.push_back([&ticksSeen, ok](QDialog* d) {
            auto* h = qobject_cast<FrmHabits*>(d);
            QVERIFY(h);
            for (std::size_t i = 0; i < 5; ++i)
                ticksSeen[i] = h->habitChecks[i]->isChecked();
            for (QCheckBox* box : h->habitChecks)
                box->setChecked(!box->isChecked());
            QTest::mouseClick(ok ? h->okButton : h->cancelButton, Qt::LeftButton);
        });
        f.run(1, "MnuCHHabits");
        QCOMPARE(f.shown, QStringList{QStringLiteral("FrmHabits")});
        QCOMPARE(ticksSeen, (std::array<bool, 5>{true, false, false, true, false}));
        const HabitSet& h = f.doc().Habits;
        if (ok) {
            QCOMPARE(h.PasteNoAsk, Integer(0));
            QCOMPARE(h.PasteInsert, kTrue);
            QCOMPARE(h.DeleteNoAsk, kTrue);
            QCOMPARE(h.DeleteRemoves, Integer(0));
            QCOMPARE(h.UseOffset, kTrue);
            const HabitSet stored = ReadHabits(f.ctx->paths);
            QCOMPARE(stored.PasteNoAsk, Integer(0));
            QCOMPARE(stored.PasteInsert, kTrue);
            QCOMPARE(stored.DeleteNoAsk, kTrue);
            QCOMPARE(stored.DeleteRemoves, Integer(0));
            QCOMPARE(stored.UseOffset, kTrue);
            QCOMPARE(settings.count(), 1);
        } else {
            QCOMPARE(h.PasteNoAsk, kTrue);
            QCOMPARE(h.PasteInsert, Integer(0));
            QCOMPARE(h.UseOffset, Integer(0));
            QVERIFY(!f.habitFileExists());
            QCOMPARE(settings.count(), 0);
        }
    }

    // Cut and copy only on a channel, paste only with a channel on the clipboard; insert,
    // delete and the moves always.
    void enablingFollowsTheChannelAndTheClipboard() {
        Fixture f;
        f.draw("AB..............");
        EditorContext& ctx = f.window->windows().editorContext();
        f.state().CurGroup = kGroup;
        f.state().CurRow = 3;
        UpdateChannelEditCommands(ctx);
        for (const char* off : {"MnuCHCut", "MnuCHCopy", "MnuCHPaste"})
            QVERIFY2(!f.enabled(off), off);
        for (const char* on : {"MnuCHInsert", "MnuCHDelete", "MnuCHMoveUp", "MnuCHMoveDown"})
            QVERIFY2(f.enabled(on), on);
        QVERIFY(!f.window->toolbarButton(QStringLiteral("BtnCHCopy"))->isEnabled());
        f.state().CurRow = 2;
        UpdateChannelEditCommands(ctx);
        for (const char* on : {"MnuCHCut", "MnuCHCopy", "MnuCHDelete"})
            QVERIFY2(f.enabled(on), on);
        QVERIFY(f.window->toolbarButton(QStringLiteral("BtnCHCopy"))->isEnabled());
        QVERIFY(!f.enabled("MnuCHPaste"));
        // A channel without a receive frequency offers no cut or copy.
        f.doc()
            .RadioData.CHList[static_cast<std::size_t>(f.doc().FindChannel(ChannelNumberAt(2, kGroup)))]
            .RxFre.set("FFFFFFFF");
        UpdateChannelEditCommands(ctx);
        QVERIFY(!f.enabled("MnuCHCopy"));
        // Copy on a channel fills the clipboard; paste stays on, also on an empty position.
        f.run(1, "MnuCHCopy");
        QVERIFY(f.enabled("MnuCHPaste"));
        QVERIFY(f.window->toolbarButton(QStringLiteral("BtnCHPaste"))->isEnabled());
        f.state().CurRow = 9;
        UpdateChannelEditCommands(ctx);
        QVERIFY(f.enabled("MnuCHPaste"));
        QVERIFY(!f.enabled("MnuCHCopy"));
    }

    // The emergency and priority references stay on their channels when these move, and
    // land on the group's first channel when theirs is deleted.
    void referencesFollowMovesAndDeletions() {
        Fixture f;
        f.setHabits(kTrue, 0, kTrue, kTrue);
        f.draw(".BCDEFGH........");
        AlertSetRec& alert = f.doc().RadioData.Features.AlertSet;
        ScanSetRec& scan = f.doc().RadioData.Features.ScanSet;
        alert.EmgGroup = kGroup + 1;
        alert.EmgCH = 5; // E
        scan.Pri1Group = kGroup + 1;
        scan.Pri1CH = 8; // H
        scan.Pri2Group = kGroup + 1;
        scan.Pri2CH = 3; // C
        QSignalSpy refs(&f.window->notifier(), &ChangeNotifier::groupRefsChanged);
        f.run(5, "MnuCHMoveUp"); // E to 4, D to 5
        QCOMPARE(alert.EmgCH, Byte(4));
        QCOMPARE(refs.count(), 1);
        f.run(2, "MnuCHDelete"); // B goes, C..H move up
        QCOMPARE(QString::fromStdString(f.drawing()), QStringLiteral(".CEDFGH........."));
        QCOMPARE(alert.EmgGroup, Byte(kGroup + 1));
        QCOMPARE(alert.EmgCH, Byte(3));
        QCOMPARE(scan.Pri1CH, Byte(7));
        QCOMPARE(scan.Pri2CH, Byte(2));
        f.run(2, "MnuCHDelete"); // C, the second priority channel, goes
        QCOMPARE(scan.Pri2Group, Byte(kGroup + 1));
        QCOMPARE(scan.Pri2CH, Byte(2)); // the group's first channel: E, moved up to 2
        QCOMPARE(alert.EmgCH, Byte(2));
        QCOMPARE(scan.Pri1CH, Byte(6));
    }

    // The only channel of the document stays, whatever the command.
    void theOnlyChannelStays_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("row");
        QTest::newRow("delete") << "MnuCHDelete" << 16;
        QTest::newRow("cut") << "MnuCHCut" << 16;
        QTest::newRow("insert pushing it out") << "MnuCHInsert" << 4;
    }
    void theOnlyChannelStays() {
        QFETCH(QString, command);
        QFETCH(int, row);
        Fixture f;
        f.setHabits(kTrue, 0, kTrue, kTrue);
        f.doc().RadioData.CHCount = 0;
        f.addChannel(ChannelNumberAt(16, kGroup), 'P');
        const RadioDataRec before = f.doc().RadioData;
        f.run(row, command.toLatin1().constData());
        QCOMPARE(f.doc().RadioData.CHCount, Integer(1));
        QVERIFY(f.doc().RadioData.CHList == before.CHList);
        QCOMPARE(f.host.ids(), std::vector<int>{kMsgKeepLastChannel});
    }

    // With the program's channel table: the row clicked is the one the commands act on,
    // the table redraws what they changed, and a move takes the current channel along.
    void realTableShowsTheOperations() {
        Fixture f(true);
        f.setHabits(kTrue, 0, kTrue, kTrue);
        f.draw("ABCDEFGH........");
        auto* table =
            qobject_cast<FrmCommChInfo*>(f.window->windows().findWindow(QStringLiteral("frmCommChInfo")));
        QVERIFY(table);
        f.state().CurGroup = kGroup;
        table->ChangeGroup();
        auto click = [table](int row) {
            QTableView* t = table->table();
            const QRect r = t->visualRect(table->model()->cell(row, 1));
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
        };
        const QString e = table->model()->cellText(5, 1);
        const QString d = table->model()->cellText(4, 1);
        QVERIFY(!e.isEmpty());
        click(5);
        QTRY_COMPARE(f.state().CurRow, 5);
        QVERIFY(f.window->runCommand(QStringLiteral("MnuCHMoveUp")));
        QTRY_VERIFY(!f.window->channelOpPending());
        QCOMPARE(QString::fromStdString(f.drawing()), QStringLiteral("ABCEDFGH........"));
        QCOMPARE(table->model()->cellText(4, 1), e);
        QCOMPARE(table->model()->cellText(5, 1), d);
        QCOMPARE(f.state().CurRow, 4);
        // The table's cursor went with the channel, so the next command acts on what is seen.
        QCOMPARE(table->table()->currentIndex().row() + 1, 4);
        // Delete closing the gap, from the row clicked.
        click(2);
        QTRY_COMPARE(f.state().CurRow, 2);
        QVERIFY(f.enabled("MnuCHDelete"));
        QVERIFY(f.window->runCommand(QStringLiteral("BtnCHDelete")));
        QTRY_VERIFY(!f.window->channelOpPending());
        QCOMPARE(QString::fromStdString(f.drawing()), QStringLiteral("ACEDFGH........."));
        QCOMPARE(table->model()->cellText(3, 1), e);
        QCOMPARE(table->model()->cellText(4, 1), d);
        QVERIFY(table->model()->cellText(8, 1).isEmpty());
    }

    // A paste that inserts may push out the only channel: the pasted one takes its place.
    void pasteInsertPastTheOnlyChannel() {
        Fixture f;
        f.setHabits(kTrue, kTrue, kTrue, kTrue);
        f.doc().RadioData.CHCount = 0;
        f.addChannel(ChannelNumberAt(16, kGroup), 'P');
        f.run(16, "MnuCHCopy");
        f.host.answers.push_back(MsgAnswer::Yes);
        f.run(3, "MnuCHPaste");
        QCOMPARE(f.host.ids(), std::vector<int>{kMsgInsertDropsChannel});
        QCOMPARE(QString::fromStdString(f.drawing()), QStringLiteral("..P............."));
        QCOMPARE(f.doc().RadioData.CHCount, Integer(1));
    }

    // A failure inside an operation shows the procedure's name and leaves the document.
    void failureShowsTheProcedureAndKeepsTheDocument() {
        Fixture f;
        f.setHabits(kTrue, 0, kTrue, kTrue);
        f.draw("ABCDEFGH........");
        f.doc().RadioData.CHCount = 200; // a list no operation can walk
        const RadioDataRec before = f.doc().RadioData;
        f.run(3, "MnuCHMoveDown");
        QCOMPARE(f.host.asked.size(), size_t(1));
        QCOMPARE(f.host.asked[0].text, std::string("ModCHEdit_MoveChannelDown"));
        QCOMPARE(f.state().CurRow, 3);
        f.doc().RadioData.CHCount = before.CHCount;
        QCOMPARE(QString::fromStdString(f.drawing()), QStringLiteral("ABCDEFGH........"));
    }
};

QTEST_MAIN(ChannelListOpsTest)
#include "channel_list_ops_test.moc"
