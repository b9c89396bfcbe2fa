/*
 * Implements the main window's side of DocumentCommands on top of the WindowManager, the change
 * notice and the Parts callbacks, and tracks the folder the file dialogs start in. A new document
 * is not reset at once: loadNewDoc closes the windows and starts a single-shot 100 ms timer whose
 * tick resets it and shows it. A loaded file goes straight to showReplacedDocument. folder_ starts
 * at the working directory and then follows each accepted dialog and each saved or loaded absolute
 * path; openFolder_ overrides it for one Open only.
 */
#include "shell/document_flows.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "shell/window_manager.h"
#include "widgets/change_notifier.h"

namespace kx {

DocumentFlows::DocumentFlows(AppContext& ctx, WindowManager& windows, ChangeNotifier& notifier, Parts parts,
                             QObject* parent)
    : QObject(parent), ctx_(ctx), windows_(windows), notifier_(notifier), parts_(std::move(parts)),
      commands_(ctx, *this), dialogs_(StandardFileDialogs()), folder_(QDir::currentPath()) {
    // Single-shot, so one New gives one reset; newDocPending() reports true until the tick.
    newDocTimer_.setSingleShot(true);
    newDocTimer_.setInterval(100);
    connect(&newDocTimer_, &QTimer::timeout, this, &DocumentFlows::newDocTimerTick);
}

// The change notice goes out before the texts are refreshed and the channel table is shown again;
// only replacements that closed the windows first ask for a cascade.
void DocumentFlows::showReplacedDocument(bool cascade) {
    notifier_.documentReplaced();
    if (parts_.refreshTexts) parts_.refreshTexts();
    windows_.showWindow(QStringLiteral("frmCommChInfo"), false);
    if (cascade) windows_.cascade();
}

// At start-up there is nothing to close, so the reset happens at once, without the timer and
// without cascading.
void DocumentFlows::loadFirstDocument() {
    ResetDocument(ctx_);
    showReplacedDocument(false);
}

void DocumentFlows::newDocTimerTick() {
    newDocTimer_.stop();
    ResetDocument(ctx_);
    showReplacedDocument(true);
}

bool DocumentFlows::openFromFolder(const QString& folder) {
    // mkpath also creates missing parents; an empty folder skips this, and chooseOpenFile then
    // falls back to folder_.
    if (!folder.isEmpty()) QDir().mkpath(folder);
    openFolder_ = folder;
    const bool opened = commands_.Open();
    // Cleared whether or not Open reached its dialog (an editor refusing a value or Cancel stops
    // it earlier), so later opens start in folder_ again.
    openFolder_.clear();
    return opened;
}

std::optional<std::string> DocumentFlows::chooseOpenFile() {
    // A missing open function behaves like a cancelled dialog.
    if (!dialogs_.open) return std::nullopt;
    const QString start = openFolder_.isEmpty() ? folder_ : openFolder_;
    const std::optional<QString> path = dialogs_.open(parts_.mainWindow, start, parts_.fileFilter());
    if (!path) return std::nullopt;
    // The folder follows the chosen file even if loading it fails afterwards.
    folder_ = QFileInfo(*path).absolutePath();
    return path->toStdString();
}

std::optional<std::string> DocumentFlows::chooseSaveFile(const std::string& proposed) {
    if (!dialogs_.save) return std::nullopt;
    const std::optional<QString> path =
        dialogs_.save(parts_.mainWindow, folder_, QString::fromStdString(proposed), parts_.fileFilter());
    if (!path) return std::nullopt;
    folder_ = QFileInfo(*path).absolutePath();
    return path->toStdString();
}

void DocumentFlows::closeAllWindows() {
    windows_.closeAll();
}

void DocumentFlows::loadNewDoc() {
    windows_.closeAll();
    newDocTimer_.start();
}

// The file dialogs start where the document lives, also for a file named on the command line.
void DocumentFlows::rememberDocumentFolder() {
    const QFileInfo doc(QString::fromStdString(ctx_.document.DocFileName));
    // A relative name such as "new.dat", or a folder that no longer exists, leaves folder_ as it
    // was; "/data/a.dat" in an existing folder sets it to "/data".
    if (doc.isAbsolute() && doc.dir().exists()) folder_ = doc.absolutePath();
}

void DocumentFlows::documentSaved() {
    rememberDocumentFolder();
    if (parts_.refreshTexts) parts_.refreshTexts();
}

void DocumentFlows::documentLoaded() {
    rememberDocumentFolder();
    showReplacedDocument(true);
}

bool DocumentFlows::commitOpenEditors() {
    return windows_.commitOpenEditors();
}

void DocumentFlows::beforeDocumentReplaced() {
    if (parts_.stopRadioInfoRead) parts_.stopRadioInfoRead();
}

DocumentFlows::FileDialogs StandardFileDialogs() {
    DocumentFlows::FileDialogs d;
    d.open = [](QWidget* parent, const QString& folder, const QString& filter) -> std::optional<QString> {
        QFileDialog dlg(parent);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setNameFilter(filter);
        dlg.setDirectory(folder);
        // Cancel, or an accepted dialog with no selection, gives nullopt, which the commands treat
        // as cancelled.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return dlg.selectedFiles().first();
    };
    d.save = [](QWidget* parent, const QString& folder, const QString& proposed,
                const QString& filter) -> std::optional<QString> {
        QFileDialog dlg(parent);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setNameFilter(filter);
        // A name typed without a suffix, such as "radio", comes back as "radio.dat".
        dlg.setDefaultSuffix(QStringLiteral("dat"));
        const QFileInfo info(proposed);
        // An absolute proposal opens its own folder; a bare one such as "new.dat" opens folder_
        // with that name preselected.
        dlg.setDirectory(info.isAbsolute() ? info.absolutePath() : folder);
        dlg.selectFile(info.fileName());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return dlg.selectedFiles().first();
    };
    return d;
}

} // namespace kx
