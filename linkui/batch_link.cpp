/*
 * Runs transfers without windows by standing in for both the user and the window program.
 * BatchHost records every message and picks answers from the message ID and buttons, spending its
 * retries count on link-failure prompts. BatchLink wires a real serial port and timers into
 * Transfers, with itself as the TransferUi. run() starts a transfer and spins a local event loop
 * until finished() reports the result.
 */
#include "linkui/batch_link.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "link/link_messages.h"
#include "platform/serial_port.h"
#include "platform/timer.h"

namespace kx {

namespace {

// A timer whose only purpose is to let windows catch up fires at once without windows.
class ImmediateTimer : public QtOneShotTimer {
  public:
    // The requested interval is ignored; the timeout is still delivered through the event loop,
    // not inside start().
    void start(int) override { QtOneShotTimer::start(0); }
};

// Any port number means the one device the run was given.
constexpr int kAnyPort = 1;

} // namespace

MsgAnswer BatchHost::message(int id, MsgIcon, MsgButtons buttons) {
    std::string text = m_lang.LangText(id);
    // Keeps the log readable when the language file lacks the ID.
    if (text.empty()) text = "message " + std::to_string(id);
    return answer(id, text, buttons);
}

MsgAnswer BatchHost::messageText(const std::string& text, MsgIcon, MsgButtons buttons) {
    return answer(0, text, buttons);
}

MsgAnswer BatchHost::answer(int id, const std::string& text, MsgButtons buttons) {
    shown.push_back(text);
    log.push_back({id, text, buttons});
    // Confirmations are accepted without being counted as problems; success reports are logged but
    // not counted either.
    if (id == linkmsg::kConfirmRead || id == linkmsg::kConfirmWrite) return MsgAnswer::Ok;
    if (id != linkmsg::kReadDone && id != linkmsg::kWriteDone) problems.push_back(text);
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::OkCancel:
        // Each link-failure prompt uses one retry, so retries 2 gives two OK answers and then
        // Cancel. Any other OK/Cancel question is cancelled.
        if (id == linkmsg::kLinkFailed && retries > 0) {
            --retries;
            return MsgAnswer::Ok;
        }
        return MsgAnswer::Cancel;
    case MsgButtons::RetryCancel:
        if (id == linkmsg::kLinkFailed && retries > 0) {
            --retries;
            return MsgAnswer::Retry;
        }
        return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

// The host is not used here; the transfer reaches it through the document.
BatchLink::BatchLink(Document& doc, BatchHost&, const Language& lang, const VersionTable& versions,
                     Paths paths, QString device)
    : m_port(std::make_unique<QtSerialPort>()), m_waitTimer(std::make_unique<QtOneShotTimer>()),
      m_readOkTimer(std::make_unique<ImmediateTimer>()) {
    // Every port number resolves to the given device.
    m_port->setResolver([device](int) { return device; });
    TransferEnvironment env{versions, lang, std::move(paths),
                            QCoreApplication::applicationName().toStdString()};
    m_transfers = std::make_unique<Transfers>(*m_port, *m_waitTimer, *m_readOkTimer, doc, env,
                                              static_cast<TransferUi&>(*this));
}

BatchLink::~BatchLink() = default;

void BatchLink::setPassword(const std::string& password) {
    m_transfers->comm().EnteredPassword = password;
}

const EEPImage& BatchLink::image() const {
    return m_transfers->comm().EEPImage;
}

const LinkOutcome& BatchLink::outcome() const {
    return m_transfers->lastOutcome();
}

bool BatchLink::run(XferType type) {
    QEventLoop loop;
    std::optional<bool> result;
    m_done = [&](bool success) {
        result = success;
        loop.quit();
    };
    switch (type) {
    case XferType::Read:
        m_transfers->mnuReadFromRadio(kAnyPort);
        break;
    case XferType::Write:
        m_transfers->mnuWriteToRadio(kAnyPort);
        break;
    case XferType::RadioInfo:
        m_transfers->ReadRMGDataFromRadio(kAnyPort);
        break;
    case XferType::Idle:
        return false;
    }
    // The transfer can finish inside the start call, e.g. when the port fails to open; entering
    // the loop then would never return.
    if (!result) loop.exec();
    // m_done captures this frame's locals by reference, so it is cleared before they go out of
    // scope.
    m_done = nullptr;
    return result.value_or(false);
}

void BatchLink::setProgress(int percent) {
    if (onProgress) onProgress(percent, m_transfers->comm().blocksDone(), ModComm::blockCount());
}

void BatchLink::finished(XferType, bool success) {
    // Reports are dropped when no run() is waiting.
    if (m_done) m_done(success);
}

} // namespace kx
