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

#include "docs/config.h"
#include "model/document.h"

namespace kx {

constexpr std::size_t kDataFileSize = 8597;
constexpr std::size_t kDataFileShortSize = 8595;

// Record <-> bytes, exactly as stored (little-endian Integers, raw texts).
std::vector<std::uint8_t> EncodeRadioData(const RadioDataRec& rec);
// Decodes 8597 or 8595 bytes (InitDisable 0 for the short form). False for another size.
bool DecodeRadioData(const std::vector<std::uint8_t>& bytes, RadioDataRec& rec);
// Repairs values outside what the records and the memory image can hold; keeps every
// in-range value exactly. Returns false when the record cannot be used at all.
bool RepairLoadedRecord(RadioDataRec& rec);

// Side file path: the data file path with its last 3 characters replaced by "NVD".
std::string SideFilePath(const std::string& dataPath);
// Calibration file path: last 4 characters replaced by ".ted" (paths longer than 3 only).
std::string TestDataFilePath(const std::string& dataPath);

// Opens doc.DocFileName (set by the caller). Shows its messages (9065, mismatch question,
// 9033, 9002) through the document's host. True when the document was replaced.
bool OpenDataFile(Document& doc, const VersionTable& versions, const Language& lang, const Paths& paths,
                  const std::string& exeName);
// Writes doc.DocFileName (+ side file, + .ted in factory mode). Shows 9002 on failure.
bool SaveDataFile(Document& doc);
// Seeds a new document from Init/<ModelCode>_<band code>.dat (or the default template).
void LoadTemplate(Document& doc, const Paths& paths);

} // namespace kx
