#pragma once
// BatchLink: runs one radio transfer to its end without windows, for the command-line
// tool and the link's integration tests.
//
// It answers every question the transfer asks the way a careful unattended user would:
// the read and write confirmations with OK; the failure prompt with OK while retries are
// left (then Cancel); the version switch question with No; the password prompt is never
// shown (the password comes in beforehand). Every message is kept, and the transfer's
// outcome says why it failed, so the caller can report it in plain words. It drives the
// same transfer layer, serial port and timers as the window program, except that the two
// timers that only give windows time (ReadOKTimer) fire at once.
//
// Needs a running QCoreApplication; run() spins a local event loop.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/transfers.h"
#include "model/host.h"
#include "storage/config.h"

namespace kx {

class QtSerialPort;
class QtOneShotTimer;

// The Host of a run without windows: records the messages and answers them.
class BatchHost : public Host {
  public:
    explicit BatchHost(const Language& lang) : m_lang(lang) {}

    // One message as it was shown.
    struct Shown {
        int id = 0;       // 0 for a composed text
        std::string text; // the language text (IDs missing from the file: "message N")
        MsgButtons buttons = MsgButtons::Ok;
        bool question() const { return buttons != MsgButtons::Ok; }
    };

    // OK answers to the failure prompt (9008) before it is cancelled.
    int retries = 0;
    // Every message shown, in order, as text.
    std::vector<std::string> shown;
    // The same with IDs and buttons.
    std::vector<Shown> log;
    // The messages that tell why something failed (no confirmations, no success reports),
    // questions among them.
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
    // document holds the radio's configuration afterwards; on failure it is unchanged and
    // outcome() says why.
    bool run(XferType type);

    // The password offered to the radio (EnteredPassword before the first frame).
    void setPassword(const std::string& password);
    // Called with each new percentage of a read or write, with the image blocks that are
    // through and their number (177).
    std::function<void(int percent, int blocksDone, int blockCount)> onProgress;

    // The image as the last transfer moved it (a write: exactly the bytes sent).
    const EEPImage& image() const;
    // How the last run ended, and why when it failed.
    const LinkOutcome& outcome() const;
    Transfers& transfers() { return *m_transfers; }

  private:
    void setProgress(int percent) override;
    void finished(XferType type, bool success) override;

    std::unique_ptr<QtSerialPort> m_port;
    std::unique_ptr<QtOneShotTimer> m_waitTimer;
    std::unique_ptr<QtOneShotTimer> m_readOkTimer;
    std::unique_ptr<Transfers> m_transfers;
    std::function<void(bool)> m_done;
};

} // namespace kx
