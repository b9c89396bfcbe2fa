#pragma once
// Channel plans as CSV, in the generic column dialect that radio owners keep their plans
// in: Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode,
// DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power, Comment, URCALL,
// RPT1CALL, RPT2CALL, DVCODE, then this radio's own channel fields as further columns, so
// that a plan we write and read back keeps every channel field.
//
// Reading never half-applies: ReadChannelPlan only parses and checks; the caller replaces
// the channels with ApplyChannelPlan when the plan has no errors and at least one channel.
// Rows outside the radio's band are not errors: they are skipped and listed. Problems
// carry a message ID and fill-ins, so the window program and the command-line tool word
// them from the language files alike.

#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "storage/lang.h"

namespace kx {

// Message IDs of the CSV texts (the [Msg] block 9250..9269).
inline constexpr int kMsgCsvOutOfBand = 9250;    // "Line %1: %2 MHz lies outside this radio's band; skipped."
inline constexpr int kMsgCsvBadFrequency = 9251; // "Line %1: the frequency \"%2\" is not a number."
inline constexpr int kMsgCsvBadLocation = 9252;  // "Line %1: the location \"%2\" is not 1..128."
inline constexpr int kMsgCsvRepeated = 9253;     // "Line %1: channel %2 is given twice."
inline constexpr int kMsgCsvBadToneMode = 9254;  // "Line %1: the tone mode \"%2\" is unknown."
inline constexpr int kMsgCsvBadTone = 9255;      // "Line %1: the tone \"%2\" is unknown."
inline constexpr int kMsgCsvNoHeader = 9256;     // "The file has no header row with Location and Frequency."
inline constexpr int kMsgCsvNoChannel = 9257;    // "The file holds no channel to import."
inline constexpr int kMsgCsvRefused = 9258;      // "%1 was not imported:"
inline constexpr int kMsgCsvSkipped = 9259;      // "Rows skipped:"
inline constexpr int kMsgCsvBadValue = 9260;     // "Line %1: the value \"%2\" is not valid."
inline constexpr int kMsgCsvBadQuote = 9261;     // "Line %1: a quoted field is not closed."

// One problem with a row: its line number in the file (1 = the first line; 0 for the file
// as a whole), the message and the value it names.
struct CsvProblem {
    int line = 0;
    int msgId = 0;
    std::string value;
};

// What a plan file holds for this radio.
struct ChannelPlan {
    std::vector<CHInfo> channels;    // in channel number order
    std::vector<CsvProblem> skipped; // rows outside the band
    std::vector<CsvProblem> errors;  // a file with any error is refused as a whole
    // True when the plan may replace the channels: no error and at least one channel.
    bool usable() const { return errors.empty() && !channels.empty(); }
};

// The document's channels as a plan file (header row, LF line ends).
std::string WriteChannelPlan(const Document& doc);

// Parses a plan file against the document's band; the document is not touched. A file
// with no error and no channel gets kMsgCsvNoChannel in errors.
ChannelPlan ReadChannelPlan(std::string_view text, const Document& doc);

// Replaces the channels of the document by the plan's; the settings stay. Does not tell
// the observer. Returns false (and changes nothing) when the plan is not usable.
bool ApplyChannelPlan(Document& doc, const ChannelPlan& plan);

// A problem as one line of text in the user's language.
std::string CsvProblemText(const Language& lang, const CsvProblem& problem);

} // namespace kx
