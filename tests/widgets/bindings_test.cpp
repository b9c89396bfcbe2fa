// Controls bound to record members, driven as a user would: what the control shows, what a
// pick or a click stores, and that filling a window stores nothing it should not.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "widgets/bindings.h"
#include "widgets/editor.h"

using namespace kx;

class BindingsTest : public QObject {
    Q_OBJECT
  private slots:
    void choiceMapsPositionsToValues_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownAt");
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("storedAfterPick");
        // Column order: offset, factor, hidden list, stored value, index shown, index picked,
        // value stored after the pick. Here value 2 shows at index 2, and picking 1 stores 1.
        QTest::newRow("position") << 0 << 1 << QList<int>{} << 2 << 2 << 1 << 1;
        // With offset 1, stored 3 shows at index 3-1=2, and picking 0 stores 0+1=1.
        QTest::newRow("offset") << 1 << 1 << QList<int>{} << 3 << 2 << 0 << 1;
        // With factor 5, stored 10 shows at index 10/5=2, and picking 3 stores 3*5=15.
        QTest::newRow("factor") << 0 << 5 << QList<int>{} << 10 << 2 << 3 << 15;
        // The value 3 sits at index 2 of the hidden list, and picking index 3 stores hidden[3]=2.
        QTest::newRow("hidden list") << 0 << 1 << QList<int>{0, 1, 3, 2} << 3 << 2 << 3 << 2;
        // A value outside the list shows the first item and stores it.
        QTest::newRow("outside") << 0 << 1 << QList<int>{} << 9 << 0 << 1 << 1;
        // 7 is not a multiple of 5, so it has no item, shows index 0 and stores 0; picking 2
        // stores 2*5=10.
        QTest::newRow("between factor steps") << 0 << 5 << QList<int>{} << 7 << 0 << 2 << 10;
    }
    void choiceMapsPositionsToValues() {
        QFETCH(int, offset);
        QFETCH(int, factor);
        QFETCH(QList<int>, hidden);
        QFETCH(int, stored);
        QFETCH(int, shownAt);
        QFETCH(int, pick);
        QFETCH(int, storedAfterPick);
        int member = stored;
        int writes = 0;
        QComboBox combo;
        ChoiceMap map{offset, factor, std::vector<int>(hidden.begin(), hidden.end())};
        ChoiceBinding b(
            &combo, [&] { return member; }, [&](int v) { member = v, ++writes; }, map);
        b.setItems({"a", "b", "c", "d"});
        b.show();
        QCOMPARE(combo.currentIndex(), shownAt);
        // Works out on its own whether show() had to store the first item's value, which is the
        // only time showing may write.
        const bool outside = map.positionOf(stored, 4) < 0;
        QCOMPARE(writes, outside ? 1 : 0);
        if (outside) QCOMPARE(member, map.valueAt(0));
        combo.setCurrentIndex(pick);
        // setCurrentIndex does not emit activated, the signal the binding stores on, so the test
        // emits it as a user's pick would.
        emit combo.activated(pick);
        QCOMPARE(member, storedAfterPick);
    }

    void checkBoxShowsOneAsTicked() {
        int member = 2; // any value above 1 shows clear
        QCheckBox box;
        CheckBinding b(
            &box, [&] { return member; }, [&](int v) { member = v; });
        b.show();
        QVERIFY(!box.isChecked());
        QCOMPARE(member, 2); // showing stores nothing
        // A click ticks the box, and the binding stores 1; the next click clears it and stores 0.
        box.click();
        QCOMPARE(member, 1);
        box.click();
        QCOMPARE(member, 0);
    }

    void textBoxTakesOnlyItsCharactersAndCommitsWhenAsked() {
        std::string member = "12";
        QLineEdit edit;
        TextBinding b(
            &edit, "0123456789*#ABCD", 6, [&] { return member; }, [&](const std::string& v) { member = v; });
        b.show();
        QCOMPARE(edit.text(), QStringLiteral("12"));
        edit.setFocus();
        edit.end(false);
        // From "12": 3 is kept, x is not allowed, # is kept; then é is above 127, 9 is kept, Z is
        // not allowed, 1 fills the sixth place and 2 no longer fits.
        QTest::keyClicks(&edit, QStringLiteral("3x#"));
        QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(&edit, &accented);
        QTest::keyClicks(&edit, QStringLiteral("9Z12"));
        QCOMPARE(edit.text(), QStringLiteral("123#91")); // six characters at most
        QCOMPARE(member, std::string("12"));             // not stored while typing
        // The filter swallows Ctrl+V, so nothing is pasted.
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("123#91"));
        QVERIFY(b.commit());
        QCOMPARE(member, std::string("123#91"));
    }

    void editLockDisablesTheEditableControls() {
        QWidget window;
        auto* combo = new QComboBox(&window);
        auto* box = new QCheckBox(&window);
        auto* edit = new QLineEdit(&window);
        auto* button = new QPushButton(&window);
        DisableEditControls(&window, true);
        QVERIFY(!combo->isEnabled());
        QVERIFY(!box->isEnabled());
        QVERIFY(!edit->isEnabled());
        // Only line edits, check boxes, lists, spin boxes and text edits are switched, so push
        // buttons keep their state.
        QVERIFY(button->isEnabled()); // Close and Help stay usable
        DisableEditControls(&window, false);
        QVERIFY(combo->isEnabled() && box->isEnabled() && edit->isEnabled());
    }
};

QTEST_MAIN(BindingsTest)
#include "bindings_test.moc"
