#pragma once
// The small modal dialogs of the shell itself: the about box (FrmAbout) and the language
// dialog (FrmLanguage).

#include <QDialog>
#include <optional>
#include <string>

#include "storage/lang.h"

class QComboBox;
class QLabel;

namespace kx {

class WindowRegistry;

// Caption 24000, title 24001, version 24002, description 24003, disclaimer 24004 and a
// button 24005 that closes it. No label breaks a hyphenated name (KX-R10WLT) across lines,
// and the disclaimer is in the normal text colour.
class FrmAbout : public QDialog {
    Q_OBJECT
  public:
    FrmAbout(const Language& lang, const QString& iconFile, QWidget* parent = nullptr);
};

// Caption 23000, label 23001, the list 23002/23003 showing the current language. The caller
// applies the choice when the dialog is accepted; Cancel changes nothing.
class FrmLanguage : public QDialog {
    Q_OBJECT
  public:
    FrmLanguage(const Language& lang, int currentLanguage, QWidget* parent = nullptr);
    QComboBox* list() const { return languageList_; }
    // 1 English, 2 Chinese.
    int chosenLanguage() const;

  private:
    QComboBox* languageList_ = nullptr;
};

// Registers FrmAbout.
void RegisterShellWindows(WindowRegistry& registry);

} // namespace kx
