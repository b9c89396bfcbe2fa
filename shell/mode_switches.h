#pragma once
// The factory switch and the edit lock, both guarded by the access code.
//
// The switches change the application state and its stored keys; what the main window
// shows follows from the state (the command table's rules), and the open editors follow
// the lock through the change notice.

#include <functional>
#include <optional>
#include <string>

#include "shell/app_state.h"

namespace kx {

class ChangeNotifier;
class WindowManager;

class ModeSwitches {
  public:
    using AskAccessCode = std::function<std::optional<std::string>()>;
    ModeSwitches(AppContext& ctx, ChangeNotifier& notifier, WindowManager& windows)
        : ctx_(ctx), notifier_(notifier), windows_(windows) {}

    // The password dialog in access-code mode; the program's default is set by the main window.
    void setAskAccessCode(AskAccessCode ask) { ask_ = std::move(ask); }

    // btnFactory clicked; value is the button's new state. Without the access code nothing
    // changes. Returns the switch's state afterwards.
    bool SetFactoryMode(int value);
    // btnLock clicked. A change of the lock closes every editor (they apply the lock when
    // they open) and brings out the batch set while the lock is off.
    bool SetLockMode(int value);
    // The batch set has been brought out by the lock switch.
    bool batchShown() const { return batchShown_; }

  private:
    bool accessCodeAccepted();

    AppContext& ctx_;
    ChangeNotifier& notifier_;
    WindowManager& windows_;
    AskAccessCode ask_;
    bool batchShown_ = false;
};

} // namespace kx
