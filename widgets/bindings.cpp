/*
 * Connects Qt controls to record members through getter and setter functions. ChoiceMap converts
 * between list positions and stored values, either through an explicit table or through offset and
 * factor. ChoiceBinding uses it to pick the shown item and to store a user's pick. Each show()
 * blocks the control's signals while filling it, so only a user's action reaches the setter. The
 * one exception is a list showing a value it cannot represent, which stores its first item's
 * value. TextBinding filters key presses and stores its text only on commit.
 */
#include "widgets/bindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kx {

int ChoiceMap::valueAt(int position) const {
    if (!hidden.empty()) {
        // A position outside the table falls back to the first entry, matching the first-item rule
        // of show().
        if (position < 0 || position >= static_cast<int>(hidden.size())) return hidden.front();
        return hidden[static_cast<std::size_t>(position)];
    }
    // Example: offset 1, factor 1, position 0 gives 0*1+1 = 1.
    return position * factor + offset;
}

int ChoiceMap::positionOf(int value, int itemCount) const {
    if (!hidden.empty()) {
        // Only the first itemCount entries count, so a table longer than the list cannot point
        // past its items. With duplicate values the first match wins.
        for (std::size_t i = 0; i < hidden.size() && static_cast<int>(i) < itemCount; ++i)
            if (hidden[i] == value) return static_cast<int>(i);
        return -1;
    }
    // A zero factor would divide by zero below, so no value maps to an item.
    if (factor == 0) return -1;
    const int shifted = value - offset;
    // A value between steps has no item: with factor 5, 7 % 5 is 2. A negative shift such as -5
    // passes this test, but the position check below rejects its result of -1.
    if (shifted % factor != 0) return -1;
    const int position = shifted / factor;
    return position >= 0 && position < itemCount ? position : -1;
}

ChoiceBinding::ChoiceBinding(QComboBox* combo, std::function<int()> get, std::function<void(int)> set,
                             ChoiceMap map, QObject* parent)
    : QObject(parent ? parent : combo), combo_(combo), get_(std::move(get)), set_(std::move(set)),
      map_(std::move(map)) {
    combo_->setEditable(false);
    // Only activated, which a user's choice emits, is connected, so the setCurrentIndex calls in
    // show() never store.
    connect(combo_, &QComboBox::activated, this, &ChoiceBinding::store);
}

void ChoiceBinding::setItems(const QStringList& items) {
    // The blocker keeps clear() and addItems() from emitting index changes while the list is
    // rebuilt.
    const QSignalBlocker block(combo_);
    combo_->clear();
    combo_->addItems(items);
}

void ChoiceBinding::show() {
    // With no items there is no position to select, so nothing is stored either.
    if (combo_->count() == 0) return;
    int position = map_.positionOf(get_(), combo_->count());
    const QSignalBlocker block(combo_);
    if (position < 0) {
        position = 0;
        // Showing an item stores it: an out-of-range value becomes the first item's.
        if (get_() != map_.valueAt(0)) set_(map_.valueAt(0));
    }
    combo_->setCurrentIndex(position);
}

void ChoiceBinding::store(int position) {
    // A negative position has no item and is ignored.
    if (position < 0) return;
    const int value = map_.valueAt(position);
    // Stores only on a real change, so picking the item already shown leaves the member untouched.
    if (value != get_()) set_(value);
}

CheckBinding::CheckBinding(QCheckBox* box, std::function<int()> get, std::function<void(int)> set,
                           QObject* parent)
    : QObject(parent ? parent : box), box_(box), get_(std::move(get)), set_(std::move(set)) {
    // setChecked in show() does not emit clicked, so this stores only on a click. It writes 0 or
    // 1, which replaces any larger value the member held.
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) { set_(checked ? 1 : 0); });
}

void CheckBinding::show() {
    const QSignalBlocker block(box_);
    box_->setChecked(get_() == 1);
}

TextBinding::TextBinding(QLineEdit* edit, std::string allowed, int maxLength,
                         std::function<std::string()> get, std::function<void(const std::string&)> set,
                         QObject* parent)
    : QObject(parent ? parent : edit), edit_(edit), allowed_(std::move(allowed)), get_(std::move(get)),
      set_(std::move(set)) {
    edit_->setMaxLength(maxLength);
    edit_->installEventFilter(this);
    // editingFinished fires on Enter or when focus leaves the box, and the text is stored then.
    connect(edit_, &QLineEdit::editingFinished, this, [this] { commit(); });
}

void TextBinding::show() {
    const QSignalBlocker block(edit_);
    edit_->setText(QString::fromStdString(get_()));
    // Clears the modified flag so that freshly filled text does not count as typed.
    edit_->setModified(false);
}

bool TextBinding::commit() {
    const std::string typed = edit_->text().toStdString();
    if (typed != get_()) set_(typed);
    edit_->setModified(false);
    // Always returns true: this binding refuses no text.
    return true;
}

bool TextBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the event, so cut, copy and paste never reach the box.
        if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste))
            return true;
        const QString t = key->text();
        // Only single printable characters are checked. Backspace gives a control character and
        // arrow keys give empty text, so both pass to the box.
        if (t.size() == 1 && t.at(0).unicode() >= 32) {
            const char16_t c = t.at(0).unicode();
            if (c > 127) return true;
            // An empty allowed string lets every character up to 127 through.
            if (!allowed_.empty() && allowed_.find(static_cast<char>(c)) == std::string::npos) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kx
