#pragma once
// What changed in the document, told to whoever shows it.
//
// The document and the flows that replace it report here; the window program turns the
// calls into Qt signals (widgets/change_notifier.h) that open windows subscribe to. The
// observer never shows a message and never asks anything: questions go through the Host.

namespace kx {

// The settings records an editor window shows, one window each.
// Habits are the program's, not the radio's, but editors follow them the same way.
enum class SettingsRecord {
    OptFeat,
    DTMFSet,
    ScanSet,
    AlertSet,
    KeySet,
    EmbMsg,
    ModelInfo,
    RadioInfo,
    TestData,
    Habits
};

class DocumentObserver {
  public:
    virtual ~DocumentObserver() = default;
    // One channel (group index 0..7, row 1..16) changed: views of that row redraw it.
    virtual void channelRowChanged(int /*group*/, int /*row*/) {}
    // Many channels changed at once (a batch set, a list operation over a group).
    virtual void allChannelsChanged() {}
    // The emergency and priority channel references were revalidated.
    virtual void groupRefsChanged() {}
    // One settings record was changed by someone other than its own editor.
    virtual void settingsChanged(SettingsRecord /*record*/) {}
    // The whole document was replaced: a new document, an opened file, a read from the radio.
    virtual void documentReplaced() {}
};

} // namespace kx
