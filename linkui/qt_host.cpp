#include "linkui/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <cstdlib>

#include "linkui/dialog_support.h"

namespace kx {

QtHost::QtHost(const Language& lang, QWidget* parentWindow) : m_lang(lang), m_parent(parentWindow) {}

MsgAnswer QtHost::message(int id, MsgIcon icon, MsgButtons buttons) {
    std::string text = m_lang.LangText(id);
    if (text.empty()) text = std::to_string(id);
    return messageText(text, icon, buttons);
}

MsgAnswer QtHost::messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(m_parent);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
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
    }
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    switch (buttons) {
    case MsgButtons::Ok:
        set = QMessageBox::Ok;
        escape = QMessageBox::Ok;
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
    box.setStandardButtons(set);
    box.setEscapeButton(escape);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) LabelButtons(m_lang, ok, nullptr);
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) LabelButtons(m_lang, nullptr, cancel);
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
    return QProcess::startDetached(QString::fromStdString(path), {});
}

void QtHost::terminate() {
    std::exit(0);
}

} // namespace kx
