#pragma once

#include "Translator.h"
#include "WindowFinder.h"

#include <QObject>
#include <QString>

class RecordingEngine;
class VideoPlayer;
struct SettingsStore;

// What the player's steps need from the recording window and the dialogs around it.
class PlayerStepsView {
public:
    virtual ~PlayerStepsView() = default;
    // The caption while the player starts; an empty text gives the window its normal caption back.
    virtual void SetLoadingCaption(const QString& caption) = 0;
    virtual void SetCheckTimerRunning(bool running) = 0;
    // Waits that long while the windows and timers go on.
    virtual void Wait(int ms) = 0;
    // The player location dialog, saying what went wrong with the last player where `problem` is not
    // empty; true when the user chose a player (now in VideoPlayerEXE).
    virtual bool LocatePlayer(const QString& problem) = 0;
    // The program's own open-file dialog for a video, for a player without one; empty when cancelled.
    virtual QString AskVideoFile() = 0;
    // A word to the observer about the player (it stopped answering, it was closed); empty clears it.
    virtual void ShowPlayerNotice(const QString& notice) = 0;
};

// The recording's side of the video player: starting it, finding and raising its window, polling it,
// switching the count between clock and video time, and opening a video.
class PlayerSteps {
public:
    PlayerSteps(RecordingEngine& engine, VideoPlayer& player, WindowFinder& windows, SettingsStore& store,
                QString programFolder, PlayerStepsView& view, Translator translate = BuiltInText);
    ~PlayerSteps();
    PlayerSteps(const PlayerSteps&) = delete;
    PlayerSteps& operator=(const PlayerSteps&) = delete;

    void OpenPlayerConnection();
    void ClosePlayerConnection();
    // One status request; a newly opened file gives the count its "Open" line.
    void PollPlayer();
    WindowFinder::WindowId FindPlayerWindow();
    // Restores and raises the player's window; the recording window, kept on top, stays above it.
    void ShowPlayerWindow();
    // Starts the player the settings name (or the one found), asking the user where it is, and saying
    // why, until one runs and answers or the user gives up; one that runs already is waited for.
    void StartPlayer();
    void CheckVideoMode();
    void OpenVideo();
    // The screen timer's turn: polls the player while it answers. In video mode a player that stopped
    // answering is asked again at growing intervals while its window is there, and the count keeps its
    // video time; once it is gone, video mode ends.
    void FollowPlayer();
    // The player is gone (mpv reports its end at once): video mode ends now, with its "Close" and
    // "Reset" lines, and the count goes on by the computer's clock.
    void PlayerEnded();

private:
    // The executable to start, asking the user (told of `problem`) where none is found, where the one
    // the settings name is gone, or where `problem` says the last one failed; empty when there is none.
    QString PlayerExecutable(QString problem);
    enum class PlayerStart { Running, Started, NotStarted };
    // Starts this player unless it runs already.
    PlayerStart StartPlayer(const QString& executable);
    // Waits about a second for the player to answer, and for mpv still loading as long as it loads;
    // true once it answers.
    bool WaitForAnswer();
    // Waits for mpv that is still loading, the observer told so, until its socket answers or it ends.
    void WaitWhileStarting();
    // Waits up to a second for mpv to report the file it was given.
    void WaitForFile(const QString& path);
    // A player that does not answer but is still there: mpv's end is known from its socket, another
    // player's from its window.
    bool PlayerStillThere();
    void SetNoAnswer(bool noAnswer);

    RecordingEngine& m_engine;
    VideoPlayer& m_player;
    WindowFinder& m_windows;
    SettingsStore& m_store;
    QString m_programFolder;
    PlayerStepsView& m_view;
    Translator m_translate;
    QMetaObject::Connection m_mpvEnded;
    // Screen ticks until the player that stopped answering is asked again, and the wait after that.
    int m_ticksToRetry = 0;
    int m_retryTicks = 0;
    bool m_noAnswer = false;
};
