#pragma once
// FrmProgress: the modal progress window of a read or write.
//
// It shows the transfer's caption (9027 read, 9028 write), ProgressBar1 (0..100), Label1
// (9029) and Label2 with the percentage. Its Cancel button asks the transfer to stop after
// the frame in flight; during a write it first warns that the radio will keep a partly
// written configuration, and only a confirmed warning stops it. The window never closes
// itself: the owner closes it when the transfer has ended.

#include <QDialog>

#include "link/radio_protocol.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kx {

class Host;
class Language;

class FrmProgress : public QDialog {
    Q_OBJECT
  public:
    // type: XferType::Read or XferType::Write. host asks the write warning.
    FrmProgress(const Language& lang, Host& host, XferType type, QWidget* parent = nullptr);

    // The bar and Label2 show percent (clamped to 0..100).
    void SetProgressValue(int percent);
    // Captions and labels from the language file, bar 0 and "0%" (the window's load step).
    void ChangShowByLanguage();

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* CommandCancel = nullptr;

    // Closes the window for good (the transfer has ended).
    void finish();

    // True once the user asked to stop.
    bool cancelRequested() const { return m_cancelled; }

  signals:
    // The user confirmed stopping the transfer; emitted at most once.
    void cancelClicked();

  protected:
    // Escape and the window's close button count as Cancel; the window itself stays.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CommandCancel_Click();

    const Language& m_lang;
    Host& m_host;
    XferType m_type;
    bool m_cancelled = false;
    bool m_closing = false;
};

} // namespace kx
