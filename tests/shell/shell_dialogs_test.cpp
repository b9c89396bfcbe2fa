// The shell's own small dialogs as the user sees them.

#include <QLabel>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <cmath>

#include "shell/shell_dialogs.h"
#include "storage/lang.h"

using namespace kx;

namespace {

QString stageProgramFolder() {
    const QByteArray stage = qgetenv("KX_STAGE");
    return stage.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(stage) + QStringLiteral("/V200");
}

// The text as the user reads it, and where a wrapping label may break its lines, counted
// in the characters the user sees.
QString visibleText(const QString& text, QList<int>* breaks) {
    // Line boundaries are found on the full text, but U+2060 characters are left out of the
    // result, so each recorded break counts only visible characters; for "ab cd" the breaks are 3
    // and 5, the last one at the end of the text.
    QString visible;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int last = 0;
    while (finder.toNextBoundary() != -1) {
        for (int i = last; i < finder.position(); ++i)
            if (text[i] != QChar(0x2060)) visible += text[i];
        if (breaks) *breaks << int(visible.size());
        last = finder.position();
    }
    return visible;
}

// WCAG contrast ratio of two colours (1 to 21; 4.5 is the least for normal text).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            // This is the sRGB channel linearisation behind WCAG relative luminance, using Qt's 0
            // to 1 channel values.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to each side keeps black from dividing by zero: white on black gives (1 + 0.05)
    // / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class ShellDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void aboutKeepsTheModelNameWhole_data();
    void aboutKeepsTheModelNameWhole();
    void aboutDisclaimerIsReadable();
};

void ShellDialogsTest::aboutKeepsTheModelNameWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("textId");
    // Languages 1 and 2 each get a row for the title and the description, giving four rows.
    for (int language : {1, 2}) {
        const char* name = language == 1 ? "English" : "Chinese";
        QTest::addRow("%s title", name) << language << "lblTitle" << 24001;
        QTest::addRow("%s description", name) << language << "lblDescription" << 24003;
    }
}

void ShellDialogsTest::aboutKeepsTheModelNameWhole() {
    QFETCH(int, language);
    QFETCH(QString, label);
    QFETCH(int, textId);
    Language lang(stageProgramFolder().toStdString());
    lang.setLanguage(language);
    FrmAbout about(lang, stageProgramFolder() + QStringLiteral("/kxr10wlt.png"));
    const auto* shown = about.findChild<QLabel*>(label);
    QVERIFY(shown);
    QList<int> breaks;
    const QString visible = visibleText(shown->text(), &breaks);
    // The visible text must equal the language text, so the label may differ from it only by the
    // characters visibleText leaves out.
    QCOMPARE(visible, QString::fromStdString(lang.LangText(textId)));
    const QString model = QStringLiteral("KX-R10WLT");
    const qsizetype at = visible.indexOf(model);
    QVERIFY2(at >= 0, qPrintable(visible));
    // A break may fall at the model name's edges but not inside it: with the name at 10 and its 9
    // characters, breaks at 10 or 19 pass and one at 12 fails.
    for (int b : breaks)
        QVERIFY2(b <= at || b >= at + model.size(), qPrintable(visible.left(b) + QStringLiteral(" <break>")));
    if (label == QLatin1String("lblTitle")) QVERIFY(!shown->wordWrap());
}

void ShellDialogsTest::aboutDisclaimerIsReadable() {
    // No language is set here, so the disclaimer is checked in whatever language Language starts
    // with.
    Language lang(stageProgramFolder().toStdString());
    FrmAbout about(lang, stageProgramFolder() + QStringLiteral("/kxr10wlt.png"));
    const auto* disclaimer = about.findChild<QLabel*>(QStringLiteral("lblDisclaimer"));
    QVERIFY(disclaimer);
    QCOMPARE(visibleText(disclaimer->text(), nullptr), QString::fromStdString(lang.LangText(24004)));
    const QPalette& p = disclaimer->palette();
    // The disclaimer must keep the dialog's own text colour and, against its background, reach the
    // 4.5 ratio for normal text.
    QCOMPARE(p.color(QPalette::Active, QPalette::WindowText),
             about.palette().color(QPalette::Active, QPalette::WindowText));
    QVERIFY(contrast(p.color(QPalette::Active, QPalette::WindowText),
                     p.color(QPalette::Active, QPalette::Window)) >= 4.5);
}

QTEST_MAIN(ShellDialogsTest)
#include "shell_dialogs_test.moc"
