#pragma once
// What the file commands do to the windows: the main window's side of DocumentCommands.
//
// A new document is built on the next NewDocTimer tick after the windows closed; an opened
// file, a new document and a read from the radio all end in documentReplaced() on the
// change notice, the channel table on the new contents and the main window relabelled.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "shell/doc_commands.h"

class QWidget;

namespace kx {

class ChangeNotifier;
class WindowManager;

class DocumentFlows : public QObject, public DocumentUi {
    Q_OBJECT
  public:
    // The file dialogs, replaceable so tests can answer them.
    struct FileDialogs {
        std::function<std::optional<QString>(QWidget* parent, const QString& folder, const QString& filter)>
            open;
        std::function<std::optional<QString>(QWidget* parent, const QString& folder, const QString& proposed,
                                             const QString& filter)>
            save;
    };
    struct Parts {
        QWidget* mainWindow = nullptr;
        std::function<QString()> fileFilter;
        std::function<void()> refreshTexts;      // caption, status bar, tree root
        std::function<void()> stopRadioInfoRead; // a radio information read must not land later
    };
    DocumentFlows(AppContext& ctx, WindowManager& windows, ChangeNotifier& notifier, Parts parts,
                  QObject* parent = nullptr);

    DocumentCommands& commands() { return commands_; }
    void setFileDialogs(FileDialogs dialogs) { dialogs_ = std::move(dialogs); }
    // The folder the file dialogs start in: the document's, or the last one chosen.
    QString folder() const { return folder_; }
    bool newDocPending() const { return newDocTimer_.isActive(); }
    // Open, with the file dialog starting in folder (made when missing) instead of the
    // usual one; the usual folder then follows the file chosen. True when a file was opened.
    bool openFromFolder(const QString& folder);

    // The document was replaced (new, opened, read): tell the windows and open the channel
    // table on it.
    void showReplacedDocument(bool cascade);
    // Start-up: the default document and the channel table, at once.
    void loadFirstDocument();

    // DocumentUi
    std::optional<std::string> chooseOpenFile() override;
    std::optional<std::string> chooseSaveFile(const std::string& proposed) override;
    void closeAllWindows() override;
    void loadNewDoc() override;
    void documentLoaded() override;
    void documentSaved() override;
    bool commitOpenEditors() override;
    void beforeDocumentReplaced() override;

  private:
    void newDocTimerTick();
    void rememberDocumentFolder();

    AppContext& ctx_;
    WindowManager& windows_;
    ChangeNotifier& notifier_;
    Parts parts_;
    DocumentCommands commands_;
    FileDialogs dialogs_;
    QTimer newDocTimer_;
    QString folder_;
    QString openFolder_; // where the next open dialog starts, when not folder_
};

// The program's file dialogs (not the desktop's own, so they speak the program's language).
DocumentFlows::FileDialogs StandardFileDialogs();

} // namespace kx
