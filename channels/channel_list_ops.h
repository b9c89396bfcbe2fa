#pragma once
// ModCHEdit: the channel clipboard and the seven channel list operations with their habits.
//
// The shell runs an operation on the channel at AppState::CurGroup/CurRow once every open
// editor has committed (channel op codes 1..7: cut, copy, paste, insert, delete, move up,
// move down) and re-derives the group references afterwards. The list rules themselves
// live in model/channel_list.h; this module asks the user (FrmMsgConfirm, the habits, the
// warnings), tells the windows what changed, moves the cursor and keeps the commands'
// enabling. A failure inside an operation restores the document, shows the operation's
// name in a message box and returns.

#include "model/channel_list.h"
#include "widgets/editor.h"

namespace kx {

class WindowRegistry;

// Enables the channel commands for the channel at AppState::CurGroup/CurRow: Cut, Copy and
// Delete only on a channel, Paste only with a channel on the clipboard (through
// EditorHost::setCommandEnabled). The channel table calls it whenever its current row or
// that row's channel changes.
void UpdateChannelEditCommands(EditorContext& ctx);

// The channel clipboard of this run; invalid at start.
ChannelClipboard& ChannelClip();

// Runs channel op code 1..7 on the current channel; other codes do nothing.
void RunChannelOp(EditorContext& ctx, int code);

// Messages of the list operations.
constexpr int kMsgInsertDropsChannel = 28012; // position 16 holds a channel the insert pushes out
constexpr int kMsgKeepLastChannel = 28013;    // the only channel of the document stays

} // namespace kx
