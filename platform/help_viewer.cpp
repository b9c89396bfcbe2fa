/*
 * Shows an HTML help book stored in a folder, in its own top-level window. showTopic is the entry
 * point: it sets the language, rebuilds the contents list from the book's index.html when the
 * folder changes, and opens the page for a topic number. Link clicks and contents entries both go
 * through openPage, which either shows the file or writes a "not available" note into the browser.
 * Back and forward use the browser's own history, and the sourceChanged handler keeps current_ in
 * step with it.
 */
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

// Qt::Window makes the widget a separate window even though it has an owner.
HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    resize(820, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tools_ = new QToolBar(this);
    tools_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools_->setIconSize(QSize(16, 16));
    // The action texts stay empty here; relabel, called at the end of the constructor, fills them
    // in.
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

    // Back and forward start disabled and are enabled only when the browser reports history
    // through backwardAvailable and forwardAvailable.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home_, &QAction::triggered, this, &HelpViewer::goHome);
    connect(contents_, &QAction::toggled, toc_, &QWidget::setVisible);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    // Back and forward move the browser without passing through openPage, so current_ follows the
    // browser's source here.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.isLocalFile()) current_ = url.toLocalFile();
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Web links do nothing. Other schemes that are neither local nor relative also fall
        // through and are ignored.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) return;
        if (url.isLocalFile() || url.isRelative()) {
            const QUrl resolved = browser_->source().resolved(url);
            // A link to an anchor on the page already shown only scrolls; toLocalFile drops the
            // fragment, so the comparison is made with current_.
            if (!url.fragment().isEmpty() && resolved.toLocalFile() == current_) {
                browser_->scrollToAnchor(url.fragment());
                return;
            }
            openPage(resolved.toLocalFile(), true);
        }
    });
    // Headings carry no page path in Qt::UserRole, so activating or clicking one opens nothing.
    const auto openEntry = [this](QListWidgetItem* item) {
        const QString page = item->data(Qt::UserRole).toString();
        if (!page.isEmpty()) openPage(page, true); // headings have no page
    };
    connect(toc_, &QListWidget::itemActivated, this, openEntry);
    connect(toc_, &QListWidget::itemClicked, this, openEntry);
    // The window starts with English texts until showTopic passes a language.
    relabel(1);
}

void HelpViewer::relabel(int language) {
    language_ = language;
    // Language 2 selects the Chinese texts; any other value gives English.
    const bool zh = language == 2;
    setWindowTitle(zh ? QStringLiteral("帮助") : QStringLiteral("Help"));
    contents_->setText(zh ? QStringLiteral("目录") : QStringLiteral("Contents"));
    back_->setText(zh ? QStringLiteral("后退") : QStringLiteral("Back"));
    forward_->setText(zh ? QStringLiteral("前进") : QStringLiteral("Forward"));
    home_->setText(zh ? QStringLiteral("主页") : QStringLiteral("Home"));
}

void HelpViewer::showTopic(const QString& bookFolder, int topic, int language) {
    relabel(language);
    // The contents list is rebuilt and the history cleared only when the folder changes, so Back
    // still works between topics of the same book.
    if (bookFolder != book_) {
        book_ = bookFolder;
        browser_->clearHistory();
        loadContents();
    }
    // Topic 12 opens "12.html"; 0 or a negative topic opens "index.html".
    const QString page =
        topic > 0 ? QString::number(topic) + QStringLiteral(".html") : QStringLiteral("index.html");
    openPage(QDir(book_).filePath(page), true);
    // show, raise and activateWindow bring the window to the front even when it is already open
    // behind others.
    show();
    raise();
    activateWindow();
}

void HelpViewer::goHome() {
    openPage(QDir(book_).filePath(QStringLiteral("index.html")), true);
}

// The table of contents comes from the book's index page. Its last section (the last <h2>)
// is the contents proper: its <h3> headings group the topics and its links name them.
// The sections before it link to topics from running text, so they are left out; a page
// without sections gives all its links. Every page is listed once, the index page first.
void HelpViewer::loadContents() {
    toc_->clear();
    QFile index(QDir(book_).filePath(QStringLiteral("index.html")));
    // Without a readable index page the contents list stays empty.
    if (!index.open(QIODevice::ReadOnly)) return;
    const QString html = QString::fromUtf8(index.readAll());
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    const auto plain = [](QString text) { return text.remove(tags).simplified(); };
    static const QRegularExpression section(QStringLiteral("<h2[^>]*>(.*?)</h2>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    // The first alternative captures an <h3> heading's text. The second captures an href that ends
    // in ".html" and contains no "#" or ":", which leaves out anchors and links with a scheme,
    // together with the link's text.
    static const QRegularExpression entry(
        QStringLiteral("<h3[^>]*>(.*?)</h3>|<a\\s+[^>]*href=\"([^\"#:]+\\.html)\"[^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    qsizetype from = 0;
    QString heading;
    // Each match overwrites from and heading, so after the loop they describe the last <h2>.
    for (auto it = section.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        from = m.capturedStart();
        heading = plain(m.captured(1));
    }
    // When nothing follows the last <h2>, from falls back to 0, the whole page is scanned, and the
    // index entry is left out.
    if (from > 0 && !entry.match(html, from).hasMatch()) from = 0;

    // Absolute paths let duplicate links that are written differently be detected as the same
    // page.
    const QString home = QFileInfo(QDir(book_).filePath(QStringLiteral("index.html"))).absoluteFilePath();
    QStringList listed;
    const auto addPage = [&](const QString& title, const QString& file, bool indent) {
        const QString path = QFileInfo(file).absoluteFilePath();
        // Links with no visible text are skipped, and so is any later link back to a page already
        // listed.
        if (title.isEmpty() || listed.contains(path)) return;
        listed << path;
        auto* item = new QListWidgetItem((indent ? QStringLiteral("    ") : QString()) + title, toc_);
        item->setData(Qt::UserRole, path);
    };
    // The index entry takes the last <h2>'s text as its title, or "index" when that text is empty.
    if (from > 0) addPage(heading.isEmpty() ? QStringLiteral("index") : heading, home, false);
    bool grouped = false;
    // Entries are indented only after the first heading, so links that come before any <h3> stay
    // flush left.
    for (auto it = entry.globalMatch(html, from); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart(1) >= 0) {
            const QString group = plain(m.captured(1));
            if (group.isEmpty()) continue;
            auto* item = new QListWidgetItem(group, toc_);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setFlags(Qt::ItemIsEnabled); // a heading, not a page
            grouped = true;
            continue;
        }
        // An href is resolved against the book folder, not against the running directory.
        addPage(plain(m.captured(3)), QDir(book_).filePath(m.captured(2)), grouped);
    }
}

void HelpViewer::openPage(const QString& file, bool record) {
    // Nothing is done with the record flag; browser history comes from setSource alone.
    Q_UNUSED(record);
    if (QFileInfo(file).isFile()) {
        missing_ = false;
        browser_->setSource(QUrl::fromLocalFile(file));
        current_ = file;
        for (int i = 0; i < toc_->count(); ++i) {
            // QFileInfo equality compares the paths, so the row that matches the opened page is
            // selected whatever way its path was written.
            if (QFileInfo(toc_->item(i)->data(Qt::UserRole).toString()) == QFileInfo(file)) {
                toc_->setCurrentRow(i);
                break;
            }
        }
        return;
    }
    // A missing page must not leave the user with an empty window and no way on.
    missing_ = true;
    // current_ holds the missing path, so a same-page anchor check does not match the page shown
    // before.
    current_ = file;
    const bool zh = language_ == 2;
    const QString heading =
        zh ? QStringLiteral("暂无此帮助页") : QStringLiteral("This help page is not available");
    const QString body =
        zh ? QStringLiteral("所需的帮助页未随本程序安装。请使用左侧目录或“主页”按钮查看其他帮助内容。")
           : QStringLiteral("The page you asked for is not installed with this program. Use the "
                            "contents on the left or the Home button to find other help.");
    // The note shows a heading, a hint and the requested path in native form, all HTML-escaped, so
    // a path with "<" or "&" displays literally.
    browser_->setHtml(QStringLiteral("<h2>%1</h2><p>%2</p><p style=\"color:gray\">%3</p>")
                          .arg(heading.toHtmlEscaped(), body.toHtmlEscaped(),
                               QDir::toNativeSeparators(file).toHtmlEscaped()));
}

} // namespace kx
