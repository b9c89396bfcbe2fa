#pragma once
// The program's windows inside and beside the main window.
//
// Opens the windows of the registry by form name - at most one of each, a modal one run
// and gone when openWindow returns - and keeps the list of open editors, so that the
// shell can ask every one of them to commit, relabel or follow the edit lock without
// knowing any of them. It is the EditorHost the windows see.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "widgets/editor.h"
#include "widgets/window_registry.h"

class QMdiArea;
class QMdiSubWindow;

namespace kx {

class WindowManager : public QObject, public EditorHost {
    Q_OBJECT
  public:
    // The main window's parts the manager needs: the child window area, the window that
    // dialogs and windows beside it belong to, help, and per-command enabling.
    struct Parts {
        QMdiArea* mdi = nullptr;
        QWidget* mainWindow = nullptr;
        std::function<void(int topic)> showHelpTopic;
        std::function<void(const QString& name, bool enabled)> setCommandEnabled;
        std::function<QMenu*(QWidget* parent)> channelPopupMenu;
    };
    WindowManager(AppContext& app, ChangeNotifier& notifier, const WindowRegistry& registry, Parts parts,
                  QObject* parent = nullptr);

    EditorContext& editorContext() { return ctx_; }

    // EditorHost
    QWidget* openWindow(const QString& formName) override { return showWindow(formName, true); }
    QWidget* findWindow(const QString& formName) const override;
    void setCommandEnabled(const QString& name, bool enabled) override;
    void showHelpTopic(int topic) override;
    QWidget* dialogParent() override { return parts_.mainWindow; }
    QMenu* channelPopupMenu(QWidget* parent) override {
        return parts_.channelPopupMenu ? parts_.channelPopupMenu(parent) : nullptr;
    }

    // Opens the window registered under the form name: an open one only comes to the
    // front; a new child window opens and, with cascade, the child windows cascade.
    QWidget* showWindow(const QString& formName, bool cascade);
    // Every open editor commits what is being typed. False when one refused a value; the
    // command that asked then stops.
    bool commitOpenEditors();
    // Unloads every editor (each commits first); the help window stays.
    void closeAll();
    void closeWindow(const QString& formName);
    void cascade();
    // The open editors, in the order they opened.
    std::vector<Editor*> openEditors() const;
    // The form name of the active editor ("" when none).
    QString activeForm() const { return activeForm_; }
    // The main window became the active window again: its active child window is the
    // active editor (a window beside it may have been closed or left).
    void mainWindowActivated();

  signals:
    // The active editor changed (form name, "" when none).
    void activeFormChanged(const QString& formName);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Open {
        QPointer<QWidget> widget;
        Editor* editor;
        QPointer<QMdiSubWindow> sub; // null for a window beside the main window
    };
    void forget(QWidget* w);
    void fitInArea(QMdiSubWindow* sub);
    void setActiveForm(const QString& form);
    void onSubWindowActivated(QMdiSubWindow* sub);
    void unload(Open& o);

    EditorContext ctx_;
    const WindowRegistry& registry_;
    Parts parts_;
    std::vector<Open> open_;
    QString activeForm_;
};

} // namespace kx
