#pragma once
// FrmMsgConfirm: asks how a paste or a delete is to be done, and can keep the answer as
// the user's habit so that the question does not come again.

#include <QDialog>

#include "widgets/editor.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kx {

// ConfirmMode: what the dialog asks about.
enum class ConfirmMode {
    Paste = 1,  // insert the pasted channel (Yes) or overwrite (No)
    Delete = 2, // close the gap after the deleted channel (Yes) or leave it (No)
};

class FrmMsgConfirm : public QDialog {
    Q_OBJECT
  public:
    // The answer: none while open and after the close box, else yes or no.
    enum class Answer { None = 0, Yes = 1, No = 2 };

    FrmMsgConfirm(EditorContext& ctx, ConfirmMode mode, QWidget* parent = nullptr);

    // Yes or No stores the answer as the habit (PasteInsert or DeleteRemoves), the check
    // box as PasteNoAsk or DeleteNoAsk, writes Habit.ini and closes. The close box changes
    // and saves nothing.
    Answer answer() const { return answer_; }

    QLabel* questionLabel = nullptr;
    QCheckBox* doNotAskCheck = nullptr;
    QPushButton* yesButton = nullptr;
    QPushButton* noButton = nullptr;

  private:
    void answerWith(Answer answer);

    EditorContext& ctx_;
    ConfirmMode mode_;
    Answer answer_ = Answer::None;
};

} // namespace kx
