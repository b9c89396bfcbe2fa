#pragma once
// LinkController: the window program's radio commands.
//
// It owns what the transfers need on Qt: the serial port (QtSerialPort, numbered through
// PortMap with the user's bindings in mysetup.ini), the three engine timers WaitTimer,
// and ReadOKTimer, and the transfer layer with its protocol engine.
// It plays the windows' part of a transfer: the modal FrmProgress during a read or write
// (with its Cancel, and the write held while the user is asked whether to stop), the
// password prompt, and it tells the main window through signals when editors must commit
// or close, when a read has been applied and when the radio information has arrived.
// Messages go through the document's Host.
//
// The port number is not the link's: the program's state owns it (AppState::ComPortNo),
// and the controller reads it through a reference at every command. The port dialog
// changes it there and comPortChanged() tells the main window.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "link/transfers.h"
#include "platform/serial_port.h"
#include "platform/timer.h"
#include "storage/config.h"

class QWidget;

namespace kx {

class FrmProgress;

class LinkController : public QObject, private TransferUi {
    Q_OBJECT
  public:
    // comPortNo: the program's port number (AppState::ComPortNo), read at every command
    // and written by the port dialog. window: parent of the dialogs (the main window). All
    // references must outlive this.
    LinkController(Document& doc, const Language& lang, const VersionTable& versions, Paths paths,
                   int& comPortNo, QWidget* window, QObject* parent = nullptr);
    // Ends a running transfer quietly and closes the port.
    ~LinkController() override;

    // The three commands; each returns at once and is ignored while a transfer runs.
    void startRead();     // mnuReadFromRadio
    void startWrite();    // mnuWriteToRadio
    void readRadioInfo(); // ReadRMGDataFromRadio

    // Ends whatever the link is doing, at once and without a message: a running read,
    // write or radio information read (the radio is sent "END", the port is closed), a
    // write waiting to start, a read waiting to be unpacked. None of it reaches the
    // document; transferFinished(type, false) follows for the command that ran. Call it
    // before the document is replaced (New, Open) and before another program version is
    // started. Does nothing while the link is idle.
    void abortQuietly();

    // mnuComm: FrmSetComm on the port number. True when the user pressed OK; then the
    // number may have changed and comPortChanged() has been emitted.
    bool showPortDialog();
    // MnuProPassWord: FrmPassWord in password mode on EnteredPassword.
    bool showPasswordDialog();

    bool busy() const { return m_transfers->busy(); }
    int comPortNo() const { return m_comPortNo; }
    std::string& enteredPassword() { return m_transfers->comm().EnteredPassword; }

    Transfers& transfers() { return *m_transfers; }
    QtSerialPort& port() { return m_port; }
    // The progress window while a read or write runs, else null.
    FrmProgress* progressWindow() const { return m_progress; }

    // Every open editor commits what is being typed; false when one refused its value (a
    // write then does not start). Unset: nothing to commit.
    void setCommitEditors(std::function<bool()> commit) { m_commitEditors = std::move(commit); }

  signals:
    // CloseCurAllWindows: a read's image is about to replace the document.
    void closeAllWindowsRequested();
    // The read was unpacked into the document (now "new.dat"): relabel the main window,
    // open the channel table and cascade.
    void readCompleted();
    // The radio information was read into the document: show its window.
    void radioInfoRead();
    // A command is over, after its messages; exactly once per command.
    void transferFinished(kx::XferType type, bool success);
    // The port dialog changed the port number (the status bar shows it).
    void comPortChanged(int portNo);

  private:
    bool commitEdits(XferType type) override;
    void openProgress(XferType type) override;
    void setProgress(int percent) override;
    void closeProgress() override;
    void closeAllWindows() override;
    void readApplied() override;
    void showRadioInfo() override;
    std::optional<std::string> askPassword(const std::string& current) override;
    void finished(XferType type, bool success) override;

    Document& m_doc;
    const Language& m_lang;
    Paths m_paths;
    int& m_comPortNo;
    QPointer<QWidget> m_window;
    QtSerialPort m_port;
    QtOneShotTimer m_waitTimer;
    QtOneShotTimer m_readOkTimer;
    std::function<bool()> m_commitEditors;
    std::unique_ptr<Transfers> m_transfers;
    QPointer<FrmProgress> m_progress;
};

} // namespace kx
