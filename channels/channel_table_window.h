#pragma once
// frmCommChInfo: the channel table. One group of 16 channels at a time, one row a channel,
// each cell edited in place by a drop-down list laid over it.
//
// The grid is a QTableView over ChannelTableModel, which shows what the document holds.
// Editing happens in one of a few overlay editors (the two frequency lists, the tone list,
// the power, scan skip, optional signalling and spacing lists, the name box) that the window
// moves over the current cell when the cell is entered. A choice is stored at once through
// Document::SetChannelValue; the document's row notice then redraws the row, so a cell never
// shows anything the document did not take.
//
// Entering a cell keeps the channel rules: an empty channel is started only through its
// receive frequency (FlexConcludeRx) and a transmit tone needs a transmit frequency. Enter
// moves on (GridNextCol, GridNextLine, wrapping after the last row). The edit lock leaves
// only the tones and the power of existing channels editable.
//
// Procedures that fail report their fixed name in a message box and change nothing more.

#include <QModelIndex>
#include <QTimer>
#include <array>

#include "widgets/editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kx {

class ChannelTableModel;

class FrmCommChInfo : public EditorWindow {
    Q_OBJECT
    // Set by the channel list operations while they move rows; scrolling does nothing then.
    Q_PROPERTY(bool CodeMoveTopRow READ codeMoveTopRow WRITE setCodeMoveTopRow)
  public:
    explicit FrmCommChInfo(EditorContext& ctx, QWidget* parent = nullptr);

    // --- the editor contract --------------------------------------------------------
    void fillFromDocument() override { reShowAllGrid(); }
    // Stores a name being typed; the lists stored their choice when it was made.
    bool commitEdits() override;
    void relabel() override { ReShowChInfoByLanguage(); }
    // Disables the editors, keeps the group selector for browsing.
    void applyEditLock(bool locked) override;
    // 3100, or the topic of the column whose editor has the focus.
    int helpTopic() const override;
    QSize sizeHint() const override;

    // --- public operations -----------------------------------------------------------
    // Redraws the row of channel number chNo when it lies in the shown group.
    void reShowGrid(int chNo);
    // Redraws every row of the shown group.
    void reShowAllGrid();
    // Transmit column header and texts: the offset (offset true) or the transmit frequency.
    void ReShowAllTxFre(bool offset);
    // Shows group AppState::CurGroup, as choosing it in the group selector does.
    void ChangeGroup();
    // Hides every in-place editor.
    void SetEditDisable();
    // Hides the visible in-place editor.
    void InvalidEdit();
    // Shows the editor of the grid's current cell over it.
    void EnterGridEdit();
    // True when the current row has a receive frequency; otherwise moves to its column 1.
    bool FlexConcludeRx();
    // Next row, same column; after row 16 comes row 1.
    void GridNextLine();
    // Next column, never the name column; after column 9 column 1 of the next row.
    void GridNextCol();
    // Stores the visible editor's value into the current cell's channel field. False when
    // the store failed (its name was shown and the records are as they were).
    bool CommitCellEdit();
    // Every text again from the language.
    void ReShowChInfoByLanguage();

    bool codeMoveTopRow() const { return codeMoveTopRow_; }
    void setCodeMoveTopRow(bool on) { codeMoveTopRow_ = on; }

    // --- for tests and the benchmark -------------------------------------------------
    QTableView* table() const { return table_; }
    ChannelTableModel* model() const { return model_; }
    QComboBox* groupList() const { return groupList_; }
    QPushButton* detailsButton() const { return detailsButton_; }
    // The in-place editor of a column (1..9), or nullptr.
    QWidget* editorOf(int column) const;
    // The editor shown now, or nullptr.
    QWidget* visibleEditor() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    enum EditorSlot {
        RxList,
        TxList,
        NameBox,
        ToneList,
        PowerList,
        ScanList,
        SignalList,
        SpacingList,
        EditorCount
    };
    QComboBox* makeList(const char* name);
    QComboBox* listOf(int column) const;
    void onCellEntered();
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onCellClicked(const QModelIndex& index);
    void onCellDoubleClicked(const QModelIndex& index);
    void onContextMenu(const QPoint& pos);
    void onScrolled();
    void onGroupSelected(int index);
    void openDetails();
    void updateCaption();
    void placeEditor(QWidget* editor);
    void setEditorText(int column);
    void moveTo(int row, int column);
    int currentRow() const;
    int currentColumn() const;
    void tellCursor();
    void refreshCommands();
    bool keyInList(QComboBox* list, int column, QKeyEvent* key);
    bool keyInName(QKeyEvent* key);
    // Runs a procedure; a failure shows its name and is not carried further.
    template <class F> bool trapped(const char* name, F&& procedure);

    ChannelTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* groupLabel_ = nullptr;
    QComboBox* groupList_ = nullptr;
    QPushButton* detailsButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    std::array<QWidget*, EditorCount> editors_{};
    QLineEdit* nameBox_ = nullptr;
    QTimer doubleClickGuard_;
    QTimer scrollGuard_;

    bool codeMoveTopRow_ = false;
    bool loaded_ = false;
    bool firstActivation_ = true;
    bool relabelling_ = false;
    bool skipGuardsOnce_ = false;
    bool followingCursor_ = false;
    int previousRow_ = 0;
    int previousColumn_ = 0;
    int topRowAtEdit_ = 0;
};

class WindowRegistry;
// Registers frmCommChInfo as a child window.
void RegisterChannelTable(WindowRegistry& registry);

} // namespace kx
