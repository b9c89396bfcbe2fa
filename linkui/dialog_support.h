#pragma once
// Small helpers the link dialogs share: layout units and the standard button captions.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "storage/lang.h"

namespace kx {

// Window positions and sizes are designed in twips; 15 twips make one device-independent
// pixel at the usual 96 dpi.
constexpr int Twips(int twips) {
    return twips / 15;
}

// Language text of an ID as a QString.
inline QString LangQ(const Language& lang, int id) {
    return QString::fromStdString(lang.LangText(id));
}

// Language text of an ID, or the English fallback while the language file lacks the ID.
inline QString LangQOr(const Language& lang, int id, const char* fallback) {
    const QString text = LangQ(lang, id);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// LabelButtons: the standard buttons take messages 9017 (OK), 9018 (Cancel), 9023 (Close)
// and 9025 (Help). Any of them may be null.
inline void LabelButtons(const Language& lang, QAbstractButton* ok, QAbstractButton* cancel,
                         QAbstractButton* close = nullptr, QAbstractButton* help = nullptr) {
    if (ok) ok->setText(LangQ(lang, 9017));
    if (cancel) cancel->setText(LangQ(lang, 9018));
    if (close) close->setText(LangQ(lang, 9023));
    if (help) help->setText(LangQ(lang, 9025));
}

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
