/*
 * Works on a Document's channel list, an array of CHInfo records filled up to CHCount in any
 * order, and finds channels by CHNo with linear scans. Each operation that moves or removes
 * channels first checks the position and builds a FollowedRefs from the emergency and priority
 * references. It then renumbers or removes records, and finally hands FollowedRefs a mapping from
 * old to new channel numbers. That way each reference lands on the same channel, or on its nearest
 * replacement when the channel is gone.
 */
#include "model/channel_list.h"

#include <array>
#include <stdexcept>

namespace kx {

namespace {

// CHCount checked against the list, so that a damaged document stops an operation before
// it changed anything.
int CheckedCount(const Document& doc) {
    const int n = doc.RadioData.CHCount;
    if (n < 0 || n > kMaxChannels) throw std::out_of_range("CHCount outside the channel list");
    return n;
}

int IndexOf(const Document& doc, int chNo) {
    const int n = CheckedCount(doc);
    for (int i = 0; i < n; ++i)
        if (doc.RadioData.CHList.at(static_cast<std::size_t>(i)).CHNo == chNo) return i;
    return -1;
}

CHInfo& At(Document& doc, int index) {
    return doc.RadioData.CHList.at(static_cast<std::size_t>(index));
}

void RemoveAt(Document& doc, int index) {
    const int n = CheckedCount(doc);
    if (index < 0 || index >= n) throw std::out_of_range("channel index outside the list");
    doc.DeleteChannelAt(index);
}

// The smallest channel of a group (1..8), else the smallest of all, else 0: where a
// reference to a channel that went away lands.
int NearestChannel(const Document& doc, int group) {
    // Unlike ResolveGroupCH it never looks for an exact position, since the channel it stands in
    // for is gone. Example: with channels 3, 20 and 25, group 2 gives 20, group 5 gives 3, and an
    // empty list gives 0.
    const int n = CheckedCount(doc);
    int inGroup = 0;
    int overall = 0;
    for (int i = 0; i < n; ++i) {
        const int no = doc.RadioData.CHList.at(static_cast<std::size_t>(i)).CHNo;
        if (no < 1) continue;
        if (overall == 0 || no < overall) overall = no;
        if ((no - 1) / kChannelsPerGroup + 1 == group && (inGroup == 0 || no < inGroup)) inGroup = no;
    }
    return inGroup != 0 ? inGroup : overall;
}

// The three channel references of the settings, remembered by the channel they name
// before an operation and put back on that channel (or its nearest replacement) after it.
class FollowedRefs {
  public:
    explicit FollowedRefs(Document& doc) : doc_(doc) {
        FeatureSet& f = doc.RadioData.Features;
        refs_ = {{{&f.AlertSet.EmgGroup, &f.AlertSet.EmgCH, 0},
                  {&f.ScanSet.Pri1Group, &f.ScanSet.Pri1CH, 0},
                  {&f.ScanSet.Pri2Group, &f.ScanSet.Pri2CH, 0}}};
        for (Ref& r : refs_) {
            const int g = *r.group;
            const int c = *r.ch;
            if (g < 1 || g > kChannelGroups || c < 1 || c > kChannelsPerGroup) continue;
            // Group and position are 1-based here, so group 2, position 3 is channel 19.
            const int no = (g - 1) * kChannelsPerGroup + c;
            if (IndexOf(doc, no) >= 0) r.chNo = no;
        }
    }

    // newNumber(old) gives the channel's number after the operation, or 0 when it is gone.
    template <class NewNumber> void apply(NewNumber newNumber) {
        for (Ref& r : refs_) {
            if (r.chNo == 0) continue; // not on a channel: RefreshGroupRefs decides
            int no = newNumber(r.chNo);
            // The nearest channel is searched in the reference's old group after the operation, so
            // it only sees channels that still exist. When the list holds no channel, both bytes
            // become 0.
            if (no == 0) no = NearestChannel(doc_, (r.chNo - 1) / kChannelsPerGroup + 1);
            *r.group = no == 0 ? 0 : static_cast<Byte>((no - 1) / kChannelsPerGroup + 1);
            *r.ch = no == 0 ? 0 : static_cast<Byte>((no - 1) % kChannelsPerGroup + 1);
        }
    }

  private:
    struct Ref {
        Byte* group;
        Byte* ch;
        int chNo;
    };
    Document& doc_;
    std::array<Ref, 3> refs_;
};

} // namespace

bool CanCutCopy(const Document& doc, int chNo) {
    const int index = IndexOf(doc, chNo);
    if (index < 0) return false;
    const CHInfo& ch = doc.RadioData.CHList.at(static_cast<std::size_t>(index));
    const std::string rx = ch.RxFre.cut();
    return !rx.empty() && rx != "FFFFFFFF" && ch.IsEmpty == 0;
}

bool CopyChannel(const Document& doc, int pos, int group, ChannelClipboard& clip) {
    if (!IsChannelPosition(pos, group)) return false;
    const int index = IndexOf(doc, ChannelNumberAt(pos, group));
    if (index < 0) return false;
    // The whole record is copied, CHNo included; PasteChannel later overwrites the number with the
    // target position's.
    clip.CHClip = doc.RadioData.CHList.at(static_cast<std::size_t>(index));
    clip.CHClipValid = true;
    return true;
}

bool IsLastChannel(const Document& doc, int pos, int group) {
    return IsChannelPosition(pos, group) && CheckedCount(doc) == 1 &&
           IndexOf(doc, ChannelNumberAt(pos, group)) >= 0;
}

bool GroupEndOccupied(const Document& doc, int group) {
    return IsChannelPosition(kChannelsPerGroup, group) &&
           IndexOf(doc, ChannelNumberAt(kChannelsPerGroup, group)) >= 0;
}

void ClearChannel(Document& doc, int pos, int group) {
    if (!IsChannelPosition(pos, group)) return;
    const int chNo = ChannelNumberAt(pos, group);
    const int index = IndexOf(doc, chNo);
    if (index < 0) return;
    // The references are recorded before the removal, while the channel they may name still
    // exists; afterwards a reference to it moves to the nearest channel.
    FollowedRefs refs(doc);
    RemoveAt(doc, index);
    refs.apply([chNo](int no) { return no == chNo ? 0 : no; });
}

void ShiftDown(Document& doc, int pos, int group) {
    if (!IsChannelPosition(pos, group)) return;
    FollowedRefs refs(doc);
    // Example: pos 5 in group 1 gives first 21 and last 32; channel 32 is removed and channels
    // 21..31 become 22..32, leaving 21 free.
    const int last = ChannelNumberAt(kChannelsPerGroup, group);
    const int lastIndex = IndexOf(doc, last);
    // The last channel is removed before the renumbering so that channel 31 becoming 32 never
    // meets an existing 32.
    if (lastIndex >= 0) RemoveAt(doc, lastIndex);
    const int first = ChannelNumberAt(pos, group);
    // The count is read after the removal, since RemoveAt lowered CHCount and cleared the old last
    // slot.
    const int n = CheckedCount(doc);
    for (int i = 0; i < n; ++i) {
        CHInfo& ch = At(doc, i);
        if (ch.CHNo >= first && ch.CHNo < last) ++ch.CHNo;
    }
    refs.apply([first, last](int no) { return no == last ? 0 : (no >= first && no < last ? no + 1 : no); });
}

void ShiftUp(Document& doc, int pos, int group) {
    if (!IsChannelPosition(pos, group)) return;
    FollowedRefs refs(doc);
    const int after = ChannelNumberAt(pos, group);
    const int last = ChannelNumberAt(kChannelsPerGroup, group);
    const int n = CheckedCount(doc);
    // A channel still at pos would be doubled by the move; the caller clears it first.
    if (after < last && IndexOf(doc, after) >= 0 && IndexOf(doc, after + 1) >= 0)
        throw std::logic_error("closing a gap that is not empty");
    for (int i = 0; i < n; ++i) {
        CHInfo& ch = At(doc, i);
        if (ch.CHNo > after && ch.CHNo <= last) --ch.CHNo;
    }
    refs.apply([after, last](int no) { return no > after && no <= last ? no - 1 : no; });
}

void InsertChannel(Document& doc, int pos, int group) {
    ShiftDown(doc, pos, group);
    ClearChannel(doc, pos, group);
}

bool PasteChannel(Document& doc, int pos, int group, const ChannelClipboard& clip) {
    if (!IsChannelPosition(pos, group) || !clip.CHClipValid) return false;
    const int chNo = ChannelNumberAt(pos, group);
    // Pasting a record marked empty clears the target position and returns true even when it held
    // nothing; only the document's last channel is kept.
    if (clip.CHClip.IsEmpty != 0) {
        if (IsLastChannel(doc, pos, group)) return false;
        ClearChannel(doc, pos, group);
        return true;
    }
    const int index = IndexOf(doc, chNo);
    if (index >= 0) {
        At(doc, index) = clip.CHClip;
        At(doc, index).CHNo = static_cast<Integer>(chNo);
        return true;
    }
    const int n = CheckedCount(doc);
    if (n >= kMaxChannels) return false;
    // New records go to the end of the list; the list is not kept sorted by number.
    At(doc, n) = clip.CHClip;
    At(doc, n).CHNo = static_cast<Integer>(chNo);
    doc.RadioData.CHCount = static_cast<Integer>(n + 1);
    return true;
}

int MoveTarget(int pos, int direction) {
    const int target = pos + direction;
    // Wraps around the group: pos 1 moving up (-1) reaches 16, and pos 16 moving down (+1) reaches
    // 1.
    if (target < 1) return kChannelsPerGroup;
    if (target > kChannelsPerGroup) return 1;
    return target;
}

void SwapChannels(Document& doc, int pos, int target, int group) {
    if (!IsChannelPosition(pos, group) || !IsChannelPosition(target, group) || pos == target) return;
    const int a = ChannelNumberAt(pos, group);
    const int b = ChannelNumberAt(target, group);
    FollowedRefs refs(doc);
    // Both indices are found before any CHNo changes; looking up b after a was renumbered to b
    // would find the moved channel instead.
    const int ia = IndexOf(doc, a);
    const int ib = IndexOf(doc, b);
    if (ia >= 0) At(doc, ia).CHNo = static_cast<Integer>(b);
    if (ib >= 0) At(doc, ib).CHNo = static_cast<Integer>(a);
    refs.apply([a, b](int no) { return no == a ? b : (no == b ? a : no); });
}

} // namespace kx
