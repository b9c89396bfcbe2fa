#include "linkui/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "linkui/dialog_support.h"
#include "storage/lang.h"

namespace kx {

FrmProgress::FrmProgress(const Language& lang, XferType type, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_type(type) {
    setModal(true);
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressLabel = new QLabel(this);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    progressLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percentLabel = new QLabel(this);
    percentLabel->setObjectName(QStringLiteral("percentLabel"));
    percentLabel->setMinimumWidth(Twips(600));
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* labels = new QHBoxLayout;
    labels->addWidget(progressLabel, 1);
    labels->addSpacing(1);
    labels->addWidget(percentLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressBar);
    layout->addLayout(labels);
    layout->addLayout(buttons);
    resize(Twips(5400), Twips(1800));

    connect(cancelButton, &QPushButton::clicked, this, &FrmProgress::cancelClicked);
    ChangShowByLanguage();
}

void FrmProgress::ChangShowByLanguage() {
    setWindowTitle(LangQ(m_lang, 9026 + static_cast<int>(m_type)));
    progressLabel->setText(LangQ(m_lang, 9029));
    LabelButtons(m_lang, nullptr, cancelButton);
    SetProgressValue(0);
}

void FrmProgress::SetProgressValue(int percent) {
    percent = std::clamp(percent, 0, 100);
    progressBar->setValue(percent);
    percentLabel->setText(QString::number(percent) + QLatin1Char('%'));
}

void FrmProgress::cancelClicked() {
    if (m_cancelled || m_closing || m_stopQuestion) return;
    if (m_type == XferType::Write) {
        QPointer<FrmProgress> self(this);
        emit pauseRequested();
        const bool stop = confirmStopWrite();
        // The transfer may have ended while the question was open: then this window and
        // the question are gone, and the end has been reported already.
        if (!self || m_closing) return;
        if (!stop) {
            emit resumeRequested();
            return;
        }
    }
    m_cancelled = true;
    cancelButton->setEnabled(false);
    // Last: stopping may end the transfer and close this window at once.
    emit cancelRequested();
}

bool FrmProgress::confirmStopWrite() {
    const QString warning = LangQOr(m_lang, linktext::kCancelWriteWarning,
                                    "Stopping now leaves the radio with a partly written configuration. "
                                    "Write the settings again before using the radio. Stop the write?");
    // On the heap and watched: finish() may close it, and the window that owns it may be
    // deleted with it, while it runs its own event loop.
    QPointer<QMessageBox> box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("stopQuestion"));
    SetUpMessageBox(*box, m_lang, warning, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel,
                    QMessageBox::Cancel);
    m_stopQuestion = box;
    const int answer = box->exec();
    if (!box) return false;   // deleted with the window
    m_stopQuestion = nullptr; // the box lives, so its window does too
    box->deleteLater();
    return answer == QMessageBox::Ok;
}

void FrmProgress::finish() {
    m_closing = true;
    if (m_stopQuestion) m_stopQuestion->done(QMessageBox::Cancel);
    done(QDialog::Accepted);
}

void FrmProgress::reject() {
    if (m_closing) {
        QDialog::reject();
        return;
    }
    cancelClicked();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    cancelClicked();
}

} // namespace kx
