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
    virtual void ShowEventLine(const QString& line) = 0;
    virtual void RemoveEventRow(int n) = 0;
    virtual void ClearEventRows() = 0;

    virtual void ShowKeyMarker(bool visible) = 0;
    // Row k of the background window's command panel, held or released; a toggle shown ON or OFF.
    virtual void ShowCommandPressed(int k, bool down) = 0;
    virtual void ShowCommandToggle(int k, bool on) = 0;
    virtual void ShowAngle(int degrees) = 0;

    // The press-Enter panel with the comment of the next animal and the time-limit label.
    virtual void ShowPressEnterPanel(const QString& nextComment) = 0;
    virtual void HidePressEnterPanel() = 0;
    virtual void SwitchTimeDisplayOn() = 0;
    virtual void SetVideoCaption(bool videoMode) = 0;
    // The desktop shows no keys to the program (the focus is in another program's window it cannot
    // see through); false when they are seen again.
    virtual void ShowKeysHidden(bool hidden) = 0;
    // What the windows say then, and its key in the language file.
    static constexpr const char* kKeysHiddenKey = "c_KeysHidden";
    static constexpr const char* kKeysHiddenText = "Клавиши не видны: фокус в окне другой программы";

    // The recording window's 50 ms key poll and 200 ms check timer.
    virtual void SetKeyPollRunning(bool running) = 0;
    virtual void SetCheckTimerRunning(bool running) = 0;

    // Opening a run: the background window full or as a strip, its command panel and help, then the
    // recording window shown and sized by the options.
    virtual void ShowBackgroundWindow(bool full) = 0;
    virtual void FillCommandPanel() = 0;
    virtual void ShowHelpPanel() = 0;
    virtual void ShowRecordingWindow() = 0;
    // The run was not started (chooser cancelled): the background window goes, the launcher returns.
    virtual void AbandonRun() = 0;
    // Closing a run: the recording window's position goes to the settings, the clock shows "00:00", the
    // windows are hidden and the launcher returns.
    virtual void CloseRun() = 0;
    // Minimising: both windows hidden, the launcher returns; resuming shows them again.
    virtual void MinimizeRun() = 0;
    virtual void ResumeRun() = 0;
};
