#pragma once
// The small configuration files beside the program and the version table.
//
// Root folder (parent of the program folder): language/mysetup.ini, Version.ini.
// Program folder: Setting.ini (4 bytes), Habit.ini (10 bytes), BatchFun.ini (20 bytes),
// TestData.ini (factory marker). A fixed-size record that is missing or short yields its
// defaults; nothing here fails start-up.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/host.h"
#include "model/records.h"
#include "storage/lang.h"

namespace kx {

struct Paths {
    std::string programFolder; // folder of the executable
    std::string rootFolder;    // its parent

    // Paths for a program folder (the root folder is derived).
    static Paths ForProgramFolder(const std::string& programFolder);
    std::string mySetupIni() const;  // root/language/mysetup.ini
    std::string versionIni() const;  // root/Version.ini
    std::string settingIni() const;  // program/Setting.ini
    std::string habitIni() const;    // program/Habit.ini
    std::string batchFunIni() const; // program/BatchFun.ini
    std::string testDataIni() const; // program/TestData.ini
    std::string languageDir() const; // program/language
    std::string initDir() const;     // program/Init
};

// Keys of section "language" in mysetup.ini; a missing or non-numeric key yields the
// default below.
struct MySetup {
    bool IsFirstRun = false;
    int comPort = 1;
    int Handshaking = 0;
    int StopBit = 0;
    int Lock = 0;
    int Factory = 0;
    int CurrentLanguage = 0; // 0 = not stored
};
MySetup ReadMySetup(const Paths& paths);
// Writes one key of section "language", keeping the rest of the file.
bool WriteMySetupKey(const Paths& paths, const std::string& key, int value);

std::array<Byte, 4> ReadSettingFlags(const Paths& paths); // all 0 when unreadable
bool WriteSettingFlags(const Paths& paths, const std::array<Byte, 4>& flags);

HabitSet ReadHabits(const Paths& paths); // first four 0 when unreadable; UseOffset as stored
bool WriteHabits(const Paths& paths, const HabitSet& habits);

using BatchItems = std::array<Byte, 20>;
// Reads BatchFun.ini; when it is missing, all 20 flags are 1 and the file is written (a
// file that is there but short also yields all 1, and is left alone).
BatchItems LoadBatchItems(const Paths& paths);
bool WriteBatchItems(const Paths& paths, const BatchItems& items);

// The factory marker: TestData.ini whose first 128 bytes hold the marker text followed only
// by blanks, NULs or line ends (a shorter file that holds just the marker counts too).
extern const char* const kFactoryMarkerText;
bool CheckFactoryMarker(const Paths& paths);

// The version table of Version.ini and the version manager.
class VersionTable {
  public:
    static constexpr const char* kOwnVersion = "V200";

    // Reads the counts, the "Soft" and the "Firm" entries; missing keys count as empty.
    void Load(const std::string& versionIniPath);
    std::string CurrentVersion;
    std::vector<std::string> SoftVersions;
    std::vector<std::string> FirmPairs; // entry 2j software version, 2j+1 data version

    // Cut value of exactly 4 characters: "V" and three decimal digits.
    static bool IsValidVersion(const std::string& text);
    // Some "Firm" pair holds exactly these two versions.
    bool IsCompatible(const std::string& soft, const std::string& data) const;
    // Software version of the first pair handling the data version, or empty.
    std::string VersionFor(const std::string& data) const;
    // The question text for a version mismatch; kind 1: a data file, kind 0: a radio.
    static std::string MismatchText(const Language& lang, const std::string& soft, const std::string& other,
                                    int kind);
    // Starts root/<version>/<exeName> (".exe" appended on Windows) for the data version and
    // ends this process through the host, or shows message 9063 when no installed version
    // handles it or it could not be started. Returns false when it did not switch. The
    // caller closes the serial port first.
    bool SwitchToVersion(const std::string& data, const Paths& paths, const std::string& exeName,
                         Host& host) const;
};

} // namespace kx
