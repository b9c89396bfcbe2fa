#pragma once
// FrmPassWord: asks for the radio's programming password, or for a switch's access code.
//
// The password box shows "*" for every character and takes at most four printable ASCII
// characters. OK stores its cut value into the target string and closes; Cancel closes and
// changes nothing. In password mode the box starts with the target's value (the password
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

    QLabel* promptLabel = nullptr;     // 23101
    QLineEdit* passwordEdit = nullptr; // shows "*" for every character
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Former names of passwordEdit and okButton, kept while tests of the main window still
    // use them; they go once those use the names above.

  private:
    void okClicked();

    const Language& m_lang;
    std::string& m_target;
};

} // namespace kx
