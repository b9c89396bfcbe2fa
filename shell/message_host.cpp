/*
 * Turns the Host's message requests into modal QMessageBox dialogs. message looks up a language
 * text by id and hands it to messageText, which picks the parent and title, maps the icon and the
 * button set onto Qt's standard ones, runs the box and maps the pressed button back to a
 * MsgAnswer.
 */
#include "shell/message_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kx {

MsgAnswer MessageHost::message(int id, MsgIcon icon, MsgButtons buttons) {
    // Without a language set, the box shows an empty text instead of failing.
    return messageText(language_ ? language_->LangText(id) : std::string(), icon, buttons);
}

MsgAnswer MessageHost::messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    // A parent window that has been destroyed reads as null through the QPointer, so the box falls
    // back to whichever window is active.
    QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
    QMessageBox box(parent);
    // An empty title means the application's display name is used.
    box.setWindowTitle(title_.isEmpty() ? QApplication::applicationDisplayName() : title_);
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    // The buttons carry the usual labels of the desktop in use; Escape picks the answer
    // that changes nothing.
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MsgButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        break;
    }
    // exec blocks until the box closes and returns the standard button that closed it.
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
        // Any result not listed, Cancel included, becomes Ok for an Ok-only box and Cancel for
        // every other button set.
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}

} // namespace kx
