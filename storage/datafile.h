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

#include "storage/config.h"
#include "model/document.h"

namespace kx {

constexpr std::size_t kDataFileSize = 8597;
constexpr std::size_t kDataFileShortSize = 8595;

// Record <-> bytes, exactly as stored (little-endian Integers, raw texts).
std::vector<std::uint8_t> EncodeRadioData(const RadioDataRec& rec);
// Decodes 8597 or 8595 bytes (InitDisable 0 for the short form). False for another size.
bool DecodeRadioData(const std::vector<std::uint8_t>& bytes, RadioDataRec& rec);
// Repairs values outside what the records and the memory image can hold; keeps every
// in-range value exactly (a BusyLock of 2 without a receive tone, a spacing other than 2, an
// unlisted band code 0..255 all stay), so a file of another writer loads and packs unchanged.
//   - rejected (false): CHCount outside 0..128, BandCode outside 0..255;
//   - dropped, later entries moving down: a used channel whose CHNo is outside 1..128 or
//     repeats an earlier one, or whose RxFre is neither empty, "FFFFFFFF" nor digits;
//   - set to the field's default: a tone code outside 0..282, OffsetDir above 2, a channel
//     or settings field outside its range (0/1 switches, 0..3 codes, bytes 0..255...), a
//     DTMF code length above 16, IDLen outside 3..10, InitDisable outside 0/1;
//   - set to 0/0 ("none"): a group/channel reference outside 1..8 / 1..16.
// Entries above CHCount, FM presets, test frequencies and texts are kept as stored.
bool RepairLoadedRecord(RadioDataRec& rec);

// Side file path: the data file path with its last 3 characters replaced by "NVD".
std::string SideFilePath(const std::string& dataPath);
// Calibration file path: last 4 characters replaced by ".ted" (paths longer than 3 only).
std::string TestDataFilePath(const std::string& dataPath);

// Opens doc.DocFileName (set by the caller). An invalid version shows 9065; an incompatible
// one asks the mismatch question (Yes switches versions); a wrong size shows 9033; an
// unreadable or unusable file 9002. The file is decoded and repaired into a temporary
// first: on any failure the document is unchanged. On success RadioData, FileHead (alarm
// mode 1 without a usable side file), the snapshot and, in factory mode, TestData (kept
// when there is no .ted file) are replaced, the model and band adopted, Version set to
// "V200" and IsNewDocument cleared. The caller then opens the channel table window,
// relabels the main window (ShowMainTxt, Change_Language) and cascades the windows.
bool OpenDataFile(Document& doc, const VersionTable& versions, const Language& lang, const Paths& paths,
                  const std::string& exeName);
// Writes doc.DocFileName (+ side file, + .ted in factory mode), each through a temporary
// file renamed over the target. Only when everything was written is the snapshot taken and
// IsNewDocument cleared; on failure 9002 is shown and the document (change flag, new flag,
// ModelInfo) is left as it was. The caller refreshes the main window's texts.
bool SaveDataFile(Document& doc);
// Seeds a new document from Init/<ModelCode>_<band code>.dat (full load: the template
// becomes the document and its snapshot), or, for the model code "KX517" without such a
// file, from Init/KX517_4.dat (partial load: its settings, FM presets and test pairs over
// the document's channels and model; the snapshot keeps the template, so the document
// counts as changed). A template of the wrong size shows 9033; an unreadable or unusable
// one only takes a snapshot. IsNewDocument stays as it is.
void LoadTemplate(Document& doc, const Paths& paths);

} // namespace kx
