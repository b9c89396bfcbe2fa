/*
 * Compares the open document with a file the user picks and shows the result. CompareWithFile gets
 * a path from the supplied open callback and loads that file into a Document of its own that
 * shares the open document's host. It then passes both documents to CompareDocuments. An empty
 * result becomes a message box; otherwise CompareDialog shows the list modally with a count, four
 * columns and a Close button.
 */
#include "shell/compare_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/app_state.h"
#include "widgets/ui_text.h"

namespace kx {

namespace {
constexpr int kMsgNoDifferences = 9272; // "No differences: the open document and %1 ..."
constexpr int kMsgTitle = 9273;         // "Compare With %1"
constexpr int kHeadWhere = 9274;
constexpr int kHeadField = 9275;
constexpr int kHeadOpenDocument = 9276;
constexpr int kMsgCount = 9277;  // "%1 fields differ."
constexpr int kMsgFilter = 9278; // "Data files and memory images (*.dat *.bin);;All files (*)"

QString q(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

CompareDialog::CompareDialog(const Language& lang, const QString& fileName,
                             const std::vector<Difference>& diffs, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCompare"));
    setWindowTitle(q(FillIn(lang.LangTextOr(kMsgTitle), {fileName.toStdString()})));
    auto* layout = new QVBoxLayout(this);
    // std::to_string(diffs.size()) fills the %1 slot, so three differences give "3" there.
    auto* count = new QLabel(q(FillIn(lang.LangTextOr(kMsgCount), {std::to_string(diffs.size())})), this);
    count->setObjectName(QStringLiteral("countLabel"));
    layout->addWidget(count);
    auto* list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("differenceList"));
    list->setRootIsDecorated(false);
    // The last heading is the compared file's own name rather than a translated text, so that
    // column names the file its values come from.
    list->setHeaderLabels({q(lang.LangTextOr(kHeadWhere)), q(lang.LangTextOr(kHeadField)),
                           q(lang.LangTextOr(kHeadOpenDocument)), fileName});
    // One row per Difference, in the order CompareDocuments returned them; valueA sits under the
    // open document's heading and valueB under the file name.
    for (const Difference& d : diffs)
        list->addTopLevelItem(new QTreeWidgetItem({q(d.place), q(d.label), q(d.valueA), q(d.valueB)}));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CommandClose"));
    // Close has the reject role, so pressing it ends exec() through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    LabelButtons(lang, nullptr, nullptr, close);
    resize(720, 420);
}

bool CompareWithFile(
    AppContext& ctx, QWidget* parent, const QString& folder,
    const std::function<std::optional<QString>(QWidget*, const QString&, const QString&)>& open) {
    // Without an open function nothing can be chosen, which counts as nothing compared.
    if (!open) return false;
    const Language& lang = ctx.language;
    const std::optional<QString> chosen = open(parent, folder, q(lang.LangTextOr(kMsgFilter)));
    if (!chosen) return false;
    Document other(ctx.document.host());
    // A failed load only affects other; ctx.document has merely been read, and the loader has
    // already shown its message, so false is all that is left to do.
    if (!LoadComparedFile(other, chosen->toStdString(), ctx.versions, lang, ctx.paths, "kxr10wlt"))
        return false;
    const std::vector<Difference> diffs = CompareDocuments(lang, ctx.document, other);
    const QString name = QFileInfo(*chosen).fileName();
    if (diffs.empty()) {
        ctx.document.host().messageText(FillIn(lang.LangTextOr(kMsgNoDifferences), {name.toStdString()}),
                                        MsgIcon::Information, MsgButtons::Ok);
        // Finding no differences still counts as a comparison, hence true.
        return true;
    }
    CompareDialog dialog(lang, name, diffs, parent);
    dialog.exec();
    return true;
}

} // namespace kx
