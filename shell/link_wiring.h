#pragma once
// Connects the radio link's controller to the main window: the transfer commands, the
// port and password dialogs, the access code prompt and what a transfer asks of the
// windows. Every hook between the shell and the link is made here.

namespace kx {

class FrmMain;
class LinkController;

// Both must live until the program ends; the controller's port number starts as the one
// start-up read from mysetup.ini.
void ConnectLink(FrmMain& main, LinkController& link);

} // namespace kx
