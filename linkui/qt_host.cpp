/*
 * Shows the program's message boxes and starts other programs on Qt. message() looks up an id's
 * text in the language and falls back to the id's digits. messageText() maps the icon and the
 * button set onto a QMessageBox, runs it modally over the parent window and maps the pressed
 * button back to a MsgAnswer. startProgram() runs the before-start hook and then launches the
 * program detached; terminate() ends the process.
 */
#include "linkui/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <cstdlib>

#include "linkui/dialog_support.h"

namespace kx {

QtHost::QtHost(const Language& lang, QWidget* parentWindow) : m_lang(lang), m_parent(parentWindow) {}

MsgAnswer QtHost::message(int id, MsgIcon icon, MsgButtons buttons) {
    std::string text = m_lang.LangText(id);
    // A missing text shows the id itself, e.g. id 123 becomes the message "123", so the box is
    // never blank.
    if (text.empty()) text = std::to_string(id);
    return messageText(text, icon, buttons);
}

MsgAnswer QtHost::messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None:
        break;
    case MsgIcon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case MsgIcon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case MsgIcon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    case MsgIcon::Question:
        boxIcon = QMessageBox::Question;
        break;
    }
    // MsgButtons::Ok keeps these defaults: one OK button, which Escape also answers.
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
    case MsgButtons::Ok:
        break;
    case MsgButtons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MsgButtons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MsgButtons::RetryCancel:
        set = QMessageBox::Retry | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    }
    QMessageBox box(m_parent);
    SetUpMessageBox(box, m_lang, QString::fromStdString(text), boxIcon, set, escape);
    // Any button not listed below, such as Cancel, becomes MsgAnswer::Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    default:
        return MsgAnswer::Cancel;
    }
}

bool QtHost::startProgram(const std::string& path) {
    // The hook runs before every start attempt, even one that then fails; it is skipped when
    // unset.
    if (m_beforeProgramStart) m_beforeProgramStart();
    // The program starts with no arguments, and its process is not tied to this one. The result is
    // false when it could not be started.
    return QProcess::startDetached(QString::fromStdString(path), {});
}

void QtHost::terminate() {
    // std::exit ends the process without going back to the Qt event loop. Static objects are
    // destroyed, but objects on the stack are not.
    std::exit(0);
}

} // namespace kx
