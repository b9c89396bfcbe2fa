#pragma once
// FrmHabits: the channel editing habits - whether paste and delete ask, what they do when
// they do not ask, and whether the transmit column shows the offset.

#include <QDialog>
#include <array>

#include "widgets/editor.h"

class QCheckBox;
class QPushButton;

namespace kx {

class FrmHabits : public QDialog {
    Q_OBJECT
  public:
    // The boxes are ticked from document.Habits.
    explicit FrmHabits(EditorContext& ctx, QWidget* parent = nullptr);

    // In HabitSet order: PasteNoAsk, PasteInsert, DeleteNoAsk, DeleteRemoves, UseOffset.
    std::array<QCheckBox*, 5> habitChecks{};
    QPushButton* okButton = nullptr;     // stores every box, writes Habit.ini, closes
    QPushButton* cancelButton = nullptr; // closes without a change

  private:
    void storeHabits();

    EditorContext& ctx_;
};

} // namespace kx
