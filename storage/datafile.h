#pragma once
// Data files (.dat, one 8597-byte record; 8595 bytes accepted) with their 5-byte side file
// (.NVD) and, in factory mode, the 16-byte calibration file (.ted); template files.
//
// Loading never lets a value reach the records that the records or the memory image cannot
// hold: see RepairLoadedRecord. Saving writes to a temporary file and renames it over the
// target, so a failed save never destroys the previous file.

#include <cstdint>
#include <string>
#include <vector>

#include "model/document.h"
#include "storage/config.h"

namespace kx {

constexpr std::size_t kDataFileSize = 8597;
constexpr std::size_t kDataFileShortSize = 8595;

// Record <-> bytes, exactly as stored (little-endian Integers, raw texts).
std::vector<std::uint8_t> EncodeRadioData(const RadioDataRec& rec);
// Decodes 8597 or 8595 bytes (InitDisable 0 for the short form). False for another size.
bool DecodeRadioData(const std::vector<std::uint8_t>& bytes, RadioDataRec& rec);
// The records a field can belong to; RadioData stands for the members outside the others
// (InitDisable, CHCount, ModelInfo).
enum class RecordKind { Channel, OptFeat, DTMFSet, EmbMsg, KeySet, AlertSet, ScanSet, RadioData };

// One value the repair of a loaded record changed, or the reason a record was rejected.
struct RepairNote {
    enum class Reason {
        ChannelCount,            // rejected: CHCount outside 0..128
        BandCode,                // rejected: BandCode outside 0..255
        ChannelNumberOutOfRange, // channel dropped: CHNo outside 1..128
        ChannelNumberRepeated,   // channel dropped: CHNo of an earlier used channel
        FrequencyNotNumeric,     // channel dropped: RxFre neither empty, "FFFFFFFF" nor digits
        FrequencyShort,          // RxFre of fewer than 8 digits completed as it shows
        OutOfRange,              // set to the field's default
        NotDtmfDigits,           // characters outside 0-9, A-D, *, # removed
        NotDecimalDigits,        // own ID: characters other than 0-9 removed
        CodeLength,              // a code length that does not fit its code
        Reference,               // group/channel reference outside 1..8 / 1..16 set to none
    };
    RecordKind record = RecordKind::RadioData;
    int entry = 0;     // Channel: position 1..CHCount in the file's channel list
    int chNo = 0;      // Channel: the channel number as stored
    std::string field; // the member as the records name it: "RxTone", "GroupCodes(3)"
    Reason reason = Reason::OutOfRange;
    std::string before; // the stored value as text
    std::string after;  // the value now; empty when the channel was dropped or the record rejected

    bool operator==(const RepairNote&) const = default;
};

// Repairs values outside what the records and the memory image can hold; keeps every
// in-range value exactly (a BusyLock of 2 without a receive tone, a spacing other than 2, an
// unlisted band code 0..255 all stay), so a file of another writer loads and packs unchanged.
//   - rejected (false): CHCount outside 0..128, BandCode outside 0..255;
//   - dropped, later entries moving down: a used channel whose CHNo is outside 1..128 or
//     repeats an earlier one, or whose RxFre is neither empty, "FFFFFFFF" nor digits;
//   - completed: an RxFre of 1..7 digits becomes the 8 digits of the frequency it shows
//     ("4460062" shows as 446.00620 and becomes 44600620), so showing and packing agree;
//   - set to the field's default: a tone code outside 0..282, OffsetDir above 2, a channel
//     or settings field outside its range (0/1 switches, 0..3 codes, bytes 0..255...), a
//     DTMF code length above 16, IDLen outside 3..10, InitDisable outside 0/1;
//   - cleaned: the significant characters of a DTMF code (the first Len) keep only
//     0-9, A-D, * and # ("a".."d" become upper case), the own ID keeps only digits (fewer
//     than 3 give "000"); a length beyond the stored characters is cut to them;
//   - set to 0/0 ("none"): a group/channel reference outside 1..8 / 1..16.
// Entries above CHCount, FM presets, test frequencies and texts are kept as stored. Every
// change is added to notes (when given) in file order; a rejection adds its one reason.
bool RepairLoadedRecord(RadioDataRec& rec, std::vector<RepairNote>* notes = nullptr);

// Side file path: the data file path with its last 3 characters replaced by "NVD".
std::string SideFilePath(const std::string& dataPath);
// Calibration file path: last 4 characters replaced by ".ted" (paths longer than 3 only).
std::string TestDataFilePath(const std::string& dataPath);

// Opens doc.DocFileName (set by the caller). Every message names the file and says what is
// wrong with it: not found, not a file, no permission, no valid version (9065), a wrong
// size (9033), a damaged body (a channel count or band code no record can hold), or that
// it could not be read (9002). An incompatible version asks the mismatch question (Yes
// switches versions). The file is decoded and repaired into a temporary first: on any
// failure the document is unchanged. On success RadioData, FileHead (alarm mode 1 without
// a usable side file), the snapshot and, in factory mode, TestData (kept when there is no
// .ted file) are replaced, the model and band adopted, Version set to "V200" and
// IsNewDocument cleared. When the repair changed anything, one message lists every repair
// and the snapshot keeps the file as it was stored, so the document counts as changed and
// nothing is written over the damaged file without the user's say. The caller then opens
// the channel table window, relabels the main window (ShowMainTxt, Change_Language) and
// cascades the windows.
bool OpenDataFile(Document& doc, const VersionTable& versions, const Language& lang, const Paths& paths,
                  const std::string& exeName);
// Writes doc.DocFileName (+ side file, + .ted in factory mode), each through a temporary
// file renamed over the target. Only when everything was written is the snapshot taken and
// IsNewDocument cleared; on failure a message names the file and why it could not be
// written (folder missing, no permission, disk full) and the document (change flag, new
// flag, ModelInfo) is left as it was. The caller refreshes the main window's texts.
bool SaveDataFile(Document& doc, const Language& lang);
// As above, but a failure shows the general message 9002 (for callers without texts).
bool SaveDataFile(Document& doc);
// Seeds a new document from Init/<ModelCode>_<band code>.dat (full load: the template
// becomes the document and its snapshot), or, for the model code "KX517" without such a
// file, from Init/KX517_4.dat (partial load: its settings, FM presets and test pairs over
// the document's channels and model; the snapshot keeps the template, so the document
// counts as changed). A template of the wrong size shows 9033 (with lang: naming the file);
// an unreadable or unusable one only takes a snapshot. A template is repaired like any
// data file, without a message. IsNewDocument stays as it is.
void LoadTemplate(Document& doc, const Paths& paths, const Language& lang);
void LoadTemplate(Document& doc, const Paths& paths);

} // namespace kx
