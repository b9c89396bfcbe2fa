/*
 * Checks that an UndoHistory records each committed change to a Document as one step and restores
 * the whole DocumentState on undo and redo. The fixture builds a document holding one channel,
 * takes a snapshot and resets the history, so that state is both the bottom of the undo stack and
 * the state IsDataChanged compares against. Each test then edits doc directly and calls record.
 * undo and redo write an earlier or later state back into doc and return false when there is no
 * step to take.
 */
#include <gtest/gtest.h>

#include "fake_host.h"
#include "model/document.h"
#include "model/undo_history.h"

namespace kx {
namespace {

using test::FakeHost;

class model_UndoHistory : public ::testing::Test {
  protected:
    FakeHost host;
    // Members are built in declaration order, so host exists before doc takes it.
    Document doc{host};
    UndoHistory history;

    void SetUp() override {
        doc.setObserver(&host);
        doc.InitNewData();
        // Row 1 of group 1 is the document's only channel at the start, so channels added at rows
        // 2.. raise CHCount from 1.
        doc.SetChannelValue(0, 1, 1, "446.00625");
        doc.TakeSnapshot();
        // The reset comes after the snapshot, so the fresh history starts at the saved state with
        // nothing to undo or redo.
        history.reset(doc);
    }
    // A committed change: a channel at row 1.. of group 1, told to the history.
    void addChannel(int row) {
        doc.SetChannelValue(0, row, 1, "446.5");
        history.record(doc);
    }
};

TEST_F(model_UndoHistory, UndoAndRedoWalkTheStepsAndRestoreEveryRecord) {
    DocumentState start = DocumentState::Of(doc);
    addChannel(2);
    DocumentState afterChannel = DocumentState::Of(doc);
    // The second step changes three unrelated parts at once (file head flag, a test data byte, an
    // extra frequency), and one record must cover them all.
    doc.FileHead.Flag = static_cast<Byte>(doc.FileHead.Flag + 1);
    doc.TestData[3] = 0x5A;
    doc.TestFreExtra[1].RxFre.set("4460000");
    ASSERT_TRUE(history.record(doc));
    DocumentState afterSettings = DocumentState::Of(doc);
    EXPECT_EQ(history.undoSteps(), 2u);

    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(DocumentState::Of(doc), afterChannel);
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(DocumentState::Of(doc), start);
    EXPECT_FALSE(history.canUndo());
    // At the bottom of the stack undo returns false and leaves the document as it was.
    EXPECT_FALSE(history.undo(doc));
    EXPECT_EQ(DocumentState::Of(doc), start);

    EXPECT_EQ(history.redoSteps(), 2u);
    ASSERT_TRUE(history.redo(doc));
    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(DocumentState::Of(doc), afterSettings);
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo(doc));
}

TEST_F(model_UndoHistory, AnUnchangedDocumentKeepsNoStep) {
    // record returns false when the document equals the last recorded state, so a notice without a
    // change, or a repeated notice of one change, adds no step.
    EXPECT_FALSE(history.record(doc));
    addChannel(2);
    EXPECT_FALSE(history.record(doc)); // several notices of one change: one step
    EXPECT_EQ(history.undoSteps(), 1u);
}

TEST_F(model_UndoHistory, ANewChangeAfterUndoDropsTheRedoSteps) {
    addChannel(2);
    addChannel(3);
    // The undone channel 3 survives only as a redo step until the next record.
    history.undo(doc);
    ASSERT_TRUE(history.canRedo());
    addChannel(4);
    EXPECT_FALSE(history.canRedo());
    // The steps are channel 2 and channel 4, so undoing once leaves channels 1 and 2.
    EXPECT_EQ(history.undoSteps(), 2u);
    history.undo(doc);
    EXPECT_EQ(doc.RadioData.CHCount, 2);
    EXPECT_GE(doc.FindChannel(2), 0);
    EXPECT_LT(doc.FindChannel(3), 0);
}

TEST_F(model_UndoHistory, KeepsAtLeastAHundredStepsAndDropsTheOldest) {
    // Capacity 3: five records (rows 2..6) keep only the newest three steps. Undoing all three
    // removes rows 6, 5 and 4, which leaves channels 1..3.
    UndoHistory small(3);
    small.reset(doc);
    for (int row = 2; row <= 6; ++row) {
        doc.SetChannelValue(0, row, 1, "446.5");
        small.record(doc);
    }
    EXPECT_EQ(small.undoSteps(), 3u);
    while (small.undo(doc)) {
    }
    EXPECT_EQ(doc.RadioData.CHCount, 3); // channels 1..3: the two oldest steps are gone

    DocumentState start = DocumentState::Of(doc);
    history.reset(doc);
    for (int i = 0; i < 100; ++i) {
        // Each increment makes a state unlike the previous one, so every record returns true and
        // adds a step.
        doc.FileHead.Flag = static_cast<Byte>(doc.FileHead.Flag + 1);
        ASSERT_TRUE(history.record(doc));
    }
    EXPECT_EQ(history.undoSteps(), 100u);
    while (history.undo(doc)) {
    }
    EXPECT_EQ(DocumentState::Of(doc), start);
}

TEST_F(model_UndoHistory, UndoingBackToTheSavedStateLeavesNoUnsavedChange) {
    addChannel(2);
    auto& sql = doc.RadioData.Features.OptFeat.SqlLevel;
    // This edit is recorded as a second step after the channel, so two undos are needed to reach
    // the snapshot.
    sql = static_cast<Integer>(sql + 1);
    history.record(doc);
    EXPECT_TRUE(doc.IsDataChanged());
    history.undo(doc);
    EXPECT_TRUE(doc.IsDataChanged());
    history.undo(doc);
    // Only the state equal to the snapshot counts as unchanged. Redoing away from it marks the
    // data as changed again.
    EXPECT_FALSE(doc.IsDataChanged());
    history.redo(doc);
    EXPECT_TRUE(doc.IsDataChanged());
}

TEST_F(model_UndoHistory, ResetStartsAFreshHistory) {
    addChannel(2);
    addChannel(3);
    history.undo(doc);
    doc.InitNewData();
    // reset after InitNewData clears both stacks even though a redo step was waiting.
    history.reset(doc);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

} // namespace
} // namespace kx
