// File > Import Channels and Export Channels as the window program runs them: file dialogs
// answered by the test, messages taken by a scripted host, the change notice watched.

#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <memory>

#include "shell/channel_plan_commands.h"
#include "storage/channel_csv.h"
#include "test_install.h"
#include "widgets/change_notifier.h"

using namespace kx;

// Runs the channel import and export commands end to end on a document after start-up, with file
// dialogs answered from a field and messages collected by a scripted host. Each test builds a
// Fixture that wires the document's observer to a ChangeNotifier, so a QSignalSpy can count
// allChannelsChanged. The Fixture also gives ChannelPlanCommands a commit callback that counts its
// calls and dialog callbacks that return answer. An empty answer acts as a cancelled dialog. The
// tests then compare RadioData before and after and count the lines of the single message, if
// there is one.
class ChannelPlanTest : public QObject {
    Q_OBJECT

    struct Fixture {
        Fixture() {
            install.setup({{"IsFirstRun", "0"}});
            ctx = std::make_unique<AppContext>(host, install.program.string());
            RunStartUp(*ctx, StartUpEnvironment{});
            ctx->document.setObserver(&notifier.documentObserver());
            // Both dialogs return answer; the save dialog also records the name proposed to it, so
            // the .csv suggestion made by export can be checked.
            DocumentFlows::FileDialogs dialogs{
                [this](QWidget*, const QString&, const QString&) -> std::optional<QString> { return answer; },
                [this](QWidget*, const QString&, const QString& proposed,
                       const QString&) -> std::optional<QString> {
                    proposals << proposed;
                    return answer;
                }};
            plans = std::make_unique<ChannelPlanCommands>(
                *ctx, ChannelPlanCommands::Parts{nullptr,
                                                 [this] {
                                                     // Counts commits and reports success; export and
                                                     // import each commit once, so the round trip expects
                                                     // 1 and then 2.
                                                     ++commits;
                                                     return true;
                                                 },
                                                 [] { return QString(); }, dialogs});
        }
        // After this body, members are destroyed in reverse order, with the notifier before ctx.
        // Clearing the observer here keeps the document from holding a pointer into a destroyed
        // notifier.
        ~Fixture() { ctx->document.setObserver(nullptr); }
        // Returns a path under the install root and writes text only when it is non-empty; with no
        // text it just names a file for export to create.
        QString file(const char* name, const std::string& text = {}) {
            const std::string path = (install.root / name).string();
            if (!text.empty()) std::ofstream(path, std::ios::binary) << text;
            return QString::fromStdString(path);
        }

        kxtest::TempInstall install;
        kxtest::ScriptedHost host;
        std::unique_ptr<AppContext> ctx;
        ChangeNotifier notifier;
        std::unique_ptr<ChannelPlanCommands> plans;
        std::optional<QString> answer;
        QStringList proposals;
        int commits = 0;
    };

  private slots:
    void exportThenImportGivesTheSameChannelsAndTellsTheWindows() {
        Fixture f;
        Document& doc = f.ctx->document;
        // A non-default tone in channel 0 shows that the round trip carries real data, not only
        // defaults.
        doc.RadioData.CHList[0].RxTone = 60;
        const auto channels = doc.RadioData.CHList;
        f.answer = f.file("plan.csv");
        QVERIFY(f.plans->exportChannels());
        QCOMPARE(f.commits, 1);
        QVERIFY(f.proposals.value(0).endsWith(QStringLiteral(".csv")));

        // Clearing the tone before import proves the value comes back from the file.
        doc.RadioData.CHList[0].RxTone = 0;
        QSignalSpy all(&f.notifier, &ChangeNotifier::allChannelsChanged);
        QVERIFY(f.plans->importChannels());
        QCOMPARE(f.commits, 2);
        // The whole import raises a single allChannelsChanged.
        QCOMPARE(all.count(), 1);
        for (int i = 0; i < doc.channelCount(); ++i)
            QVERIFY(doc.RadioData.CHList[i] == channels[i]);
        QCOMPARE(doc.RadioData.CHList[0].RxTone, Integer(60));
        QVERIFY(f.host.asked.empty()); // nothing skipped: nothing to say
    }

    void skippedRowsAreListedInOneMessage() {
        Fixture f;
        // Of the three rows, one is imported and two are skipped; the import still succeeds and
        // reports the skipped pair in one message.
        f.answer = f.file("mixed.csv", "Location,Frequency\n1,446.006250\n2,145.500000\n3,430.000000\n");
        QVERIFY(f.plans->importChannels());
        QCOMPARE(f.ctx->document.channelCount(), 1);
        QCOMPARE(int(f.host.asked.size()), 1);
        const std::string& text = f.host.asked[0].text;
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 3); // count, heading, two rows
    }

    void aRefusedFileChangesNothingAndListsItsRows() {
        Fixture f;
        const auto before = f.ctx->document.RadioData;
        QSignalSpy all(&f.notifier, &ChangeNotifier::allChannelsChanged);
        // With bad rows present the import is refused as a whole: RadioData stays equal, no signal
        // fires, and the message lists two rows.
        f.answer = f.file("bad.csv", "Location,Frequency\n1,abc\n2,446.006250\n2,446.018750\n");
        QVERIFY(!f.plans->importChannels());
        QVERIFY(f.ctx->document.RadioData == before);
        QCOMPARE(all.count(), 0);
        QCOMPARE(int(f.host.asked.size()), 1);
        const std::string& text = f.host.asked[0].text;
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 2); // heading, two bad rows
    }

    void cancellingTheDialogDoesNothing() {
        Fixture f;
        const auto before = f.ctx->document.RadioData;
        // answer stays empty, so both dialogs cancel and both commands return false without a
        // message.
        QVERIFY(!f.plans->importChannels());
        QVERIFY(!f.plans->exportChannels());
        QVERIFY(f.ctx->document.RadioData == before);
        QVERIFY(f.host.asked.empty());
    }
};

QTEST_MAIN(ChannelPlanTest)
#include "channel_plan_test.moc"
