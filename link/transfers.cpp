#include "link/transfers.h"

#include "link/link_messages.h"
#include "model/image.h"

namespace kx {

namespace {
constexpr int kWaitSaveDataMs = 100;
constexpr int kReadOkMs = 500;
} // namespace

Transfers::Transfers(SerialPort& port, OneShotTimer& waitTimer, OneShotTimer& waitSaveDataTimer,
                     OneShotTimer& readOkTimer, Document& doc, CommEnvironment env, TransferUi& ui)
    : m_doc(doc), m_ui(ui), m_waitSaveDataTimer(waitSaveDataTimer), m_readOkTimer(readOkTimer),
      m_comm(port, waitTimer, doc, std::move(env), *this) {
    m_waitSaveDataTimer.onTimeout = [this] { WaitSaveDataTimer_Timer(); };
    m_readOkTimer.onTimeout = [this] { ReadOKTimer_Timer(); };
}

bool Transfers::busy() const {
    return m_comm.isRunning() || m_pendingWrite || m_pendingUnpack;
}

void Transfers::mnuReadFromRadio() {
    if (busy()) return;
    m_ui.commitEdits(XferType::Read);
    startAfterConfirm(XferType::Read, linkmsg::kConfirmRead);
}

void Transfers::mnuWriteToRadio() {
    if (busy()) return;
    m_ui.commitEdits(XferType::Write);
    // The editors commit through their own events; the write starts once those have run.
    m_pendingWrite = true;
    m_waitSaveDataTimer.start(kWaitSaveDataMs);
}

void Transfers::WaitSaveDataTimer_Timer() {
    m_waitSaveDataTimer.stop();
    if (!m_pendingWrite) return;
    m_pendingWrite = false;
    startAfterConfirm(XferType::Write, linkmsg::kConfirmWrite);
}

void Transfers::startAfterConfirm(XferType type, int questionId) {
    if (!m_comm.PrepareLink(type, ComPortNo)) {
        m_ui.finished(type, false);
        return;
    }
    // The port only had to prove it opens; it stays closed while the user decides.
    m_comm.ClosePort();
    if (m_doc.host().message(questionId, MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok) {
        m_comm.AbandonTransfer();
        m_ui.finished(type, false);
        return;
    }
    m_comm.ClearImage();
    if (type == XferType::Write) PackImage(m_doc, m_comm.EEPImage);
    m_ui.openProgress(type);
    m_comm.BeginTransfer();
}

void Transfers::ReadRMGDataFromRadio() {
    if (busy()) return;
    if (!m_comm.PrepareLink(XferType::RadioInfo, ComPortNo)) {
        m_ui.finished(XferType::RadioInfo, false);
        return;
    }
    m_comm.BeginTransfer();
}

void Transfers::requestCancel() {
    m_comm.requestCancel();
}

std::optional<std::string> Transfers::askPassword(const std::string& current) {
    return m_ui.askPassword(current);
}

void Transfers::progressChanged(int percent) {
    m_ui.setProgress(percent);
}

void Transfers::transferEnded(XferType type, bool success) {
    if (type == XferType::Read || type == XferType::Write) m_ui.closeProgress();
    if (!success) {
        m_ui.finished(type, false);
        return;
    }
    switch (type) {
    case XferType::Read:
        m_ui.closeAllWindows();
        m_pendingUnpack = true;
        m_readOkTimer.start(kReadOkMs);
        m_doc.host().message(linkmsg::kReadDone, MsgIcon::Information, MsgButtons::Ok);
        break;
    case XferType::Write:
        m_doc.host().message(linkmsg::kWriteDone, MsgIcon::Information, MsgButtons::Ok);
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

void Transfers::ReadOKTimer_Timer() {
    m_readOkTimer.stop();
    if (!m_pendingUnpack) return;
    m_pendingUnpack = false;
    UnpackImage(m_doc, m_comm.EEPImage);
    // Renamed before the main window relabels (readApplied), so its title names the
    // untitled document rather than the file that was open before the read.
    m_doc.DocFileName = "new.dat";
    m_doc.IsNewDocument = true;
    m_ui.readApplied();
    m_ui.finished(XferType::Read, true);
}

} // namespace kx
