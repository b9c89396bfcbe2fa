#pragma once
// FrmPassWord: asks for the radio's programming password, or for a switch's access code.
//
// Text1 shows "*" for every character and takes at most four printable ASCII characters.
// OK stores the cut value of Text1 into the target string and closes; Cancel closes and
// changes nothing. In password mode Text1 starts with the target's value (the password
// typed last time); in access-code mode it starts empty.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx {

class Language;

class FrmPassWord : public QDialog {
    Q_OBJECT
  public:
    // target: EnteredPassword in password mode, AccessCodeEntry in access-code mode. It must
    // outlive the dialog and is written only by OK.
    FrmPassWord(const Language& lang, std::string& target, bool accessCodeMode, QWidget* parent = nullptr);

    // Sets the captions and places the label (also on a language change).
    void ChangShowByLanguage();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

  private:
    void CommandOK_Click();

    const Language& m_lang;
    std::string& m_target;
};

} // namespace kx
