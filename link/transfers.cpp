#include "link/transfers.h"

#include "link/failure_text.h"
#include "link/link_messages.h"
#include "model/image.h"
#include "storage/backups.h"
#include "storage/file_messages.h"

namespace kx {

namespace {
constexpr int kReadOkMs = 500;

LinkOutcome cancelled() {
    LinkOutcome outcome;
    outcome.failure = LinkFailure::Cancelled;
    return outcome;
}
} // namespace

Transfers::Transfers(SerialPort& port, OneShotTimer& waitTimer, OneShotTimer& readOkTimer, Document& doc,
                     TransferEnvironment env, TransferUi& ui)
    : m_doc(doc), m_env(std::move(env)), m_ui(ui), m_readOkTimer(readOkTimer),
      m_comm(port, waitTimer, doc, *this) {
    m_readOkTimer.onTimeout = [this] { applyRead(); };
}

bool Transfers::busy() const {
    return m_comm.isRunning() || m_pendingUnpack;
}

void Transfers::mnuReadFromRadio(int portNo) {
    if (busy()) return;
    m_ui.commitEdits(XferType::Read);
    startAfterConfirm(XferType::Read, linkmsg::kConfirmRead, portNo);
}

void Transfers::mnuWriteToRadio(int portNo) {
    if (busy()) return;
    // What is being typed belongs in the radio too; an editor that refuses its value has
    // said why, and the write does not start.
    if (!m_ui.commitEdits(XferType::Write)) {
        m_lastOutcome = cancelled();
        m_ui.finished(XferType::Write, false);
        return;
    }
    startAfterConfirm(XferType::Write, linkmsg::kConfirmWrite, portNo);
}

void Transfers::startAfterConfirm(XferType type, int questionId, int portNo) {
    if (!m_comm.PrepareLink(type, portNo)) {
        fail(type, m_comm.outcome());
        return;
    }
    // The port only had to prove it opens; it stays closed while the user decides.
    m_comm.ClosePort();
    const MsgAnswer answer = m_doc.host().message(questionId, MsgIcon::Question, MsgButtons::OkCancel);
    // abortQuietly may have come while the question was open.
    if (answer != MsgAnswer::Ok || !m_comm.isRunning()) {
        m_comm.AbandonTransfer();
        m_lastOutcome = cancelled();
        m_ui.finished(type, false);
        return;
    }
    ClearImage(m_comm.EEPImage);
    if (type == XferType::Write) PackImage(m_doc, m_comm.EEPImage);
    m_ui.openProgress(type);
    m_comm.BeginTransfer();
}

void Transfers::ReadRMGDataFromRadio(int portNo) {
    if (busy()) return;
    if (!m_comm.PrepareLink(XferType::RadioInfo, portNo)) {
        fail(XferType::RadioInfo, m_comm.outcome());
        return;
    }
    m_comm.BeginTransfer();
}

void Transfers::requestCancel() {
    m_comm.requestCancel();
}

void Transfers::hold() {
    m_comm.hold();
}

void Transfers::release() {
    m_comm.release();
}

void Transfers::abortQuietly() {
    if (m_pendingUnpack) {
        // The read is complete, but the document it was meant for is going away.
        m_pendingUnpack = false;
        m_readOkTimer.stop();
        m_lastOutcome = cancelled();
        m_ui.finished(XferType::Read, false);
    }
    // A begun transfer ends through transferEnded, which has nothing to say to a cancel; a
    // prepared one ends when its confirmation returns.
    m_comm.abort();
}

std::optional<std::string> Transfers::askPassword(const std::string& current) {
    return m_ui.askPassword(current);
}

bool Transfers::acceptsRadioVersion(const std::string& version) {
    return m_env.versions.IsCompatible(VersionTable::kOwnVersion, version);
}

void Transfers::progressChanged(int percent) {
    m_ui.setProgress(percent);
}

void Transfers::fail(XferType type, const LinkOutcome& outcome) {
    m_lastOutcome = outcome;
    tellWhy(outcome);
    m_ui.finished(type, false);
}

void Transfers::tellWhy(const LinkOutcome& outcome) {
    Host& host = m_doc.host();
    switch (outcome.failure) {
    case LinkFailure::None:
    case LinkFailure::Cancelled: // the user's own choice
    case LinkFailure::NoAnswer:  // the failure prompt has said it
        return;
    case LinkFailure::PortError:
    case LinkFailure::ModelMismatch:
    case LinkFailure::BandMismatch:
        host.messageText(FailureText(m_env.lang, m_doc, outcome), MsgIcon::Error, MsgButtons::Ok);
        return;
    case LinkFailure::WriteLocked:
        host.message(linkmsg::kNoWriteA, MsgIcon::Warning, MsgButtons::Ok);
        return;
    case LinkFailure::WriteProtected:
        host.message(linkmsg::kNoWriteB, MsgIcon::Warning, MsgButtons::Ok);
        return;
    case LinkFailure::PasswordNeeded:
    case LinkFailure::PasswordWrong:
        host.messageText(kPasswordFailureText, MsgIcon::Error, MsgButtons::Ok);
        return;
    case LinkFailure::VersionMismatch: {
        // The port is closed by now, so the other version can take it over at once.
        const std::string question =
            VersionTable::MismatchText(m_env.lang, VersionTable::kOwnVersion, outcome.radio.version, 0);
        if (host.messageText(question, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
            m_env.versions.SwitchToVersion(outcome.radio.version, m_env.paths, m_env.exeName, host);
        return;
    }
    }
}

void Transfers::transferEnded(XferType type, const LinkOutcome& outcome) {
    if (type == XferType::Read || type == XferType::Write) m_ui.closeProgress();
    if (!outcome.succeeded()) {
        fail(type, outcome);
        return;
    }
    m_lastOutcome = outcome;
    switch (type) {
    case XferType::Read:
        m_ui.closeAllWindows();
        m_pendingUnpack = true;
        m_readOkTimer.start(kReadOkMs);
        m_doc.host().message(linkmsg::kReadDone, MsgIcon::Information, MsgButtons::Ok);
        break;
    case XferType::Write:
        m_doc.host().message(linkmsg::kWriteDone, MsgIcon::Information, MsgButtons::Ok);
        keepBackup(type);
        m_ui.finished(type, true);
        break;
    case XferType::RadioInfo:
        UnpackRadioInfo(m_doc, m_comm.RadioInfoBuf, m_comm.EEPImage);
        m_ui.showRadioInfo();
        m_ui.finished(type, true);
        break;
    case XferType::Idle:
        break;
    }
}

void Transfers::keepBackup(XferType type) {
    m_lastBackupFiles.clear();
    m_lastBackupProblem.clear();
    if (m_backupFolder.empty()) return;
    // A read keeps the data file as well, made from the document the image became.
    const bool read = type == XferType::Read;
    const BackupResult result = WriteBackup(m_backupFolder, read ? BackupKind::Read : BackupKind::Write,
                                            m_doc.host().now(), m_comm.EEPImage, read ? &m_doc : nullptr);
    m_lastBackupFiles = result.files;
    if (result.ok()) return;
    const std::string path = result.failedPath.empty() ? m_backupFolder : result.failedPath;
    m_lastBackupProblem =
        m_env.lang.LangTextOr(kMsgBackupFailed) + "\r\n" + WriteProblemText(m_env.lang, path, result.why);
    m_doc.host().messageText(m_lastBackupProblem, MsgIcon::Warning, MsgButtons::Ok);
}

void Transfers::applyRead() {
    m_readOkTimer.stop();
    if (!m_pendingUnpack) return;
    m_pendingUnpack = false;
    UnpackImage(m_doc, m_comm.EEPImage);
    // Renamed before the main window relabels (readApplied), so its title names the
    // untitled document rather than the file that was open before the read.
    m_doc.DocFileName = "new.dat";
    m_doc.IsNewDocument = true;
    m_ui.readApplied();
    keepBackup(XferType::Read);
    m_ui.finished(XferType::Read, true);
}

} // namespace kx
