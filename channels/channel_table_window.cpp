/*
 * Shows one group of channels as an editable grid. A QTableView over ChannelTableModel shows the
 * cached texts, and one hidden editor per column kind, all children of the viewport, is moved over
 * the current cell and shown when that cell is entered. Entry runs through onCellEntered, which
 * enforces the entry rules, and then EnterGridEdit; CommitCellEdit stores a change through the
 * document, whose notices redraw rows and the open editor. The current group and row live in the
 * shared AppState and are announced to other windows, with followingCursor_ keeping an incoming
 * cursor notice from being echoed. Each handler runs inside trapped, which turns an exception into
 * an error box naming the procedure.
 */
#include "channels/channel_table_window.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

#include "channels/channel_list_ops.h"
#include "channels/channel_table_model.h"
#include "channels/channel_windows.h"
#include "model/channel_columns.h"
#include "widgets/change_notifier.h"
#include "widgets/ui_text.h"
#include "widgets/window_registry.h"

namespace kx {

namespace {

// Language text ids for the caption, the details button, and the help topic of the window itself.
constexpr int kGroupTextId = 14050;
constexpr int kChannelTextId = 14012;
constexpr int kDetailsButtonId = 14023;
constexpr int kFirstDataColumn = 1;
constexpr int kLastDataColumn = 9;
constexpr int kWindowHelpTopic = 3100;
// After a double click, single clicks are ignored for a second so they do not reopen the editor.
constexpr int kDoubleClickGuardMs = 1000;
// After a scroll adjustment, further scroll signals are ignored for half a second.
constexpr int kScrollGuardMs = 500;
// Widths of columns 0..10 in twips; the name column is hidden. The frequency columns hold a
// whole "446.00625" beside the list's arrow.
constexpr std::array<int, ChannelTableModel::kColumns> kColumnTwips{740,  1500, 1500, 0,    1200, 1200,
                                                                    1000, 1000, 1000, 1100, 1400};

// The help topic of an editor's column.
int ColumnHelpTopic(int column) {
    // Columns 1..5 count on from 3101, so column 1 gives 3102 and column 5 gives 3106; columns
    // 6..9 have their own topics, and any other column gets the window's topic.
    switch (column) {
    case 6:
        return 3107;
    case 7:
        return 3115;
    case 8:
        return 3108;
    case 9:
        return 3110;
    default:
        return column >= 1 && column <= 5 ? 3101 + column : kWindowHelpTopic;
    }
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Ctrl+X, Ctrl+C, Ctrl+V and characters beyond ASCII never reach an editor.
bool IsDroppedAlways(const QKeyEvent* key) {
    // Under Control only X, C and V are dropped; other shortcuts pass on.
    if (key->modifiers() & Qt::ControlModifier)
        return key->key() == Qt::Key_X || key->key() == Qt::Key_C || key->key() == Qt::Key_V;
    const QString t = key->text();
    // Only the first character of the key text is tested.
    return !t.isEmpty() && t.front().unicode() > 127;
}

// The printable character of a key, or a null character for keys that type nothing.
QChar Printable(const QKeyEvent* key) {
    const QString t = key->text();
    // Keys that type several characters or none, and control characters, give a null QChar, which
    // the key handlers let through.
    if (t.size() != 1 || !t.front().isPrint()) return {};
    return t.front();
}

} // namespace

// Runs procedure and catches every exception, showing name in an error box and returning false;
// callers that depend on the outcome test the result.
template <class F> bool FrmCommChInfo::trapped(const char* name, F&& procedure) {
    try {
        procedure();
        return true;
    } catch (...) {
        ctx_.document.host().messageText(name, MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
}

FrmCommChInfo::FrmCommChInfo(EditorContext& ctx, QWidget* parent) : EditorWindow(ctx, parent) {
    setObjectName(QStringLiteral("frmCommChInfo"));
    // If any step throws, loaded_ stays false and onCellEntered does nothing for the life of the
    // window.
    trapped("frmCommChInfo_Form_Load", [&] {
        model_ = new ChannelTableModel(ctx.document, ctx.language, this);
        model_->setGroup(ctx.state.CurGroup);

        groupLabel_ = new QLabel(this);
        groupLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        groupList_ = new QComboBox(this);
        groupList_->setObjectName(QStringLiteral("groupList"));
        for (int g = 1; g <= 8; ++g)
            groupList_->addItem(QString::number(g));
        // This is set before currentIndexChanged is connected below, so it does not run
        // onGroupSelected; combo index g is group g, shown as g+1.
        groupList_->setCurrentIndex(model_->group());
        detailsButton_ = new QPushButton(this);
        detailsButton_->setObjectName(QStringLiteral("detailsButton"));

        table_ = new QTableView(this);
        table_->setObjectName(QStringLiteral("channelGrid"));
        // The selection model exists only after setModel, so currentChanged is connected further
        // down.
        table_->setModel(model_);
        // The editor over the current cell marks it; a selection highlight would stay on a
        // clicked cell the rules moved away from.
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setContextMenuPolicy(Qt::CustomContextMenu);
        table_->verticalHeader()->hide();
        table_->horizontalHeader()->setFixedHeight(Twips(500));
        table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Long headers take a second line rather than losing their ends.
        table_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        table_->horizontalHeader()->setHighlightSections(false);
        for (int c = 0; c < ChannelTableModel::kColumns; ++c)
            table_->setColumnWidth(c, Twips(kColumnTwips[static_cast<std::size_t>(c)]));
        // The name column has width 0 and is hidden, yet its editor is still reached through
        // column 3.
        table_->setColumnHidden(ChannelTableModel::kNameColumn, true);
        table_->installEventFilter(this);

        // The editors are children of the viewport, so the viewport coordinates from visualRect
        // place them straight over a cell.
        editors_[RxList] = makeList("rxFrequencyList");
        editors_[TxList] = makeList("txFrequencyList");
        editors_[ToneList] = makeList("toneList");
        editors_[PowerList] = makeList("powerList");
        editors_[ScanList] = makeList("scanSkipList");
        editors_[SignalList] = makeList("optSignalList");
        editors_[SpacingList] = makeList("spacingList");
        nameBox_ = new QLineEdit(table_->viewport());
        nameBox_->setObjectName(QStringLiteral("nameBox"));
        nameBox_->hide();
        nameBox_->installEventFilter(this);
        editors_[NameBox] = nameBox_;
        // The name box stores when the focus leaves it (also when the window closes).
        connect(nameBox_, &QLineEdit::editingFinished, this, [this] {
            if (!nameBox_->isHidden()) CommitCellEdit();
        });
        // Rows take the combo's natural height so that a list fits inside a cell.
        table_->verticalHeader()->setDefaultSectionSize(editors_[RxList]->sizeHint().height());
        table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

        doubleClickGuard_.setSingleShot(true);
        doubleClickGuard_.setInterval(kDoubleClickGuardMs);
        scrollGuard_.setSingleShot(true);
        scrollGuard_.setInterval(kScrollGuardMs);

        auto* top = new QHBoxLayout();
        top->addWidget(groupLabel_);
        top->addWidget(groupList_);
        top->addStretch(1);
        top->addWidget(detailsButton_);
        QHBoxLayout* bottom = closeHelpRow(&closeButton_, &helpButton_);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(table_, 1);
        layout->addLayout(bottom);
        resize(Twips(11800), Twips(6400));

        connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &FrmCommChInfo::onCurrentChanged);
        connect(table_, &QTableView::clicked, this, &FrmCommChInfo::onCellClicked);
        connect(table_, &QTableView::doubleClicked, this, &FrmCommChInfo::onCellDoubleClicked);
        connect(table_, &QTableView::customContextMenuRequested, this, &FrmCommChInfo::onContextMenu);
        connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, &FrmCommChInfo::onScrolled);
        connect(groupList_, &QComboBox::currentIndexChanged, this, &FrmCommChInfo::onGroupSelected);
        // An open name box is stored before the dialog opens on the row.
        connect(detailsButton_, &QPushButton::clicked, this, [this] {
            CommitCellEdit();
            openDetails();
        });

        // What the document tells: a row, every row, the transmit column's mode.
        connect(&ctx.notifier, &ChangeNotifier::channelRowChanged, this,
                [this](int group, int row) { reShowGrid(group * ChannelTableModel::kRows + row); });
        connect(&ctx.notifier, &ChangeNotifier::allChannelsChanged, this, [this] { reShowAllGrid(); });
        connect(&ctx.notifier, &ChangeNotifier::settingsChanged, this, [this](SettingsRecord record) {
            // Only a change of the habits record can switch the transmit column between frequency
            // and offset.
            if (record == SettingsRecord::Habits) ReShowAllTxFre(ctx_.document.Habits.UseOffset != 0);
        });
        // The channel edit dialog or a list operation moved the channel being edited: the
        // table shows that group and puts its cursor on that row, so the next command acts
        // on the row the user sees.
        connect(&ctx.notifier, &ChangeNotifier::channelCursorMoved, this, [this](int group, int row) {
            // A notice caused by this window's own tellCursor, or by the group switch below, is
            // ignored.
            if (followingCursor_) return;
            followingCursor_ = true;
            if (group != model_->group()) ChangeGroup();
            const QModelIndex current = table_->currentIndex();
            // The cursor moves only when the named group is now shown and the row 1..16 differs;
            // the column is kept.
            if (group == model_->group() && row >= 1 && row <= 16 && current.row() + 1 != row) {
                const int column = current.isValid() ? current.column() : 1;
                table_->setCurrentIndex(model_->cell(row, column));
            }
            followingCursor_ = false;
        });

        // Before loaded_ is set this move enters nothing; the first entry happens in showEvent.
        ctx.state.CurRow = 1;
        ctx.state.CurCol = 1;
        table_->setCurrentIndex(model_->cell(1, 1));
        loaded_ = true;
    });
}

QComboBox* FrmCommChInfo::makeList(const char* name) {
    auto* list = new QComboBox(table_->viewport());
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    list->hide();
    list->installEventFilter(this);
    // A choice made by the user (mouse or keys) is stored at once; the program setting
    // the selection when it shows the list stores nothing.
    connect(list, &QComboBox::activated, this, [this] { CommitCellEdit(); });
    return list;
}

QComboBox* FrmCommChInfo::listOf(int column) const {
    // Gives null for column 3, whose editor is the name box, and for columns without an editor.
    return qobject_cast<QComboBox*>(editorOf(column));
}

QWidget* FrmCommChInfo::editorOf(int column) const {
    // Columns 4 and 5 share one tone list.
    switch (column) {
    case 1:
        return editors_[RxList];
    case 2:
        return editors_[TxList];
    case 3:
        return editors_[NameBox];
    case 4:
    case 5:
        return editors_[ToneList];
    case 6:
        return editors_[PowerList];
    case 7:
        return editors_[ScanList];
    case 8:
        return editors_[SignalList];
    case 9:
        return editors_[SpacingList];
    default:
        return nullptr;
    }
}

QWidget* FrmCommChInfo::visibleEditor() const {
    // Only one editor is shown at a time, so the first shown one is the editor in use.
    for (QWidget* e : editors_)
        if (e && !e->isHidden()) return e;
    return nullptr;
}

int FrmCommChInfo::currentRow() const {
    const QModelIndex i = table_->currentIndex();
    // With no current cell, row 1 and column 1 are assumed.
    return i.isValid() ? i.row() + 1 : 1;
}

int FrmCommChInfo::currentColumn() const {
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? i.column() : 1;
}

int FrmCommChInfo::helpTopic() const {
    // Help on the focused editor is help on its column.
    const QWidget* focus = QApplication::focusWidget();
    for (const QWidget* e : editors_)
        if (e && focus && !e->isHidden() && (e == focus || e->isAncestorOf(focus)))
            return e->property("helpTopic").toInt();
    return kWindowHelpTopic;
}

QSize FrmCommChInfo::sizeHint() const {
    return {Twips(11800), Twips(6400)};
}

bool FrmCommChInfo::commitEdits() {
    // The lists store on every choice, so only a shown name box can hold an unstored value; the
    // result is always true.
    if (!nameBox_->isHidden()) CommitCellEdit();
    return true;
}

void FrmCommChInfo::applyEditLock(bool locked) {
    DisableEditControls(this, locked);
    // Browsing the groups stays possible under the lock.
    groupList_->setEnabled(true);
}

void FrmCommChInfo::showEvent(QShowEvent* event) {
    EditorWindow::showEvent(event);
    // Only the first show enters the start cell, opening its editor now that the constructor has
    // set loaded_.
    if (!firstActivation_) return;
    firstActivation_ = false;
    onCellEntered();
}

// ---- drawing -------------------------------------------------------------------------

void FrmCommChInfo::reShowGrid(int chNo) {
    trapped("frmCommChInfo_reShowGrid", [&] {
        // Channel 19 gives group (19-1)/16 = 1 and row (19-1)%16+1 = 3; channels of other groups
        // and numbers below 1 are ignored.
        const int group = (chNo - 1) / ChannelTableModel::kRows;
        const int row = (chNo - 1) % ChannelTableModel::kRows + 1;
        if (chNo < 1 || group != model_->group()) return;
        model_->refreshRow(row);
        // Refreshing the editor and the commands only matters for the current row.
        if (row != currentRow()) return;
        // The editor over this row shows what the document now holds.
        if (visibleEditor() && row == ctx_.state.CurRow &&
            ctx_.state.CurCol != ChannelTableModel::kNameColumn)
            setEditorText(ctx_.state.CurCol);
        refreshCommands();
    });
}

void FrmCommChInfo::reShowAllGrid() {
    trapped("frmCommChInfo_reShowGrid", [&] {
        model_->refreshAll();
        if (visibleEditor() && ctx_.state.CurCol != ChannelTableModel::kNameColumn)
            setEditorText(ctx_.state.CurCol);
        refreshCommands();
    });
}

void FrmCommChInfo::ReShowAllTxFre(bool offset) {
    trapped("frmCommChInfo_reShowGrid", [&] {
        model_->refreshTxColumn(offset);
        auto* tx = listOf(2);
        // Offsets are typed ("+5", "-0.5"): the list takes text only in offset mode.
        const bool wasShown = !tx->isHidden();
        // setEditable(true) gives the list a new line edit, so the filter is installed on it each
        // time offset mode comes on.
        tx->setEditable(offset);
        if (tx->isEditable()) {
            tx->setInsertPolicy(QComboBox::NoInsert); // a typed offset never becomes an item
            tx->lineEdit()->installEventFilter(this);
        }
        // A shown transmit list gets its text again in the new form.
        if (wasShown && ctx_.state.CurCol == 2) setEditorText(2);
    });
}

void FrmCommChInfo::updateCaption() {
    // The group is shown 1-based: group 0, row 4 reads as group 1, channel 4.
    setWindowTitle(text(kGroupTextId) + QLatin1Char(' ') + QString::number(model_->group() + 1) +
                   QStringLiteral(" --- ") + text(kChannelTextId) + QLatin1Char(' ') +
                   QString::number(currentRow()));
}

void FrmCommChInfo::ReShowChInfoByLanguage() {
    trapped("frmCommChInfo_ChangShowByLanguage", [&] {
        // Blocks onCurrentChanged and command updates while the lists are emptied and refilled.
        relabelling_ = true;
        model_->relabel();
        // Column 1 is left out because it is refilled together with column 2; the list of column 4
        // also serves column 5.
        for (int column : {2, 4, 6, 7, 8, 9}) {
            QComboBox* list = listOf(column);
            // clear() loses the selection, so the old position is put back when the new list is
            // long enough, otherwise 0.
            const int at = list->currentIndex();
            list->clear();
            if (column == 2) {
                // Both frequency lists: "NONE" and the PMR446 channels.
                for (QComboBox* f : {listOf(1), listOf(2)}) {
                    f->clear();
                    f->addItem(QLatin1String(kNoneFrequency));
                    for (const std::string& fre : Pmr446Frequencies())
                        f->addItem(QString::fromStdString(fre));
                }
            } else {
                list->addItems(model_->listTexts(column));
            }
            list->setCurrentIndex(at >= 0 && at < list->count() ? at : 0);
        }
        groupLabel_->setText(text(kGroupTextId));
        detailsButton_->setText(text(kDetailsButtonId));
        LabelButtons(ctx_.language, this);
        helpButton_->setVisible(!ctx_.state.HelpFolder.empty());
        updateCaption();
        if (!visibleEditor() && ctx_.state.CurCol >= 1) {
            // nothing shown: the lists are filled for the next cell
        } else if (ctx_.state.CurCol != ChannelTableModel::kNameColumn) {
            setEditorText(ctx_.state.CurCol);
        }
        relabelling_ = false;
    });
    // Runs after the lists are refilled, so the transmit list's editability and texts follow the
    // habit.
    ReShowAllTxFre(ctx_.document.Habits.UseOffset != 0);
    trapped("frmCommChInfo_SetGridData", [&] {
        // Brings the combo and the grid back to AppState's group if they differ.
        if (groupList_->currentIndex() != ctx_.state.CurGroup) ChangeGroup();
    });
}

// ---- groups --------------------------------------------------------------------------

void FrmCommChInfo::ChangeGroup() {
    // A state outside 0..7 is clamped to the nearest group.
    const int group = std::clamp(ctx_.state.CurGroup, 0, 7);
    // When the combo already shows the group but the model does not, the signal would not fire, so
    // the handler is called directly.
    if (groupList_->currentIndex() != group)
        groupList_->setCurrentIndex(group); // runs onGroupSelected
    else if (model_->group() != group)
        onGroupSelected(group);
}

void FrmCommChInfo::onGroupSelected(int index) {
    // A cleared combo reports -1.
    if (index < 0) return;
    trapped("frmCommChInfo_SetShowEditData", [&] {
        ctx_.state.CurGroup = index;
        // The editors hide before the model switches, since they show the old group's values.
        SetEditDisable();
        model_->setGroup(index);
        updateCaption();
        // The table row stays; on a row without a channel the column goes back to the receive
        // frequency.
        ctx_.state.CurRow = currentRow();
        if (!model_->rowHasChannel(ctx_.state.CurRow)) ctx_.state.CurCol = 1;
        if (ctx_.state.CurCol != ChannelTableModel::kNameColumn) setEditorText(ctx_.state.CurCol);
        tellCursor();
        refreshCommands();
    });
}

void FrmCommChInfo::tellCursor() {
    // The guard keeps the channelCursorMoved handler from acting on a notice this window sent.
    if (followingCursor_) return;
    followingCursor_ = true;
    ctx_.notifier.notifyChannelCursor(ctx_.state.CurGroup, ctx_.state.CurRow);
    followingCursor_ = false;
}

void FrmCommChInfo::refreshCommands() {
    if (relabelling_) return;
    UpdateChannelEditCommands(ctx_);
}

// ---- entering a cell -----------------------------------------------------------------

void FrmCommChInfo::onCurrentChanged(const QModelIndex& current, const QModelIndex&) {
    // Ignored while relabelling and when the table has no current cell.
    if (relabelling_ || !current.isValid()) return;
    onCellEntered();
    refreshCommands();
}

void FrmCommChInfo::onCellClicked(const QModelIndex& index) {
    // A click on another cell is handled through currentChanged, and clicks during the
    // double-click guard are ignored.
    if (doubleClickGuard_.isActive() || index != table_->currentIndex()) return;
    // A click on the cell being edited opens its editor again.
    if (!visibleEditor()) onCellEntered();
}

void FrmCommChInfo::onCellEntered() {
    if (!loaded_) return;
    updateCaption();
    const int row = currentRow();
    const int column = currentColumn();
    // The state before this entry, which EnterGridEdit uses to spot a move from receive to
    // transmit on the same row.
    previousRow_ = ctx_.state.CurRow;
    previousColumn_ = ctx_.state.CurCol;
    // A redirect made by the rules below sets this flag, so the redirected cell is entered without
    // checking again.
    if (skipGuardsOnce_) {
        skipGuardsOnce_ = false;
    } else {
        // An empty channel starts with its receive frequency.
        if (column >= 2 && column <= kLastDataColumn && !FlexConcludeRx()) return;
        // A transmit tone needs a transmit frequency.
        if (column == 5 && model_->cellText(row, 2).isEmpty()) {
            // Reached only when the row has a channel, because a click in column 5 of an empty row
            // already went to column 1. With a receive frequency but no transmit frequency, the
            // cursor moves to column 2.
            ctx_.state.CurCol = 2;
            ctx_.state.CurRow = row;
            skipGuardsOnce_ = true;
            moveTo(row, 2);
            return;
        }
    }
    // Any open editor closes before the editor of the new cell opens.
    InvalidEdit();
    EnterGridEdit();
}

bool FrmCommChInfo::FlexConcludeRx() {
    // True only when the row already has a channel; otherwise the cursor moves to column 1 and
    // false stops the caller. An exception also gives false.
    bool concluded = false;
    if (!trapped("frmCommChInfo_FlexConcludeRx", [&] {
            const int row = currentRow();
            if (model_->rowHasChannel(row)) {
                concluded = true;
                return;
            }
            ctx_.state.CurCol = 1;
            ctx_.state.CurRow = row;
            skipGuardsOnce_ = true;
            moveTo(row, 1);
        }))
        return false;
    return concluded;
}

void FrmCommChInfo::EnterGridEdit() {
    trapped("frmCommChInfo_EnterGridEdit", [&] {
        const int row = currentRow();
        const int column = currentColumn();
        ctx_.state.CurRow = row;
        const int top = table_->rowAt(0);
        // The first visible row, 1-based, recorded for onScrolled.
        topRowAtEdit_ = top < 0 ? 1 : top + 1;
        // The row number and details columns have no editor, but the row is still announced.
        if (column < kFirstDataColumn || column > kLastDataColumn) {
            tellCursor();
            return;
        }
        ctx_.state.CurCol = column;
        tellCursor();
        QWidget* editor = editorOf(column);
        if (!editor) return;
        bool prefill = false;
        // Prefill happens only on a move from column 1 to column 2 of the same row that has a
        // receive frequency and no transmit frequency.
        if (column == 2 && model_->cellText(row, 2).isEmpty() && row == previousRow_ &&
            previousColumn_ == 1 && model_->rowHasChannel(row)) {
            // The transmit frequency starts as the receive frequency.
            prefill = true;
        }
        setEditorText(column);
        if (prefill) {
            auto* tx = listOf(2);
            const int at = tx->findText(model_->cellText(row, 1));
            tx->setCurrentIndex(at < 0 ? 0 : at);
            if (tx->isEditable()) tx->setEditText(model_->cellText(row, 1));
        }
        // Under the lock the tones and the power of a channel stay editable.
        if (column == 4 || column == 5 || column == 6) editor->setEnabled(true);
        placeEditor(editor);
        editor->setProperty("helpTopic", ColumnHelpTopic(column));
        editor->show();
        editor->raise();
        editor->setFocus();
        // The copied frequency is stored at once, so the transmit cell is no longer empty.
        if (prefill) CommitCellEdit();
    });
}

void FrmCommChInfo::setEditorText(int column) {
    QWidget* editor = editorOf(column);
    if (!editor) return;
    // Reads the row from AppState rather than the table, so it shows the row being edited.
    const QString cell = model_->cellText(ctx_.state.CurRow, column);
    if (editor == nameBox_) {
        nameBox_->setText(cell.trimmed());
        // Selecting everything lets typing replace the old name.
        nameBox_->selectAll();
        return;
    }
    auto* list = qobject_cast<QComboBox*>(editor);
    if (column == 1 || column == 2) {
        // A frequency that is not one of the listed channels (from a file or a radio) shows
        // as an item of its own: the list must never pretend "NONE", which would delete the
        // channel on Enter.
        const int listed = 1 + static_cast<int>(Pmr446Frequencies().size());
        while (list->count() > listed)
            list->removeItem(list->count() - 1);
        // A cell holding 145.50000 that is not listed is appended as the last item and then
        // selected.
        if (!cell.isEmpty() && list->findText(cell) < 0) list->addItem(cell);
    }
    const int at = list->findText(cell);
    // Unmatched text selects position 0.
    list->setCurrentIndex(at < 0 ? 0 : at);
    if (list->isEditable()) list->setEditText(cell);
}

void FrmCommChInfo::placeEditor(QWidget* editor) {
    const QRect cell = table_->visualRect(table_->currentIndex());
    // The height is at least the editor's own, so a combo is not squeezed into a short row.
    editor->setGeometry(cell.x(), cell.y(), cell.width(),
                        std::max(cell.height(), editor->sizeHint().height()));
}

void FrmCommChInfo::SetEditDisable() {
    // The grid takes the focus first: a focused editor that hides would pass the focus on
    // as Tab does, and the grid would take that as a move to the next cell.
    for (QWidget* e : editors_) {
        if (!e) continue;
        if (e->isAncestorOf(QApplication::focusWidget()) || e->hasFocus()) table_->setFocus();
        e->hide();
    }
}

void FrmCommChInfo::InvalidEdit() {
    // Works as SetEditDisable does, but touches shown editors only.
    for (QWidget* e : editors_) {
        if (!e || e->isHidden()) continue;
        if (e->isAncestorOf(QApplication::focusWidget()) || e->hasFocus()) table_->setFocus();
        e->hide();
    }
}

void FrmCommChInfo::moveTo(int row, int column) {
    const QModelIndex target = model_->cell(row, column);
    // setCurrentIndex on the current cell emits no currentChanged, so the entry is run directly.
    if (target == table_->currentIndex())
        onCellEntered();
    else
        table_->setCurrentIndex(target);
}

void FrmCommChInfo::GridNextLine() {
    trapped("frmCommChInfo_GridNextLine", [&] {
        // Row 16 wraps to row 1 in the same column.
        const int row = currentRow() % ChannelTableModel::kRows + 1;
        moveTo(row, currentColumn());
    });
}

void FrmCommChInfo::GridNextCol() {
    trapped("rmCommChInfo_GridNextCol", [&] {
        int row = currentRow();
        int column = currentColumn() + 1;
        // The hidden name column is skipped, so column 2 is followed by 4. After column 9 comes
        // column 1 of the next row, with row 16 wrapping to 1.
        if (column == ChannelTableModel::kNameColumn) ++column;
        if (column > kLastDataColumn) {
            column = kFirstDataColumn;
            row = row % ChannelTableModel::kRows + 1;
        }
        moveTo(row, column);
    });
}

// ---- committing ----------------------------------------------------------------------

bool FrmCommChInfo::CommitCellEdit() {
    // The column comes from AppState and is the one the shown editor belongs to; a hidden or
    // missing editor has nothing to store and reports success.
    const int column = ctx_.state.CurCol;
    QWidget* editor = editorOf(column);
    if (!editor || editor->isHidden()) return true;
    std::string value;
    if (column == 1) {
        const QString t = listOf(1)->currentText().trimmed();
        bool numeric = false;
        const double mhz = t.toDouble(&numeric);
        // A number is stored with five decimals, so 446.1 becomes 446.10000; other text such as
        // NONE goes through as typed.
        value = numeric ? QString::number(mhz, 'f', 5).toStdString() : t.toStdString();
    } else if (column == 2) {
        const QString t = listOf(2)->currentText().trimmed();
        bool numeric = false;
        t.toDouble(&numeric);
        if (!numeric) return true; // "NONE" or a typed non-number changes nothing
        value = t.toStdString();
    } else if (column == ChannelTableModel::kNameColumn) {
        value = nameBox_->text().toStdString();
    } else {
        // A list stores its selected position as a decimal string.
        value = std::to_string(listOf(column)->currentIndex());
    }
    // The document redraws the row through its notice. A store that fails half-way must
    // not leave half a change: the records go back to what they were.
    const RadioDataRec before = ctx_.document.RadioData;
    const bool stored = trapped("frmCommChInfo_CommitCellEdit", [&] {
        ctx_.document.SetChannelValue(ctx_.state.CurGroup, ctx_.state.CurRow, column, value);
    });
    // The snapshot is restored only when the failure left a change, and then every row is redrawn.
    if (!stored && !(ctx_.document.RadioData == before)) {
        ctx_.document.RadioData = before;
        ctx_.document.observer().allChannelsChanged();
    }
    // Callers move on to the next cell only when the store succeeded.
    return stored;
}

// ---- keys and mouse ------------------------------------------------------------------

bool FrmCommChInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return EditorWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == table_) {
        // Other keys are left to the grid's own handling.
        if (!IsEnter(key)) return false;
        // Through the rules of entering, so Enter on an empty row also starts at its
        // receive frequency.
        onCellEntered();
        return true;
    }
    if (watched == nameBox_) return keyInName(key);
    for (int column : {1, 2, 4, 6, 7, 8, 9}) {
        QComboBox* list = listOf(column);
        // In offset mode the transmit list's line edit receives the keys, so it is matched too;
        // the shared tone list takes its column from AppState.
        if (watched == list || (list->isEditable() && watched == list->lineEdit()))
            return keyInList(list, column == 4 ? ctx_.state.CurCol : column, key);
    }
    return false;
}

bool FrmCommChInfo::keyInList(QComboBox* list, int column, QKeyEvent* key) {
    if (column == 1 || column == 2) {
        if (IsEnter(key)) {
            trapped("rmCommChInfo_Combo8_KeyPress", [&] {
                // Read before the commit, which may redraw the list.
                const bool none = list->currentText() == QLatin1String(kNoneFrequency);
                if (!CommitCellEdit()) return;
                // Enter on NONE in the receive list goes to the next row instead of the next
                // column.
                if (column == 1 && none)
                    GridNextLine();
                else
                    GridNextCol();
            });
            return true;
        }
        if (IsDroppedAlways(key)) return true;
        const QChar c = Printable(key);
        // Digits, '.' and keys that type nothing reach the list; returning true swallows any other
        // character.
        if (c.isNull() || c.isDigit() || c == QLatin1Char('.')) return false;
        const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
        // '+' and '-' pass only in the editable transmit list, where offsets are typed.
        return !(sign && column == 2 && list->isEditable()); // editable: the offset is shown
    }
    if (!IsEnter(key)) return false;
    static const std::array<const char*, 6> names{
        "frmCommChInfo_Combo1_KeyPress", "frmCommChInfo_Combo1_KeyPress", "frmCommChInfo_Combo2_KeyPress",
        "frmCommChInfo_Combo3_KeyPress", "frmCommChInfo_Combo4_KeyPress", "frmCommChInfo_Combo5_KeyPress"};
    // Column 4 picks name 0 and column 9 name 5; the clamp keeps the index inside the array.
    trapped(names[static_cast<std::size_t>(std::clamp(column - 4, 0, 5))], [&] { GridNextCol(); });
    return true;
}

bool FrmCommChInfo::keyInName(QKeyEvent* key) {
    if (IsEnter(key)) {
        // Moves on only after a successful store.
        if (CommitCellEdit()) GridNextCol();
        return true;
    }
    if (IsDroppedAlways(key)) return true;
    const QChar c = Printable(key);
    if (c.isNull()) return false;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
        // A lowercase letter goes in as uppercase, and the original key is swallowed.
        nameBox_->insert(QString(c.toUpper()));
        return true;
    }
    // Digits and uppercase letters pass; any other printable character is dropped.
    return !(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')));
}

void FrmCommChInfo::onCellDoubleClicked(const QModelIndex& index) {
    // Starts the guard so the clicks that make up the double click do not reopen the editor.
    doubleClickGuard_.start();
    if (index.column() == ChannelTableModel::kDetailsColumn) openDetails();
}

void FrmCommChInfo::openDetails() {
    // The details dialog works on the row announced here.
    ctx_.state.CurRow = currentRow();
    tellCursor();
    if (QWidget* dialog = ctx_.host.openWindow(QStringLiteral("FrmCHInfoEdit"))) {
        dialog->activateWindow();
        dialog->setFocus();
    }
}

void FrmCommChInfo::onContextMenu(const QPoint& pos) {
    const QModelIndex index = table_->indexAt(pos);
    if (!index.isValid()) return;
    table_->setFocus();
    // The cell under the mouse becomes current first, so the menu's commands act on it.
    table_->setCurrentIndex(index);
    if (QMenu* menu = ctx_.host.channelPopupMenu(this)) {
        // The menu deletes itself once it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(table_->viewport()->mapToGlobal(pos));
    }
}

void FrmCommChInfo::onScrolled() {
    if (codeMoveTopRow_ || scrollGuard_.isActive() || !loaded_) return;
    // The grid scrolls by itself to show a cell the cursor moves to: that cell is entered
    // anyway, and the row being edited must not be pulled along.
    if (currentRow() != ctx_.state.CurRow) return;
    // Further scroll signals within the guard time are ignored.
    scrollGuard_.start();
    // The row being edited keeps its place on the screen.
    const int top = table_->rowAt(0) + 1;
    // With row 5 edited while row 1 was on top, scrolling to top row 3 gives 5 - 1 + 3 = 7, the
    // row now at the same place on the screen.
    const int row = ctx_.state.CurRow - topRowAtEdit_ + top;
    // When that row falls outside 1..16, only the editor moves with its cell.
    if (row < 1 || row > ChannelTableModel::kRows) {
        if (QWidget* e = visibleEditor()) placeEditor(e);
        return;
    }
    if (row != currentRow())
        moveTo(row, currentColumn());
    else if (QWidget* e = visibleEditor())
        placeEditor(e);
}

void RegisterChannelTable(WindowRegistry& registry) {
    registry.addEditor(QStringLiteral("frmCommChInfo"), WindowKind::Child,
                       [](EditorContext& c) -> Editor* { return new FrmCommChInfo(c); });
}

} // namespace kx
