#include "channels/channel_list_ops.h"

#include "channels/channel_windows.h"
#include "widgets/window_registry.h"

namespace kx {

void UpdateChannelEditCommands(EditorContext& ctx) {
    (void)ctx;
}

void RegisterChannelListOps(WindowRegistry& registry) {
    (void)registry;
}

} // namespace kx
