#pragma once
// LinkController: the window program's radio commands.
//
// It owns what the transfers need on Qt: the serial port (QtSerialPort, numbered through
// PortMap with the user's bindings in mysetup.ini), the three engine timers WaitTimer,
// WaitSaveDataTimer and ReadOKTimer, and the transfer controller with its protocol engine.
// It plays the windows' part of a transfer: the modal FrmProgress during a read or write
// (with its Cancel), the password prompt, and it tells the main window through signals
// when editors must commit or close, when a read has been applied and when the radio
// information has arrived. Messages go through the document's Host.

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "storage/config.h"
#include "link/transfers.h"
#include "platform/serial_port.h"
#include "platform/timer.h"

class QWidget;

namespace kx {

class FrmProgress;

class LinkController : public QObject, private TransferUi {
    Q_OBJECT
  public:
    // window: parent of the dialogs (the main window). All references must outlive this.
    LinkController(Document& doc, const Language& lang, const VersionTable& versions, Paths paths,
                   QWidget* window, QObject* parent = nullptr);
    ~LinkController() override;

    // The three commands; each returns at once and is ignored while a transfer runs.
    void startRead();     // mnuReadFromRadio
    void startWrite();    // mnuWriteToRadio
    void readRadioInfo(); // ReadRMGDataFromRadio

    // mnuComm: FrmSetComm on ComPortNo. True when the user pressed OK.
    bool showPortDialog();
    // MnuProPassWord: FrmPassWord in password mode on EnteredPassword.
    bool showPasswordDialog();

    bool busy() const { return m_transfers->busy(); }
    int comPortNo() const { return m_transfers->ComPortNo; }
    void setComPortNo(int portNo) { m_transfers->ComPortNo = portNo; }
    std::string& enteredPassword() { return m_transfers->comm().EnteredPassword; }

    Transfers& transfers() { return *m_transfers; }
    QtSerialPort& port() { return m_port; }
    // The progress window while a read or write runs, else null.
    FrmProgress* progressWindow() const { return m_progress; }

  signals:
    // Editors commit the value being edited: the channel table for a read, every open
    // editor for a write. Connect directly: the transfer goes on when this returns.
    void commitEditsRequested(kx::XferType type);
    // CloseCurAllWindows: a read's image is about to replace the document.
    void closeAllWindowsRequested();
    // The read was unpacked into the document (now "new.dat"): relabel the main window,
    // open the channel table and cascade.
    void readCompleted();
    // The radio information was read into the document: show its window.
    void radioInfoRead();
    // A command is over.
    void transferFinished(kx::XferType type, bool success);

  private:
    void commitEdits(XferType type) override;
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
    QPointer<QWidget> m_window;
    QtSerialPort m_port;
    QtOneShotTimer m_waitTimer;
    QtOneShotTimer m_waitSaveDataTimer;
    QtOneShotTimer m_readOkTimer;
    std::unique_ptr<Transfers> m_transfers;
    QPointer<FrmProgress> m_progress;
};

} // namespace kx
