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

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(4);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
    // The radio stores single-byte characters only.
    Text1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7e]{0,4}")), Text1));
    Text1->setFixedWidth(Twips(1500));
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandOK->setDefault(true);
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

    auto* row = new QHBoxLayout;
    row->addWidget(Label1, 1);
    row->addSpacing(Twips(50));
    row->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(Twips(4200), Twips(1600));

    connect(CommandOK, &QPushButton::clicked, this, &FrmPassWord::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    ChangShowByLanguage();
    if (!accessCodeMode) Text1->setText(QString::fromStdString(m_target).left(4));
    Text1->setFocus();
}

void FrmPassWord::ChangShowByLanguage() {
    setWindowTitle(LangQ(m_lang, 23100));
    Label1->setText(LangQ(m_lang, 23101));
    LabelButtons(m_lang, CommandOK, CommandCancel);
}

void FrmPassWord::CommandOK_Click() {
    m_target = CutText(Text1->text().toStdString());
    accept();
}

} // namespace kx
