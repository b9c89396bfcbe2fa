// File > Compare With File as the window program runs it: the file dialog answered by the
// test, the list of differences read as the user sees it (the test installation has no
// language files, so texts show as their message IDs).

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "shell/compare_dialog.h"
#include "shell/document_flows.h"
#include "storage/datafile.h"
#include "test_install.h"

using namespace kx;

// Runs the compare command against a file saved from the document itself, so an unchanged document
// equals that file. The Fixture starts up, saves to saved.dat under the install root, and wraps
// CompareWithFile with an open dialog that returns answer. A changed document opens a modal list
// of differences. The test reads that list from a zero-delay timer that fires inside the modal
// loop, then closes the dialog so the command can return. An equal file yields one message, and an
// empty answer compares nothing.
class CompareDialogTest : public QObject {
    Q_OBJECT

    struct Fixture {
        Fixture() {
            install.setup({{"IsFirstRun", "0"}});
            ctx = std::make_unique<AppContext>(host, install.program.string());
            RunStartUp(*ctx, StartUpEnvironment{});
            path = QString::fromStdString((install.root / "saved.dat").string());
            ctx->document.DocFileName = path.toStdString();
            // This saved file is the baseline that every test compares against.
            SaveDataFile(ctx->document);
        }
        bool compare() {
            return CompareWithFile(*ctx, nullptr, QString(),
                                   [this](QWidget*, const QString&,
                                          const QString&) -> std::optional<QString> { return answer; });
        }

        kxtest::TempInstall install;
        kxtest::ScriptedHost host;
        std::unique_ptr<AppContext> ctx;
        QString path;
        std::optional<QString> answer;
    };

  private slots:
    void aChangedDocumentListsEachDifferenceWithBothValues() {
        Fixture f;
        f.ctx->document.RadioData.CHList[0].RxTone = 1;
        f.answer = f.path;
        QStringList rows;
        // Queued before compare() so that it runs inside the modal dialog's event loop; the close
        // at its end is what lets compare() return.
        QTimer::singleShot(0, [&] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            // The list is found by its object name, so a renamed widget fails this lookup.
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("differenceList"));
            QVERIFY(list);
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                // Each row is joined as four '|'-separated columns so the whole table is compared
                // at once.
                rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2) + "|" + item->text(3);
            }
            dialog->close();
        });
        QVERIFY(f.compare());
        // One changed tone gives exactly one row.
        QCOMPARE(rows, QStringList{QStringLiteral("[message 9101]|[message 15005]|67.0|[message 14013]")});
        QCOMPARE(f.ctx->document.RadioData.CHList[0].RxTone, Integer(1)); // only read
    }

    void anEqualFileSaysSoAndNoChoiceComparesNothing() {
        Fixture f;
        f.answer = f.path;
        QVERIFY(f.compare());
        // An equal file gives a single message that starts with message ID 9272.
        QCOMPARE(f.host.asked.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.host.asked[0].text).startsWith(QStringLiteral("[message 9272]")));
        f.answer.reset();
        // No chosen file returns false and adds no message.
        QVERIFY(!f.compare());
        QCOMPARE(f.host.asked.size(), std::size_t(1));
    }
};

QTEST_MAIN(CompareDialogTest)
#include "compare_dialog_test.moc"
