#pragma once
// The command table: every command of the main window, declared once.
//
// One CommandSpec per command gives its object name, where it sits (menu, toolbar
// position, tree node, the channel pop-up menu), its texts, shortcut, icon, help topic,
// the rule that shows it and what it runs. The menus, the toolbar, the tree and the
// channel pop-up menu are all built from this table, so a command cannot be in one and
// missing from another, and nothing else decides what a command means.
//
// Showing and enabling are kept apart. A command's rule decides whether it shows (the
// channel commands only while a channel window is active and the edit lock is off); the
// window that owns a command may in addition switch it off (Paste without a channel on the
// clipboard) through setEnabled(), and the rule never switches such a command back on.

#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QIcon;
class QObject;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kx {

// What the commands run on; the main window implements it.
class CommandTarget {
  public:
    virtual ~CommandTarget() = default;
    virtual void newFromMenu() = 0;
    virtual void newFromToolbar() = 0;
    virtual void openFile() = 0;
    virtual void openBackup() = 0; // the open-file dialog in the backup folder
    virtual void saveFile() = 0;
    virtual void saveFileAs() = 0;
    virtual void exitProgram() = 0;
    // File > Compare With File: lists how a chosen file differs from the open document.
    virtual void compareWithFile() = 0;
    virtual void compareWithRadio() = 0;
    virtual void openWindow(const QString& formName) = 0;
    virtual void readRadioInfo() = 0;
    virtual void openBatchSet() = 0;
    virtual void readFromRadio() = 0;
    virtual void writeToRadio() = 0;
    virtual void passwordDialog() = 0;
    virtual void portDialog() = 0;
    virtual void languageDialog() = 0;
    virtual void queueChannelOp(int code) = 0;
    virtual void setTreePaneShown(bool shown) = 0;
    virtual void setToolbarShown(bool shown) = 0;
    virtual void setStatusBarShown(bool shown) = 0;
    virtual void cascadeWindows() = 0;
    virtual void closeAllWindows() = 0;
    virtual void showHelpContents() = 0;
    virtual void factorySwitch(bool pressed) = 0;
    virtual void lockSwitch(bool pressed) = 0;
    virtual void importChannels() = 0;
    virtual void exportChannels() = 0;
    virtual void undoChange() = 0;
    virtual void redoChange() = 0;
};

// When a command shows.
enum class ShowRule {
    Always,
    ChannelEdit,   // a channel window is active and the edit lock is off
    FactoryMode,   // the factory switch is on (with the marker)
    Unlocked,      // the edit lock is off
    Batch,         // the batch set: brought out by switching the edit lock off
    FactoryMarker, // the factory marker file is present
    Developer,     // a developer workstation
    Hidden,        // only its other placements show (e.g. a toolbar-only command's menu)
};

struct CommandSpec {
    const char* name;       // object name of its action: the menu item name, or the toolbar key
    const char* menu;       // the menu it sits in, or ""
    bool separatorBefore;   // a separator above it in its menu
    int textId;             // menu text; 0: the fixed text
    const char* shortcut;   // "" none; "; " between the keys of one command
    int helpTopic;          // F1 on the highlighted menu item; 0 none
    int toolbarPos;         // 1..24, 0 none (free positions are separators)
    const char* toolbarKey; // the key the toolbar reports, or "" (same action as the menu item)
    int tipId;              // toolbar tooltip text; 0: the fixed text
    const char* fixedText;  // text of the factory tools, which are not translated
    const char* icon;       // file name under PIC/icons without ".png"
    bool checkable;
    const char* treeKey; // "N1".., or ""
    int treeTextId;
    bool inChannelPopup; // also in the channel table's pop-up menu
    int channelOp;       // PendingCHOp code 1..8, or 0
    ShowRule rule;
    void (*run)(CommandTarget& target, QAction* action);
};

// The menus of the menu bar in order: name, text ID, help topic, initially shown.
struct MenuSpec {
    const char* name;
    int textId;
    int helpTopic;
};

const std::vector<CommandSpec>& Commands();
const std::vector<MenuSpec>& Menus();
// The command by its object name or toolbar key or tree key; nullptr otherwise.
const CommandSpec* FindCommand(const QString& name);
// The command of a PendingCHOp code; nullptr outside 1..8.
const CommandSpec* CommandForChannelOp(int code);

// What the show rules look at.
struct CommandState {
    bool channelWindowActive = false;
    bool lockOn = false;
    bool factoryMode = false;
    bool factoryMarker = false;
    bool developer = false;
    bool batchShown = false; // the edit lock switch was used and left off
};

// The built commands of one main window: one QAction per command, the menus, the toolbar's
// 24 positions and the tree nodes.
class CommandTable {
  public:
    explicit CommandTable(CommandTarget& target) : target_(target) {}

    // Builds the menus into the menu bar and the actions into the toolbar; icons come
    // from iconFolder. menuFilter gets the menus (F1 help on their items).
    void build(QMenuBar* bar, QToolBar* toolbar, const QString& iconFolder, QObject* menuFilter);
    // Rebuilds the tree's nodes under a root node (the model name is the caller's).
    void fillTree(QTreeWidgetItem* root, const QIcon& itemIcon, const std::function<QString(int)>& text,
                  const CommandState& state) const;
    // A pop-up menu of the channel commands, sharing their actions.
    QMenu* channelPopupMenu(QWidget* parent) const;

    // Runs a command by name, toolbar key or tree key. False for names not in the table.
    bool run(const QString& name);

    // All texts again (menus, items, tooltips).
    void relabel(const std::function<QString(int)>& text);
    // Applies the show rules; per-command enabling set by setEnabled() is kept.
    void applyRules(const CommandState& state);
    const CommandState& state() const { return state_; }
    // The owner of a command switches it on or off; hidden commands stay off.
    void setEnabled(const QString& name, bool enabled);

    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Toolbar position 1..24 (separators included), or nullptr.
    QAction* toolbarSlot(int position) const;

  private:
    CommandTarget& target_;
    std::map<QString, QAction*> actions_; // by command name and toolbar key
    std::map<QString, QMenu*> menus_;
    std::vector<QAction*> toolbarSlots_;
    std::map<QString, bool> ownerEnabled_;
    CommandState state_;
};

// Whether a rule shows its command in this state.
bool RuleShows(ShowRule rule, const CommandState& state);

} // namespace kx
