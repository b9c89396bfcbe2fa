/*
 * Builds a read-only window for the radio information record. It has a disabled model list and
 * band list, eleven read-only line edits, a repair note box and right-aligned labels, laid out in
 * a grid with a dealer group box below. The constructor keeps pointers to the labels in labels_,
 * indexed by LabelSlot, and to the edits in fields_, indexed by Field. relabel() sets texts
 * through kLabelIds, and ShowByData() copies ctx_.document.RadioInfo into the controls. ShowByData
 * runs again whenever the notifier reports a RadioInfo settings change.
 */
#include "service/radio_info_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/band.h"
#include "model/fixed_text.h"
#include "model/model_names.h"
#include "widgets/change_notifier.h"
#include "widgets/ui_text.h"
#include "widgets/window_registry.h"

namespace kx {

namespace {

// Label text IDs, by the label's place: the fields of the upper part, then the repair
// reason's two lines, then the dealer frame.
enum LabelSlot {
    LModel,
    LBand,
    LSalesArea,
    LSerialNo,
    LMakeDate,
    LRepairDate,
    LSoftVer,
    LRepair1,
    LRepair2,
    LDealerCode,
    LBatchNo,
    LStockDate,
    LCustCode,
    LSaleDate,
    LHandler,
    // LCount is 15 and sizes kLabelIds; relabel() only walks indices present in both kLabelIds and
    // labels_.
    LCount
};
// Indexed by LabelSlot, so kLabelIds[LSerialNo] is the text ID of the serial-number label.
constexpr std::array<int, LCount> kLabelIds{21005, 21006, 21002, 21007, 21008, 21009, 21010, 21011,
                                            21012, 21013, 21003, 21014, 21004, 21015, 21016};

// The stored texts show by their cut value; an erased area (0xFF bytes) shows nothing.
QString Shown(const std::string& stored) {
    // find returns npos when there is no 0xFF byte, and substr(0, npos) keeps the whole string;
    // "AB\xFF\xFF" is cut to "AB" before CutText.
    const std::string cut = CutText(stored.substr(0, stored.find('\xFF')));
    // fromLatin1 maps each byte to one character, so no byte is dropped as invalid UTF-8.
    return QString::fromLatin1(cut.data(), static_cast<qsizetype>(cut.size()));
}

} // namespace

const std::array<const char*, 17>& FrmRadioInfo::BandEntries() {
    // Static, so the returned reference stays valid after the call; the constructor fills
    // bandList_ from it in this order.
    static const std::array<const char*, 17> entries{
        "400 - 470 MHz", "430 - 450 MHz", "400 - 440 MHz", "440 - 512 MHz", "446 - 447 MHz", "450 - 480 MHz",
        "430 - 440 MHz", "430 - 480 MHz", "136 - 174 MHz", "136 - 150 MHz", "150 - 174 MHz", "136 - 145 MHz",
        "145 - 174 MHz", "144 - 146 MHz", "144 - 148 MHz", "350 - 400 MHz", "450 - 520 MHz"};
    return entries;
}

FrmRadioInfo::FrmRadioInfo(EditorContext& ctx, QWidget* parent) : EditorWindow(ctx, parent) {
    setObjectName(QStringLiteral("FrmRadioInfo"));
    setWindowIcon(
        QIcon(QString::fromStdString(ctx.paths.programFolder) + QStringLiteral("/PIC/icons/info.png")));
    // Each label is stored at its slot so that relabel() can set its text later; right alignment
    // puts it against its field.
    auto makeLabel = [this](LabelSlot slot) {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels_[slot] = l;
        return l;
    };
    auto makeField = [this](Field f, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        // The Field value indexes fields_, which field() and ShowByData() use to find the edit
        // again.
        fields_[static_cast<std::size_t>(f)] = e;
        return e;
    };

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(Twips(50) + 4);
    modelList_ = new QComboBox(this);
    modelList_->setObjectName(QStringLiteral("modelList"));
    bandList_ = new QComboBox(this);
    bandList_->setObjectName(QStringLiteral("bandList"));
    for (const char* band : BandEntries())
        bandList_->addItem(QLatin1String(band));
    // Showing only: the lists never change what the radio said.
    modelList_->setEnabled(false);
    bandList_->setEnabled(false);
    int row = 0;
    grid->addWidget(makeLabel(LModel), row, 0);
    // row++ comes after the widget is placed, so a label and its widget share a row before the
    // next pair moves down.
    grid->addWidget(modelList_, row++, 1);
    grid->addWidget(makeLabel(LBand), row, 0);
    grid->addWidget(bandList_, row++, 1);
    grid->addWidget(makeLabel(LSalesArea), row, 0);
    grid->addWidget(makeField(SalesArea, "salesAreaEdit"), row++, 1);
    grid->addWidget(makeLabel(LSerialNo), row, 0);
    grid->addWidget(makeField(SerialNo, "serialNumberEdit"), row++, 1);
    grid->addWidget(makeLabel(LMakeDate), row, 0);
    grid->addWidget(makeField(MakeDate, "makeDateEdit"), row++, 1);
    grid->addWidget(makeLabel(LRepairDate), row, 0);
    grid->addWidget(makeField(RepairDate, "repairDateEdit"), row++, 1);
    grid->addWidget(makeLabel(LSoftVer), row, 0);
    grid->addWidget(makeField(SoftVer, "versionEdit"), row++, 1);
    auto* repairLabels = new QVBoxLayout();
    repairLabels->addWidget(makeLabel(LRepair1));
    repairLabels->addWidget(makeLabel(LRepair2));
    repairLabels->addStretch(1);
    // Both repair-reason labels stack in one cell beside the note box, and the stretch keeps them
    // at its top.
    grid->addLayout(repairLabels, row, 0);
    repairNote_ = new QPlainTextEdit(this);
    repairNote_->setObjectName(QStringLiteral("repairNoteEdit"));
    repairNote_->setReadOnly(true);
    repairNote_->setFixedHeight(Twips(900));
    grid->addWidget(repairNote_, row++, 1);
    grid->setColumnMinimumWidth(1, Twips(3000));

    dealerFrame_ = new QGroupBox(this);
    dealerFrame_->setObjectName(QStringLiteral("dealerFrame"));
    auto* dealer = new QGridLayout(dealerFrame_);
    dealer->setHorizontalSpacing(Twips(50) + 4);
    int drow = 0;
    // Pairs each dealer label slot with its field; dealerNames holds the object name for the same
    // index.
    const std::array<std::pair<LabelSlot, Field>, 6> dealerRows{{{LDealerCode, DealerCode},
                                                                 {LBatchNo, BatchNo},
                                                                 {LStockDate, StockDate},
                                                                 {LCustCode, CustCode},
                                                                 {LSaleDate, SaleDate},
                                                                 {LHandler, Handler}}};
    const std::array<const char*, 6> dealerNames{"dealerCodeEdit",   "batchNumberEdit", "stockDateEdit",
                                                 "customerCodeEdit", "saleDateEdit",    "handlerEdit"};
    for (std::size_t i = 0; i < dealerRows.size(); ++i) {
        dealer->addWidget(makeLabel(dealerRows[i].first), drow, 0);
        dealer->addWidget(makeField(dealerRows[i].second, dealerNames[i]), drow++, 1);
    }
    dealer->setColumnMinimumWidth(1, Twips(3000));

    // closeHelpRow gets the addresses of closeButton_ and helpButton_; relabel() later shows or
    // hides helpButton_.
    QHBoxLayout* buttons = closeHelpRow(&closeButton_, &helpButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(dealerFrame_);
    layout->addLayout(buttons);

    // A new read, an opened file or a new document changes what there is to show.
    connect(&ctx.notifier, &ChangeNotifier::settingsChanged, this, [this](SettingsRecord r) {
        // Changes to other records are ignored, so only a RadioInfo change refreshes the window.
        if (r == SettingsRecord::RadioInfo) ShowByData();
    });
}

void FrmRadioInfo::relabel() {
    setWindowTitle(text(21000));
    // Bounded by both array sizes, and null slots are skipped, because labels_ has one more slot
    // than there are label IDs.
    for (std::size_t i = 0; i < labels_.size() && i < kLabelIds.size(); ++i)
        if (labels_[i]) labels_[i]->setText(text(kLabelIds[i]));
    dealerFrame_->setTitle(text(21001));
    LabelButtons(ctx_.language, this);
    // Help shows when there is a help book to show.
    helpButton_->setVisible(!ctx_.state.HelpFolder.empty());
}

void FrmRadioInfo::ShowByData() {
    const RadioInfoRec& info = ctx_.document.RadioInfo;
    // The band name is looked up once and serves both the model's display name and the band list
    // selection.
    const std::string band = BandName(info.RadioBand);
    modelList_->clear();
    // The model list is rebuilt to hold a single entry, the display name for this model and band,
    // which is then selected.
    modelList_->addItem(QString::fromStdString(ModelDisplayName(CutText(info.RadioModel), band)));
    modelList_->setCurrentIndex(0);
    // findText returns -1 when the band name is not one of BandEntries, and index -1 leaves the
    // band list with no current item.
    bandList_->setCurrentIndex(bandList_->findText(QString::fromStdString(band)));
    // Maps each Field to the RadioInfo string it shows; the loop below fills the edits through
    // field().
    const std::array<std::pair<Field, const std::string*>, FieldCount> shown{{
        {SalesArea, &info.SalesArea},
        {SerialNo, &info.SerialNo},
        {MakeDate, &info.MakeDate},
        {RepairDate, &info.RepairDate},
        {SoftVer, &info.SoftVer},
        {DealerCode, &info.DealerCode},
        {BatchNo, &info.BatchNo},
        {StockDate, &info.StockDate},
        {CustCode, &info.CustCode},
        {SaleDate, &info.SaleDate},
        {Handler, &info.Handler},
    }};
    for (const auto& [f, value] : shown)
        field(f)->setText(Shown(*value));
    // The repair note also goes through Shown, so an erased area leaves the box empty.
    repairNote_->setPlainText(Shown(info.RepairNote));
}

void RegisterServiceWindows(WindowRegistry& registry) {
    // The factory returns a new FrmRadioInfo bound to the given context.
    registry.addEditor(QStringLiteral("FrmRadioInfo"), WindowKind::Child,
                       [](EditorContext& ctx) -> Editor* { return new FrmRadioInfo(ctx); });
}

} // namespace kx
