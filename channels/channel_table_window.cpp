#include "channels/channel_windows.h"
#include "widgets/window_registry.h"

namespace kx {

void RegisterChannelTable(WindowRegistry& registry) {
    (void)registry;
}

} // namespace kx
