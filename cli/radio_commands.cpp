// The radio commands of the command-line tool: read, write and info.
//
// They run the same transfers as the window program (BatchLink: the transfer layer with
// QSerialPort and Qt timers on a QCoreApplication event loop) and answer its questions
// without a user: confirmations OK, the failure prompt OK up to --retries times and then
// Cancel, everything else No or Cancel. A failed transfer prints why, in the program's
// own words and as a statement, never as the question the window program would ask, and
// exits with 1; no file is written then. While a read or write runs, one updating line on
// stderr shows how far it is, when stderr is a terminal.

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "cli/command.h"
#include "link/failure_text.h"
#include "link/link_messages.h"
#include "linkui/batch_link.h"
#include "model/image.h"
#include "platform/port_map.h"
#include "storage/backups.h"
#include "storage/datafile.h"

namespace kx::cli {

namespace {

constexpr int kExitLink = 1;

// The transfers need an event loop; the tool itself is a plain program.
QCoreApplication& ensureApplication() {
    static int argc = 1;
    static char name[] = "kxr10wlt-cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

// A port argument of digits only names a port number; a file of that name would be a
// device path all the same.
bool isPortNumberOutOfRange(const std::string& port) {
    if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
    if (QFile::exists(QString::fromStdString(port))) return false;
    const bool tooLong = port.size() > 3;
    const int number = tooLong ? 0 : std::stoi(port);
    return tooLong || number < 1 || number > PortMap::kPortCount;
}

// DEVICE is a path or a port number 1..16 (numbered as in the window program, with the
// bindings of mysetup.ini). Returns kExitOk, kExitUsage when --port is missing or a number
// outside 1..16, or kExitLink when the number has no device.
int resolvePort(CliContext& ctx, const CliArgs& args, QString& device) {
    const std::string port = args.option("--port");
    if (port.empty()) {
        ctx.err << "kxr10wlt-cli: --port DEVICE is required (a device path or a port number 1..16)\n";
        return kExitUsage;
    }
    if (isPortNumberOutOfRange(port)) {
        ctx.err << "kxr10wlt-cli: --port " << port << ": port numbers are 1.." << PortMap::kPortCount
                << "; give a number in that range or a device path\n";
        return kExitUsage;
    }
    PortMap map(QString::fromStdString(ctx.paths.mySetupIni()));
    map.refresh();
    device = map.resolve(QString::fromStdString(port));
    if (device.isEmpty()) {
        ctx.err << "kxr10wlt-cli: port " << port << " has no device\n";
        return kExitLink;
    }
    return kExitOk;
}

// The password never travels on the command line, where other users could see it.
// Returns kExitOk, kExitUsage for --password, or kExitFile when the file cannot be read.
int readPassword(CliContext& ctx, const CliArgs& args, std::string& password, bool& given) {
    given = false;
    if (args.has("--password")) {
        ctx.err << "kxr10wlt-cli: the password is not taken on the command line; use --password-file FILE "
                   "or the environment variable KXR10WLT_PASSWORD\n";
        return kExitUsage;
    }
    if (args.has("--password-file")) {
        std::ifstream in(args.option("--password-file"));
        if (!in) {
            ctx.err << "kxr10wlt-cli: cannot read " << args.option("--password-file") << "\n";
            return kExitFile;
        }
        std::getline(in, password);
        if (!password.empty() && password.back() == '\r') password.pop_back();
        given = true;
    } else if (const char* env = std::getenv("KXR10WLT_PASSWORD")) {
        password = env;
        given = true;
    }
    password = CutText(password);
    return kExitOk;
}

bool parseRetries(CliContext& ctx, const CliArgs& args, int& retries) {
    retries = 0;
    if (!args.has("--retries")) return true;
    try {
        retries = std::stoi(args.option("--retries"));
    } catch (...) {
        retries = -1;
    }
    if (retries < 0) {
        ctx.err << "kxr10wlt-cli: --retries takes a number of 0 or more\n";
        return false;
    }
    return true;
}

std::string idText(const Language& lang, int id) {
    std::string text = lang.LangText(id);
    return text.empty() ? "message " + std::to_string(id) : text;
}

// Lines of a message, each on a line of its own (the texts use CR LF).
void printLines(std::ostream& err, const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        line += c;
        if (c == '\n') {
            err << line;
            line.clear();
        }
    }
    if (!line.empty()) err << line << "\n";
}

// "read failed", then why: the transfer's outcome in plain words. A radio that wants a
// password nobody gave also says how to give one.
void reportTransferFailure(CliContext& ctx, const Document& doc, const LinkOutcome& outcome,
                           const char* what) {
    ctx.err << "kxr10wlt-cli: " << what << " failed\n";
    printLines(ctx.err, FailureText(ctx.lang, doc, outcome));
    if (outcome.failure == LinkFailure::PasswordNeeded || outcome.failure == LinkFailure::PasswordWrong)
        printLines(ctx.err, idText(ctx.lang, linkmsg::kPasswordHowTo));
}

// A failure outside a transfer (the data file to write): the messages it showed, as
// statements.
void reportFailure(CliContext& ctx, const BatchHost& host, const char* what) {
    ctx.err << "kxr10wlt-cli: " << what << " failed\n";
    for (const BatchHost::Shown& s : host.log)
        printLines(ctx.err, CliHost::PlainText(ctx.lang, s.id, s.text));
}

// A link session: document, answering host and transfer runner on one device.
struct Session {
    BatchHost host;
    Document doc;
    std::unique_ptr<BatchLink> link;
    Session(CliContext& ctx, const QString& device) : host(ctx.lang), doc(host) {
        doc.InitNewData();
        LoadTemplate(doc, ctx.paths, ctx.lang);
        doc.TakeSnapshot();
        link = std::make_unique<BatchLink>(doc, host, ctx.lang, ctx.versions, ctx.paths, device);
    }
};

// Progress goes to the error stream when that is a terminal, as one line that updates
// itself: "Reading  45%  80/177 blocks".
class ProgressLine {
  public:
    ProgressLine(CliContext& ctx, Session& s, int captionId)
        : m_ctx(ctx), m_session(s), m_caption(idText(ctx.lang, captionId)),
          m_blocks(idText(ctx.lang, linkmsg::kProgressBlocks)), m_shown(::isatty(STDERR_FILENO) != 0) {
        if (!m_shown) return;
        s.link->onProgress = [this](int percent, int done, int count) { show(percent, done, count); };
        show(0, 0, ModComm::blockCount());
    }
    ~ProgressLine() { m_session.link->onProgress = nullptr; }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    // Ends the line: at 100 % after a success, where it stands after a failure.
    void end(bool success) {
        if (!m_shown) return;
        if (success) show(100, ModComm::blockCount(), ModComm::blockCount());
        m_ctx.err << "\n" << std::flush;
    }

  private:
    void show(int percent, int done, int count) {
        char line[160];
        std::snprintf(line, sizeof line, "\r%s %3d%%  %d/%d %s", m_caption.c_str(), percent, done, count,
                      m_blocks.c_str());
        m_ctx.err << line << std::flush;
    }

    CliContext& m_ctx;
    Session& m_session;
    std::string m_caption;
    std::string m_blocks;
    bool m_shown;
};

// Backups of a read or write go to the user's data folder unless --no-backup says not to.
void setUpBackups(const CliArgs& args, Session& s) {
    if (!args.has("--no-backup")) s.link->transfers().setBackupFolder(BackupFolderOfEnvironment());
}

// A backup that could not be written is a warning: the transfer itself succeeded.
void reportBackupProblem(CliContext& ctx, Session& s) {
    const std::string& problem = s.link->transfers().lastBackupProblem();
    if (problem.empty()) return;
    ctx.err << "kxr10wlt-cli: warning: ";
    printLines(ctx.err, problem);
}

// Password and retries; returns kExitOk or the exit code of what was wrong.
int setUp(CliContext& ctx, const CliArgs& args, Session& s) {
    std::string password;
    bool given = false;
    int retries = 0;
    if (const int rc = readPassword(ctx, args, password, given); rc != kExitOk) return rc;
    if (!parseRetries(ctx, args, retries)) return kExitUsage;
    if (given) s.link->setPassword(password);
    s.host.retries = retries;
    return kExitOk;
}

int runRead(CliContext& ctx, const CliArgs& args) {
    QString device;
    const std::string outFile = args.option("-o");
    if (outFile.empty() || !args.positional.empty()) return kExitUsage;
    if (const int rc = resolvePort(ctx, args, device); rc != kExitOk) return rc;
    ensureApplication();
    Session s(ctx, device);
    if (const int rc = setUp(ctx, args, s); rc != kExitOk) return rc;
    setUpBackups(args, s);
    ProgressLine progress(ctx, s, linkmsg::kProgressRead);
    const bool ok = s.link->run(XferType::Read);
    progress.end(ok);
    if (!ok) {
        reportTransferFailure(ctx, s.doc, s.link->outcome(), "read");
        return kExitLink;
    }
    reportBackupProblem(ctx, s);
    s.doc.DocFileName = outFile;
    s.host.log.clear(); // only what saving says
    if (!SaveDataFile(s.doc, ctx.lang)) {
        reportFailure(ctx, s.host, "saving the data file");
        return kExitFile;
    }
    if (args.has("--image")) {
        QFile image(QString::fromStdString(args.option("--image")));
        const EEPImage& bytes = s.link->image();
        if (!image.open(QIODevice::WriteOnly) ||
            image.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size())) {
            ctx.err << "kxr10wlt-cli: cannot write " << args.option("--image") << "\n";
            return kExitFile;
        }
    }
    ctx.out << "read " << outFile << " from " << device.toStdString() << "\n";
    return kExitOk;
}

int runWrite(CliContext& ctx, const CliArgs& args) {
    QString device;
    if (args.positional.size() != 1) return kExitUsage;
    if (const int rc = resolvePort(ctx, args, device); rc != kExitOk) return rc;
    ensureApplication();
    Session s(ctx, device);
    if (const int rc = setUp(ctx, args, s); rc != kExitOk) return rc;
    s.doc.DocFileName = args.positional[0];
    s.host.log.clear();
    if (!OpenDataFile(s.doc, ctx.versions, ctx.lang, ctx.paths, ctx.exeName)) {
        reportFailure(ctx, s.host, "opening the data file");
        return kExitFile;
    }
    // What the load repaired is said before the radio gets it.
    for (const BatchHost::Shown& shown : s.host.log)
        printLines(ctx.err, CliHost::PlainText(ctx.lang, shown.id, shown.text));
    s.host.log.clear();
    setUpBackups(args, s);
    bool ok = false;
    {
        ProgressLine progress(ctx, s, linkmsg::kProgressWrite);
        ok = s.link->run(XferType::Write);
        progress.end(ok);
    }
    if (!ok) {
        reportTransferFailure(ctx, s.doc, s.link->outcome(), "write");
        return kExitLink;
    }
    reportBackupProblem(ctx, s);
    if (args.has("--verify")) {
        // The write's backup already holds these bytes.
        s.link->transfers().setBackupFolder({});
        // Every block the write sent is read back and compared byte for byte.
        const EEPImage sent = s.link->image();
        ProgressLine progress(ctx, s, linkmsg::kProgressRead);
        ok = s.link->run(XferType::Read);
        progress.end(ok);
        if (!ok) {
            reportTransferFailure(ctx, s.doc, s.link->outcome(), "reading back for verification");
            return kExitLink;
        }
        const EEPImage& back = s.link->image();
        for (std::size_t a = 0; a < sent.size(); ++a) {
            if (sent[a] != back[a]) {
                char line[128];
                std::snprintf(line, sizeof line,
                              "kxr10wlt-cli: verify failed at address 0x%04zX: wrote 0x%02X, read 0x%02X\n",
                              a, sent[a], back[a]);
                ctx.err << line;
                return kExitLink;
            }
        }
        ctx.out << "verified " << sent.size() << " bytes\n";
    }
    ctx.out << "wrote " << args.positional[0] << " to " << device.toStdString() << "\n";
    return kExitOk;
}

int runInfo(CliContext& ctx, const CliArgs& args) {
    QString device;
    if (!args.positional.empty()) return kExitUsage;
    if (const int rc = resolvePort(ctx, args, device); rc != kExitOk) return rc;
    ensureApplication();
    Session s(ctx, device);
    if (const int rc = setUp(ctx, args, s); rc != kExitOk) return rc;
    if (!s.link->run(XferType::RadioInfo)) {
        reportTransferFailure(ctx, s.doc, s.link->outcome(), "reading the radio information");
        return kExitLink;
    }
    const RadioInfoRec& i = s.doc.RadioInfo;
    const std::pair<const char*, const std::string*> rows[] = {
        {"model", &i.RadioModel},      {"software version", &i.SoftVer}, {"sales area", &i.SalesArea},
        {"batch number", &i.BatchNo},  {"customer code", &i.CustCode},   {"serial number", &i.SerialNo},
        {"made", &i.MakeDate},         {"dealer code", &i.DealerCode},   {"stocked", &i.StockDate},
        {"sold", &i.SaleDate},         {"handler", &i.Handler},          {"repaired", &i.RepairDate},
        {"repair note", &i.RepairNote}};
    for (const auto& [label, value] : rows)
        ctx.out << label << ": " << *value << "\n";
    ctx.out << "band code: " << i.RadioBand << "\n";
    return kExitOk;
}

const CliCommand kRadioCommands[] = {
    {"read",
     "--port DEVICE -o FILE.dat [--image IMAGE.bin] [--retries N] [--password-file FILE] [--no-backup]",
     "read the radio into a data file (DEVICE: a device path or a port number 1..16); a backup of the image "
     "and the data file is kept in $XDG_DATA_HOME/kxr10wlt/backups unless --no-backup",
     "--no-backup", false, runRead},
    {"write", "--port DEVICE FILE.dat [--verify] [--retries N] [--password-file FILE] [--no-backup]",
     "write a data file to the radio; --verify reads it back and compares every byte; a backup of the image "
     "sent is kept unless --no-backup",
     "--verify --no-backup", false, runWrite},
    {"info", "--port DEVICE [--retries N]", "read the radio's dealer and service information", "", false,
     runInfo},
};

} // namespace

std::span<const CliCommand> RadioCommands() {
    return kRadioCommands;
}

} // namespace kx::cli
