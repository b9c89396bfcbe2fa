#pragma once
// The help window: shows the HTML help book of the current language.
//
// A book is a folder beside the program (KX_R10WLT_E or KX_R10WLT_C) holding index.html,
// the table of contents, and one <topic>.html per context topic. The window belongs to
// the main window, stays open beside it and is reused for every request. A page that is
// missing shows a short note instead of an empty window.

#include <QString>
#include <QWidget>

class QAction;
class QListWidget;
class QSplitter;
class QTextBrowser;
class QToolBar;

namespace kx {

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    // owner: the main window; the viewer is a separate top-level window that closes with it.
    explicit HelpViewer(QWidget* owner);

    // Shows the book's table of contents (topic 0) or the page of a context topic, and
    // brings the window to the front. language (1 English, 2 Chinese) picks the texts of
    // the window's own buttons.
    void showTopic(const QString& bookFolder, int topic, int language);

    // The page on show, as a local file path (tests).
    QString currentPage() const { return current_; }
    // True when the last request found no page and the note is shown.
    bool showingMissingNote() const { return missing_; }

  private:
    void relabel(int language);
    void openPage(const QString& file, bool record);
    void loadContents();
    void goHome();

    QToolBar* tools_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* home_ = nullptr;
    QAction* contents_ = nullptr;
    QSplitter* split_ = nullptr;
    QListWidget* toc_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QString book_;
    QString current_;
    bool missing_ = false;
    int language_ = 1;
};

} // namespace kx
