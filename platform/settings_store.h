#pragma once
// The per-user settings store: small integer values kept under the application title,
// a section and a key (the window geometry of the main window).
//
// Backed by QSettings in the user's configuration folder. Tests and portable setups can
// point it at an ini file of their own instead.

#include <QSettings>
#include <QString>
#include <memory>

namespace kx {

class SettingsStore {
  public:
    // The store of the application with the given title, in the user's settings.
    explicit SettingsStore(const QString& appTitle);
    // A store kept in the given ini file (tests).
    SettingsStore(const QString& appTitle, const QString& iniFile);

    // The value of section/key, or def when it was never stored or is not a number.
    int getInt(const QString& section, const QString& key, int def) const;
    void setInt(const QString& section, const QString& key, int value);
    // Writes pending changes to disk now.
    void sync();

  private:
    QString path(const QString& section, const QString& key) const;
    QString title_;
    std::unique_ptr<QSettings> settings_;
};

} // namespace kx
