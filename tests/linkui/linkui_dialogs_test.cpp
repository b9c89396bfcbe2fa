// The link's dialogs driven as a user would: port choice, password entry, progress.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

QString stageProgramFolder() {
    const QByteArray stage = qgetenv("KX_STAGE");
    return stage.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(stage) + QStringLiteral("/V200");
}

PortInfo usbPort(const QString& device, const QString& serial) {
    PortInfo p;
    p.device = device;
    p.portName = device.section(QLatin1Char('/'), -1);
    p.description = QStringLiteral("USB-Serial Controller");
    p.serialNumber = serial;
    p.vendorId = 0x067b;
    p.productId = 0x2303;
    p.present = true;
    return p;
}

// Answers every question with a fixed answer and counts them.
class ScriptedHost : public Host {
  public:
    MsgAnswer reply = MsgAnswer::Ok;
    int asked = 0;
    MsgAnswer message(int, MsgIcon, MsgButtons) override { return ++asked, reply; }
    MsgAnswer messageText(const std::string&, MsgIcon, MsgButtons) override { return ++asked, reply; }
};

} // namespace

class LinkUiDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void setCommShowsPresentPortsOnly();
    void setCommKeepsSelectionOnRefresh();
    void setCommOkWritesAtOnce();
    void setCommCancelChangesNothing();
    void setCommBindsADevice();
    void passWordTakesFourCharacters_data();
    void passWordTakesFourCharacters();
    void passWordCancelChangesNothing();
    void passWordAccessCodeMode();
    void progressShowsCaptionAndPercent_data();
    void progressShowsCaptionAndPercent();
    void progressCancel_data();
    void progressCancel();

  private:
    std::unique_ptr<QTemporaryDir> m_root;
    Paths m_paths;
    Language m_lang{stageProgramFolder().toStdString()};
};

void LinkUiDialogsTest::init() {
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath(QStringLiteral("V200"));
    QDir(m_root->path()).mkpath(QStringLiteral("language"));
    m_paths = Paths::ForProgramFolder((m_root->path() + QStringLiteral("/V200")).toStdString());
    WriteMySetupKey(m_paths, "comPort", 1);
}

void LinkUiDialogsTest::setCommShowsPresentPortsOnly() {
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([] {
        return QList<PortInfo>{usbPort("/dev/ttyUSB1", "B"), usbPort("/dev/ttyUSB0", "A")};
    });
    QVERIFY(dialog.Option1[0]->isEnabled());
    QVERIFY(dialog.Option1[1]->isEnabled());
    for (int i = 2; i < 16; ++i)
        QVERIFY(!dialog.Option1[i]->isEnabled());
    // Numbered in a stable order: by USB serial number.
    QVERIFY(dialog.Option1[0]->toolTip().contains(QLatin1String("/dev/ttyUSB0")));
    QVERIFY(dialog.Option1[0]->toolTip().contains(QLatin1String("067b:2303 A")));
    QVERIFY(dialog.Option1[1]->toolTip().contains(QLatin1String("/dev/ttyUSB1")));
    QCOMPARE(dialog.Option1[15]->text(),
             QString::fromStdString(m_lang.LangText(22002)) + QStringLiteral("16"));
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(m_lang.LangText(22000)));

    dialog.setScanner([] { return QList<PortInfo>{}; });
    for (int i = 0; i < 16; ++i)
        QVERIFY(!dialog.Option1[i]->isEnabled());
    QVERIFY(dialog.Option1[0]->isChecked()); // the saved port stays selected
}

void LinkUiDialogsTest::setCommKeepsSelectionOnRefresh() {
    int comPort = 2;
    QList<PortInfo> ports{usbPort("/dev/ttyUSB0", "A"), usbPort("/dev/ttyUSB1", "B")};
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([&] { return ports; });
    QVERIFY(dialog.ReCommTimer->isActive());
    QCOMPARE(dialog.ReCommTimer->interval(), 1000);
    QCOMPARE(dialog.selectedIndex(), 1);
    // The adapter is unplugged: its button is disabled but stays selected.
    ports.removeLast();
    dialog.ReCommTimer_Timer();
    QVERIFY(!dialog.Option1[1]->isEnabled());
    QCOMPARE(dialog.selectedIndex(), 1);
    // Plugged in again: enabled within a tick.
    ports << usbPort("/dev/ttyUSB1", "B");
    dialog.ReCommTimer_Timer();
    QVERIFY(dialog.Option1[1]->isEnabled());
    QCOMPARE(dialog.selectedIndex(), 1);
}

void LinkUiDialogsTest::setCommOkWritesAtOnce() {
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([] {
        return QList<PortInfo>{usbPort("/dev/ttyUSB0", "A"), usbPort("/dev/ttyUSB1", "B")};
    });
    QTest::mouseClick(dialog.Option1[1], Qt::LeftButton);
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
    QTest::mouseClick(dialog.Option1[1], Qt::LeftButton);
    dialog.ComboDevice->setEditText(QStringLiteral("/tmp/kx-pty"));
    QTest::mouseClick(dialog.CommandCancel, Qt::LeftButton);
    QCOMPARE(comPort, 1);
    QCOMPARE(ReadMySetup(m_paths).comPort, 1);
    QVERIFY(PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni())).isEmpty());
}

void LinkUiDialogsTest::setCommBindsADevice() {
    QTemporaryFile fakeDevice;
    QVERIFY(fakeDevice.open());
    int comPort = 1;
    FrmSetComm dialog(m_lang, m_paths, comPort);
    dialog.setScanner([] { return QList<PortInfo>{usbPort("/dev/ttyUSB0", "A")}; });
    QVERIFY(!dialog.Option1[8]->isEnabled());
    dialog.Option1[8]->setChecked(true);
    dialog.ComboDevice->setEditText(fakeDevice.fileName());
    QVERIFY(dialog.Option1[8]->isEnabled()); // a bound path that exists is present
    QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
    QCOMPARE(comPort, 9);
    const auto bindings = PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni()));
    QCOMPARE(bindings.value(9), fakeDevice.fileName());
    QCOMPARE(bindings.size(), 1);
    QCOMPARE(ReadMySetup(m_paths).comPort, 9);
}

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
    std::string entered = "old";
    FrmPassWord dialog(m_lang, entered, false);
    QCOMPARE(dialog.Text1->text(), QStringLiteral("old"));
    QCOMPARE(dialog.Text1->echoMode(), QLineEdit::Password);
    dialog.Text1->clear();
    for (QChar c : typed) {
        if (c.unicode() < 128)
            QTest::keyClick(dialog.Text1, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, dialog.Text1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QVERIFY(dialog.Text1->text().size() <= 4);
    QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(entered), stored);
}

void LinkUiDialogsTest::passWordCancelChangesNothing() {
    std::string entered = "12";
    FrmPassWord dialog(m_lang, entered, false);
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(m_lang.LangText(23100)));
    QCOMPARE(dialog.Label1->text(), QString::fromStdString(m_lang.LangText(23101)));
    QTest::keyClicks(dialog.Text1, QStringLiteral("99"));
    QTest::mouseClick(dialog.CommandCancel, Qt::LeftButton);
    QCOMPARE(entered, std::string("12"));
}

void LinkUiDialogsTest::passWordAccessCodeMode() {
    std::string accessCode = "keep";
    FrmPassWord dialog(m_lang, accessCode, true);
    dialog.show();
    QVERIFY(dialog.Text1->text().isEmpty()); // starts empty, not with the old value
    QTest::keyClicks(dialog.Text1, QStringLiteral("7 "));
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    QCOMPARE(accessCode, std::string("7"));
}

void LinkUiDialogsTest::progressShowsCaptionAndPercent_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("captionId");
    QTest::newRow("read") << int(XferType::Read) << 9027;
    QTest::newRow("write") << int(XferType::Write) << 9028;
}

void LinkUiDialogsTest::progressShowsCaptionAndPercent() {
    QFETCH(int, type);
    QFETCH(int, captionId);
    ScriptedHost host;
    FrmProgress progress(m_lang, host, static_cast<XferType>(type));
    QCOMPARE(progress.windowTitle(), QString::fromStdString(m_lang.LangText(captionId)));
    QCOMPARE(progress.Label1->text(), QString::fromStdString(m_lang.LangText(9029)));
    QCOMPARE(progress.Label2->text(), QStringLiteral("0%"));
    QCOMPARE(progress.ProgressBar1->value(), 0);
    progress.SetProgressValue(42);
    QCOMPARE(progress.ProgressBar1->value(), 42);
    QCOMPARE(progress.Label2->text(), QStringLiteral("42%"));
    QCOMPARE(progress.CommandCancel->text(), QString::fromStdString(m_lang.LangText(9018)));
}

void LinkUiDialogsTest::progressCancel_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("read stops at once") << int(XferType::Read) << int(MsgAnswer::Cancel) << 0 << true;
    QTest::newRow("write, warning confirmed") << int(XferType::Write) << int(MsgAnswer::Ok) << 1 << true;
    QTest::newRow("write, warning declined") << int(XferType::Write) << int(MsgAnswer::Cancel) << 1 << false;
}

void LinkUiDialogsTest::progressCancel() {
    QFETCH(int, type);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, cancelled);
    ScriptedHost host;
    host.reply = static_cast<MsgAnswer>(answer);
    FrmProgress progress(m_lang, host, static_cast<XferType>(type));
    progress.show();
    QSignalSpy spy(&progress, &FrmProgress::cancelClicked);
    QTest::mouseClick(progress.CommandCancel, Qt::LeftButton);
    QCOMPARE(host.asked, questions);
    QCOMPARE(spy.count(), cancelled ? 1 : 0);
    QCOMPARE(progress.CommandCancel->isEnabled(), !cancelled);
    QVERIFY(progress.isVisible()); // only the end of the transfer closes it
    // Escape is the same Cancel and never closes the window by itself.
    QTest::keyClick(&progress, Qt::Key_Escape);
    QCOMPARE(spy.count(), cancelled ? 1 : 0);
    QVERIFY(progress.isVisible());
    progress.finish();
    QVERIFY(!progress.isVisible());
}

QTEST_MAIN(LinkUiDialogsTest)
#include "linkui_dialogs_test.moc"
