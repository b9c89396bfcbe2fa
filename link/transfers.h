#pragma once
// Transfers: the three radio commands around the protocol engine.
//
// Read (mnuReadFromRadio): commit the pending edit, PrepareLink, close the port, ask 9004,
// ClearImage, open the progress window, handshake. Write (mnuWriteToRadio): every open
// editor commits what is being typed (one that refuses its value stops the write before
// anything else happens), PrepareLink, close, ask 9005, ClearImage and PackImage, progress
// window, handshake. Radio information read (ReadRMGDataFromRadio):
// PrepareLink and handshake, no confirmation and no progress window. The port number
// comes with each command; its owner is the program's state, not the link.
//
// When the engine ends a transfer, this layer does what follows: it closes the progress
// window; after a read it closes the editor windows, shows 9009 and 500 ms later
// (ReadOKTimer) unpacks the image into the document, which becomes the untitled "new.dat";
// after a write it shows 9010; after a radio information read it unpacks RadioInfo and
// opens the radio information window. A transfer that failed is explained here, once the
// port is closed: the port's trouble under 9003, another model (9012 with both codes),
// another band, the radio's refusal to be written (9031, 9032), "PassWord Failure!", and
// for another data version the question whether to start the program version that
// handles it. Silence was already asked about by the engine (9008), and a cancel was the
// user's own choice. Windows are the UI's business: it is told through TransferUi.
// Messages go through the document's Host.

#include <optional>
#include <string>
#include <vector>

#include "link/radio_protocol.h"
#include "storage/config.h"
#include "storage/lang.h"

namespace kx {

// The windows side of the transfers. Defaults do nothing, so a program without windows
// (the command-line tool) overrides only what it needs. No call may block on the port.
class TransferUi {
  public:
    virtual ~TransferUi() = default;
    // Every open editor commits what is still being typed, at once. False when one refused
    // its value: a write then does not start (a read goes on, it replaces the document).
    virtual bool commitEdits(XferType /*type*/) { return true; }
    // Shows FrmProgress (caption 9026 + type, bar 0, "0%"). Must return at once: the
    // transfer advances through port and timer events while the window is shown.
    virtual void openProgress(XferType /*type*/) {}
    // SetProgressValue and the percentage label = percent followed by "%".
    virtual void setProgress(int /*percent*/) {}
    // The transfer has ended: the progress window goes, together with any question it
    // still has open.
    virtual void closeProgress() {}
    // CloseCurAllWindows: before a read's image replaces the document.
    virtual void closeAllWindows() {}
    // After a read was unpacked and the document renamed "new.dat": ShowMainTxt,
    // Change_Language, open the channel table and cascade.
    virtual void readApplied() {}
    // After a radio information read: open FrmRadioInfo on the document's RadioInfo.
    virtual void showRadioInfo() {}
    // The in-transfer password prompt (FrmPassWord, password mode, starting with current).
    // Returns the cut text on OK, nothing on Cancel.
    virtual std::optional<std::string> askPassword(const std::string& /*current*/) { return std::nullopt; }
    // The command is over, after its messages. For a successful read this comes after the
    // unpack. Exactly one call per command, success or not.
    virtual void finished(XferType /*type*/, bool /*success*/) {}
};

// What the transfers need beside the document: which radio data versions this program
// handles and how to start the one that handles another, and the texts that explain a
// failure.
struct TransferEnvironment {
    const VersionTable& versions; // IsCompatible / SwitchToVersion for the radio's version
    const Language& lang;         // texts of 9003 and the other failure messages
    Paths paths;                  // for SwitchToVersion
    std::string exeName;          // executable name started by SwitchToVersion
};

class Transfers : private ModCommEvents {
  public:
    // Hooks the two timers and the port. All references must outlive this object.
    Transfers(SerialPort& port, OneShotTimer& waitTimer, OneShotTimer& readOkTimer, Document& doc,
              TransferEnvironment env, TransferUi& ui);

    // The commands, on the programming cable's port portNo (1..16). Each returns at once;
    // the transfer continues in events. Ignored while a transfer is under way.
    void mnuReadFromRadio(int portNo);
    void mnuWriteToRadio(int portNo);
    void ReadRMGDataFromRadio(int portNo);

    // The progress window's Cancel: the transfer ends with failure after the frame in
    // flight (see ModComm::requestCancel); the document stays as it was.
    void requestCancel();
    // Holds the running transfer at the next block boundary while the user is asked
    // whether to stop it, and lets it go on (see ModComm::hold, release).
    void hold();
    void release();

    // Ends whatever runs, at once and without a message: a transfer (the radio gets "END",
    // the port is closed), a write waiting to start, a read waiting to be unpacked. None of
    // it reaches the document. finished(type, false) follows for the command that ran. For
    // when the document is about to be replaced or the program ends.
    void abortQuietly();

    // True from a command until its finished() call.
    bool busy() const;
    // How the last command ended: success, or why not (LinkFailure::Cancelled also for a
    // declined confirmation and for abortQuietly).
    const LinkOutcome& lastOutcome() const { return m_lastOutcome; }

    ModComm& comm() { return m_comm; }
    const ModComm& comm() const { return m_comm; }

    // Backups: with a folder, every successful read keeps the radio's image and its data
    // file there, every successful write the image it sent (see storage/backups.h). Empty
    // (the default): no backups. A backup that cannot be written is told after the
    // transfer's own success message, as a warning (9285); the transfer still succeeds.
    void setBackupFolder(std::string folder) { m_backupFolder = std::move(folder); }
    const std::string& backupFolder() const { return m_backupFolder; }
    // The files the last command backed up, and why its backup failed (the text of the
    // warning; empty when it did not fail or there was none).
    const std::vector<std::string>& lastBackupFiles() const { return m_lastBackupFiles; }
    const std::string& lastBackupProblem() const { return m_lastBackupProblem; }

    // Timer handlers (hooked in the constructor; tests may call them directly).
    void applyRead(); // ReadOKTimer: the read image becomes the document

  private:
    std::optional<std::string> askPassword(const std::string& current) override;
    bool acceptsRadioVersion(const std::string& version) override;
    void progressChanged(int percent) override;
    void transferEnded(XferType type, const LinkOutcome& outcome) override;
    void startAfterConfirm(XferType type, int questionId, int portNo);
    void tellWhy(const LinkOutcome& outcome);
    void fail(XferType type, const LinkOutcome& outcome);
    void keepBackup(XferType type);

    Document& m_doc;
    TransferEnvironment m_env;
    TransferUi& m_ui;
    OneShotTimer& m_readOkTimer;
    ModComm m_comm;
    bool m_pendingUnpack = false;
    LinkOutcome m_lastOutcome;
    std::string m_backupFolder;
    std::vector<std::string> m_lastBackupFiles;
    std::string m_lastBackupProblem;
};

} // namespace kx
