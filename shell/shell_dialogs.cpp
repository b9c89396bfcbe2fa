/*
 * Builds the shell's two small fixed-size dialogs from language texts and registers the about box
 * with the window registry. FrmAbout lays out an icon beside a column of title, version,
 * description and disclaimer, with hyphenated words kept whole. FrmLanguage offers two languages
 * in a combo box and reports the pick as a language number. RegisterShellWindows hands the
 * registry a factory that builds FrmAbout with an icon file from the program folder.
 */
#include "shell/shell_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/app_state.h"
#include "widgets/ui_text.h"
#include "widgets/window_registry.h"

namespace kx {

namespace {

// The text with a word joiner (U+2060, invisible) after every hyphen inside a word, so that
// a wrapping label never splits a name such as KX-R10WLT at its hyphen.
QString KeepHyphenatedWordsWhole(QString text) {
    // The loop walks backwards so that an insertion never shifts the positions still to be
    // checked, and it skips the first and last characters, which cannot have a letter on both
    // sides. Example: in "KX-R10" the hyphen at index 2 sits between X and R, so U+2060 goes in at
    // index 3.
    for (qsizetype i = text.size() - 2; i > 0; --i) {
        if (text[i] == QLatin1Char('-') && text[i - 1].isLetterOrNumber() && text[i + 1].isLetterOrNumber())
            text.insert(i + 1, QChar(0x2060));
    }
    return text;
}

} // namespace

FrmAbout::FrmAbout(const Language& lang, const QString& iconFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(LangQ(lang, 24000));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(18);
    auto* icon = new QLabel(this);
    // The icon is scaled to fit 64 by 64 while keeping its aspect ratio.
    icon->setPixmap(QPixmap(iconFile).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(icon);

    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    auto* title = new QLabel(KeepHyphenatedWordsWhole(LangQ(lang, 24001)), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    // The title never wraps, so its full length counts toward the dialog's width.
    title->setWordWrap(false);
    QFont big = title->font();
    big.setBold(true);
    // Bold at 1.3 times the inherited point size: for example, a 9-point font becomes 11.7 points.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    auto* version = new QLabel(LangQ(lang, 24002), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(KeepHyphenatedWordsWhole(LangQ(lang, 24003)), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    // The disclaimer is meant to be read: the normal text colour, set apart by its place.
    auto* disclaimer = new QLabel(KeepHyphenatedWordsWhole(LangQ(lang, 24004)), this);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimer->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(version);
    column->addSpacing(6);
    column->addWidget(description);
    column->addWidget(disclaimer);
    column->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* ok = new QPushButton(LangQ(lang, 24005), this);
    ok->setObjectName(QStringLiteral("CommandOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    layout->addLayout(column, 1);
    setMinimumWidth(440);
    // The dialog is locked to its laid-out size but never narrower than 440 pixels, so the
    // wrapping description and disclaimer get at least that width.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

FrmLanguage::FrmLanguage(const Language& lang, int currentLanguage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLanguage"));
    setWindowTitle(LangQ(lang, 23000));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    languageList_ = new QComboBox(this);
    languageList_->setObjectName(QStringLiteral("languageList"));
    languageList_->addItem(LangQ(lang, 23002));
    languageList_->addItem(LangQ(lang, 23003));
    // Language number 2 selects the second entry. Any other number shows the first.
    languageList_->setCurrentIndex(currentLanguage == 2 ? 1 : 0);
    languageList_->setMinimumWidth(180);
    auto* label = new QLabel(LangQ(lang, 23001), this);
    label->setObjectName(QStringLiteral("languageLabel"));
    form->addRow(label, languageList_);
    layout->addLayout(form);
    layout->addSpacing(8);
    QPushButton* ok = nullptr;
    // OkCancelRow hands back the OK button through the pointer, and the accept connection below
    // needs that pointer to be set there.
    layout->addLayout(OkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    LabelButtons(lang, this);
    setFixedSize(sizeHint());
}

int FrmLanguage::chosenLanguage() const {
    // Combo index 0 maps to 1 and index 1 maps to 2, the same numbering the constructor takes.
    return languageList_->currentIndex() + 1;
}

void RegisterShellWindows(WindowRegistry& registry) {
    // Each call of the factory builds a new dialog. The icon path is the program folder joined to
    // the PNG name with a slash.
    registry.addDialog(QStringLiteral("FrmAbout"), [](EditorContext& ctx, QWidget* parent) -> QDialog* {
        return new FrmAbout(ctx.language,
                            QString::fromStdString(ctx.paths.programFolder) + QStringLiteral("/kxr10wlt.png"),
                            parent);
    });
}

} // namespace kx
