// kxr10wlt-cli simulate: a virtual radio on a pseudo-terminal.
//
// The radio's slave device is printed on the first line of the output (and linked from
// --link PATH); point the program or the other commands at it. The line is paced at
// 9600 bit/s, 10 bits a byte, unless --no-pacing; bytes that follow each other on the line
// are handed over together when the last has arrived, or one by one with --byte-by-byte. Faults can be
// injected at random but repeatably (--seed). The simulator runs until interrupted (Ctrl+C, SIGTERM).

#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/command.h"
#include "model/image.h"
#include "platform/pty_radio.h"
#include "storage/datafile.h"

namespace kx::cli {

namespace {

// Lets the signal handler reach the running server; it is non-null only while sim.run() is
// executing, between its set and its reset in runSimulate.
PacedPtyServer* g_server = nullptr;

// Does nothing when no server is running, so a signal that arrives before the server is set or
// after run() returns is ignored.
extern "C" void stopOnSignal(int) {
    if (g_server) g_server->stop();
}

// Reads the whole file as raw bytes. It fails only when the file cannot be opened; an empty file
// gives an empty vector and true.
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Leaves value untouched and succeeds when the option is absent. Base 0 means integers may be
// written as "0x1F" or "017". Text with no number, or a number out of range for stod/stol, throws
// and becomes false.
template <typename T> bool number(const CliArgs& args, const std::string& name, T& value) {
    if (!args.has(name)) return true;
    try {
        std::size_t used = 0;
        const std::string text = args.option(name);
        if constexpr (std::is_floating_point_v<T>)
            value = static_cast<T>(std::stod(text, &used));
        else
            value = static_cast<T>(std::stol(text, &used, 0));
        // Rejects trailing text: for "12abc", used is 2 while the size is 5, so the option counts
        // as bad.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// The radio's memory: a raw image, a data file packed as the program would, or a fresh
// new document.
bool loadImage(CliContext& ctx, const CliArgs& args, EEPImage& image) {
    // The document is set up from the template before --image is looked at, so without --image the
    // packed template becomes the radio's memory.
    ClearImage(image);
    Document doc(ctx.host);
    doc.InitNewData();
    LoadTemplate(doc, ctx.paths, ctx.lang);
    if (args.has("--image")) {
        std::vector<std::uint8_t> bytes;
        const std::string path = args.option("--image");
        if (!readFile(path, bytes)) {
            ctx.err << "kxr10wlt-cli: cannot read " << path << "\n";
            return false;
        }
        // A file of exactly the image size is taken as raw memory and returned at once; the
        // document is not packed over it.
        if (bytes.size() == image.size()) {
            std::copy(bytes.begin(), bytes.end(), image.begin());
            return true;
        }
        // Either data-file size is opened through the document and then packed at the end. A
        // failed open returns false, which the caller turns into kExitFile.
        if (bytes.size() == kDataFileSize || bytes.size() == kDataFileShortSize) {
            doc.DocFileName = path;
            if (!OpenDataFile(doc, ctx.versions, ctx.lang, ctx.paths, ctx.exeName)) return false;
        } else {
            ctx.err << "kxr10wlt-cli: " << path << " is neither a " << image.size()
                    << "-byte image nor a data file\n";
            return false;
        }
    }
    PackImage(doc, image);
    return true;
}

int runSimulate(CliContext& ctx, const CliArgs& args) {
    // Any positional argument is a usage error, and no message is printed.
    if (!args.positional.empty()) return kExitUsage;
    VirtualRadioOptions options;
    auto& f = options.faults;
    // Band and flags are parsed as int first so that values such as 300 or -1 can be rejected
    // before they are narrowed to a byte.
    int band = options.band, flags = options.flags, bitsPerByte = 10;
    // The checks short-circuit at the first bad option, and every failure shares one message.
    if (!number(args, "--band", band) || !number(args, "--flags", flags) || !number(args, "--seed", f.seed) ||
        !number(args, "--drop", f.dropRate) || !number(args, "--corrupt", f.corruptRate) ||
        !number(args, "--drop-incoming", f.dropIncomingRate) ||
        !number(args, "--wrong-address", f.wrongAddressRate) || !number(args, "--resend", f.resendRate) ||
        !number(args, "--delay", f.delayRate) || !number(args, "--delay-ms", f.extraDelayMs) ||
        !number(args, "--silence-after", f.silentAfterFrames) ||
        !number(args, "--bits-per-byte", bitsPerByte) || band < 0 || band > 255 || flags < 0 || flags > 255 ||
        bitsPerByte < 1) {
        ctx.err << "kxr10wlt-cli: a numeric option has a bad value\n";
        return kExitUsage;
    }
    options.band = static_cast<std::uint8_t>(band);
    options.flags = static_cast<std::uint8_t>(flags);
    f.ignoreEnd = args.has("--no-end-reply");
    if (args.has("--model")) options.model = args.option("--model");
    if (args.has("--version")) options.version = args.option("--version");
    if (args.has("--password")) options.password = args.option("--password");

    EEPImage image;
    if (!loadImage(ctx, args, image)) return kExitFile;

    // A rate of 0 turns pacing off; otherwise the line runs at 9600 bit/s with bitsPerByte bits
    // per byte.
    PtyRadio sim(options, args.has("--no-pacing") ? 0 : 9600, bitsPerByte);
    sim.server().setByteByByte(args.has("--byte-by-byte"));
    // The identity area (model code to flag byte) stays as the options made it.
    for (std::size_t a = 0; a < image.size(); ++a) {
        // Both bounds are inclusive, so RadioFlags itself is kept from the options as well.
        if (a < layout::Image::ModelCode || a > layout::Image::RadioFlags) sim.radio().image()[a] = image[a];
    }
    if (args.has("--info")) {
        std::vector<std::uint8_t> info;
        // A file that cannot be read and a file of the wrong size get the same message.
        if (!readFile(args.option("--info"), info) || info.size() != sim.radio().info().size()) {
            ctx.err << "kxr10wlt-cli: --info needs a " << sim.radio().info().size() << "-byte file\n";
            return kExitFile;
        }
        std::copy(info.begin(), info.end(), sim.radio().info().begin());
    }
    if (args.has("--save-on-end")) {
        const std::string path = args.option("--save-on-end");
        // Captures sim and ctx by reference, which is valid because both outlive sim.run(). Each
        // call truncates and rewrites the whole image. A write error is reported but does not stop
        // the simulator.
        sim.radio().onEnd = [&sim, path, &ctx] {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            const auto& bytes = sim.radio().image();
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) ctx.err << "kxr10wlt-cli: cannot write " << path << "\n";
        };
    }

    std::string error;
    if (!sim.open(&error)) {
        ctx.err << "kxr10wlt-cli: " << error << "\n";
        return 1;
    }
    if (args.has("--link") && !sim.pty().makeLink(args.option("--link"), &error)) {
        ctx.err << "kxr10wlt-cli: " << error << "\n";
        return 1;
    }
    // std::endl flushes, so a reader on a pipe gets the slave path before run() blocks.
    ctx.out << sim.slavePath() << std::endl;
    if (args.has("--link"))
        ctx.err << "linked " << args.option("--link") << " -> " << sim.slavePath() << "\n";

    // The server is published before the handlers are installed, so the first signal can already
    // stop it.
    g_server = &sim.server();
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    const bool ok = sim.run();
    // The handlers stay installed after this point; clearing the pointer makes any later signal do
    // nothing.
    g_server = nullptr;
    ctx.err << "simulator: " << sim.server().bytesReceived() << " bytes received, "
            << sim.server().bytesSent() << " bytes sent, " << sim.radio().framesTaken() << " frames\n";
    // A run that fails after opening exits with 1, the same code as a failed open or link.
    return ok ? kExitOk : 1;
}

const CliCommand kSimulateCommands[] = {
    {"simulate",
     "[--link PATH] [--image FILE] [--info FILE] [--password TEXT] [--model CODE] [--band N] "
     "[--version VNNN] [--flags N] [--save-on-end FILE] [--no-pacing] [--byte-by-byte] [--bits-per-byte N] "
     "[--seed N] "
     "[--drop P] [--corrupt P] [--drop-incoming P] [--wrong-address P] [--resend P] [--delay P] "
     "[--delay-ms MS] [--silence-after N] [--no-end-reply]",
     "run a virtual radio on a pseudo-terminal and print its device",
     "--no-pacing --byte-by-byte --no-end-reply", false, runSimulate},
};

} // namespace

// The span views a namespace-scope array, so it stays valid for the whole program.
std::span<const CliCommand> SimulateCommands() {
    return kSimulateCommands;
}

} // namespace kx::cli
