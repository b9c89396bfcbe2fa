#pragma once
// Edit > Undo and Redo over every committed change to the document.
//
// Every change reaches the windows through the ChangeNotifier; this object listens to the
// same notices and keeps a snapshot after each user action (the notices of one action are
// gathered by a zero-time timer, and an unchanged document keeps no step). A window that
// tells its changes therefore takes part without code of its own. A replaced document (New,
// Open, a read from the radio) starts a fresh history.

#include <QObject>
#include <QTimer>
#include <functional>

#include "model/undo_history.h"

namespace kx {

class ChangeNotifier;
class Document;

class UndoCommands : public QObject {
    Q_OBJECT
  public:
    struct Parts {
        // Asks the open editors to store what is still being typed; false when one refuses.
        std::function<bool()> commitEditors;
        // Switches Undo and Redo on or off.
        std::function<void(bool canUndo, bool canRedo)> setEnabled;
    };

    UndoCommands(Document& doc, ChangeNotifier& notifier, Parts parts, QObject* parent = nullptr);

    void undo();
    void redo();
    // Keeps a change that was told but not yet kept, or made without a notice.
    void recordNow();
    const UndoHistory& history() const { return history_; }

  private:
    void changeTold();
    void restore(bool (UndoHistory::*step)(Document&));
    void updateEnabled();

    Document& doc_;
    ChangeNotifier& notifier_;
    Parts parts_;
    UndoHistory history_;
    QTimer recordTimer_;
    bool restoring_ = false;
};

} // namespace kx
