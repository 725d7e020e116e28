#pragma once

// Key presses made by the test itself through XTest, for measuring when a program stamps them: each
// call returns once the X server has taken the event, with the test's monotonic time of that moment
// (the clock the program's SystemClock reads), so the truth of a press is known to a fraction of a
// millisecond — unlike a key sent by starting xdotool.

struct _XDisplay;

class SyntheticKeyboard {
public:
    SyntheticKeyboard();
    ~SyntheticKeyboard();
    SyntheticKeyboard(const SyntheticKeyboard&) = delete;
    SyntheticKeyboard& operator=(const SyntheticKeyboard&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Monotonic seconds when the server had the event.
    double press(int keyCode);
    double release(int keyCode);

private:
    double send(int keyCode, bool down);
    _XDisplay* m_display;
};
