/*
 * Answers start-up questions about the host through Qt: a locale number for a locale name, the
 * host name, whether an OS product type is known, and the program folder and arguments.
 * UseToolkitLanguage first removes and deletes the translators its previous call installed. For
 * Chinese it then installs at most one translator per catalog, from the first folder that yields a
 * non-empty one.
 */
#include "platform/system_info.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QSysInfo>
#include <QTranslator>
#include <clocale>
#include <utility>

namespace kx {

int LocaleNumberForName(const QString& name) {
    const QLocale locale(name);
    switch (locale.language()) {
    case QLocale::Chinese:
        // Territory decides first; a Chinese locale with none of these territories falls back on
        // its script, Traditional against anything else.
        switch (locale.territory()) {
        case QLocale::Taiwan:
            return 0x404;
        case QLocale::HongKong:
            return 0xC04;
        case QLocale::Singapore:
            return 0x1004;
        case QLocale::Macao:
            return 0x1404;
        default:
            return locale.script() == QLocale::TraditionalChineseScript ? 0x404 : 0x804;
        }
    case QLocale::English:
        // Only the United Kingdom gets a number of its own; every other English locale gives the
        // US English number.
        return locale.territory() == QLocale::UnitedKingdom ? 0x809 : 0x409;
    case QLocale::German:
        return 0x407;
    case QLocale::French:
        return 0x40C;
    case QLocale::Spanish:
        return 0xC0A;
    case QLocale::Italian:
        return 0x410;
    case QLocale::Japanese:
        return 0x411;
    case QLocale::Korean:
        return 0x412;
    case QLocale::Dutch:
        return 0x413;
    case QLocale::Russian:
        return 0x419;
    default:
        return 0x409;
    }
}

int SystemDefaultLocaleNumber() {
    return LocaleNumberForName(QLocale::system().name());
}

QString ComputerName() {
    return QSysInfo::machineHostName();
}

bool OsVersionKnown() {
    return !QSysInfo::productType().isEmpty();
}

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> out;
    const QStringList args = QCoreApplication::arguments();
    // Index 0 is the program name, so copying starts at 1.
    for (qsizetype i = 1; i < args.size(); ++i)
        out.push_back(QFile::encodeName(args[i]).toStdString());
    return out;
}

QStringList ToolkitTranslationFolders() {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                        QStringLiteral("/usr/share/qt6/translations")};
    // Qt's own translations path may be the same as the Debian folder; removing duplicates keeps a
    // folder from being tried twice.
    folders.removeDuplicates();
    return folders;
}

int UseToolkitLanguage(int language) {
    // Qt's own texts come in one catalog per module: the widgets, dialogs and standard
    // buttons in qtbase, the serial port's error texts in qtserialport.
    static QList<QTranslator*> installed;
    for (QTranslator* translator : std::as_const(installed)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed.clear();
    // Any language other than 2 leaves Qt's built-in English texts in place.
    if (language != 2) return 0;
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    for (const QString& catalog : {QStringLiteral("qtbase"), QStringLiteral("qtserialport")}) {
        for (const QString& folder : ToolkitTranslationFolders()) {
            auto* translator = new QTranslator();
            if (translator->load(chinese, catalog, QStringLiteral("_"), folder) && !translator->isEmpty()) {
                QCoreApplication::installTranslator(translator);
                installed << translator;
                break;
            }
            // A translator that failed to load or came up empty is discarded, and the next folder
            // is tried.
            delete translator;
        }
    }
    return static_cast<int>(installed.size());
}

void UseCNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace kx
