#pragma once

#include "Clock.h"

#include <QElapsedTimer>

class SystemClock final : public Clock {
public:
    SystemClock();
    double secondsSinceMidnight() const override;
    double monotonicSeconds() const override;

private:
    QElapsedTimer m_started;
};
