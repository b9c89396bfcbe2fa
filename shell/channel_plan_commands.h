#pragma once
// File > Import Channels and Export Channels: channel plans as CSV (storage/channel_csv.h)
// in the window program.
//
// Import replaces the channels of the open document and keeps its settings; the windows
// hear of it through the change notice (all channels changed). A refused plan changes
// nothing and shows its problems in one message; skipped rows show in one message too.

#include <QString>
#include <functional>

#include "shell/app_state.h"
#include "shell/document_flows.h"

class QWidget;

namespace kx {

class ChannelPlanCommands {
  public:
    struct Parts {
        QWidget* parent = nullptr;           // the file dialogs' parent
        std::function<bool()> commitEditors; // false: an editor refused what is typed
        std::function<QString()> folder;     // where the file dialogs start
        DocumentFlows::FileDialogs dialogs;  // replaceable so tests can answer them
    };
    ChannelPlanCommands(AppContext& ctx, Parts parts);

    void setFileDialogs(DocumentFlows::FileDialogs dialogs) { parts_.dialogs = std::move(dialogs); }

    // Asks for a plan file and replaces the channels by its channels. Returns true when the
    // channels were replaced.
    bool importChannels();
    // Asks for a file name and writes the channels as a plan. Returns true when written.
    bool exportChannels();

  private:
    QString filter() const;

    AppContext& ctx_;
    Parts parts_;
};

} // namespace kx
