#pragma once
// The channels of one group as a 16 x 11 table: column 0 the row number, 1..9 the channel
// columns (3, the name, has no field and stays blank), 10 the ">>" that opens the channel
// edit dialog.
//
// The model owns no channel data. It keeps the texts of the shown group, taken from the
// document when a row is redrawn (refreshRow, refreshAll), so painting never asks the
// document again and a redraw notice is the only way a cell changes.

#include <QAbstractTableModel>
#include <QString>
#include <array>

#include "model/document.h"
#include "storage/lang.h"

namespace kx {

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kRows = 16;
    static constexpr int kColumns = 11;
    static constexpr int kNameColumn = 3;
    static constexpr int kDetailsColumn = 10;

    ChannelTableModel(Document& document, const Language& language, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The group shown, 0..7; setGroup redraws every row.
    int group() const { return group_; }
    void setGroup(int group);
    // Redraws one row (1..16) from its channel, or blanks it when the row has none.
    void refreshRow(int row);
    // Redraws every row.
    void refreshAll();
    // Redraws the transmit column of every row and its header: the offset (offset true) or
    // the transmit frequency. A full redraw follows the document's habit again.
    void refreshTxColumn(bool offset);
    // Takes the headers and the list texts again from the language.
    void relabel();

    // The shown text of a cell; row 1..16, column 0..10. Empty outside the table.
    QString cellText(int row, int column) const;
    // The model index of a row 1..16 and a column.
    QModelIndex cell(int row, int column) const { return index(row - 1, column); }
    // True when the row shows a channel (its receive frequency is not blank).
    bool rowHasChannel(int row) const { return !cellText(row, 1).isEmpty(); }

    // The list texts of a list column (4..9) as the table offers them, position = value.
    QStringList listTexts(int column) const;

  private:
    QString computeText(const CHInfo& ch, int column) const;
    void fillRow(int row);

    Document& document_;
    const Language& language_;
    int group_ = 0;
    bool txOffset_ = false; // the transmit column shows the offset
    std::array<std::array<QString, kColumns>, kRows> texts_;
    std::array<QString, kColumns> headers_;
    QStringList toneTexts_;
};

} // namespace kx
