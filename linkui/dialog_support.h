#pragma once
// What the link dialogs share beyond the helpers of every window (widgets/ui_text.h): the
// program's message boxes and the link's text IDs.

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "storage/lang.h"
#include "widgets/ui_text.h"

namespace kx {

// Sets up a message box as the program shows them: the program's title, the text, the icon
// and the buttons, OK and Cancel with the language's captions; Escape presses escape.
inline void SetUpMessageBox(QMessageBox& box, const Language& lang, const QString& text,
                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                            QMessageBox::StandardButton escape) {
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(text);
    box.setIcon(icon);
    box.setStandardButtons(buttons);
    box.setEscapeButton(escape);
    LabelButtons(lang, box.button(QMessageBox::Ok), box.button(QMessageBox::Cancel));
}

// IDs of the link's texts beyond the classic set.
namespace linktext {
constexpr int kCancelWriteWarning = 9066; // Cancel during a write: the radio keeps a partial configuration
constexpr int kPortDevice = 22003;        // label of the device box in the port dialog
constexpr int kPortAutomatic = 22004;     // the device box's "automatic" entry
constexpr int kPortNotPresent = 22005;    // tooltip of a port without a device
} // namespace linktext

} // namespace kx
