// Fuzzes the protocol engine's receive side.
//
// The first byte picks the transfer (read, write, radio information read), factory mode
// and a preset password; the next bytes script the answers to the prompts. Then either:
// - line mode: the rest is split into receive events of arbitrary size (also smaller than
//   the threshold), reply time-outs, holds and releases (the stop question), cancel
//   requests and quiet aborts. Afterwards the line goes silent and the transfer must end
//   within its budgets; or
// - radio mode: the bytes choose fault rates and a seed for the virtual radio, and a
//   reported success must carry exactly the radio's data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/image.h"
#include "tests/link/link_bench.h"

using namespace kx;
using namespace kx::test;

namespace {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_pos >= m_size; }
    std::uint8_t next() { return empty() ? 0 : m_data[m_pos++]; }
    std::size_t take(std::size_t n, Bytes& out) {
        std::size_t k = 0;
        for (; k < n && !empty(); ++k)
            out.push_back(m_data[m_pos++]);
        return k;
    }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

void check(bool ok) {
    if (!ok) std::abort();
}

void start(Bench& b, int kind) {
    if (kind == 0) b.read();
    if (kind == 1) b.write();
    if (kind == 2) b.readRadioInfo();
}

void scriptAnswers(Bench& b, Input& in) {
    const std::uint8_t a = in.next();
    // A few OK/Retry answers at most: the last word is always Cancel, so runs end.
    for (int i = 0; i < (a & 3); ++i) {
        b.host.scripted[9008].push_back((a & 4) ? MsgAnswer::Ok : MsgAnswer::Retry);
    }
    b.host.scripted[0].push_back((a & 8) ? MsgAnswer::Yes : MsgAnswer::No);
    if (a & 16) b.ui.typedPassword = std::string("1234");
}

void lineMode(Input& in, int kind, bool factory, bool password) {
    Bench b;
    b.port.onWrite = nullptr; // nobody on the line but the fuzzer
    b.doc.FactoryMode = factory;
    if (password) b.xfer.comm().EnteredPassword = "1234";
    scriptAnswers(b, in);
    start(b, kind);

    while (!in.empty()) {
        const std::uint8_t op = in.next();
        if (op < 0xC0) {
            Bytes chunk;
            in.take((op & 0x3F) + 1u, chunk);
            b.port.rx.insert(b.port.rx.end(), chunk.begin(), chunk.end());
            if ((op & 0x80) || static_cast<int>(b.port.rx.size()) >= b.port.threshold)
                b.port.onDataReceived();
        } else if (op < 0xE8) {
            if (b.wait.active) {
                b.wait.active = false;
                b.wait.onTimeout();
            }
        } else if (op < 0xEC) {
            b.xfer.hold();
        } else if (op < 0xF0) {
            b.xfer.release();
        } else if (op < 0xF6) {
            b.xfer.requestCancel();
        } else if (op < 0xF8) {
            b.xfer.abortQuietly();
        } else if (b.readOk.active) {
            b.readOk.active = false;
            b.readOk.onTimeout();
        }
    }
    // The user answers the stop question, and the line goes silent: every transfer must
    // end within its budgets.
    b.xfer.release();
    for (int n = 0; n < 10000 && b.wait.active; ++n) {
        b.wait.active = false;
        b.wait.onTimeout();
    }
    check(!b.wait.active);
    check(!b.xfer.comm().isRunning());
    check(!b.port.isOpen());
    // One report per command, and a failed one never left the radio's data behind as the
    // document's.
    check(b.ui.results.size() <= 1);
    if (!b.ui.results.empty() && !b.ui.results.back().second) check(b.ui.channelTableOn.empty());
}

void radioMode(Input& in, int kind, bool factory, bool password) {
    VirtualRadioOptions opt;
    auto rate = [&](int scale) { return static_cast<double>(in.next() % scale) / 100.0; };
    opt.faults.seed = static_cast<std::uint32_t>(in.next()) << 8 | in.next();
    opt.faults.dropRate = rate(20);
    opt.faults.corruptRate = rate(20);
    opt.faults.dropIncomingRate = rate(20);
    opt.faults.wrongAddressRate = rate(30);
    opt.faults.resendRate = rate(40);
    opt.faults.delayRate = rate(20);
    opt.faults.extraDelayMs = 100 + in.next();
    const std::uint8_t misc = in.next();
    opt.faults.silentAfterFrames = (misc & 1) ? in.next() * 2 : -1;
    opt.faults.ignoreEnd = misc & 2;
    opt.flags = (misc & 4) ? in.next() : 0;
    if (password) opt.password = (misc & 8) ? "1234" : "98";
    // An acknowledgement names no block: a late one can stand in for a lost write frame,
    // which no engine can notice. Writes get late replies or losses, not both.
    if (kind == 1 && opt.faults.delayRate > 0 &&
        (opt.faults.dropIncomingRate > 0 || opt.faults.resendRate > 0 || opt.faults.dropRate > 0))
        opt.faults.delayRate = 0;

    Bench b(opt);
    b.doc.FactoryMode = factory;
    b.xfer.comm().EnteredPassword = "1234";
    auto& img = b.radio.image();
    for (int a = 0; a < 0x0B00; ++a)
        img[a] = static_cast<std::uint8_t>(a * 31 + opt.faults.seed);
    for (std::size_t i = 0; i < b.radio.info().size(); ++i)
        if (i < 0x2C || i >= 0x30) b.radio.info()[i] = static_cast<std::uint8_t>(i ^ opt.faults.seed);
    b.doc.AddChannel(3, "446.03125");
    scriptAnswers(b, in);

    EEPImage expected;
    ClearImage(expected);
    Document copy = b.doc;
    PackImage(copy, expected);
    expected[0x0B0C] = b.radio.image()[0x0B0C];
    const auto info = b.radio.info();

    start(b, kind);
    check(b.run());
    check(!b.xfer.comm().isRunning());
    check(b.radio.writesToInfoArea() == 0 && b.radio.info() == info);
    if (b.ui.results.empty() || !b.ui.results.back().second) return;
    if (kind == 0) check(b.xfer.comm().EEPImage == b.radio.image());
    if (kind == 1) check(b.radio.image() == expected);
    if (kind == 2) check(b.xfer.comm().RadioInfoBuf == b.radio.info());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t cfg = in.next();
    const int kind = (cfg & 3) % 3;
    const bool factory = cfg & 4;
    const bool password = cfg & 8;
    if (cfg & 0x80)
        radioMode(in, kind, factory, password);
    else
        lineMode(in, kind, factory, password);
    return 0;
}
