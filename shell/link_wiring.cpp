#include "shell/link_wiring.h"

#include "linkui/link_controller.h"
#include "linkui/progress_dialog.h"
#include "platform/port_map.h"
#include "shell/main_window.h"
#include "widgets/ui_text.h"

namespace kx {

void ConnectLink(FrmMain& main, LinkController& link) {
    LinkHooks hooks;
    hooks.readFromRadio = [&link] { link.startRead(); };
    hooks.writeToRadio = [&link] { link.startWrite(); };
    hooks.readRadioInfo = [&link] { link.readRadioInfo(); };
    hooks.passwordDialog = [&link] { link.showPasswordDialog(); };
    hooks.portDialog = [&link] { link.showPortDialog(); };
    // A radio information read must not land in a document that replaced the one it was for.
    hooks.stopRadioInfoRead = [&link] { link.abortQuietly(); };
    hooks.closePort = [&link] {
        if (link.port().isOpen()) link.port().close();
    };
    // The port panel names the device behind the number ("Port: COM9 (/dev/ttyUSB0)").
    hooks.portText = [&main](int portNo) {
        const Language& lang = main.language();
        return PortStatusText(portNo, LangQ(lang, 12008), LangQ(lang, 22005),
                              QString::fromStdString(main.context().paths.mySetupIni()));
    };
    main.setLinkHooks(std::move(hooks));

    // A write stores what every editor is still typing; a read replaces it anyway, but the
    // channel being typed must not be half committed either.
    link.setCommitEditors([&main] { return main.windows().commitOpenEditors(); });
    QObject::connect(&link, &LinkController::comPortChanged, &main, [&main] { main.showPortNumber(); });
    QObject::connect(&link, &LinkController::closeAllWindowsRequested, &main,
                     [&main] { main.windows().closeAll(); });
    QObject::connect(&link, &LinkController::readCompleted, &main, [&main] {
        main.Change_Language();
        main.documents().showReplacedDocument(true);
    });
    QObject::connect(&link, &LinkController::radioInfoRead, &main, [&main] {
        main.document().observer().settingsChanged(SettingsRecord::RadioInfo);
        main.windows().showWindow(QStringLiteral("FrmRadioInfo"), true);
    });
}

} // namespace kx
