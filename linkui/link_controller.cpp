#include "linkui/link_controller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "linkui/password_dialog.h"
#include "linkui/progress_dialog.h"
#include "linkui/port_dialog.h"
#include "platform/port_map.h"

namespace kx {

LinkController::LinkController(Document& doc, const Language& lang, const VersionTable& versions, Paths paths,
                               QWidget* window, QObject* parent)
    : QObject(parent), m_doc(doc), m_lang(lang), m_paths(std::move(paths)), m_window(window) {
    const QString bindingFile = QString::fromStdString(m_paths.mySetupIni());
    // Numbers are mapped afresh at every open, so a newly plugged adapter is found.
    m_port.setResolver([bindingFile](int portNo) {
        PortMap map(bindingFile);
        map.refresh();
        return map.deviceFor(portNo);
    });
    CommEnvironment env{versions, lang, m_paths,
                        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString()};
    m_transfers = std::make_unique<Transfers>(m_port, m_waitTimer, m_waitSaveDataTimer, m_readOkTimer, m_doc,
                                              env, static_cast<TransferUi&>(*this));
    m_transfers->ComPortNo = ReadMySetup(m_paths).comPort;
}

LinkController::~LinkController() {
    if (m_progress) m_progress->finish();
    m_port.close();
}

void LinkController::startRead() {
    m_transfers->mnuReadFromRadio();
}
void LinkController::startWrite() {
    m_transfers->mnuWriteToRadio();
}
void LinkController::readRadioInfo() {
    m_transfers->ReadRMGDataFromRadio();
}

bool LinkController::showPortDialog() {
    int portNo = m_transfers->ComPortNo;
    FrmSetComm dialog(m_lang, m_paths, portNo, m_window);
    const bool ok = dialog.exec() == QDialog::Accepted;
    m_transfers->ComPortNo = portNo;
    return ok;
}

bool LinkController::showPasswordDialog() {
    FrmPassWord dialog(m_lang, enteredPassword(), false, m_window);
    return dialog.exec() == QDialog::Accepted;
}

void LinkController::commitEdits(XferType type) {
    emit commitEditsRequested(type);
}

void LinkController::openProgress(XferType type) {
    if (m_progress) m_progress->finish();
    auto* progress = new FrmProgress(m_lang, m_doc.host(), type, m_window);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    connect(progress, &FrmProgress::cancelClicked, this, [this] { m_transfers->requestCancel(); });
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
