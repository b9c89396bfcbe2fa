#pragma once
// The engine's one-shot timer on top of QTimer: single shot, precise, on the owning thread.

#include <QObject>
#include <QTimer>

#include "link/link_io.h"

namespace kx {

class QtOneShotTimer : public QObject, public OneShotTimer {
    Q_OBJECT
  public:
    explicit QtOneShotTimer(QObject* parent = nullptr);

    // (Re)arms the timer; onTimeout runs once after the interval unless stop() comes first.
    void start(int milliseconds) override;
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

  private:
    QTimer m_timer;
};

} // namespace kx
