#pragma once
// Controls bound to record members: the common kinds of the editor windows written once.
//
// A binding reads the member when the window fills itself (show()) and stores into it at
// once when the user changes the control; filling never stores through the change
// handlers. Getters and setters are small lambdas over the record, so a binding never keeps
// a pointer that a replaced document could leave dangling.

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kx {

// How a list position maps to the stored value: value = hidden[position] when a hidden
// list is given, else position * factor + offset.
struct ChoiceMap {
    int offset = 0;
    int factor = 1;
    std::vector<int> hidden;

    int valueAt(int position) const;
    // The position showing a value, or -1 when no item stores it.
    int positionOf(int value, int itemCount) const;
};

// A drop-down list that offers only its items. Showing a value outside the list selects
// the first item and stores it, as every list of the program does.
class ChoiceBinding : public QObject {
    Q_OBJECT
  public:
    ChoiceBinding(QComboBox* combo, std::function<int()> get, std::function<void(int)> set,
                  ChoiceMap map = {}, QObject* parent = nullptr);
    void setItems(const QStringList& items);
    void show();
    QComboBox* combo() const { return combo_; }

  private:
    void store(int position);
    QComboBox* combo_;
    std::function<int()> get_;
    std::function<void(int)> set_;
    ChoiceMap map_;
};

// A check box: 1 shows ticked, 0 and any value above 1 clear; a click stores 0 or 1.
class CheckBinding : public QObject {
    Q_OBJECT
  public:
    CheckBinding(QCheckBox* box, std::function<int()> get, std::function<void(int)> set,
                 QObject* parent = nullptr);
    void show();

  private:
    QCheckBox* box_;
    std::function<int()> get_;
    std::function<void(int)> set_;
};

// A text box that takes only the characters its field allows, up to a length, drops
// Ctrl+X/C/V and characters above 127, and stores when editing finishes (Enter, leaving
// the box, or commit() before a write or a save).
class TextBinding : public QObject {
    Q_OBJECT
  public:
    TextBinding(QLineEdit* edit, std::string allowed, int maxLength, std::function<std::string()> get,
                std::function<void(const std::string&)> set, QObject* parent = nullptr);
    void show();
    // Stores the text being typed; true when it was stored (or nothing was pending).
    bool commit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* edit_;
    std::string allowed_;
    std::function<std::string()> get_;
    std::function<void(const std::string&)> set_;
};

} // namespace kx
