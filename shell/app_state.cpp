#include "shell/app_state.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "storage/datafile.h"

namespace kx {

AppContext::AppContext(Host& host, const std::string& programFolder)
    : paths(Paths::ForProgramFolder(programFolder)), language(programFolder), document(host) {}

AppContext::AppContext(const HostFactory& makeHost, const std::string& programFolder)
    : paths(Paths::ForProgramFolder(programFolder)), language(programFolder), ownHost_(makeHost(language)),
      document(*ownHost_) {}

int DefaultLanguage(int systemLocale, bool factoryMarker) {
    if (!factoryMarker) return 1;
    return systemLocale == kLocaleChinese ? 2 : 1;
}

std::string HelpBookName(int language) {
    return language == 2 ? "KX_R10WLT_C" : "KX_R10WLT_E";
}

namespace {

void UseLanguage(AppContext& ctx, int language) {
    ctx.state.CurrentLanguage = language;
    ctx.language.setLanguage(language);
    ctx.state.HelpFolder = ctx.paths.programFolder + "/" + HelpBookName(language);
}

} // namespace

void ResetDocument(AppContext& ctx) {
    Document& doc = ctx.document;
    doc.InitNewData();
    LoadTemplate(doc, ctx.paths, ctx.language);
}

void RunStartUp(AppContext& ctx, const StartUpEnvironment& env) {
    AppState& st = ctx.state;
    Document& doc = ctx.document;

    // 1. The factory marker; the calibration bytes start cleared.
    doc.TestData = {};
    doc.SavedTestData = {};
    st.FactoryMarker = CheckFactoryMarker(ctx.paths);

    // 2. The version table shared by the installed versions.
    ctx.versions.Load(ctx.paths.versionIni());

    // 3. Default language, and the model the program starts with.
    const int defaultLanguage = DefaultLanguage(env.systemLocale, st.FactoryMarker);
    UseLanguage(ctx, defaultLanguage);
    st.UILanguage = defaultLanguage;
    doc.ModelCode = "KX517";
    doc.BandText = "446 - 447 MHz";
    doc.CalcBandLimit();

    // 4. Numbers are parsed and formatted with "." for the whole run. The core never asks
    // the locale (it uses its own conversions), and on Linux the C library starts in the
    // "C" locale, so nothing of the user's settings has to be changed or put back here.

    // 5. The serial port dialog only cares about one old Windows release; elsewhere this
    // is false.
    st.IsVistaOS = env.osVersionKnown && env.osIsVista;
    if (!env.osVersionKnown) doc.host().messageText("未知操作系统", MsgIcon::Information, MsgButtons::Ok);

    // 6. mysetup.ini.
    st.ComPortNo = 1;
    const MySetup setup = ReadMySetup(ctx.paths);
    st.ComPortNo = setup.comPort;
    st.Handshaking = setup.Handshaking;
    st.StopBit = setup.StopBit;
    st.LockSwitch = setup.Lock != 0 ? 1 : 0;
    st.FactorySwitch = setup.Factory != 0 ? 1 : 0;
    doc.FactoryMode = st.FactoryMarker && st.FactorySwitch != 0;

    // 7. The stored language wins after the first run; UILanguage keeps the default so the
    // main window relabels itself once when it first becomes active.
    if (setup.IsFirstRun) {
        WriteMySetupKey(ctx.paths, "IsFirstRun", 0);
    } else if (setup.CurrentLanguage == 1 || setup.CurrentLanguage == 2) {
        UseLanguage(ctx, setup.CurrentLanguage);
    }

    // 8.
    WriteMySetupKey(ctx.paths, "comPort", st.ComPortNo);
    WriteMySetupKey(ctx.paths, "CurrentLanguage", st.CurrentLanguage);

    // 9.
    ResetDocument(ctx);

    // 10 and 11. The help book follows CurrentLanguage; the title stays for the whole run.
    UseLanguage(ctx, st.CurrentLanguage);
    st.AppTitle = ctx.language.LangText(12000);

    // 12. Batch switches, radio option flags, habits. The offset view never survives a
    // restart.
    st.BatchFun = LoadBatchItems(ctx.paths);
    doc.SetFlags = ReadSettingFlags(ctx.paths);
    doc.Habits = ReadHabits(ctx.paths);
    doc.Habits.UseOffset = 0;
    st.ComputerName = env.computerName;
}

std::string BareFileName(const std::string& path) {
    const auto pos = path.find_last_of("\\/");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string CaptionText(const Language& lang, const std::string& modelDisplayName,
                        const std::string& bandText, const std::string& docFileName) {
    return lang.LangText(12000) + "[" + modelDisplayName + ":" + bandText + "]" + "[" + lang.LangText(12009) +
           ":" + BareFileName(docFileName) + "]";
}

void ApplyLanguageChoice(AppContext& ctx, int chosenLanguage) {
    if ((chosenLanguage == 1 || chosenLanguage == 2) && chosenLanguage != ctx.state.CurrentLanguage) {
        ctx.state.UILanguage = ctx.state.CurrentLanguage;
        UseLanguage(ctx, chosenLanguage);
    }
    WriteMySetupKey(ctx.paths, "CurrentLanguage", ctx.state.CurrentLanguage);
}

bool TakeLanguageChange(AppState& state) {
    if (state.UILanguage == state.CurrentLanguage) return false;
    state.UILanguage = state.CurrentLanguage;
    return true;
}

const std::vector<std::string>& DeveloperWorkstations() {
    static const std::vector<std::string> names{"kx-dev", "kx-bench"};
    return names;
}

bool IsDeveloperWorkstation(const std::string& computerName) {
    std::string lower = computerName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(DeveloperWorkstations().begin(), DeveloperWorkstations().end(),
                       [&](const std::string& name) { return lower.find(name) != std::string::npos; });
}

void ApplyMainWindowLoad(AppContext& ctx) {
    AppState& state = ctx.state;
    if (state.FactoryMarker) {
        if (state.FactorySwitch == 0) ctx.document.FactoryMode = false;
    } else {
        // The file keeps its values; this run simply acts as if both were off.
        state.LockSwitch = 0;
        state.FactorySwitch = 0;
        ctx.document.FactoryMode = false;
    }
}

bool AccessCodeMatches(const std::string& entry) {
    return entry == kAccessCode;
}

void SetFactorySwitch(AppContext& ctx, int value) {
    ctx.state.FactorySwitch = value != 0 ? 1 : 0;
    ctx.document.FactoryMode = value != 0;
    WriteMySetupKey(ctx.paths, "Factory", ctx.state.FactorySwitch);
}

bool SetLockSwitch(AppContext& ctx, int value) {
    const int newValue = value != 0 ? 1 : 0;
    const bool changed = newValue != ctx.state.LockSwitch;
    ctx.state.LockSwitch = newValue;
    WriteMySetupKey(ctx.paths, "Lock", newValue);
    return changed;
}

ChannelOp ChannelOpFor(int code) {
    if (code < 1 || code > 8) return ChannelOp::None;
    return static_cast<ChannelOp>(code);
}

bool RefreshesGroupRefs(ChannelOp op) {
    return op != ChannelOp::None && op != ChannelOp::Copy && op != ChannelOp::Habits;
}

} // namespace kx
