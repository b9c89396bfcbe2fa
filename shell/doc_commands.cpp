#include "shell/doc_commands.h"

#include <utility>

#include "storage/datafile.h"

namespace kx {

DocumentCommands::DocumentCommands(AppContext& ctx, DocumentUi& ui, std::string exeName)
    : ctx_(ctx), ui_(ui), exeName_(std::move(exeName)) {}

bool DocumentCommands::SaveDocFile() {
    Document& doc = ctx_.document;
    if (!SaveDataFile(doc, ctx_.language)) return false; // the saver has told the user why
    doc.IsNewDocument = false;
    ui_.documentSaved();
    return true;
}

// The Yes answer of "save the changes?". A titled document is written where it came
// from; an untitled one needs a name first.
bool DocumentCommands::SaveBeforeDiscarding() {
    if (ctx_.document.IsNewDocument) return SaveAs();
    return SaveDocFile();
}

bool DocumentCommands::OfferToSave() {
    if (!ctx_.document.IsDataChanged()) return true;
    const MsgAnswer a = ctx_.document.host().message(9006, MsgIcon::Warning, MsgButtons::YesNoCancel);
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes) return SaveBeforeDiscarding();
    return true;
}

void DocumentCommands::NewFromMenu() {
    if (!ui_.commitOpenEditors() || !OfferToSave()) return;
    if (ctx_.document.host().message(9026, MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    ui_.beforeDocumentReplaced();
    ui_.loadNewDoc();
}

void DocumentCommands::NewFromToolbar() {
    // The button skips the "start with new data?" confirmation, but a click must never
    // silently throw away unsaved work.
    if (!ui_.commitOpenEditors() || !OfferToSave()) return;
    ui_.beforeDocumentReplaced();
    ui_.loadNewDoc();
}

bool DocumentCommands::Open() {
    if (!ui_.commitOpenEditors() || !OfferToSave()) return false;
    return OpenDocFile(std::nullopt);
}

bool DocumentCommands::OpenPath(const std::string& path) {
    return OpenDocFile(path);
}

bool DocumentCommands::OpenDocFile(const std::optional<std::string>& given) {
    const std::optional<std::string> path = given ? given : ui_.chooseOpenFile();
    if (!path || path->empty()) return false;
    Document& doc = ctx_.document;
    const std::string oldName = doc.DocFileName;
    doc.DocFileName = *path;
    ui_.closeAllWindows();
    ui_.beforeDocumentReplaced();
    if (!OpenDataFile(doc, ctx_.versions, ctx_.language, ctx_.paths, exeName_)) {
        // The records are untouched, so the name must keep naming where they came from.
        doc.DocFileName = oldName;
        return false;
    }
    doc.IsNewDocument = false;
    ui_.documentLoaded();
    return true;
}

bool DocumentCommands::Save() {
    if (!ui_.commitOpenEditors()) return false;
    Document& doc = ctx_.document;
    if (doc.IsNewDocument) return SaveAs();
    const std::string question = "\"" + BareFileName(doc.DocFileName) + "\"" + ctx_.language.LangText(9007);
    if (doc.host().messageText(question, MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    return SaveDocFile();
}

bool DocumentCommands::SaveAs() {
    if (!ui_.commitOpenEditors()) return false;
    Document& doc = ctx_.document;
    const std::optional<std::string> path = ui_.chooseSaveFile(doc.DocFileName);
    if (!path || path->empty()) return false;
    const std::string oldName = doc.DocFileName;
    const bool oldNew = doc.IsNewDocument;
    doc.DocFileName = *path;
    if (SaveDocFile()) return true;
    doc.DocFileName = oldName;
    doc.IsNewDocument = oldNew;
    return false;
}

bool DocumentCommands::ConfirmClose() {
    if (!ui_.commitOpenEditors()) return false;
    if (!ctx_.document.IsDataChanged()) return true;
    const MsgAnswer a = ctx_.document.host().message(9006, MsgIcon::Warning, MsgButtons::YesNoCancel);
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes) return Save(); // an unsaved document keeps the program open
    return true;
}

} // namespace kx
