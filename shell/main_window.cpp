/*
 * Builds and runs the main window: a fixed-width command tree beside an MDI area, plus the menus,
 * toolbar and five-panel status bar made by commands_. The constructor creates the helpers (window
 * manager, document flows, mode switches, channel-plan and undo commands) and hands each of them
 * lambdas that call back into this window, so they share ctx_ and notifier_ with it. After the
 * constructor, setLinkHooks may plug in the radio link, and load() must run once before the window
 * is shown. Most menu commands forward to documentCommands(), a link_ hook or windows_. Channel
 * operations are queued through ctx_.state.PendingCHOp and run from a single-shot timer.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "linkui/password_dialog.h"
#include "model/model_names.h"
#include "platform/help_viewer.h"
#include "platform/system_info.h"
#include "shell/background.h"
#include "shell/compare_dialog.h"
#include "shell/shell_dialogs.h"
#include "storage/backups.h"
#include "widgets/ui_text.h"

namespace kx {

namespace {

// The tree pane's drag bar: reports presses, moves and releases in pixels.
class DragBar : public QWidget {
  public:
    // The bar sits at the tree pane's right edge; the 5-pixel fixed width keeps it a thin grab
    // strip.
    explicit DragBar(FrmMain* main, QWidget* parent) : QWidget(parent), main_(main) {
        setObjectName(QStringLiteral("treeResizeBar"));
        setCursor(Qt::SizeHorCursor);
        setFixedWidth(5);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // Global coordinates are used because the bar moves along with the pane it widens, so a
        // local x would shift under the cursor.
        lastX_ = qRound(e->globalPosition().x());
        main_->beginTreeResize();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const int x = qRound(e->globalPosition().x());
        // Each move reports only the step since the previous event: a press at x 100 and a move to
        // 108 call moveTreeResize(8), and the next step is measured from 108.
        if (main_->resizingTree()) main_->moveTreeResize(x - lastX_);
        lastX_ = x;
    }
    // Any button's release ends the resize, even though only a left press starts one.
    void mouseReleaseEvent(QMouseEvent*) override { main_->endTreeResize(); }

  private:
    FrmMain* main_;
    int lastX_ = 0;
};

// Icons are read from PIC/icons under the program folder.
QString IconFolder(const AppContext& ctx) {
    return QString::fromStdString(ctx.paths.programFolder) + QStringLiteral("/PIC/icons");
}

} // namespace

FrmMain::FrmMain(AppContext& ctx, const WindowRegistry& registry, std::unique_ptr<SettingsStore> settings,
                 QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), registry_(registry), settings_(std::move(settings)), commands_(*this) {
    setObjectName(QStringLiteral("frmMain"));
    // When no settings store is passed in, one keyed by the application title is made.
    if (!settings_) settings_ = std::make_unique<SettingsStore>(QString::fromStdString(ctx_.state.AppTitle));
    setWindowIcon(QIcon(QString::fromStdString(ctx_.paths.programFolder) + QStringLiteral("/kxr10wlt.png")));
    // The document reports changes to the notifier; the destructor clears this link before the
    // notifier goes away.
    ctx_.document.setObserver(&notifier_.documentObserver());

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // buildTreePane creates treePane_, so it must run before the pane is added to the row.
    buildTreePane();
    row->addWidget(treePane_);
    // Stretch 1 gives the MDI area all the spare width, while the tree pane keeps the fixed width
    // it set itself.
    row->addWidget(mdi_, 1);
    setCentralWidget(central);

    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The menus, actions and toolbar buttons exist only after build; the menuAction, menu and
    // toolbarButton calls below depend on this.
    commands_.build(menuBar(), toolbar_, IconFolder(ctx_), this);
    // The View menu's check mark follows the toolbar however it was hidden.
    connect(toolbar_, &QToolBar::visibilityChanged, this, [this](bool shown) {
        // While the main window itself is hidden, the toolbar's visibility follows it rather than
        // the user's choice, so the check mark is left alone.
        if (!isVisible()) return;
        menuAction(QStringLiteral("mnuViewToolbar"))->setChecked(shown);
    });
    windowMenu_ = commands_.menu(QStringLiteral("mnuWindow"));
    // The hidden separator marks where the list of open windows starts; rebuildWindowMenu replaces
    // everything after it.
    windowListSeparator_ = windowMenu_->addSeparator();
    windowListSeparator_->setVisible(false);
    connect(windowMenu_, &QMenu::aboutToShow, this, &FrmMain::rebuildWindowMenu);
    buildStatusBar();
    help_ = new HelpViewer(this);

    WindowManager::Parts windowParts;
    windowParts.mdi = mdi_;
    windowParts.mainWindow = this;
    windowParts.showHelpTopic = [this](int topic) { showHelpTopic(topic); };
    windowParts.setCommandEnabled = [this](const QString& name, bool on) { commands_.setEnabled(name, on); };
    windowParts.channelPopupMenu = [this](QWidget* parent) { return commands_.channelPopupMenu(parent); };
    // The window manager is given lambdas into commands_ and help, so it is created only after
    // both exist.
    windows_ = std::make_unique<WindowManager>(ctx_, notifier_, registry_, windowParts, this);
    // The active form decides whether the channel commands apply, so the rules are reapplied each
    // time it changes.
    connect(windows_.get(), &WindowManager::activeFormChanged, this, [this] { applyCommandRules(); });

    DocumentFlows::Parts docParts;
    docParts.mainWindow = this;
    docParts.fileFilter = [this] { return text(9001) + QStringLiteral(" (*.dat)"); };
    docParts.refreshTexts = [this] { ShowMainTxt(); };
    // The hook is read when called, so it also works when setLinkHooks arrives after construction.
    docParts.stopRadioInfoRead = [this] {
        if (link_.stopRadioInfoRead) link_.stopRadioInfoRead();
    };
    documents_ = std::make_unique<DocumentFlows>(ctx_, *windows_, notifier_, docParts, this);

    switches_ = std::make_unique<ModeSwitches>(ctx_, notifier_, *windows_);
    switches_->setAskAccessCode([this] { return askAccessCode(); });
    plans_ = std::make_unique<ChannelPlanCommands>(
        ctx_, ChannelPlanCommands::Parts{this, [this] { return windows_->commitOpenEditors(); },
                                         [this] { return documents_->folder(); }, StandardFileDialogs()});

    UndoCommands::Parts undoParts;
    undoParts.commitEditors = [this] { return windows_->commitOpenEditors(); };
    undoParts.setEnabled = [this](bool canUndo, bool canRedo) {
        commands_.setEnabled(QStringLiteral("mnuEditUndo"), canUndo);
        commands_.setEnabled(QStringLiteral("mnuEditRedo"), canRedo);
    };
    undo_ = std::make_unique<UndoCommands>(ctx_.document, notifier_, undoParts, this);
    // Nothing can be undone or redone yet, so both commands start disabled.
    undoParts.setEnabled(false, false);

    channelOpTimer_.setSingleShot(true);
    // The 20 ms delay lets the menu or button that queued an operation finish before it runs.
    channelOpTimer_.setInterval(20);
    connect(&channelOpTimer_, &QTimer::timeout, this, &FrmMain::runChannelOp);
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &FrmMain::updateClock);
    clock_.start();
    // Filled at once, so the date and time panels are not blank for the first second.
    updateClock();

    // Load steps 1 to 4: what the state lets the window show.
    ApplyMainWindowLoad(ctx_);
    // The two toolbar toggles start out showing the switches already held in the state.
    toolbarButton(QStringLiteral("btnFactory"))->setChecked(ctx_.state.FactorySwitch != 0);
    toolbarButton(QStringLiteral("btnLock"))->setChecked(ctx_.state.LockSwitch != 0);
    // Any channel operation left pending in the state is dropped, so none can run without being
    // queued again.
    ctx_.state.PendingCHOp = 0;
    // switches_ exists by now, so batchShown contributes to the first rule set.
    applyCommandRules();

    // Step 5.
    restoreGeometryFromStore();
}

FrmMain::~FrmMain() {
    ctx_.document.setObserver(nullptr);
}

// Texts come before the tree, and the first document loads last; loaded_ is set only at the end so
// that changeEvent ignores activations that happen before this.
void FrmMain::load() {
    SetMainTexts();
    LoadTree();
    documents_->loadFirstDocument();
    loaded_ = true;
}

void FrmMain::setLinkHooks(LinkHooks hooks) {
    link_ = std::move(hooks);
    // A portText hook can change how the port panel reads, so the panel is redrawn at once.
    showPortNumber();
}

QString FrmMain::text(int id) const {
    return LangQ(ctx_.language, id);
}

QString FrmMain::modelDisplayName() const {
    return QString::fromStdString(ModelDisplayName(ctx_.document.ModelCode, ctx_.document.BandText));
}

void FrmMain::applyCommandRules() {
    CommandState s;
    // The null checks let the rules be computed even before windows_ or switches_ exist.
    const QString active = windows_ ? windows_->activeForm() : QString();
    // Two forms count as channel windows; any other active form, or none at all, leaves the flag
    // false.
    s.channelWindowActive =
        active == QLatin1String("frmCommChInfo") || active == QLatin1String("FrmCHInfoEdit");
    s.lockOn = ctx_.state.LockSwitch != 0;
    s.factoryMode = ctx_.document.FactoryMode;
    s.factoryMarker = ctx_.state.FactoryMarker;
    s.developer = IsDeveloperWorkstation(ctx_.state.ComputerName);
    s.batchShown = switches_ && switches_->batchShown();
    commands_.applyRules(s);
}

// --- building the view ------------------------------------------------------------------

void FrmMain::buildTreePane() {
    treePane_ = new QWidget(this);
    treePane_->setObjectName(QStringLiteral("treePane"));
    auto* outer = new QHBoxLayout(treePane_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* frame = new QFrame(treePane_);
    frame->setObjectName(QStringLiteral("treeHeader"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    auto* header = new QHBoxLayout(frame);
    header->setContentsMargins(6, 2, 2, 2);
    treeTitle_ = new QLabel(frame);
    treeTitle_->setObjectName(QStringLiteral("treeTitle"));
    QFont bold = treeTitle_->font();
    bold.setBold(true);
    treeTitle_->setFont(bold);
    header->addWidget(treeTitle_, 1);
    auto* paneTools = new QToolBar(frame);
    paneTools->setObjectName(QStringLiteral("treePaneTools"));
    paneTools->setIconSize(QSize(12, 12));
    QAction* closePane =
        paneTools->addAction(QIcon(IconFolder(ctx_) + QStringLiteral("/close.png")), QStringLiteral("×"));
    closePane->setObjectName(QStringLiteral("closeTreePane"));
    // Closing the pane from its own button also unchecks the menu item, so the two stay in step.
    connect(closePane, &QAction::triggered, this, [this] {
        setTreePaneShown(false);
        menuAction(QStringLiteral("mnuTreeView"))->setChecked(false);
    });
    header->addWidget(paneTools);
    column->addWidget(frame);

    tree_ = new QTreeWidget(treePane_);
    tree_->setObjectName(QStringLiteral("treeView"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setIconSize(QSize(16, 16));
    tree_->setRootIsDecorated(true);
    // One click opens; a double click (which also clicks) must not run the command twice,
    // and Enter on a node opens it as well.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { treeNodeActivated(item); });
    // The filter lets Enter and Return on the tree open the current node (see eventFilter).
    tree_->installEventFilter(this);
    column->addWidget(tree_, 1);
    outer->addLayout(column, 1);

    outer->addWidget(new DragBar(this, treePane_));
    // Wide enough for the longest node text of both languages.
    treePane_->setFixedWidth(Twips(3300));
}

void FrmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    // Panels are named Panel1 to Panel5 but sit at indices 0 to 4 in panels_; only the first
    // stretches, and the rest are permanent widgets on the right.
    for (int i = 1; i <= 5; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        panels_.push_back(label);
        if (i == 1)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
    }
}

void FrmMain::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    // Panels 4 and 5 hold the date and time; the clock timer refreshes them every second.
    panels_[3]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    panels_[4]->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

QLabel* FrmMain::statusPanel(int panel) const {
    // The panel number is 1-based: statusPanel(3) returns panels_[2], the port panel, and 0 or 6
    // return null.
    if (panel < 1 || panel > 5) return nullptr;
    return panels_[static_cast<std::size_t>(panel - 1)];
}

void FrmMain::showPortNumber() {
    const int port = ctx_.state.ComPortNo;
    // Without a portText hook, the panel shows text 12008 followed by the bare number; port 3 ends
    // in "3".
    panels_[2]->setText(link_.portText ? link_.portText(port) : text(12008) + QString::number(port));
}

// --- geometry -----------------------------------------------------------------------------

void FrmMain::restoreGeometryFromStore() {
    // Positions and sizes are stored as PixelsToTwips values and read back through Twips, with
    // these defaults used when a key is missing.
    const int left = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainLeft"), 1000);
    const int top = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainTop"), 1000);
    const int width = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainWidth"), 12500);
    const int height = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainHeight"), 9500);
    // However small the stored values are, the window comes up at least 200 by 150 pixels.
    QRect r(Twips(left), Twips(top), std::max(Twips(width), 200), std::max(Twips(height), 150));
    // A geometry stored on a larger or since removed screen must still come up reachable.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        if (!avail.isEmpty()) {
            // The window is first shrunk to fit the available screen area.
            r.setWidth(std::min(r.width(), avail.width()));
            r.setHeight(std::min(r.height(), avail.height()));
            // The right and bottom edges are pulled in by 40 pixels, so a window showing only a
            // thin strip goes back to the top-left. For example, left -1900 with width 1920 on a
            // screen starting at 0 fails the test and is moved. A window whose top is above the
            // screen is moved the same way.
            if (!avail.intersects(r.adjusted(0, 0, -40, -40)) || r.top() < avail.top())
                r.moveTopLeft(avail.topLeft());
        }
    }
    move(r.topLeft());
    resize(r.size());
}

void FrmMain::storeGeometry() {
    // A minimized window's geometry is not the size the user chose, so nothing is stored.
    if (isMinimized()) return;
    // The position is the frame's and the size is the client area's, which is what move() and
    // resize() take back on restore.
    const QRect frame = frameGeometry();
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainLeft"), PixelsToTwips(frame.x()));
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainTop"), PixelsToTwips(frame.y()));
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainWidth"), PixelsToTwips(width()));
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainHeight"), PixelsToTwips(height()));
    // sync writes the values out straight away rather than at some later point.
    settings_->sync();
}

// --- texts --------------------------------------------------------------------------------

void FrmMain::SetMainTexts() {
    showPortNumber();
    panels_[0]->setText(text(12014));
    ShowMainTxt();
    LoadBKPic();
    commands_.relabel([this](int id) { return text(id); });
    // The '&' mnemonic markers of the menu text are stripped for the toolbar's title.
    toolbar_->setWindowTitle(text(10502).remove(QLatin1Char('&')));
}

void FrmMain::ShowMainTxt() {
    const Document& doc = ctx_.document;
    setWindowTitle(QString::fromStdString(CaptionText(
        ctx_.language, ModelDisplayName(doc.ModelCode, doc.BandText), doc.BandText, doc.DocFileName)));
    treeTitle_->setText(modelDisplayName());
    panels_[1]->setText(modelDisplayName() + QLatin1Char('[') + QString::fromStdString(doc.BandText) +
                        QLatin1Char(']'));
    // The root node is renamed only once LoadTree has created it.
    if (tree_->topLevelItemCount() > 0) tree_->topLevelItem(0)->setText(0, modelDisplayName());
}

void FrmMain::LoadTree() {
    // The root node stays; its children follow the command table and the state.
    QTreeWidgetItem* root = tree_->topLevelItemCount() > 0 ? tree_->topLevelItem(0) : nullptr;
    if (!root) {
        root = new QTreeWidgetItem(tree_);
        // The key "N0" marks the root, which treeNodeActivated ignores.
        root->setData(0, Qt::UserRole, QStringLiteral("N0"));
        root->setIcon(0, QIcon(IconFolder(ctx_) + QStringLiteral("/tree_root.png")));
    }
    // takeChildren detaches the old nodes and qDeleteAll frees them.
    qDeleteAll(root->takeChildren());
    root->setText(0, modelDisplayName());
    // The nodes depend on the command state passed here, which is why factorySwitch calls LoadTree
    // after applyCommandRules.
    commands_.fillTree(
        root, QIcon(IconFolder(ctx_) + QStringLiteral("/tree_item.png")), [this](int id) { return text(id); },
        commands_.state());
    root->setExpanded(true);
}

void FrmMain::LoadBKPic() {
    // The picture is chosen by language number: language 2 reads PIC/BK_2.jpg.
    const QString file = QString::fromStdString(ctx_.paths.programFolder) + QStringLiteral("/PIC/BK_") +
                         QString::number(ctx_.state.CurrentLanguage) + QStringLiteral(".jpg");
    // The picture is tiled to the window's current size, and resizeEvent redoes this; a missing or
    // unreadable file gives a null image and falls back to the palette's dark brush.
    background_ = TileBackground(QImage(file), size());
    if (background_.isNull())
        mdi_->setBackground(palette().brush(QPalette::Dark));
    else
        mdi_->setBackground(QBrush(QPixmap::fromImage(background_)));
}

// The toolkit language is switched first so that texts drawn afterwards use it; the other windows
// are told last.
void FrmMain::Change_Language() {
    UseToolkitLanguage(ctx_.state.CurrentLanguage);
    SetMainTexts();
    LoadTree();
    notifier_.notifyLanguage();
}

void FrmMain::checkLanguageChange() {
    // The window is relabelled only when TakeLanguageChange reports a change.
    if (!TakeLanguageChange(ctx_.state)) return;
    Change_Language();
}

// --- commands ------------------------------------------------------------------------------

void FrmMain::newFromMenu() {
    documentCommands().NewFromMenu();
}
void FrmMain::newFromToolbar() {
    documentCommands().NewFromToolbar();
}
void FrmMain::openFile() {
    documentCommands().Open();
}
void FrmMain::openBackup() {
    documents_->openFromFolder(QString::fromStdString(BackupFolderOfEnvironment()));
}
void FrmMain::saveFile() {
    documentCommands().Save();
}
void FrmMain::saveFileAs() {
    documentCommands().SaveAs();
}

void FrmMain::readRadioInfo() {
    // The window shows the last read only; a new read replaces it.
    windows_->closeWindow(QStringLiteral("FrmRadioInfo"));
    if (link_.readRadioInfo) link_.readRadioInfo();
}

void FrmMain::openBatchSet() {
    // If committing the open editors fails, the batch window does not open.
    if (!windows_->commitOpenEditors()) return;
    windows_->showWindow(QStringLiteral("FrmCHBatch"), true);
}

void FrmMain::readFromRadio() {
    if (link_.readFromRadio) link_.readFromRadio();
}

void FrmMain::writeToRadio() {
    if (link_.writeToRadio) link_.writeToRadio();
}

void FrmMain::passwordDialog() {
    // Without a link hook, the registered password window is shown instead.
    if (link_.passwordDialog)
        link_.passwordDialog();
    else
        windows_->showWindow(QStringLiteral("FrmPassWord"), true);
}

void FrmMain::portDialog() {
    if (link_.portDialog)
        link_.portDialog();
    else
        windows_->showWindow(QStringLiteral("FrmSetComm"), true);
    // The dialog may have chosen another port.
    showPortNumber();
}

void FrmMain::languageDialog() {
    FrmLanguage dialog(ctx_.language, ctx_.state.CurrentLanguage, this);
    // The choice is applied only on OK, while the check below runs either way.
    if (dialog.exec() == QDialog::Accepted) ApplyLanguageChoice(ctx_, dialog.chosenLanguage());
    // Relabelling waits for the main window to be active again, which it may already be.
    checkLanguageChange();
}

void FrmMain::queueChannelOp(int code) {
    // Codes with no operation are dropped before anything is committed.
    if (ChannelOpFor(code) == ChannelOp::None) return;
    // What is being typed belongs to the channel before the operation moves it.
    if (!windows_->commitOpenEditors()) return;
    // A second command before the tick replaces the first.
    ctx_.state.PendingCHOp = code;
    channelOpTimer_.start();
}

// TimerCHEdit: the operation runs after the menu or button that asked for it has finished.
void FrmMain::runChannelOp() {
    // Stopping the timer covers a direct call that comes before the timer fires.
    channelOpTimer_.stop();
    const ChannelOp op = ChannelOpFor(ctx_.state.PendingCHOp);
    // The code is cleared before the operation runs, so a code queued during it is kept for the
    // next tick.
    ctx_.state.PendingCHOp = 0;
    if (op == ChannelOp::None) return;
    if (op == ChannelOp::Habits) {
        const Integer before = ctx_.document.Habits.UseOffset;
        windows_->showWindow(QStringLiteral("FrmHabits"), false);
        // Habits are reported as changed only when UseOffset differs after the window call.
        if (ctx_.document.Habits.UseOffset != before)
            ctx_.document.observer().settingsChanged(SettingsRecord::Habits);
        return;
    }
    const auto& handler = registry_.channelOpHandler();
    // With no handler registered, the operation does nothing.
    if (!handler) return;
    handler(windows_->editorContext(), static_cast<int>(op));
    // After operations that need it, the document's group references are rebuilt.
    if (RefreshesGroupRefs(op)) ctx_.document.RefreshGroupRefs();
}

void FrmMain::setTreePaneShown(bool shown) {
    treePane_->setVisible(shown);
}

void FrmMain::setToolbarShown(bool shown) {
    toolbar_->setVisible(shown);
}

void FrmMain::setStatusBarShown(bool shown) {
    statusBar()->setVisible(shown);
}

void FrmMain::showHelpContents() {
    // Contents open the language's help book from the program folder at topic 0; single topics
    // come from HelpFolder instead.
    const QString book = QString::fromStdString(ctx_.paths.programFolder) + QLatin1Char('/') +
                         QString::fromStdString(HelpBookName(ctx_.state.CurrentLanguage));
    help_->showTopic(book, 0, ctx_.state.CurrentLanguage);
}

void FrmMain::showHelpTopic(int topic) {
    help_->showTopic(QString::fromStdString(ctx_.state.HelpFolder), topic, ctx_.state.CurrentLanguage);
}

std::optional<std::string> FrmMain::askAccessCode() {
    // A link hook answers first; otherwise the password dialog opens in access-code mode, fills
    // entry, and Cancel yields no value.
    if (link_.askAccessCode) return link_.askAccessCode();
    std::string entry;
    FrmPassWord dialog(ctx_.language, entry, true, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return entry;
}

void FrmMain::factorySwitch(bool pressed) {
    // SetFactoryMode returns the mode that actually resulted, so a refused switch leaves the
    // button unchecked; the tree is rebuilt because its nodes follow the rules.
    const bool on = switches_->SetFactoryMode(pressed ? 1 : 0);
    toolbarButton(QStringLiteral("btnFactory"))->setChecked(on);
    applyCommandRules();
    LoadTree();
}

void FrmMain::lockSwitch(bool pressed) {
    // Lock mode changes the rules but not the tree, so LoadTree is not needed here.
    const bool on = switches_->SetLockMode(pressed ? 1 : 0);
    toolbarButton(QStringLiteral("btnLock"))->setChecked(on);
    applyCommandRules();
}

void FrmMain::undoChange() {
    undo_->undo();
}

void FrmMain::redoChange() {
    undo_->redo();
}

void FrmMain::compareWithFile() {
    if (!windows_->commitOpenEditors()) return;
    CompareWithFile(ctx_, this, documents_->folder(), StandardFileDialogs().open);
}

void FrmMain::compareWithRadio() {
    // Edits being typed are committed before the comparison so they count in it.
    if (!windows_->commitOpenEditors()) return;
    if (link_.compareWithRadio) link_.compareWithRadio();
}

void FrmMain::importChannels() {
    plans_->importChannels();
}

void FrmMain::exportChannels() {
    plans_->exportChannels();
}

void FrmMain::treeNodeActivated(QTreeWidgetItem* item) {
    if (!item) return;
    // A node's command key is stored under Qt::UserRole by LoadTree and fillTree.
    const QString key = item->data(0, Qt::UserRole).toString();
    if (key == QLatin1String("N0")) return;
    runCommand(key);
}

void FrmMain::rebuildWindowMenu() {
    // Everything after the separator belongs to the old window list; deletion is deferred to the
    // event loop because this runs inside the menu's aboutToShow.
    const QList<QAction*> all = windowMenu_->actions();
    const qsizetype start = all.indexOf(windowListSeparator_);
    for (qsizetype i = start + 1; i < all.size(); ++i) {
        windowMenu_->removeAction(all[i]);
        all[i]->deleteLater();
    }
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    windowListSeparator_->setVisible(!subs.isEmpty());
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        ++n;
        // Windows 1 to 9 get an '&' mnemonic, such as "&3 Title"; the tenth reads "10 Title".
        const QString label =
            (n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n)) + sub->windowTitle();
        QAction* a = windowMenu_->addAction(label);
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] {
            // The window may have closed since the menu was built, so it is activated only if it
            // is still open.
            if (mdi_->subWindowList().contains(sub)) mdi_->setActiveSubWindow(sub);
        });
    }
}

// --- events --------------------------------------------------------------------------------

void FrmMain::closeEvent(QCloseEvent* event) {
    // The geometry is kept even when the user then decides to stay.
    storeGeometry();
    // If the user cancels the close, the window stays open with the geometry already stored.
    if (!documentCommands().ConfirmClose()) {
        event->ignore();
        return;
    }
    // Shutdown runs in order: the port closes, the setting flags are written, and the timer stops
    // so no queued operation runs; then the windows and help close.
    if (link_.closePort) link_.closePort();
    WriteSettingFlags(ctx_.paths, ctx_.document.SetFlags);
    channelOpTimer_.stop();
    windows_->closeAll();
    if (help_) help_->close();
    event->accept();
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The background is tiled again for every new size.
    LoadBKPic();
}

void FrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Activations before load() has finished are ignored.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && loaded_) {
        windows_->mainWindowActivated();
        checkLanguageChange();
    }
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; every other event goes to the base class.
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // F1 on a highlighted menu item opens its help topic.
    if (key == Qt::Key_F1) {
        if (auto* m = qobject_cast<QMenu*>(watched)) {
            QAction* active = m->activeAction();
            // The help topic comes from the highlighted action, or from the menu's own action if
            // none is highlighted. F1 in a menu is consumed even when no topic is set.
            const int topic = (active ? active : m->menuAction())->property("helpTopic").toInt();
            if (topic > 0) {
                m->close();
                showHelpTopic(topic);
            }
            return true;
        }
    }
    // Enter and Return on the tree open the current node, as a click does.
    if (watched == tree_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        treeNodeActivated(tree_->currentItem());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::moveTreeResize(int dxPixels) {
    if (!resizingTree_) return;
    // Both limits are checked in twips: below 300 or wider than the central widget, the step is
    // ignored and the pane keeps its width.
    const int newWidthTwips = PixelsToTwips(treePane_->width() + dxPixels);
    const int innerWidthTwips = PixelsToTwips(centralWidget()->width());
    if (newWidthTwips < 300 || newWidthTwips > innerWidthTwips) return;
    // An accepted step is applied in pixels, keeping the pane's width fixed at the new value.
    treePane_->setFixedWidth(treePane_->width() + dxPixels);
}

} // namespace kx
