// The platform under a user's settings: Qt's own texts in Chinese, numbers under a
// comma-decimal locale, and port failure messages that keep the device path whole.
//
// The test starts as a German user would start the program (LC_ALL=de_DE.UTF-8), so the
// application sets a locale whose decimal separator is ",".

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <locale>

#include "link/link_io.h"
#include "model/band.h"
#include "model/frequency.h"
#include "model/host.h"
#include "model/numbers.h"
#include "platform/port_map.h"
#include "platform/serial_port.h"
#include "platform/system_info.h"
#include "storage/lang.h"

using namespace kx;

namespace {

// Used both by main, as LC_ALL before QApplication starts, and by setlocale in the number tests.
constexpr const char* kCommaLocale = "de_DE.UTF-8";

// Without KX_STAGE the program folder is the current directory; otherwise it is the V200 folder
// under the stage. Language loads its texts from that folder.
QString stageProgramFolder() {
    const QByteArray stage = qgetenv("KX_STAGE");
    return stage.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(stage) + QStringLiteral("/V200");
}

// snprintf follows the C library's numeric locale, so the result shows which decimal separator C
// formatting is using at that moment.
QString printed(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5f", value);
    return QString::fromLatin1(buf);
}

// Answers Ok to every message, so core functions that report through the host return without
// waiting for a user.
class SilentHost : public Host {
  public:
    MsgAnswer message(int, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
    MsgAnswer messageText(const std::string&, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
};

// The texts of a file dialog's labels, as Qt builds them when it draws the dialog itself.
QStringList fileDialogLabels() {
    // The non-native dialog is built from Qt's own widgets, so its labels carry Qt's translated
    // texts.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts;
}

// True when any character lies in the CJK Unified Ideographs block U+4E00..U+9FFF.
bool hasChinese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

} // namespace

class PlatformSystemTest : public QObject {
    Q_OBJECT
  private slots:
    void toolkitSpeaksTheProgramsLanguage();
    void numbersKeepThePointAfterTheApplicationStarts();
    void coreNumbersIgnoreTheCommaLocale_data();
    void coreNumbersIgnoreTheCommaLocale();
    void portFailureKeepsThePathWhole_data();
    void portFailureKeepsThePathWhole();
};

void PlatformSystemTest::toolkitSpeaksTheProgramsLanguage() {
    const auto yesNo = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text() + QLatin1Char('|') + box.button(QMessageBox::No)->text();
    };
    // UseToolkitLanguage must return 0 for language 1 and at least 1 for language 2. The English
    // labels are kept to compare after switching back.
    QCOMPARE(UseToolkitLanguage(1), 0);
    QCOMPARE(yesNo(), QStringLiteral("&Yes|&No"));
    const QStringList english = fileDialogLabels();

    QVERIFY2(UseToolkitLanguage(2) >= 1,
             "Qt's Chinese translations are missing: install qt6-translations-l10n");
    QVERIFY2(hasChinese(yesNo()), qPrintable(yesNo()));
    const QStringList chinese = fileDialogLabels();
    QVERIFY(!chinese.isEmpty());
    for (const QString& text : chinese)
        QVERIFY2(hasChinese(text), qPrintable(text));

    // Back to English when the language dialog switches back.
    QCOMPARE(UseToolkitLanguage(1), 0);
    QCOMPARE(yesNo(), QStringLiteral("&Yes|&No"));
    // Switching back must restore exactly the English labels, so no Chinese translation may stay
    // installed.
    QCOMPARE(fileDialogLabels(), english);
}

void PlatformSystemTest::numbersKeepThePointAfterTheApplicationStarts() {
    // What QApplication did on start-up, as main() finds it.
    QVERIFY2(std::setlocale(LC_ALL, "") != nullptr, "the de_DE.UTF-8 locale is missing: install locales-all");
    QCOMPARE(printed(446.00625), QStringLiteral("446,00625"));
    UseCNumericLocale();
    QCOMPARE(printed(446.00625), QStringLiteral("446.00625"));
    // strtod reads the point as a decimal separator again once UseCNumericLocale has run.
    QCOMPARE(std::strtod("446.00625", nullptr), 446.00625);
    // Only numbers: messages and characters still follow the user.
    QVERIFY(QByteArray(std::setlocale(LC_CTYPE, nullptr)).startsWith("de_DE"));
}

void PlatformSystemTest::coreNumbersIgnoreTheCommaLocale_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("frequency shown as #0.00000") << "DigitsToFre"
                                                 << "44600625"
                                                 << "446.00625";
    QTest::newRow("frequency typed with a point") << "FreToDigits"
                                                  << "446.00625"
                                                  << "44600625";
    QTest::newRow("frequency typed short") << "FreToDigits"
                                           << "446.1"
                                           << "44610000";
    // Under the test the comma is not a decimal separator, so "446,5" yields 446 whole, shown in
    // 10 Hz units as 44600000.
    QTest::newRow("frequency typed with a comma is not a number") << "FreToDigits"
                                                                  << "446,5"
                                                                  << "44600000";
    QTest::newRow("typed value clamped and formatted") << "FormatFre"
                                                       << "446.1"
                                                       << "446.10000";
    QTest::newRow("MHz to 10 Hz units") << "ToUnits"
                                        << "446.00625"
                                        << "44600625";
    QTest::newRow("#0.00000 of a double") << "FormatFixed5"
                                          << "0.5"
                                          << "0.50000";
    QTest::newRow("shortest text of a number") << "NumberText"
                                               << "446.5"
                                               << "446.5";
    QTest::newRow("leading number of the band text") << "LeadingNumber"
                                                     << "446 - 447 MHz"
                                                     << "446";
    // OffsetDisplay with 2 turns "0500000" into a signed value with five decimals, "+5.00000".
    QTest::newRow("offset shown with its sign") << "OffsetDisplay"
                                                << "0500000"
                                                << "+5.00000";
}

void PlatformSystemTest::coreNumbersIgnoreTheCommaLocale() {
    QFETCH(QString, operation);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QVERIFY2(std::setlocale(LC_ALL, kCommaLocale) != nullptr,
             "the de_DE.UTF-8 locale is missing: install locales-all");
    // Both the C locale and the C++ global locale are switched, so each core function is checked
    // against either kind of formatting.
    const std::locale previous = std::locale::global(std::locale(kCommaLocale));
    QCOMPARE(printed(0.5), QStringLiteral("0,50000")); // the locale is really in force

    SilentHost host;
    // The band text gives the limits that the frequency functions check against.
    const BandLimits band = CalcBandLimit("446 - 447 MHz");
    const std::string in = input.toStdString();
    std::string out;
    if (operation == QLatin1String("DigitsToFre"))
        out = DigitsToFre(in, band, host);
    else if (operation == QLatin1String("FreToDigits"))
        out = FreToDigits(in, band);
    else if (operation == QLatin1String("FormatFre"))
        out = FormatFre(in, band, false, host);
    else if (operation == QLatin1String("ToUnits"))
        out = std::to_string(ToUnits(*ParseNumber(in)));
    else if (operation == QLatin1String("FormatFixed5"))
        out = FormatFixed5(*ParseNumber(in));
    else if (operation == QLatin1String("NumberText"))
        out = NumberText(*ParseNumber(in));
    else if (operation == QLatin1String("LeadingNumber"))
        out = NumberText(LeadingNumber(in));
    else if (operation == QLatin1String("OffsetDisplay"))
        out = OffsetDisplay(in, 2);

    // Both locales are restored before QCOMPARE, which returns early on failure; otherwise later
    // rows would run under the comma locale.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    QCOMPARE(QString::fromStdString(out), expected);
}

void PlatformSystemTest::portFailureKeepsThePathWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("device");
    // A long by-id path with no spaces gives the line breaker no natural place to split it, except
    // inside the path.
    const QString byId =
        QStringLiteral("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0");
    QTest::newRow("English, by-id link") << 1 << byId;
    QTest::newRow("Chinese, by-id link") << 2 << byId;
    QTest::newRow("English, pseudo-terminal link") << 1 << QStringLiteral("/tmp/kx-radio-link/pty-a");
}

void PlatformSystemTest::portFailureKeepsThePathWhole() {
    QFETCH(int, language);
    QFETCH(QString, device);
    Language lang(stageProgramFolder().toStdString());
    lang.setLanguage(language);
    QtSerialPort port;
    QVERIFY(!port.openDevice(device));
    // The message as the program shows it: message 9003, then why, then device and system text.
    const QString text = QString::fromStdString(
        lang.LangText(9003) + "\r\n" + PortErrorExplanation(port.lastError(), port.lastErrorText(), &lang));

    // Where a message box may break its lines, counted in the characters the user sees.
    QString visible;
    QList<int> breaks;
    // QTextBoundaryFinder in Line mode yields every position where a line may wrap.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int last = 0;
    while (finder.toNextBoundary() != -1) {
        for (int i = last; i < finder.position(); ++i)
            if (text[i] != QChar(0x2060)) visible += text[i];
        // Each boundary is stored as its offset in visible text.
        breaks << int(visible.size());
        last = finder.position();
    }
    const qsizetype at = visible.indexOf(device);
    QVERIFY2(at >= 0, qPrintable(visible));
    // A break at the start or end of the path is allowed. Only a break strictly inside it fails,
    // and the message shows the text up to that break.
    for (int b : breaks)
        QVERIFY2(b <= at || b >= at + device.size(),
                 qPrintable(visible.left(b) + QStringLiteral(" <break>")));
}

int main(int argc, char** argv) {
    // As started by a user whose numbers use a decimal comma.
    qputenv("LC_ALL", kCommaLocale);
    QApplication app(argc, argv);
    PlatformSystemTest test;
    // A custom main is used because the environment must be set before the application object
    // exists.
    return QTest::qExec(&test, argc, argv);
}

#include "platform_system_test.moc"
