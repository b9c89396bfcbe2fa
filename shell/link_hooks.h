#pragma once
// The radio link as the main window's commands use it. The program plugs the link's
// controller in (shell/link_wiring.cpp); tests plug in what they need. An unset hook is a
// command that does nothing.

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace kx {

struct LinkHooks {
    std::function<void()> readFromRadio;  // mnuReadFromRadio
    std::function<void()> writeToRadio;   // mnuWriteToRadio
    std::function<void()> readRadioInfo;  // MnuLocalInfo: ReadRMGDataFromRadio
    std::function<void()> passwordDialog; // MnuProPassWord (password mode)
    std::function<void()> portDialog;     // mnuComm: FrmSetComm on AppState::ComPortNo
    // The password dialog in access-code mode: the confirmed text, or nothing on Cancel.
    std::function<std::optional<std::string>()> askAccessCode;
    // Closes the serial port when it is open (the exit sequence).
    std::function<void()> closePort;
    // Stops a radio information read in progress, before the document is replaced.
    std::function<void()> stopRadioInfoRead;
    // Reads the radio into a document of its own and shows how it differs from the open
    // one, which is not touched.
    std::function<void()> compareWithRadio;
    // The status bar text of a port number ("COM3" with its device); unset: the number.
    std::function<QString(int portNo)> portText;
};

} // namespace kx
