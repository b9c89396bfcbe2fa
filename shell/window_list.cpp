// The windows behind the main window's commands, by form name. One line per window module:
// each module registers its factories, e.g.
//
//     registry.addEditor("FrmDTMF", WindowKind::Child, [](EditorContext& c) -> Editor* { return new
//     FrmDTMF(c); });
//
// Anything not registered is a command that does nothing yet.

#include "channels/channel_windows.h"
#include "service/radio_info_window.h"
#include "shell/shell_dialogs.h"
#include "widgets/window_registry.h"

namespace kx {

void RegisterProgramWindows(WindowRegistry& registry) {
    RegisterShellWindows(registry);
    RegisterServiceWindows(registry);
    RegisterChannelWindows(registry);
}

} // namespace kx
