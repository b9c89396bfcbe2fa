/*
 * Registers SettingsRecord as a meta type so settingsChanged can carry it.
 */
#include "widgets/change_notifier.h"

namespace kx {

ChangeNotifier::ChangeNotifier(QObject* parent) : QObject(parent), adaptor_(*this) {
    qRegisterMetaType<kx::SettingsRecord>("kx::SettingsRecord");
}

} // namespace kx
