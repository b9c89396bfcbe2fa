/*
 * Carries out the seven channel list operations on the channel at the current group and row.
 * RunChannelOp checks the code and the position, takes a snapshot of the radio data and lets a
 * ChannelOpRun do the work. Each operation asks the user through the habits and message boxes,
 * calls the list rules, and records in a Redraw which rows changed. After the run the windows get
 * one notice, either for every channel or for up to two rows; an exception instead restores the
 * snapshot and the cursor row, redraws everything and names the procedure. Command enabling is
 * recomputed last.
 */
#include "channels/channel_list_ops.h"

#include <QPointer>
#include <exception>

#include "channels/channel_windows.h"
#include "channels/confirm_dialog.h"
#include "channels/habits_dialog.h"
#include "widgets/change_notifier.h"
#include "widgets/window_registry.h"

namespace kx {

namespace {

// The values follow channel op codes 1..7 in order; RunChannelOp rejects any code outside
// kCut..kMoveDown.
enum OpCode { kCut = 1, kCopy, kPaste, kInsert, kDelete, kMoveUp, kMoveDown };

// The name a failure shows, one per procedure.
const char* ProcedureName(int code) {
    switch (code) {
    case kCut:
        return "ModCHEdit_CutChannel";
    case kCopy:
        return "ModCHEdit_CopyChannel";
    case kPaste:
        return "ModCHEdit_PasteWithHabit";
    case kInsert:
        return "ModCHEdit_InsertChannel";
    case kDelete:
        return "ModCHEdit_DeleteWithHabit";
    case kMoveUp:
        return "ModCHEdit_MoveChannelUp";
    case kMoveDown:
        return "ModCHEdit_MoveChannelDown";
    default:
        return "ModCHEdit";
    }
}

// What one operation changed, told to the windows once at its end.
struct Redraw {
    // Set when more than one row may have changed, so every row is redrawn and rows is ignored.
    bool all = false;
    // Up to two changed rows 1..16, where 0 means none.
    int rows[2] = {0, 0};
    // The first row fills slot 0 and a repeat of it changes nothing; any other row goes to slot 1,
    // replacing an earlier second row. A move from row 5 to row 4 gives {5, 4}.
    void row(int r) {
        if (rows[0] == 0 || rows[0] == r)
            rows[0] = r;
        else
            rows[1] = r;
    }
};

// Runs one operation on a fixed group and position and collects what it changed; only moves write
// the cursor.
class ChannelOpRun {
  public:
    ChannelOpRun(EditorContext& ctx, int pos, int group)
        : ctx_(ctx), doc_(ctx.document), pos_(pos), group_(group) {}

    // An unknown code leaves redraw_ empty, so RunChannelOp sends no notice.
    void run(int code) {
        switch (code) {
        case kCut:
            cutChannel();
            break;
        case kCopy:
            // Copy changes no row, so it leaves redraw_ empty.
            CopyChannel(doc_, pos_, group_, ChannelClip());
            break;
        case kPaste:
            pasteWithHabit();
            break;
        case kInsert:
            insertChannel();
            break;
        case kDelete:
            deleteWithHabit();
            break;
        case kMoveUp:
            moveChannel(-1);
            break;
        case kMoveDown:
            moveChannel(+1);
            break;
        default:
            break;
        }
    }

    const Redraw& redraw() const { return redraw_; }

  private:
    // FrmMsgConfirm over the main window; its answer is already the habit when it returns.
    void confirm(ConfirmMode mode) {
        // QPointer tracks the dialog, so the delete below deletes nothing if the dialog no longer
        // exists after exec.
        QPointer<FrmMsgConfirm> dialog = new FrmMsgConfirm(ctx_, mode, ctx_.host.dialogParent());
        dialog->exec();
        delete dialog.data();
    }

    // Warns and returns true when pos holds the only channel of the document, which must stay.
    bool refuseLastChannel(int pos) {
        if (!IsLastChannel(doc_, pos, group_)) return false;
        doc_.host().message(kMsgKeepLastChannel, MsgIcon::Warning, MsgButtons::Ok);
        return true;
    }

    // Position 16 of the group is pushed out by an insert: the user decides. A plain
    // insert never pushes out the document's last channel; a paste brings another one.
    bool mayDropGroupEnd(bool pasting) {
        // With position 16 free, an insert loses nothing and no question is asked.
        if (!GroupEndOccupied(doc_, group_)) return true;
        // A plain insert refuses outright when position 16 holds the last channel.
        if (!pasting && refuseLastChannel(kChannelsPerGroup)) return false;
        return doc_.host().message(kMsgInsertDropsChannel, MsgIcon::Question, MsgButtons::YesNo) ==
               MsgAnswer::Yes;
    }

    // Copies first, so the clipboard holds the channel even when the delete is then refused for
    // the last channel.
    void cutChannel() {
        CopyChannel(doc_, pos_, group_, ChannelClip());
        deleteWithHabit();
    }

    void pasteWithHabit() {
        const ChannelClipboard& clip = ChannelClip();
        // Without a valid clip nothing happens and no dialog appears.
        if (!clip.CHClipValid) return;
        // The habits are read after the dialog closes, so a choice made in it already applies to
        // this paste.
        if (doc_.Habits.PasteNoAsk == 0) confirm(ConfirmMode::Paste);
        if (doc_.Habits.PasteInsert != 0) {
            if (!mayDropGroupEnd(true)) return;
            // The insert can change every row of the group, so everything is redrawn.
            InsertChannel(doc_, pos_, group_);
            redraw_.all = true;
        }
        // The row is redrawn only when PasteChannel reports a change.
        if (PasteChannel(doc_, pos_, group_, clip)) redraw_.row(pos_);
    }

    void insertChannel() {
        if (!mayDropGroupEnd(false)) return;
        InsertChannel(doc_, pos_, group_);
        redraw_.all = true;
    }

    void deleteWithHabit() {
        if (refuseLastChannel(pos_)) return;
        // DeleteRemoves is read after the dialog, so the answer given there decides whether the
        // gap closes.
        if (doc_.Habits.DeleteNoAsk == 0) confirm(ConfirmMode::Delete);
        ClearChannel(doc_, pos_, group_);
        redraw_.row(pos_);
        // With this habit the emptied position is also closed by ShiftUp, which can touch many
        // rows.
        if (doc_.Habits.DeleteRemoves != 0) {
            ShiftUp(doc_, pos_, group_);
            redraw_.all = true;
        }
    }

    void moveChannel(int direction) {
        // MoveTarget picks the neighbour position, and both rows are redrawn.
        const int target = MoveTarget(pos_, direction);
        SwapChannels(doc_, pos_, target, group_);
        redraw_.row(pos_);
        redraw_.row(target);
        // The cursor follows the moved channel; other windows learn of it through the notifier.
        ctx_.state.CurRow = target;
        ctx_.notifier.notifyChannelCursor(group_, target);
    }

    EditorContext& ctx_;
    Document& doc_;
    int pos_;
    int group_;
    Redraw redraw_;
};

} // namespace

// A single clipboard for the whole run, created on first use and shared by every caller.
ChannelClipboard& ChannelClip() {
    static ChannelClipboard clip;
    return clip;
}

void RunChannelOp(EditorContext& ctx, int code) {
    if (code < kCut || code > kMoveDown) return;
    const int group = ctx.state.CurGroup;
    const int pos = ctx.state.CurRow;
    // Rejected codes and positions return before the snapshot, leaving command enabling untouched.
    if (!IsChannelPosition(pos, group)) return;
    Document& doc = ctx.document;
    // Snapshot for the rollback below; the cursor row is kept too because moves change it.
    const RadioDataRec before = doc.RadioData;
    const int rowBefore = ctx.state.CurRow;
    bool failed = false;
    try {
        ChannelOpRun op(ctx, pos, group);
        op.run(code);
        // The notices are sent inside the try, so a throwing observer also counts as a failed
        // operation.
        const Redraw& r = op.redraw();
        if (r.all) {
            doc.observer().allChannelsChanged();
        } else {
            for (int row : r.rows)
                if (row != 0) doc.observer().channelRowChanged(group, row);
        }
    } catch (const std::exception&) {
        failed = true;
    } catch (...) {
        failed = true;
    }
    // On failure the whole record set goes back, the cursor returns with a notice so the table
    // follows, and every row is redrawn because the failed step may have changed any of them.
    if (failed) {
        doc.RadioData = before;
        if (ctx.state.CurRow != rowBefore) {
            ctx.state.CurRow = rowBefore;
            ctx.notifier.notifyChannelCursor(group, rowBefore);
        }
        doc.observer().allChannelsChanged();
        doc.host().messageText(ProcedureName(code), MsgIcon::Error, MsgButtons::Ok);
    }
    // Runs after success and failure alike, since either may change the clipboard or the current
    // channel.
    UpdateChannelEditCommands(ctx);
}

void UpdateChannelEditCommands(EditorContext& ctx) {
    const int group = ctx.state.CurGroup;
    const int pos = ctx.state.CurRow;
    bool cutCopy = false;
    // Outside a channel position, or when the lookup throws, Cut and Copy stay off.
    if (IsChannelPosition(pos, group)) {
        try {
            const int chNo = ChannelNumberAt(pos, group);
            cutCopy = CanCutCopy(ctx.document, chNo);
        } catch (const std::exception&) {
            // A damaged list offers nothing that needs a channel.
        }
    }
    EditorHost& host = ctx.host;
    host.setCommandEnabled(QStringLiteral("MnuCHCut"), cutCopy);
    host.setCommandEnabled(QStringLiteral("MnuCHCopy"), cutCopy);
    // Delete stays on: on an empty position it closes the gap when the habit says so.
    host.setCommandEnabled(QStringLiteral("MnuCHDelete"), true);
    host.setCommandEnabled(QStringLiteral("MnuCHPaste"), ChannelClip().CHClipValid);
    host.setCommandEnabled(QStringLiteral("MnuCHInsert"), true);
    host.setCommandEnabled(QStringLiteral("MnuCHMoveUp"), true);
    host.setCommandEnabled(QStringLiteral("MnuCHMoveDown"), true);
}

// Gives the shell the op handler and the factory of the habits dialog.
void RegisterChannelListOps(WindowRegistry& registry) {
    registry.setChannelOpHandler([](EditorContext& ctx, int code) { RunChannelOp(ctx, code); });
    registry.addDialog(QStringLiteral("FrmHabits"), [](EditorContext& ctx, QWidget* parent) -> QDialog* {
        return new FrmHabits(ctx, parent);
    });
}

} // namespace kx
