/*
 * Builds the menu bar, the toolbar, the tree pane entries and the channel pop-up from one static
 * table of CommandSpec rows, and routes every trigger by name through run to a CommandTarget.
 * build must run first: it creates the QMenus and QActions and records them by command name,
 * toolbar key and toolbar position, and every other method looks them up there. applyRules stores
 * a CommandState and shows, hides, enables or disables each action by its ShowRule together with
 * the switches that owners set through setEnabled. relabel fills in texts and tips through a
 * text-id lookup.
 */
#include "shell/command_table.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

namespace kx {

namespace {

using T = CommandTarget;
using R = ShowRule;

// Separators of the toolbar that show and hide with the commands around them.
struct SeparatorRule {
    // A toolbar position (1..24) that no command claims, so its slot holds a separator.
    int position;
    // Decides from the current state whether the separator shows. It is a plain function pointer,
    // so only capture-free lambdas fit.
    bool (*shows)(const CommandState&);
};
// Positions 14 and 19 flank the channel edit buttons (11..13 and 15..18) and hide with them.
// Position 21 sits before the factory, lock and memory view buttons at 22..24 and shows when
// either the marker rule or the developer rule would show one of them. The other separator slots
// (4, 6, 10) are never hidden here.
const SeparatorRule kSeparatorRules[] = {
    {14, [](const CommandState& s) { return RuleShows(R::ChannelEdit, s); }},
    {19, [](const CommandState& s) { return RuleShows(R::ChannelEdit, s); }},
    {21, [](const CommandState& s) { return s.factoryMarker || s.developer; }},
};

// Number of toolbar slots. Every toolbarPos above 0 in the table must be at most this, because
// build indexes toolbarSlots_ with it directly.
constexpr int kToolbarPositions = 24;

} // namespace

// clang-format off
const std::vector<CommandSpec>& Commands() {
    // A textId, tipId or treeTextId of 0 means no such text; an empty string means no such key,
    // icon, menu or fixed text; channelOp 0 means the row queues no channel operation. Rows enter
    // their menu in table order, while the toolbar order comes from the tb column. NewFile is a
    // toolbar-only row separate from mnuFileNew, so the button and the menu item can call
    // different target methods.
    static const std::vector<CommandSpec> table{
    // name              menu          sep  text   key       help  tb  tbKey          tip    fixed         icon        chk    tree   treeText popup op  rule                run
    {"mnuFileNew",       "mnuFile",    false, 10001, "Ctrl+N", 101,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.newFromMenu(); }},
    {"NewFile",          "",           false, 0,     "",       0,    1, "NewFile",     11000, "",           "new",      false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.newFromToolbar(); }},
    {"mnuFileOpen",      "mnuFile",    false, 10002, "Ctrl+O", 102,  2, "OpenFile",    11001, "",           "open",     false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.openFile(); }},
    {"mnuFileOpenBackup", "mnuFile",   false, 10017, "",       0,    0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.openBackup(); }},
    {"mnuFileSave",      "mnuFile",    false, 10003, "Ctrl+S", 103,  3, "SaveFile",    11002, "",           "save",     false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.saveFile(); }},
    {"mnuFileSaveAs",    "mnuFile",    false, 10004, "",       104,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.saveFileAs(); }},
    {"mnuFileImportChannels", "mnuFile", true, 10010, "",     0,    0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.importChannels(); }},
    {"mnuFileExportChannels", "mnuFile", false, 10011, "",    0,    0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.exportChannels(); }},
    {"mnuFileCompareWithFile", "mnuFile", true, 10014, "",   0,    0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.compareWithFile(); }},
    {"mnuFileCompareWithRadio", "mnuFile", false, 10015, "", 0,    0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.compareWithRadio(); }},
    {"mnuFilePrint",     "mnuFile",    true,  10005, "",       0,    5, "Print",       11003, "",           "print",    false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmPrint")); }},
    {"mnuFileExit",      "mnuFile",    true,  10006, "",       105,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.exitProgram(); }},
    {"MnuCHCut",         "MnuCHEdit",  false, 10801, "Ctrl+X", 901, 11, "BtnCHCut",    11010, "",           "cut",      false, "",    0,     true,  1, R::ChannelEdit,   [](T& t, QAction*) { t.queueChannelOp(1); }},
    {"MnuCHCopy",        "MnuCHEdit",  false, 10802, "Ctrl+C", 902, 12, "BtnCHCopy",   11011, "",           "copy",     false, "",    0,     true,  2, R::ChannelEdit,   [](T& t, QAction*) { t.queueChannelOp(2); }},
    {"MnuCHPaste",       "MnuCHEdit",  false, 10803, "Ctrl+V", 903, 13, "BtnCHPaste",  11012, "",           "paste",    false, "",    0,     true,  3, R::ChannelEdit,   [](T& t, QAction*) { t.queueChannelOp(3); }},
    {"MnuCHInsert",      "MnuCHEdit",  true,  10804, "Ctrl+I", 904, 15, "BtnCHInsert", 11013, "",           "insert",   false, "",    0,     true,  4, R::ChannelEdit,   [](T& t, QAction*) { t.queueChannelOp(4); }},
    {"MnuCHDelete",      "MnuCHEdit",  false, 10805, "Del",    905, 16, "BtnCHDelete", 11014, "",           "delete",   false, "",    0,     true,  5, R::ChannelEdit,   [](T& t, QAction*) { t.queueChannelOp(5); }},
    {"MnuCHMoveUp",      "MnuCHEdit",  false, 10806, "Ctrl+U", 906, 17, "BtnCHMoveUp", 11015, "",           "moveup",   false, "",    0,     true,  6, R::ChannelEdit,   [](T& t, QAction*) { t.queueChannelOp(6); }},
    {"MnuCHMoveDown",    "MnuCHEdit",  false, 10807, "Ctrl+D", 907, 18, "BtnCHMoveDown", 11016, "",         "movedown", false, "",    0,     true,  7, R::ChannelEdit,   [](T& t, QAction*) { t.queueChannelOp(7); }},
    {"mnuEditUndo",      "mnuEdit",    false, 10019, "Ctrl+Z", 0,    0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Unlocked,      [](T& t, QAction*) { t.undoChange(); }},
    {"mnuEditRedo",      "mnuEdit",    false, 10020, "Ctrl+Shift+Z; Ctrl+Y", 0, 0, "",      0,     "",           "",         false, "",    0,     false, 0, R::Unlocked,      [](T& t, QAction*) { t.redoChange(); }},
    {"mnuChannelInfo",   "mnuEdit",    true,  10201, "",       3100, 0, "",            0,     "",           "",         false, "N1",  12001, false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("frmCommChInfo")); }},
    {"mnuOptFeature",    "mnuEdit",    true,  10202, "",       3200, 0, "",            0,     "",           "",         false, "N2",  12002, false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmOptFeatures")); }},
    {"MnuDTMF",          "mnuEdit",    false, 10204, "",       3300, 0, "",            0,     "",           "",         false, "N4",  12004, false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmDTMF")); }},
    {"MnuKey",           "mnuEdit",    false, 10208, "",       3400, 0, "",            0,     "",           "",         false, "N8",  12010, false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmKey")); }},
    {"MnuScan",          "mnuEdit",    false, 10209, "",       3500, 0, "",            0,     "",           "",         false, "N9",  12011, false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmScan")); }},
    {"MnuAlert",         "mnuEdit",    false, 10210, "",       3600, 0, "",            0,     "",           "",         false, "N10", 12012, false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmAlert")); }},
    {"mnuTestData",      "mnuEdit",    false, 10212, "",       0,    0, "",            0,     "",           "",         false, "N11", 12013, false, 0, R::FactoryMode,   [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmTestData")); }},
    {"mnuEmbeddedMsg",   "mnuEdit",    true,  10206, "",       3700, 0, "",            0,     "",           "",         false, "N6",  12006, false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmEmbMsg")); }},
    {"MnuLocalInfo",     "mnuEdit",    false, 10207, "",       3800, 0, "",            0,     "",           "",         false, "N7",  12007, false, 0, R::Always,        [](T& t, QAction*) { t.readRadioInfo(); }},
    {"MnuCHBatch",       "mnuEdit",    false, 10211, "",       3900, 0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Batch,         [](T& t, QAction*) { t.openBatchSet(); }},
    {"mnuReadFromRadio", "mnuProgram", false, 10301, "Ctrl+R", 401,  7, "ReadRadio",   11004, "",           "read",     false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.readFromRadio(); }},
    {"mnuWriteToRadio",  "mnuProgram", false, 10302, "Ctrl+W", 402,  9, "WriteRadio",  11006, "",           "write",    false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.writeToRadio(); }},
    {"MnuProPassWord",   "mnuProgram", false, 10303, "Ctrl+P", 403,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.passwordDialog(); }},
    {"mnuComm",          "mnuSet",     false, 10401, "",       501,  8, "CommSet",     11005, "",           "port",     false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.portDialog(); }},
    {"mnuLanguage",      "mnuSet",     false, 10402, "",       502,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::FactoryMarker, [](T& t, QAction*) { t.languageDialog(); }},
    {"MnuInit",          "mnuSet",     false, 10403, "",       503,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.newFromMenu(); }},
    {"MnuCHHabits",      "mnuSet",     true,  10808, "Ctrl+H", 504,  0, "",            0,     "",           "",         false, "",    0,     false, 8, R::Always,        [](T& t, QAction*) { t.queueChannelOp(8); }},
    {"mnuTreeView",      "mnuView",    false, 10501, "",       601,  0, "",            0,     "",           "",         true,  "",    0,     false, 0, R::Always,        [](T& t, QAction* a) { t.setTreePaneShown(a->isChecked()); }},
    {"mnuViewToolbar",   "mnuView",    true,  10502, "",       602,  0, "",            0,     "",           "",         true,  "",    0,     false, 0, R::Always,        [](T& t, QAction* a) { t.setToolbarShown(a->isChecked()); }},
    {"mnuViewStatusBar", "mnuView",    false, 10503, "",       603,  0, "",            0,     "",           "",         true,  "",    0,     false, 0, R::Always,        [](T& t, QAction* a) { t.setStatusBarShown(a->isChecked()); }},
    {"mnuWindowCascade", "mnuWindow",  false, 10601, "",       701,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.cascadeWindows(); }},
    {"mnuCloseAll",      "mnuWindow",  true,  10602, "",       702,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.closeAllWindows(); }},
    {"mnuHelpTopic",     "mnuHelp",    false, 10701, "F1",     801,  0, "",            0,     "",           "",         false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.showHelpContents(); }},
    {"mnuHelpAbout",     "mnuHelp",    true,  10702, "",       802, 20, "About",       11007, "",           "about",    false, "",    0,     false, 0, R::Always,        [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmAbout")); }},
    {"btnFactory",       "",           false, 0,     "",       0,   22, "btnFactory",  0,     "生产",       "factory",  true,  "",    0,     false, 0, R::FactoryMarker, [](T& t, QAction* a) { t.factorySwitch(a->isChecked()); }},
    {"btnLock",          "",           false, 0,     "",       0,   23, "btnLock",     0,     "冻结",       "lock",     true,  "",    0,     false, 0, R::FactoryMarker, [](T& t, QAction* a) { t.lockSwitch(a->isChecked()); }},
    {"BtnHex",           "",           false, 0,     "",       0,   24, "BtnHex",      0,     "显示Eprom",  "hex",      false, "",    0,     false, 0, R::Developer,     [](T& t, QAction*) { t.openWindow(QStringLiteral("FrmHex")); }},
    };
    return table;
}
// clang-format on

const std::vector<MenuSpec>& Menus() {
    // Each entry holds a name, a text id and a help topic, and the menu bar takes this order.
    // Every menu field in the command table must name one of these, since build looks it up with
    // map::at.
    static const std::vector<MenuSpec> menus{
        {"mnuFile", 10000, 100},    {"MnuCHEdit", 10800, 900}, {"mnuEdit", 10200, 300},
        {"mnuProgram", 10300, 400}, {"mnuSet", 10400, 500},    {"mnuView", 10500, 600},
        {"mnuWindow", 10600, 700},  {"mnuHelp", 10700, 800},
    };
    return menus;
}

// Matches the name against the object name, the toolbar key or the tree key of each row, so a
// button or tree item resolves to the same row as its menu item; the first row in table order
// wins. Empty names are rejected first because rows without a toolbar or tree key hold empty
// strings, which would otherwise match the first such row (mnuFileNew).
const CommandSpec* FindCommand(const QString& name) {
    if (name.isEmpty()) return nullptr;
    const QByteArray n = name.toUtf8();
    for (const CommandSpec& c : Commands())
        if (n == c.name || n == c.toolbarKey || n == c.treeKey) return &c;
    return nullptr;
}

// Codes below 1 return null because rows that queue nothing carry 0. For example, 3 finds
// MnuCHPaste and 8 finds MnuCHHabits.
const CommandSpec* CommandForChannelOp(int code) {
    if (code < 1) return nullptr;
    for (const CommandSpec& c : Commands())
        if (c.channelOp == code) return &c;
    return nullptr;
}

// ChannelEdit, Unlocked and Batch all yield false while the edit lock is on, so locking hides
// every editing command at once.
bool RuleShows(ShowRule rule, const CommandState& s) {
    switch (rule) {
    case ShowRule::Always:
        return true;
    case ShowRule::ChannelEdit:
        return s.channelWindowActive && !s.lockOn;
    case ShowRule::FactoryMode:
        return s.factoryMode;
    case ShowRule::Unlocked:
        return !s.lockOn;
    case ShowRule::Batch:
        return s.batchShown && !s.lockOn;
    case ShowRule::FactoryMarker:
        return s.factoryMarker;
    case ShowRule::Developer:
        return s.developer;
    case ShowRule::Hidden:
        return false;
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return false;
}

// Menus are created with empty titles, which relabel fills in later. Each menu is recorded twice
// under its name, as a QMenu in menus_ and as its menu action in actions_.
void CommandTable::build(QMenuBar* bar, QToolBar* toolbar, const QString& iconFolder, QObject* menuFilter) {
    for (const MenuSpec& spec : Menus()) {
        QMenu* m = bar->addMenu(QString());
        m->setObjectName(QLatin1String(spec.name));
        m->menuAction()->setObjectName(QLatin1String(spec.name));
        m->menuAction()->setProperty("textId", spec.textId);
        m->menuAction()->setProperty("helpTopic", spec.helpTopic);
        if (menuFilter) m->installEventFilter(menuFilter);
        menus_[QLatin1String(spec.name)] = m;
        actions_[QLatin1String(spec.name)] = m->menuAction();
    }
    // Slots start empty. After the commands claim their positions, the loop below fills each slot
    // that is still empty with a separator.
    toolbarSlots_.assign(kToolbarPositions, nullptr);
    for (const CommandSpec& c : Commands()) {
        const QString name = QLatin1String(c.name);
        // Every action, including the menu-only ones, is parented to the toolbar, which as QObject
        // parent deletes them.
        auto* a = new QAction(toolbar);
        a->setObjectName(name);
        // The ids are also stored on the action, so code that holds only the QAction can read
        // them.
        a->setProperty("textId", c.textId);
        a->setProperty("tipId", c.tipId);
        a->setProperty("helpTopic", c.helpTopic);
        if (*c.shortcut) {
            // "; " separates the other keys of the same command.
            a->setShortcuts(QKeySequence::listFromString(QLatin1String(c.shortcut)));
            // The shortcut of a command in the tree pane or a child window works too.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (*c.icon)
            a->setIcon(QIcon(iconFolder + QLatin1Char('/') + QLatin1String(c.icon) + QStringLiteral(".png")));
        if (*c.fixedText) {
            a->setText(QString::fromUtf8(c.fixedText));
            a->setToolTip(QString::fromUtf8(c.fixedText));
        }
        a->setCheckable(c.checkable);
        // The only checkable rows with a menu are the three view switches, so these start checked.
        // The toolbar-only factory and lock switches start unchecked.
        if (c.checkable && *c.menu) a->setChecked(true); // the view switches start on
        // The connection captures the name rather than the row and goes through run, so menu,
        // toolbar and shortcut triggers take the same path as a tree click.
        QObject::connect(a, &QAction::triggered, a, [this, name] { run(name); });
        actions_[name] = a;
        // Registering the toolbar key as well means "BtnCHCut" and "MnuCHCut" give the same
        // QAction.
        if (*c.toolbarKey) actions_[QLatin1String(c.toolbarKey)] = a;
        if (*c.menu) {
            QMenu* m = menus_.at(QLatin1String(c.menu));
            // The separator is skipped while the menu is still empty, so no menu opens with one.
            if (c.separatorBefore && !m->actions().isEmpty()) m->addSeparator();
            m->addAction(a);
        }
        if (c.toolbarPos > 0) toolbarSlots_[static_cast<std::size_t>(c.toolbarPos - 1)] = a;
    }
    // Walks the slots in position order, so the toolbar's left-to-right order follows the tb
    // column and not the table order. For example, About (20) comes after Move Down (18), with a
    // separator at 19.
    for (int pos = 1; pos <= kToolbarPositions; ++pos) {
        QAction*& slot = toolbarSlots_[static_cast<std::size_t>(pos - 1)];
        if (slot) {
            toolbar->addAction(slot);
            continue;
        }
        // The separator's action takes the slot, so applyRules can hide it by position. It is
        // named after its position, for example Separator14.
        slot = toolbar->addSeparator();
        slot->setObjectName(QStringLiteral("Separator%1").arg(pos));
    }
}

// Adds one item for each command that has a tree key and whose rule shows under the given state,
// and stores the key in UserRole so a click can be passed to run. applyRules does not touch the
// tree, so it has to be refilled when the state changes; for example, N11 appears only in factory
// mode.
void CommandTable::fillTree(QTreeWidgetItem* root, const QIcon& itemIcon,
                            const std::function<QString(int)>& text, const CommandState& state) const {
    for (const CommandSpec& c : Commands()) {
        if (!*c.treeKey || !RuleShows(c.rule, state)) continue;
        auto* item = new QTreeWidgetItem(root);
        item->setData(0, Qt::UserRole, QLatin1String(c.treeKey));
        item->setText(0, text(c.treeTextId));
        item->setIcon(0, itemIcon);
    }
}

// The pop-up holds the table's own actions, so their texts, visibility and enabled state follow
// relabel and applyRules. Every separatorBefore row adds a separator here, which gives one before
// Insert. The caller's parent widget owns the returned menu.
QMenu* CommandTable::channelPopupMenu(QWidget* parent) const {
    auto* popup = new QMenu(parent);
    popup->setObjectName(QStringLiteral("channelPopup"));
    for (const CommandSpec& c : Commands()) {
        if (!c.inChannelPopup) continue;
        if (c.separatorBefore) popup->addSeparator();
        popup->addAction(action(QLatin1String(c.name)));
    }
    return popup;
}

// Names are resolved through FindCommand, so a toolbar or tree key works as well as the command
// name. A false result means only that no row matched.
bool CommandTable::run(const QString& name) {
    const CommandSpec* c = FindCommand(name);
    if (!c) return false;
    // The action is looked up by the row's own name, so it is the same QAction whichever of the
    // three names came in. The view switches and the factory and lock switches read its checked
    // state in their run functions.
    QAction* a = action(QLatin1String(c->name));
    // A command that does not show, or that its owner switched off, does not run either,
    // whatever asked for it (a shortcut, the tree, a test).
    if (a && !a->isEnabled()) return true;
    c->run(target_, a);
    return true;
}

void CommandTable::relabel(const std::function<QString(int)>& text) {
    for (const MenuSpec& m : Menus())
        menus_.at(QLatin1String(m.name))->menuAction()->setText(text(m.textId));
    for (const CommandSpec& c : Commands()) {
        QAction* a = action(QLatin1String(c.name));
        // Text ids of 0 are skipped, so the fixed-text buttons keep the text that build gave them.
        if (c.textId > 0) a->setText(text(c.textId));
        if (c.tipId > 0) {
            // Toolbar-only buttons have a tip id but no text id, so the tip also becomes their
            // action text.
            if (c.textId == 0) a->setText(text(c.tipId));
            a->setToolTip(text(c.tipId));
        } else if (c.textId > 0) {
            // Without a tip, the menu text with its & accelerator markers removed serves as the
            // tooltip, so "&Open" gives "Open".
            a->setToolTip(QString(text(c.textId)).remove(QLatin1Char('&')));
        }
    }
}

// Stores the state so a later setEnabled can check the rule again. A command is enabled only when
// its rule shows it and its owner has not switched it off; an owner's switch-off stays in force
// across calls.
void CommandTable::applyRules(const CommandState& state) {
    state_ = state;
    for (const CommandSpec& c : Commands()) {
        QAction* a = action(QLatin1String(c.name));
        const bool shows = RuleShows(c.rule, state);
        a->setVisible(shows);
        const auto owned = ownerEnabled_.find(QLatin1String(c.name));
        // Hidden commands must not answer their shortcut keys either.
        a->setEnabled(shows && (owned == ownerEnabled_.end() || owned->second));
    }
    // The channel edit menu follows the same rule as its commands, so its title disappears instead
    // of leading to an empty menu.
    menus_.at(QStringLiteral("MnuCHEdit"))->menuAction()->setVisible(RuleShows(ShowRule::ChannelEdit, state));
    // The separator slots in kSeparatorRules show and hide with the buttons around them.
    // toolbarSlot is not null for these positions because build filled every slot.
    for (const SeparatorRule& r : kSeparatorRules)
        toolbarSlot(r.position)->setVisible(r.shows(state));
}

// Unknown names are ignored. A toolbar or tree key is recorded under the command's own name, so
// applyRules finds the switch. Enabling still depends on the rule, so a hidden command stays
// disabled.
void CommandTable::setEnabled(const QString& name, bool enabled) {
    const CommandSpec* c = FindCommand(name);
    if (!c) return;
    ownerEnabled_[QLatin1String(c->name)] = enabled;
    action(QLatin1String(c->name))->setEnabled(enabled && RuleShows(c->rule, state_));
}

// Returns null for a name that was never registered. build registers each command name, each
// toolbar key and each menu name.
QAction* CommandTable::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* CommandTable::menu(const QString& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// Positions outside 1..24 give null. Inside that range, every slot holds a command's action or a
// separator once build has run.
QAction* CommandTable::toolbarSlot(int position) const {
    if (position < 1 || position > kToolbarPositions) return nullptr;
    return toolbarSlots_[static_cast<std::size_t>(position - 1)];
}

} // namespace kx
