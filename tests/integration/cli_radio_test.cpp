// The command-line radio commands against the simulator, both as separate processes.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one tool run. exitCode stays -1 when the process did not exit normally, for example
// after the kill below, so comparisons against 0, 1, 2 or 3 fail instead of matching by chance.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool built at KX_CLI_PATH and waits up to 60 s. A run that takes longer is killed and
// waited for, and its abnormal exit then yields -1. Both output streams are read only after the
// process has ended, so they hold everything it wrote.
Run cli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KX_CLI_PATH), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    // exitCode() is only meaningful after a normal exit, so a crash or kill is reported as -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// A simulator process for one test; stopped by SIGINT-like terminate when destroyed.
class Simulator {
  public:
    // Starts "simulate --no-pacing" with the test's extra options and blocks until the simulator
    // prints its first full line, which is taken as the device path the tool must open. If nothing
    // arrives for 10 s, or the process ends, the loop stops and device() holds whatever was read,
    // possibly empty.
    explicit Simulator(QStringList extra) {
        m_process.start(QStringLiteral(KX_CLI_PATH),
                        QStringList{QStringLiteral("simulate"), QStringLiteral("--no-pacing")} + extra);
        m_process.setReadChannel(QProcess::StandardOutput);
        // canReadLine is checked first because the line may already be buffered. waitForReadyRead
        // returns false on its time-out or when the process ends, which ends the loop.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    // The simulator gets 5 s to end after terminate() before it is killed, so a hung simulator
    // cannot stall the suite.
    ~Simulator() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
    }
    const QString& device() const { return m_device; }

  private:
    QProcess m_process;
    QString m_device;
};

// A file that cannot be opened gives an empty array, so a missing file compares equal to an empty
// one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CliRadioTest : public QObject {
    Q_OBJECT
  private slots:
    void readWriteVerifyRoundTrip();
    void failures_data();
    void failures();
    void passwordFromFileOrEnvironment();
    void exitCodesBeforeAnyTransfer_data();
    void exitCodesBeforeAnyTransfer();
    void dataFileOfAnotherVersionIsStatedNotAsked();
    void progressOnATerminalOnly();
    void backupsOfReadAndWrite();
};

// Reads the simulated radio into a data file and a raw image, then writes that data file back with
// --verify. The image must equal the memory the simulator saves, and after the write the saved
// memory must still equal the image.
void CliRadioTest::readWriteVerifyRoundTrip() {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("radio.bin"));
    Simulator sim({QStringLiteral("--save-on-end"), saved});
    QVERIFY(sim.device().startsWith(QLatin1String("/dev/")));
    const QString dat = dir.filePath(QStringLiteral("radio.dat"));
    const QString image = dir.filePath(QStringLiteral("image.bin"));
    Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat,
                 QStringLiteral("--image"), image});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The data file is expected to be 8597 bytes and the image 2832, the same count the write
    // reports as verified below.
    QCOMPARE(fileBytes(dat).size(), 8597);
    QCOMPARE(fileBytes(image).size(), 2832);
    QCOMPARE(fileBytes(image), fileBytes(saved)); // the radio's memory, bit for bit

    r = cli(
        {QStringLiteral("write"), QStringLiteral("--port"), sim.device(), dat, QStringLiteral("--verify")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QLatin1String("verified 2832 bytes")));
    QCOMPARE(fileBytes(saved), fileBytes(image)); // writing what was read changes nothing
}

// Each row gives simulator options that make the radio refuse or fail, the command run against it,
// an optional password and fragments that must all appear on stderr.
void CliRadioTest::failures_data() {
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("password"); // in a --password-file; empty: none given
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("other model") << QStringList{"--model", "KX999"} << QStringList{"read"} << ""
                                 << QStringList{"different model", "PC is KX517", "Radio is KX999"};
    QTest::newRow("other band") << QStringList{"--band", "5"} << QStringList{"read"} << ""
                                << QStringList{"another frequency band", "PC is 446 - 447 MHz", "Radio is "};
    QTest::newRow("other band, write")
        << QStringList{"--band", "5"} << QStringList{"write"} << "" << QStringList{"another frequency band"};
    QTest::newRow("other version") << QStringList{"--version", "V300"} << QStringList{"read"} << ""
                                   << QStringList{"does not match this program version", "V3.00", "V2.00"};
    QTest::newRow("write locked") << QStringList{"--flags", "8"} << QStringList{"write"} << ""
                                  << QStringList{"locked"};
    // The simulator goes quiet partway, and --retries 1 bounds how often the tool tries again, so
    // the read ends as a communication failure.
    QTest::newRow("silent radio") << QStringList{"--silence-after", "40"}
                                  << QStringList{"read", "--retries", "1"} << ""
                                  << QStringList{"Communication with the radio failed"};
    // The radio wants 1234. With nothing given, the message must point to both --password-file and
    // the environment variable. With a wrong one, it must point to the file option.
    QTest::newRow("password needed") << QStringList{"--password", "1234"} << QStringList{"read"} << ""
                                     << QStringList{"no password was given", "--password-file",
                                                    "KXR10WLT_PASSWORD"};
    QTest::newRow("password wrong") << QStringList{"--password", "1234"} << QStringList{"read"} << "4321"
                                    << QStringList{"does not match the radio", "--password-file"};
}

// A refused or failed transfer says why in plain statements - never a question, never
// "PassWord Failure!" - exits with 1 and leaves no file.
void CliRadioTest::failures() {
    QFETCH(QStringList, simulator);
    QFETCH(QStringList, command);
    QFETCH(QString, password);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    Simulator sim(simulator);
    const QString dat = dir.filePath(QStringLiteral("out.dat"));
    QStringList args = command;
    args << QStringLiteral("--port") << sim.device();
    // A non-empty password goes into a file with a trailing newline and is passed by
    // --password-file.
    if (!password.isEmpty()) {
        const QString pwFile = dir.filePath(QStringLiteral("pw"));
        QFile f(pwFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(password.toUtf8() + "\n");
        f.close();
        args << QStringLiteral("--password-file") << pwFile;
    }
    // A read only needs an output path. A write needs an existing data file, so a second,
    // unmodified simulator is read first to make one, and that read must succeed.
    if (command.first() == QLatin1String("read")) {
        args << QStringLiteral("-o") << dat;
    } else {
        Simulator source({});
        QCOMPARE(cli({QStringLiteral("read"), QStringLiteral("--port"), source.device(), QStringLiteral("-o"),
                      dat})
                     .exitCode,
                 0);
        args << dat;
    }
    // Snapshot taken before the failing command. For a read it is empty because no file exists
    // yet. For a write it is the source data file. Either must be unchanged afterwards.
    const QByteArray before = fileBytes(dat);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed so that a password set in the calling shell cannot change the outcome of the
    // password rows.
    env.remove(QStringLiteral("KXR10WLT_PASSWORD"));
    const Run r = cli(args, env);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("failed")), qPrintable(r.err));
    for (const QString& part : expected)
        QVERIFY2(r.err.contains(part), qPrintable(part + QStringLiteral(" in: ") + r.err));
    // Nobody is asked, so no question is printed.
    for (const char* question : {"Try again?", "Start the program version", "PassWord Failure!", "answered"})
        QVERIFY2(!r.err.contains(QLatin1String(question)), qPrintable(r.err));
    // stderr is captured through a pipe, so a carriage return would mean a progress line was drawn
    // anyway.
    QVERIFY2(!r.err.contains(QLatin1Char('\r')), "no progress line when stderr is not a terminal");
    QCOMPARE(fileBytes(dat), before); // a failed read writes nothing
}

// The simulator requires "ab". The same read must succeed with it from a file and from
// KXR10WLT_PASSWORD, and a --password option must be rejected as wrong usage.
void CliRadioTest::passwordFromFileOrEnvironment() {
    QTemporaryDir dir;
    Simulator sim({QStringLiteral("--password"), QStringLiteral("ab")});
    const QString dat = dir.filePath(QStringLiteral("out.dat"));
    const QString pwFile = dir.filePath(QStringLiteral("pw"));
    QFile f(pwFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ab\n");
    f.close();
    Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat,
                 QStringLiteral("--password-file"), pwFile});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    // The environment copy keeps the rest of the caller's variables and only adds the password.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KXR10WLT_PASSWORD"), QStringLiteral("ab"));
    r = cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat}, env);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    // Never on the command line.
    r = cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat,
             QStringLiteral("--password"), QStringLiteral("ab")});
    QCOMPARE(r.exitCode, 2);
}

// Each row gives arguments and the exit code expected before any port is opened: 2 for a missing
// or unacceptable port, 3 for a password file that cannot be read.
void CliRadioTest::exitCodesBeforeAnyTransfer_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    const QString missing = QStringLiteral("/nonexistent/kx-password");
    QTest::newRow("read without port") << QStringList{"read", "-o", "out.dat"} << 2;
    QTest::newRow("write without port") << QStringList{"write", "in.dat"} << 2;
    QTest::newRow("info without port") << QStringList{"info"} << 2;
    // Port numbers 17 and 0 are rejected, and 123456789012 does not fit a 32-bit int.
    QTest::newRow("port number above 16") << QStringList{"read", "--port", "17", "-o", "out.dat"} << 2;
    QTest::newRow("port number 0") << QStringList{"info", "--port", "0"} << 2;
    QTest::newRow("port number far out") << QStringList{"write", "--port", "123456789012", "in.dat"} << 2;
    // The port does not exist either, so getting 3 rather than a port failure shows the password
    // file is read before the port is opened.
    QTest::newRow("unreadable password file")
        << QStringList{"read", "--port", "/nonexistent/tty", "-o", "out.dat", "--password-file", missing}
        << 3;
}

// Wrong usage exits with 2 and an unreadable file with 3, before the port is touched.
void CliRadioTest::exitCodesBeforeAnyTransfer() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QStringList inDir;
    // Arguments ending in .dat are moved into the temporary folder, so "out.dat" becomes
    // <tmp>/out.dat. The tool therefore never writes into the working directory, and that path
    // must still not exist afterwards.
    for (const QString& a : args)
        inDir << (a.endsWith(QLatin1String(".dat")) ? dir.filePath(a) : a);
    const Run r = cli(inDir);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.dat"))));
}

// A data file of another version cannot be written; the tool says so and names the
// versions, without the question the window program would ask.
void CliRadioTest::dataFileOfAnotherVersionIsStatedNotAsked() {
    // Makes a fresh data file with "new" and overwrites its first four bytes with "V199". The
    // write must then stop with exit 3, state the mismatch, name V1.99 and ask nothing.
    QTemporaryDir dir;
    const QString dat = dir.filePath(QStringLiteral("old.dat"));
    QCOMPARE(cli({QStringLiteral("new"), QStringLiteral("-o"), dat}).exitCode, 0);
    QFile f(dat);
    // ReadWrite does not truncate, so only the bytes written at position 0 change and the rest of
    // the file stays as "new" made it.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.write("V199");
    f.close();
    Simulator sim({});
    const Run r = cli({QStringLiteral("write"), QStringLiteral("--port"), sim.device(), dat});
    QCOMPARE(r.exitCode, 3);
    QVERIFY2(r.err.contains(QLatin1String("The data version does not match this program version.")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QLatin1String("V1.99")), qPrintable(r.err));
    QVERIFY2(!r.err.contains(QLatin1String("Start the program version")), qPrintable(r.err));
}

// On a terminal a read shows one line that updates itself, ending at all 177 blocks;
// redirected, it shows nothing.
void CliRadioTest::progressOnATerminalOnly() {
    // The test needs script(1) to give the tool a real terminal, and is skipped where it is
    // absent.
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QSKIP("no script(1) for a terminal");
    QTemporaryDir dir;
    Simulator sim({});
    const QString dat = dir.filePath(QStringLiteral("radio.dat"));
    QProcess p;
    // script(1) runs the tool on a pseudo-terminal of its own and copies what it shows.
    const QString command =
        QStringLiteral("'%1' read --port '%2' -o '%3'").arg(QStringLiteral(KX_CLI_PATH), sim.device(), dat);
    // -q suppresses script's own messages, -e returns the tool's exit code and -c runs the
    // command. The typescript goes to /dev/null, so only the copy on stdout is examined.
    p.start(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString shown = QString::fromLocal8Bit(p.readAllStandardOutput());
    QVERIFY2(shown.contains(QLatin1String("\rReading ")), qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("100%  177/177 blocks")), qPrintable(shown));
    // Matches an intermediate frame such as "\rReading  42%  74/177 blocks" with 1 to 99 percent.
    // This shows the line updated during the read and was not only printed once at the end.
    QRegularExpression midway(QStringLiteral("\\rReading +[1-9]\\d?%  \\d+/177 blocks"));
    QVERIFY2(midway.match(shown).hasMatch(), qPrintable(shown));

    // The same read with stderr piped must print no block counts.
    const Run quiet =
        cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat});
    QCOMPARE(quiet.exitCode, 0);
    QVERIFY2(!quiet.err.contains(QLatin1String("blocks")), qPrintable(quiet.err));
}

// A read keeps the radio's image and the data file in the user's data folder, a write the
// image it sent; --no-backup keeps none; a folder that cannot be written warns and the
// command still succeeds.
void CliRadioTest::backupsOfReadAndWrite() {
    QTemporaryDir dir;
    Simulator sim({});
    QVERIFY(sim.device().startsWith(QLatin1String("/dev/")));
    // Sets XDG_DATA_HOME, so the tool's data folder, and the backups under kxr10wlt/backups, land
    // inside the temporary folder.
    const auto envWith = [](const QString& dataHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        return env;
    };
    const QString dat = dir.filePath(QStringLiteral("radio.dat"));
    const QString image = dir.filePath(QStringLiteral("image.bin"));
    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QDir backups(dataHome + QStringLiteral("/kxr10wlt/backups"));

    Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat,
                 QStringLiteral("--image"), image},
                envWith(dataHome));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Exactly one read-*.bin and one read-*.dat backup must exist, equal to the image and the data
    // file written by the read.
    const QStringList readBin = backups.entryList({QStringLiteral("read-*.bin")}, QDir::Files);
    const QStringList readDat = backups.entryList({QStringLiteral("read-*.dat")}, QDir::Files);
    QCOMPARE(readBin.size(), 1);
    QCOMPARE(readDat.size(), 1);
    QCOMPARE(fileBytes(backups.filePath(readBin[0])), fileBytes(image));
    QCOMPARE(fileBytes(backups.filePath(readDat[0])), fileBytes(dat));

    r = cli({QStringLiteral("write"), QStringLiteral("--port"), sim.device(), dat}, envWith(dataHome));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The write sends the unchanged data file from the read, so its single write-*.bin backup must
    // equal image.bin.
    const QStringList writeBin = backups.entryList({QStringLiteral("write-*.bin")}, QDir::Files);
    QCOMPARE(writeBin.size(), 1);
    QCOMPARE(fileBytes(backups.filePath(writeBin[0])), fileBytes(image));

    // With --no-backup, the data home must not even be created.
    const QString otherHome = dir.filePath(QStringLiteral("other"));
    r = cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat,
             QStringLiteral("--no-backup")},
            envWith(otherHome));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(otherHome));

    // XDG_DATA_HOME points at a plain file, so no backup folder can be made beneath it. The read
    // must still exit 0, warn naming that path, and write the full 8597-byte data file.
    const QString blocker = dir.filePath(QStringLiteral("a-file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    r = cli({QStringLiteral("read"), QStringLiteral("--port"), sim.device(), QStringLiteral("-o"), dat},
            envWith(blocker));
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(QLatin1String("warning")) && r.err.contains(blocker), qPrintable(r.err));
    QCOMPARE(fileBytes(dat).size(), 8597);
}

QTEST_GUILESS_MAIN(CliRadioTest)
#include "cli_radio_test.moc"
