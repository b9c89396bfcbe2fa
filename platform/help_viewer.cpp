#include "platform/help_viewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace kx {

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    resize(820, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tools_ = new QToolBar(this);
    tools_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools_->setIconSize(QSize(16, 16));
    contents_ = tools_->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QString());
    contents_->setCheckable(true);
    contents_->setChecked(true);
    tools_->addSeparator();
    back_ = tools_->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString());
    forward_ = tools_->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString());
    home_ = tools_->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString());
    layout->addWidget(tools_);

    split_ = new QSplitter(this);
    toc_ = new QListWidget(split_);
    toc_->setObjectName(QStringLiteral("HelpContents"));
    browser_ = new QTextBrowser(split_);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(false); // links are followed here so missing pages get the note
    split_->addWidget(toc_);
    split_->addWidget(browser_);
    split_->setStretchFactor(1, 1);
    split_->setSizes({200, 620});
    layout->addWidget(split_, 1);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home_, &QAction::triggered, this, &HelpViewer::goHome);
    connect(contents_, &QAction::toggled, toc_, &QWidget::setVisible);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.isLocalFile()) current_ = url.toLocalFile();
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) return;
        if (url.isLocalFile() || url.isRelative()) {
            const QUrl resolved = browser_->source().resolved(url);
            if (!url.fragment().isEmpty() && resolved.toLocalFile() == current_) {
                browser_->scrollToAnchor(url.fragment());
                return;
            }
            openPage(resolved.toLocalFile(), true);
        }
    });
    connect(toc_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openPage(item->data(Qt::UserRole).toString(), true); });
    connect(toc_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openPage(item->data(Qt::UserRole).toString(), true); });
    relabel(1);
}

void HelpViewer::relabel(int language) {
    language_ = language;
    const bool zh = language == 2;
    setWindowTitle(zh ? QStringLiteral("帮助") : QStringLiteral("Help"));
    contents_->setText(zh ? QStringLiteral("目录") : QStringLiteral("Contents"));
    back_->setText(zh ? QStringLiteral("后退") : QStringLiteral("Back"));
    forward_->setText(zh ? QStringLiteral("前进") : QStringLiteral("Forward"));
    home_->setText(zh ? QStringLiteral("主页") : QStringLiteral("Home"));
}

void HelpViewer::showTopic(const QString& bookFolder, int topic, int language) {
    relabel(language);
    if (bookFolder != book_) {
        book_ = bookFolder;
        browser_->clearHistory();
        loadContents();
    }
    const QString page =
        topic > 0 ? QString::number(topic) + QStringLiteral(".html") : QStringLiteral("index.html");
    openPage(QDir(book_).filePath(page), true);
    show();
    raise();
    activateWindow();
}

void HelpViewer::goHome() {
    openPage(QDir(book_).filePath(QStringLiteral("index.html")), true);
}

// The table of contents is the list of links of the book's index page, in their order.
void HelpViewer::loadContents() {
    toc_->clear();
    QFile index(QDir(book_).filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::ReadOnly)) return;
    const QString html = QString::fromUtf8(index.readAll());
    static const QRegularExpression link(
        QStringLiteral("<a\\s+[^>]*href=\"([^\"#:]+\\.html)\"[^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    auto it = link.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        QString title = m.captured(2);
        title.remove(tags);
        title = title.simplified();
        if (title.isEmpty()) continue;
        auto* item = new QListWidgetItem(title, toc_);
        item->setData(Qt::UserRole, QDir(book_).filePath(m.captured(1)));
    }
}

void HelpViewer::openPage(const QString& file, bool record) {
    Q_UNUSED(record);
    if (QFileInfo(file).isFile()) {
        missing_ = false;
        browser_->setSource(QUrl::fromLocalFile(file));
        current_ = file;
        for (int i = 0; i < toc_->count(); ++i) {
            if (QFileInfo(toc_->item(i)->data(Qt::UserRole).toString()) == QFileInfo(file)) {
                toc_->setCurrentRow(i);
                break;
            }
        }
        return;
    }
    // A missing page must not leave the user with an empty window and no way on.
    missing_ = true;
    current_ = file;
    const bool zh = language_ == 2;
    const QString heading =
        zh ? QStringLiteral("暂无此帮助页") : QStringLiteral("This help page is not available");
    const QString body =
        zh ? QStringLiteral("所需的帮助页未随本程序安装。请使用左侧目录或“主页”按钮查看其他帮助内容。")
           : QStringLiteral("The page you asked for is not installed with this program. Use the "
                            "contents on the left or the Home button to find other help.");
    browser_->setHtml(QStringLiteral("<h2>%1</h2><p>%2</p><p style=\"color:gray\">%3</p>")
                          .arg(heading.toHtmlEscaped(), body.toHtmlEscaped(),
                               QDir::toNativeSeparators(file).toHtmlEscaped()));
}

} // namespace kx
