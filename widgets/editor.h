#pragma once
// The contract every editor window keeps.
//
// A window is built from an EditorContext - the document, the language, the application
// state, the change notice and the host around it - never from the main window. It owns
// no data: it fills its controls from the document, stores every change through the
// model at once, and answers five questions the program asks of every open editor:
//
//   fillFromDocument()  show the records (also after the document was replaced)
//   commitEdits()       store what is still being typed; false when a value is refused
//   relabel()           take every text from the current language again
//   applyEditLock(on)   follow the edit lock (DisableEditControls)
//   helpTopic()         the help topic of the window
//
// The shell opens editors through their factories (widgets/window_registry.h), asks them
// to commit before a write, a save and the unsaved-changes question, and relabels or locks
// them when the language or the lock changes. Printing may build the same windows unseen.

#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QMenu;
class QPushButton;

#include "model/document.h"
#include "shell/app_state.h"
#include "storage/lang.h"

namespace kx {

class ChangeNotifier;

// What a window may ask of the program around it.
class EditorHost {
  public:
    virtual ~EditorHost() = default;
    // Opens (or brings to the front) the window registered under a form name; nullptr for
    // unknown names and for modal dialogs, which have ended when this returns.
    virtual QWidget* openWindow(const QString& formName) = 0;
    // The open window with this form name, or nullptr.
    virtual QWidget* findWindow(const QString& formName) const = 0;
    // Per-command enabling, kept by the rule that shows or hides the command (the channel
    // commands show only while a channel window is active; Paste enables only with a
    // channel on the clipboard).
    virtual void setCommandEnabled(const QString& commandName, bool enabled) = 0;
    // Opens the help book of the current language at a topic.
    virtual void showHelpTopic(int topic) = 0;
    // The window dialogs and message boxes stand over.
    virtual QWidget* dialogParent() = 0;
    // A pop-up menu of the channel commands (cut, copy, paste, insert, delete, move up and
    // down), sharing the main window's actions; the caller owns it. Null without a shell.
    virtual QMenu* channelPopupMenu(QWidget* /*parent*/) { return nullptr; }
};

struct EditorContext {
    Document& document;
    const Language& language;
    AppState& state;
    const Paths& paths;
    ChangeNotifier& notifier;
    EditorHost& host;
};

class Editor {
  public:
    virtual ~Editor() = default;
    virtual QWidget* widget() = 0;
    virtual void fillFromDocument() = 0;
    virtual bool commitEdits() { return true; }
    virtual void relabel() = 0;
    // Default: DisableEditControls on the window's widget when locked.
    virtual void applyEditLock(bool locked);
    virtual int helpTopic() const { return 0; }
    // What the program does once after building a window: relabel, fill, follow the lock.
    void prepare(bool locked) {
        relabel();
        fillFromDocument();
        applyEditLock(locked);
    }
};

// The usual base of a child editor window: a QWidget with the contract, subscribed to the
// change notice for the language, the edit lock and a replaced document. A subclass builds
// its controls in its constructor; the shell then calls open(), which relabels, fills and
// applies the lock once.
class EditorWindow : public QWidget, public Editor {
    Q_OBJECT
  public:
    explicit EditorWindow(EditorContext& ctx, QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    // Relabel, fill and lock: what the shell does once after building the window.
    void open();

  protected:
    // Closing the window keeps what was being typed.
    void closeEvent(QCloseEvent* event) override;
    // Escape in a window standing beside the main window presses its Close button, as in
    // any dialog. Inside the main window Escape is left to the window's own controls.
    void keyPressEvent(QKeyEvent* event) override;
    // A row with Close and Help on the right, named "CommandClose" and "CommandHelp" (so
    // LabelButtons captions them): Close closes the window - its frame inside the main
    // window - and Help opens helpTopic(). The buttons are returned through the pointers.
    QHBoxLayout* closeHelpRow(QPushButton** close, QPushButton** help);
    // The language text of an ID.
    QString text(int id) const;
    EditorContext& ctx_;

  private:
    QPointer<QPushButton> closeButton_;
};

// While the edit lock is on, every editor disables its text boxes, check boxes and lists.
void DisableEditControls(QWidget* window, bool locked);

} // namespace kx
