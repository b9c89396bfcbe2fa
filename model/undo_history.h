#pragma once
// The undo history of the document: whole-document snapshots, one per committed change.
//
// The document is a few kilobytes, so every step keeps the records an edit can change in
// full. The history does not watch the document by itself: its owner calls record() after
// a change was told, and reset() when the document was replaced.

#include <array>
#include <cstddef>
#include <deque>

#include "model/document.h"

namespace kx {

// The records of the document that editing changes.
struct DocumentState {
    RadioDataRec RadioData;
    FileHeadRec FileHead;
    TestDataBytes TestData{};
    std::array<TestFreInfo, 5> TestFreExtra{};

    bool operator==(const DocumentState&) const = default;

    static DocumentState Of(const Document& doc);
    void applyTo(Document& doc) const;
};

class UndoHistory {
  public:
    static constexpr std::size_t kDefaultSteps = 100;

    explicit UndoHistory(std::size_t maxSteps = kDefaultSteps);

    // A fresh history whose first state is the document as it is now.
    void reset(const Document& doc);
    // Keeps the document as a new step when it differs from the current state; the steps
    // that could be redone are dropped. Returns whether a step was kept.
    bool record(const Document& doc);

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < states_.size(); }
    std::size_t undoSteps() const { return current_; }
    std::size_t redoSteps() const { return states_.empty() ? 0 : states_.size() - 1 - current_; }

    // Puts the document back to the state before / after the current one. False when there
    // is nothing to undo / redo; the document is then untouched.
    bool undo(Document& doc);
    bool redo(Document& doc);

  private:
    std::size_t maxSteps_;
    std::deque<DocumentState> states_;
    std::size_t current_ = 0;
};

} // namespace kx
