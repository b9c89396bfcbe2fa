#pragma once
// FrmCHInfoEdit: every field of one channel at a time, beside the channel table.
//
// The dialog shows the shared current channel (AppState::CurGroup, CurRow) and owns no
// channel data: every list and switch stores its choice at once through
// Document::SetChannelValue, and the row notice that follows re-shows the channel. The
// table and the dialog follow each other through ChangeNotifier::channelCursorMoved: a
// cursor move in the table shows that channel here (SetGridEditData(true)); choosing another
// group or channel here moves the shared cursor and tells the table.
//
// A position without a record is an empty channel: both frequency lists show "NONE" and
// everything but the receive frequency (and the navigation) is disabled, so a channel is
// started by choosing its receive frequency.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/records.h"
#include "widgets/editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kx {

class ChoiceBinding;
class CheckBinding;
class WindowRegistry;

// True when the channel has the tone that "busy lock on CTCSS/DCS" needs: the transmit tone
// when the scrambler is set, else the receive tone.
bool HasBusyLockTone(const CHInfo& ch);

class FrmCHInfoEdit : public EditorWindow {
    Q_OBJECT
  public:
    explicit FrmCHInfoEdit(EditorContext& ctx, QWidget* parent = nullptr);

    // The field lists, in the dialog's order.
    enum FieldList {
        RxToneList,
        TxToneList,
        TxPowerList,
        OptSignalList,
        PttIdList,
        SpacingList,
        BusyLockList,
        ScramTalkList,
        AutoDial1List,
        SignalLogicList,
        AutoDial2List,
        FieldListCount
    };
    // The switches, in the dialog's order.
    enum Switch {
        ScanSkipSwitch,
        VoiceEncryptSwitch,
        TxInhibitSwitch,
        TalkaroundSwitch,
        ScramblerSwitch,
        WhisperSwitch,
        CompanderSwitch,
        SwitchCount
    };

    // Shows a channel. rIsGridChange true: the shared current channel (the table moved, a
    // channel changed); the navigation lists follow CurGroup/CurRow. False: the channel the
    // navigation lists select; CurGroup/CurRow follow them and the table is told when the
    // place changed. Filling stores nothing but the busy-lock tone rule (ReShowBusyLock).
    void SetGridEditData(bool rIsGridChange);
    // The transmit list shows the offset (rOffSet) or the transmit frequency; re-shows.
    void ReShowEditTxFre(bool rOffSet);
    // Rebuilds the busy-lock list for the channel number when it is the shown one: "carrier/
    // CTCSS-DCS" is offered only when the channel has the tone it needs (HasBusyLockTone); a
    // channel without it that locks on the tone is stored as locking on the carrier. Values the
    // list does not offer show its first item and are kept.
    void ReShowBusyLock(int chNo);
    // Rebuilds the two auto-dial lists from the DTMF group codes that are not empty and shows
    // the channel again; the stored choices are kept.
    void ReShowAutoDialLists();

    // False while the dialog fills its controls: changes raised by filling store nothing.
    bool WandToSave = true;

    // A replaced document brings its own group codes: the auto-dial lists are rebuilt first.
    void fillFromDocument() override;
    // Stores the focused list's choice when it differs from the record (lists store when
    // chosen, so this normally finds nothing to do). Never refuses.
    bool commitEdits() override;
    void relabel() override;
    // The lock disables the fields; the group and channel lists stay usable for browsing.
    void applyEditLock(bool locked) override;
    // The focused list's own topic where it has one, else the window's (3100), which the
    // Help button always opens.
    int helpTopic() const override;

    // Controls, for the tests and the printed report.
    QComboBox* groupList() const { return groupList_; }
    QComboBox* channelList() const { return channelList_; }
    QComboBox* rxFrequencyList() const { return rxFreList_; }
    QComboBox* txFrequencyList() const { return txFreList_; }
    QLabel* txFrequencyLabel() const { return txFreLabel_; }
    QComboBox* fieldList(FieldList f) const { return fieldLists_[static_cast<std::size_t>(f)]; }
    QCheckBox* switchBox(Switch s) const { return switches_[static_cast<std::size_t>(s)]; }
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* helpButton() const { return helpButton_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The channel number the navigation lists select.
    int shownChNo() const;
    // The record of the shown channel, or nullptr for an empty channel.
    const CHInfo* shownChannel() const;
    // Steps 3 to 6 of SetGridEditData: the record into the controls.
    void showChannel();
    void showEmptyChannel();
    void fillNavigationLists();
    void fillFieldItems();
    void fillAutoDialItems();
    void applyLockToControls();
    // Stores through SetChannelValue for the shown channel; a failure leaves the channel
    // list as it was and names the procedure.
    void store(int column, const std::string& value, const char* procedure);
    void onRxFrequencyChosen();
    void onTxFrequencyChosen();
    // Runs a procedure; a failure inside shows its name and leaves the document as it was.
    void trapped(const char* procedure, const std::function<void()>& body);
    int fieldValue(int column) const;

    QComboBox* groupList_ = nullptr;
    QComboBox* channelList_ = nullptr;
    QComboBox* rxFreList_ = nullptr;
    QComboBox* txFreList_ = nullptr;
    QLabel* groupLabel_ = nullptr;
    QLabel* channelLabel_ = nullptr;
    QLabel* rxFreLabel_ = nullptr;
    QLabel* txFreLabel_ = nullptr;
    std::array<QComboBox*, FieldListCount> fieldLists_{};
    std::array<QLabel*, FieldListCount> fieldLabels_{};
    std::array<ChoiceBinding*, FieldListCount> bindings_{};
    std::array<QCheckBox*, SwitchCount> switches_{};
    std::array<CheckBinding*, SwitchCount> switchBindings_{};
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    std::vector<int> autoDialNumbers_{0}; // the number each auto-dial item stores
    bool useOffset_ = false;
    bool locked_ = false;
    bool showing_ = false;    // a re-show is running: row notices it raises are its own
    bool navigating_ = false; // the cursor notice being sent is our own
};

// Registers FrmCHInfoEdit, a window standing beside the main window.
void RegisterChannelEditDialog(WindowRegistry& registry);

} // namespace kx
