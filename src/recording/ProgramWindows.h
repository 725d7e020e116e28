#pragma once

// The parts of the program's other windows that the key poll looks at.
class LauncherState {
public:
    virtual ~LauncherState() = default;
    // The program is shutting down ("Closing Kestrelog").
    virtual bool Closing() const = 0;
    virtual bool Minimized() const = 0;
};

// The timer table, reached with F9 during a recording.
class TimerTableWindow {
public:
    virtual ~TimerTableWindow() = default;
    virtual bool isOpen() const = 0;
    // Shows the timer table modally and returns when it closes.
    virtual void ShowModal() = 0;
};
