/*
 * Works out, for one interval of one recording, the time S its figures are computed on and which
 * presses count, then computes a parameter's value from an event's presses and spans over that
 * window. ExactWindow clamps the interval to the recording and, under a state filter, keeps only
 * the state's time or the time outside it. Press-based parameters go through CountPresses, which
 * walks the counting runs the window hands out; span-based ones measure the event's spans against
 * S.
 */
#include "ExactParameters.h"

#include "EventStats.h"
#include "Numbers.h"
#include "Scoring.h"

#include <algorithm>
#include <limits>

ExactWindow::ExactWindow(const IntervalBounds& interval, qint64 length, const TimeSet* state,
                         bool whileActive)
    : m_begin(interval.wholeRecording ? 0 : Hundredths(interval.begin)),
      m_end(interval.wholeRecording ? std::numeric_limits<qint64>::max() : Hundredths(interval.end)),
      m_length(length), m_state(state), m_whileActive(whileActive) {
    // Clamping to [0, length] keeps S inside the recording even for the whole-recording end of
    // max.
    const qint64 from = std::max<qint64>(m_begin, 0);
    const qint64 to = std::min(m_end, length);
    if (state && whileActive)
        m_time = state->Within(from, to);
    else if (state)
        m_time = TimeSet::Between(from, to).Without(*state);
    else
        m_time = TimeSet::Between(from, to);
}

bool ExactWindow::Counts(qint64 press) const {
    // A press at exactly m_length passes this test, but one at m_end does not: with T = 1000 and
    // the whole recording, a press at 1000 counts.
    if (press < m_begin || press >= m_end || press < 0 || press > m_length)
        return false;
    if (!m_state)
        return true;
    // At T itself the state is judged as it held just before T, since T lies outside every span of
    // the recording.
    const bool active = press < m_length ? m_state->Contains(press) : m_state->HoldsJustBefore(press);
    return active == m_whileActive;
}

namespace {

// What the presses that count give.
struct CountedPresses {
    int count = 0;
    std::optional<qint64> first;
    EventStats turns;
};

CountedPresses CountPresses(const EventTimes& event, bool turningAngle, const ExactWindow& window) {
    CountedPresses counted;
    // Shared by every run, so the turn between the last angle of one run and the first of the next
    // is still added.
    std::optional<float> previousAngle;
    window.ForEachCountingRun(event, [&](size_t from, size_t to) {
        counted.count += int(to - from);
        if (!counted.first)
            counted.first = event.presses[from];
        // Stops at the end of angles when there are fewer angles than presses.
        for (size_t k = from; turningAngle && k < to && k < event.angles.size(); ++k)
            AddTurn(counted.turns, previousAngle, event.angles[k]);
    });
    return counted;
}

} // namespace

std::optional<double> ExactParameterValue(int p, const EventTimes* times, EventKind kind, bool turningAngle,
                                          const ExactWindow& window) {
    // A recording without rows of the event is read as an event with no presses and no spans:
    // counts give 0, lengths 0.
    static const EventTimes kNone;
    const EventTimes& event = times ? *times : kNone;
    switch (p) {
    case 1:
        return CountPresses(event, false, window).count;
    case 2:
        // Spans are in hundredths; dividing by 100 gives seconds.
        return RoundHundredths(double(event.spans.LengthMeeting(window.time())) / 100);
    case 3: {
        const int pieces = event.spans.PiecesMeeting(window.time());
        if (pieces == 0)
            return std::nullopt;
        return RoundHundredths(double(event.spans.LengthMeeting(window.time())) / 100 / pieces);
    }
    case 4: {
        const std::optional<qint64> first = CountPresses(event, false, window).first;
        if (!first)
            return std::nullopt;
        // Latency from the window's begin, which is 0 for the whole recording: a first press at
        // 1250 with begin 1000 gives 2.5.
        return RoundHundredths(double(*first - window.begin()) / 100);
    }
    case 5:
    case 6:
    case 7:
        return ParameterValue(CountPresses(event, turningAngle, window).turns, p);
    case 8: {
        const qint64 length = window.time().Length();
        if (kind == EventKind::Point || turningAngle || length == 0)
            return std::nullopt;
        // The share of S as a percentage, capped at 100: 300 of 1200 hundredths gives 25.
        return std::min(100.0, RoundHundredths(100.0 * double(event.spans.LengthMeeting(window.time())) /
                                               double(length)));
    }
    case 9: {
        const qint64 length = window.time().Length();
        if (length == 0)
            return std::nullopt;
        // 6000 hundredths make a minute: 5 presses over 3000 hundredths give 10 per minute.
        return RoundHundredths(double(CountPresses(event, false, window).count) * 6000 / double(length));
    }
    default:
        return std::nullopt;
    }
}
