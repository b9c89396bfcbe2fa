#pragma once
// The small helpers every window uses: language texts as QString, layout units and the
// captions of the standard buttons. Written once, here.

#include <QAbstractButton>
#include <QString>

#include "storage/lang.h"

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace kx {

// Windows are laid out in twips; 15 twips make one device-independent pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Twips(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Language text of an ID as a QString.
inline QString LangQ(const Language& lang, int id) {
    return QString::fromStdString(lang.LangText(id));
}

// Language text of an ID, or the given fallback while the language file lacks the ID.
inline QString LangQOr(const Language& lang, int id, const char* fallback) {
    const QString text = LangQ(lang, id);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// LabelButtons: OK 9017, Cancel 9018, Close 9023, Help 9025. Any of them may be null.
void LabelButtons(const Language& lang, QAbstractButton* ok, QAbstractButton* cancel,
                  QAbstractButton* close = nullptr, QAbstractButton* help = nullptr);

// Same, for the buttons of a window found by their object names "CommandOK",
// "CommandCancel", "CommandClose" and "CommandHelp"; buttons it lacks are skipped.
void LabelButtons(const Language& lang, QWidget* window);

// A row with OK and Cancel on the right, named "CommandOK" and "CommandCancel" as
// LabelButtons expects them. Cancel rejects the dialog; OK is the default button and is
// returned through ok for the caller to connect.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton** ok);

} // namespace kx
