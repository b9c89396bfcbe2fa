/*
 * Keeps integers in a QSettings ini store under title/section/key paths, either in the user's
 * configuration scope or in a given ini file. Values are read back as text, so an entry that is
 * not a number falls back to the caller's default.
 */
#include "platform/settings_store.h"

namespace kx {

namespace {
constexpr const char* kOrganisation = "kxr10wlt";
}

SettingsStore::SettingsStore(const QString& appTitle)
    : title_(appTitle),
      settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QString::fromLatin1(kOrganisation), QStringLiteral("settings"))) {
}

SettingsStore::SettingsStore(const QString& appTitle, const QString& iniFile)
    : title_(appTitle), settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

// The title is the outermost group, so each language's title keeps its own geometry just
// as each installed program keeps its own.
QString SettingsStore::path(const QString& section, const QString& key) const {
    QString title = title_.isEmpty() ? QStringLiteral("kxr10wlt") : title_;
    // QSettings would split the title at a slash into nested groups, so both slash kinds become
    // underscores; a title "A/B" gives "A_B/section/key".
    title.replace(QLatin1Char('/'), QLatin1Char('_'));
    title.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return title + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

int SettingsStore::getInt(const QString& section, const QString& key, int def) const {
    const QVariant v = settings_->value(path(section, key));
    if (!v.isValid()) return def;
    bool ok = false;
    // The trimmed text accepts " 42 " as 42, but "4.2" fails to parse and returns def.
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : def;
}

void SettingsStore::setInt(const QString& section, const QString& key, int value) {
    settings_->setValue(path(section, key), value);
}

void SettingsStore::sync() {
    settings_->sync();
}

} // namespace kx
