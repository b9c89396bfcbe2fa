/*
 * Shows and edits one channel at a time, chosen by a group list (8 groups) and a channel list (16
 * rows), with one combo box or check box per channel column. Each field control is wrapped in a
 * ChoiceBinding or CheckBinding that reads through fieldValue and writes through store, which
 * calls Document::SetChannelValue inside trapped; trapped puts RadioData back and reports the
 * procedure name if anything throws. showChannel fills every control with WandToSave false, so
 * filling stores nothing. ChangeNotifier notices re-show the channel, while SetGridEditData keeps
 * AppState::CurGroup/CurRow and the navigation lists in step with the table.
 */
#include "channels/channel_edit_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "channels/channel_windows.h"
#include "model/band.h"
#include "model/channel_columns.h"
#include "model/frequency.h"
#include "model/numbers.h"
#include "model/tones.h"
#include "widgets/bindings.h"
#include "widgets/change_notifier.h"
#include "widgets/ui_text.h"
#include "widgets/window_registry.h"

namespace kx {

namespace {

// 8 groups of 16 rows give channel numbers 1 to 128, computed as group * 16 + row.
constexpr int kChannelsPerGroup = 16;
constexpr int kGroups = 8;

// Column codes of the field lists and switches, in the dialog's order.
constexpr std::array<int, FrmCHInfoEdit::FieldListCount> kListCodes{4, 5, 6, 8, 10, 9, 11, 12, 13, 21, 22};
// Indexed like the Switch enum, as kListCodes is like FieldList; each code is the column passed to
// fieldValue and store.
constexpr std::array<int, FrmCHInfoEdit::SwitchCount> kSwitchCodes{7, 14, 15, 16, 17, 18, 19};
// Help topics of the field lists; the tone lists have none of their own.
constexpr std::array<int, FrmCHInfoEdit::FieldListCount> kListHelp{0,    0,    3107, 3108, 3109, 3110,
                                                                   3111, 3112, 3113, 3114, 3113};
// Object names, indexed like FieldList; kSwitchNames below is indexed like Switch.
constexpr std::array<const char*, FrmCHInfoEdit::FieldListCount> kListNames{
    "rxToneList",   "txToneList",    "txPowerList",   "optSignalList",   "pttIdList",    "spacingList",
    "busyLockList", "scramTalkList", "autoDial1List", "signalLogicList", "autoDial2List"};
constexpr std::array<const char*, FrmCHInfoEdit::SwitchCount> kSwitchNames{
    "scanSkipCheck",  "voiceEncryptCheck", "txInhibitCheck", "talkaroundCheck",
    "scramblerCheck", "whisperCheck",      "companderCheck"};

// The busy-lock list offers off, carrier and, with the tone, CTCSS/DCS: the first entries of
// the full list, so a position in it is the stored value.
constexpr int kBusyLockOnTone = 2;
// Busy-lock value stored by ReShowBusyLock in place of kBusyLockOnTone when the channel lacks the
// tone.
constexpr int kBusyLockOnCarrier = 1;

// Each list carries its help topic as a property, for help on the focused control.
const char* const kHelpProperty = "helpTopic";
// Returned by helpTopic when the focused control has no positive topic of its own.
constexpr int kWindowHelpTopic = 3100;

// Text of the "no auto-dial" entry.
constexpr int kNoAutoDialText = 14013;
// Text id shared by both auto-dial labels, which relabel suffixes with " 1" and " 2".
constexpr int kAutoDialLabel = 15013;
// Transmit label text when offsets are shown; text 15003 is used otherwise.
constexpr int kOffsetLabel = 15100;

// A single space counts as no choice, just like an empty text.
bool IsBlank(const QString& text) {
    return text.isEmpty() || text == QLatin1String(" ");
}

} // namespace

// Example: Scrambler 1, TxTone 0, RxTone 5 gives false, since only the transmit tone counts when
// the scrambler is set.
bool HasBusyLockTone(const CHInfo& ch) {
    return ch.Scrambler != 0 ? ch.TxTone != 0 : ch.RxTone != 0;
}

// Builds every control and binding before the layout and the notice connections; fillAutoDialItems
// comes last because it replaces the auto-dial bindings.
FrmCHInfoEdit::FrmCHInfoEdit(EditorContext& ctx, QWidget* parent) : EditorWindow(ctx, parent) {
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    // Both flags are read once here; settingsChanged and applyEditLock update them later.
    useOffset_ = ctx.document.Habits.UseOffset != 0;
    locked_ = ctx.state.LockSwitch != 0;

    auto makeLabel = [this] {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // Every list carries a help topic (0 means none) and goes through eventFilter, so Enter moves
    // focus on.
    auto makeList = [this](const char* name, int help) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(false);
        c->setMinimumWidth(Twips(1800));
        c->setProperty(kHelpProperty, help);
        c->installEventFilter(this);
        return c;
    };

    groupLabel_ = makeLabel();
    channelLabel_ = makeLabel();
    rxFreLabel_ = makeLabel();
    txFreLabel_ = makeLabel();
    groupList_ = makeList("groupList", 3101);
    channelList_ = makeList("channelList", 0);
    rxFreList_ = makeList("rxFrequencyList", 0);
    // The topic depends on the offset setting; ReShowEditTxFre switches it when Habits change.
    txFreList_ = makeList("txFrequencyList", useOffset_ ? 3103 : 3104);
    for (std::size_t i = 0; i < fieldLists_.size(); ++i) {
        fieldLists_[i] = makeList(kListNames[i], kListHelp[i]);
        fieldLabels_[i] = makeLabel();
    }
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QLatin1String(kSwitchNames[i]));
        box->installEventFilter(this);
        switches_[i] = box;
        const int code = kSwitchCodes[i];
        // The switch's column code is captured, so each binding reads and stores its own column.
        switchBindings_[i] = new CheckBinding(
            box, [this, code] { return fieldValue(code); },
            [this, code](int v) { store(code, std::to_string(v), "FrmCHInfoEdit_Check_Click"); }, this);
    }
    for (int i = 0; i < FieldListCount; ++i) {
        // fillAutoDialItems creates these two bindings with their number map; a binding made here
        // would only be deleted.
        if (i == AutoDial1List || i == AutoDial2List) continue; // built with their items
        const int code = kListCodes[static_cast<std::size_t>(i)];
        bindings_[static_cast<std::size_t>(i)] = new ChoiceBinding(
            fieldLists_[static_cast<std::size_t>(i)], [this, code] { return fieldValue(code); },
            [this, code](int v) { store(code, std::to_string(v), "FrmCHInfoEdit_Combo_Click"); }, {}, this);
    }

    // Navigation lists and frequency lists.
    {
        // Blocks change signals while items and positions are set, so none of these settings count
        // as a user choice.
        const QSignalBlocker g(groupList_), c(channelList_), r(rxFreList_), t(txFreList_);
        for (int n = 1; n <= kGroups; ++n)
            groupList_->addItem(QString::number(n));
        for (int n = 1; n <= kChannelsPerGroup; ++n)
            channelList_->addItem(QString::number(n));
        // Index 0 is the "none" entry, so the lists hold 1 + frequency-count items before any
        // extra entry.
        QStringList freqs{QLatin1String(kNoneFrequency)};
        for (const std::string& f : Pmr446Frequencies())
            freqs << QString::fromStdString(f);
        rxFreList_->addItems(freqs);
        txFreList_->addItems(freqs);
        // Out-of-range shared values are clamped: CurRow 0 shows row 1 (index 0) and CurRow 20
        // shows row 16 (index 15).
        groupList_->setCurrentIndex(std::clamp(ctx.state.CurGroup, 0, kGroups - 1));
        channelList_->setCurrentIndex(std::clamp(ctx.state.CurRow, 1, kChannelsPerGroup) - 1);
    }
    // activated fires only on user choice; picking the group already current does nothing.
    connect(groupList_, &QComboBox::activated, this, [this](int index) {
        if (index != ctx_.state.CurGroup) SetGridEditData(false);
    });
    connect(channelList_, &QComboBox::activated, this, [this](int index) {
        // The list index is 0-based and CurRow is 1-based, hence the + 1.
        if (index + 1 != ctx_.state.CurRow) SetGridEditData(false);
    });
    connect(rxFreList_, &QComboBox::activated, this, [this] { onRxFrequencyChosen(); });
    connect(txFreList_, &QComboBox::activated, this, [this] { onTxFrequencyChosen(); });

    QHBoxLayout* buttons = closeHelpRow(&closeButton_, &helpButton_);

    // Two columns of label and control; the labels stand right-aligned before their control.
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(Twips(100));
    int row = 0;
    // Captures grid and row by reference; each call fills one row of the left label/control pair.
    auto left = [&](QLabel* label, QWidget* control) {
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };
    left(groupLabel_, groupList_);
    left(channelLabel_, channelList_);
    left(rxFreLabel_, rxFreList_);
    left(txFreLabel_, txFreList_);
    for (int i : {RxToneList, TxToneList, TxPowerList, OptSignalList, PttIdList, SpacingList, BusyLockList})
        left(fieldLabels_[static_cast<std::size_t>(i)], fieldLists_[static_cast<std::size_t>(i)]);
    // The right column holds four lists in columns 2 and 3, then the switches below them in column
    // 3.
    int right = 0;
    for (int i : {ScramTalkList, AutoDial1List, SignalLogicList, AutoDial2List}) {
        grid->addWidget(fieldLabels_[static_cast<std::size_t>(i)], right, 2);
        grid->addWidget(fieldLists_[static_cast<std::size_t>(i)], right, 3);
        ++right;
    }
    for (QCheckBox* box : switches_)
        grid->addWidget(box, right++, 3);
    grid->setColumnMinimumWidth(2, Twips(1500));
    // Stretches the row below the longer column, so the controls stay packed at the top.
    grid->setRowStretch(std::max(row, right), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    auto& n = ctx.notifier;
    connect(&n, &ChangeNotifier::channelRowChanged, this, [this](int group, int r) {
        // Skips notices raised while a re-show runs (such as the busy-lock correction) and notices
        // for other channels.
        if (showing_ || group * kChannelsPerGroup + r != shownChNo()) return;
        trapped("FrmCHInfoEdit_SetGridEditData", [this] { showChannel(); });
    });
    connect(&n, &ChangeNotifier::allChannelsChanged, this, [this] {
        // A whole-list change always re-shows unless a re-show is already running.
        if (!showing_) trapped("FrmCHInfoEdit_SetGridEditData", [this] { showChannel(); });
    });
    connect(&n, &ChangeNotifier::channelCursorMoved, this, [this](int group, int r) {
        // Our own notice for the place we show already needs nothing.
        if (navigating_ && group == groupList_->currentIndex() && r == channelList_->currentIndex() + 1)
            return;
        // Any other cursor move shows the shared current channel, with the navigation lists
        // following it.
        SetGridEditData(true);
    });
    connect(&n, &ChangeNotifier::settingsChanged, this, [this](SettingsRecord record) {
        if (record == SettingsRecord::Habits) {
            // Only a flip of UseOffset matters; other Habits changes leave the transmit list
            // alone.
            if ((ctx_.document.Habits.UseOffset != 0) != useOffset_)
                ReShowEditTxFre(ctx_.document.Habits.UseOffset != 0);
        } else if (record == SettingsRecord::DTMFSet) {
            ReShowAutoDialLists();
        }
    });

    // Also gives the two auto-dial lists their bindings, which the loop above skipped.
    fillAutoDialItems();
}

// An empty selection (-1) counts as the first entry. Example: group index 2, channel index 4 gives
// 2*16 + 4 + 1 = 37.
int FrmCHInfoEdit::shownChNo() const {
    return std::max(groupList_->currentIndex(), 0) * kChannelsPerGroup +
           std::max(channelList_->currentIndex(), 0) + 1;
}

// nullptr when FindChannel returns a negative index, that is, when the position has no record.
const CHInfo* FrmCHInfoEdit::shownChannel() const {
    const int index = ctx_.document.FindChannel(shownChNo());
    return index < 0 ? nullptr : &ctx_.document.RadioData.CHList[static_cast<std::size_t>(index)];
}

// Yields 0 both for an empty channel and for a column without a value.
int FrmCHInfoEdit::fieldValue(int column) const {
    const CHInfo* ch = shownChannel();
    if (!ch) return 0;
    return ChannelColumnValue(*ch, column).value_or(0);
}

// Snapshots RadioData and WandToSave before the body runs; on an exception it restores both and
// clears showing_ and navigating_, so no later notice is wrongly ignored.
void FrmCHInfoEdit::trapped(const char* procedure, const std::function<void()>& body) {
    // What a failure must not leave half changed.
    const RadioDataRec before = ctx_.document.RadioData;
    const bool wand = WandToSave;
    try {
        body();
    } catch (const std::exception&) {
        ctx_.document.RadioData = before;
        WandToSave = wand;
        showing_ = false;
        navigating_ = false;
        try {
            ctx_.document.host().messageText(procedure, MsgIcon::Error, MsgButtons::Ok);
            // Sent after the restore, so the views (this dialog included, since showing_ is now
            // false) re-read the restored data.
            ctx_.document.observer().allChannelsChanged();
        } catch (const std::exception&) {
            // Nothing more can be told; the document is as it was.
        }
    }
}

// No store while filling. An empty channel accepts only column 1, so choosing, say, a power there
// does nothing.
void FrmCHInfoEdit::store(int column, const std::string& value, const char* procedure) {
    // An empty channel is started by its receive frequency only.
    if (!WandToSave || (!shownChannel() && column != 1)) return;
    const int group = groupList_->currentIndex();
    const int row = channelList_->currentIndex() + 1;
    if (group < 0 || row < 1) return;
    // Group is 0-based and row 1-based, the same form SetChannelValue receives in ReShowBusyLock.
    trapped(procedure, [&] { ctx_.document.SetChannelValue(group, row, column, value); });
}

// A blank choice stores nothing; otherwise the re-show after the store also moves the shared
// cursor if needed.
void FrmCHInfoEdit::onRxFrequencyChosen() {
    if (!WandToSave) return;
    const QString text = rxFreList_->currentText();
    if (IsBlank(text)) return;
    store(1, text.toStdString(), "FrmCHInfoEdit_RxFre_Click");
    SetGridEditData(false);
}

// Only numeric text is stored; for anything else the re-show just puts the list back to the
// record's value.
void FrmCHInfoEdit::onTxFrequencyChosen() {
    if (!WandToSave) return;
    const std::string text = txFreList_->currentText().toStdString();
    // "NONE" here deletes nothing: only a frequency is taken.
    if (IsNumeric(text)) store(2, text, "FrmCHInfoEdit_TxFre_Click");
    SetGridEditData(false);
}

// WandToSave is false for the whole run. With true, the lists follow CurGroup/CurRow. With false,
// CurGroup/CurRow follow the lists, and the table is told only when they changed.
void FrmCHInfoEdit::SetGridEditData(bool rIsGridChange) {
    trapped("FrmCHInfoEdit_SetGridEditData", [&] {
        WandToSave = false;
        bool moved = false;
        if (rIsGridChange) {
            const QSignalBlocker g(groupList_), c(channelList_);
            groupList_->setCurrentIndex(std::clamp(ctx_.state.CurGroup, 0, kGroups - 1));
            channelList_->setCurrentIndex(std::clamp(ctx_.state.CurRow, 1, kChannelsPerGroup) - 1);
        } else {
            // A list without a selection is set to its first entry, without a signal.
            if (groupList_->currentIndex() < 0) {
                const QSignalBlocker g(groupList_);
                groupList_->setCurrentIndex(0);
            }
            if (channelList_->currentIndex() < 0) {
                const QSignalBlocker c(channelList_);
                channelList_->setCurrentIndex(0);
            }
            const int group = groupList_->currentIndex();
            const int row = channelList_->currentIndex() + 1;
            // Example: CurGroup 0, CurRow 3 and the user picks group 2 gives moved true and
            // CurGroup 2.
            moved = group != ctx_.state.CurGroup || row != ctx_.state.CurRow;
            ctx_.state.CurGroup = group;
            ctx_.state.CurRow = row;
        }
        showChannel();
        WandToSave = true;
        if (moved) {
            // The table follows the place the dialog moved to.
            navigating_ = true;
            // navigating_ lets the channelCursorMoved handler skip this notice when it names the
            // place already shown.
            ctx_.notifier.notifyChannelCursor(ctx_.state.CurGroup, ctx_.state.CurRow);
            navigating_ = false;
            // The table keeps its own row in the new group: show the place it settled on, so
            // that the channel commands act on the channel shown here.
            if (ctx_.state.CurGroup != groupList_->currentIndex() ||
                ctx_.state.CurRow != channelList_->currentIndex() + 1)
                SetGridEditData(true);
        }
    });
    // trapped may have restored WandToSave to its value before the call, so it is set to true
    // again here.
    WandToSave = true;
}

void FrmCHInfoEdit::showChannel() {
    // showing_ makes row notices raised during the fill be ignored; WandToSave stops the bindings'
    // show() from storing.
    showing_ = true;
    WandToSave = false;
    const CHInfo* ch = shownChannel();
    if (!ch) {
        showEmptyChannel();
    } else {
        Document& doc = ctx_.document;
        // A frequency outside the eight channels shows as itself, never as "NONE": the list
        // then holds it as a ninth item until another channel is shown.
        auto select = [](QComboBox* list, const std::string& text) {
            const QSignalBlocker block(list);
            // Items beyond the "none" entry plus the frequencies are left over from an earlier
            // off-list frequency and are removed first.
            const int listed = 1 + static_cast<int>(Pmr446Frequencies().size());
            while (list->count() > listed)
                list->removeItem(list->count() - 1);
            const QString shown = QString::fromStdString(text);
            int at = list->findText(shown, Qt::MatchExactly);
            // Non-blank text not in the list is appended; blank text not found shows index 0, the
            // "none" entry.
            if (at < 0 && !shown.trimmed().isEmpty()) {
                list->addItem(shown);
                at = list->count() - 1;
            }
            list->setCurrentIndex(at < 0 ? 0 : at);
        };
        select(rxFreList_, DigitsToFre(ch->RxFre.cut(), doc.BandLimit, doc.host()));
        // The transmit text is an offset or a frequency, depending on useOffset_.
        select(txFreList_, TxDisplay(*ch, useOffset_ ? 1 : 0, doc.BandLimit, doc.host()));
        txFreList_->setEnabled(true);
        for (std::size_t i = 0; i < fieldLists_.size(); ++i) {
            fieldLists_[i]->setEnabled(true);
            // The busy-lock list is left out because ReShowBusyLock rebuilds its items and sets
            // its position itself.
            if (i != BusyLockList) bindings_[i]->show();
        }
        ReShowBusyLock(shownChNo());
        // Runs after the loop above enabled everything, so on this band these two stay disabled.
        if (doc.BandText == kPmrBandText) {
            // One power and one spacing on this band: shown, not chosen.
            fieldList(TxPowerList)->setEnabled(false);
            fieldList(SpacingList)->setEnabled(false);
        }
        for (std::size_t i = 0; i < switches_.size(); ++i) {
            switches_[i]->setEnabled(true);
            switchBindings_[i]->show();
        }
        // Scrambler and talkaround share one setting: only the chosen one's switch applies.
        const bool talkaround = fieldList(ScramTalkList)->currentIndex() > 0;
        switchBox(ScramblerSwitch)->setEnabled(!talkaround);
        switchBox(TalkaroundSwitch)->setEnabled(talkaround);
    }
    // Runs last, so the lock overrides every enable made above.
    applyLockToControls();
    WandToSave = true;
    showing_ = false;
}

// Only the receive list stays usable. Field lists show no entry (-1), and switches are unchecked,
// with signals blocked so nothing stores.
void FrmCHInfoEdit::showEmptyChannel() {
    for (QComboBox* list : {rxFreList_, txFreList_}) {
        const QSignalBlocker block(list);
        while (list->count() > 1 + static_cast<int>(Pmr446Frequencies().size()))
            list->removeItem(list->count() - 1);
        list->setCurrentIndex(0);
    }
    rxFreList_->setEnabled(true);
    txFreList_->setEnabled(false);
    for (QComboBox* list : fieldLists_) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(-1);
        list->setEnabled(false);
    }
    for (QCheckBox* box : switches_) {
        const QSignalBlocker block(box);
        box->setChecked(false);
        box->setEnabled(false);
    }
}

// The tone correction runs for any channel number; the list itself is rebuilt only when that
// channel is shown.
void FrmCHInfoEdit::ReShowBusyLock(int chNo) {
    trapped("FrmCHInfoEdit_ReShowBusyLock", [&] {
        Document& doc = ctx_.document;
        int index = doc.FindChannel(chNo);
        if (index < 0) return;
        const bool tone = HasBusyLockTone(doc.RadioData.CHList[static_cast<std::size_t>(index)]);
        // Example: Scrambler 0, RxTone 0 and BusyLock 2 is stored as BusyLock 1.
        if (!tone && doc.RadioData.CHList[static_cast<std::size_t>(index)].BusyLock == kBusyLockOnTone) {
            // Locking on a tone the channel does not have: lock on the carrier instead.
            const bool wand = WandToSave;
            const bool showing = showing_;
            // Keeps the row notice of this store from starting a nested showChannel.
            showing_ = true; // the notice of this store is answered below
            // Example: chNo 37 gives group 36 / 16 = 2 and row 36 % 16 + 1 = 5; column 11 is the
            // busy-lock code in kListCodes.
            doc.SetChannelValue((chNo - 1) / kChannelsPerGroup, (chNo - 1) % kChannelsPerGroup + 1, 11,
                                std::to_string(kBusyLockOnCarrier));
            showing_ = showing;
            WandToSave = wand;
            // The record is looked up again after the store instead of reusing the earlier index.
            index = doc.FindChannel(chNo);
            if (index < 0) return;
        }
        if (chNo != shownChNo()) return;
        const bool wand = WandToSave;
        WandToSave = false;
        // Two items, or three with the tone; a position in the list is the stored value.
        QStringList items{text(15030), text(15031)};
        if (tone) items << text(15032);
        ChoiceBinding* binding = bindings_[BusyLockList];
        binding->setItems(items);
        const int value = doc.RadioData.CHList[static_cast<std::size_t>(index)].BusyLock;
        {
            const QSignalBlocker block(binding->combo());
            // A value the list does not offer shows the first item and is kept.
            binding->combo()->setCurrentIndex(value >= 0 && value < items.size() ? value : 0);
        }
        WandToSave = wand;
    });
}

// Changes the label and help topic, then re-shows so the transmit list redisplays in the new form.
void FrmCHInfoEdit::ReShowEditTxFre(bool rOffSet) {
    trapped("FrmCHInfoEdit_ReShowEditTxFre", [&] {
        useOffset_ = rOffSet;
        txFreLabel_->setText(text(rOffSet ? kOffsetLabel : 15003));
        txFreList_->setProperty(kHelpProperty, rOffSet ? 3103 : 3104);
    });
    SetGridEditData(false);
}

// autoDialNumbers_ maps item position to stored number. Example: only codes 1 and 3 non-empty
// gives items none, 1, 3 and numbers {0, 1, 3}.
void FrmCHInfoEdit::fillAutoDialItems() {
    autoDialNumbers_.assign(1, 0);
    QStringList items{text(kNoAutoDialText)};
    const auto& codes = ctx_.document.RadioData.Features.DTMFSet.GroupCodes;
    for (std::size_t n = 0; n < codes.size(); ++n) {
        // A length outside 1..16 is an empty group code.
        if (codes[n].Len > 0 && codes[n].Len <= 16) {
            autoDialNumbers_.push_back(static_cast<int>(n) + 1);
            items << QString::number(static_cast<int>(n) + 1);
        }
    }
    for (int i : {AutoDial1List, AutoDial2List}) {
        const auto slot = static_cast<std::size_t>(i);
        // Replaces the old binding; on the first call the slot is still nullptr.
        delete bindings_[slot];
        const int code = kListCodes[slot];
        ChoiceMap map;
        map.hidden = autoDialNumbers_;
        bindings_[slot] = new ChoiceBinding(
            fieldLists_[slot], [this, code] { return fieldValue(code); },
            [this, code](int v) { store(code, std::to_string(v), "FrmCHInfoEdit_Combo_Click"); }, map, this);
        bindings_[slot]->setItems(items);
    }
}

void FrmCHInfoEdit::fillFromDocument() {
    // The auto-dial lists are rebuilt before the show, so the new document's group codes apply.
    trapped("FrmCHInfoEdit_Form_Load", [this] { fillAutoDialItems(); });
    SetGridEditData(false);
}

void FrmCHInfoEdit::ReShowAutoDialLists() {
    trapped("FrmCHInfoEdit_ReShowAutoDialLists", [this] {
        fillAutoDialItems();
        // If a re-show is already running, it shows the channel itself.
        if (!showing_) showChannel();
    });
}

// Sets the items of every field list except busy lock, which ReShowBusyLock fills per channel.
void FrmCHInfoEdit::fillFieldItems() {
    const QStringList tones = [this] {
        QStringList list;
        for (const std::string& t : ToneTexts(text(15030).toStdString()))
            list << QString::fromStdString(t);
        return list;
    }();
    bindings_[RxToneList]->setItems(tones);
    bindings_[TxToneList]->setItems(tones);
    for (int i : {TxPowerList, OptSignalList, PttIdList, SpacingList, ScramTalkList, SignalLogicList}) {
        const ChannelColumn* column = FindChannelColumn(kListCodes[static_cast<std::size_t>(i)]);
        QStringList items;
        // A code without a column gets an empty item list.
        if (column)
            for (int id : column->editChoices)
                items << text(id);
        bindings_[static_cast<std::size_t>(i)]->setItems(items);
    }
    // The auto-dial lists are rebuilt as well, since their first item is language text.
    fillAutoDialItems();
}

// Texts first, then items, then a re-show, so stored positions apply to the new items.
void FrmCHInfoEdit::relabel() {
    trapped("FrmCHInfoEdit_ChangShowByLanguage", [this] {
        setWindowTitle(text(15000));
        groupLabel_->setText(text(15029));
        channelLabel_->setText(text(15001));
        rxFreLabel_->setText(text(15002));
        txFreLabel_->setText(text(useOffset_ ? kOffsetLabel : 15003));
        for (std::size_t i = 0; i < fieldLabels_.size(); ++i) {
            const ChannelColumn* column = FindChannelColumn(kListCodes[i]);
            fieldLabels_[i]->setText(column ? text(column->editLabelId) : QString());
        }
        // Overrides the column labels set by the loop above for these two lists.
        fieldLabels_[AutoDial1List]->setText(text(kAutoDialLabel) + QStringLiteral(" 1"));
        fieldLabels_[AutoDial2List]->setText(text(kAutoDialLabel) + QStringLiteral(" 2"));
        for (std::size_t i = 0; i < switches_.size(); ++i) {
            const ChannelColumn* column = FindChannelColumn(kSwitchCodes[i]);
            switches_[i]->setText(column ? text(column->editLabelId) : QString());
        }
        LabelButtons(ctx_.language, nullptr, nullptr, closeButton_, helpButton_);
        fillFieldItems();
        showChannel();
    });
}

int FrmCHInfoEdit::helpTopic() const {
    QWidget* focus = QApplication::focusWidget();
    // Only focus inside this dialog counts; a topic of 0 (such as the channel and frequency lists)
    // falls back to the window topic.
    if (focus && isAncestorOf(focus)) {
        const int topic = focus->property(kHelpProperty).toInt();
        if (topic > 0) return topic;
    }
    return kWindowHelpTopic;
}

void FrmCHInfoEdit::applyLockToControls() {
    if (!locked_) return;
    // Disables every edit control, then gives back the two navigation lists.
    DisableEditControls(this, true);
    // Browsing stays possible under the lock.
    groupList_->setEnabled(true);
    channelList_->setEnabled(true);
}

void FrmCHInfoEdit::applyEditLock(bool locked) {
    locked_ = locked;
    // Unlocking gives the controls back as the channel allows them.
    trapped("FrmCHInfoEdit_SetGridEditData", [this] { showChannel(); });
}

// Looks only at the focused list and re-emits activated with its position, so its binding stores
// again; lists without a position or with blank text are skipped.
bool FrmCHInfoEdit::commitEdits() {
    QWidget* focus = QApplication::focusWidget();
    for (std::size_t i = 0; i < fieldLists_.size(); ++i) {
        // Lists store when chosen; the focused one (all but the second auto-dial list) is
        // validated once more.
        if (fieldLists_[i] != focus || !bindings_[i] || i == AutoDial2List) continue;
        const int position = fieldLists_[i]->currentIndex();
        if (position < 0 || IsBlank(fieldLists_[i]->currentText())) continue;
        emit fieldLists_[i]->activated(position);
    }
    return true;
}

// Return or Enter without modifiers on a combo or check box moves focus and is swallowed; all
// other events go to EditorWindow.
bool FrmCHInfoEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier &&
            (qobject_cast<QComboBox*>(watched) || qobject_cast<QCheckBox*>(watched))) {
            // Enter moves on, as Tab does.
            focusNextChild();
            return true;
        }
    }
    return EditorWindow::eventFilter(watched, event);
}

// The factory makes a new dialog for each context it is called with.
void RegisterChannelEditDialog(WindowRegistry& registry) {
    registry.addEditor(QStringLiteral("FrmCHInfoEdit"), WindowKind::Beside,
                       [](EditorContext& c) -> Editor* { return new FrmCHInfoEdit(c); });
}

} // namespace kx
