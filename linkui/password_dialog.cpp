/*
 * Builds the modal prompt for the radio's four-character password or a switch's access code. The
 * constructor creates the label, the masked box and the OK and Cancel buttons, lays them out, sets
 * the captions and, in password mode only, fills the box from the target. Only OK writes the
 * target; it stores the box's text after CutText and then accepts.
 */
#include "linkui/password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "linkui/dialog_support.h"
#include "model/fixed_text.h"

namespace kx {

FrmPassWord::FrmPassWord(const Language& lang, std::string& target, bool accessCodeMode, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_target(target) {
    setModal(true);
    setObjectName(QStringLiteral("FrmPassWord"));

    promptLabel = new QLabel(this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    // The length limit and the validator's {0,4} bound agree, so neither can let a fifth character
    // through.
    passwordEdit->setMaxLength(4);
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
    // The radio stores single-byte characters only.
    passwordEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7e]{0,4}")), passwordEdit));
    passwordEdit->setFixedWidth(Twips(1500));
    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* row = new QHBoxLayout;
    row->addWidget(promptLabel, 1);
    row->addSpacing(Twips(50));
    row->addWidget(passwordEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(Twips(4200), Twips(1600));

    connect(okButton, &QPushButton::clicked, this, &FrmPassWord::okClicked);
    // Cancel goes straight to reject(), so m_target keeps whatever it held before the dialog
    // opened.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    ChangShowByLanguage();
    // At most the target's first four characters are shown. In access-code mode the box stays
    // empty, so an old code is never offered.
    if (!accessCodeMode) passwordEdit->setText(QString::fromStdString(m_target).left(4));
    passwordEdit->setFocus();
}

void FrmPassWord::ChangShowByLanguage() {
    setWindowTitle(LangQ(m_lang, 23100));
    promptLabel->setText(LangQ(m_lang, 23101));
    LabelButtons(m_lang, okButton, cancelButton);
}

void FrmPassWord::okClicked() {
    // This is the only write to the target string, so a rejected or closed dialog leaves it
    // untouched.
    m_target = CutText(passwordEdit->text().toStdString());
    accept();
}

} // namespace kx
