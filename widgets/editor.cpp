/*
 * Holds the shared part of the editor windows. Each EditorWindow subscribes to the language, lock
 * and document-replaced notices, commits typed text on close, handles Escape, and builds the
 * Close/Help row. The default edit lock calls DisableEditControls, which walks every child widget
 * and switches only the editable kinds.
 */
#include "widgets/editor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include "widgets/change_notifier.h"
#include "widgets/ui_text.h"

namespace kx {

void Editor::applyEditLock(bool locked) {
    DisableEditControls(widget(), locked);
}

EditorWindow::EditorWindow(EditorContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    // This window is the context object of each connection, so once it is deleted it gets no
    // further calls.
    connect(&ctx.notifier, &ChangeNotifier::languageChanged, this, [this] { relabel(); });
    connect(&ctx.notifier, &ChangeNotifier::editLockChanged, this, [this](bool on) { applyEditLock(on); });
    connect(&ctx.notifier, &ChangeNotifier::documentReplaced, this, [this] { fillFromDocument(); });
}

void EditorWindow::open() {
    // Any nonzero LockSwitch in the application state counts as locked.
    prepare(ctx_.state.LockSwitch != 0);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // The commit comes before the base handler so that text still being typed is stored before the
    // window goes.
    commitEdits();
    QWidget::closeEvent(event);
}

void EditorWindow::keyPressEvent(QKeyEvent* event) {
    // isWindow() limits this to a window standing on its own. The QPointer is null once the button
    // is deleted, and a hidden Close button is never pressed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isWindow() &&
        closeButton_ && closeButton_->isVisible()) {
        closeButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QHBoxLayout* EditorWindow::closeHelpRow(QPushButton** close, QPushButton** help) {
    auto* closeButton = new QPushButton(this);
    closeButton_ = closeButton;
    closeButton->setObjectName(QStringLiteral("CommandClose"));
    auto* helpButton = new QPushButton(this);
    helpButton->setObjectName(QStringLiteral("CommandHelp"));
    connect(closeButton, &QPushButton::clicked, this, [this] {
        // Inside the main window's MDI area the frame holding this widget is closed, so the whole
        // subwindow goes; otherwise the widget itself is closed.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            QWidget::close();
    });
    connect(helpButton, &QPushButton::clicked, this, [this] { ctx_.host.showHelpTopic(helpTopic()); });
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(closeButton);
    row->addWidget(helpButton);
    if (close) *close = closeButton;
    if (help) *help = helpButton;
    return row;
}

QString EditorWindow::text(int id) const {
    return LangQ(ctx_.language, id);
}

void DisableEditControls(QWidget* window, bool locked) {
    if (!window) return;
    // findChildren searches recursively, so controls in nested layouts and group boxes are reached
    // too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QTextEdit*>(w))
            w->setEnabled(!locked);
    }
}

} // namespace kx
