#include "widgets/editor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include "widgets/change_notifier.h"
#include "widgets/ui_text.h"

namespace kx {

void Editor::applyEditLock(bool locked) {
    DisableEditControls(widget(), locked);
}

EditorWindow::EditorWindow(EditorContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    connect(&ctx.notifier, &ChangeNotifier::languageChanged, this, [this] { relabel(); });
    connect(&ctx.notifier, &ChangeNotifier::editLockChanged, this, [this](bool on) { applyEditLock(on); });
    connect(&ctx.notifier, &ChangeNotifier::documentReplaced, this, [this] { fillFromDocument(); });
}

void EditorWindow::open() {
    relabel();
    fillFromDocument();
    applyEditLock(ctx_.state.LockSwitch != 0);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    commitEdits();
    QWidget::closeEvent(event);
}

QString EditorWindow::text(int id) const {
    return LangQ(ctx_.language, id);
}

void DisableEditControls(QWidget* window, bool locked) {
    if (!window) return;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QTextEdit*>(w))
            w->setEnabled(!locked);
    }
}

} // namespace kx
