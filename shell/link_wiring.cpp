#include "shell/link_wiring.h"

#include <QApplication>

#include "link/failure_text.h"
#include "linkui/batch_link.h"
#include "linkui/link_controller.h"
#include "linkui/progress_dialog.h"
#include "platform/port_map.h"
#include "shell/compare_dialog.h"
#include "shell/main_window.h"
#include "widgets/ui_text.h"

namespace kx {

namespace {

// The radio is read into a document of its own, without windows or questions, and compared
// with the open document, which stays as it is.
void CompareWithRadio(FrmMain& main, LinkController& link) {
    if (link.busy()) return;
    if (link.port().isOpen()) link.port().close();
    AppContext& ctx = main.context();
    const QString device =
        DeviceForPortNumber(ctx.state.ComPortNo, QString::fromStdString(ctx.paths.mySetupIni()));
    BatchHost quiet(ctx.language);
    Document radio(quiet);
    radio.InitNewData();
    // The radio must be of the open document's model and band, as for a read.
    radio.ModelCode = ctx.document.ModelCode;
    radio.BandText = ctx.document.BandText;
    radio.CalcBandLimit();
    radio.RadioBand = ctx.document.RadioBand;
    radio.FactoryMode = ctx.document.FactoryMode;
    BatchLink batch(radio, quiet, ctx.language, ctx.versions, ctx.paths, device);
    batch.setPassword(link.enteredPassword());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = batch.run(XferType::Read);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ctx.document.host().messageText(FailureText(ctx.language, radio, batch.outcome()), MsgIcon::Warning,
                                        MsgButtons::Ok);
        return;
    }
    const std::vector<Difference> diffs = CompareDocuments(ctx.language, ctx.document, radio);
    const QString radioName = LangQ(ctx.language, 9279); // "the radio"
    if (diffs.empty()) {
        ctx.document.host().messageText(LangQ(ctx.language, 9272).arg(radioName).toStdString(),
                                        MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    CompareDialog dialog(ctx.language, radioName, diffs, &main);
    dialog.exec();
}

} // namespace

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
    hooks.compareWithRadio = [&main, &link] { CompareWithRadio(main, link); };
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
