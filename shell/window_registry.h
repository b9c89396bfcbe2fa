#pragma once
// The windows and services the main window's commands open, by form name.
//
// The shell knows every command but none of the windows behind them: each window module
// registers a factory under its form name (one line in shell/window_list.cpp), and a
// command whose window is not registered does nothing. Child windows open inside the main
// window, at most one per form name; modal windows are shown over it and deleted when
// they close. The same place holds the hooks to the radio link and to the channel list
// operations, so those plug in the same way.

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QWidget;

namespace kx {

class FrmMain;

enum class WindowKind { Child, Modal };

// Creates the window with the given form name; the main window sets its object name and
// owns it. A modal factory returns a QDialog (it is run with exec()).
using WindowFactory = std::function<QWidget*(FrmMain& main)>;

// A channel list operation on the channel at (grid row, group index).
using ChannelListOp = std::function<void(FrmMain& main, int row, int group)>;

// The radio link as the main window's commands use it.
struct LinkHooks {
    std::function<void(FrmMain&)> readFromRadio;  // mnuReadFromRadio
    std::function<void(FrmMain&)> writeToRadio;   // mnuWriteToRadio
    std::function<void(FrmMain&)> readRadioInfo;  // MnuLocalInfo: ReadRMGDataFromRadio
    std::function<void(FrmMain&)> passwordDialog; // MnuProPassWord (password mode)
    std::function<void(FrmMain&)> portDialog;     // mnuComm: FrmSetComm; updates AppState::ComPortNo
    // The password dialog in access-code mode: the confirmed text, or nothing on Cancel.
    std::function<std::optional<std::string>(FrmMain&)> askAccessCode;
    // Closes the serial port when it is open (the exit sequence).
    std::function<void(FrmMain&)> closePort;
    // Stops the link's wait and end timers (on every resize of the main window).
    std::function<void(FrmMain&)> stopLinkTimers;
};

class WindowRegistry {
  public:
    // Registers (or replaces) the factory of a form name.
    void add(const QString& formName, WindowKind kind, WindowFactory factory);
    bool has(const QString& formName) const;
    WindowKind kind(const QString& formName) const;
    // A new window, or nullptr when the form name is unknown.
    QWidget* create(const QString& formName, FrmMain& main) const;

    // Channel list operations 1..7 (cut ... move down).
    void setChannelOp(int code, ChannelListOp op);
    const ChannelListOp& channelOp(int code) const;

    LinkHooks link;

  private:
    struct Entry {
        WindowKind kind;
        WindowFactory factory;
    };
    std::map<QString, Entry> entries_;
    std::array<ChannelListOp, 8> ops_{};
};

} // namespace kx
