#pragma once
// The application state of one run and the start-up procedure that builds it.
//
// Everything here is plain C++: the main window only reads this state and forwards
// commands to it, so the rules about what is shown, which language is used and what the
// switches do can be exercised without a window toolkit. The start-up procedure runs
// before any window exists; the platform facts it needs (the system locale, whether the
// operating system version could be read) are passed in by the caller.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/document.h"
#include "storage/config.h"
#include "storage/lang.h"

namespace kx {

// The three digits that unlock the factory and edit-lock switches.
inline constexpr const char* kAccessCode = "846";

// Locale number of Chinese (PRC); any other system locale starts in English.
inline constexpr int kLocaleChinese = 0x804;

// Platform facts the start-up procedure needs; filled by platform/ in the program and by
// the tests directly.
struct StartUpEnvironment {
    int systemLocale = 0x409;   // locale number of the system default locale
    bool osVersionKnown = true; // false: the "unknown operating system" note is shown
    bool osIsVista = false;     // NT 6.0; never true off Windows
    std::string computerName;   // for the developer tools button
};

// Application state alive for the whole run.
struct AppState {
    int CurrentLanguage = 1; // 1 English, 2 Chinese
    int UILanguage = 1;      // language the main window last labelled itself in
    bool FactoryMarker = false;
    int FactorySwitch = 0;
    int LockSwitch = 0;
    bool IsVistaOS = false;
    int ComPortNo = 1;
    int Handshaking = 0;
    int StopBit = 0;
    std::string ComputerName;

    int PendingCHOp = 0;

    // The channel being edited, shared by the channel table, the channel edit dialog and the
    // channel list operations: group index 0..7, row 1..16, table column 1..9.
    int CurGroup = 0;
    int CurRow = 1;
    int CurCol = 1;
    bool AccessCodeMode = false;
    std::string AccessCodeEntry;

    std::string HelpFolder; // program folder + the help book of CurrentLanguage
    std::string AppTitle;   // text 12000 at start-up; names the geometry settings area

    BatchItems BatchFun{};
};

// Everything the start-up procedure reads and fills.
struct AppContext {
    // Creates the host that shows the messages; it may keep the language it is given.
    using HostFactory = std::function<std::unique_ptr<Host>(const Language&)>;

    // The document reports through an outside host (tests).
    AppContext(Host& host, const std::string& programFolder);
    // The context owns a host made for its own language (the program).
    AppContext(const HostFactory& makeHost, const std::string& programFolder);

    Paths paths;
    Language language;

  private:
    std::unique_ptr<Host> ownHost_; // before the document, which keeps a reference

  public:
    VersionTable versions;
    Document document;
    AppState state;
};

// Default language: Chinese for locale 0x804, English otherwise, and English whatever the
// locale without the factory marker.
int DefaultLanguage(int systemLocale, bool factoryMarker);

// "KX_R10WLT_C" for language 2, "KX_R10WLT_E" otherwise: the help book folder name.
std::string HelpBookName(int language);

// Runs start-up steps 1 to 12 on a fresh context. Messages that start-up shows go through
// the document's host. Returns normally in every case: broken files give their defaults.
void RunStartUp(AppContext& ctx, const StartUpEnvironment& env);

// Resets the document to its defaults: the new-document values seeded from the template.
void ResetDocument(AppContext& ctx);

// The part of a path after its last folder separator ("\" or "/"); the whole text when
// there is none.
std::string BareFileName(const std::string& path);

// The main window caption: text 12000 [display name:band][text 12009:file name].
std::string CaptionText(const Language& lang, const std::string& modelDisplayName,
                        const std::string& bandText, const std::string& docFileName);

// Language dialog OK: switches CurrentLanguage (remembering the old one in UILanguage when
// it changes) and the help book, and writes CurrentLanguage to mysetup.ini in every case.
void ApplyLanguageChoice(AppContext& ctx, int chosenLanguage);

// True when the main window has to relabel itself now that it is active; sets UILanguage
// to CurrentLanguage in that case.
bool TakeLanguageChange(AppState& state);

// --- what the main window shows ------------------------------------------------------

// Developer workstations: the memory view button is shown when the computer name contains
// one of these (compared without regard to case).
const std::vector<std::string>& DeveloperWorkstations();
bool IsDeveloperWorkstation(const std::string& computerName);

// Main window load steps 1 to 3: without the marker the switches count as 0 for the run
// (the ini file keeps its values), and the factory mode needs the factory switch.
void ApplyMainWindowLoad(AppContext& ctx);

// --- switches --------------------------------------------------------------------------

// True when the text the user typed in access-code mode is the access code.
bool AccessCodeMatches(const std::string& entry);

// Factory switch after a matching code: sets FactorySwitch and the document's FactoryMode
// and writes "Factory".
void SetFactorySwitch(AppContext& ctx, int value);
// Edit lock after a matching code: sets LockSwitch and writes "Lock". Returns true when the
// value changed, in which case every child window has to close.
bool SetLockSwitch(AppContext& ctx, int value);

// --- channel list commands ------------------------------------------------------------

// Queued channel list operations; the numbers are the PendingCHOp codes.
enum class ChannelOp {
    None = 0,
    Cut = 1,
    Copy = 2,
    Paste = 3,
    Insert = 4,
    Delete = 5,
    MoveUp = 6,
    MoveDown = 7,
    Habits = 8
};

// The operation a PendingCHOp code runs; None for codes outside 1..8.
ChannelOp ChannelOpFor(int code);
// Whether the channel references have to be re-derived after the operation.
bool RefreshesGroupRefs(ChannelOp op);

} // namespace kx
