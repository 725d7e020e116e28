#pragma once

#include "Translator.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class Clock;
class QuestionBox;
class SoundService;
class TimerTableView;

// The states of a started timer. The codes are compared by range (below).
enum class TimerState : std::uint8_t {
    Free = 0,
    Running = 1,
    Paused = 2,
    Expired = 3,
    Stopped = 4,
    Waiting = 6,
    NextAnimalRunning = 10,
    NextAnimalExpired = 11,
    Finishing = 12,
};

// Below 4: a cell's own timer that can be paused or resumed (a free record has no cell).
inline bool IsActive(TimerState s) {
    return static_cast<int>(s) < 4;
}
// 1 to 5: a timer that a new start in its row stops.
inline bool IsHolding(TimerState s) {
    return static_cast<int>(s) >= 1 && static_cast<int>(s) <= 5;
}
// Below 10: a timer of the table, not a next-animal timer.
inline bool IsTableTimer(TimerState s) {
    return static_cast<int>(s) < 10;
}

// One started timer. Times are seconds of the timer clock, in single precision.
struct TimerRecord {
    float start = 0;
    TimerState state = TimerState::Free;
    float remaining = 0;
    int row = 0;
    int column = 0;
    float end = 0;
    float elapsed = 0;
    QString expiryText;       // exactly 20 characters
    float finishingSince = 0; // when it began Finishing
};

// A Finishing timer blinks this long (six ticks of the window), then it is Stopped.
constexpr float kFinishingSeconds = 0.6f;

// The settings that travel with a profile.
struct TimerSettings {
    static constexpr int kProfileNameLength = 40;

    QString ProfileName = QString(kProfileNameLength, u' ');
    QString IntervalText = QStringLiteral("5 мин");
    float AnimalInterval = 300;
    std::int16_t TimerDirection = 1; // 1 backward (remaining time), else forward (time passed)
    std::int16_t Dependent = 1;
    std::int16_t AutoNextTimer = 0;
    std::int16_t NextAnimalTimer = 0;
    std::uint8_t Sound = 0;
    QString SoundFileName;
    int CurRow = 1;
    int CurCol = 1;

    // The interval between animals as typed; AnimalInterval follows it.
    void SetIntervalText(const QString& text);
    // Pads or cuts to the field's 40 characters.
    void SetProfileName(const QString& name);
};

// What the timer table needs from the program: its clock, the sound service, the question box, the
// language, and today's date for expiry texts past midnight.
struct TimerTablePorts {
    const Clock& clock;
    SoundService& sound;
    QuestionBox& questions;
    Translator translate = BuiltInText;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
};

// The Horaplex timer table for one program run: rows are animals, columns are timed procedures, and the
// list of started timers, which lives on while the timer window is closed. Rows, columns and records are
// numbered from 1. Records are only ever appended or freed, never removed: their order decides which of
// several timers is found first and which of two equally urgent ones wins.
class TimerTable {
public:
    explicit TimerTable(TimerTablePorts ports);
    ~TimerTable();

    // --- the table ---
    int Numrows = 0;
    int Numcols = 0;
    // Indexed 1 .. Numrows + 3 and 1 .. Numcols + 3; entry 0 is unused.
    QStringList RowName;
    QStringList TimerName;
    QStringList TimerIntervalText;
    std::vector<float> TimerSeconds;
    TimerSettings settings;

    // Cell metrics the window starts from (0 until PrepareTimerTable).
    int baseCellWidth = 0;
    int baseCellHeight = 0;
    int baseFontSize = 0;

    // The table of program start: 100 rows and 100 columns.
    void PrepareTimerTable();
    void GrowTable(int addRows, int addCols);
    // The column's interval as typed, and its seconds with it.
    void SetTimerInterval(int column, const QString& text);

    // --- timers ---
    void StartTimer(int row, int column);
    // The user's action on a cell: start, pause or resume its timer.
    void ToggleTimer(int row, int column);
    void DeleteTimer(int record);
    void ClearAllTimers();
    // The Delete key on a cell: its last timer of any state goes, and with it a successor waiting in the
    // next column.
    void DeleteCellTimer(int row, int column);
    // The record list is not empty (even when every record is free).
    bool HasTimers() const { return !m_records.empty(); }
    // The tick: expiry, sound, chains, counting and the urgent timers.
    void UpdateTimers();
    // Asks before ending timers that are in use; true when the table may close.
    bool ConfirmCloseTimerTable();

    int recordCount() const { return static_cast<int>(m_records.size()); }
    const TimerRecord& Record(int number) const { return m_records[number - 1]; }
    // Numbers of the records that are not free, in list order.
    const std::vector<int>& liveRecords() const { return m_live; }
    // The last record of any state at a cell; 0 when none.
    int LastRecordAt(int row, int column) const;
    // The first record at a cell in the given state; 0 when none.
    int RecordAt(int row, int column, TimerState state) const;

    int UrgentTimer = 0;
    int UrgentNextAnimalTimer = 0;

    // --- the timer window ---
    // Set from the first opening of the window until the timer table is ended, or the window closes
    // while no timer is in use.
    bool TimerTableActive = false;
    bool TimerWindowOpen = false;
    void WindowOpened(TimerTableView& view);
    void WindowClosed();
    // The user ends the timer table: every timer goes, the selection returns to the first cell.
    void EndTimerTable();

    // Seconds of the timer clock: the time of day at program start plus the seconds run since, so it
    // never jumps at midnight.
    float Now() const;

private:
    int AppendRecord(int row, int column, TimerState state, float interval);
    QString ExpiryTextIn(float seconds) const;
    void PlaySound();
    void Expire(int number);
    void BeginFinishing(int number);
    bool AnyTimerInUse() const;
    TimerRecord& at(int number) { return m_records[number - 1]; }

    TimerTablePorts m_ports;
    double m_clockOffset = 0;
    std::vector<TimerRecord> m_records;
    std::vector<int> m_live;
    TimerTableView* m_view = nullptr;
};
