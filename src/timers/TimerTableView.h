#pragma once

// The drawing steps the timer table's own rules cause, done by the timer window while it is open. While
// the window is closed the table has no view and these steps are skipped: a recording run keeps the
// timers going without opening or creating the window.
class TimerTableView {
public:
    virtual ~TimerTableView() = default;
    // Record number `record` has just stopped: its cell shows the frozen value.
    virtual void DrawStoppedCell(int record) = 0;
    // Record number `record` is about to be freed: its cell, when visible, goes back to the background.
    virtual void EraseCell(int record) = 0;
    // The table gained columns while a chain ran on: the horizontal range grows and the view scrolls to
    // its end.
    virtual void ColumnsGrown() = 0;
};
