#include "SystemClock.h"

#include <QTime>

SystemClock::SystemClock() {
    m_started.start();
}

double SystemClock::secondsSinceMidnight() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

double SystemClock::monotonicSeconds() const {
    return m_started.nsecsElapsed() / 1e9;
}
