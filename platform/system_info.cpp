#include "platform/system_info.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSysInfo>
#include <QTranslator>

namespace kx {

int LocaleNumberForName(const QString& name) {
    const QLocale locale(name);
    switch (locale.language()) {
    case QLocale::Chinese:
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

void UseToolkitLanguage(int language) {
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language != 2) return;
    auto* translator = new QTranslator();
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

} // namespace kx
