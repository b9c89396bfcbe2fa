#pragma once
// A bench for the radio link: the engine on a fake port and fake timers, wired to a
// VirtualRadio through a simulated line. Time is simulated: run() delivers the radio's
// chunks and fires the timers in time order, so every time-out happens exactly on time
// and nothing sleeps.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/radio_protocol.h"
#include "link/transfers.h"
#include "link/virtual_radio.h"
#include "model/document.h"
#include "storage/config.h"
#include "storage/lang.h"

namespace kx::test {

using Bytes = std::vector<std::uint8_t>;

struct SimClock {
    long now = 0;
};

class FakeTimer : public OneShotTimer {
  public:
    explicit FakeTimer(SimClock& clock) : m_clock(clock) {}
    void start(int ms) override {
        active = true;
        deadline = m_clock.now + ms;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    bool active = false;
    long deadline = 0;

  private:
    SimClock& m_clock;
};

struct SentFrame {
    long at;
    Bytes bytes;
};

class FakePort : public SerialPort {
  public:
    bool open(int portNo) override {
        if (failWith != PortError::None) return false;
        opened = true;
        lastPortNo = portNo;
        return true;
    }
    PortError lastError() const override { return failWith; }
    std::string lastErrorText() const override { return failWith == PortError::None ? "" : "EACCES"; }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    void clearBuffers() override { rx.clear(); }
    void setThreshold(int n) override { threshold = n; }
    void write(std::span<const std::uint8_t> bytes) override {
        if (onWrite) onWrite(bytes);
    }
    std::vector<std::uint8_t> readAll() override { return std::exchange(rx, {}); }

    PortError failWith = PortError::None;
    bool opened = false;
    int lastPortNo = 0;
    int threshold = 1;
    Bytes rx;
    std::function<void(std::span<const std::uint8_t>)> onWrite;
};

// Answers message boxes from a script, records every one.
class ScriptHost : public Host {
  public:
    struct Shown {
        int id; // 0 for a composed text
        std::string text;
        MsgButtons buttons;
    };
    MsgAnswer message(int id, MsgIcon, MsgButtons buttons) override { return answer(id, "", buttons); }
    // A version switch: records whether the serial port was still open at that moment.
    bool startProgram(const std::string& path) override {
        started.push_back(path);
        portOpenAtStart.push_back(portIsOpen && portIsOpen());
        return true;
    }
    MsgAnswer messageText(const std::string& text, MsgIcon, MsgButtons buttons) override {
        return answer(0, text, buttons);
    }
    int count(int id) const {
        return static_cast<int>(
            std::count_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.id == id; }));
    }
    bool showedText(const std::string& part) const {
        return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
            return s.id == 0 && s.text.find(part) != std::string::npos;
        });
    }

    std::vector<Shown> shown;
    std::map<int, std::deque<MsgAnswer>> scripted; // by message ID (0: composed texts)
    std::function<void()> onShow;                  // runs inside the box, like a nested event loop
    std::vector<std::string> started;              // programs started
    std::vector<bool> portOpenAtStart;
    std::function<bool()> portIsOpen;

  private:
    MsgAnswer answer(int id, const std::string& text, MsgButtons buttons) {
        shown.push_back({id, text, buttons});
        if (onShow) onShow();
        auto& q = scripted[id];
        if (!q.empty()) {
            MsgAnswer a = q.front();
            q.pop_front();
            return a;
        }
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return id == 9008 ? MsgAnswer::Cancel : MsgAnswer::Ok; // confirmations yes, failure prompts no
        case MsgButtons::RetryCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::No;
        }
        return MsgAnswer::Cancel;
    }
};

// The windows of a transfer as the user would see them: whether the progress window is on
// the screen and what it shows, whether the editors are open, what the channel table and
// the radio information window show once a transfer has ended.
class RecordingUi : public TransferUi {
  public:
    explicit RecordingUi(const Document& doc) : m_doc(doc) {}

    bool commitEdits(XferType) override {
        ++commits;
        return editorsAccept;
    }
    void openProgress(XferType) override {
        progressVisible = true;
        progressWasShown = true;
        progressShows = 0;
    }
    void setProgress(int percent) override {
        if (progressVisible) progressShows = percent;
        progress.push_back(percent);
        if (onProgress) onProgress(percent);
    }
    void closeProgress() override { progressVisible = false; }
    void closeAllWindows() override { editorsOpen = false; }
    void readApplied() override { channelTableOn = m_doc.DocFileName; }
    void showRadioInfo() override { radioInfoWindow = m_doc.RadioInfo; }
    std::optional<std::string> askPassword(const std::string& current) override {
        ++passwordAsked;
        askedWith = current;
        return typedPassword;
    }
    void finished(XferType type, bool success) override { results.emplace_back(type, success); }

    bool editorsAccept = true;                   // no editor refuses the value being typed
    int commits = 0;                             // times the editors were asked to commit
    bool progressVisible = false;                // FrmProgress is on the screen
    bool progressWasShown = false;               // it was, at some time
    int progressShows = 0;                       // its percentage
    bool editorsOpen = true;                     // the document's editor windows
    std::string channelTableOn;                  // after a read: the document the channel table opened on
    std::optional<RadioInfoRec> radioInfoWindow; // the radio information window, as it opened
    int passwordAsked = 0;                       // times the password dialog came up
    std::string askedWith;
    std::optional<std::string> typedPassword; // nothing: Cancel
    std::vector<int> progress;
    std::vector<std::pair<XferType, bool>> results;
    std::function<void(int)> onProgress;

  private:
    const Document& m_doc;
};

// What lies between the radio and the port: may rewrite the radio's answer to a frame.
using LineFilter = std::function<void(const Bytes& sent, std::vector<RadioChunk>& out)>;

class Bench {
  public:
    explicit Bench(VirtualRadioOptions options = {})
        : radio(std::move(options)), doc(host), lang("."), wait(clock), readOk(clock), ui(doc),
          xfer(port, wait, readOk, doc, env(), ui) {
        versions.FirmPairs = {"V200", "V200"};
        port.onWrite = [this](std::span<const std::uint8_t> bytes) { lineWrite(bytes); };
        host.portIsOpen = [this] { return port.isOpen(); };
        doc.DocFileName = "mine.dat";
        doc.IsNewDocument = false;
    }

    TransferEnvironment env() {
        return TransferEnvironment{versions, lang, Paths::ForProgramFolder("/nonexistent/V200"), "kxr10wlt"};
    }

    // The three commands on the bench's port.
    static constexpr int kPortNo = 3;
    void read() { xfer.mnuReadFromRadio(kPortNo); }
    void write() { xfer.mnuWriteToRadio(kPortNo); }
    void readRadioInfo() { xfer.ReadRMGDataFromRadio(kPortNo); }

    // Runs events until nothing is pending; false when it did not settle within maxEvents.
    bool run(int maxEvents = 200000) {
        for (int n = 0; n < maxEvents; ++n) {
            FakeTimer* timers[] = {&wait, &readOk};
            FakeTimer* due = nullptr;
            for (FakeTimer* t : timers)
                if (t->active && (!due || t->deadline < due->deadline)) due = t;
            auto next = pending.begin();
            if (next != pending.end() && (!due || next->first.first <= due->deadline)) {
                clock.now = std::max(clock.now, next->first.first);
                Bytes bytes = std::move(next->second);
                pending.erase(next);
                if (!port.opened) continue; // a closed port hears nothing
                port.rx.insert(port.rx.end(), bytes.begin(), bytes.end());
                if (static_cast<int>(port.rx.size()) >= port.threshold && port.onDataReceived)
                    port.onDataReceived();
                continue;
            }
            if (!due) return true;
            clock.now = due->deadline;
            due->active = false;
            if (due->onTimeout) due->onTimeout();
        }
        return false;
    }

    int sentCount(const Bytes& frame) const {
        return static_cast<int>(
            std::count_if(sent.begin(), sent.end(), [&](const SentFrame& f) { return f.bytes == frame; }));
    }
    std::vector<long> sentTimes(const Bytes& frame) const {
        std::vector<long> t;
        for (const auto& f : sent)
            if (f.bytes == frame) t.push_back(f.at);
        return t;
    }
    // Index of the first frame sent equal to frame, or -1.
    int firstIndex(const Bytes& frame) const {
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (sent[i].bytes == frame) return static_cast<int>(i);
        return -1;
    }

    SimClock clock;
    ScriptHost host;
    VirtualRadio radio;
    Document doc;
    VersionTable versions;
    Language lang;
    FakePort port;
    FakeTimer wait, readOk;
    RecordingUi ui;
    Transfers xfer;
    LineFilter filter;
    std::vector<SentFrame> sent;

  private:
    void lineWrite(std::span<const std::uint8_t> bytes) {
        Bytes frame(bytes.begin(), bytes.end());
        sent.push_back({clock.now, frame});
        const int gap = static_cast<int>(std::min<long>(clock.now - lastWrite, 100000));
        lastWrite = clock.now;
        std::vector<RadioChunk> out = radio.feed(frame, gap);
        if (filter) filter(frame, out);
        long t = clock.now;
        for (auto& c : out) {
            t += c.delayMs;
            pending.emplace(std::make_pair(t, seq++), std::move(c.bytes));
        }
    }

    long lastWrite = -100000;
    long seq = 0;
    std::map<std::pair<long, long>, Bytes> pending; // (time, order) -> bytes arriving
};

} // namespace kx::test
