#pragma once
// What the main window needs of the channel table window (frmCommChInfo) and of the
// channel edit dialog (FrmCHInfoEdit).
//
// The windows implement these next to QWidget; the main window finds them among its
// child windows with dynamic_cast, so neither side includes the other's header.

namespace kx {

// The channel table window as the channel list commands see it.
class ChannelTableView {
  public:
    virtual ~ChannelTableView() = default;
    // The grid's current row (1..16).
    virtual int currentGridRow() const = 0;
    // The index (0..7) of the channel group selector.
    virtual int groupIndex() const = 0;
    // While set, the grid's scroll handling does nothing (a list operation is running).
    virtual void setCodeMoveTopRow(bool value) = 0;
    // Validates the window's controls, committing a cell edit in progress, and hides every
    // visible in-place editor.
    virtual void InvalidEdit() = 0;
    // Hides every in-place editor.
    virtual void SetEditDisable() = 0;
    // Column 2 shows the transmit offset (true) or the transmit frequency (false).
    virtual void ReShowAllTxFre(bool useOffset) = 0;
};

// The channel edit dialog as the habits command sees it.
class ChannelEditView {
  public:
    virtual ~ChannelEditView() = default;
    virtual void ReShowEditTxFre(bool useOffset) = 0;
};

} // namespace kx
