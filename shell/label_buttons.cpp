/*
 * Sets the captions of a window's OK/Cancel or Close/Help buttons from language texts, finding
 * each button by its object name.
 */
#include "shell/label_buttons.h"

#include <QAbstractButton>

namespace kx {

namespace {
void Label(QWidget* window, const char* name, int id, const Language& lang) {
    // findChild searches all of the window's descendants by object name; when no button matches,
    // that caption is skipped silently.
    if (auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        button->setText(QString::fromStdString(lang.LangText(id)));
}
} // namespace

void LabelButtons(QWidget* window, ButtonKind kind, const Language& lang) {
    if (!window) return;
    if (kind == ButtonKind::OkCancel) {
        Label(window, "CommandOK", 9017, lang);
        Label(window, "CommandCancel", 9018, lang);
    } else {
        Label(window, "CommandClose", 9023, lang);
        Label(window, "CommandHelp", 9025, lang);
    }
}

} // namespace kx
