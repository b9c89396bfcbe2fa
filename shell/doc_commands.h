#pragma once
// The file commands of the main window: new, open, save, save as and the question before
// the program ends.
//
// The flows are plain C++. Questions go through the document's Host (message boxes in the
// program, scripted answers in the tests); file dialogs and the effects on the child
// windows go through DocumentUi, which the main window implements.
//
// Three rules keep the user's work safe. No command discards a modified document without
// asking "save the changes?" first, and Cancel there cancels the command. When the user
// answers Yes and the save does not happen (the save dialog is cancelled, the file cannot
// be written, the overwrite question is cancelled), the command that asked is cancelled
// too and the document stays as it is. And an untitled document is never written to
// "new.dat" in whatever the current folder happens to be: the user is asked for a name
// first. Every command first has the open editors commit what is being typed, so a value
// still in an editor is part of the document the questions are about.

#include <optional>
#include <string>

#include "shell/app_state.h"

namespace kx {

// What the file commands need of the main window.
class DocumentUi {
  public:
    virtual ~DocumentUi() = default;
    // The open-file dialog for data files; nullopt when cancelled.
    virtual std::optional<std::string> chooseOpenFile() = 0;
    // The save-file dialog proposing a name; nullopt when cancelled.
    virtual std::optional<std::string> chooseSaveFile(const std::string& proposed) = 0;
    // Closes every child window (CloseCurAllWindows).
    virtual void closeAllWindows() = 0;
    // Closes the child windows and schedules the new document (LoadNewDoc).
    virtual void loadNewDoc() = 0;
    // A data file replaced the document: reopen the channel table, relabel, cascade.
    virtual void documentLoaded() = 0;
    // The document was written under DocFileName: refresh the caption.
    virtual void documentSaved() = 0;
    // Every open editor commits what is being typed into the document. False when an
    // editor refused a value: the command that asked stops. Called first by New, Open,
    // Save, Save As and the question before closing, so a value still being typed counts
    // as a change and is saved.
    virtual bool commitOpenEditors() { return true; }
    // Called right before New or Open replaces the document (for instance to stop a radio
    // information read that would otherwise land in the new document).
    virtual void beforeDocumentReplaced() {}
};

class DocumentCommands {
  public:
    DocumentCommands(AppContext& ctx, DocumentUi& ui, std::string exeName = "kxr10wlt");

    // Menu New (and MnuInit): 9006 when modified (Cancel, or a Yes whose save does not
    // happen, cancels New), then 9026; OK starts the new document.
    void NewFromMenu();
    // Toolbar New: without the 9026 confirmation, but a modified document is offered for
    // saving first (9006) exactly as by the menu; an unmodified one is reset at once.
    void NewFromToolbar();
    // Open: 9006 when modified, then the open dialog. Returns true when a file was loaded.
    bool Open();
    // Opens the given path without a dialog (a file named on the command line).
    bool OpenPath(const std::string& path);
    // Save: an untitled document goes to Save As; otherwise the quoted file name + 9007,
    // OK writes it. Returns true when the document was written.
    bool Save();
    // Save As: the save dialog proposes DocFileName. Returns true when written; on
    // failure the document keeps its old name.
    bool SaveAs();
    // The question before the main window closes. Returns false when closing is cancelled.
    bool ConfirmClose();

  private:
    bool SaveDocFile();
    bool SaveBeforeDiscarding();
    // 9006 for a modified document; true when the caller may go on discarding it.
    bool OfferToSave();
    bool OpenDocFile(const std::optional<std::string>& path);

    AppContext& ctx_;
    DocumentUi& ui_;
    std::string exeName_;
};

} // namespace kx
