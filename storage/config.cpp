/*
 * Finds where the program keeps its settings and reads and writes the small files there:
 * mysetup.ini as keyed profile entries, Setting.ini, Habit.ini and BatchFun.ini as fixed-size
 * binary records, TestData.ini as a marker check, and Version.ini as a table of version pairs.
 * Paths::Locate decides once whether settings stay beside the program or move to a per-user folder
 * under the config home, seeding copies there; the path accessors then route through ownRoot and
 * ownFolder, so callers never choose a folder themselves. VersionTable::Load must run before the
 * lookups, which all read its flat FirmPairs list.
 */
#include "storage/config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "model/fixed_text.h"
#include "storage/file_io.h"
#include "storage/profile.h"

namespace kx {

namespace fs = std::filesystem;

const char* const kFactoryMarkerText = "KX-R10WLT FACTORY TEST DATA";

// --- paths ----------------------------------------------------------------------------

const char* const kPerUserMarkerName = "PerUser.ini";

// Tests writability by creating a probe file, writing one byte and flushing; the probe is removed
// whatever the outcome, and a failed removal is ignored.
bool CanCreateFileIn(const std::string& folder) {
    // Seeded once per process, so repeated probes get different names and do not collide with a
    // leftover probe.
    static std::mt19937_64 rng(std::random_device{}());
    const fs::path probe = fs::path(folder) / (".kxr10wlt-probe-" + std::to_string(rng()));
    bool created = false;
    {
        std::ofstream out(probe, std::ios::binary);
        created = out.is_open() && static_cast<bool>(out << 'x') && static_cast<bool>(out.flush());
    }
    std::error_code ec;
    fs::remove(probe, ec);
    return created;
}

SettingsEnvironment SettingsEnvironment::OfProcess() {
    SettingsEnvironment env;
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::string(value) : std::string();
    };
#ifdef _WIN32
    // When the variable is unset, configHome stays empty and Locate keeps settings in the program
    // folder.
    env.configHome = variable("APPDATA");
#else
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    const std::string xdg = variable("XDG_CONFIG_HOME");
    const std::string home = variable("HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute())
        env.configHome = xdg;
    else if (!home.empty())
        env.configHome = (fs::path(home) / ".config").string();
#endif
    return env;
}

Paths Paths::ForProgramFolder(const std::string& programFolder) {
    return Locate(programFolder, SettingsEnvironment::OfProcess());
}

namespace {

// The files the program writes into its program folder (mysetup.ini aside).
constexpr const char* kProgramSettingsFiles[] = {"Setting.ini", "Habit.ini", "BatchFun.ini", "TestData.ini"};

// Copies the installation's file when the user has none yet; the user's copy always wins.
void seedFrom(const fs::path& installed, const fs::path& own) {
    std::error_code ec;
    if (fs::exists(own, ec) || !fs::is_regular_file(installed, ec)) return;
    fs::copy_file(installed, own, fs::copy_options::skip_existing, ec);
    // a failed copy leaves the defaults of a missing file, as on a fresh installation
}

} // namespace

Paths Paths::Locate(const std::string& programFolder, const SettingsEnvironment& env) {
    // An empty folder means the current directory; a trailing separator leaves no filename, so the
    // parent is taken.
    fs::path program(programFolder.empty() ? "." : programFolder);
    if (!program.has_filename()) program = program.parent_path(); // "dir/" names dir
    fs::path root = program.parent_path();
    // With no parent, as for ".", the root becomes "./..".
    if (root.empty()) root = program / "..";
    // By default both settings folders are the installation's own and settings are not per user.
    Paths paths{program.string(), root.string(), root.string(), program.string(), false};

    std::error_code ec;
    // No config home, or a program folder that is not a directory, keeps the installation folders.
    if (env.configHome.empty() || !fs::is_directory(program, ec)) return paths;
    // mysetup.ini lives in root/language when that folder exists, so that folder is the one tested
    // for writing.
    const fs::path setupFolder = fs::is_directory(root / "language", ec) ? root / "language" : root;
    const bool marked = fs::exists(root / kPerUserMarkerName, ec);
    // Settings stay beside the program only when no PerUser.ini marker is in the root and both
    // folders accept a new file.
    if (!marked && env.canWrite(program.string()) && env.canWrite(setupFolder.string())) return paths;

    const fs::path userRoot = fs::path(env.configHome) / "kxr10wlt";
    // named like the program folder, so that versions installed side by side keep theirs apart
    const fs::path userProgram = userRoot / fs::weakly_canonical(program, ec).filename();
    // Errors from creating folders are ignored; a later write then fails and a missing file reads
    // as its defaults.
    fs::create_directories(userRoot / "language", ec);
    fs::create_directories(userProgram, ec);
    seedFrom(root / "language" / "mysetup.ini", userRoot / "language" / "mysetup.ini");
    for (const char* name : kProgramSettingsFiles)
        seedFrom(program / name, userProgram / name);
    paths.settingsRoot = userRoot.string();
    paths.settingsFolder = userProgram.string();
    paths.settingsPerUser = true;
    return paths;
}

namespace {
std::string join(const std::string& folder, const char* a, const char* b = nullptr) {
    fs::path p = fs::path(folder) / a;
    if (b) p /= b;
    return p.string();
}
// Paths filled in by hand (tests) may leave the settings folders empty.
const std::string& ownRoot(const Paths& p) {
    return p.settingsRoot.empty() ? p.rootFolder : p.settingsRoot;
}
const std::string& ownFolder(const Paths& p) {
    return p.settingsFolder.empty() ? p.programFolder : p.settingsFolder;
}
} // namespace

std::string Paths::mySetupIni() const {
    return join(ownRoot(*this), "language", "mysetup.ini");
}
// The version table, language folder and Init folder are always read from the installation, never
// from the per-user folder.
std::string Paths::versionIni() const {
    return join(rootFolder, "Version.ini");
}
std::string Paths::settingIni() const {
    return join(ownFolder(*this), "Setting.ini");
}
std::string Paths::habitIni() const {
    return join(ownFolder(*this), "Habit.ini");
}
std::string Paths::batchFunIni() const {
    return join(ownFolder(*this), "BatchFun.ini");
}
std::string Paths::testDataIni() const {
    return join(ownFolder(*this), "TestData.ini");
}
std::string Paths::languageDir() const {
    return join(programFolder, "language");
}
std::string Paths::initDir() const {
    return join(programFolder, "Init");
}

// --- mysetup.ini ----------------------------------------------------------------------

namespace {

constexpr const char* kSetupSection = "language";

// Boolean text as the installation writes it: "True"/"False" or a number (non-zero true).
bool booleanText(const std::string& text) {
    // Case-insensitive: "TRUE" is true, "0" is false, "-1" is true, and "12abc" is false because
    // the whole text must be a number.
    std::string t = text;
    for (char& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    if (t.empty() || t == "false") return false;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    return end != t.c_str() && *end == '\0' && v != 0;
}

} // namespace

MySetup ReadMySetup(const Paths& paths) {
    const std::string file = paths.mySetupIni();
    MySetup s;
    s.IsFirstRun = booleanText(ProfileFile::Get(file, kSetupSection, "IsFirstRun"));
    // Missing keys give these defaults, such as port 1 and language 0.
    s.comPort = ProfileFile::GetInt(file, kSetupSection, "comPort", 1);
    s.Handshaking = ProfileFile::GetInt(file, kSetupSection, "Handshaking", 0);
    s.StopBit = ProfileFile::GetInt(file, kSetupSection, "StopBit", 0);
    s.Lock = ProfileFile::GetInt(file, kSetupSection, "Lock", 0);
    s.Factory = ProfileFile::GetInt(file, kSetupSection, "Factory", 0);
    s.CurrentLanguage = ProfileFile::GetInt(file, kSetupSection, "CurrentLanguage", 0);
    return s;
}

bool WriteMySetupKey(const Paths& paths, const std::string& key, int value) {
    fs::path file(paths.mySetupIni());
    std::error_code ec;
    // Creates the language folder first, since the per-user root may not hold it yet.
    fs::create_directories(file.parent_path(), ec);
    return ProfileFile::Set(file.string(), kSetupSection, key, std::to_string(value));
}

// --- fixed-size records ---------------------------------------------------------------

namespace {

// Record 1 of a random-access file: the first n bytes, or nothing when the file is
// missing or shorter.
std::optional<Bytes> readRecord(const std::string& path, std::size_t n) {
    auto bytes = ReadFileHead(path, n);
    // A longer file still gives its first n bytes; only a missing or shorter file gives nothing.
    if (!bytes || bytes->size() != n) return std::nullopt;
    return bytes;
}

Integer getInt16(const Bytes& b, std::size_t at) {
    // Little-endian: bytes 0x01 then 0x02 give 0x0201.
    return static_cast<Integer>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

void putInt16(Bytes& b, Integer v) {
    auto u = static_cast<std::uint16_t>(v);
    // Appends low byte then high byte, so the order of calls sets the record layout.
    b.push_back(static_cast<std::uint8_t>(u & 0xFF));
    b.push_back(static_cast<std::uint8_t>(u >> 8));
}

} // namespace

std::array<Byte, 4> ReadSettingFlags(const Paths& paths) {
    // A missing or short file leaves all four flags zero.
    std::array<Byte, 4> flags{};
    if (auto b = readRecord(paths.settingIni(), flags.size())) std::copy(b->begin(), b->end(), flags.begin());
    return flags;
}

bool WriteSettingFlags(const Paths& paths, const std::array<Byte, 4>& flags) {
    return WriteFileAtomic(paths.settingIni(), Bytes(flags.begin(), flags.end()));
}

HabitSet ReadHabits(const Paths& paths) {
    HabitSet h;
    // Five 16-bit values at offsets 0, 2, 4, 6 and 8; a file under 10 bytes leaves every habit at
    // its default.
    if (auto b = readRecord(paths.habitIni(), 10)) {
        h.PasteNoAsk = getInt16(*b, 0);
        h.PasteInsert = getInt16(*b, 2);
        h.DeleteNoAsk = getInt16(*b, 4);
        h.DeleteRemoves = getInt16(*b, 6);
        h.UseOffset = getInt16(*b, 8);
    }
    return h;
}

bool WriteHabits(const Paths& paths, const HabitSet& habits) {
    Bytes b;
    // Written in the same order as the read offsets, so a written file reads back the same values.
    for (Integer v :
         {habits.PasteNoAsk, habits.PasteInsert, habits.DeleteNoAsk, habits.DeleteRemoves, habits.UseOffset})
        putInt16(b, v);
    return WriteFileAtomic(paths.habitIni(), b);
}

BatchItems LoadBatchItems(const Paths& paths) {
    BatchItems items;
    // Every item defaults to 1.
    items.fill(1);
    if (auto b = readRecord(paths.batchFunIni(), items.size())) {
        std::copy(b->begin(), b->end(), items.begin());
    } else if (!fs::exists(fs::path(paths.batchFunIni()))) {
        WriteBatchItems(paths, items); // a failed write only means the defaults apply again next time
    }
    return items;
}

bool WriteBatchItems(const Paths& paths, const BatchItems& items) {
    return WriteFileAtomic(paths.batchFunIni(), Bytes(items.begin(), items.end()));
}

// --- factory marker -------------------------------------------------------------------

bool CheckFactoryMarker(const Paths& paths) {
    // Only the first 128 bytes are examined: the marker must start the file, and anything past
    // those bytes is ignored.
    auto head = ReadFileHead(paths.testDataIni(), 128);
    if (!head) return false;
    const std::string marker = kFactoryMarkerText;
    if (head->size() < marker.size() || !std::equal(marker.begin(), marker.end(), head->begin()))
        return false;
    // after the marker only padding: blanks, NULs and line ends
    return std::all_of(
        head->begin() + static_cast<std::ptrdiff_t>(marker.size()), head->end(),
        [](std::uint8_t c) { return c == ' ' || c == '\0' || c == '\r' || c == '\n' || c == '\t'; });
}

// --- version table --------------------------------------------------------------------

namespace {

// Counts beyond this are a damaged Version.ini, not an installation.
constexpr int kMaxVersionEntries = 1000;

int entryCount(const std::string& file, const char* key) {
    // Negative counts read as 0 and huge ones as the limit, so a damaged file cannot drive the
    // loops below.
    return std::clamp(ProfileFile::GetInt(file, "Version", key, 0), 0, kMaxVersionEntries);
}

// V201 is shown as V2.01.
std::string dottedVersion(const std::string& v) {
    // "V201" becomes "V2" + "." + "01" = "V2.01"; text under four characters is returned
    // unchanged.
    if (v.size() < 4) return v;
    return v.substr(0, 2) + "." + v.substr(v.size() - 2);
}

} // namespace

void VersionTable::Load(const std::string& versionIniPath) {
    CurrentVersion = ProfileFile::Get(versionIniPath, "Version", "CurrentVersion");
    SoftVersions.clear();
    FirmPairs.clear();
    const int softCount = entryCount(versionIniPath, "SoftVersionCount");
    const int firmCount = entryCount(versionIniPath, "FirmVersionCount");
    // All entries are read once and looked up in memory instead of one file lookup per key.
    ProfileFile::Entries entries = ProfileFile::ReadAll(versionIniPath);
    auto value = [&](const char* section, const std::string& key) {
        auto it = entries.find({section, key});
        return it == entries.end() ? std::string() : it->second;
    };
    for (int i = 0; i < softCount; ++i)
        SoftVersions.push_back(value("soft", std::to_string(i) + "version"));
    for (int i = 0; i < firmCount; ++i) {
        // Each firm value holds two four-character versions back to back, soft then data:
        // "V201V105" gives "V201" and "V105".
        std::string pair = value("firm", std::to_string(i) + "firm");
        FirmPairs.push_back(pair.substr(0, std::min<std::size_t>(4, pair.size())));
        // Both halves are always pushed, even empty, so soft versions stay at even indexes and
        // data versions at odd ones.
        FirmPairs.push_back(pair.size() > 4 ? pair.substr(4, 4) : std::string());
    }
}

bool VersionTable::IsValidVersion(const std::string& text) {
    // After CutText the text must be "V" and three digits, as in "V201".
    const std::string v = CutText(text);
    return v.size() == 4 && v[0] == 'V' &&
           std::all_of(v.begin() + 1, v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool VersionTable::IsCompatible(const std::string& soft, const std::string& data) const {
    // The j + 1 bound stops before a trailing unpaired entry.
    for (std::size_t j = 0; j + 1 < FirmPairs.size(); j += 2)
        if (FirmPairs[j] == soft && FirmPairs[j + 1] == data) return true;
    return false;
}

std::string VersionTable::VersionFor(const std::string& data) const {
    // The first pair whose data version matches wins; no match gives empty text.
    for (std::size_t j = 0; j + 1 < FirmPairs.size(); j += 2)
        if (FirmPairs[j + 1] == data) return FirmPairs[j];
    return {};
}

std::string VersionTable::MismatchText(const Language& lang, const std::string& soft,
                                       const std::string& other, int kind) {
    return lang.LangText(9062) + "\r\n" + lang.LangText(kind == 1 ? 9064 : 9060) + " " +
           dottedVersion(other) + "\r\n" + lang.LangText(9061) + " " + dottedVersion(soft);
}

bool VersionTable::SwitchToVersion(const std::string& data, const Paths& paths, const std::string& exeName,
                                   Host& host) const {
    const std::string soft = VersionFor(data);
    // The sibling folder must look like a version folder: the name goes into a path.
    if (!soft.empty() && IsValidVersion(soft)) {
#ifdef _WIN32
        const std::string exe = exeName + ".exe";
#else
        const std::string exe = exeName;
#endif
        // The program is looked for in a sibling folder of the root named after the version, such
        // as root/V201/exe.
        const std::string program = (fs::path(paths.rootFolder) / soft / exe).string();
        // This process ends only after the other program has started.
        if (host.startProgram(program)) {
            host.terminate();
            return true;
        }
    }
    // Reached when no pair matches, the version text is not valid, or the program fails to start.
    host.message(9063, MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

} // namespace kx
