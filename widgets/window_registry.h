#pragma once
// The windows behind the program's commands, by form name.
//
// The shell knows every command but none of the windows behind them: each window module
// registers a factory under its form name (one line in shell/window_list.cpp), and a
// command whose window is not registered does nothing. A factory gets only the narrow
// EditorContext, so the same factory serves the main window's commands, a window opened
// by another window and, later, printing, which builds windows unseen.

#include <QString>
#include <functional>
#include <map>

#include "widgets/editor.h"

class QDialog;

namespace kx {

enum class WindowKind {
    Child,  // an editor inside the main window, one instance per form name
    Beside, // an editor standing beside the main window (not modal), one instance
    Modal,  // a dialog run over the main window and deleted when it closes
};

// An editor window (Child or Beside).
using EditorFactory = std::function<Editor*(EditorContext& ctx)>;
// A modal dialog; it is run with exec().
using DialogFactory = std::function<QDialog*(EditorContext& ctx, QWidget* parent)>;

class WindowRegistry {
  public:
    // Registers (or replaces) the factory of a form name.
    void addEditor(const QString& formName, WindowKind kind, EditorFactory factory);
    void addDialog(const QString& formName, DialogFactory factory);

    bool has(const QString& formName) const;
    WindowKind kind(const QString& formName) const;
    // A new window with the form name as its object name, or nullptr for unknown names
    // and names of the other kind.
    Editor* createEditor(const QString& formName, EditorContext& ctx) const;
    QDialog* createDialog(const QString& formName, EditorContext& ctx, QWidget* parent) const;

    // The channel list operations (PendingCHOp codes 1..7), run by the channel editing
    // module on its current channel. Unset: the operations do nothing.
    using ChannelOpHandler = std::function<void(EditorContext& ctx, int code)>;
    void setChannelOpHandler(ChannelOpHandler handler) { channelOps_ = std::move(handler); }
    const ChannelOpHandler& channelOpHandler() const { return channelOps_; }

  private:
    struct Entry {
        WindowKind kind;
        EditorFactory editor;
        DialogFactory dialog;
    };
    std::map<QString, Entry> entries_;
    ChannelOpHandler channelOps_;
};

} // namespace kx
