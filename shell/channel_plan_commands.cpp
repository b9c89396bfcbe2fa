/*
 * Runs the File menu's channel plan import and export. Each command first lets the open editors
 * commit what is typed, then asks a file dialog taken from Parts for a path, then reads or writes
 * the whole file. Failures reach the user through the document's host as one warning. Import
 * parses the CSV against the document and refuses the whole plan if any row has an error;
 * otherwise it applies the plan, sends the all-channels-changed notice and lists any skipped rows.
 */
#include "shell/channel_plan_commands.h"

#include <QFileInfo>

#include "storage/channel_csv.h"
#include "storage/file_io.h"
#include "storage/file_messages.h"

namespace kx {

namespace {
constexpr int kMsgPlanFilter = 9263;   // "Channel plans (*.csv);;All files (*)"
constexpr int kMsgPlanImported = 9264; // "%1 channels imported."
} // namespace

ChannelPlanCommands::ChannelPlanCommands(AppContext& ctx, Parts parts)
    : ctx_(ctx), parts_(std::move(parts)) {}

QString ChannelPlanCommands::filter() const {
    return QString::fromStdString(ctx_.language.LangTextOr(kMsgPlanFilter));
}

// Returns false at the first step that fails, so the document stays unchanged until the plan has
// been read, parsed and found free of errors.
bool ChannelPlanCommands::importChannels() {
    if (parts_.commitEditors && !parts_.commitEditors()) return false;
    if (!parts_.dialogs.open) return false;
    const QString folder = parts_.folder ? parts_.folder() : QString();
    const std::optional<QString> chosen = parts_.dialogs.open(parts_.parent, folder, filter());
    if (!chosen) return false;
    const std::string path = chosen->toStdString();
    Document& doc = ctx_.document;
    Host& host = doc.host();

    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        host.messageText(ReadProblemText(ctx_.language, path, ReadProblem(path)), MsgIcon::Warning,
                         MsgButtons::Ok);
        return false;
    }
    const ChannelPlan plan = ReadChannelPlan(std::string(bytes->begin(), bytes->end()), doc);
    const Language& lang = ctx_.language;
    if (!plan.errors.empty()) {
        std::string text = FillIn(lang.LangTextOr(kMsgCsvRefused), {path});
        for (const CsvProblem& p : plan.errors)
            text += "\n" + CsvProblemText(lang, p);
        host.messageText(text, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    // The change notice goes out only when ApplyChannelPlan reports success.
    if (!ApplyChannelPlan(doc, plan)) return false;
    doc.observer().allChannelsChanged();
    // Skipped rows do not stop the import. The count is the number of channels in the plan: 12
    // channels with 2 skipped rows give "12 channels imported." followed by the two problems.
    if (!plan.skipped.empty()) {
        std::string text = FillIn(lang.LangTextOr(kMsgPlanImported), {std::to_string(plan.channels.size())});
        text += "\n" + lang.LangTextOr(kMsgCsvSkipped);
        for (const CsvProblem& p : plan.skipped)
            text += "\n" + CsvProblemText(lang, p);
        host.messageText(text, MsgIcon::Information, MsgButtons::Ok);
    }
    return true;
}

bool ChannelPlanCommands::exportChannels() {
    if (parts_.commitEditors && !parts_.commitEditors()) return false;
    if (!parts_.dialogs.save) return false;
    const QString folder = parts_.folder ? parts_.folder() : QString();
    // The proposed name is the document's file name with its last extension replaced by .csv.
    // completeBaseName keeps the earlier dots, so "plans/site.v2.dat" gives "site.v2.csv".
    const QString proposed = QFileInfo(QString::fromStdString(ctx_.document.DocFileName)).completeBaseName() +
                             QStringLiteral(".csv");
    const std::optional<QString> chosen = parts_.dialogs.save(parts_.parent, folder, proposed, filter());
    if (!chosen) return false;
    const std::string path = chosen->toStdString();
    FileError why = FileError::None;
    if (!WriteFileAtomic(path, WriteChannelPlan(ctx_.document), &why)) {
        ctx_.document.host().messageText(WriteProblemText(ctx_.language, path, why), MsgIcon::Warning,
                                         MsgButtons::Ok);
        return false;
    }
    return true;
}

} // namespace kx
