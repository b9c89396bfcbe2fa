/*
 * Opens the registry's windows by form name and keeps one `Open` entry per open window in `open_`,
 * in opening order. `showWindow` either brings an open window forward, runs a modal dialog to its
 * end and deletes it, or creates an editor and places it as a child window in the MDI area or as a
 * tool window beside the main window. Entries leave `open_` through `forget`, called from `unload`
 * and from each widget's `destroyed` signal. The active form is followed from MDI activation, from
 * the event filter on tool windows and from `mainWindowActivated`, and all three go through
 * `setActiveForm`, which signals only on a real change.
 */
#include "shell/window_manager.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

#include "widgets/change_notifier.h"

namespace kx {

WindowManager::WindowManager(AppContext& app, ChangeNotifier& notifier, const WindowRegistry& registry,
                             Parts parts, QObject* parent)
    : QObject(parent), ctx_{app.document, app.language, app.state, app.paths, notifier, *this},
      registry_(registry), parts_(std::move(parts)) {
    // `parts_.mdi` must already be set here, since the connection is made on it.
    connect(parts_.mdi, &QMdiArea::subWindowActivated, this, &WindowManager::onSubWindowActivated);
}

// Matches on the widget's object name. An entry whose widget is already destroyed has a null
// `QPointer` and is passed over.
QWidget* WindowManager::findWindow(const QString& formName) const {
    for (const Open& o : open_)
        if (o.widget && o.widget->objectName() == formName) return o.widget;
    return nullptr;
}

void WindowManager::setCommandEnabled(const QString& name, bool enabled) {
    if (parts_.setCommandEnabled) parts_.setCommandEnabled(name, enabled);
}

void WindowManager::showHelpTopic(int topic) {
    if (parts_.showHelpTopic) parts_.showHelpTopic(topic);
}

QWidget* WindowManager::showWindow(const QString& formName, bool cascadeAfter) {
    // A window that is already open is only brought to the front: a child through the MDI area, a
    // tool window by raising it. No second copy is made.
    if (QWidget* w = findWindow(formName)) {
        for (const Open& o : open_) {
            if (o.widget != w) continue;
            if (o.sub) {
                parts_.mdi->setActiveSubWindow(o.sub);
            } else {
                w->raise();
                w->activateWindow();
            }
        }
        w->setFocus();
        return w;
    }
    // An unregistered form name gives nullptr, so its command does nothing.
    if (!registry_.has(formName)) return nullptr;
    const WindowKind kind = registry_.kind(formName);
    if (kind == WindowKind::Modal) {
        QDialog* dialog = registry_.createDialog(formName, ctx_, parts_.mainWindow);
        if (!dialog) return nullptr;
        // The guard turns null if the dialog is destroyed while `exec` runs. Deleting a null
        // pointer does nothing, so such a dialog is not deleted twice.
        QPointer<QDialog> guard(dialog);
        dialog->exec();
        delete guard.data();
        // A modal window never enters `open_`, and callers always get nullptr for it.
        return nullptr;
    }
    Editor* editor = registry_.createEditor(formName, ctx_);
    if (!editor) return nullptr;
    QWidget* w = editor->widget();
    Open o{w, editor, nullptr};
    if (kind == WindowKind::Child) {
        QMdiSubWindow* sub = parts_.mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A child without an icon of its own shows the main window's icon.
        sub->setWindowIcon(w->windowIcon().isNull() ? parts_.mainWindow->windowIcon() : w->windowIcon());
        o.sub = sub;
    } else {
        w->setParent(parts_.mainWindow, Qt::Window | Qt::Tool);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Only tool windows get this filter; it reports their activation as the active form.
        w->installEventFilter(this);
    }
    // Whichever way the window goes away (closed by the user, unloaded or deleted), its entry is
    // dropped.
    connect(w, &QObject::destroyed, this, [this, w] { forget(w); });
    open_.push_back(o);
    // The editor learns whether the edit lock is on before it is first shown.
    editor->prepare(ctx_.state.LockSwitch != 0);
    w->show();
    if (o.sub) {
        o.sub->show();
        parts_.mdi->setActiveSubWindow(o.sub);
        if (cascadeAfter) cascade();
        // Once the main window has laid itself out, a window larger than the space it
        // stands in is made to fit, so its own buttons and scroll bars stay in sight.
        QTimer::singleShot(0, this, [this, sub = QPointer<QMdiSubWindow>(o.sub)] {
            // The sub-window may have closed before the timer fired; the `QPointer` then reads
            // null.
            if (sub) fitInArea(sub);
        });
    } else {
        // A window beside the main window first stands over its middle, not wherever the
        // desktop happens to put a new window.
        w->adjustSize();
        // Puts the two centres together. For example, a main frame centred at (800,450) and a
        // 400x300 window, whose `rect().center()` is (199,149), give a position of (601,301).
        w->move(parts_.mainWindow->frameGeometry().center() - w->rect().center());
        w->activateWindow();
        // Set directly, because a tool window's activation is not reported by the MDI area.
        setActiveForm(formName);
    }
    return w;
}

// Leaves maximized and minimized windows alone, and does nothing while the area has no size yet.
void WindowManager::fitInArea(QMdiSubWindow* sub) {
    if (sub->isMaximized() || sub->isMinimized()) return;
    const QSize area = parts_.mdi->viewport()->size();
    if (area.isEmpty()) return;
    QRect g = sub->geometry();
    g.setSize(g.size().boundedTo(area).expandedTo(sub->minimumSizeHint()));
    // Example: an 800x600 area and a 500x700 window at (700,100). The size becomes 500x600, unless
    // the minimum size hint is larger. Left is clamped to 0..300, giving 300, and top to 0..0,
    // giving 0.
    g.moveLeft(std::clamp(g.left(), 0, std::max(0, area.width() - g.width())));
    g.moveTop(std::clamp(g.top(), 0, std::max(0, area.height() - g.height())));
    // Geometry is set only when it changed, so no needless move or resize events are sent.
    if (g != sub->geometry()) sub->setGeometry(g);
}

bool WindowManager::commitOpenEditors() {
    // Stops at the first editor that refuses; the editors after it are not asked.
    for (Editor* e : openEditors())
        if (!e->commitEdits()) return false;
    return true;
}

void WindowManager::unload(Open& o) {
    QPointer<QWidget> w = o.widget;
    if (!w) return;
    // The answer is not looked at here; the window closes either way.
    o.editor->commitEdits();
    QPointer<QMdiSubWindow> sub = o.sub;
    if (sub) {
        parts_.mdi->removeSubWindow(sub);
        sub->deleteLater();
    }
    if (w) {
        w->hide();
        w->deleteLater();
    }
    // `w` may already be null here; `forget` also drops every entry whose widget is gone.
    forget(w);
}

void WindowManager::closeAll() {
    // The loop works on a copy because `unload` erases from `open_` through `forget`.
    std::vector<Open> all = open_;
    for (Open& o : all)
        unload(o);
    setActiveForm(QString());
}

void WindowManager::closeWindow(const QString& formName) {
    // A copy again, for the same reason as in `closeAll`.
    std::vector<Open> all = open_;
    for (Open& o : all)
        if (o.widget && o.widget->objectName() == formName) unload(o);
    if (activeForm_ == formName) setActiveForm(QString());
}

void WindowManager::cascade() {
    parts_.mdi->cascadeSubWindows();
}

std::vector<Editor*> WindowManager::openEditors() const {
    std::vector<Editor*> list;
    // The order follows `open_`, which only appends and erases, so it stays the opening order.
    for (const Open& o : open_)
        if (o.widget) list.push_back(o.editor);
    return list;
}

void WindowManager::mainWindowActivated() {
    QMdiSubWindow* sub = parts_.mdi->activeSubWindow();
    setActiveForm(sub && sub->widget() ? sub->widget()->objectName() : QString());
}

void WindowManager::forget(QWidget* w) {
    // Besides `w`, any entry whose widget is already gone is swept out.
    open_.erase(std::remove_if(open_.begin(), open_.end(),
                               [w](const Open& o) { return o.widget.isNull() || o.widget == w; }),
                open_.end());
}

void WindowManager::setActiveForm(const QString& form) {
    // Emitting only on change keeps listeners from reacting twice to the same activation.
    if (form == activeForm_) return;
    activeForm_ = form;
    emit activeFormChanged(form);
}

void WindowManager::onSubWindowActivated(QMdiSubWindow* sub) {
    // A modal dialog or another application taking the focus is not a change of child
    // window: keep things as they were.
    if (!sub && !parts_.mdi->subWindowList().isEmpty() && !parts_.mainWindow->isActiveWindow()) return;
    setActiveForm(sub && sub->widget() ? sub->widget()->objectName() : QString());
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        if (auto* w = qobject_cast<QWidget*>(watched)) setActiveForm(w->objectName());
    // The event is passed on, not consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace kx
