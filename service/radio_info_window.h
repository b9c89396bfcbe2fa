#pragma once
// FrmRadioInfo: the radio's own information - model, band, serial number, production and
// repair data, dealer and sales data - as the last radio information read found it.
//
// The window only shows: the radio information is never written to a radio, and nothing
// here changes RadioInfo. It opens after a successful radio information read and shows
// the document's RadioInfo record again whenever that record or the document changes.

#include <array>

#include "widgets/editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

namespace kx {

class FrmRadioInfo : public EditorWindow {
    Q_OBJECT
  public:
    explicit FrmRadioInfo(EditorContext& ctx, QWidget* parent = nullptr);

    // ShowByData: the fields of RadioInfo into the controls, texts by their cut value.
    void ShowByData();

    void fillFromDocument() override { ShowByData(); }
    void relabel() override;
    // Nothing here is stored, so the lock changes nothing a user could edit.
    void applyEditLock(bool) override {}
    int helpTopic() const override { return 3800; }

    // The fields in the order of RadioInfoField, for tests and printing.
    enum Field {
        SalesArea,
        SerialNo,
        MakeDate,
        RepairDate,
        SoftVer,
        DealerCode,
        BatchNo,
        StockDate,
        CustCode,
        SaleDate,
        Handler,
        FieldCount
    };
    QLineEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    QPlainTextEdit* repairNote() const { return repairNote_; }
    QComboBox* modelList() const { return modelList_; }
    QComboBox* bandList() const { return bandList_; }

    // The band list's entries, in order.
    static const std::array<const char*, 17>& BandEntries();

  private:
    QComboBox* modelList_ = nullptr;
    QComboBox* bandList_ = nullptr;
    std::array<QLineEdit*, FieldCount> fields_{};
    QPlainTextEdit* repairNote_ = nullptr;
    QGroupBox* dealerFrame_ = nullptr;
    std::array<QLabel*, 16> labels_{};
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

// Registers FrmRadioInfo as a child window.
class WindowRegistry;
void RegisterServiceWindows(WindowRegistry& registry);

} // namespace kx
