// The whole-channel list rules inside one group: each case starts from a group drawn as
// 16 letters ('.' an empty position) and expects another drawing afterwards. Groups 0 and
// 2 carry channels too and must come out untouched.

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

#include "fake_host.h"
#include "model/channel_list.h"

namespace kx {
namespace {

using test::FakeHost;

// Index of the group the drawings describe; the references store groups 1-based, so it is group 2
// there.
constexpr int kGroup = 1;

// Every letter is a channel whose receive frequency tells it apart.
std::string FreOf(char letter) {
    // 'A' gives "44610000" and 'B' "44610125", 125 apart per letter, so each letter up to 'Z'
    // ("44613125") has its own eight-digit receive frequency.
    return "446" + std::to_string(10000 + (letter - 'A') * 125);
}

// Shared by the three suites below: holds a document on a FakeHost and translates between
// 16-letter drawings and the document's channel list.
class ChannelListFixture {
  protected:
    FakeHost host;
    Document doc{host};

    // Rebuilds the list from scratch: channels 1, 2 and 40 of the other groups go in first, then
    // one entry per drawn letter at that position's channel number; '.' adds nothing.
    void draw(const std::string& group) {
        doc.RadioData.CHCount = 0;
        for (int no : {1, 2, 40})
            addChannel(no, 'a');
        for (int pos = 1; pos <= 16; ++pos)
            if (group[static_cast<std::size_t>(pos - 1)] != '.')
                addChannel(ChannelNumberAt(pos, kGroup), group[static_cast<std::size_t>(pos - 1)]);
    }
    // Appends at index CHCount without a bound check and resets the entry first so no field of an
    // earlier case survives; RxTone keeps the letter for drawing() to read back.
    void addChannel(int no, char letter) {
        CHInfo& ch = doc.RadioData.CHList[static_cast<std::size_t>(doc.RadioData.CHCount)];
        ch = CHInfo{};
        ch.CHNo = static_cast<Integer>(no);
        ch.RxFre.set(FreOf(letter));
        ch.RxTone = letter;
        ++doc.RadioData.CHCount;
    }
    // Looks each position up by channel number rather than by list index, so the result does not
    // depend on where the operations leave entries in CHList.
    std::string drawing() const {
        std::string out(16, '.');
        for (int pos = 1; pos <= 16; ++pos) {
            const int index = doc.FindChannel(ChannelNumberAt(pos, kGroup));
            if (index >= 0)
                out[static_cast<std::size_t>(pos - 1)] =
                    static_cast<char>(doc.RadioData.CHList[static_cast<std::size_t>(index)].RxTone);
        }
        return out;
    }
    // CHCount counts the used entries, their numbers are distinct, the other groups stay.
    void expectConsistent() const {
        // The set rejects a second insert of the same number, so any duplicate channel number
        // fails the check.
        std::set<int> numbers;
        for (int i = 0; i < doc.RadioData.CHCount; ++i)
            EXPECT_TRUE(numbers.insert(doc.RadioData.CHList[static_cast<std::size_t>(i)].CHNo).second);
        const std::string d = drawing();
        const auto letters = static_cast<int>(16 - std::count(d.begin(), d.end(), '.'));
        // The 3 outside channels plus one per visible letter must equal CHCount, so an entry left
        // behind where no group number finds it makes this fail.
        EXPECT_EQ(3 + letters, doc.RadioData.CHCount);
        for (int no : {1, 2, 40})
            EXPECT_GE(doc.FindChannel(no), 0) << no;
    }
};

// ClearCloseGap and PasteInsert are two-call sequences, tested as a user would run them.
enum class Op { Clear, ClearCloseGap, Insert, PasteOverwrite, PasteInsert, MoveUp, MoveDown };

// Runs one list operation on position `pos` of the fixture's group; the clipboard holds
// the channel drawn as 'Z'.
void apply(Document& doc, Op op, int pos) {
    // A fresh clipboard on every call holds the 'Z' channel and is marked valid, so each paste
    // case actually pastes, and its result must be true.
    ChannelClipboard clip;
    clip.CHClip.RxFre.set(FreOf('Z'));
    clip.CHClip.RxTone = 'Z';
    clip.CHClip.CHNo = 99;
    clip.CHClipValid = true;
    switch (op) {
    case Op::Clear:
        ClearChannel(doc, pos, kGroup);
        break;
    case Op::ClearCloseGap:
        ClearChannel(doc, pos, kGroup);
        // Closing the gap is ShiftUp at the same position after the clear; on an already empty
        // position the clear changes nothing and the shift alone moves the rest up, as
        // ClearCloseGapOnAnEmptyPosition shows.
        ShiftUp(doc, pos, kGroup);
        break;
    case Op::Insert:
        InsertChannel(doc, pos, kGroup);
        break;
    case Op::PasteOverwrite:
        EXPECT_TRUE(PasteChannel(doc, pos, kGroup, clip));
        break;
    case Op::PasteInsert:
        // The insert opens a gap at pos first, dropping position 16 of a full group, then the
        // paste fills that gap.
        InsertChannel(doc, pos, kGroup);
        EXPECT_TRUE(PasteChannel(doc, pos, kGroup, clip));
        break;
    case Op::MoveUp:
        // MoveTarget picks the neighbour and wraps: moving up from position 1 reaches 16, moving
        // down from 16 reaches 1.
        SwapChannels(doc, pos, MoveTarget(pos, -1), kGroup);
        break;
    case Op::MoveDown:
        SwapChannels(doc, pos, MoveTarget(pos, +1), kGroup);
        break;
    }
}

// One list case: the operation, its position 1..16, and the group drawn before and expected after.
struct ListCase {
    const char* name;
    Op op;
    int pos;
    const char* before;
    const char* after;
};

// 'Z' is the clipboard's channel.
const ListCase kListCases[] = {
    {"ClearLeavesTheGap", Op::Clear, 5, "ABCDEFGHIJKLMNOP", "ABCD.FGHIJKLMNOP"},
    {"ClearCloseGapMovesTheRestUp", Op::ClearCloseGap, 5, "ABCDEFGHIJKLMNOP", "ABCDFGHIJKLMNOP."},
    {"ClearCloseGapOnAnEmptyPosition", Op::ClearCloseGap, 2, "A.C.E...........", "AC.E............"},
    {"ClearCloseGapAtTheLastPosition", Op::ClearCloseGap, 16, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO."},
    {"InsertDropsPosition16", Op::Insert, 3, "ABCDEFGHIJKLMNOP", "AB.CDEFGHIJKLMNO"},
    {"InsertIntoAGroupWithRoom", Op::Insert, 1, "AB..............", ".AB............."},
    {"InsertAtPosition16", Op::Insert, 16, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO."},
    {"PasteOverwritesAndKeepsTheNumber", Op::PasteOverwrite, 4, "ABCDEF..........", "ABCZEF.........."},
    {"PasteOntoAnEmptyPositionAppends", Op::PasteOverwrite, 9, "ABC.............", "ABC.....Z......."},
    {"PasteInsertIntoAFullGroup", Op::PasteInsert, 3, "ABCDEFGHIJKLMNOP", "ABZCDEFGHIJKLMNO"},
    {"PasteInsertAtTheEnd", Op::PasteInsert, 16, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOZ"},
    {"MoveUpSwaps", Op::MoveUp, 5, "ABCDEFGH........", "ABCEDFGH........"},
    {"MoveUpAtPosition1SwapsWith16", Op::MoveUp, 1, "ABCDEFGHIJKLMNOP", "PBCDEFGHIJKLMNOA"},
    {"MoveDownAtPosition16SwapsWith1", Op::MoveDown, 16, "A..............P", "P..............A"},
    {"MoveDownOntoAnEmptyPosition", Op::MoveDown, 2, "AB..............", "A.B............."},
    {"MoveUpAnEmptyPosition", Op::MoveUp, 3, "AB..............", "A.B............."},
};

// The fixture supplies the document and drawing helpers, TestWithParam supplies GetParam.
class model_ChannelListRules : public ChannelListFixture, public ::testing::TestWithParam<ListCase> {};

TEST_P(model_ChannelListRules, GroupAfterTheOperation) {
    const ListCase& c = GetParam();
    // Draw, operate, compare the drawing, then check the count, distinct numbers and outside
    // channels.
    draw(c.before);
    apply(doc, c.op, c.pos);
    EXPECT_EQ(c.after, drawing());
    expectConsistent();
}

// Names each generated test after its case's name field; gtest needs these names unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, model_ChannelListRules, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reference that names a channel follows it; one whose channel goes away lands on the
// smallest channel of its group.
struct RefCase {
    const char* name;
    Op op;
    int pos;
    const char* before;
    int refPos;        // emergency reference: group 2 (index 1), this position
    int expectedGroup; // 1..8, 0 for none
    // Expected position inside expectedGroup.
    int expectedPos;
};

// For example, CloseGapMovesTheReferenceUp clears position 5 and shifts 6..16 up, so the reference
// to position 9 follows its channel to 8; in DroppedChannelsReferenceGoesToTheGroupsFirst the
// insert drops position 16 and its reference lands on A at 1; in
// LastChannelOfTheGroupGoneGoesToTheSmallestOverall the group empties and the reference goes to
// group 1, position 1.
const RefCase kRefCases[] = {
    {"MoveUpTakesTheReferenceAlong", Op::MoveUp, 5, "ABCDEFGH........", 5, 2, 4},
    {"MoveUpMovesTheSwappedChannelsReference", Op::MoveUp, 5, "ABCDEFGH........", 4, 2, 5},
    {"MoveUpAtTheTopWraps", Op::MoveUp, 1, "ABCDEFGHIJKLMNOP", 1, 2, 16},
    {"CloseGapMovesTheReferenceUp", Op::ClearCloseGap, 5, "ABCDEFGHIJKLMNOP", 9, 2, 8},
    {"DeletedChannelsReferenceGoesToTheGroupsFirst", Op::ClearCloseGap, 5, ".BCDEFGH........", 5, 2, 2},
    {"ClearedChannelsReferenceGoesToTheGroupsFirst", Op::Clear, 3, "..CDE...........", 3, 2, 4},
    {"InsertMovesTheReferenceDown", Op::Insert, 3, "ABCDEFGHIJKLMNOP", 10, 2, 11},
    {"ReferenceBeforeTheInsertStays", Op::Insert, 3, "ABCDEFGHIJKLMNOP", 2, 2, 2},
    {"DroppedChannelsReferenceGoesToTheGroupsFirst", Op::Insert, 3, "ABCDEFGHIJKLMNOP", 16, 2, 1},
    {"LastChannelOfTheGroupGoneGoesToTheSmallestOverall", Op::Clear, 7, "......G.........", 7, 1, 1},
};

class model_ChannelListRefs : public ChannelListFixture, public ::testing::TestWithParam<RefCase> {};

TEST_P(model_ChannelListRefs, ReferenceAfterTheOperation) {
    const RefCase& c = GetParam();
    draw(c.before);
    // The emergency and priority-1 references name the same position, so each case checks both
    // follow; priority 2 points outside the group as a control.
    AlertSetRec& alert = doc.RadioData.Features.AlertSet;
    ScanSetRec& scan = doc.RadioData.Features.ScanSet;
    // References count groups from 1, so group index kGroup is stored as kGroup + 1.
    alert.EmgGroup = kGroup + 1;
    alert.EmgCH = static_cast<Byte>(c.refPos);
    scan.Pri1Group = kGroup + 1;
    scan.Pri1CH = static_cast<Byte>(c.refPos);
    scan.Pri2Group = 1; // channel 2 in group 1, never touched
    scan.Pri2CH = 2;
    apply(doc, c.op, c.pos);
    doc.RefreshGroupRefs(); // what the shell runs afterwards changes nothing any more
    EXPECT_EQ(c.expectedGroup, alert.EmgGroup);
    EXPECT_EQ(c.expectedPos, alert.EmgCH);
    EXPECT_EQ(c.expectedGroup, scan.Pri1Group);
    EXPECT_EQ(c.expectedPos, scan.Pri1CH);
    EXPECT_EQ(1, scan.Pri2Group);
    EXPECT_EQ(2, scan.Pri2CH);
}

INSTANTIATE_TEST_SUITE_P(Cases, model_ChannelListRefs, ::testing::ValuesIn(kRefCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Plain fixture for the single tests that need no case table.
class model_ChannelList : public ChannelListFixture, public ::testing::Test {};

TEST_F(model_ChannelList, CopyFindsOnlyChannels) {
    draw("AB..............");
    ChannelClipboard clip;
    // Position 3 of the drawing is empty: the copy fails and leaves the clipboard invalid.
    EXPECT_FALSE(CopyChannel(doc, 3, kGroup, clip));
    EXPECT_FALSE(clip.CHClipValid);
    ASSERT_TRUE(CopyChannel(doc, 2, kGroup, clip));
    EXPECT_TRUE(clip.CHClipValid);
    EXPECT_EQ('B', clip.CHClip.RxTone);
    // Copying an empty position later leaves the clipboard as it was.
    EXPECT_FALSE(CopyChannel(doc, 5, kGroup, clip));
    EXPECT_EQ('B', clip.CHClip.RxTone);
}

TEST_F(model_ChannelList, CutCopyNeedsAFrequencyAndNoEmptyMark) {
    draw("ABC.............");
    EXPECT_TRUE(CanCutCopy(doc, ChannelNumberAt(1, kGroup)));
    EXPECT_FALSE(CanCutCopy(doc, ChannelNumberAt(4, kGroup)));
    // A receive frequency of FFFFFFFF counts as no frequency, so the channel cannot be cut or
    // copied.
    doc.RadioData.CHList[static_cast<std::size_t>(doc.FindChannel(ChannelNumberAt(2, kGroup)))].RxFre.set(
        "FFFFFFFF");
    EXPECT_FALSE(CanCutCopy(doc, ChannelNumberAt(2, kGroup)));
    // The empty mark blocks cut and copy even though the channel still has a frequency.
    doc.RadioData.CHList[static_cast<std::size_t>(doc.FindChannel(ChannelNumberAt(3, kGroup)))].IsEmpty = 1;
    EXPECT_FALSE(CanCutCopy(doc, ChannelNumberAt(3, kGroup)));
}

TEST_F(model_ChannelList, LastChannelAndFullGroupAreTold) {
    doc.RadioData.CHCount = 0;
    // Only position 16 of the group holds a channel, and no outside channels are added.
    addChannel(ChannelNumberAt(16, kGroup), 'P');
    EXPECT_TRUE(IsLastChannel(doc, 16, kGroup));
    EXPECT_FALSE(IsLastChannel(doc, 15, kGroup));
    // True although positions 1..15 are empty, so it looks at the group's last position rather
    // than counting channels.
    EXPECT_TRUE(GroupEndOccupied(doc, kGroup));
    EXPECT_FALSE(GroupEndOccupied(doc, kGroup + 1));
    // An empty-marked clipboard record would delete the last channel: it stays.
    ChannelClipboard clip;
    clip.CHClip.IsEmpty = 1;
    clip.CHClipValid = true;
    EXPECT_FALSE(PasteChannel(doc, 16, kGroup, clip));
    // CHCount still 1 shows the refused paste removed nothing.
    EXPECT_EQ(1, doc.RadioData.CHCount);
}

TEST_F(model_ChannelList, DamagedCountStopsBeforeAnyChange) {
    draw("ABCDEFGHIJKLMNOP");
    // Full copy of the radio data, compared with == after the failed calls.
    const RadioDataRec before = doc.RadioData;
    // A count of 200 makes both operations throw out_of_range; restoring the count afterwards lets
    // the comparison catch any other field they changed before throwing.
    doc.RadioData.CHCount = 200;
    EXPECT_THROW(InsertChannel(doc, 3, kGroup), std::out_of_range);
    EXPECT_THROW(SwapChannels(doc, 3, 4, kGroup), std::out_of_range);
    doc.RadioData.CHCount = before.CHCount;
    EXPECT_EQ(before, doc.RadioData);
}

} // namespace
} // namespace kx
