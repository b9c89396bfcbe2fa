#pragma once
// The Host of the window program: message boxes over the main window with the language
// texts, and change notices for the open windows.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "docs/lang.h"
#include "model/host.h"

namespace kx {

class MessageHost : public QObject, public Host {
    Q_OBJECT
  public:
    MessageHost() = default;

    // The language the texts come from; must be set before the first message.
    void setLanguage(const Language* language) { language_ = language; }
    // The window the boxes are centred on, and their title.
    void setParentWindow(QWidget* parent) { parent_ = parent; }
    void setTitle(const QString& title) { title_ = title; }

    MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    void channelRowChanged(int group, int row) override { emit channelRowChangedSignal(group, row); }
    void groupRefsChanged() override { emit groupRefsChangedSignal(); }

  signals:
    // A channel row changed in the document: open channel views redraw it.
    void channelRowChangedSignal(int group, int row);
    // The channel references were re-derived: scan and alert windows re-show them.
    void groupRefsChangedSignal();

  private:
    const Language* language_ = nullptr;
    QPointer<QWidget> parent_;
    QString title_;
};

} // namespace kx
