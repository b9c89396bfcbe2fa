#pragma once
// Whole-channel operations inside one group of 16: the channel clipboard, paste, clear,
// insert (shift down), close the gap (shift up) and the swap behind move up and down.
//
// A channel is addressed as in the channel windows: a position 1..16 and a group index
// 0..7, channel number = group * 16 + position. Nothing here crosses a group. These are
// the plain list rules without questions or habits: the window module asks the user and
// then calls them. None of them tells the observer; the caller redraws once at the end.
//
// The emergency and priority references (AlertSet.EmgGroup/EmgCH, ScanSet.Pri1/Pri2) name
// a channel by group 1..8 and position 1..16. A reference that names an existing channel
// follows that channel when it changes position; a reference to a channel that goes away
// takes the nearest channel the way ResolveGroupCH finds one. Document::RefreshGroupRefs
// afterwards then finds every reference on an existing channel.
//
// The operations index the list through bounds-checked access: a document whose CHCount
// lies outside 0..128 makes them throw std::out_of_range before anything changed.

#include "model/document.h"

namespace kx {

constexpr int kChannelsPerGroup = 16;
constexpr int kChannelGroups = kMaxChannels / kChannelsPerGroup;

// The one-record channel clipboard (CHClip, CHClipValid). Invalid until a copy found a channel.
struct ChannelClipboard {
    CHInfo CHClip;
    bool CHClipValid = false;
};

// Channel number of a position 1..16 in group 0..7.
constexpr int ChannelNumberAt(int pos, int group) {
    return group * kChannelsPerGroup + pos;
}

// True when pos is 1..16 and group 0..7.
constexpr bool IsChannelPosition(int pos, int group) {
    return pos >= 1 && pos <= kChannelsPerGroup && group >= 0 && group < kChannelGroups;
}

// CanCutCopy: the first channel with that number has a receive frequency (its cut value
// neither "" nor "FFFFFFFF") and is not marked empty.
bool CanCutCopy(const Document& doc, int chNo);

// CopyChannel: the channel at the position goes to the clipboard. Returns false, leaving
// the clipboard as it was, when the position holds no channel.
bool CopyChannel(const Document& doc, int pos, int group, ChannelClipboard& clip);

// True when removing the channel at the position would leave the document without a
// channel: it is the only one.
bool IsLastChannel(const Document& doc, int pos, int group);

// True when position 16 of the group holds a channel (an insert would push it out).
bool GroupEndOccupied(const Document& doc, int group);

// ClearChannel: removes the channel at the position, if any; the list entries after it
// move up and CHCount drops by one. References to it move to the nearest channel.
void ClearChannel(Document& doc, int pos, int group);

// ShiftDown: the channels at positions pos..15 move one position down; the channel at
// position 16 is removed. Position pos is then free.
void ShiftDown(Document& doc, int pos, int group);

// ShiftUp: the channels after pos (pos < position <= 16) move one position up.
void ShiftUp(Document& doc, int pos, int group);

// InsertChannel: ShiftDown, then ClearChannel - the position is empty afterwards.
void InsertChannel(Document& doc, int pos, int group);

// PasteChannel: the clipboard's channel lands at the position with the position's number,
// overwriting all fields of a channel there or appended (CHCount + 1). A clipboard record
// marked empty removes the channel there instead, unless it is the document's last one.
// Returns false when the list is full and nothing changed.
bool PasteChannel(Document& doc, int pos, int group, const ChannelClipboard& clip);

// The position a move up (-1) or down (+1) reaches: 1 above 16, 16 below 1.
int MoveTarget(int pos, int direction);

// The channels at pos and target change places; an empty position simply changes places
// with a channel. References follow the channels.
void SwapChannels(Document& doc, int pos, int target, int group);

} // namespace kx
