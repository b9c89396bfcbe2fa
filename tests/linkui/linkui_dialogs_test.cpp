// The link's dialogs driven as a user would: port choice, password entry, progress.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "storage/config.h"
#include "storage/profile.h"
#include "linkui/password_dialog.h"
#include "linkui/progress_dialog.h"
#include "linkui/port_dialog.h"

using namespace kx;

namespace {

// Language texts come from the staged program folder when KX_STAGE is set, otherwise from the
// current directory; m_lang is built from this same folder, so the expected captions below come
// from the source the dialogs use.
QString stageProgramFolder() {
    const QByteArray stage = qgetenv("KX_STAGE");
    return stage.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(stage) + QStringLiteral("/V200");
}

// An adapter as the system lists it; a by-id link is created as a file, so that it exists.
PortInfo usbPort(const QString& device, const QString& serial, const QString& byIdLink = {}) {
    // The by-id file is created only when it can be opened for writing; if that fails, stablePath
    // stays empty and the port is known by its device alone. Every port gets the same description,
    // vendor and product, so only device, serial and by-id link tell two ports apart.
    PortInfo p;
    if (!byIdLink.isEmpty()) {
        QFile link(byIdLink);
        if (link.open(QIODevice::WriteOnly)) p.stablePath = byIdLink;
    }
    p.device = device;
    // portName is the last path section: "/dev/ttyUSB0" gives "ttyUSB0".
    p.portName = device.section(QLatin1Char('/'), -1);
    p.description = QStringLiteral("USB-Serial Controller");
    p.serialNumber = serial;
    p.vendorId = 0x067b;
    p.productId = 0x2303;
    p.present = true;
    return p;
}

// A text as the user reads it: without the invisible joiners that keep paths whole.
QString unjoined(QString text) {
    // Removes every U+2060 from the copy, so a contains() check on the info label matches the path
    // as the user would type it.
    return text.remove(QChar(0x2060));
}

} // namespace

// Each slot drives a real dialog by clicking its buttons and typing keys, then checks the widgets,
// the caller's variable and what reached the setup file under m_paths.
class LinkUiDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void setCommShowsEveryPortWithItsDevice();
    void setCommKeepsSelectionOnRefresh();
    void setCommOkWritesAtOnce();
    void setCommCancelChangesNothing();
    void setCommBindsADevice();
    void setCommBindingMovesNoOtherPort();
    void setCommRemembersUsbAdapters();
    void passWordTakesFourCharacters_data();
    void passWordTakesFourCharacters();
    void passWordCancelChangesNothing();
    void passWordAccessCodeMode();
    void progressShowsCaptionAndPercent_data();
    void progressShowsCaptionAndPercent();
    void progressCancel_data();
    void progressCancel();
    void progressEndsWhileTheStopQuestionIsOpen();

  private:
    // Replaced in init before every test, which deletes the previous temporary folder with its
    // setup file.
    std::unique_ptr<QTemporaryDir> m_root;
    Paths m_paths;
    // Built once with the test object, from the staged folder rather than the temporary one, so
    // its texts stay the same across tests.
    Language m_lang{stageProgramFolder().toStdString()};
};

// QtTest calls this before every test function: each gets a fresh V200 and language folder and a
// saved comPort of 1.
void LinkUiDialogsTest::init() {
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath(QStringLiteral("V200"));
    QDir(m_root->path()).mkpath(QStringLiteral("language"));
    m_paths = Paths::ForProgramFolder((m_root->path() + QStringLiteral("/V200")).toStdString());
    WriteMySetupKey(m_paths, "comPort", 1);
}

void LinkUiDialogsTest::setCommShowsEveryPortWithItsDevice() {
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    // The scan lists ttyUSB1 first on purpose: the labels below must follow the serial numbers,
    // "A" before "B", not the order of the list.
    dialog.setScanner([] {
        return QList<PortInfo>{usbPort("/dev/ttyUSB1", "B"), usbPort("/dev/ttyUSB0", "A")};
    });
    // Numbered in a stable order (by USB serial number), each with device and adapter.
    QCOMPARE(dialog.portLabels[0]->text(), QString::fromUtf8("/dev/ttyUSB0 \u00b7 USB-Serial Controller"));
    QCOMPARE(dialog.portLabels[1]->text(), QString::fromUtf8("/dev/ttyUSB1 \u00b7 USB-Serial Controller"));
    QVERIFY(dialog.portLabels[0]->toolTip().contains(QLatin1String("067b:2303 A")));
    // Only two adapters exist, so the remaining fourteen of the sixteen labels stay blank.
    for (int i = 2; i < 16; ++i)
        QVERIFY(dialog.portLabels[i]->text().isEmpty());
    // Every number can be chosen, also one without a device yet.
    for (int i = 0; i < 16; ++i)
        QVERIFY(dialog.portButtons[i]->isEnabled());
    // The button text is the language prefix followed by the one-based number, so index 15 shows
    // 16.
    QCOMPARE(dialog.portButtons[15]->text(),
             QString::fromStdString(m_lang.LangText(22002)) + QStringLiteral("16"));
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(m_lang.LangText(22000)));
    QVERIFY(unjoined(dialog.infoLabel->text()).contains(QLatin1String("/dev/ttyUSB0")));

    // An empty scan clears the labels but must not move the checked button away from the saved
    // port.
    dialog.setScanner([] { return QList<PortInfo>{}; });
    QVERIFY(dialog.portLabels[0]->text().isEmpty());
    QVERIFY(dialog.portButtons[0]->isChecked()); // the saved port stays selected
}

void LinkUiDialogsTest::setCommKeepsSelectionOnRefresh() {
    // The adapters have by-id links (files here), so they are remembered by them.
    QTemporaryDir byId;
    QList<PortInfo> ports{
        usbPort("/dev/ttyUSB0", "A", byId.filePath("usb-FTDI_FT232R_USB_UART_A-if00-port0")),
        usbPort("/dev/ttyUSB1", "B", byId.filePath("usb-FTDI_FT232R_USB_UART_B-if00-port0"))};
    // comPort 2 is the second button, index 1, since port numbers are one-based.
    int comPort = 2;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([&] { return ports; });
    // Setting a scanner starts a poll every 1000 ms.
    QVERIFY(dialog.ReCommTimer->isActive());
    QCOMPARE(dialog.ReCommTimer->interval(), 1000);
    QCOMPARE(dialog.selectedIndex(), 1);
    QVERIFY(dialog.portLabels[1]->text().startsWith(QLatin1String("/dev/ttyUSB1")));
    // The adapter is unplugged: its number shows it as not present and stays selected.
    QVERIFY(QFile::remove(ports.last().stablePath));
    // Removing the by-id file and the list entry together is how the test unplugs adapter B before
    // the next update.
    ports.removeLast();
    dialog.updatePorts(); // what every ReCommTimer tick does
    // The absent adapter is named from its by-id link, its middle part with underscores as spaces,
    // followed by the absent marker in parentheses.
    QCOMPARE(
        dialog.portLabels[1]->text(),
        QStringLiteral("FTDI FT232R USB UART B (%1)").arg(QString::fromStdString(m_lang.LangText(22005))));
    QCOMPARE(dialog.selectedIndex(), 1);
    QVERIFY(dialog.portLabels[0]->text().startsWith(QLatin1String("/dev/ttyUSB0")));
    // Plugged in again: shown within a tick, on the same number.
    ports << usbPort("/dev/ttyUSB1", "B", byId.filePath("usb-FTDI_FT232R_USB_UART_B-if00-port0"));
    // Listed again with the same by-id link, B returns to number 2 instead of taking a free
    // number.
    dialog.updatePorts();
    QVERIFY(dialog.portLabels[1]->text().startsWith(QLatin1String("/dev/ttyUSB1")));
    QCOMPARE(dialog.selectedIndex(), 1);
}

void LinkUiDialogsTest::setCommOkWritesAtOnce() {
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([] {
        return QList<PortInfo>{usbPort("/dev/ttyUSB0", "A"), usbPort("/dev/ttyUSB1", "B")};
    });
    // Index 1 is port 2; OK must store it at once in the caller's comPort and in the setup file,
    // and stop the poll timer.
    QTest::mouseClick(dialog.portButtons[1], Qt::LeftButton);
    QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(comPort, 2);
    QCOMPARE(ReadMySetup(m_paths).comPort, 2);
    QVERIFY(!dialog.ReCommTimer->isActive());
}

void LinkUiDialogsTest::setCommCancelChangesNothing() {
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([] {
        return QList<PortInfo>{usbPort("/dev/ttyUSB0", "A"), usbPort("/dev/ttyUSB1", "B")};
    });
    QTest::mouseClick(dialog.portButtons[1], Qt::LeftButton);
    // Typing a device for the selected number would create a binding; Cancel must drop it together
    // with the port choice.
    dialog.deviceCombo->setEditText(QStringLiteral("/tmp/kx-pty"));
    QTest::mouseClick(dialog.CommandCancel, Qt::LeftButton);
    QCOMPARE(comPort, 1);
    QCOMPARE(ReadMySetup(m_paths).comPort, 1);
    QVERIFY(PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni())).isEmpty());
}

void LinkUiDialogsTest::setCommBindsADevice() {
    // A temporary file gives a device path that exists on disk.
    QTemporaryFile fakeDevice;
    QVERIFY(fakeDevice.open());
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([] {
        return QList<PortInfo>{usbPort("/dev/ttyUSB0", "A"), usbPort("/dev/ttyUSB1", "B")};
    });
    // Number 9 has no device yet, and can still be chosen and bound.
    QVERIFY(dialog.portLabels[8]->text().isEmpty());
    // Index 8 is port 9; the typed path shows on its label at once, before OK.
    QTest::mouseClick(dialog.portButtons[8], Qt::LeftButton);
    QCOMPARE(dialog.selectedIndex(), 8);
    dialog.deviceCombo->setEditText(fakeDevice.fileName());
    QCOMPARE(dialog.portLabels[8]->text(), fakeDevice.fileName());
    // Nobody else moved.
    QVERIFY(dialog.portLabels[0]->text().startsWith(QLatin1String("/dev/ttyUSB0")));
    QVERIFY(dialog.portLabels[1]->text().startsWith(QLatin1String("/dev/ttyUSB1")));
    QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
    QCOMPARE(comPort, 9);
    // Exactly one binding is saved, 9 to the file; the scanned adapters on 1 and 2 are not
    // written.
    const auto bindings = PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni()));
    QCOMPARE(bindings.value(9), fakeDevice.fileName());
    QCOMPARE(bindings.size(), 1);
    QCOMPARE(ReadMySetup(m_paths).comPort, 9);
}

void LinkUiDialogsTest::setCommBindingMovesNoOtherPort() {
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([] {
        return QList<PortInfo>{usbPort("/dev/ttyUSB0", "A"), usbPort("/dev/ttyUSB1", "B"),
                               usbPort("/dev/ttyUSB2", "C")};
    });
    // A pseudo-terminal on number 1: the adapter that was there moves to the first free
    // number, the others stay where they were.
    dialog.deviceCombo->setEditText(QStringLiteral("/tmp/kx-radio-pty"));
    // Port 1 is selected, so the typed path takes it; ttyUSB0, which sorted first, moves to the
    // first free number, 4, while ttyUSB1 and ttyUSB2 keep 2 and 3.
    QVERIFY(dialog.portLabels[0]->text().startsWith(QLatin1String("/tmp/kx-radio-pty")));
    QVERIFY(dialog.portLabels[1]->text().startsWith(QLatin1String("/dev/ttyUSB1")));
    QVERIFY(dialog.portLabels[2]->text().startsWith(QLatin1String("/dev/ttyUSB2")));
    QVERIFY(dialog.portLabels[3]->text().startsWith(QLatin1String("/dev/ttyUSB0")));
    // Choosing a listed adapter for number 5 takes it off the number it had.
    QTest::mouseClick(dialog.portButtons[4], Qt::LeftButton);
    // findText gives -1 when the text is missing; requiring more than 0 also rejects the first
    // item of the list.
    const int item = dialog.deviceCombo->findText(QStringLiteral("/dev/ttyUSB2"));
    QVERIFY(item > 0);
    dialog.deviceCombo->setCurrentIndex(item);
    // setCurrentIndex alone does not emit activated, the signal for a user's pick, so the test
    // emits it itself.
    emit dialog.deviceCombo->activated(item);
    QVERIFY(dialog.portLabels[4]->text().startsWith(QLatin1String("/dev/ttyUSB2")));
    // Moving ttyUSB2 to 5 leaves 3 empty; 2 is untouched.
    QVERIFY(dialog.portLabels[2]->text().isEmpty());
    QVERIFY(dialog.portLabels[1]->text().startsWith(QLatin1String("/dev/ttyUSB1")));
    QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
    QCOMPARE(comPort, 5);
    // Only the typed pseudo-terminal on 1 and the adapter chosen for 5 are saved; ttyUSB0, moved
    // to 4 by the dialog, gets no binding.
    QCOMPARE(PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni())),
             (QMap<int, QString>{{1, "/tmp/kx-radio-pty"}, {5, "/dev/ttyUSB2"}}));
}

void LinkUiDialogsTest::setCommRemembersUsbAdapters() {
    QTemporaryDir byId;
    // Serial "0C" sorts before "A", so adapter C would take port 1 if numbering followed the sort
    // order alone.
    const QString linkA = byId.filePath(QStringLiteral("usb-Prolific_USB-Serial_Controller_A-if00-port0"));
    const QString linkC = byId.filePath(QStringLiteral("usb-Prolific_USB-Serial_Controller_0C-if00-port0"));
    {
        int comPort = 1;
        FrmSetComm dialog(m_lang, m_paths, comPort);
        dialog.setScanner([&] { return QList<PortInfo>{usbPort("/dev/ttyUSB0", "A", linkA)}; });
        // The first dialog lives in its own scope and is destroyed before the bindings are read
        // and the second dialog opens.
        QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
    }
    // Adapter A had a by-id link, so port 1 is saved as that link rather than as /dev/ttyUSB0.
    QCOMPARE(PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni())),
             (QMap<int, QString>{{1, linkA}}));

    // Next time adapter A is unplugged and another one, whose serial number sorts first,
    // has its ttyUSB0: the saved port 1 still means adapter A.
    QVERIFY(QFile::remove(linkA));
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([&] { return QList<PortInfo>{usbPort("/dev/ttyUSB0", "0C", linkC)}; });
    // Port 1 still means adapter A, shown absent with the marker text before the closing
    // parenthesis, and stays checked; C, now on ttyUSB0, goes to port 2.
    QVERIFY(dialog.portLabels[0]->text().endsWith(QString::fromStdString(m_lang.LangText(22005)) +
                                                  QLatin1Char(')')));
    QVERIFY(dialog.portButtons[0]->isChecked());
    QVERIFY(dialog.portLabels[1]->text().startsWith(QLatin1String("/dev/ttyUSB0")));
}

// Rows pair typed text with the stored value: at most four characters, trailing blanks cut,
// non-ASCII dropped, so "a", "é", "z" stores "az".
void LinkUiDialogsTest::passWordTakesFourCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("four") << "1234"
                          << "1234";
    QTest::newRow("a fifth is refused") << "12345"
                                        << "1234";
    QTest::newRow("trailing blanks are cut") << "ab  "
                                             << "ab";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("non-ASCII is refused") << QString::fromUtf8("a\xc3\xa9z") << "az";
}

void LinkUiDialogsTest::passWordTakesFourCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // In normal mode the field starts with the old value, masked.
    std::string entered = "old";
    FrmPassWord dialog(m_lang, entered, false);
    QCOMPARE(dialog.passwordEdit->text(), QStringLiteral("old"));
    QCOMPARE(dialog.passwordEdit->echoMode(), QLineEdit::Password);
    dialog.passwordEdit->clear();
    // ASCII goes through keyClick; other characters arrive as a key event carrying only text, as
    // an input method delivers them.
    for (QChar c : typed) {
        if (c.unicode() < 128)
            QTest::keyClick(dialog.passwordEdit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, dialog.passwordEdit, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    // The limit holds in the field itself, so a fifth typed character never appears.
    QVERIFY(dialog.passwordEdit->text().size() <= 4);
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    // OK writes the trimmed text back into the caller's string.
    QCOMPARE(QString::fromStdString(entered), stored);
}

void LinkUiDialogsTest::passWordCancelChangesNothing() {
    std::string entered = "12";
    FrmPassWord dialog(m_lang, entered, false);
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(m_lang.LangText(23100)));
    QCOMPARE(dialog.promptLabel->text(), QString::fromStdString(m_lang.LangText(23101)));
    // Typing "99" changes only the field; Cancel leaves the caller's "12".
    QTest::keyClicks(dialog.passwordEdit, QStringLiteral("99"));
    QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    QCOMPARE(entered, std::string("12"));
}

void LinkUiDialogsTest::passWordAccessCodeMode() {
    std::string accessCode = "keep";
    // The true flag selects access-code mode: the field starts empty, Return accepts like OK, and
    // "7 " is stored as "7".
    FrmPassWord dialog(m_lang, accessCode, true);
    dialog.show();
    QVERIFY(dialog.passwordEdit->text().isEmpty()); // starts empty, not with the old value
    QTest::keyClicks(dialog.passwordEdit, QStringLiteral("7 "));
    QTest::keyClick(dialog.passwordEdit, Qt::Key_Return);
    QCOMPARE(accessCode, std::string("7"));
}

// Read and write each have their own caption id; label, percent and cancel text are shared.
void LinkUiDialogsTest::progressShowsCaptionAndPercent_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("captionId");
    QTest::newRow("read") << int(XferType::Read) << 9027;
    QTest::newRow("write") << int(XferType::Write) << 9028;
}

void LinkUiDialogsTest::progressShowsCaptionAndPercent() {
    QFETCH(int, type);
    QFETCH(int, captionId);
    FrmProgress progress(m_lang, static_cast<XferType>(type));
    QCOMPARE(progress.windowTitle(), QString::fromStdString(m_lang.LangText(captionId)));
    QCOMPARE(progress.progressLabel->text(), QString::fromStdString(m_lang.LangText(9029)));
    QCOMPARE(progress.percentLabel->text(), QStringLiteral("0%"));
    QCOMPARE(progress.progressBar->value(), 0);
    // Values above 100 show as "100%", as 140 does below.
    progress.SetProgressValue(42);
    QCOMPARE(progress.progressBar->value(), 42);
    QCOMPARE(progress.percentLabel->text(), QStringLiteral("42%"));
    progress.SetProgressValue(140);
    QCOMPARE(progress.percentLabel->text(), QStringLiteral("100%"));
    QCOMPARE(progress.cancelButton->text(), QString::fromStdString(m_lang.LangText(9018)));
}

// A read is cancelled without a question; a write asks first, and only a confirmed answer cancels.
void LinkUiDialogsTest::progressCancel_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answer"); // to the stop question; NoButton: none is asked
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("read stops at once") << int(XferType::Read) << int(QMessageBox::NoButton) << true;
    QTest::newRow("write, warning confirmed") << int(XferType::Write) << int(QMessageBox::Ok) << true;
    QTest::newRow("write, warning declined") << int(XferType::Write) << int(QMessageBox::Cancel) << false;
}

void LinkUiDialogsTest::progressCancel() {
    QFETCH(int, type);
    QFETCH(int, answer);
    QFETCH(bool, cancelled);
    FrmProgress progress(m_lang, static_cast<XferType>(type));
    progress.show();
    QSignalSpy paused(&progress, &FrmProgress::pauseRequested);
    QSignalSpy resumed(&progress, &FrmProgress::resumeRequested);
    QSignalSpy stopped(&progress, &FrmProgress::cancelRequested);
    QString asked;
    bool pausedWhileAsked = false;
    if (answer != QMessageBox::NoButton) {
        // The Cancel click below runs the question's modal loop and returns only once it closes,
        // so the answer must come from a zero-delay timer that fires inside that loop.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = progress.stopQuestion();
            QVERIFY(box && box->isVisible());
            asked = box->text();
            // pauseRequested must already have come once, and resumeRequested not yet, while the
            // question is open.
            pausedWhileAsked = paused.count() == 1 && resumed.count() == 0;
            QTest::mouseClick(box->button(static_cast<QMessageBox::StandardButton>(answer)), Qt::LeftButton);
        });
    }
    QTest::mouseClick(progress.cancelButton, Qt::LeftButton);
    if (answer != QMessageBox::NoButton) {
        QCOMPARE(asked, QString::fromStdString(m_lang.LangText(9066)));
        QVERIFY2(pausedWhileAsked, "the write holds while the user decides");
    }
    QCOMPARE(paused.count(), answer == QMessageBox::NoButton ? 0 : 1);
    // A declined warning resumes the write once; a confirmed one never resumes, since
    // cancelRequested follows instead.
    QCOMPARE(resumed.count(), cancelled || answer == QMessageBox::NoButton ? 0 : 1);
    QCOMPARE(stopped.count(), cancelled ? 1 : 0);
    // After a confirmed stop the Cancel button is disabled, so the transfer cannot be cancelled
    // twice.
    QCOMPARE(progress.cancelButton->isEnabled(), !cancelled);
    QCOMPARE(progress.cancelConfirmed(), cancelled);
    // Cancel only asks the transfer to stop; the window stays until finish.
    QVERIFY(progress.isVisible()); // only the end of the transfer closes it
    QVERIFY(progress.stopQuestion() == nullptr);
    // Escape is the same Cancel and never closes the window by itself.
    if (cancelled) {
        // Escape after a cancel emits no second cancelRequested and keeps the window open.
        QTest::keyClick(&progress, Qt::Key_Escape);
        QCOMPARE(stopped.count(), 1);
        QVERIFY(progress.isVisible());
    }
    progress.finish();
    QVERIFY(!progress.isVisible());
}

// The transfer ends while "Stop the write?" is still open: the question goes with the
// window, no answer is taken from it, and nothing touches the window once it is gone.
void LinkUiDialogsTest::progressEndsWhileTheStopQuestionIsOpen() {
    // QPointer turns null once the window is deleted, so the checks after the click can tell
    // deletion from mere hiding.
    QPointer<FrmProgress> progress = new FrmProgress(m_lang, XferType::Write);
    progress->setAttribute(Qt::WA_DeleteOnClose); // as the transfer's owner shows it
    progress->show();
    QSignalSpy resumed(progress.data(), &FrmProgress::resumeRequested);
    QSignalSpy stopped(progress.data(), &FrmProgress::cancelRequested);
    QPointer<QMessageBox> question;
    QTimer::singleShot(0, [&] {
        question = progress->stopQuestion();
        QVERIFY(question && question->isVisible());
        // With WA_DeleteOnClose, finish schedules deletion; sending the DeferredDelete events runs
        // it now, inside the question's loop, while the window's Cancel handler still waits.
        progress->finish(); // the end of the transfer
        // The window is deleted while its Cancel handler still waits for the answer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // Returns once the question's loop ends; the handler then finds its window gone and must emit
    // neither resume nor cancel.
    QTest::mouseClick(progress->cancelButton, Qt::LeftButton);
    // QTRY polls, since deletion and closing of the question may need further event-loop turns.
    QTRY_VERIFY(progress.isNull());
    QTRY_VERIFY(question.isNull() || !question->isVisible());
    QCOMPARE(resumed.count(), 0);
    QCOMPARE(stopped.count(), 0);
    // Neither the question nor the progress window may stay behind as a modal widget.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// QTEST_MAIN creates the QApplication; the moc include supplies meta-object code for the Q_OBJECT
// class defined in this source file.
QTEST_MAIN(LinkUiDialogsTest)
#include "linkui_dialogs_test.moc"
