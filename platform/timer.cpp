#include "platform/timer.h"

namespace kx {

QtOneShotTimer::QtOneShotTimer(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    // Coarse timers may fire 5 % late; the reply time-outs are short enough for that to matter.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (onTimeout) onTimeout();
    });
}

void QtOneShotTimer::start(int milliseconds) {
    m_timer.start(milliseconds < 0 ? 0 : milliseconds);
}

} // namespace kx
