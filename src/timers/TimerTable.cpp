/*
 * Keeps the timer table: per-row and per-column texts that GrowTable extends, and a list of timer
 * records. AppendRecord adds records and DeleteTimer frees them in place, while m_live holds the
 * numbers of the non-free records in list order. UpdateTimers is the tick: it expires running
 * timers whose remaining time went below zero at the previous tick, and moves Dependent chains on
 * to the next column through Expire. It then ends blinking Finishing timers, recounts remaining
 * and elapsed times, and picks the most urgent table and next-animal timers. Drawing goes through
 * the view set by WindowOpened and cleared by WindowClosed, so the rules run with the window
 * closed too.
 */
#include "TimerTable.h"

#include "Clock.h"
#include "ExpiryText.h"
#include "ParseTimeText.h"
#include "QuestionBox.h"
#include "SoundService.h"
#include "TimerTableView.h"
#include "TimerTexts.h"

#include <algorithm>
#include <cmath>

namespace {

// Each list keeps three entries past Numrows and Numcols, so indexes up to Numrows + 3 and Numcols
// + 3 exist.
constexpr int kSpareEntries = 3;
constexpr int kExpiryTextLength = 20;

} // namespace

void TimerSettings::SetIntervalText(const QString& text) {
    IntervalText = text;
    AnimalInterval = ParseTimeText(text);
}

void TimerSettings::SetProfileName(const QString& name) {
    // leftJustified with truncation keeps the length at exactly 40: "abc" gets 37 spaces, and a
    // 50-character name loses its last 10.
    ProfileName = name.leftJustified(kProfileNameLength, u' ', true);
}

TimerTable::TimerTable(TimerTablePorts ports) : m_ports(std::move(ports)) {
    // The offset turns monotonic seconds into a time of day. Example: started at 23:59:00, which
    // is 86340 s, Now() reads 86460 two minutes later instead of wrapping to 60.
    m_clockOffset = m_ports.clock.SecondsSinceMidnight() - m_ports.clock.MonotonicSeconds();
    // Entry 0 of every per-row and per-column list is unused: numbers start at 1.
    RowName.append(QString());
    TimerName.append(QString());
    TimerIntervalText.append(QString());
    // Entry 0 of each list is also filled here, so column and row numbers can be used as indexes
    // directly.
    TimerSeconds.push_back(0);
}

TimerTable::~TimerTable() = default;

float TimerTable::Now() const {
    // As a float, a value near 86400 has steps of about 0.008 s, which is fine enough for a 100 ms
    // tick.
    return static_cast<float>(m_clockOffset + m_ports.clock.MonotonicSeconds());
}

void TimerTable::PrepareTimerTable() {
    // Only a table that was never grown gets the starting size. A profile loaded earlier may
    // already have grown it, and is kept.
    if (Numrows == 0 && Numcols == 0)
        GrowTable(100, 100);
    if (baseCellWidth == 0) {
        baseCellWidth = 120;
        baseCellHeight = 30;
        baseFontSize = 10;
    }
}

// Example: with Numcols 4 and addCols 6, the column lists become 14 entries (0 to 13), entries 5
// to 13 are cleared, and Numcols becomes 10. The three former spare entries are reset too, even if
// text was written into them.
void TimerTable::GrowTable(int addRows, int addCols) {
    const int rowEntries = Numrows + addRows + kSpareEntries;
    RowName.resize(rowEntries + 1);
    for (int r = Numrows + 1; r <= rowEntries; ++r)
        RowName[r] = QString::number(r);
    const int colEntries = Numcols + addCols + kSpareEntries;
    TimerName.resize(colEntries + 1);
    TimerIntervalText.resize(colEntries + 1);
    TimerSeconds.resize(colEntries + 1);
    for (int k = Numcols + 1; k <= colEntries; ++k) {
        TimerName[k].clear();
        TimerIntervalText[k].clear();
        TimerSeconds[k] = 0;
    }
    Numrows += addRows;
    Numcols += addCols;
}

// column must be below TimerSeconds.size(); this method does no range check of its own.
void TimerTable::SetTimerInterval(int column, const QString& text) {
    TimerIntervalText[column] = text;
    TimerSeconds[column] = ParseTimeText(text);
}

QString TimerTable::ExpiryTextIn(float seconds) const {
    // Uses the wall-clock time of day, whole seconds, rather than Now(). ExpiryText gets today's
    // date for end times past midnight.
    const double timeOfDay = std::floor(m_ports.clock.SecondsSinceMidnight());
    return ExpiryText(timeOfDay + seconds, m_ports.today(), m_ports.translate)
        .leftJustified(kExpiryTextLength, u' ', true);
}

// The new record's number is its 1-based position, the record count after the push. Freed slots
// are never reused, so a number names the same record until ClearAllTimers.
int TimerTable::AppendRecord(int row, int column, TimerState state, float interval) {
    TimerRecord r;
    r.row = row;
    r.column = column;
    r.start = Now();
    r.expiryText = ExpiryTextIn(interval);
    r.end = r.start + interval;
    r.state = state;
    m_records.push_back(std::move(r));
    const int number = recordCount();
    m_live.push_back(number);
    return number;
}

void TimerTable::StartTimer(int row, int column) {
    if (settings.Dependent == 1) {
        // A new start in a row ends what ran before it there, the marker of a waiting timer, and a
        // next-animal timer counting towards this animal.
        const std::vector<int> live = m_live;
        // The loop runs over a copy because DeleteTimer erases from m_live.
        for (const int n : live) {
            if (at(n).row != row)
                continue;
            const TimerState s = at(n).state;
            if (IsHolding(s)) {
                at(n).state = TimerState::Stopped;
                if (m_view)
                    m_view->DrawStoppedCell(n);
            } else if (s == TimerState::Waiting || s == TimerState::NextAnimalRunning ||
                       s == TimerState::NextAnimalExpired) {
                DeleteTimer(n);
            }
        }
    }
    // Column 0, or a column beyond the lists, gets no interval. Its end equals its start, so it
    // runs out at the first tick that counts its remaining time below zero.
    const float seconds =
        column >= 1 && column < static_cast<int>(TimerSeconds.size()) ? TimerSeconds[column] : 0;
    AppendRecord(row, column, TimerState::Running, seconds);

    // Example: starting row 3 in column 1 with AnimalInterval 300 adds a NextAnimalRunning record
    // in row 4, column 1, ending 300 s later. It is skipped when row 4 already has a Running,
    // Paused or Expired cell timer outside column 0; next-animal records themselves are not
    // active, so they never block this.
    if (column == 1 && settings.NextAnimalTimer == 1) {
        const bool nextAnimalBusy = std::any_of(m_live.begin(), m_live.end(), [&](int n) {
            const TimerRecord& r = Record(n);
            return r.row == row + 1 && IsActive(r.state) && r.column != 0;
        });
        if (!nextAnimalBusy)
            AppendRecord(row + 1, 1, TimerState::NextAnimalRunning, settings.AnimalInterval);
    }
}

int TimerTable::RecordAt(int row, int column, TimerState state) const {
    // Scans in list order, so the earliest matching record wins. 0 means none, since record
    // numbers start at 1.
    for (const int n : m_live) {
        const TimerRecord& r = Record(n);
        if (r.row == row && r.column == column && r.state == state)
            return n;
    }
    return 0;
}

int TimerTable::LastRecordAt(int row, int column) const {
    // Scans backwards, so the newest record at the cell is returned.
    for (auto it = m_live.rbegin(); it != m_live.rend(); ++it) {
        const TimerRecord& r = Record(*it);
        if (r.row == row && r.column == column)
            return *it;
    }
    return 0;
}

void TimerTable::ToggleTimer(int row, int column) {
    const auto found = std::find_if(m_live.begin(), m_live.end(), [&](int n) {
        const TimerRecord& r = Record(n);
        return r.row == row && r.column == column && IsActive(r.state);
    });
    // With no Running, Paused or Expired record at the cell, a new timer starts. A Waiting marker
    // or a Stopped timer does not count here.
    if (found == m_live.end()) {
        StartTimer(row, column);
        return;
    }
    TimerRecord& r = at(*found);
    if (r.state == TimerState::Paused) {
        // Resumed with what it had left; one already past its end expires again at the next tick.
        const float t = Now();
        r.state = TimerState::Running;
        r.end = t + r.remaining;
        r.start = t - r.elapsed;
        r.expiryText = ExpiryTextIn(r.remaining);
    } else {
        // An Expired timer is paused here as well; toggling it does not restart it.
        r.state = TimerState::Paused;
    }
}

void TimerTable::DeleteTimer(int number) {
    // Out-of-range numbers and records already free are ignored, so deleting twice does nothing.
    if (number < 1 || number > recordCount() || at(number).state == TimerState::Free)
        return;
    // The view is told before the record is cleared, while the record still has its row and
    // column.
    if (m_view)
        m_view->EraseCell(number);
    TimerRecord& r = at(number);
    r.state = TimerState::Free;
    r.row = 0;
    r.column = 0;
    r.expiryText.clear();
    // The slot stays in m_records as Free; only its number leaves m_live.
    m_live.erase(std::find(m_live.begin(), m_live.end(), number));
}

void TimerTable::DeleteCellTimer(int row, int column) {
    if (const int last = LastRecordAt(row, column))
        DeleteTimer(last);
    if (const int waiting = RecordAt(row, column + 1, TimerState::Waiting))
        DeleteTimer(waiting);
}

void TimerTable::ClearAllTimers() {
    // Record numbers start from 1 again after this. The view is not told here, so the caller
    // redraws the grid.
    m_records.clear();
    m_live.clear();
    UrgentTimer = 0;
    UrgentNextAnimalTimer = 0;
    settings.CurRow = 1;
    settings.CurCol = 1;
}

void TimerTable::PlaySound() {
    // The sound is reopened or rewound before each play, so every expiry plays from the start.
    m_ports.sound.OpenOrRewindSound(settings.SoundFileName);
    m_ports.sound.PlaySound();
}

// A running timer has just passed its end.
void TimerTable::Expire(int number) {
    // Without Dependent, a timer simply shows as expired and nothing follows it.
    if (settings.Dependent != 1) {
        at(number).state = TimerState::Expired;
        return;
    }
    const int row = at(number).row;
    const int next = at(number).column + 1;
    // Example: a timer in column 10 of a 10-column table calls GrowTable(0, 1). The new column 11
    // has 0 seconds, so the chain ends below with Finishing.
    if (next > Numcols) {
        GrowTable(0, next - Numcols);
        if (m_view)
            m_view->ColumnsGrown();
    }
    // A next cell that already holds a record of any state is not restarted; this timer just stays
    // Expired.
    if (LastRecordAt(row, next) != 0) {
        at(number).state = TimerState::Expired;
    } else if (TimerSeconds[next] > 0) {
        StartTimer(row, next); // stops this timer first
        // With next at least 2, StartTimer adds no next-animal record, so the newest record is the
        // successor. StartTimer has made this timer Stopped, and one of the branches below
        // overrides that state.
        const int successor = recordCount();
        if (settings.AutoNextTimer == 1) {
            BeginFinishing(number);
        } else {
            // A Waiting successor is only a marker: starting the next cell deletes it and stops
            // the Expired predecessor, because Dependent is 1.
            at(successor).state = TimerState::Waiting;
            at(number).state = TimerState::Expired;
        }
    } else {
        BeginFinishing(number); // the row's sequence is over
    }
}

void TimerTable::UpdateTimers() {
    // Records are visited in list order; a record appended during a pass waits for the next tick.
    const std::vector<int> live = m_live;
    for (const int n : live) {
        const TimerState s = at(n).state;
        // Decided here, not where the cell is drawn: a timer that finishes off-screen or while the
        // window is closed is stopped (and exported) all the same.
        if (s == TimerState::Finishing && Now() - at(n).finishingSince >= kFinishingSeconds) {
            at(n).state = TimerState::Stopped;
            if (m_view)
                m_view->DrawStoppedCell(n);
            continue;
        }
        // remaining is the value counted at the previous tick. A timer never expires at the tick
        // it starts, because its remaining time starts at 0, which is not below zero.
        if ((s != TimerState::Running && s != TimerState::NextAnimalRunning) || !(at(n).remaining < 0))
            continue;
        if (settings.Sound == 1)
            PlaySound();
        // A next-animal timer only changes state; it starts no chain.
        if (s == TimerState::NextAnimalRunning)
            at(n).state = TimerState::NextAnimalExpired;
        else
            Expire(n);
    }

    const float t = Now();
    // Any counted timer beats 1e10, so the urgent numbers stay 0 only when nothing is counted.
    // Paused, Waiting, Stopped and Finishing records are skipped.
    float urgent = 1e10f;
    float urgentNextAnimal = 1e10f;
    UrgentTimer = 0;
    UrgentNextAnimalTimer = 0;
    for (const int n : m_live) {
        TimerRecord& r = at(n);
        const bool table = r.state == TimerState::Running || r.state == TimerState::Expired;
        const bool nextAnimal =
            r.state == TimerState::NextAnimalRunning || r.state == TimerState::NextAnimalExpired;
        if (!table && !nextAnimal)
            continue;
        // Expired timers keep being counted with a negative remaining time, so an expired timer
        // outranks every running one.
        r.remaining = r.end - t;
        r.elapsed = t - r.start;
        // Strictly smaller: of two equally urgent timers the one started earlier stays.
        if (table && r.remaining < urgent) {
            urgent = r.remaining;
            UrgentTimer = n;
        } else if (nextAnimal && r.remaining < urgentNextAnimal) {
            urgentNextAnimal = r.remaining;
            UrgentNextAnimalTimer = n;
        }
    }
}

void TimerTable::BeginFinishing(int number) {
    at(number).state = TimerState::Finishing;
    at(number).finishingSince = Now();
}

bool TimerTable::AnyTimerInUse() const {
    // True for any non-free record, Stopped ones included.
    return !m_live.empty();
}

bool TimerTable::ConfirmCloseTimerTable() {
    // The urgent numbers are those of the last tick. The answer defaults to No, so closing the
    // question box any other way keeps the table.
    if (!AnyTimerInUse() && UrgentTimer == 0 && UrgentNextAnimalTimer == 0)
        return true;
    const QString question = Translated(m_ports.translate, TimerTexts::CloseHoraplex);
    return m_ports.questions.AskQuestion(question, QuestionBox::No) == QuestionBox::Yes;
}

void TimerTable::WindowOpened(TimerTableView& view) {
    // The view pointer is kept until WindowClosed, so the view must live at least that long.
    m_view = &view;
    TimerWindowOpen = true;
    TimerTableActive = true;
}

void TimerTable::WindowClosed() {
    // The table stays active while records remain, so the timers go on with the window closed.
    if (!AnyTimerInUse())
        TimerTableActive = false;
    TimerWindowOpen = false;
    m_view = nullptr;
}

void TimerTable::EndTimerTable() {
    ClearAllTimers();
    TimerTableActive = false;
}
