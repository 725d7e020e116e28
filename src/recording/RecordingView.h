#pragma once

#include <QString>

// What a recording run shows: the recording window (event table, key marker, press-Enter panel, clock,
// its key poll and check timers) and the background window (command rows, help, angle arrow). The
// windows implement it; they draw what the engine tells them and keep no run state of their own.
class RecordingView {
public:
    virtual ~RecordingView() = default;

    // Event table: add a row and select it; remove row n (1-based) and select the row that took its
    // place; remove every row.
    virtual void showEventLine(const QString& line) = 0;
    virtual void removeEventRow(int n) = 0;
    virtual void clearEventRows() = 0;

    virtual void showKeyMarker(bool visible) = 0;
    // Row k of the background window's command panel, held or released; a toggle shown ON or OFF.
    virtual void showCommandPressed(int k, bool down) = 0;
    virtual void showCommandToggle(int k, bool on) = 0;
    virtual void showAngle(int degrees) = 0;

    // The press-Enter panel with the comment of the next animal and the time-limit label.
    virtual void showPressEnterPanel(const QString& nextComment) = 0;
    virtual void hidePressEnterPanel() = 0;
    virtual void switchTimeDisplayOn() = 0;
    virtual void setVideoCaption(bool videoMode) = 0;

    // The recording window's 50 ms key poll and 200 ms check timer.
    virtual void setKeyPollRunning(bool running) = 0;
    virtual void setCheckTimerRunning(bool running) = 0;

    // Opening a run: the background window full or as a strip, its command panel and help, then the
    // recording window shown and sized by the options.
    virtual void showBackgroundWindow(bool full) = 0;
    virtual void fillCommandPanel() = 0;
    virtual void showHelpPanel() = 0;
    virtual void showRecordingWindow() = 0;
    // The run was not started (chooser cancelled): the background window goes, the launcher returns.
    virtual void abandonRun() = 0;
    // Closing a run: the recording window's position goes to the settings, the clock shows "00:00", the
    // windows are hidden and the launcher returns.
    virtual void closeRun() = 0;
    // Minimising: both windows hidden, the launcher returns; resuming shows them again.
    virtual void minimizeRun() = 0;
    virtual void resumeRun() = 0;
};
