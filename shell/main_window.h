#pragma once
// frmMain: the main window. A frame of parts over the application state:
//
//   CommandTable   (shell/command_table.h)   menus, toolbar, tree and pop-up from one table
//   WindowManager  (shell/window_manager.h)  the editors inside and beside the window
//   DocumentFlows  (shell/document_flows.h)  new, open, save and what they do to the windows
//   ModeSwitches   (shell/mode_switches.h)   the factory switch and the edit lock
//   LinkHooks      (shell/link_hooks.h)      the radio commands, plugged in by link_wiring
//
// The window itself owns the tree pane, the status bar, the tiled background, the help
// viewer, the geometry and the language of its own texts. It owns no document data; what
// changed reaches the editors through the ChangeNotifier, never through this class.

#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "platform/settings_store.h"
#include "shell/app_state.h"
#include "shell/channel_plan_commands.h"
#include "shell/command_table.h"
#include "shell/document_flows.h"
#include "shell/link_hooks.h"
#include "shell/mode_switches.h"
#include "shell/undo_commands.h"
#include "shell/window_manager.h"
#include "widgets/change_notifier.h"

class QLabel;
class QMdiArea;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kx {

class HelpViewer;

class FrmMain : public QMainWindow, private CommandTarget {
    Q_OBJECT
  public:
    // Builds the window (main window load steps 1 to 5) without showing it. settings: the
    // geometry store; nullptr uses the user's store under the application title.
    FrmMain(AppContext& ctx, const WindowRegistry& registry, std::unique_ptr<SettingsStore> settings = {},
            QWidget* parent = nullptr);
    ~FrmMain() override;

    // Load step 6: texts, tree and the channel table on the default document.
    void load();

    AppContext& context() { return ctx_; }
    Document& document() { return ctx_.document; }
    const Language& language() const { return ctx_.language; }
    AppState& appState() { return ctx_.state; }
    ChangeNotifier& notifier() { return notifier_; }
    WindowManager& windows() { return *windows_; }
    DocumentFlows& documents() { return *documents_; }
    DocumentCommands& documentCommands() { return documents_->commands(); }
    CommandTable& commands() { return commands_; }
    ChannelPlanCommands& channelPlans() { return *plans_; }
    UndoCommands& undoCommands() { return *undo_; }
    QMdiArea* mdiArea() const { return mdi_; }
    void setLinkHooks(LinkHooks hooks);
    const LinkHooks& linkHooks() const { return link_; }

    // --- texts ---------------------------------------------------------------------
    // Every language text of the window, then the caption and the background.
    void SetMainTexts();
    // Caption, title label, root node text and the status bar's document panels.
    void ShowMainTxt();
    // Rebuilds the tree from the command table.
    void LoadTree();
    // Rebuilds the tiled background for the current size and language.
    void LoadBKPic();
    // Relabels the window and every open editor in the current language.
    void Change_Language();
    // Relabels when the language changed since the window last labelled itself. Runs
    // whenever the window becomes active.
    void checkLanguageChange();
    // The port panel of the status bar.
    void showPortNumber();

    // --- commands --------------------------------------------------------------------
    // Runs the command of a menu item name, toolbar key or tree key. Returns false for
    // names not in the command table.
    bool runCommand(const QString& name) { return commands_.run(name); }
    bool channelOpPending() const { return channelOpTimer_.isActive(); }
    // What the commands show follows the state again (active window, switches).
    void applyCommandRules();
    bool newDocPending() const { return documents_->newDocPending(); }
    // Help: the book of the current language at its contents, or a context topic.
    void showHelpTopic(int topic);
    HelpViewer* helpViewer() const { return help_; }

    // --- parts of the view -----------------------------------------------------------
    QAction* menuAction(const QString& name) const { return commands_.action(name); }
    QMenu* menu(const QString& name) const { return commands_.menu(name); }
    // Toolbar position 1..24 (separators included), or the button of a toolbar key.
    QAction* toolbarButton(int position) const { return commands_.toolbarSlot(position); }
    QAction* toolbarButton(const QString& key) const { return commands_.action(key); }
    QToolBar* toolbar() const { return toolbar_; }
    QTreeWidget* tree() const { return tree_; }
    QLabel* statusPanel(int panel) const;
    QWidget* treePane() const { return treePane_; }
    // The tree pane's drag bar: press, move by dx pixels, release.
    void beginTreeResize() { resizingTree_ = true; }
    void moveTreeResize(int dxPixels);
    void endTreeResize() { resizingTree_ = false; }
    bool resizingTree() const { return resizingTree_; }
    const QImage& backgroundImage() const { return background_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // CommandTarget
    void newFromMenu() override;
    void newFromToolbar() override;
    void openFile() override;
    void openBackup() override;
    void saveFile() override;
    void saveFileAs() override;
    void exitProgram() override { close(); }
    void compareWithFile() override;
    void compareWithRadio() override;
    void openWindow(const QString& formName) override { windows_->showWindow(formName, true); }
    void readRadioInfo() override;
    void openBatchSet() override;
    void readFromRadio() override;
    void writeToRadio() override;
    void passwordDialog() override;
    void portDialog() override;
    void languageDialog() override;
    void queueChannelOp(int code) override;
    void setTreePaneShown(bool shown) override;
    void setToolbarShown(bool shown) override;
    void setStatusBarShown(bool shown) override;
    void cascadeWindows() override { windows_->cascade(); }
    void closeAllWindows() override { windows_->closeAll(); }
    void showHelpContents() override;
    void factorySwitch(bool pressed) override;
    void lockSwitch(bool pressed) override;
    void importChannels() override;
    void exportChannels() override;
    void undoChange() override;
    void redoChange() override;

    void buildTreePane();
    void buildStatusBar();
    void restoreGeometryFromStore();
    void storeGeometry();
    void updateClock();
    void rebuildWindowMenu();
    void runChannelOp();
    void treeNodeActivated(QTreeWidgetItem* item);
    std::optional<std::string> askAccessCode();
    QString modelDisplayName() const;
    QString text(int id) const;

    AppContext& ctx_;
    const WindowRegistry& registry_;
    std::unique_ptr<SettingsStore> settings_;
    ChangeNotifier notifier_;
    CommandTable commands_;
    LinkHooks link_;
    QMdiArea* mdi_ = nullptr;
    std::unique_ptr<WindowManager> windows_;
    std::unique_ptr<DocumentFlows> documents_;
    std::unique_ptr<ModeSwitches> switches_;
    std::unique_ptr<ChannelPlanCommands> plans_;
    std::unique_ptr<UndoCommands> undo_;

    QToolBar* toolbar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* windowListSeparator_ = nullptr;
    QWidget* treePane_ = nullptr;
    QLabel* treeTitle_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    std::vector<QLabel*> panels_;
    QTimer clock_;
    QTimer channelOpTimer_; // TimerCHEdit
    HelpViewer* help_ = nullptr;
    QImage background_;
    bool resizingTree_ = false;
    bool loaded_ = false;
};

} // namespace kx
