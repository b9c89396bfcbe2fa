#pragma once
// The small configuration files of an installation and the version table.
//
// Root folder (parent of the program folder): language/mysetup.ini, Version.ini.
// Program folder: Setting.ini (4 bytes), Habit.ini (10 bytes), BatchFun.ini (20 bytes),
// TestData.ini (factory marker). A fixed-size record that is missing or short yields its
// defaults; nothing here fails start-up.
//
// The files the program writes (mysetup.ini, Setting.ini, Habit.ini, BatchFun.ini, and
// TestData.ini beside them) stay in those folders while the user may write there: the
// staged build, a copy under the home folder. A system installation keeps them in the
// user's config folder instead ($XDG_CONFIG_HOME/kxr10wlt, by default ~/.config/kxr10wlt),
// laid out like the installation: language/mysetup.ini there, the others in a folder named
// like the program folder (V200/). Paths makes that choice once per run; every reader and
// writer asks it for the file it wants, so the window program and the command-line tool
// always agree.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/host.h"
#include "model/records.h"
#include "storage/lang.h"

namespace kx {

// Marker file in the root folder of an installation whose settings live in each user's
// config folder, even for a user who could write the installation (root, the package's
// owner). The Debian package installs it.
extern const char* const kPerUserMarkerName;

// True when a file can be created in the folder now: creates a uniquely named file there
// and removes it again. Permission bits alone do not say this (root writes anywhere, a
// read-only mount refuses everyone).
bool CanCreateFileIn(const std::string& folder);

// What the choice of the settings folders depends on.
struct SettingsEnvironment {
    // The user's config folder; empty when the user has none.
    std::string configHome;
    // Whether the program may create files in a folder (tests answer it themselves).
    std::function<bool(const std::string& folder)> canWrite = CanCreateFileIn;

    // This process: $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config
    // (%APPDATA% on Windows); the real probe.
    static SettingsEnvironment OfProcess();
};

struct Paths {
    std::string programFolder; // folder of the executable
    std::string rootFolder;    // its parent
    // Where the files the program writes live: the root and program folders themselves,
    // or the user's kxr10wlt config folder and its program-folder-named subfolder. Empty
    // means the root and program folders.
    std::string settingsRoot;
    std::string settingsFolder;
    bool settingsPerUser = false; // the settings live in the user's config folder

    // Paths of the installation that holds this program folder (the root folder is
    // derived), for this process's user; see Locate.
    static Paths ForProgramFolder(const std::string& programFolder);
    // The settings stay beside the program, in the folders named above, when the program
    // folder does not exist, when the user has no config folder, or when the program
    // folder and the folder of mysetup.ini can both be written and the root folder holds
    // no per-user marker. Otherwise they live in the user's config folder: its folders are
    // created and each settings file missing there is copied from the installation when
    // the installation has one. Nothing in the installation is written but the probe.
    static Paths Locate(const std::string& programFolder, const SettingsEnvironment& env);

    std::string mySetupIni() const;  // settings root/language/mysetup.ini
    std::string versionIni() const;  // root/Version.ini
    std::string settingIni() const;  // settings folder/Setting.ini
    std::string habitIni() const;    // settings folder/Habit.ini
    std::string batchFunIni() const; // settings folder/BatchFun.ini
    std::string testDataIni() const; // settings folder/TestData.ini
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
