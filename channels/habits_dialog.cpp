/*
 * Shows one check box per editing habit, ticked from the document's habits; OK copies every box
 * back into the habits, tries to write them and closes, while Cancel just closes. The tables below
 * are matched by index, so their orders must agree.
 */
#include "channels/habits_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/config.h"
#include "widgets/ui_text.h"

namespace kx {

namespace {

// Index i of kCheckNames, kCheckTexts and HabitFields names one habit; adding a habit means
// extending all three together with habitChecks.
constexpr std::array<const char*, 5> kCheckNames = {"pasteNoAskCheck", "pasteInsertCheck", "deleteNoAskCheck",
                                                    "deleteRemovesCheck", "useOffsetCheck"};
constexpr std::array<int, 5> kCheckTexts = {28007, 28008, 28009, 28010, 28011};

std::array<Integer*, 5> HabitFields(HabitSet& h) {
    return {&h.PasteNoAsk, &h.PasteInsert, &h.DeleteNoAsk, &h.DeleteRemoves, &h.UseOffset};
}

} // namespace

FrmHabits::FrmHabits(EditorContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmHabits"));
    setModal(true);
    const Language& lang = ctx.language;
    setWindowTitle(LangQ(lang, 28006));
    auto* layout = new QVBoxLayout(this);
    const auto fields = HabitFields(ctx.document.Habits);
    for (std::size_t i = 0; i < habitChecks.size(); ++i) {
        auto* check = new QCheckBox(LangQ(lang, kCheckTexts[i]), this);
        check->setObjectName(QLatin1String(kCheckNames[i]));
        // Any nonzero value counts as ticked, so both -1 and 1 show checked.
        check->setChecked(*fields[i] != 0);
        habitChecks[i] = check;
        layout->addWidget(check);
    }
    layout->addLayout(OkCancelRow(this, &okButton));
    // The cancel button is looked up by its object name after OkCancelRow builds the row.
    cancelButton = findChild<QPushButton*>(QStringLiteral("CommandCancel"));
    okButton->setText(LangQ(lang, 28004));
    cancelButton->setText(LangQ(lang, 28005));
    connect(okButton, &QPushButton::clicked, this, [this] {
        storeHabits();
        accept();
    });
}

void FrmHabits::storeHabits() {
    HabitSet& habits = ctx_.document.Habits;
    const auto fields = HabitFields(habits);
    for (std::size_t i = 0; i < habitChecks.size(); ++i)
        *fields[i] = habitChecks[i]->isChecked() ? Integer{-1} : Integer{0};
    // A habit that cannot be written still holds for this run.
    (void)WriteHabits(ctx_.paths, habits);
}

} // namespace kx
