/*
 * Registers the channel table, edit dialog and list operations with the registry.
 */
#include "channels/channel_windows.h"

namespace kx {

void RegisterChannelWindows(WindowRegistry& registry) {
    RegisterChannelTable(registry);
    RegisterChannelEditDialog(registry);
    RegisterChannelListOps(registry);
}

} // namespace kx
