/*
 * Keeps whole snapshots of the editable document records in a deque, with current_ marking the
 * state the document now shows. record() drops any redo tail, appends the new state and trims the
 * oldest states past the limit. undo() and redo() only move current_ and copy that snapshot back
 * into the document. Document members other than the four copied are neither saved nor restored.
 */
#include "model/undo_history.h"

#include <algorithm>

namespace kx {

DocumentState DocumentState::Of(const Document& doc) {
    DocumentState s;
    s.RadioData = doc.RadioData;
    s.FileHead = doc.FileHead;
    s.TestData = doc.TestData;
    s.TestFreExtra = doc.TestFreExtra;
    return s;
}

void DocumentState::applyTo(Document& doc) const {
    doc.RadioData = RadioData;
    doc.FileHead = FileHead;
    doc.TestData = TestData;
    doc.TestFreExtra = TestFreExtra;
}

// A limit of at least 1 always leaves room for one undo step.
UndoHistory::UndoHistory(std::size_t maxSteps) : maxSteps_(std::max<std::size_t>(maxSteps, 1)) {}

void UndoHistory::reset(const Document& doc) {
    states_.clear();
    states_.push_back(DocumentState::Of(doc));
    current_ = 0;
}

bool UndoHistory::record(const Document& doc) {
    DocumentState now = DocumentState::Of(doc);
    // Recording before reset() seeds the history with its first state. No step counts as kept, so
    // the call returns false.
    if (states_.empty()) {
        states_.push_back(std::move(now));
        current_ = 0;
        return false;
    }
    // An unchanged document adds no step, so recording after an edit that changed nothing leaves
    // the undo list as it was.
    if (states_[current_] == now) return false;
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    states_.push_back(std::move(now));
    // The deque keeps maxSteps_ undo steps plus the current state; with 100 steps that is 101
    // states, and the oldest are dropped from the front.
    while (states_.size() > maxSteps_ + 1)
        states_.pop_front();
    current_ = states_.size() - 1;
    return true;
}

bool UndoHistory::undo(Document& doc) {
    if (!canUndo()) return false;
    // current_ moves first, and only then is the state it now marks written into the document.
    --current_;
    states_[current_].applyTo(doc);
    return true;
}

bool UndoHistory::redo(Document& doc) {
    if (!canRedo()) return false;
    ++current_;
    states_[current_].applyTo(doc);
    return true;
}

} // namespace kx
