#pragma once
// Transfers: the three radio commands around the protocol engine.
//
// Read (mnuReadFromRadio): commit the pending edit, PrepareLink, close the port, ask 9004,
// ClearImage, open the progress window, handshake. Write (mnuWriteToRadio): commit every
// editor, wait 100 ms (WaitSaveDataTimer), PrepareLink, close, ask 9005, ClearImage and
// PackImage, progress window, handshake. Radio information read (ReadRMGDataFromRadio):
// PrepareLink and handshake, no confirmation and no progress window.
//
// When the engine ends a transfer, this controller does what follows: it closes the
// progress window; after a read it closes the editor windows, shows 9009 and 500 ms later
// (ReadOKTimer) unpacks the image into the document, which becomes the untitled "new.dat";
// after a write it shows 9010; after a radio information read it unpacks RadioInfo and
// opens the radio information window. Windows are the UI's business: it is told through
// TransferUi. Messages by ID go through the document's Host.

#include <optional>
#include <string>

#include "link/radio_protocol.h"

namespace kx {

// The windows side of the transfers. Defaults do nothing, so a program without windows
// (the command-line tool) overrides only what it needs. No call may block on the port.
class TransferUi {
  public:
    virtual ~TransferUi() = default;
    // Editors commit what is still being edited: for a read the channel table, for a write
    // every open editor window.
    virtual void commitEdits(XferType /*type*/) {}
    // Shows FrmProgress (caption 9026 + type, bar 0, "0%"). Must return at once: the
    // transfer advances through port and timer events while the window is shown.
    virtual void openProgress(XferType /*type*/) {}
    // SetProgressValue and Label2 = percent followed by "%".
    virtual void setProgress(int /*percent*/) {}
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
    // The command is over. For a successful read this comes after the unpack.
    virtual void finished(XferType /*type*/, bool /*success*/) {}
};

class Transfers : private ModCommEvents {
  public:
    // Hooks the three timers and the port. All references must outlive this object.
    Transfers(SerialPort& port, OneShotTimer& waitTimer, OneShotTimer& waitSaveDataTimer,
              OneShotTimer& readOkTimer, Document& doc, CommEnvironment env, TransferUi& ui);

    int ComPortNo = 1; // the port of the programming cable, 1..16

    // The commands. Each returns at once; the transfer continues in events. Ignored while
    // a transfer or a pending write start is under way.
    void mnuReadFromRadio();
    void mnuWriteToRadio();
    void ReadRMGDataFromRadio();

    // The progress window's Cancel: the transfer ends with failure after the frame in
    // flight (see ModComm::requestCancel); the document stays as it was.
    void requestCancel();

    // True from a command until its finished() call.
    bool busy() const;

    ModComm& comm() { return m_comm; }
    const ModComm& comm() const { return m_comm; }

    // Timer handlers (hooked in the constructor; tests may call them directly).
    void WaitSaveDataTimer_Timer();
    void ReadOKTimer_Timer();

  private:
    std::optional<std::string> askPassword(const std::string& current) override;
    void progressChanged(int percent) override;
    void transferEnded(XferType type, bool success) override;
    void startAfterConfirm(XferType type, int questionId);

    Document& m_doc;
    TransferUi& m_ui;
    OneShotTimer& m_waitSaveDataTimer;
    OneShotTimer& m_readOkTimer;
    ModComm m_comm;
    bool m_pendingWrite = false;
    bool m_pendingUnpack = false;
};

} // namespace kx
