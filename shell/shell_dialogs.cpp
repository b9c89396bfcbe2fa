#include "shell/shell_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/label_buttons.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

namespace kx {

namespace {
QString Text(const Language& lang, int id) {
    return QString::fromStdString(lang.LangText(id));
}

// OK and Cancel on the right, named as LabelButtons expects them.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton** ok) {
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    auto* okButton = new QPushButton(dialog);
    okButton->setObjectName(QStringLiteral("CommandOK"));
    okButton->setDefault(true);
    auto* cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(okButton);
    row->addWidget(cancel);
    *ok = okButton;
    return row;
}
} // namespace

FrmAbout::FrmAbout(const Language& lang, const QString& iconFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(Text(lang, 24000));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(18);
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(iconFile).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(icon);

    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    auto* title = new QLabel(Text(lang, 24001), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    auto* version = new QLabel(Text(lang, 24002), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(Text(lang, 24003), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    auto* disclaimer = new QLabel(Text(lang, 24004), this);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimer->setWordWrap(true);
    QPalette muted = disclaimer->palette();
    muted.setColor(QPalette::WindowText, muted.color(QPalette::Disabled, QPalette::WindowText));
    disclaimer->setPalette(muted);
    column->addWidget(title);
    column->addWidget(version);
    column->addSpacing(6);
    column->addWidget(description);
    column->addWidget(disclaimer);
    column->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* ok = new QPushButton(Text(lang, 24005), this);
    ok->setObjectName(QStringLiteral("CommandOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    layout->addLayout(column, 1);
    setMinimumWidth(440);
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

FrmLanguage::FrmLanguage(FrmMain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("FrmLanguage"));
    const Language& lang = main.language();
    setWindowTitle(Text(lang, 23000));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItem(Text(lang, 23002));
    Combo1->addItem(Text(lang, 23003));
    Combo1->setCurrentIndex(main.appState().CurrentLanguage == 2 ? 1 : 0);
    Combo1->setMinimumWidth(180);
    auto* label = new QLabel(Text(lang, 23001), this);
    label->setObjectName(QStringLiteral("Label1"));
    form->addRow(label, Combo1);
    layout->addLayout(form);
    layout->addSpacing(8);
    QPushButton* ok = nullptr;
    layout->addLayout(OkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &FrmLanguage::CommandOK_Click);
    LabelButtons(this, ButtonKind::OkCancel, lang);
    setFixedSize(sizeHint());
}

void FrmLanguage::CommandOK_Click() {
    ApplyLanguageChoice(main_.context(), Combo1->currentIndex() + 1);
    accept();
}

void RegisterShellWindows(WindowRegistry& registry) {
    registry.add(QStringLiteral("FrmAbout"), WindowKind::Modal, [](FrmMain& main) -> QWidget* {
        return new FrmAbout(main.language(),
                            QString::fromStdString(main.context().paths.programFolder) +
                                QStringLiteral("/kxr10wlt.png"),
                            &main);
    });
    registry.add(QStringLiteral("FrmLanguage"), WindowKind::Modal,
                 [](FrmMain& main) -> QWidget* { return new FrmLanguage(main); });
}

} // namespace kx
