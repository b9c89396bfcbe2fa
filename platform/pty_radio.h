#pragma once
// PtyRadio: a VirtualRadio behind a pseudo-terminal, as if a radio hung on a real cable.
//
// The program opens slavePath() like any serial device. Everything it writes reaches the
// virtual radio with the length of the pause before it; the radio's echo and answers go
// back through PacedPtyServer at the line speed (or at once, unpaced, for fast tests).
// run() serves on the calling thread; start() serves on a thread of its own, and the
// radio's memory may be inspected once stop() has returned.

#include <memory>
#include <string>
#include <thread>

#include "link/virtual_radio.h"
#include "platform/pty.h"

namespace kx {

class PtyRadio {
  public:
    // bitsPerSecond 0: no pacing (chunk delays of the radio still apply).
    explicit PtyRadio(VirtualRadioOptions options = {}, int bitsPerSecond = 9600, int bitsPerByte = 10);
    ~PtyRadio();

    // Opens the pseudo-terminal; false with *error on failure.
    bool open(std::string* error = nullptr);
    const std::string& slavePath() const { return m_pty.slavePath(); }
    PtyMaster& pty() { return m_pty; }
    VirtualRadio& radio() { return m_radio; }
    PacedPtyServer& server() { return *m_server; }

    // Serves until stop(); false when the pseudo-terminal failed.
    bool run() { return m_server->run(); }
    // Serves on a background thread.
    void start();
    // Ends serving (from any thread or a signal handler) and joins the background thread.
    void stop();

  private:
    VirtualRadio m_radio;
    PtyMaster m_pty;
    std::unique_ptr<PacedPtyServer> m_server;
    std::thread m_thread;
};

} // namespace kx
