#pragma once
// Captions of the common dialog buttons, found by object name.

#include <QWidget>

#include "storage/lang.h"

namespace kx {

enum class ButtonKind { OkCancel, CloseHelp };

// OkCancel: "CommandOK" gets text 9017 and "CommandCancel" 9018; CloseHelp: "CommandClose"
// gets 9023 and "CommandHelp" 9025. Buttons the window does not have are skipped.
void LabelButtons(QWidget* window, ButtonKind kind, const Language& lang);

} // namespace kx
