#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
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

#include "model/model_names.h"
#include "platform/help_viewer.h"
#include "platform/settings_store.h"
#include "platform/system_info.h"
#include "shell/background.h"
#include "shell/channel_table.h"

namespace kx {

namespace {

// One row of the menu table: object name, text ID, shortcut, help topic, shown at start.
// A row without a name is a separator; a row with a zero text ID opens a menu.
struct MenuRow {
    const char* name;
    int textId;
    const char* key;
    int topic;
    bool shown;
};

struct MenuSpec {
    MenuRow menu;
    std::vector<MenuRow> items;
};

const std::vector<MenuSpec>& MenuTable() {
    static const std::vector<MenuSpec> table{
        {{"mnuFile", 10000, "", 100, true},
         {{"mnuFileNew", 10001, "Ctrl+N", 101, true},
          {"mnuFileOpen", 10002, "Ctrl+O", 102, true},
          {"mnuFileSave", 10003, "", 103, true},
          {"mnuFileSaveAs", 10004, "", 104, true},
          {nullptr, 0, "", 0, true},
          {"mnuFilePrint", 10005, "", 0, true},
          {nullptr, 0, "", 0, true},
          {"mnuFileExit", 10006, "", 105, true}}},
        {{"MnuCHEdit", 10800, "", 900, false},
         {{"MnuCHCut", 10801, "Ctrl+X", 901, true},
          {"MnuCHCopy", 10802, "Ctrl+C", 902, true},
          {"MnuCHPaste", 10803, "Ctrl+V", 903, true},
          {nullptr, 0, "", 0, true},
          {"MnuCHInsert", 10804, "Ctrl+I", 904, true},
          {"MnuCHDelete", 10805, "Del", 905, true},
          {"MnuCHMoveUp", 10806, "Ctrl+U", 906, true},
          {"MnuCHMoveDown", 10807, "Ctrl+D", 907, true}}},
        {{"mnuEdit", 10200, "", 300, true},
         {{"mnuChannelInfo", 10201, "", 3100, true},
          {nullptr, 0, "", 0, true},
          {"mnuOptFeature", 10202, "", 3200, true},
          {"MnuDTMF", 10204, "", 3300, true},
          {"MnuKey", 10208, "", 3400, true},
          {"MnuScan", 10209, "", 3500, true},
          {"MnuAlert", 10210, "", 3600, true},
          {"mnuTestData", 10212, "", 0, false},
          {nullptr, 0, "", 0, true},
          {"mnuEmbeddedMsg", 10206, "", 3700, true},
          {"MnuLocalInfo", 10207, "", 3800, true},
          {"MnuCHBatch", 10211, "", 3900, false}}},
        {{"mnuProgram", 10300, "", 400, true},
         {{"mnuReadFromRadio", 10301, "Ctrl+R", 401, true},
          {"mnuWriteToRadio", 10302, "Ctrl+W", 402, true},
          {"MnuProPassWord", 10303, "Ctrl+P", 403, true}}},
        {{"mnuSet", 10400, "", 500, true},
         {{"mnuComm", 10401, "", 501, true},
          {"mnuLanguage", 10402, "", 502, false},
          {"MnuInit", 10403, "", 503, true},
          {nullptr, 0, "", 0, true},
          {"MnuCHHabits", 10808, "Ctrl+H", 504, true}}},
        {{"mnuView", 10500, "", 600, true},
         {{"mnuTreeView", 10501, "", 601, true},
          {nullptr, 0, "", 0, true},
          {"mnuViewToolbar", 10502, "", 602, true},
          {"mnuViewStatusBar", 10503, "", 603, true}}},
        {{"mnuWindow", 10600, "", 700, true},
         {{"mnuWindowCascade", 10601, "", 701, true},
          {nullptr, 0, "", 0, true},
          {"mnuCloseAll", 10602, "", 702, true}}},
        {{"mnuHelp", 10700, "", 800, true},
         {{"mnuHelpTopic", 10701, "", 801, true},
          {nullptr, 0, "", 0, true},
          {"mnuHelpAbout", 10702, "", 802, true}}},
    };
    return table;
}

// One position of the toolbar: key, tooltip text ID (0: fixed tooltip), icon, fixed text.
struct ToolRow {
    int index;
    const char* key;
    int tipId;
    const char* icon;
    const char* fixedText;
    bool checkable;
};

const std::vector<ToolRow>& ToolTable() {
    static const std::vector<ToolRow> table{
        {1, "NewFile", 11000, "new", "", false},         {2, "OpenFile", 11001, "open", "", false},
        {3, "SaveFile", 11002, "save", "", false},       {5, "Print", 11003, "print", "", false},
        {7, "ReadRadio", 11004, "read", "", false},      {8, "CommSet", 11005, "port", "", false},
        {9, "WriteRadio", 11006, "write", "", false},    {11, "BtnCHCut", 11010, "cut", "", false},
        {12, "BtnCHCopy", 11011, "copy", "", false},     {13, "BtnCHPaste", 11012, "paste", "", false},
        {15, "BtnCHInsert", 11013, "insert", "", false}, {16, "BtnCHDelete", 11014, "delete", "", false},
        {17, "BtnCHMoveUp", 11015, "moveup", "", false}, {18, "BtnCHMoveDown", 11016, "movedown", "", false},
        {20, "About", 11007, "about", "", false},        {22, "btnFactory", 0, "factory", "生产", true},
        {23, "btnLock", 0, "lock", "冻结", true},        {24, "BtnHex", 0, "hex", "显示Eprom", false},
    };
    return table;
}

// The tree pane's drag bar: reports presses, moves and releases in pixels.
class DragBar : public QWidget {
  public:
    explicit DragBar(FrmMain* main, QWidget* parent) : QWidget(parent), main_(main) {
        setObjectName(QStringLiteral("CommandMove"));
        setCursor(Qt::SizeHorCursor);
        setFixedWidth(5);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        lastX_ = qRound(e->globalPosition().x());
        main_->CommandMove_MouseDown();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const int x = qRound(e->globalPosition().x());
        if (main_->moveTree()) main_->CommandMove_MouseMove(x - lastX_);
        lastX_ = x;
    }
    void mouseReleaseEvent(QMouseEvent*) override { main_->CommandMove_MouseUp(); }

  private:
    FrmMain* main_;
    int lastX_ = 0;
};

QIcon LoadIcon(const std::string& programFolder, const char* name) {
    return QIcon(QString::fromStdString(programFolder) + QStringLiteral("/PIC/icons/") + QLatin1String(name) +
                 QStringLiteral(".png"));
}

} // namespace

FrmMain::FrmMain(AppContext& ctx, WindowRegistry& registry, std::unique_ptr<SettingsStore> settings,
                 QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), registry_(registry), settings_(std::move(settings)),
      docCommands_(ctx, *this) {
    setObjectName(QStringLiteral("frmMain"));
    if (!settings_) settings_ = std::make_unique<SettingsStore>(QString::fromStdString(ctx_.state.AppTitle));
    setWindowIcon(QIcon(QString::fromStdString(ctx_.paths.programFolder) + QStringLiteral("/kxr10wlt.png")));
    lastFolder_ = QDir::currentPath();

    dialogs_.open = [](QWidget* parent, const QString& filter) -> std::optional<QString> {
        QFileDialog dlg(parent);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setNameFilter(filter);
        dlg.setDirectory(static_cast<FrmMain*>(parent)->lastFolder_);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return dlg.selectedFiles().first();
    };
    dialogs_.save = [](QWidget* parent, const QString& proposed,
                       const QString& filter) -> std::optional<QString> {
        QFileDialog dlg(parent);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setNameFilter(filter);
        dlg.setDefaultSuffix(QStringLiteral("dat"));
        const QFileInfo info(proposed);
        dlg.setDirectory(info.isAbsolute() ? info.absolutePath()
                                           : static_cast<FrmMain*>(parent)->lastFolder_);
        dlg.selectFile(info.fileName());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return dlg.selectedFiles().first();
    };

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &FrmMain::onSubWindowActivated);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    buildTreePane();
    row->addWidget(Picture1);
    row->addWidget(mdi_, 1);
    setCentralWidget(central);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    help_ = new HelpViewer(this);

    TimerCHEdit.setSingleShot(true);
    TimerCHEdit.setInterval(20);
    connect(&TimerCHEdit, &QTimer::timeout, this, &FrmMain::TimerCHEdit_Timer);
    NewDocTimer.setSingleShot(true);
    NewDocTimer.setInterval(100);
    connect(&NewDocTimer, &QTimer::timeout, this, &FrmMain::NewDocTimer_Timer);
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &FrmMain::updateClock);
    clock_.start();
    updateClock();

    // Load steps 1 to 3: what the state lets the window show.
    const MainVisibility vis = ApplyMainWindowLoad(ctx_.state);
    ctx_.document.FactoryMode = ctx_.state.FactoryMode;
    toolbarButton(QStringLiteral("BtnHex"))->setVisible(vis.BtnHex);
    menuAction(QStringLiteral("mnuLanguage"))->setVisible(vis.mnuLanguage);
    menuAction(QStringLiteral("mnuHelpTopic"))->setVisible(true);
    QAction* factory = toolbarButton(QStringLiteral("btnFactory"));
    QAction* lock = toolbarButton(QStringLiteral("btnLock"));
    factory->setVisible(vis.btnFactory);
    lock->setVisible(vis.btnLock);
    factory->setChecked(vis.btnFactoryPressed);
    lock->setChecked(vis.btnLockPressed);
    menuAction(QStringLiteral("mnuTestData"))->setVisible(vis.mnuTestData);
    menuAction(QStringLiteral("MnuCHBatch"))->setVisible(vis.MnuCHBatch);
    // The separator in front of the switches goes with them.
    toolbarButton(21)->setVisible(vis.btnFactory || vis.BtnHex);

    // Step 4.
    ShowCHInfo(false);
    TimerCHEdit.stop();
    ctx_.state.PendingCHOp = 0;
    moveTree_ = false;
    if (registry_.link.stopLinkTimers) registry_.link.stopLinkTimers(*this);

    // Step 5.
    restoreGeometryFromStore();
}

FrmMain::~FrmMain() = default;

void FrmMain::Form_Load() {
    SetMainTexts();
    LoadTree();
    LoadNewDoc2();
    loaded_ = true;
}

QString FrmMain::text(int id) const {
    return QString::fromStdString(ctx_.language.LangText(id));
}

QString FrmMain::modelDisplayName() const {
    return QString::fromStdString(ModelDisplayName(ctx_.document.ModelCode, ctx_.document.BandText));
}

QString FrmMain::fileFilter() const {
    return text(9001) + QStringLiteral(" (*.dat)");
}

// --- building the view ------------------------------------------------------------------

void FrmMain::buildMenus() {
    for (const MenuSpec& spec : MenuTable()) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(QLatin1String(spec.menu.name));
        m->menuAction()->setObjectName(QLatin1String(spec.menu.name));
        m->menuAction()->setProperty("textId", spec.menu.textId);
        m->menuAction()->setProperty("helpTopic", spec.menu.topic);
        m->menuAction()->setVisible(spec.menu.shown);
        m->installEventFilter(this);
        menus_[QLatin1String(spec.menu.name)] = m;
        actions_[QLatin1String(spec.menu.name)] = m->menuAction();
        for (const MenuRow& item : spec.items) {
            if (!item.name) {
                m->addSeparator();
                continue;
            }
            QAction* a = m->addAction(QString());
            a->setObjectName(QLatin1String(item.name));
            a->setProperty("textId", item.textId);
            a->setProperty("helpTopic", item.topic);
            if (*item.key) a->setShortcut(QKeySequence(QLatin1String(item.key)));
            a->setVisible(item.shown);
            const QString name = QLatin1String(item.name);
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
            actions_[name] = a;
        }
    }
    for (const char* name : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        QAction* a = actions_.at(QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(true);
    }
    windowMenu_ = menus_.at(QStringLiteral("mnuWindow"));
    windowListSeparator_ = windowMenu_->addSeparator();
    windowListSeparator_->setVisible(false);
    connect(windowMenu_, &QMenu::aboutToShow, this, &FrmMain::rebuildWindowMenu);
}

void FrmMain::buildToolbar() {
    tbToolBar = addToolBar(QString());
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setIconSize(QSize(24, 24));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbarSlots_.assign(24, nullptr);
    for (int index = 1; index <= 24; ++index) {
        const auto it = std::find_if(ToolTable().begin(), ToolTable().end(),
                                     [index](const ToolRow& r) { return r.index == index; });
        if (it == ToolTable().end()) {
            QAction* sep = tbToolBar->addSeparator();
            sep->setObjectName(QStringLiteral("Separator%1").arg(index));
            toolbarSlots_[static_cast<std::size_t>(index - 1)] = sep;
            continue;
        }
        QAction* a = tbToolBar->addAction(LoadIcon(ctx_.paths.programFolder, it->icon), QString());
        a->setObjectName(QLatin1String(it->key));
        a->setProperty("key", QLatin1String(it->key));
        a->setProperty("tipId", it->tipId);
        if (*it->fixedText) {
            a->setText(QString::fromUtf8(it->fixedText));
            a->setToolTip(QString::fromUtf8(it->fixedText));
        }
        a->setCheckable(it->checkable);
        // Buttons report by key; a switch has already taken its new pressed state.
        const QString key = QLatin1String(it->key);
        connect(a, &QAction::triggered, this, [this, key] { runCommand(key); });
        toolbarSlots_[static_cast<std::size_t>(index - 1)] = a;
    }
}

void FrmMain::buildTreePane() {
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* outer = new QHBoxLayout(Picture1);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* frame = new QFrame(Picture1);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    auto* header = new QHBoxLayout(frame);
    header->setContentsMargins(6, 2, 2, 2);
    Label1 = new QLabel(frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    header->addWidget(Label1, 1);
    Toolbar1 = new QToolBar(frame);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(12, 12));
    QAction* closePane =
        Toolbar1->addAction(LoadIcon(ctx_.paths.programFolder, "close"), QStringLiteral("×"));
    closePane->setObjectName(QStringLiteral("删除"));
    closePane->setProperty("key", QStringLiteral("删除"));
    closePane->setToolTip(QStringLiteral("关闭"));
    connect(closePane, &QAction::triggered, this, [this] {
        Picture1->setVisible(false);
        menuAction(QStringLiteral("mnuTreeView"))->setChecked(false);
    });
    header->addWidget(Toolbar1);
    column->addWidget(frame);

    TreeView1 = new QTreeWidget(Picture1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setIconSize(QSize(16, 16));
    TreeView1->setRootIsDecorated(true);
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { treeNodeClicked(item); });
    connect(TreeView1, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { treeNodeClicked(item); });
    column->addWidget(TreeView1, 1);
    outer->addLayout(column, 1);

    CommandMove = new DragBar(this, Picture1);
    outer->addWidget(CommandMove);
    // Wide enough for the longest node text of both languages.
    setTreePaneWidth(3300 / kTwipsPerPixel);
}

void FrmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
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
    panels_[0]->setText(QStringLiteral("Status"));
}

void FrmMain::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    panels_[3]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    panels_[4]->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

QAction* FrmMain::menuAction(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* FrmMain::menu(const QString& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* FrmMain::toolbarButton(int index) const {
    if (index < 1 || index > 24) return nullptr;
    return toolbarSlots_[static_cast<std::size_t>(index - 1)];
}

QAction* FrmMain::toolbarButton(const QString& key) const {
    for (QAction* a : toolbarSlots_)
        if (a->objectName() == key) return a;
    return nullptr;
}

QLabel* FrmMain::statusPanel(int panel) const {
    if (panel < 1 || panel > 5) return nullptr;
    return panels_[static_cast<std::size_t>(panel - 1)];
}

// --- geometry -----------------------------------------------------------------------------

void FrmMain::restoreGeometryFromStore() {
    const int left = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainLeft"), 1000);
    const int top = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainTop"), 1000);
    const int width = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainWidth"), 12500);
    const int height = settings_->getInt(QStringLiteral("Settings"), QStringLiteral("MainHeight"), 9500);
    QRect r(left / kTwipsPerPixel, top / kTwipsPerPixel, std::max(width / kTwipsPerPixel, 200),
            std::max(height / kTwipsPerPixel, 150));
    // A geometry stored on a larger or since removed screen must still come up reachable.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        if (!avail.isEmpty()) {
            r.setWidth(std::min(r.width(), avail.width()));
            r.setHeight(std::min(r.height(), avail.height()));
            if (!avail.intersects(r.adjusted(0, 0, -40, -40)) || r.top() < avail.top())
                r.moveTopLeft(avail.topLeft());
        }
    }
    move(r.topLeft());
    resize(r.size());
}

void FrmMain::storeGeometry() {
    if (isMinimized()) return;
    const QRect frame = frameGeometry();
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainLeft"), frame.x() * kTwipsPerPixel);
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainTop"), frame.y() * kTwipsPerPixel);
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainWidth"), width() * kTwipsPerPixel);
    settings_->setInt(QStringLiteral("Settings"), QStringLiteral("MainHeight"), height() * kTwipsPerPixel);
    settings_->sync();
}

// --- texts --------------------------------------------------------------------------------

void FrmMain::SetMainTexts() {
    panels_[2]->setText(text(12008) + QString::number(ctx_.state.ComPortNo));
    panels_[1]->setText(modelDisplayName() + QLatin1Char('[') +
                        QString::fromStdString(ctx_.document.BandText) + QLatin1Char(']'));
    panels_[0]->setText(QStringLiteral("Status"));
    ShowMainTxt();
    LoadBKPic();
    for (auto& [name, action] : actions_) {
        const int id = action->property("textId").toInt();
        if (id > 0) action->setText(text(id));
    }
    for (QAction* a : toolbarSlots_) {
        const int id = a->property("tipId").toInt();
        if (id > 0) {
            a->setText(text(id));
            a->setToolTip(text(id));
        }
    }
    tbToolBar->setWindowTitle(text(10502).remove(QLatin1Char('&')));
}

void FrmMain::ShowMainTxt() {
    const Document& doc = ctx_.document;
    setWindowTitle(QString::fromStdString(CaptionText(
        ctx_.language, ModelDisplayName(doc.ModelCode, doc.BandText), doc.BandText, doc.DocFileName)));
    Label1->setText(modelDisplayName());
    if (TreeView1->topLevelItemCount() > 0) TreeView1->topLevelItem(0)->setText(0, Label1->text());
}

void FrmMain::LoadTree() {
    TreeView1->clear();
    QTreeWidgetItem* root = nullptr;
    const QIcon rootIcon = LoadIcon(ctx_.paths.programFolder, "tree_root");
    const QIcon itemIcon = LoadIcon(ctx_.paths.programFolder, "tree_item");
    for (const TreeNodeSpec& node : TreeNodes(ctx_.state)) {
        auto* item = node.root ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(root);
        item->setData(0, Qt::UserRole, QString::fromStdString(node.key));
        if (node.root) {
            root = item;
            item->setText(0, modelDisplayName());
            item->setIcon(0, rootIcon);
        } else {
            item->setText(0, text(node.textId));
            item->setIcon(0, itemIcon);
        }
    }
    if (root) root->setExpanded(true);
    menuAction(QStringLiteral("MnuDTMF"))->setVisible(true);
    menuAction(QStringLiteral("mnuTestData"))->setVisible(ctx_.state.FactoryMode);
}

void FrmMain::LoadBKPic() {
    const QString file = QString::fromStdString(ctx_.paths.programFolder) + QStringLiteral("/PIC/BK_") +
                         QString::number(ctx_.state.CurrentLanguage) + QStringLiteral(".jpg");
    background_ = TileBackground(QImage(file), size());
    if (background_.isNull())
        mdi_->setBackground(palette().brush(QPalette::Dark));
    else
        mdi_->setBackground(QBrush(QPixmap::fromImage(background_)));
}

void FrmMain::Change_Language() {
    UseToolkitLanguage(ctx_.state.CurrentLanguage);
    SetMainTexts();
    LoadTree();
}

void FrmMain::checkLanguageChange() {
    if (!TakeLanguageChange(ctx_.state)) return;
    Change_Language();
    CloseCurAllWindows();
    showChildWindow(QStringLiteral("frmCommChInfo"), false);
}

// --- child windows -------------------------------------------------------------------------

QWidget* FrmMain::findWindow(const QString& formName) const {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == formName) return sub->widget();
    return nullptr;
}

QWidget* FrmMain::ShowEditorWindow(const QString& formName) {
    return showChildWindow(formName, true);
}

QWidget* FrmMain::showChildWindow(const QString& formName, bool cascade) {
    if (QWidget* open = findWindow(formName)) {
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            if (sub->widget() == open) mdi_->setActiveSubWindow(sub);
        open->setFocus();
        return open;
    }
    if (!registry_.has(formName)) return nullptr;
    QWidget* w = registry_.create(formName, *this);
    if (!w) return nullptr;
    w->setObjectName(formName);
    if (registry_.kind(formName) == WindowKind::Modal) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog) {
            delete w;
            return nullptr;
        }
        if (!dialog->parent()) dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
        dialog->exec();
        delete dialog;
        return nullptr;
    }
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon().isNull() ? windowIcon() : w->windowIcon());
    w->show();
    sub->show();
    mdi_->setActiveSubWindow(sub);
    if (cascade) cascadeWindows();
    return w;
}

void FrmMain::cascadeWindows() {
    mdi_->cascadeSubWindows();
}

// The window runs its own closing (committing what it still edits); unloading is not
// negotiable, so one that refuses to close goes as well.
void FrmMain::unloadSubWindow(QMdiSubWindow* sub) {
    QPointer<QMdiSubWindow> guard(sub);
    sub->close();
    if (!guard) return;
    if (mdi_->subWindowList().contains(sub)) mdi_->removeSubWindow(sub);
    sub->deleteLater();
}

// Program windows that stand beside the main window rather than inside it (the channel
// edit dialog, opened without blocking from the channel table). Modal dialogs are left
// alone: one may be running the very command that closes the windows (a radio read).
std::vector<QWidget*> FrmMain::ownedTopLevelWindows() const {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || w == help_ || !w->isVisible() || w->isModal()) continue;
        if (w->windowModality() != Qt::NonModal) continue;
        const QString name = w->objectName();
        if (!name.startsWith(QLatin1String("frm"), Qt::CaseInsensitive)) continue;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == this) {
                found.push_back(w);
                break;
            }
    }
    return found;
}

void FrmMain::unloadTopLevel(QWidget* w) {
    QPointer<QWidget> guard(w);
    w->close();
    if (guard) w->deleteLater();
}

void FrmMain::CloseCurAllWindows() {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        unloadSubWindow(sub);
    for (QWidget* w : ownedTopLevelWindows())
        unloadTopLevel(w);
    ShowCHInfo(false);
}

void FrmMain::UnloadWindowByName(const QString& formName) {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == formName) unloadSubWindow(sub);
    }
    for (QWidget* w : ownedTopLevelWindows())
        if (w->objectName() == formName) unloadTopLevel(w);
    if (formName == QLatin1String("frmCommChInfo")) ShowCHInfo(false);
}

ChannelTableView* FrmMain::channelTable() const {
    return dynamic_cast<ChannelTableView*>(findWindow(QStringLiteral("frmCommChInfo")));
}

ChannelEditView* FrmMain::channelEditDialog() const {
    if (auto* w = dynamic_cast<ChannelEditView*>(findWindow(QStringLiteral("FrmCHInfoEdit")))) return w;
    // The edit dialog may also be a top-level window of its own.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FrmCHInfoEdit") && w->isVisible())
            if (auto* view = dynamic_cast<ChannelEditView*>(w)) return view;
    return nullptr;
}

void FrmMain::rebuildWindowMenu() {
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
        const QString label =
            (n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n)) + sub->windowTitle();
        QAction* a = windowMenu_->addAction(label);
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] {
            if (mdi_->subWindowList().contains(sub)) mdi_->setActiveSubWindow(sub);
        });
    }
}

void FrmMain::onSubWindowActivated(QMdiSubWindow* sub) {
    // A modal dialog or another application taking the focus is not a change of child
    // window: keep the channel commands as they were.
    if (!sub && !mdi_->subWindowList().isEmpty() && !isActiveWindow()) return;
    const bool table = sub && sub->widget() && sub->widget()->objectName() == QLatin1String("frmCommChInfo");
    ShowCHInfo(table);
}

// --- documents -----------------------------------------------------------------------------

void FrmMain::LoadNewDoc() {
    ctx_.document.ClosingForNewDoc = true;
    CloseCurAllWindows();
    ctx_.document.ClosingForNewDoc = false;
    NewDocTimer.start();
}

void FrmMain::NewDocTimer_Timer() {
    NewDocTimer.stop();
    ResetDocument(ctx_);
    SetMainTexts();
    showChildWindow(QStringLiteral("frmCommChInfo"), false);
    ShowMainTxt();
    cascadeWindows();
}

void FrmMain::LoadNewDoc2() {
    ResetDocument(ctx_);
    SetMainTexts();
    showChildWindow(QStringLiteral("frmCommChInfo"), false);
    ShowMainTxt();
}

// The file dialogs start where the document lives, also for a file named on the command line.
void FrmMain::rememberDocumentFolder() {
    const QFileInfo doc(QString::fromStdString(ctx_.document.DocFileName));
    if (doc.isAbsolute() && doc.dir().exists()) lastFolder_ = doc.absolutePath();
}

void FrmMain::documentSaved() {
    rememberDocumentFolder();
    ShowMainTxt();
}

void FrmMain::documentLoaded() {
    rememberDocumentFolder();
    showChildWindow(QStringLiteral("frmCommChInfo"), false);
    ShowMainTxt();
    Change_Language();
    cascadeWindows();
}

std::optional<std::string> FrmMain::chooseOpenFile() {
    if (!dialogs_.open) return std::nullopt;
    const std::optional<QString> path = dialogs_.open(this, fileFilter());
    if (!path) return std::nullopt;
    lastFolder_ = QFileInfo(*path).absolutePath();
    return path->toStdString();
}

std::optional<std::string> FrmMain::chooseSaveFile(const std::string& proposed) {
    if (!dialogs_.save) return std::nullopt;
    const std::optional<QString> path = dialogs_.save(this, QString::fromStdString(proposed), fileFilter());
    if (!path) return std::nullopt;
    lastFolder_ = QFileInfo(*path).absolutePath();
    return path->toStdString();
}

// --- events --------------------------------------------------------------------------------

void FrmMain::closeEvent(QCloseEvent* event) {
    // The geometry is kept even when the user then decides to stay.
    storeGeometry();
    if (!docCommands_.ConfirmClose()) {
        event->ignore();
        return;
    }
    if (registry_.link.closePort) registry_.link.closePort(*this);
    WriteSettingFlags(ctx_.paths, ctx_.document.SetFlags);
    // Numbers were handled with "." throughout without touching the user's locale, so
    // there is no separator to put back.
    TimerCHEdit.stop();
    NewDocTimer.stop();
    CloseCurAllWindows();
    if (help_) help_->close();
    event->accept();
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (registry_.link.stopLinkTimers) registry_.link.stopLinkTimers(*this);
    LoadBKPic();
}

void FrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && loaded_) checkLanguageChange();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // F1 on a highlighted menu item opens its help topic.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* m = qobject_cast<QMenu*>(watched)) {
            QAction* active = m->activeAction();
            const int topic = (active ? active : m->menuAction())->property("helpTopic").toInt();
            if (topic > 0) {
                m->close();
                showHelpTopic(topic);
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- the drag bar ---------------------------------------------------------------------------

void FrmMain::setTreePaneWidth(int pixels) {
    Picture1->setFixedWidth(pixels);
}

void FrmMain::CommandMove_MouseDown() {
    moveTree_ = true;
}
void FrmMain::CommandMove_MouseUp() {
    moveTree_ = false;
}

void FrmMain::CommandMove_MouseMove(int dxPixels) {
    if (!moveTree_) return;
    const int newWidthTwips = (Picture1->width() + dxPixels) * kTwipsPerPixel;
    const int innerWidthTwips = centralWidget()->width() * kTwipsPerPixel;
    if (newWidthTwips < 300 || newWidthTwips > innerWidthTwips) return;
    setTreePaneWidth(Picture1->width() + dxPixels);
}

} // namespace kx
