// The command table of the main window: every menu item, toolbar key and tree key, and
// what it does. Menus, the toolbar and the tree all end in FrmMain::runCommand(); nothing
// else in the shell decides what a command means.
//
// Editors open through ShowEditorWindow by form name, so a command whose window module is
// not built in does nothing. Channel list operations are queued and run on the next tick
// of TimerCHEdit, after the menu or button that asked for them has finished.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "linkui/password_dialog.h"
#include "platform/help_viewer.h"
#include "shell/channel_table.h"
#include "shell/main_window.h"

namespace kx {

namespace {

enum class Cmd {
    NewWithQuestions,
    NewAtOnce,
    Open,
    Save,
    SaveAs,
    Exit,
    Editor,    // child window by form name
    Modal,     // modal dialog by form name
    RadioInfo, // unload the radio information window, then read it from the radio
    Batch,     // the channel table stops editing, then the batch dialog
    ReadRadio,
    WriteRadio,
    Password,
    PortDialog,
    LanguageDialog,
    ChannelOp, // PendingCHOp codes 1..8
    ToggleTree,
    ToggleToolbar,
    ToggleStatusBar,
    Cascade,
    CloseAll,
    HelpContents,
    FactorySwitch,
    LockSwitch,
};

struct CommandRow {
    const char* menu;    // menu item name, or ""
    const char* toolbar; // toolbar key, or ""
    const char* tree;    // tree node key, or ""
    Cmd cmd;
    const char* form; // form name for Editor, Modal, Batch, PortDialog, LanguageDialog
};

constexpr CommandRow kCommands[] = {
    {"mnuFileNew", "", "", Cmd::NewWithQuestions, ""},
    {"", "NewFile", "", Cmd::NewAtOnce, ""},
    {"mnuFileOpen", "OpenFile", "", Cmd::Open, ""},
    {"mnuFileSave", "SaveFile", "", Cmd::Save, ""},
    {"mnuFileSaveAs", "", "", Cmd::SaveAs, ""},
    {"mnuFilePrint", "Print", "", Cmd::Modal, "FrmPrint"},
    {"mnuFileExit", "", "", Cmd::Exit, ""},
    {"mnuChannelInfo", "", "N1", Cmd::Editor, "frmCommChInfo"},
    {"mnuOptFeature", "", "N2", Cmd::Editor, "FrmOptFeatures"},
    {"MnuDTMF", "", "N4", Cmd::Editor, "FrmDTMF"},
    {"MnuKey", "", "N8", Cmd::Editor, "FrmKey"},
    {"MnuScan", "", "N9", Cmd::Editor, "FrmScan"},
    {"MnuAlert", "", "N10", Cmd::Editor, "FrmAlert"},
    {"mnuEmbeddedMsg", "", "N6", Cmd::Editor, "FrmEmbMsg"},
    {"MnuLocalInfo", "", "N7", Cmd::RadioInfo, "FrmRadioInfo"},
    {"mnuTestData", "", "N11", Cmd::Modal, "FrmTestData"},
    {"MnuCHBatch", "", "", Cmd::Batch, "FrmCHBatch"},
    {"mnuReadFromRadio", "ReadRadio", "", Cmd::ReadRadio, ""},
    {"mnuWriteToRadio", "WriteRadio", "", Cmd::WriteRadio, ""},
    {"MnuProPassWord", "", "", Cmd::Password, "FrmPassWord"},
    {"mnuComm", "CommSet", "", Cmd::PortDialog, "FrmSetComm"},
    {"mnuLanguage", "", "", Cmd::LanguageDialog, "FrmLanguage"},
    {"MnuInit", "", "", Cmd::NewWithQuestions, ""},
    {"MnuCHCut", "BtnCHCut", "", Cmd::ChannelOp, ""},
    {"MnuCHCopy", "BtnCHCopy", "", Cmd::ChannelOp, ""},
    {"MnuCHPaste", "BtnCHPaste", "", Cmd::ChannelOp, ""},
    {"MnuCHInsert", "BtnCHInsert", "", Cmd::ChannelOp, ""},
    {"MnuCHDelete", "BtnCHDelete", "", Cmd::ChannelOp, ""},
    {"MnuCHMoveUp", "BtnCHMoveUp", "", Cmd::ChannelOp, ""},
    {"MnuCHMoveDown", "BtnCHMoveDown", "", Cmd::ChannelOp, ""},
    {"MnuCHHabits", "", "", Cmd::ChannelOp, ""},
    {"mnuTreeView", "", "", Cmd::ToggleTree, ""},
    {"mnuViewToolbar", "", "", Cmd::ToggleToolbar, ""},
    {"mnuViewStatusBar", "", "", Cmd::ToggleStatusBar, ""},
    {"mnuWindowCascade", "", "", Cmd::Cascade, ""},
    {"mnuCloseAll", "", "", Cmd::CloseAll, ""},
    {"mnuHelpTopic", "", "", Cmd::HelpContents, ""},
    {"mnuHelpAbout", "About", "", Cmd::Modal, "FrmAbout"},
    {"", "btnFactory", "", Cmd::FactorySwitch, ""},
    {"", "btnLock", "", Cmd::LockSwitch, ""},
    {"", "BtnHex", "", Cmd::Modal, "FrmHex"},
};

const CommandRow* FindCommand(const QString& name) {
    if (name.isEmpty()) return nullptr;
    const QByteArray n = name.toUtf8();
    for (const CommandRow& row : kCommands) {
        if (n == row.menu || n == row.toolbar || n == row.tree) return &row;
    }
    return nullptr;
}

// The channel edit menu items and toolbar positions 11 to 19 show and hide together.
constexpr const char* kChannelMenuItems[] = {"MnuCHCut",    "MnuCHCopy",   "MnuCHPaste",   "MnuCHInsert",
                                             "MnuCHDelete", "MnuCHMoveUp", "MnuCHMoveDown"};

} // namespace

bool FrmMain::runCommand(const QString& name) {
    const CommandRow* row = FindCommand(name);
    if (!row) return false;
    const QString form = QString::fromLatin1(row->form);
    switch (row->cmd) {
    case Cmd::NewWithQuestions:
        docCommands_.NewFromMenu();
        break;
    case Cmd::NewAtOnce:
        docCommands_.NewFromToolbar();
        break;
    case Cmd::Open:
        docCommands_.Open();
        break;
    case Cmd::Save:
        docCommands_.Save();
        break;
    case Cmd::SaveAs:
        docCommands_.SaveAs();
        break;
    case Cmd::Exit:
        close();
        break;
    case Cmd::Editor:
    case Cmd::Modal:
        ShowEditorWindow(form);
        break;
    case Cmd::RadioInfo:
        UnloadWindowByName(form);
        if (registry_.link.readRadioInfo) registry_.link.readRadioInfo(*this);
        break;
    case Cmd::Batch:
        if (ChannelTableView* table = channelTable()) table->InvalidEdit();
        ShowEditorWindow(form);
        break;
    case Cmd::ReadRadio:
        if (registry_.link.readFromRadio) registry_.link.readFromRadio(*this);
        break;
    case Cmd::WriteRadio:
        if (registry_.link.writeToRadio) registry_.link.writeToRadio(*this);
        break;
    case Cmd::Password:
        if (registry_.link.passwordDialog)
            registry_.link.passwordDialog(*this);
        else
            ShowEditorWindow(form);
        break;
    case Cmd::PortDialog:
        if (registry_.link.portDialog)
            registry_.link.portDialog(*this);
        else
            ShowEditorWindow(form);
        // The dialog may have chosen another port.
        statusPanel(3)->setText(text(12008) + QString::number(ctx_.state.ComPortNo));
        break;
    case Cmd::LanguageDialog:
        ShowEditorWindow(form);
        // Relabelling waits for the main window to be active again, which it may already be.
        checkLanguageChange();
        break;
    case Cmd::ChannelOp:
        queueChannelOp(ChannelOpCode(name.toStdString()));
        break;
    case Cmd::ToggleTree: {
        QAction* a = menuAction(QStringLiteral("mnuTreeView"));
        // The action has already flipped its check mark; the pane follows it.
        Picture1->setVisible(a->isChecked());
        break;
    }
    case Cmd::ToggleToolbar:
        tbToolBar->setVisible(menuAction(QStringLiteral("mnuViewToolbar"))->isChecked());
        break;
    case Cmd::ToggleStatusBar:
        statusBar()->setVisible(menuAction(QStringLiteral("mnuViewStatusBar"))->isChecked());
        break;
    case Cmd::Cascade:
        cascadeWindows();
        break;
    case Cmd::CloseAll:
        CloseCurAllWindows();
        break;
    case Cmd::HelpContents:
        showHelpContents();
        break;
    case Cmd::FactorySwitch:
        SetFactoryMode(toolbarButton(QStringLiteral("btnFactory"))->isChecked() ? 1 : 0);
        break;
    case Cmd::LockSwitch:
        SetLockMode(toolbarButton(QStringLiteral("btnLock"))->isChecked() ? 1 : 0);
        break;
    }
    return true;
}

void FrmMain::treeNodeClicked(QTreeWidgetItem* item) {
    if (!item) return;
    const QString key = item->data(0, Qt::UserRole).toString();
    if (key == QLatin1String("N0")) return;
    runCommand(key);
}

// --- channel list commands ----------------------------------------------------------------

void FrmMain::ShowCHInfo(bool rShow) {
    channelTableActive_ = rShow;
    const bool visible = ChannelEditCommandsVisible(rShow, ctx_.state);
    menuAction(QStringLiteral("MnuCHEdit"))->setVisible(visible);
    // Hidden commands must not answer their shortcut keys either.
    for (const char* name : kChannelMenuItems) {
        QAction* a = menuAction(QLatin1String(name));
        a->setVisible(visible);
        a->setEnabled(visible);
    }
    for (int index = 11; index <= 19; ++index) {
        toolbarButton(index)->setVisible(visible);
        toolbarButton(index)->setEnabled(visible);
    }
}

void FrmMain::SetSaveEditData() {
    if (ChannelTableView* table = channelTable()) {
        table->InvalidEdit();
        table->SetEditDisable();
    }
}

void FrmMain::queueChannelOp(int code) {
    if (ChannelOpFor(code) == ChannelOp::None) return;
    SetSaveEditData();
    // A second command before the tick replaces the first.
    ctx_.state.PendingCHOp = code;
    TimerCHEdit.start(20);
}

void FrmMain::TimerCHEdit_Timer() {
    TimerCHEdit.stop();
    const ChannelOp op = ChannelOpFor(ctx_.state.PendingCHOp);
    ctx_.state.PendingCHOp = 0;
    if (op == ChannelOp::None) return;
    ChannelTableView* table = channelTable();
    if (table) table->setCodeMoveTopRow(true);
    if (op == ChannelOp::Habits) {
        const int before = ctx_.document.UseOffset;
        ShowEditorWindow(QStringLiteral("FrmHabits"));
        if (ctx_.document.UseOffset != before) {
            ctx_.state.Habits.UseOffset = static_cast<Integer>(ctx_.document.UseOffset);
            if (ChannelTableView* t = channelTable()) t->ReShowAllTxFre(ctx_.document.UseOffset != 0);
            if (ChannelEditView* e = channelEditDialog()) e->ReShowEditTxFre(ctx_.document.UseOffset != 0);
        }
    } else if (table) {
        const ChannelListOp& run = registry_.channelOp(static_cast<int>(op));
        if (run) {
            run(*this, table->currentGridRow(), table->groupIndex());
            if (RefreshesGroupRefs(op)) {
                ctx_.document.RefreshGroupRefs();
                emit groupRefsRefreshed();
            }
        }
    }
    if (ChannelTableView* t = channelTable()) t->setCodeMoveTopRow(false);
}

// --- switches -----------------------------------------------------------------------------

std::optional<std::string> FrmMain::askAccessCode() {
    if (registry_.link.askAccessCode) return registry_.link.askAccessCode(*this);
    std::string entry;
    FrmPassWord dialog(ctx_.language, entry, true, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return entry;
}

// Asks for the access code in the password dialog; true when it matched. Silent either way.
bool FrmMain::accessCodeAccepted() {
    AppState& st = ctx_.state;
    st.AccessCodeEntry.clear();
    st.AccessCodeMode = true;
    const std::optional<std::string> entry = askAccessCode();
    st.AccessCodeEntry = entry.value_or(std::string());
    const bool match = AccessCodeMatches(st.AccessCodeEntry);
    st.AccessCodeEntry.clear();
    st.AccessCodeMode = false;
    return match;
}

void FrmMain::SetFactoryMode(int value) {
    QAction* button = toolbarButton(QStringLiteral("btnFactory"));
    if (!accessCodeAccepted()) {
        button->setChecked(ctx_.state.FactorySwitch != 0);
        return;
    }
    SetFactorySwitch(ctx_, value);
    button->setChecked(value != 0);
    menuAction(QStringLiteral("mnuTestData"))->setVisible(ctx_.state.FactoryMode);
    QTreeWidgetItem* root = TreeView1->topLevelItemCount() > 0 ? TreeView1->topLevelItem(0) : nullptr;
    if (!root) return;
    QTreeWidgetItem* n11 = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toString() == QLatin1String("N11")) n11 = root->child(i);
    if (ctx_.state.FactoryMode && !n11) {
        auto* item = new QTreeWidgetItem(root);
        item->setData(0, Qt::UserRole, QStringLiteral("N11"));
        item->setText(0, text(12013));
        if (root->childCount() > 1) item->setIcon(0, root->child(0)->icon(0));
    } else if (!ctx_.state.FactoryMode && n11) {
        delete n11;
    }
}

void FrmMain::SetLockMode(int value) {
    QAction* button = toolbarButton(QStringLiteral("btnLock"));
    if (!accessCodeAccepted()) {
        button->setChecked(ctx_.state.LockSwitch != 0);
        return;
    }
    // Editors apply the lock when they open, so every open one has to go.
    if ((value != 0 ? 1 : 0) != ctx_.state.LockSwitch) CloseCurAllWindows();
    SetLockSwitch(ctx_, value);
    button->setChecked(value != 0);
    menuAction(QStringLiteral("MnuCHBatch"))->setVisible(ctx_.state.LockSwitch == 0);
    ShowCHInfo(channelTableActive_);
}

// --- help ---------------------------------------------------------------------------------

void FrmMain::showHelpContents() {
    const QString book = QString::fromStdString(ctx_.paths.programFolder) + QLatin1Char('/') +
                         QString::fromStdString(HelpBookName(ctx_.state.CurrentLanguage));
    help_->showTopic(book, 0, ctx_.state.CurrentLanguage);
}

void FrmMain::showHelpTopic(int topic) {
    help_->showTopic(QString::fromStdString(ctx_.state.HelpFolder), topic, ctx_.state.CurrentLanguage);
}

} // namespace kx
