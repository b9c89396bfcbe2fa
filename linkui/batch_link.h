#pragma once
// BatchLink: runs one radio transfer to its end without windows, for the command-line
// tool and the link's integration tests.
//
// It answers every question the transfer asks the way a careful unattended user would:
// the read and write confirmations with OK; the failure prompt with OK while retries are
// left (then Cancel); the version switch question with No; the password prompt with
// Cancel (the password comes in beforehand). Every message the transfer shows is kept, so
// a failure can be reported with the program's own texts. It drives the same transfer
// controller, serial port and timers as the window program, except that the two timers
// that only give windows time (WaitSaveDataTimer, ReadOKTimer) fire at once.
//
// Needs a running QCoreApplication; run() spins a local event loop.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/config.h"
#include "link/transfers.h"
#include "model/host.h"

namespace kx {

class QtSerialPort;
class QtOneShotTimer;

// The Host of a run without windows: records the messages and answers them.
class BatchHost : public Host {
  public:
    explicit BatchHost(const Language& lang) : m_lang(lang) {}

    // OK answers to the failure prompt (9008) before it is cancelled.
    int retries = 0;
    // Every message shown, in order, as text (message IDs missing from the language file
    // appear as "message N").
    std::vector<std::string> shown;
    // The messages that tell why a transfer failed (no confirmations, no success reports).
    std::vector<std::string> problems;

    MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) override;

  private:
    MsgAnswer answer(int id, const std::string& text, MsgButtons buttons);
    const Language& m_lang;
};

class BatchLink : private TransferUi {
  public:
    // device: the path to open whatever port number the engine asks for. doc's host must be
    // a BatchHost (it answers the transfer's questions).
    BatchLink(Document& doc, BatchHost& host, const Language& lang, const VersionTable& versions, Paths paths,
              QString device);
    ~BatchLink() override;

    // Runs the transfer of type until it has ended; true on success. For a read the
    // document holds the radio's configuration afterwards; on failure it is unchanged.
    bool run(XferType type);

    // The password offered to the radio (EnteredPassword before the first frame).
    void setPassword(const std::string& password);
    // Called with each new percentage of a read or write.
    std::function<void(int)> onProgress;

    // The image as the last transfer moved it (a write: exactly the bytes sent).
    const EEPImageBytes& image() const;
    // Text of the port error when the port could not be opened, else empty.
    std::string portErrorText() const;
    Transfers& transfers() { return *m_transfers; }

  private:
    void setProgress(int percent) override;
    void finished(XferType type, bool success) override;

    BatchHost& m_host;
    std::unique_ptr<QtSerialPort> m_port;
    std::unique_ptr<QtOneShotTimer> m_waitTimer;
    std::unique_ptr<QtOneShotTimer> m_waitSaveDataTimer;
    std::unique_ptr<QtOneShotTimer> m_readOkTimer;
    std::unique_ptr<Transfers> m_transfers;
    std::function<void(bool)> m_done;
};

} // namespace kx
