#pragma once

// The tools the launcher starts and the program steps it runs, as the launcher sees them.
class LauncherTools {
public:
    virtual ~LauncherTools() = default;

    // Start-up of the recording tool: language, settings and user folders, skin, the hidden recording
    // window.
    virtual void Initialise() = 0;

    // A recording run is open (its background window is loaded), and its recording window is on screen.
    virtual bool RecordingLoaded() const = 0;
    virtual bool RecordingWindowVisible() const = 0;
    // Shows the open run again, or starts a new one.
    virtual void StartOrResumeRecording() = 0;
    // Leaves the open run as its exit button does (offering to save).
    virtual void ExitRecording() = 0;
    virtual void SetKeysActive(bool active) = 0;

    // The timer table: in use, shown modally, and its consent to the end of the program.
    virtual bool TimerTableActive() const = 0;
    virtual void ShowTimerTable() = 0;
    virtual bool ConfirmCloseTimerTable() = 0;

    // Tabulor's main window is on the desktop; bringing it forward or starting it.
    virtual bool TabulorRunning() = 0;
    virtual void StartOrShowTabulor() = 0;

    // The last steps of the program: the recording window goes, the settings are written.
    virtual void ShutDown() = 0;
};
