#pragma once
// FrmProgress: the modal progress window of a read or write.
//
// It shows the transfer's caption (9027 read, 9028 write), the bar (0..100), the label
// 9029 and the percentage. Its Cancel button asks the transfer to stop after the frame in
// flight. During a write it first warns that the radio will keep a partly written
// configuration (9066); while that question is open the write holds at the next block
// boundary (pauseRequested), and it goes on when the user decides to continue
// (resumeRequested). Only a confirmed warning stops it (cancelRequested).
//
// The window never closes itself: the owner closes it with finish() when the transfer has
// ended, whenever that is - also while the warning is open. finish() then closes the
// warning unanswered, and nothing in the window is touched after it is gone.

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

#include "link/radio_protocol.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kx {

class Language;

class FrmProgress : public QDialog {
    Q_OBJECT
  public:
    // type: XferType::Read or XferType::Write.
    FrmProgress(const Language& lang, XferType type, QWidget* parent = nullptr);

    // The bar and the percentage label show percent (clamped to 0..100).
    void SetProgressValue(int percent);
    // Captions and labels from the language file, bar 0 and "0%" (the window's load step).
    void ChangShowByLanguage();

    QProgressBar* progressBar = nullptr;
    QLabel* progressLabel = nullptr; // 9029
    QLabel* percentLabel = nullptr;
    QPushButton* cancelButton = nullptr;

    // Closes the window for good (the transfer has ended), and the stop question with it
    // when it is open; no signal follows.
    void finish();

    // True once the user confirmed stopping.
    bool cancelConfirmed() const { return m_cancelled; }
    // The "Stop the write?" question while it is open, else null.
    QMessageBox* stopQuestion() const { return m_stopQuestion; }

  signals:
    // The stop question opens: hold the transfer at the next block boundary.
    void pauseRequested();
    // The user chose to go on: let the transfer continue.
    void resumeRequested();
    // The user confirmed stopping the transfer; emitted at most once. A paused transfer
    // is to be stopped, not resumed.
    void cancelRequested();

  protected:
    // Escape and the window's close button count as Cancel; the window itself stays.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void cancelClicked();
    // The write warning; true when the user confirmed stopping. The window may be gone
    // when this returns: the caller checks first.
    bool confirmStopWrite();

    const Language& m_lang;
    XferType m_type;
    bool m_cancelled = false;
    bool m_closing = false;
    QPointer<QMessageBox> m_stopQuestion;
};

} // namespace kx
