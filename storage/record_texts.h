#pragma once
// The records as the program's windows show them, in the user's language: the labels of
// fields, the list texts of coded values and the places of channels.
//
// Every text comes from the language files by message ID; the rules for showing a stored
// value are those of the editors: a list shows the item at the stored position (with the
// field's offset or factor), or its first item when the position is outside the list; a
// check box shows 1 as ticked and anything else as clear. Messages about repaired files,
// the command-line tool's listing and the printed report all use these texts, so a value
// reads the same wherever it appears.

#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "storage/datafile.h"
#include "storage/lang.h"

namespace kx {

// "1-05": the group and the channel-in-group of a channel number (any number is shown).
std::string GroupChannelText(int chNo);
// "Channel 5 (1-05)" in the user's language.
std::string ChannelPlaceText(const Language& lang, int chNo);
// The caption of the window that edits a record ("Optional Features"); for channels the
// word "Channel".
std::string RecordCaption(const Language& lang, RecordKind record);
// The label of a field as its editor names it ("RX CTCSS/DCS", "DTMF Memories 4"); fields
// no window shows get a text of their own (RxStep, OffsetDir) or their record name.
// GroupCodes(k) is numbered k + 1, as the DTMF window numbers the memories.
std::string FieldLabel(const Language& lang, RecordKind record, std::string_view field);

// The tone list text of a tone code: the "none" text for 0, "67.0", "023N", "023I".
std::string ToneListText(const Language& lang, int code);
// The channel table's power and spacing list texts.
std::string PowerText(const Language& lang, int txPower);
std::string SpacingText(const Language& lang, int spacing);
// The channel options that are not off, as short words separated by ", " ("Skip,
// PTT-ID=Begin, Dial=3/5"); empty when every option is off.
std::string ChannelOptionsText(const Language& lang, const CHInfo& ch);

// One setting as its editor shows it.
struct SettingLine {
    RecordKind record;
    std::string field; // the record member ("SqlLevel"; "EmbMsg(0)", "AlarmMode")
    std::string label; // FieldLabel of the member
    std::string value; // the shown list text or number, or the stored text (cut, with
                       // bytes that are not printable ASCII written as \xNN)
};
// Every setting of the document, record by record in the order of the windows: optional
// features (with InitDisable), DTMF, embedded message, keys, scan, emergency alert (with
// the alarm mode). Emergency and priority channels show as "1-05" or the "none" text.
std::vector<SettingLine> SettingLines(const Language& lang, const Document& doc);

} // namespace kx
