#pragma once
// The channel's columns, declared once.
//
// Every place that shows or takes a channel field - the channel table, the channel edit
// dialog, the batch set, the printed report, file export - finds the field here by its
// column code (the code SetChannelValue takes): its record member, what kind of value it
// is, its header and label texts and the texts of its choice list, position = stored
// value. Text IDs are the language file's; the views turn them into texts.

#include <optional>
#include <string>
#include <vector>

#include "model/records.h"

namespace kx {

enum class ColumnKind {
    RxFrequency, // "#0.00000" MHz text; "NONE" or empty deletes the channel
    TxFrequency, // the transmit frequency, or the signed offset in offset mode
    Tone,        // tone code 0..282, the tone list's position
    Choice,      // a list position, texts by ID
    Switch,      // a check box: 0 or 1
    AutoDial,    // 0 none, else a DTMF group code number 1..16
};

struct ChannelColumn {
    int code;          // SetChannelValue column code
    const char* field; // the record field's name
    ColumnKind kind;
    int tableHeaderId;             // header in the channel table; 0: not a table column
    int editLabelId;               // label in the channel edit dialog
    std::vector<int> tableChoices; // list texts in the table (band "446 - 447 MHz" rules apply)
    std::vector<int> editChoices;  // list texts in the edit dialog
    Integer CHInfo::*member;       // nullptr for the frequencies
};

// All columns, in column code order.
const std::vector<ChannelColumn>& ChannelColumns();
// The column with this code, or nullptr (3, 20 and codes outside 1..22 have none).
const ChannelColumn* FindChannelColumn(int code);
// The stored value of a column that has a record member; nullopt for the frequencies.
std::optional<int> ChannelColumnValue(const CHInfo& ch, int code);

// The frequency lists' first item: choosing it deletes the channel.
inline constexpr const char* kNoneFrequency = "NONE";
// The eight PMR446 channel frequencies the frequency lists offer after "NONE".
const std::vector<std::string>& Pmr446Frequencies();

} // namespace kx
