#pragma once
// The core's Host for the window program: modal message boxes whose texts and OK/Cancel
// captions come from the language file, and starting or ending the program.

#include <QPointer>
#include <QWidget>

#include "storage/lang.h"
#include "model/host.h"

namespace kx {

class QtHost : public Host {
  public:
    // The boxes are modal to parentWindow (may be null); lang must outlive the host.
    explicit QtHost(const Language& lang, QWidget* parentWindow = nullptr);

    void setParentWindow(QWidget* window) { m_parent = window; }

    // Shows LangText(id); an ID missing from the language file shows its number.
    MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    bool startProgram(const std::string& path) override;
    void terminate() override;

  private:
    const Language& m_lang;
    QPointer<QWidget> m_parent;
};

} // namespace kx
