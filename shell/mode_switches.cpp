#include "shell/mode_switches.h"

#include "shell/window_manager.h"
#include "widgets/change_notifier.h"

namespace kx {

// Asks for the access code; true when it matched. Silent either way.
bool ModeSwitches::accessCodeAccepted() {
    AppState& st = ctx_.state;
    st.AccessCodeEntry.clear();
    st.AccessCodeMode = true;
    const std::optional<std::string> entry = ask_ ? ask_() : std::nullopt;
    st.AccessCodeEntry = entry.value_or(std::string());
    const bool match = AccessCodeMatches(st.AccessCodeEntry);
    st.AccessCodeEntry.clear();
    st.AccessCodeMode = false;
    return match;
}

bool ModeSwitches::SetFactoryMode(int value) {
    if (accessCodeAccepted()) SetFactorySwitch(ctx_, value);
    return ctx_.state.FactorySwitch != 0;
}

bool ModeSwitches::SetLockMode(int value) {
    if (!accessCodeAccepted()) return ctx_.state.LockSwitch != 0;
    // Editors take the lock when they open, so every open one goes.
    if ((value != 0 ? 1 : 0) != ctx_.state.LockSwitch) windows_.closeAll();
    if (SetLockSwitch(ctx_, value)) notifier_.notifyEditLock(ctx_.state.LockSwitch != 0);
    batchShown_ = true;
    return ctx_.state.LockSwitch != 0;
}

} // namespace kx
