// kxr10wlt: the programming application. Builds the application state (start-up steps 1
// to 12), then the main window, and opens a data file named on the command line.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include "linkui/link_controller.h"
#include "linkui/progress_dialog.h"
#include "linkui/qt_host.h"
#include "platform/system_info.h"
#include "shell/app_state.h"
#include "shell/link_wiring.h"
#include "shell/main_window.h"
#include "shell/startup_options.h"
#include "widgets/window_registry.h"

namespace kx {
void RegisterProgramWindows(WindowRegistry& registry);
}

int main(int argc, char** argv) {
    // --help and a wrong --language are answered before the toolkit wants a display.
    if (const std::optional<int> exitCode = kx::AnswerEarlyOptions(argc, argv)) return *exitCode;
    QApplication app(argc, argv);
    // QApplication gave the C library the user's locale; numbers keep their ".".
    kx::UseCNumericLocale();
    const kx::StartupOptions options = kx::ParseStartupOptions(kx::ProgramArguments());
    if (const std::optional<int> exitCode = kx::AnswerOptions(options, "kxr10wlt")) return *exitCode;
    QApplication::setApplicationName(QStringLiteral("kxr10wlt"));
    // Every number the program shows or reads uses "." whatever the user's locale says.
    QLocale::setDefault(QLocale::c());

    kx::AppContext ctx([](const kx::Language& lang) { return std::make_unique<kx::QtHost>(lang); },
                       kx::ProgramFolder().toStdString());
    auto& host = static_cast<kx::QtHost&>(ctx.document.host());

    kx::StartUpEnvironment env;
    env.systemLocale = kx::SystemDefaultLocaleNumber();
    env.osVersionKnown = kx::OsVersionKnown();
    env.osIsVista = false;
    env.computerName = kx::ComputerName().toStdString();
    // --language, or on a first run the user's locale, stored as an installer would.
    kx::ApplyInstallerLanguage(ctx.paths, options.language, kx::LanguageFromLocaleEnvironment());
    kx::RunStartUp(ctx, env);
    // Message boxes carry the application title; it stays for the whole run.
    QApplication::setApplicationName(QString::fromStdString(ctx.state.AppTitle));
    kx::UseToolkitLanguage(ctx.state.CurrentLanguage);

    kx::WindowRegistry registry;
    kx::RegisterProgramWindows(registry);

    kx::FrmMain frmMain(ctx, registry);
    host.setParentWindow(&frmMain);
    kx::LinkController link(ctx.document, ctx.language, ctx.versions, ctx.paths, ctx.state.ComPortNo,
                            &frmMain);
    // Another program version is started only with the serial port free.
    host.setBeforeProgramStart([&link] { link.abortQuietly(); });
    kx::ConnectLink(frmMain, link);
    frmMain.load();
    frmMain.show();
    frmMain.activateWindow();

    if (!options.files.empty()) {
        const QString path = QFileInfo(QFile::decodeName(options.files.front().c_str())).absoluteFilePath();
        QTimer::singleShot(0, &frmMain,
                           [&frmMain, path] { frmMain.documentCommands().OpenPath(path.toStdString()); });
    }
    return QApplication::exec();
}
