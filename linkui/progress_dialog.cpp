#include "linkui/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/lang.h"
#include "linkui/dialog_support.h"
#include "model/host.h"

namespace kx {

FrmProgress::FrmProgress(const Language& lang, Host& host, XferType type, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_host(host), m_type(type) {
    setModal(true);
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(Twips(600));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

    auto* labels = new QHBoxLayout;
    labels->addWidget(Label1, 1);
    labels->addSpacing(1);
    labels->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    layout->addLayout(labels);
    layout->addLayout(buttons);
    resize(Twips(5400), Twips(1800));

    connect(CommandCancel, &QPushButton::clicked, this, &FrmProgress::CommandCancel_Click);
    ChangShowByLanguage();
}

void FrmProgress::ChangShowByLanguage() {
    setWindowTitle(LangQ(m_lang, 9026 + static_cast<int>(m_type)));
    Label1->setText(LangQ(m_lang, 9029));
    LabelButtons(m_lang, nullptr, CommandCancel);
    SetProgressValue(0);
}

void FrmProgress::SetProgressValue(int percent) {
    percent = std::clamp(percent, 0, 100);
    ProgressBar1->setValue(percent);
    Label2->setText(QString::number(percent) + QLatin1Char('%'));
}

void FrmProgress::CommandCancel_Click() {
    if (m_cancelled) return;
    if (m_type == XferType::Write) {
        const QString warning = LangQOr(m_lang, linktext::kCancelWriteWarning,
                                        "Stopping now leaves the radio with a partly written configuration. "
                                        "Write the settings again before using the radio. Stop the write?");
        if (m_host.messageText(warning.toStdString(), MsgIcon::Warning, MsgButtons::OkCancel) !=
            MsgAnswer::Ok)
            return;
    }
    m_cancelled = true;
    CommandCancel->setEnabled(false);
    emit cancelClicked();
}

void FrmProgress::finish() {
    m_closing = true;
    done(QDialog::Accepted);
}

void FrmProgress::reject() {
    if (m_closing) {
        QDialog::reject();
        return;
    }
    CommandCancel_Click();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    CommandCancel_Click();
}

} // namespace kx
