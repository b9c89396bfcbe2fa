#pragma once
// The core's Host for the window program: modal message boxes whose texts and OK/Cancel
// captions come from the language file, and starting or ending the program.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "model/host.h"
#include "storage/lang.h"

namespace kx {

class QtHost : public Host {
  public:
    // The boxes are modal to parentWindow (may be null); lang must outlive the host.
    explicit QtHost(const Language& lang, QWidget* parentWindow = nullptr);

    void setParentWindow(QWidget* window) { m_parent = window; }
    // Runs before another program version is started (a version switch), so that what the
    // other version needs - the serial port above all - is let go first. The window
    // program passes LinkController::abortQuietly.
    void setBeforeProgramStart(std::function<void()> hook) { m_beforeProgramStart = std::move(hook); }

    // Shows LangText(id); an ID missing from the language file shows its number.
    MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    bool startProgram(const std::string& path) override;
    void terminate() override;

  private:
    const Language& m_lang;
    QPointer<QWidget> m_parent;
    std::function<void()> m_beforeProgramStart;
};

} // namespace kx
