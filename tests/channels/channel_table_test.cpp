// The channel table driven as a user drives it: clicks on cells, keys in the lists laid over
// them, the group selector. What is checked is what the user sees (cell texts, the editor
// shown, the caption) and what the document holds afterwards.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "channels/channel_table_model.h"
#include "channels/channel_table_window.h"
#include "model/channel_columns.h"
#include "model/frequency.h"
#include "widgets/change_notifier.h"
#include "widgets/window_registry.h"

using namespace kx;

namespace {

class QuietHost : public Host {
  public:
    std::vector<std::string> texts;
    bool failOnMessage = false; // a message box that cannot be shown
    MsgAnswer message(int, MsgIcon, MsgButtons) override {
        if (failOnMessage) throw std::runtime_error("no message box");
        return MsgAnswer::Ok;
    }
    MsgAnswer messageText(const std::string& text, MsgIcon, MsgButtons) override {
        texts.push_back(text);
        return MsgAnswer::Ok;
    }
};

class RecordingEditorHost : public EditorHost {
  public:
    QStringList opened;
    QPointer<QMenu> popup;
    QMenu* channelPopupMenu(QWidget* parent) override {
        popup = new QMenu(parent);
        popup->addAction(QStringLiteral("Cut"));
        return popup;
    }
    QWidget* openWindow(const QString& formName) override {
        opened << formName;
        return nullptr;
    }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void setCommandEnabled(const QString&, bool) override {}
    void showHelpTopic(int) override {}
    QWidget* dialogParent() override { return nullptr; }
};

std::string StagedProgramFolder() {
    const char* stage = std::getenv("KX_STAGE");
    return std::string(stage ? stage : "stage") + "/V200";
}

// A document with channels at the given numbers (446.00625 MHz each), and the table open on
// it, shown, as the shell opens it.
struct Fixture {
    explicit Fixture(std::initializer_list<int> channels, int lock = 0) : language(StagedProgramFolder()) {
        document.setObserver(&notifier.documentObserver());
        for (int chNo : channels)
            document.AddChannel(chNo, "446.00625");
        state.LockSwitch = lock;
        RegisterChannelTable(registry);
        window.reset(
            static_cast<FrmCommChInfo*>(registry.createEditor(QStringLiteral("frmCommChInfo"), ctx)));
        window->open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    ~Fixture() {
        window.reset();
        document.setObserver(nullptr);
    }

    QString cell(int row, int column) const { return window->model()->cellText(row, column); }
    QModelIndex current() const { return window->table()->currentIndex(); }
    // A left click in the middle of a cell.
    void click(int row, int column) {
        QTableView* t = window->table();
        t->scrollTo(window->model()->cell(row, column));
        const QRect r = t->visualRect(window->model()->cell(row, column));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }
    QComboBox* list(int column) const { return qobject_cast<QComboBox*>(window->editorOf(column)); }
    const CHInfo* channel(int chNo) const {
        const int i = document.FindChannel(chNo);
        return i < 0 ? nullptr : &document.RadioData.CHList[static_cast<std::size_t>(i)];
    }

    QuietHost host;
    Document document{host};
    Language language;
    AppState state;
    Paths paths;
    ChangeNotifier notifier;
    RecordingEditorHost editorHost;
    EditorContext ctx{document, language, state, paths, notifier, editorHost};
    WindowRegistry registry;
    std::unique_ptr<FrmCommChInfo> window;
};

} // namespace

class ChannelTableTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnFirstRowWithItsReceiveList() {
        Fixture f({1, 2});
        QCOMPARE(f.cell(1, 1), QStringLiteral("446.00625"));
        QCOMPARE(f.cell(1, 2), QStringLiteral("446.00625"));
        QCOMPARE(f.cell(3, 1), QString());
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(1));
        QCOMPARE(f.list(1)->currentText(), QStringLiteral("446.00625"));
        QCOMPARE(f.list(1)->count(), 9);
        QCOMPARE(f.list(1)->itemText(0), QLatin1String(kNoneFrequency));
        QVERIFY(f.window->table()->isColumnHidden(ChannelTableModel::kNameColumn));
    }

    // A frequency that is none of the listed channels shows as itself, never as "NONE",
    // and Enter keeps it.
    void unlistedFrequencyShowsAsItself() {
        Fixture f({1, 2});
        f.document.SetChannelValue(0, 1, 1, "446.5");
        QCOMPARE(f.cell(1, 1), QStringLiteral("446.50000"));
        QCOMPARE(f.list(1)->currentText(), QStringLiteral("446.50000"));
        QTest::keyClick(f.list(1), Qt::Key_Return);
        QVERIFY(f.channel(1));
        QCOMPARE(f.cell(1, 1), QStringLiteral("446.50000"));
        QCOMPARE(f.current().column(), 2);
        QCOMPARE(f.list(2)->currentText(), QStringLiteral("446.50000"));
        // Row 2 offers the eight channels again, without the other row's frequency.
        f.click(2, 1);
        QCOMPARE(f.list(1)->count(), 9);
    }

    // An empty channel can only be started through its receive frequency.
    void emptyRowStartsAtReceiveFrequency_data() {
        QTest::addColumn<int>("column");
        for (int column : {2, 4, 5, 6, 7, 8, 9})
            QTest::addRow("column %d", column) << column;
    }
    void emptyRowStartsAtReceiveFrequency() {
        QFETCH(int, column);
        Fixture f({1});
        f.click(3, column);
        QCOMPARE(f.current().row() + 1, 3);
        QCOMPARE(f.current().column(), 1);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(1));
        QCOMPARE(f.list(1)->currentText(), QLatin1String(kNoneFrequency));
        QVERIFY(!f.channel(3));

        // The second item is the first PMR446 channel: choosing it starts channel 3.
        QTest::keyClick(f.list(1), Qt::Key_Down);
        QVERIFY(f.channel(3));
        QCOMPARE(f.cell(3, 1), QStringLiteral("446.00625"));
        QCOMPARE(f.cell(3, 2), QStringLiteral("446.00625"));
        QCOMPARE(f.cell(3, 4), f.list(4)->itemText(0));
    }

    void existingChannelOpensTheColumnsList_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("helpTopic");
        const int topics[] = {0, 0, 3103, 0, 3105, 3106, 3107, 3115, 3108, 3110};
        for (int column : {2, 4, 5, 6, 7, 8, 9})
            QTest::addRow("column %d", column) << column << topics[column];
    }
    void existingChannelOpensTheColumnsList() {
        QFETCH(int, column);
        QFETCH(int, helpTopic);
        Fixture f({1, 2});
        f.click(2, column);
        QCOMPARE(f.current().column(), column);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(column));
        QCOMPARE(f.list(column)->currentText(), f.cell(2, column));
        QCOMPARE(f.state.CurRow, 2);
        QCOMPARE(f.state.CurCol, column);
        // F1 on the list is help on its column; on the window it is the window's topic.
        QTRY_COMPARE(f.window->helpTopic(), helpTopic);
        f.window->detailsButton()->setFocus();
        QCOMPARE(f.window->helpTopic(), 3100);
    }

    // "NONE" and Enter deletes the channel and moves to the next row; the only channel stays.
    void noneDeletesButNeverTheLastChannel_data() {
        QTest::addColumn<bool>("onlyChannel");
        QTest::newRow("one of two") << false;
        QTest::newRow("the only one") << true;
    }
    void noneDeletesButNeverTheLastChannel() {
        QFETCH(bool, onlyChannel);
        Fixture f(onlyChannel ? std::initializer_list<int>{1} : std::initializer_list<int>{1, 5});
        QTest::keyClick(f.list(1), Qt::Key_Home);
        QTest::keyClick(f.list(1), Qt::Key_Return);
        QCOMPARE(f.channel(1) != nullptr, onlyChannel);
        QCOMPARE(f.cell(1, 1), onlyChannel ? QStringLiteral("446.00625") : QString());
        QCOMPARE(f.document.channelCount(), 1);
        // Enter after "NONE" goes down a row, in the same column; the only channel was kept,
        // its list shows its frequency again and Enter goes on to the transmit frequency.
        QCOMPARE(f.current().row() + 1, onlyChannel ? 1 : 2);
        QCOMPARE(f.current().column(), onlyChannel ? 2 : 1);
    }

    // Only digits and the point reach a frequency list: a letter would otherwise jump to
    // "NONE" and delete the channel.
    void frequencyListDropsOtherKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("n") << int(Qt::Key_N) << int(Qt::NoModifier);
        QTest::newRow("N") << int(Qt::Key_N) << int(Qt::ShiftModifier);
        QTest::newRow("plus") << int(Qt::Key_Plus) << int(Qt::NoModifier);
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier);
    }
    void frequencyListDropsOtherKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f({1, 2});
        QTest::keyClick(f.list(1), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.list(1)->currentText(), QStringLiteral("446.00625"));
        QVERIFY(f.channel(1));
        QCOMPARE(f.cell(1, 1), QStringLiteral("446.00625"));
    }

    // A store that fails names the procedure, keeps the document and moves nowhere.
    void failedStoreIsNamedAndChangesNothing() {
        Fixture f({1});
        f.document.BandLimit = {446.0, 446.05}; // the last PMR446 channel is outside
        f.host.failOnMessage = true;
        const RadioDataRec before = f.document.RadioData;
        f.click(3, 1);
        QTest::keyClick(f.list(1), Qt::Key_End);
        QTest::keyClick(f.list(1), Qt::Key_Return);
        // The choice and Enter both tried to store it.
        QCOMPARE(f.host.texts, std::vector<std::string>(2, "frmCommChInfo_CommitCellEdit"));
        QVERIFY(f.document.RadioData == before);
        QCOMPARE(f.cell(3, 1), QString());
        QCOMPARE(f.current().row() + 1, 3);
        QCOMPARE(f.current().column(), 1);
    }

    void toneChoiceIsStoredAndTransmitToneFollows() {
        Fixture f({1});
        f.click(1, 4);
        QTest::keyClick(f.list(4), Qt::Key_Down); // 67.0, code 1
        QCOMPARE(f.channel(1)->RxTone, 1);
        QCOMPARE(f.channel(1)->TxTone, 1);
        QCOMPARE(f.cell(1, 4), QStringLiteral("67.0"));
        QCOMPARE(f.cell(1, 5), QStringLiteral("67.0"));
        QCOMPARE(f.list(4)->count(), 283);
    }

    void enterMovesOnAndWraps_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextColumn");
        QTest::newRow("receive to transmit") << 1 << 1 << 1 << 2;
        QTest::newRow("name column skipped") << 1 << 2 << 1 << 4;
        QTest::newRow("tone to tone") << 1 << 4 << 1 << 5;
        QTest::newRow("power to scan skip") << 1 << 6 << 1 << 7;
        QTest::newRow("spacing to next row") << 1 << 9 << 2 << 1;
        QTest::newRow("last row wraps to first") << 16 << 9 << 1 << 1;
    }
    void enterMovesOnAndWraps() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, nextRow);
        QFETCH(int, nextColumn);
        Fixture f({1, 2, 16});
        f.click(row, column);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(column));
        QTest::keyClick(f.window->visibleEditor(), Qt::Key_Return);
        QCOMPARE(f.current().row() + 1, nextRow);
        QCOMPARE(f.current().column(), nextColumn);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(nextColumn));
        // Moving on changes nothing of the channel left.
        QCOMPARE(f.cell(row, 1), QStringLiteral("446.00625"));
    }

    // The transmit column shows the offset in offset mode; only then its list takes a sign.
    void offsetModeTakesSigns_data() {
        QTest::addColumn<bool>("offset");
        QTest::newRow("frequency") << false;
        QTest::newRow("offset") << true;
    }
    void offsetModeTakesSigns() {
        QFETCH(bool, offset);
        Fixture f({1});
        f.document.Habits.UseOffset = offset ? 1 : 0;
        f.document.observer().settingsChanged(SettingsRecord::Habits);
        const int header = offset ? 14100 : 14003;
        QCOMPARE(f.window->model()->headerData(2, Qt::Horizontal).toString(),
                 QString::fromStdString(f.language.LangText(header)));
        QCOMPARE(f.cell(1, 2), offset ? QStringLiteral("0.00000") : QStringLiteral("446.00625"));

        f.click(1, 2);
        QComboBox* tx = f.list(2);
        QCOMPARE(f.window->visibleEditor(), tx);
        QCOMPARE(tx->isEditable(), offset);
        QWidget* typed = tx->isEditable() ? static_cast<QWidget*>(tx->lineEdit()) : tx;
        const QString before = tx->currentText();
        QTest::keyClick(typed, Qt::Key_Plus, Qt::NoModifier);
        if (offset)
            QVERIFY(tx->currentText().contains(QLatin1Char('+')));
        else
            QCOMPARE(tx->currentText(), before);
        QTest::keyClick(typed, Qt::Key_X, Qt::ControlModifier); // dropped in every mode
        QVERIFY(!tx->currentText().isEmpty());

        // An offset typed into the transmit column changes no frequency.
        const CHInfo before1 = *f.channel(1);
        if (offset) {
            tx->lineEdit()->setText(QString());
            QTest::keyClicks(tx->lineEdit(), QStringLiteral("-5"));
            QTest::keyClick(tx->lineEdit(), Qt::Key_Return);
            QCOMPARE(*f.channel(1), before1);
            QCOMPARE(f.cell(1, 2), QStringLiteral("0.00000"));
            QCOMPARE(f.current().column(), 4);
        }
    }

    void groupSwitchShowsOnlyThatGroup() {
        Fixture f({1, 2, 17, 20});
        QSignalSpy cursor(&f.notifier, &ChangeNotifier::channelCursorMoved);
        QTest::keyClick(f.window->groupList(), Qt::Key_Down);
        QCOMPARE(f.state.CurGroup, 1);
        QCOMPARE(f.window->model()->group(), 1);
        QCOMPARE(f.cell(1, 1), QStringLiteral("446.00625"));
        QCOMPARE(f.cell(2, 1), QString());
        QCOMPARE(f.cell(4, 1), QStringLiteral("446.00625"));
        QVERIFY(f.window->windowTitle().contains(QLatin1String(" 2 ")));
        QVERIFY(!f.window->visibleEditor());
        QVERIFY(!cursor.isEmpty());
        QCOMPARE(cursor.last().at(0).toInt(), 1);

        // A change in a channel of another group leaves the rows alone.
        f.document.SetChannelValue(0, 3, 1, "446.01875");
        QCOMPARE(f.cell(3, 1), QString());
        f.document.SetChannelValue(1, 3, 1, "446.01875");
        QCOMPARE(f.cell(3, 1), QStringLiteral("446.01875"));

        // The channel edit dialog moving to group 3 takes the table along (ChangeGroup).
        f.state.CurGroup = 2;
        f.notifier.notifyChannelCursor(2, 1);
        QCOMPARE(f.window->groupList()->currentText(), QStringLiteral("3"));
        QCOMPARE(f.cell(1, 1), QString());
    }

    // Under the lock only the tones and the power of existing channels can change.
    void lockLeavesTonesAndPower_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editable");
        QTest::newRow("receive frequency") << 1 << false;
        QTest::newRow("transmit frequency") << 2 << false;
        QTest::newRow("receive tone") << 4 << true;
        QTest::newRow("transmit tone") << 5 << true;
        QTest::newRow("power") << 6 << true;
        QTest::newRow("scan skip") << 7 << false;
        QTest::newRow("spacing") << 9 << false;
    }
    void lockLeavesTonesAndPower() {
        QFETCH(int, column);
        QFETCH(bool, editable);
        Fixture f({1, 2}, 1);
        QVERIFY(f.window->groupList()->isEnabled());
        f.click(2, column);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(column));
        QCOMPARE(f.window->visibleEditor()->isEnabled(), editable);
        if (column == 4 || column == 5) {
            // A tone chosen under the lock is stored (the band has one power level only).
            QTest::keyClick(f.window->visibleEditor(), Qt::Key_Down);
            QCOMPARE(ChannelColumnValue(*f.channel(2), column), 1);
            QCOMPARE(f.cell(2, column), QStringLiteral("67.0"));
        }

        // Switching the lock off at run time makes every list usable again.
        f.notifier.notifyEditLock(false);
        QVERIFY(f.window->visibleEditor()->isEnabled());
        f.notifier.notifyEditLock(true);
        QVERIFY(f.window->groupList()->isEnabled());
    }

    void relabelTakesTheNewLanguage() {
        Fixture f({1});
        f.click(1, 4);
        f.language.setLanguage(2);
        f.notifier.notifyLanguage();
        auto lang = [&](int id) { return QString::fromStdString(f.language.LangText(id)); };
        QVERIFY(!lang(14002).isEmpty());
        QCOMPARE(f.window->model()->headerData(1, Qt::Horizontal).toString(), lang(14002));
        QCOMPARE(f.window->model()->headerData(4, Qt::Horizontal).toString(), lang(14005));
        QCOMPARE(f.list(4)->itemText(0), lang(14013));
        QCOMPARE(f.cell(1, 4), lang(14013));
        QCOMPARE(f.list(6)->count(), 1); // the PMR446 band has one power level
        QCOMPARE(f.list(6)->itemText(0), lang(14014));
        QCOMPARE(f.list(9)->count(), 1); // and one spacing, 12.5 kHz
        QCOMPARE(f.cell(1, 9), lang(14022));
        QCOMPARE(f.window->detailsButton()->text(), lang(14023));
        QVERIFY(f.window->windowTitle().startsWith(lang(14050)));
        // The editor still shows the cell's value in the new texts.
        QCOMPARE(f.list(4)->currentText(), lang(14013));
    }

    // Enter in the grid itself opens the editor of the current cell by the same rules.
    void enterInTheGridOpensTheEditor() {
        Fixture f({4});
        f.click(4, 6);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(6));
        // Group 2 has no channel 4: the grid stays on the power cell, no editor shows.
        QTest::keyClick(f.window->groupList(), Qt::Key_Down);
        QVERIFY(!f.window->visibleEditor());
        QCOMPARE(f.current().column(), 6);
        f.window->table()->setFocus();
        QTest::keyClick(f.window->table(), Qt::Key_Return);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(1));
        QCOMPARE(f.current().row() + 1, 4);
        QCOMPARE(f.current().column(), 1);
    }

    // Scrolling the grid keeps the edited row at its place on the screen; a move of the
    // cursor that scrolls the grid (Enter after row 16) is not pulled along.
    void scrollingKeepsTheEditedRowInPlace() {
        Fixture f({1, 2, 3, 4, 5, 6, 16});
        f.window->resize(f.window->width(), 260);
        QScrollBar* bar = f.window->table()->verticalScrollBar();
        QVERIFY(bar->maximum() >= 2);
        f.click(3, 4);
        bar->setValue(bar->value() + 2);
        QCOMPARE(f.current().row() + 1, 5);
        QCOMPARE(f.current().column(), 4);
        QCOMPARE(f.window->visibleEditor(), f.window->editorOf(4));

        QTest::qWait(600); // the scroll guard has run out
        f.click(16, 9);
        QTest::qWait(600);
        QTest::keyClick(f.window->visibleEditor(), Qt::Key_Return);
        QCOMPARE(f.current().row() + 1, 1);
        QCOMPARE(f.current().column(), 1);
        QCOMPARE(f.state.CurRow, 1);
    }

    // While a list operation moves rows, scrolling leaves the cursor alone.
    void scrollDuringListOperationMovesNothing() {
        Fixture f({1, 2, 3, 4, 5, 6});
        f.window->resize(f.window->width(), 260);
        f.click(3, 4);
        QVERIFY(f.window->setProperty("CodeMoveTopRow", true));
        QScrollBar* bar = f.window->table()->verticalScrollBar();
        bar->setValue(bar->value() + 2);
        QCOMPARE(f.current().row() + 1, 3);
        QCOMPARE(f.state.CurRow, 3);
        QVERIFY(f.window->codeMoveTopRow());
    }

    // A right click on a channel makes its cell current and pops up the channel commands;
    // on the header nothing happens.
    void rightClickPopsUpChannelCommands() {
        Fixture f({1, 2});
        QTableView* t = f.window->table();
        QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(50, 5));
        QVERIFY(!f.editorHost.popup);
        const QRect r = t->visualRect(f.window->model()->cell(2, 6));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, r.center(),
                                    t->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(t->viewport(), &menuEvent);
        QVERIFY(f.editorHost.popup);
        QTRY_VERIFY(f.editorHost.popup->isVisible());
        QCOMPARE(f.current().row() + 1, 2);
        QCOMPARE(f.current().column(), 6);
        QCOMPARE(f.state.CurRow, 2);
        f.editorHost.popup->close();
    }

    void detailsColumnOpensTheEditDialog() {
        Fixture f({1, 2});
        QTableView* t = f.window->table();
        const QRect r = t->visualRect(f.window->model()->cell(2, ChannelTableModel::kDetailsColumn));
        // A double click is a press, a release and the second press.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(f.editorHost.opened, QStringList{QStringLiteral("FrmCHInfoEdit")});
        QCOMPARE(f.state.CurRow, 2);
        QCOMPARE(f.cell(2, ChannelTableModel::kDetailsColumn), QStringLiteral(">>"));

        // The button does the same for the channel being edited.
        f.click(1, 4);
        QTest::mouseClick(f.window->detailsButton(), Qt::LeftButton);
        QCOMPARE(f.editorHost.opened.size(), 2);
        QCOMPARE(f.state.CurRow, 1);
    }
};

QTEST_MAIN(ChannelTableTest)
#include "channel_table_test.moc"
