#pragma once
// What the start-up needs to know about the computer it runs on.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace kx {

// The locale number of the system's default locale (0x804 for Chinese in the PRC, 0x409
// for US English, ...). Locales without a number of their own give the neutral number of
// their language, and 0x409 when even that is unknown.
int SystemDefaultLocaleNumber();
// The locale number for a locale name such as "zh_CN" or "de_DE" (see above).
int LocaleNumberForName(const QString& name);

// The computer's network name.
QString ComputerName();

// Whether the operating system version could be read; the program never needs more than
// that on this platform.
bool OsVersionKnown();

// The folder of the running executable (the program folder).
QString ProgramFolder();

// The program's command-line arguments after its name, without the options the toolkit
// took for itself (-platform, -style ...), in the encoding of file names. Needs a
// QCoreApplication.
std::vector<std::string> ProgramArguments();

// Qt's own texts (file dialogs, standard buttons such as Yes and No, context menus of text
// boxes, the serial port's error texts) in the program's language: 2 Chinese, anything
// else English. Call again when the language changes. Needs a QCoreApplication. Returns
// the number of Qt catalogs loaded; 0 for English, and 0 for Chinese when Qt's
// translations are not installed (Debian: qt6-translations-l10n), which leaves them
// in English.
int UseToolkitLanguage(int language);

// Where Qt's own translation catalogs are looked for, first match wins: Qt's own folder,
// the program folder's "translations", and Debian's folder.
QStringList ToolkitTranslationFolders();

// Numbers in the C library go back to the "C" locale ("." as the decimal separator).
// QApplication sets the whole C locale from the environment on Linux; call this right
// after it is built so that no conversion anywhere follows the user's separator.
void UseCNumericLocale();

} // namespace kx
