#include "shell/link_wiring.h"

#include <QLabel>

#include "linkui/progress_dialog.h"
#include "linkui/link_controller.h"
#include "shell/main_window.h"

namespace kx {

void ConnectLink(FrmMain& main, LinkController& link) {
    link.setComPortNo(main.appState().ComPortNo);
    LinkHooks& hooks = main.registry().link;
    hooks.readFromRadio = [&link](FrmMain&) { link.startRead(); };
    hooks.writeToRadio = [&link](FrmMain&) { link.startWrite(); };
    hooks.readRadioInfo = [&link](FrmMain&) { link.readRadioInfo(); };
    hooks.passwordDialog = [&link](FrmMain&) { link.showPasswordDialog(); };
    hooks.portDialog = [&link](FrmMain& m) {
        link.showPortDialog();
        m.appState().ComPortNo = link.comPortNo();
    };
    hooks.closePort = [&link](FrmMain&) {
        if (link.port().isOpen()) link.port().close();
    };
    // The link's own timers guard a transfer in flight; resizing the window must not
    // cut one short, so stopLinkTimers stays unset.

    QObject::connect(&link, &LinkController::commitEditsRequested, &main,
                     [&main](XferType) { main.SetSaveEditData(); });
    QObject::connect(&link, &LinkController::closeAllWindowsRequested, &main,
                     [&main] { main.CloseCurAllWindows(); });
    QObject::connect(&link, &LinkController::readCompleted, &main, [&main] {
        main.ShowMainTxt();
        main.Change_Language();
        main.showChildWindow(QStringLiteral("frmCommChInfo"), false);
        main.cascadeWindows();
    });
    QObject::connect(&link, &LinkController::radioInfoRead, &main,
                     [&main] { main.ShowEditorWindow(QStringLiteral("FrmRadioInfo")); });
}

} // namespace kx
