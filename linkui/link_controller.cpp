#include "linkui/link_controller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "linkui/password_dialog.h"
#include "linkui/port_dialog.h"
#include "linkui/progress_dialog.h"
#include "platform/port_map.h"
#include "storage/backups.h"

namespace kx {

LinkController::LinkController(Document& doc, const Language& lang, const VersionTable& versions, Paths paths,
                               int& comPortNo, QWidget* window, QObject* parent)
    : QObject(parent), m_doc(doc), m_lang(lang), m_paths(std::move(paths)), m_comPortNo(comPortNo),
      m_window(window) {
    const QString bindingFile = QString::fromStdString(m_paths.mySetupIni());
    // Numbers are mapped afresh at every open, so a newly plugged adapter is found.
    m_port.setResolver([bindingFile](int portNo) { return DeviceForPortNumber(portNo, bindingFile); });
    TransferEnvironment env{versions, lang, m_paths,
                            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString()};
    m_transfers = std::make_unique<Transfers>(m_port, m_waitTimer, m_readOkTimer, m_doc, env,
                                              static_cast<TransferUi&>(*this));
    // Every read and write keeps a backup in the user's data folder.
    m_transfers->setBackupFolder(BackupFolderOfEnvironment());
}

LinkController::~LinkController() {
    // Nobody is left to hear about it.
    blockSignals(true);
    m_transfers->abortQuietly();
    if (m_progress) m_progress->finish();
    m_port.close();
}

void LinkController::startRead() {
    m_transfers->mnuReadFromRadio(m_comPortNo);
}
void LinkController::startWrite() {
    m_transfers->mnuWriteToRadio(m_comPortNo);
}
void LinkController::readRadioInfo() {
    m_transfers->ReadRMGDataFromRadio(m_comPortNo);
}

void LinkController::abortQuietly() {
    m_transfers->abortQuietly();
}

bool LinkController::showPortDialog() {
    const int before = m_comPortNo;
    FrmSetComm dialog(m_lang, m_paths, m_comPortNo, m_window);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok && m_comPortNo != before) emit comPortChanged(m_comPortNo);
    return ok;
}

bool LinkController::showPasswordDialog() {
    FrmPassWord dialog(m_lang, enteredPassword(), false, m_window);
    return dialog.exec() == QDialog::Accepted;
}

bool LinkController::commitEdits(XferType) {
    return m_commitEditors ? m_commitEditors() : true;
}

void LinkController::openProgress(XferType type) {
    if (m_progress) m_progress->finish();
    auto* progress = new FrmProgress(m_lang, type, m_window);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    connect(progress, &FrmProgress::pauseRequested, this, [this] { m_transfers->hold(); });
    connect(progress, &FrmProgress::resumeRequested, this, [this] { m_transfers->release(); });
    connect(progress, &FrmProgress::cancelRequested, this, [this] {
        m_transfers->requestCancel();
        // A held write ends here, before another block goes out.
        m_transfers->release();
    });
    m_progress = progress;
    // Modal to the program, but without a nested event loop: the transfer runs on in the
    // port and timer events, and closeProgress() ends the window.
    progress->setWindowModality(Qt::ApplicationModal);
    progress->show();
}

void LinkController::setProgress(int percent) {
    if (m_progress && m_progress->isVisible()) m_progress->SetProgressValue(percent);
}

void LinkController::closeProgress() {
    // Also while its stop question is open: finish() closes that too.
    if (m_progress) m_progress->finish();
    m_progress = nullptr;
}

void LinkController::closeAllWindows() {
    emit closeAllWindowsRequested();
}

void LinkController::readApplied() {
    emit readCompleted();
}

void LinkController::showRadioInfo() {
    emit radioInfoRead();
}

std::optional<std::string> LinkController::askPassword(const std::string& current) {
    std::string typed = current;
    FrmPassWord dialog(m_lang, typed, false,
                       m_progress ? static_cast<QWidget*>(m_progress) : m_window.data());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return typed;
}

void LinkController::finished(XferType type, bool success) {
    emit transferFinished(type, success);
}

} // namespace kx
