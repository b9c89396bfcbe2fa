/*
 * Builds the modal paste-or-delete question with Yes, No and a do-not-ask box; either button
 * records the answer in the document's habits, tries to write them and closes. The mode picks both
 * the question text and which pair of habit fields is set.
 */
#include "channels/confirm_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/config.h"
#include "widgets/ui_text.h"

namespace kx {

namespace {
// Habit fields hold -1 for true and 0 for false, the same values the habits dialog stores.
constexpr Integer kTrue = -1;
constexpr Integer kFalse = 0;
} // namespace

FrmMsgConfirm::FrmMsgConfirm(EditorContext& ctx, ConfirmMode mode, QWidget* parent)
    : QDialog(parent), ctx_(ctx), mode_(mode) {
    setObjectName(QStringLiteral("FrmMsgConfirm"));
    setModal(true);
    const Language& lang = ctx.language;
    setWindowTitle(LangQ(lang, 28000));

    questionLabel = new QLabel(this);
    questionLabel->setObjectName(QStringLiteral("questionLabel"));
    questionLabel->setWordWrap(true);
    // Paste gets question 28001; any other mode gets the delete question 28002.
    questionLabel->setText(mode == ConfirmMode::Paste ? LangQ(lang, 28001) : LangQ(lang, 28002));
    doNotAskCheck = new QCheckBox(LangQ(lang, 28003), this);
    doNotAskCheck->setObjectName(QStringLiteral("doNotAskCheck"));
    yesButton = new QPushButton(LangQ(lang, 28004), this);
    yesButton->setObjectName(QStringLiteral("yesButton"));
    // Yes is the default button, so Enter answers Yes.
    yesButton->setDefault(true);
    noButton = new QPushButton(LangQ(lang, 28005), this);
    noButton->setObjectName(QStringLiteral("noButton"));
    connect(yesButton, &QPushButton::clicked, this, [this] { answerWith(Answer::Yes); });
    connect(noButton, &QPushButton::clicked, this, [this] { answerWith(Answer::No); });

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(yesButton);
    buttons->addWidget(noButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(questionLabel);
    layout->addWidget(doNotAskCheck);
    layout->addLayout(buttons);
}

void FrmMsgConfirm::answerWith(Answer answer) {
    answer_ = answer;
    HabitSet& habits = ctx_.document.Habits;
    // Yes stores -1 in PasteInsert or DeleteRemoves; No stores 0.
    const Integer chosen = answer == Answer::Yes ? kTrue : kFalse;
    const Integer noAsk = doNotAskCheck->isChecked() ? kTrue : kFalse;
    if (mode_ == ConfirmMode::Paste) {
        habits.PasteInsert = chosen;
        habits.PasteNoAsk = noAsk;
    } else {
        habits.DeleteRemoves = chosen;
        habits.DeleteNoAsk = noAsk;
    }
    // A habit that cannot be written still holds for this run.
    (void)WriteHabits(ctx_.paths, habits);
    // The dialog closes whether or not the write succeeded; the close box never reaches here, so
    // answer_ stays None.
    accept();
}

} // namespace kx
