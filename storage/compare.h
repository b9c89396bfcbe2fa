#pragma once
// Two documents side by side: the list of fields in which they differ, each with both
// values as the editors show them.
//
// Channels are matched by channel number, not by their place in the channel list, so a
// list that only holds its channels in another order compares equal. A channel used in
// one document only is one difference (its receive frequency against the "not used"
// text); a channel used in both is compared column by column, in the order of the channel
// columns. Settings are compared line by line as SettingLines shows them, so every value
// reads as in its window and in the command-line tool's listing.

#include <string>
#include <vector>

#include "model/document.h"
#include "storage/config.h"
#include "storage/datafile.h"
#include "storage/lang.h"

namespace kx {

// One field that differs.
struct Difference {
    RecordKind record = RecordKind::Channel;
    int chNo = 0;       // Channel: the channel number; 0 for settings
    std::string place;  // "Channel 5 (1-05)", or the caption of the settings window
    std::string label;  // the field as its editor names it
    std::string valueA; // the value in the first document as it shows
    std::string valueB; // the value in the second document

    bool operator==(const Difference&) const = default;
};

// Every field in which b differs from a: model and band first, then the channels by
// ascending number, then the settings in the order of the windows. Empty when the two
// show the same. Neither document is changed (the frequency texts only read them).
std::vector<Difference> CompareDocuments(const Language& lang, Document& a, Document& b);

// "Channel 5 (1-05): RX Frequency: 446.00625 -> 446.01875", one line without line end.
std::string DifferenceText(const Language& lang, const Difference& diff);

// Loads a file to compare into doc: a 2832-byte memory image (over a new document as the
// program starts with it) or any other file as a data file (through OpenDataFile, which
// names a wrong size). On failure a message
// through the document's host names the file and says what is wrong, and false is
// returned.
bool LoadComparedFile(Document& doc, const std::string& path, const VersionTable& versions,
                      const Language& lang, const Paths& paths, const std::string& exeName);

} // namespace kx
