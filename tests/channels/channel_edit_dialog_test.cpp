// The channel edit dialog driven as a user would: lists chosen from their pop-ups, switches
// clicked, the group and channel lists used for browsing. The dialog stands alone here,
// built from an EditorContext over a small document, with the table played by the change
// notice it shares with the dialog.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "channels/channel_edit_dialog.h"
#include "model/change_observer.h"
#include "model/channel_columns.h"
#include "platform/settings_store.h"
#include "shell/main_window.h"
#include "shell/window_manager.h"
#include "tests/shell/test_install.h"
#include "widgets/change_notifier.h"

using namespace kx;

namespace kx {
// Declared here so that opensFromTheTableAndTheTableFollowsItsGroup can fill the registry that the
// main window opens its windows from, the channel table and this dialog among them.
void RegisterProgramWindows(WindowRegistry& registry);
}

namespace {

namespace fs = std::filesystem;

// A Host that answers Ok to every message without showing anything. It keeps the fixed texts
// passed to messageText, so a check can tell which failure the dialog reported; messages by ID are
// answered but not recorded.
class SilentHost : public Host {
  public:
    std::vector<std::string> texts; // fixed texts shown, in order
    MsgAnswer message(int, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
    MsgAnswer messageText(const std::string& text, MsgIcon, MsgButtons) override {
        texts.push_back(text);
        return MsgAnswer::Ok;
    }
};

// An EditorHost that opens and finds no windows and ignores command states. It records each help
// topic asked for, so closeAndHelpButtons can compare the Help button's topic.
class FakeEditorHost : public EditorHost {
  public:
    std::vector<int> helpTopics;
    QWidget* openWindow(const QString&) override { return nullptr; }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void setCommandEnabled(const QString&, bool) override {}
    void showHelpTopic(int topic) override { helpTopics.push_back(topic); }
    QWidget* dialogParent() override { return nullptr; }
};

// A program folder with the texts the dialog shows in both languages.
class LanguageFolder {
  public:
    // Writes both language files in section and key=value form under a folder of its own. The
    // Chinese file holds only the few keys that relabelsInTheOtherLanguage compares.
    LanguageFolder() {
        std::random_device rd;
        // Two random_device draws make up the folder name, so separate runs are unlikely to share
        // or delete each other's folder.
        root = fs::temp_directory_path() / ("kxchedit-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root / "language");
        std::ofstream(root / "language" / "english.ini")
            << "[Msg]\n9023=Close\n9025=Help\n[ChannelInfo]\n14013=None\n[ChannelEdit]\n15000=Channel "
               "Details\n"
               "15001=Channel\n15002=RX Frequency (MHz)\n15003=TX Frequency (MHz)\n15013=Auto Dial\n"
               "15014=Scan Skip\n15015=Voice Encryption\n15016=TX "
               "Inhibit\n15017=Talkaround\n15018=Scrambler\n15019=Whisper\n15020=Compander\n15029="
               "Group\n15030=Off\n15031=Carrier\n15032=CTCSS/DCS\n15033=Signaling\n"
               "15034=Scrambler\n15035=Talkaround\n15037=Begin\n15043=DTMF\n15050=AND\n15051=OR\n"
               "15100=TX Offset (MHz)\n";
        std::ofstream(root / "language" / "chinese.ini")
            << "[Msg]\n9023=关闭\n[ChannelInfo]\n14013=无\n[ChannelEdit]\n15000=信道详细设置\n15013="
               "自动拨号\n"
               "15030=关\n";
    }
    ~LanguageFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// Chooses a list item the way a user does: opens the pop-up, moves to the item and takes it
// with Enter.
void Choose(QComboBox* list, int index) {
    // The check runs before opening the pop-up, so a disabled list fails with its object name
    // rather than at a later wait.
    QVERIFY2(list->isEnabled(), qPrintable(list->objectName()));
    list->showPopup();
    QAbstractItemView* view = list->view();
    // The pop-up may become visible only after events are processed, so the check retries until it
    // does.
    QTRY_VERIFY(view->isVisible());
    // Setting the view's index only moves the highlight; the Enter that follows makes the list
    // take the item as a user's choice, which is what the dialog reacts to.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    // Waits for the pop-up to close, so the next Choose starts from a closed list.
    QTRY_VERIFY(!view->isVisible());
}

void ChooseText(QComboBox* list, const QString& text) {
    // findText needs an exact match and returns -1 when no item has the text; the check then
    // fails, naming the text.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    Choose(list, index);
}

// Gives the list's item texts in order, so a whole list can be compared in one QCOMPARE.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

class ChannelEditDialogTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // The constructor builds a band with three channels, marks that state as unchanged and
        // connects the document's change notices to the notifier the dialog listens to.
        Fixture() : document(host), language(folder.root.string()) {
            document.BandText = "446 - 447 MHz";
            // CalcBandLimit derives the band's limits from the text just set, so it runs after
            // BandText is assigned and before any channel is added.
            document.CalcBandLimit();
            // Clearing the count first leaves exactly the three channels added below: 1, 2 and 53.
            document.RadioData.CHCount = 0;
            document.AddChannel(1, "446.00625");
            document.AddChannel(2, "446.01875");
            // 53 = 3 * 16 + 5, the channel that state.CurGroup 3 and CurRow 5 address; the groups
            // hold 16 channels each, and group index 3 shows as "4".
            document.AddChannel(3 * 16 + 5, "446.09375"); // group 4, channel 5
            // The snapshot makes the data as built the unchanged state, so IsDataChanged starts
            // false and tests can prove a step stored nothing.
            document.TakeSnapshot();
            // Without this, stores into the document would not reach the notifier, and the dialog
            // would not re-show a channel after a change made elsewhere.
            document.setObserver(&notifier.documentObserver());
        }
        // The notifier is declared after the document and is therefore destroyed first, so the
        // observer is detached before the document could call into it.
        ~Fixture() { document.setObserver(nullptr); }
        // Sets the shared cursor and then builds a fresh dialog, which replaces and destroys any
        // earlier one. Rows count from 1, so the defaults (group 0, row 1) show channel 1.
        FrmCHInfoEdit& open(int group = 0, int row = 1) {
            state.CurGroup = group;
            state.CurRow = row;
            dialog = std::make_unique<FrmCHInfoEdit>(ctx);
            dialog->open();
            dialog->show();
            return *dialog;
        }
        // Aborts the run when the channel is absent. The returned reference points into CHList and
        // must not be kept across adding or deleting a channel.
        CHInfo& channel(int chNo) {
            const int index = document.FindChannel(chNo);
            if (index < 0) qFatal("channel %d missing", chNo);
            return document.RadioData.CHList[static_cast<std::size_t>(index)];
        }

        // Members are built in this order: the folder first, because the language reads from its
        // root; the host before the document, which takes it; and ctx last, because it binds
        // references to the members above it.
        LanguageFolder folder;
        SilentHost host;
        Document document;
        Language language;
        AppState state;
        Paths paths;
        ChangeNotifier notifier;
        FakeEditorHost editorHost;
        // The dialog receives only this bundle and reaches the document, language, cursor and
        // notifier through it.
        EditorContext ctx{document, language, state, paths, notifier, editorHost};
        std::unique_ptr<FrmCHInfoEdit> dialog;
    };

  private slots:
    // Each row gives the list, the position chosen in it, the channel column that stores it, the
    // value expected in that column and the text shown afterwards.
    void listsStoreWhatTheyShow_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("receive tone") << int(FrmCHInfoEdit::RxToneList) << 13 << 4 << 13 << "100.0";
        QTest::newRow("transmit tone, DCS") << int(FrmCHInfoEdit::TxToneList) << 52 << 5 << 52 << "023N";
        QTest::newRow("optional signalling") << int(FrmCHInfoEdit::OptSignalList) << 1 << 8 << 1 << "DTMF";
        QTest::newRow("PTT ID") << int(FrmCHInfoEdit::PttIdList) << 1 << 10 << 1 << "Begin";
        QTest::newRow("busy lock") << int(FrmCHInfoEdit::BusyLockList) << 1 << 11 << 1 << "Carrier";
        QTest::newRow("scrambler/talkaround")
            << int(FrmCHInfoEdit::ScramTalkList) << 1 << 12 << 1 << "Talkaround";
        QTest::newRow("signalling logic") << int(FrmCHInfoEdit::SignalLogicList) << 1 << 21 << 1 << "OR";
        // Auto-dial lists store the group code number they show, not the position.
        QTest::newRow("auto dial 1") << int(FrmCHInfoEdit::AutoDial1List) << 2 << 13 << 9 << "9";
        QTest::newRow("auto dial 2") << int(FrmCHInfoEdit::AutoDial2List) << 1 << 22 << 4 << "4";
    }
    void listsStoreWhatTheyShow() {
        QFETCH(int, list);
        QFETCH(int, item);
        QFETCH(int, column);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        Fixture f;
        // GroupCodes is indexed from 0, so codes[3] is group code 4 and codes[8] is group code 9.
        auto& codes = f.document.RadioData.Features.DTMFSet.GroupCodes;
        codes[3].Len = 2; // group code 4
        codes[8].Len = 5; // group code 9
        // Channel 2 is edited, so channel 1 stays as the untouched comparison.
        FrmCHInfoEdit& dialog = f.open(0, 2);
        QComboBox* combo = dialog.fieldList(static_cast<FrmCHInfoEdit::FieldList>(list));
        Choose(combo, item);
        QCOMPARE(combo->currentText(), shown);
        // value_or(-1) makes a column with no value fail the comparison rather than match.
        QCOMPARE(ChannelColumnValue(f.channel(2), column).value_or(-1), stored);
        QVERIFY(f.document.IsDataChanged());
        // Only the shown channel changed.
        QCOMPARE(ChannelColumnValue(f.channel(1), column).value_or(-1), 0);
    }

    // Pairs each switch with the channel column that stores its state.
    void switchesStoreTheirState_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("column");
        QTest::newRow("scan skip") << int(FrmCHInfoEdit::ScanSkipSwitch) << 7;
        QTest::newRow("voice encryption") << int(FrmCHInfoEdit::VoiceEncryptSwitch) << 14;
        QTest::newRow("transmit inhibit") << int(FrmCHInfoEdit::TxInhibitSwitch) << 15;
        QTest::newRow("scrambler") << int(FrmCHInfoEdit::ScramblerSwitch) << 17;
        QTest::newRow("whisper") << int(FrmCHInfoEdit::WhisperSwitch) << 18;
        QTest::newRow("compander") << int(FrmCHInfoEdit::CompanderSwitch) << 19;
    }
    // Two clicks check both directions: a tick stores 1, a clear stores 0.
    void switchesStoreTheirState() {
        QFETCH(int, box);
        QFETCH(int, column);
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        QCheckBox* check = dialog.switchBox(static_cast<FrmCHInfoEdit::Switch>(box));
        QVERIFY(check->isEnabled());
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QCOMPARE(ChannelColumnValue(f.channel(1), column).value_or(-1), 1);
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(!check->isChecked());
        QCOMPARE(ChannelColumnValue(f.channel(1), column).value_or(-1), 0);
    }

    // Stores values that no item or box state represents and checks that the dialog shows its
    // fallback without writing anything back.
    void fillingStoresNothingEvenForValuesNoItemShows() {
        Fixture f;
        CHInfo& ch = f.channel(1);
        ch.RxTone = 400;
        ch.PTTID = 9;
        ch.SignalLogic = 5;
        ch.AutoDial1 = 7; // group code 7 is empty
        ch.BusyLock = 3;  // the dialog offers no "signalling" entry
        ch.ScanSkip = 2;  // a check box shows only 1 as ticked
        // Taking the snapshot after these stores makes them the unchanged state, so IsDataChanged
        // afterwards tells whether filling wrote anything.
        f.document.TakeSnapshot();
        const CHInfo before = ch;
        FrmCHInfoEdit& dialog = f.open();
        // Tone code 400 lies outside the list, so the first item, "Off", is shown.
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::RxToneList)->currentText(), QStringLiteral("Off"));
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::PttIdList)->currentIndex(), 0);
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::AutoDial1List)->currentText(), QStringLiteral("None"));
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::BusyLockList)->currentText(), QStringLiteral("Off"));
        QVERIFY(!dialog.switchBox(FrmCHInfoEdit::ScanSkipSwitch)->isChecked());
        QVERIFY(dialog.WandToSave);
        QVERIFY(f.channel(1) == before);
        QVERIFY(!f.document.IsDataChanged());
        // Browsing over other channels and back stores nothing either.
        Choose(dialog.channelList(), 1);
        Choose(dialog.channelList(), 0);
        QVERIFY(f.channel(1) == before);
    }

    // Channel 3 does not exist in the fixture, so row 3 of group 0 opens as an empty channel.
    void anEmptyChannelOffersOnlyItsReceiveFrequency() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open(0, 3);
        QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("NONE"));
        QCOMPARE(dialog.txFrequencyList()->currentText(), QStringLiteral("NONE"));
        QVERIFY(dialog.rxFrequencyList()->isEnabled());
        QVERIFY(!dialog.txFrequencyList()->isEnabled());
        // Each field list of an empty channel is disabled and shows no text.
        for (int i = 0; i < FrmCHInfoEdit::FieldListCount; ++i) {
            QComboBox* list = dialog.fieldList(static_cast<FrmCHInfoEdit::FieldList>(i));
            QVERIFY2(!list->isEnabled(), qPrintable(list->objectName()));
            QCOMPARE(list->currentText(), QString());
        }
        // Each switch is disabled and clear, and clicking it must not create the channel, as the
        // FindChannel check after the loop confirms.
        for (int i = 0; i < FrmCHInfoEdit::SwitchCount; ++i) {
            QCheckBox* box = dialog.switchBox(static_cast<FrmCHInfoEdit::Switch>(i));
            QVERIFY(!box->isEnabled());
            QVERIFY(!box->isChecked());
            QTest::mouseClick(box, Qt::LeftButton);
        }
        QCOMPARE(f.document.FindChannel(3), -1);

        // Choosing its receive frequency starts the channel and gives every field back.
        ChooseText(dialog.rxFrequencyList(), QStringLiteral("446.03125"));
        QVERIFY(f.document.FindChannel(3) >= 0);
        QCOMPARE(f.channel(3).RxFre.cut(), std::string("44603125"));
        QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("446.03125"));
        // A new channel starts simplex, so the transmit list shows the receive frequency.
        QCOMPARE(dialog.txFrequencyList()->currentText(), QStringLiteral("446.03125"));
        QVERIFY(dialog.txFrequencyList()->isEnabled());
        QVERIFY(dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
        QVERIFY(dialog.switchBox(FrmCHInfoEdit::WhisperSwitch)->isEnabled());
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::AutoDial1List)->currentText(), QStringLiteral("None"));
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::AutoDial2List)->currentText(), QStringLiteral("None"));
        // This band has one power and one spacing: shown, not chosen.
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::SpacingList)->currentIndex(), 2);
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::SpacingList)->isEnabled());
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::TxPowerList)->isEnabled());
    }

    // Runs the same step once with other channels present and once with channel 2 as the only
    // channel.
    void noneInTheReceiveListDeletesTheChannelButNeverTheLast_data() {
        QTest::addColumn<bool>("onlyChannel");
        QTest::newRow("one of several") << false;
        QTest::newRow("the last channel") << true;
    }
    void noneInTheReceiveListDeletesTheChannelButNeverTheLast() {
        QFETCH(bool, onlyChannel);
        Fixture f;
        // Deleting channels 1 and 53 leaves channel 2 as the last one.
        if (onlyChannel) {
            f.document.DeleteChannelByNo(1);
            f.document.DeleteChannelByNo(3 * 16 + 5);
        }
        const int before = f.document.channelCount();
        FrmCHInfoEdit& dialog = f.open(0, 2);
        ChooseText(dialog.rxFrequencyList(), QStringLiteral("NONE"));
        // For the last channel, "NONE" is refused: the count stays 1, the list goes back to the
        // channel's frequency and the fields stay enabled.
        if (onlyChannel) {
            QCOMPARE(f.document.channelCount(), 1);
            QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("446.01875"));
            QVERIFY(dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
        } else {
            // Otherwise channel 2 is gone, and the dialog shows the same disabled empty state as
            // an absent channel.
            QCOMPARE(f.document.channelCount(), before - 1);
            QCOMPARE(f.document.FindChannel(2), -1);
            QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("NONE"));
            QVERIFY(!dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
        }
    }

    // A channel on a frequency outside the eight PMR446 channels shows that frequency, never
    // "NONE", and nothing the dialog does on its own deletes or moves it.
    void aFrequencyOutsideTheListShowsAsItself() {
        Fixture f;
        // Writes "446.5" into channel 6 through the table's setter; the receive frequency checked
        // below shows that this call stored it.
        f.document.SetChannelValue(0, 6, 1, "446.5");
        FrmCHInfoEdit& dialog = f.open(0, 6);
        // The shown frequency is written out with five decimals.
        QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("446.50000"));
        // Committing the shown values keeps the outside frequency rather than replacing it with a
        // list item.
        QVERIFY(dialog.commitEdits());
        QCOMPARE(f.channel(6).RxFre.cut(), std::string("44650000"));
        // Another channel shows the plain list again.
        FrmCHInfoEdit& again = f.open(0, 2);
        // Nine items: "NONE" and the eight list frequencies. The extra item for 446.5 belonged
        // only to channel 6.
        QCOMPARE(again.rxFrequencyList()->count(), 9);
    }

    void theTransmitListMakesTheChannelSimplexOnItsChoice() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        // Choosing a transmit frequency makes the channel simplex, so the receive frequency
        // becomes the same value.
        ChooseText(dialog.txFrequencyList(), QStringLiteral("446.05625"));
        QCOMPARE(f.channel(1).RxFre.cut(), std::string("44605625"));
        QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("446.05625"));
        // "NONE" in the transmit list deletes nothing.
        ChooseText(dialog.txFrequencyList(), QStringLiteral("NONE"));
        QVERIFY(f.document.FindChannel(1) >= 0);
        // The list returns to the channel's frequency instead of keeping "NONE".
        QCOMPARE(dialog.txFrequencyList()->currentText(), QStringLiteral("446.05625"));
    }

    // The busy lock list offers a third entry, stored as 2, only while the channel has a receive
    // tone.
    void busyLockOffersTheToneEntryOnlyWithTheToneItNeeds() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        QComboBox* busy = dialog.fieldList(FrmCHInfoEdit::BusyLockList);
        const QStringList two{QStringLiteral("Off"), QStringLiteral("Carrier")};
        const QStringList three = two + QStringList{QStringLiteral("CTCSS/DCS")};
        QCOMPARE(Items(busy), two);

        // Position 5 of the receive tone list is a non-zero tone, which adds the tone entry.
        Choose(dialog.fieldList(FrmCHInfoEdit::RxToneList), 5);
        QCOMPARE(Items(busy), three);
        Choose(busy, 2);
        // Position 2 in the busy lock list stores 2.
        QCOMPARE(f.channel(1).BusyLock, Integer(2));
        QCOMPARE(busy->currentText(), QStringLiteral("CTCSS/DCS"));

        // Clearing the receive tone takes the tone entry away: the lock falls back to the carrier.
        Choose(dialog.fieldList(FrmCHInfoEdit::RxToneList), 0);
        QCOMPARE(Items(busy), two);
        QCOMPARE(busy->currentText(), QStringLiteral("Carrier"));
        // The fallback is written to the channel as well, not only shown.
        QCOMPARE(f.channel(1).BusyLock, Integer(1));
    }

    // With the scrambler on, the tone entry of the busy lock depends on the transmit tone;
    // clearing that tone removes the entry and stores the carrier lock.
    void withTheScramblerTheBusyLockNeedsATransmitTone() {
        Fixture f;
        CHInfo& ch = f.channel(1);
        ch.RxTone = 5;
        ch.TxTone = 5;
        ch.BusyLock = 2;
        FrmCHInfoEdit& dialog = f.open();
        QComboBox* busy = dialog.fieldList(FrmCHInfoEdit::BusyLockList);
        QCOMPARE(busy->count(), 3);
        // Switching the scrambler on with a transmit tone present keeps all three entries.
        QTest::mouseClick(dialog.switchBox(FrmCHInfoEdit::ScramblerSwitch), Qt::LeftButton);
        QCOMPARE(busy->count(), 3); // the transmit tone is there
        Choose(dialog.fieldList(FrmCHInfoEdit::TxToneList), 0);
        QCOMPARE(f.channel(1).TxTone, Integer(0));
        QCOMPARE(busy->count(), 2);
        QCOMPARE(busy->currentText(), QStringLiteral("Carrier"));
        QCOMPARE(f.channel(1).BusyLock, Integer(1));
    }

    // The shared list decides which switch can be used: position 0 enables the scrambler, position
    // 1 the talkaround.
    void scramblerAndTalkaroundSwitchesFollowTheSharedSetting() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        QCheckBox* scrambler = dialog.switchBox(FrmCHInfoEdit::ScramblerSwitch);
        QCheckBox* talkaround = dialog.switchBox(FrmCHInfoEdit::TalkaroundSwitch);
        QVERIFY(scrambler->isEnabled());
        QVERIFY(!talkaround->isEnabled());
        Choose(dialog.fieldList(FrmCHInfoEdit::ScramTalkList), 1);
        QVERIFY(!scrambler->isEnabled());
        QVERIFY(talkaround->isEnabled());
        QTest::mouseClick(talkaround, Qt::LeftButton);
        QCOMPARE(f.channel(1).Talkaround, Integer(1));
        Choose(dialog.fieldList(FrmCHInfoEdit::ScramTalkList), 0);
        QVERIFY(scrambler->isEnabled());
        QVERIFY(!talkaround->isEnabled());
    }

    // Only group codes with a valid non-zero length appear in the auto-dial lists, after "None".
    void autoDialListsFollowTheGroupCodes() {
        Fixture f;
        auto& codes = f.document.RadioData.Features.DTMFSet.GroupCodes;
        codes[2].Len = 3;  // group code 3
        codes[10].Len = 1; // group code 11
        // A length of 17 is treated as empty, so group code 6 is not offered.
        codes[5].Len = 17; // a damaged length counts as empty
        f.channel(1).AutoDial1 = 11;
        FrmCHInfoEdit& dialog = f.open();
        QComboBox* dial1 = dialog.fieldList(FrmCHInfoEdit::AutoDial1List);
        QComboBox* dial2 = dialog.fieldList(FrmCHInfoEdit::AutoDial2List);
        const QStringList expected{QStringLiteral("None"), QStringLiteral("3"), QStringLiteral("11")};
        QCOMPARE(Items(dial1), expected);
        QCOMPARE(Items(dial2), expected);
        QCOMPARE(dial1->currentText(), QStringLiteral("11"));

        // The DTMF window fills group code 7 and empties 11.
        codes[6].Len = 4;
        codes[10].Len = 0;
        // Sends the notice the DTMF window's store would send; the dialog rebuilds both auto-dial
        // lists from it.
        f.document.observer().settingsChanged(SettingsRecord::DTMFSet);
        const QStringList after{QStringLiteral("None"), QStringLiteral("3"), QStringLiteral("7")};
        QCOMPARE(Items(dial1), after);
        QCOMPARE(Items(dial2), after);
        // Code 11 is no longer offered, so "None" is shown while the channel keeps 11.
        QCOMPARE(dial1->currentText(), QStringLiteral("None"));
        QCOMPARE(f.channel(1).AutoDial1, Integer(11)); // showing stores nothing
        // After the rebuild, position 2 is group code 7, which is what gets stored.
        Choose(dial2, 2);
        QCOMPARE(f.channel(1).AutoDial2, Integer(7));

        // A replaced document brings its own group codes.
        for (auto& code : codes)
            code.Len = 0;
        codes[0].Len = 2;
        // documentReplaced makes the dialog read the group codes again: only code 1 is left.
        f.document.observer().documentReplaced();
        const QStringList replaced{QStringLiteral("None"), QStringLiteral("1")};
        QCOMPARE(Items(dial1), replaced);
        QCOMPARE(Items(dial2), replaced);
    }

    // With the UseOffset habit set, the transmit list shows the offset from the receive frequency
    // instead of the transmit frequency.
    void offsetModeRelabelsTheTransmitList() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        QCOMPARE(dialog.txFrequencyLabel()->text(), QStringLiteral("TX Frequency (MHz)"));
        QCOMPARE(dialog.txFrequencyList()->currentText(), QStringLiteral("446.00625"));
        f.document.Habits.UseOffset = 1;
        f.document.observer().settingsChanged(SettingsRecord::Habits);
        QCOMPARE(dialog.txFrequencyLabel()->text(), QStringLiteral("TX Offset (MHz)"));
        // A simplex channel shows its offset, which no item of the list is; choosing it
        // again changes nothing.
        QCOMPARE(dialog.txFrequencyList()->currentText(), QStringLiteral("0.00000"));
        // Sends the current choice as if the user picked it again; the receive frequency must not
        // move.
        emit dialog.txFrequencyList()->activated(dialog.txFrequencyList()->currentIndex());
        QCOMPARE(f.channel(1).RxFre.cut(), std::string("44600625"));
        // Called directly with false, it brings back the frequency label and text even though the
        // habit is still set.
        dialog.ReShowEditTxFre(false);
        QCOMPARE(dialog.txFrequencyLabel()->text(), QStringLiteral("TX Frequency (MHz)"));
        QCOMPARE(dialog.txFrequencyList()->currentText(), QStringLiteral("446.00625"));
        // Switching the display between offset and frequency stores nothing.
        QVERIFY(!f.document.IsDataChanged());
    }

    void switchingGroupOrChannelMovesTheTable_data() {
        QTest::addColumn<bool>("byGroup");
        QTest::newRow("group list") << true;
        QTest::newRow("channel list") << false;
    }
    void switchingGroupOrChannelMovesTheTable() {
        QFETCH(bool, byGroup);
        Fixture f;
        // Row 5 of group 0 holds no channel; choosing group index 3 keeps row 5 and so lands on
        // channel 53.
        FrmCHInfoEdit& dialog = f.open(0, 5);
        // The spy records each cursor move the dialog announces, with group and row as arguments.
        QSignalSpy moved(&f.notifier, &ChangeNotifier::channelCursorMoved);
        if (byGroup)
            Choose(dialog.groupList(), 3);
        else
            Choose(dialog.channelList(), 1);
        QCOMPARE(moved.size(), 1);
        const int group = byGroup ? 3 : 0;
        // Channel list position 1 is row 2, because rows count from 1.
        const int row = byGroup ? 5 : 2;
        QCOMPARE(moved.at(0).at(0).toInt(), group);
        QCOMPARE(moved.at(0).at(1).toInt(), row);
        QCOMPARE(f.state.CurGroup, group);
        QCOMPARE(f.state.CurRow, row);
        QCOMPARE(dialog.rxFrequencyList()->currentText(),
                 byGroup ? QStringLiteral("446.09375") : QStringLiteral("446.01875"));
        // Choosing the place already shown tells nobody.
        Choose(dialog.groupList(), group);
        QCOMPARE(moved.size(), 1);
    }

    void aCursorMoveInTheTableShowsThatChannel() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open(0, 3);
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
        // The table moves the cursor by updating the shared state and then notifying, and the
        // dialog follows both.
        f.state.CurGroup = 3;
        f.state.CurRow = 5;
        f.notifier.notifyChannelCursor(3, 5);
        QCOMPARE(dialog.groupList()->currentText(), QStringLiteral("4"));
        QCOMPARE(dialog.channelList()->currentText(), QStringLiteral("5"));
        QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("446.09375"));
        QVERIFY(dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());

        // A change the table stores in this channel shows here; one in another channel does not.
        f.document.SetChannelValue(3, 5, 4, "14");
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::RxToneList)->currentText(), QStringLiteral("103.5"));
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::BusyLockList)->count(), 3);
        // A store into channel 1 (group 0, row 1) leaves the dialog as it is.
        f.document.SetChannelValue(0, 1, 4, "20");
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::RxToneList)->currentText(), QStringLiteral("103.5"));
    }

    void theLockLeavesOnlyBrowsing() {
        Fixture f;
        // With the lock set, only the group and channel lists stay enabled, for browsing.
        f.state.LockSwitch = 1;
        FrmCHInfoEdit& dialog = f.open();
        QVERIFY(dialog.groupList()->isEnabled());
        QVERIFY(dialog.channelList()->isEnabled());
        QVERIFY(!dialog.rxFrequencyList()->isEnabled());
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
        QVERIFY(!dialog.switchBox(FrmCHInfoEdit::ScramblerSwitch)->isEnabled());
        Choose(dialog.channelList(), 1);
        QCOMPARE(dialog.rxFrequencyList()->currentText(), QStringLiteral("446.01875"));
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
        // A change made in the table under the lock re-shows the channel, still locked.
        f.document.SetChannelValue(0, 2, 4, "3");
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());

        // Unlocking takes both steps: clearing the shared flag and sending the lock notice.
        f.state.LockSwitch = 0;
        f.notifier.notifyEditLock(false);
        QVERIFY(dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
        // The power list stays disabled because the band offers only one power, lock or no lock.
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::TxPowerList)->isEnabled()); // the band's rule stays
    }

    void enterMovesToTheNextControl() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        dialog.activateWindow();
        QComboBox* rxTone = dialog.fieldList(FrmCHInfoEdit::RxToneList);
        rxTone->setFocus();
        QTRY_VERIFY(rxTone->hasFocus());
        // Return moves focus to the next control, as Tab would, and neither commits nor changes
        // anything.
        QTest::keyClick(rxTone, Qt::Key_Return);
        QVERIFY(!rxTone->hasFocus());
        QVERIFY(!f.document.IsDataChanged());
    }

    // Runs the whole program from a temporary install and opens the dialog through the channel
    // table's details button.
    void opensFromTheTableAndTheTableFollowsItsGroup() {
        kxtest::TempInstall install;
        install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}});
        kxtest::ScriptedHost host;
        AppContext ctx(host, install.program.string());
        RunStartUp(ctx, StartUpEnvironment{});
        WindowRegistry registry;
        RegisterProgramWindows(registry);
        const QString geometry = QString::fromStdString((install.root / "geometry.ini").string());
        // The geometry file lies in the install folder, so window places are not written outside
        // it.
        FrmMain window(ctx, registry, std::make_unique<SettingsStore>(QStringLiteral("Test"), geometry));
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* table = window.windows().findWindow(QStringLiteral("frmCommChInfo"));
        QVERIFY(table);
        auto* details = table->findChild<QPushButton*>(QStringLiteral("detailsButton"));
        QVERIFY(details);
        QTest::mouseClick(details, Qt::LeftButton);
        auto* dialog =
            qobject_cast<FrmCHInfoEdit*>(window.windows().findWindow(QStringLiteral("FrmCHInfoEdit")));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());

        auto* tableGroups = table->findChild<QComboBox*>(QStringLiteral("groupList"));
        QVERIFY(tableGroups);
        // Position 4 is row 5, which the table keeps when the group changes next.
        Choose(dialog->channelList(), 4); // the table stays on its row in the group
        Choose(dialog->groupList(), 2);
        QCOMPARE(ctx.state.CurGroup, 2);
        QCOMPARE(tableGroups->currentIndex(), 2);
        QCOMPARE(dialog->groupList()->currentIndex(), 2);
        // Dialog and shared cursor agree on the channel, so the channel commands act on it.
        QCOMPARE(ctx.state.CurRow, dialog->channelList()->currentIndex() + 1);

        // And the other way: the table's group shows in the dialog.
        Choose(tableGroups, 5);
        QCOMPARE(dialog->groupList()->currentIndex(), 5);
        QCOMPARE(dialog->rxFrequencyList()->currentText(), QStringLiteral("NONE"));
        QVERIFY(!dialog->fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());

        // Escape closes it as any dialog, also from one of its lists; inside the main window
        // Escape is the table's own and leaves it open.
        QTest::keyClick(dialog->fieldList(FrmCHInfoEdit::PttIdList), Qt::Key_Escape);
        QTRY_VERIFY(!window.windows().findWindow(QStringLiteral("FrmCHInfoEdit")));
        QTest::keyClick(table, Qt::Key_Escape);
        // The short wait gives a queued close time to happen before the check that the table is
        // still open.
        QTest::qWait(20);
        QCOMPARE(window.windows().findWindow(QStringLiteral("frmCommChInfo")), table);
    }

    // A slot that throws while a store is being announced must not leave a partly stored channel;
    // the dialog reports the failure through messageText with a fixed text.
    void aFailureWhileStoringNamesItselfAndLeavesTheDocument() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        // Another window fails while it follows the change.
        bool fail = true;
        // The dialog is the connection's context, so the slot goes away with the dialog; it throws
        // only on its first call.
        QObject::connect(&f.notifier, &ChangeNotifier::channelRowChanged, &dialog, [&fail](int, int) {
            if (fail) {
                fail = false;
                throw std::runtime_error("redraw failed");
            }
        });
        Choose(dialog.fieldList(FrmCHInfoEdit::PttIdList), 2);
        QCOMPARE(f.host.texts, std::vector<std::string>{"FrmCHInfoEdit_Combo_Click"});
        // The stored value and the unchanged state are both rolled back, and the list shows
        // position 0 again.
        QCOMPARE(f.channel(1).PTTID, Integer(0));
        QVERIFY(!f.document.IsDataChanged());
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::PttIdList)->currentIndex(), 0);
        QVERIFY(dialog.WandToSave);
        // The dialog goes on working.
        Choose(dialog.fieldList(FrmCHInfoEdit::PttIdList), 2);
        QCOMPARE(f.channel(1).PTTID, Integer(2));
    }

    // The help topic follows the focused control; the Help button asks the host for the current
    // topic.
    void closeAndHelpButtons() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel Details"));
        dialog.activateWindow();
        dialog.fieldList(FrmCHInfoEdit::OptSignalList)->setFocus();
        QTRY_COMPARE(dialog.helpTopic(), 3108); // F1 on a list opens its own topic
        dialog.fieldList(FrmCHInfoEdit::RxToneList)->setFocus();
        QTRY_COMPARE(dialog.helpTopic(), 3100);
        QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
        QCOMPARE(f.editorHost.helpTopics, std::vector<int>{3100});
        QCOMPARE(dialog.closeButton()->text(), QStringLiteral("Close"));
        // Close hides the dialog without destroying it.
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    void relabelsInTheOtherLanguage() {
        Fixture f;
        FrmCHInfoEdit& dialog = f.open(0, 3); // an empty channel
        // Language 2 reads the Chinese file; notifyLanguage makes open windows relabel themselves.
        f.language.setLanguage(2);
        f.notifier.notifyLanguage();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("信道详细设置"));
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::AutoDial1List)->itemText(0), QStringLiteral("无"));
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::RxToneList)->itemText(0), QStringLiteral("关"));
        // Still the empty channel after relabelling.
        QCOMPARE(dialog.fieldList(FrmCHInfoEdit::RxToneList)->currentIndex(), -1);
        QVERIFY(!dialog.fieldList(FrmCHInfoEdit::RxToneList)->isEnabled());
    }
};

// QTEST_MAIN creates the application object that widgets need and runs each private slot, feeding
// it the rows from its _data slot.
QTEST_MAIN(ChannelEditDialogTest)
#include "channel_edit_dialog_test.moc"
