// The windows behind the main window's commands, by form name. One line per window:
//
//     registry.add("FrmDTMF", WindowKind::Child, [](FrmMain& m) -> QWidget* { return new FrmDTMF(m); });
//
// Child windows open inside the main window (one instance each); modal ones are QDialogs
// run over it. The radio link plugs its commands into registry.link, the channel list
// operations into registry.setChannelOp(code, ...). Anything not registered here is a
// command that does nothing yet.

#include "shell/main_window.h"
#include "shell/window_registry.h"

namespace kx {

void RegisterProgramWindows(WindowRegistry& registry) {
    (void)registry;
}

} // namespace kx
