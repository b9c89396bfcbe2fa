#pragma once
// What the start-up needs to know about the computer it runs on.

#include <QString>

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

// Qt's own texts (file dialogs, standard buttons, context menus of text boxes) in the
// program's language: 2 Chinese, anything else English. Needs a QApplication; a missing
// translation file leaves them in English.
void UseToolkitLanguage(int language);

} // namespace kx
