#pragma once
// The channel editing windows and operations, registered with the program.

namespace kx {

class WindowRegistry;

// frmCommChInfo, FrmCHInfoEdit, FrmHabits and the channel list operations.
void RegisterChannelWindows(WindowRegistry& registry);

// Each part registers its own; RegisterChannelWindows calls them all.
void RegisterChannelTable(WindowRegistry& registry);
void RegisterChannelEditDialog(WindowRegistry& registry);
void RegisterChannelListOps(WindowRegistry& registry);

} // namespace kx
