#pragma once
// frmMain: the main window. A view over the application state (shell/app_state.h): the
// menu bar, the toolbar tbToolBar, the tree pane with TreeView1, the status bar, the tiled
// background and the child windows in the client area.
//
// The window owns no document data. Commands from the menus, the toolbar and the tree
// all end in runCommand() (shell/command_table.cpp); file commands go through
// DocumentCommands; the windows behind the commands come from the WindowRegistry.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/settings_store.h"
#include "shell/app_state.h"
#include "shell/doc_commands.h"
#include "shell/window_registry.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kx {

class ChannelEditView;
class ChannelTableView;
class HelpViewer;

class FrmMain : public QMainWindow, private DocumentUi {
    Q_OBJECT
  public:
    // The file dialogs, replaceable so tests can answer them.
    struct FileDialogs {
        std::function<std::optional<QString>(QWidget* parent, const QString& filter)> open;
        std::function<std::optional<QString>(QWidget* parent, const QString& proposed, const QString& filter)>
            save;
    };

    // Builds the window (main window load steps 1 to 5) without showing it. settings: the
    // geometry store; nullptr uses the user's store under the application title.
    FrmMain(AppContext& ctx, WindowRegistry& registry, std::unique_ptr<SettingsStore> settings = {},
            QWidget* parent = nullptr);
    ~FrmMain() override;

    // Load step 6: texts, tree and the channel table on the default document.
    void Form_Load();

    AppContext& context() { return ctx_; }
    Document& document() { return ctx_.document; }
    const Language& language() const { return ctx_.language; }
    AppState& appState() { return ctx_.state; }
    WindowRegistry& registry() { return registry_; }
    DocumentCommands& documentCommands() { return docCommands_; }
    QMdiArea* mdiArea() const { return mdi_; }
    void setFileDialogs(FileDialogs dialogs) { dialogs_ = std::move(dialogs); }
    // The folder the file dialogs start in: the document's, or the last one chosen.
    QString fileDialogFolder() const { return lastFolder_; }

    // --- texts ---------------------------------------------------------------------
    // Every language text of the window, then the caption and the background.
    void SetMainTexts();
    // Caption, title label and root node text.
    void ShowMainTxt();
    // Rebuilds the tree; also sets the visibility of MnuDTMF and mnuTestData.
    void LoadTree();
    // Rebuilds the tiled background for the current size and language.
    void LoadBKPic();
    void Change_Language();
    // Relabels when the language changed since the window last labelled itself: closes the
    // child windows and reopens the channel table. Runs whenever the window becomes active.
    void checkLanguageChange();

    // --- child windows ------------------------------------------------------------------
    // Opens the window registered under the form name: an open child window only comes to
    // the front; a new one opens and the child windows cascade; a modal one runs and is
    // gone when this returns (nullptr). Unknown names do nothing.
    QWidget* ShowEditorWindow(const QString& formName);
    // Same, but a new child window does not rearrange the others.
    QWidget* showChildWindow(const QString& formName, bool cascade);
    // Unloads every program window but the main window: the child windows and the
    // non-modal windows of the program standing beside it. The help window stays.
    void CloseCurAllWindows();
    void UnloadWindowByName(const QString& formName);
    // The open child window with this form name, or nullptr.
    QWidget* findWindow(const QString& formName) const;
    void cascadeWindows();
    ChannelTableView* channelTable() const;
    ChannelEditView* channelEditDialog() const;

    // --- documents ------------------------------------------------------------------------
    // Closes the child windows and builds the new document on the next NewDocTimer tick.
    void LoadNewDoc();
    void LoadNewDoc2();
    void NewDocTimer_Timer();
    bool newDocPending() const { return NewDocTimer.isActive(); }

    // --- commands (shell/command_table.cpp) ---------------------------------------------
    // Runs the command of a menu item name, toolbar key or tree key. Unknown names do
    // nothing. Returns false for names not in the command table.
    bool runCommand(const QString& name);
    // The channel edit menu and buttons follow the active child window.
    void ShowCHInfo(bool rShow);
    // The channel table commits its cell edit in progress and hides its editors.
    void SetSaveEditData();
    // Queues channel list operation 1..8 for the next TimerCHEdit tick.
    void queueChannelOp(int code);
    void TimerCHEdit_Timer();
    bool channelOpPending() const { return TimerCHEdit.isActive(); }
    // The switch buttons: value is the button's new state; both ask for the access code.
    void SetFactoryMode(int value);
    void SetLockMode(int value);
    // Help: the book of the current language at its contents, or a context topic of the
    // application help book (set at start-up, switched by the language dialog).
    void showHelpContents();
    void showHelpTopic(int topic);
    HelpViewer* helpViewer() const { return help_; }

    // --- parts of the view (object names as in the menu and toolbar tables) -----------
    QAction* menuAction(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Toolbar position 1..24 (separators included).
    QAction* toolbarButton(int index) const;
    QAction* toolbarButton(const QString& key) const;
    QTreeWidget* tree() const { return TreeView1; }
    QLabel* statusPanel(int panel) const;
    QWidget* treePane() const { return Picture1; }
    // The drag bar: press, move by dx pixels, release.
    void CommandMove_MouseDown();
    void CommandMove_MouseMove(int dxPixels);
    void CommandMove_MouseUp();
    bool moveTree() const { return moveTree_; }
    // The current background (null for the plain one).
    const QImage& backgroundImage() const { return background_; }

    // Twips per device-independent pixel.
    static constexpr int kTwipsPerPixel = 15;

  signals:
    // RefreshGroupRefs ran after a channel list operation.
    void groupRefsRefreshed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // DocumentUi
    std::optional<std::string> chooseOpenFile() override;
    std::optional<std::string> chooseSaveFile(const std::string& proposed) override;
    void closeAllWindows() override { CloseCurAllWindows(); }
    void loadNewDoc() override { LoadNewDoc(); }
    void documentLoaded() override;
    void documentSaved() override;
    void rememberDocumentFolder();

    void buildMenus();
    void buildToolbar();
    void buildTreePane();
    void buildStatusBar();
    void restoreGeometryFromStore();
    void storeGeometry();
    void updateClock();
    void rebuildWindowMenu();
    void unloadSubWindow(QMdiSubWindow* sub);
    std::vector<QWidget*> ownedTopLevelWindows() const;
    void unloadTopLevel(QWidget* w);
    void onSubWindowActivated(QMdiSubWindow* sub);
    void treeNodeClicked(QTreeWidgetItem* item);
    QString modelDisplayName() const;
    QString fileFilter() const;
    std::optional<std::string> askAccessCode();
    bool accessCodeAccepted();
    void setTreePaneWidth(int pixels);
    QString text(int id) const;

    AppContext& ctx_;
    WindowRegistry& registry_;
    std::unique_ptr<SettingsStore> settings_;
    DocumentCommands docCommands_;
    FileDialogs dialogs_;

    QMdiArea* mdi_ = nullptr;
    QToolBar* tbToolBar = nullptr;
    std::vector<QAction*> toolbarSlots_; // index 0 = position 1
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    QMenu* windowMenu_ = nullptr;
    QAction* windowListSeparator_ = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QWidget* CommandMove = nullptr;
    std::vector<QLabel*> panels_;
    QTimer clock_;
    QTimer TimerCHEdit;
    QTimer NewDocTimer;
    HelpViewer* help_ = nullptr;
    QImage background_;
    bool moveTree_ = false;
    bool loaded_ = false;
    bool channelTableActive_ = false;
    QString lastFolder_;
};

} // namespace kx
