/*
 * Sets translated captions on standard dialog buttons and builds an OK/Cancel row. The window
 * overload finds buttons by object name and passes nulls for missing ones, which the pointer
 * overload skips; OkCancelRow uses those same names.
 */
#include "widgets/ui_text.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace kx {

void LabelButtons(const Language& lang, QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* close,
                  QAbstractButton* help) {
    if (ok) ok->setText(LangQ(lang, 9017));
    if (cancel) cancel->setText(LangQ(lang, 9018));
    if (close) close->setText(LangQ(lang, 9023));
    if (help) help->setText(LangQ(lang, 9025));
}

void LabelButtons(const Language& lang, QWidget* window) {
    if (!window) return;
    auto find = [window](const char* name) {
        // findChild searches all descendants, so buttons inside nested layouts or group boxes are
        // found too; it yields nullptr when none matches.
        return window->findChild<QAbstractButton*>(QLatin1String(name));
    };
    LabelButtons(lang, find("CommandOK"), find("CommandCancel"), find("CommandClose"), find("CommandHelp"));
}

QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton** ok) {
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    auto* okButton = new QPushButton(dialog);
    okButton->setObjectName(QStringLiteral("CommandOK"));
    okButton->setDefault(true);
    auto* cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    // Only Cancel is wired here; OK stays unconnected and is handed to the caller through ok.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(okButton);
    row->addWidget(cancel);
    if (ok) *ok = okButton;
    return row;
}

} // namespace kx
