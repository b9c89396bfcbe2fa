#pragma once
// ModCHEdit: the channel clipboard and the seven channel list operations with their habits.

#include "widgets/editor.h"

namespace kx {

// Enables the channel commands for the channel at AppState::CurGroup/CurRow: Cut, Copy and
// Delete only on a channel, Paste only with a channel on the clipboard (through
// EditorHost::setCommandEnabled). The channel table calls it whenever its current row or
// that row's channel changes.
void UpdateChannelEditCommands(EditorContext& ctx);

} // namespace kx
