/*
 * Records document snapshots into an undo history after change notices and restores them on undo
 * or redo. A change notice only starts a zero-delay single-shot timer, so a burst of notices in
 * one event-loop pass becomes one recorded step. Replacing the document clears the history. The
 * restoring_ flag keeps the notices sent after a restore from recording a new step.
 */
#include "shell/undo_commands.h"

#include "widgets/change_notifier.h"

namespace kx {

UndoCommands::UndoCommands(Document& doc, ChangeNotifier& notifier, Parts parts, QObject* parent)
    : QObject(parent), doc_(doc), notifier_(notifier), parts_(std::move(parts)) {
    history_.reset(doc_);
    recordTimer_.setSingleShot(true);
    recordTimer_.setInterval(0);
    connect(&recordTimer_, &QTimer::timeout, this, &UndoCommands::recordNow);
    connect(&notifier_, &ChangeNotifier::channelRowChanged, this, &UndoCommands::changeTold);
    connect(&notifier_, &ChangeNotifier::allChannelsChanged, this, &UndoCommands::changeTold);
    connect(&notifier_, &ChangeNotifier::groupRefsChanged, this, &UndoCommands::changeTold);
    connect(&notifier_, &ChangeNotifier::settingsChanged, this, &UndoCommands::changeTold);
    connect(&notifier_, &ChangeNotifier::documentReplaced, this, [this] {
        recordTimer_.stop();
        history_.reset(doc_);
        updateEnabled();
    });
}

void UndoCommands::changeTold() {
    if (restoring_) return;
    recordTimer_.start();
}

void UndoCommands::recordNow() {
    recordTimer_.stop();
    // The undo and redo enabled states are refreshed only when record reports a new step.
    if (history_.record(doc_)) updateEnabled();
}

void UndoCommands::undo() {
    restore(&UndoHistory::undo);
}
void UndoCommands::redo() {
    restore(&UndoHistory::redo);
}

void UndoCommands::restore(bool (UndoHistory::*step)(Document&)) {
    // Open editors are asked to commit first, and if they refuse, nothing is undone. Pending
    // changes are then recorded so that the step undone includes them.
    if (parts_.commitEditors && !parts_.commitEditors()) return;
    recordNow();
    if (!(history_.*step)(doc_)) return;
    // The windows show the restored records; what they are told now is no new step.
    restoring_ = true;
    DocumentObserver& o = doc_.observer();
    // Every channel, reference and settings record is announced as changed, so each open window
    // redraws from the restored document.
    o.allChannelsChanged();
    o.groupRefsChanged();
    for (SettingsRecord r : {SettingsRecord::OptFeat, SettingsRecord::DTMFSet, SettingsRecord::ScanSet,
                             SettingsRecord::AlertSet, SettingsRecord::KeySet, SettingsRecord::EmbMsg,
                             SettingsRecord::ModelInfo, SettingsRecord::TestData})
        o.settingsChanged(r);
    restoring_ = false;
    // The timer is stopped again so that no recording is pending right after a restore.
    recordTimer_.stop();
    updateEnabled();
}

void UndoCommands::updateEnabled() {
    if (parts_.setEnabled) parts_.setEnabled(history_.canUndo(), history_.canRedo());
}

} // namespace kx
