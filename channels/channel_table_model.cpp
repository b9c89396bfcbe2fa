/*
 * Turns the shown group of the document into the texts of a 16 x 11 table for a Qt view. relabel
 * fetches the headers and tone texts from the language and then calls refreshAll. fillRow looks up
 * each row's channel by number and fills texts_ through computeText, while data and headerData
 * only read those caches. The refresh methods emit the matching dataChanged or headerDataChanged
 * so the view repaints. txOffset_ decides whether column 2 shows the transmit frequency or its
 * offset, and refreshAll brings it back in line with the document's habit.
 */
#include "channels/channel_table_model.h"

#include <QBrush>
#include <QColor>

#include "model/band.h"
#include "model/channel_columns.h"
#include "model/frequency.h"
#include "model/tones.h"
#include "widgets/ui_text.h"

namespace kx {

namespace {

// Language text ids of the fixed headers and of the no-tone entry.
constexpr int kRowNumberHeaderId = 14001;
constexpr int kDetailsHeaderId = 14011;
constexpr int kOffsetHeaderId = 14100;
constexpr int kNoToneId = 14013;

// Row numbers are drawn in blue, headers in dark blue, and the details column in red on grey.
const QColor kRowNumberColor(0, 0, 255);
const QColor kHeaderColor(0, 0, 155);
const QColor kDetailsColor(255, 0, 0);
const QColor kDetailsBackground(220, 220, 220);

} // namespace

// relabel runs once here, filling the headers, the tone texts and every row before a view is
// attached.
ChannelTableModel::ChannelTableModel(Document& document, const Language& language, QObject* parent)
    : QAbstractTableModel(parent), document_(document), language_(language) {
    relabel();
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the root has rows, always 16, whatever the channels hold.
    return parent.isValid() ? 0 : kRows;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Model rows are 0-based; texts_ slots 0..15 hold table rows 1..16.
        return texts_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(column)];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
        if (column == 0) return QBrush(kRowNumberColor);
        if (column == kDetailsColumn) return QBrush(kDetailsColor);
        return {};
    case Qt::BackgroundRole:
        if (column == kDetailsColumn) return QBrush(kDetailsBackground);
        return {};
    default:
        return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers exist; the row number is shown in column 0 instead.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole) return headers_[static_cast<std::size_t>(section)];
    if (role == Qt::ForegroundRole) return QBrush(kHeaderColor);
    return {};
}

void ChannelTableModel::relabel() {
    // Taken from the habit so that the column 2 header matches the texts filled below.
    txOffset_ = document_.Habits.UseOffset != 0;
    headers_[0] = LangQ(language_, kRowNumberHeaderId);
    // Columns 1..9 take their header from the column table; the name column falls back to its own
    // text id, and a column with id 0 gets an empty header.
    for (int column = 1; column < kDetailsColumn; ++column) {
        const ChannelColumn* c = FindChannelColumn(column);
        int id = c ? c->tableHeaderId : (column == kNameColumn ? 14004 : 0);
        if (column == 2 && txOffset_) id = kOffsetHeaderId;
        headers_[static_cast<std::size_t>(column)] = id ? LangQ(language_, id) : QString();
    }
    headers_[kDetailsColumn] = LangQ(language_, kDetailsHeaderId);
    toneTexts_.clear();
    // The no-tone text from the language goes to ToneTexts together with the tone texts.
    for (const std::string& t : ToneTexts(language_.LangText(kNoToneId)))
        toneTexts_ << QString::fromStdString(t);
    // The headers are announced before the rows are refilled.
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    refreshAll();
}

QStringList ChannelTableModel::listTexts(int column) const {
    // Both tone columns share one list, indexed by the tone value.
    if (column == 4 || column == 5) return toneTexts_;
    const ChannelColumn* c = FindChannelColumn(column);
    if (!c) return {};
    std::vector<int> ids = c->tableChoices;
    // The PMR446 band has one power level and one channel spacing.
    if (document_.BandText == kPmrBandText) {
        if (column == 6 && !ids.empty()) ids = {ids.front()};
        // Power keeps only its first choice and spacing only its last. A spacing value of 2 then
        // finds no entry 2 in the one-entry list, and computeText shows list.front(), which is
        // that last choice.
        if (column == 9 && !ids.empty()) ids = {ids.back()};
    }
    QStringList out;
    for (int id : ids)
        out << LangQ(language_, id);
    return out;
}

QString ChannelTableModel::computeText(const CHInfo& ch, int column) const {
    Host& host = document_.host();
    switch (column) {
    case 1:
        // The receive frequency digits are cut and formatted within the band limits.
        return QString::fromStdString(DigitsToFre(ch.RxFre.cut(), document_.BandLimit, host));
    case 2: {
        // Mode 1 asks TxDisplay for the offset, mode 0 for the frequency.
        std::string tx = TxDisplay(ch, txOffset_ ? 1 : 0, document_.BandLimit, host);
        // A transmit frequency below zero shows its size; an offset keeps its sign.
        if (!txOffset_ && !tx.empty() && tx.front() == '-') tx.erase(0, 1);
        return QString::fromStdString(tx);
    }
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: {
        // The stored value picks the list entry by position; a missing value counts as 0.
        const std::optional<int> value = ChannelColumnValue(ch, column);
        const QStringList list = column == 4 || column == 5 ? toneTexts_ : listTexts(column);
        if (list.isEmpty()) return {};
        const int v = value.value_or(0);
        // A value outside the list shows the first entry: value 5 in a 3-entry list shows entry 0.
        return v >= 0 && v < list.size() ? list[v] : list.front();
    }
    default:
        return {};
    }
}

void ChannelTableModel::fillRow(int row) {
    // Row 1..16 maps to texts_ slot row-1; columns 0 and 10 read the same on every row.
    auto& texts = texts_[static_cast<std::size_t>(row - 1)];
    texts[0] = QString::number(row);
    texts[kDetailsColumn] = QStringLiteral(">>");
    // Channel numbers run on across groups, so group 2, row 5 is channel 37. A negative index
    // means the position is empty.
    const int index = document_.FindChannel(group_ * kRows + row);
    if (index < 0) {
        // An empty position blanks the data columns, which rowHasChannel reads as no channel.
        for (int column = 1; column < kDetailsColumn; ++column)
            texts[static_cast<std::size_t>(column)].clear();
        return;
    }
    const CHInfo& ch = document_.RadioData.CHList[static_cast<std::size_t>(index)];
    for (int column = 1; column < kDetailsColumn; ++column)
        texts[static_cast<std::size_t>(column)] = computeText(ch, column);
}

void ChannelTableModel::setGroup(int group) {
    // Groups outside 0..7 are ignored and the old group stays shown.
    if (group < 0 || group > 7) return;
    group_ = group;
    refreshAll();
}

void ChannelTableModel::refreshRow(int row) {
    if (row < 1 || row > kRows) return;
    fillRow(row);
    emit dataChanged(index(row - 1, 0), index(row - 1, kColumns - 1));
}

void ChannelTableModel::refreshAll() {
    // refreshTxColumn may have switched the mode against the habit; a full redraw returns to the
    // habit and relabels column 2 when the two differ.
    if (txOffset_ != (document_.Habits.UseOffset != 0)) {
        txOffset_ = document_.Habits.UseOffset != 0;
        headers_[2] = LangQ(language_, txOffset_ ? kOffsetHeaderId : 14003);
        emit headerDataChanged(Qt::Horizontal, 2, 2);
    }
    for (int row = 1; row <= kRows; ++row)
        fillRow(row);
    emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1));
}

void ChannelTableModel::refreshTxColumn(bool offset) {
    txOffset_ = offset;
    // Only column 2 changes, so only its cells are recomputed and announced.
    const int id = offset ? kOffsetHeaderId : 14003;
    headers_[2] = LangQ(language_, id);
    emit headerDataChanged(Qt::Horizontal, 2, 2);
    for (int row = 1; row <= kRows; ++row) {
        const int index = document_.FindChannel(group_ * kRows + row);
        texts_[static_cast<std::size_t>(row - 1)][2] =
            index < 0 ? QString()
                      : computeText(document_.RadioData.CHList[static_cast<std::size_t>(index)], 2);
    }
    emit dataChanged(index(0, 2), index(kRows - 1, 2));
}

QString ChannelTableModel::cellText(int row, int column) const {
    if (row < 1 || row > kRows || column < 0 || column >= kColumns) return {};
    return texts_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

} // namespace kx
