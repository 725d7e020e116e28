#pragma once

#include "Command.h"
#include "EventLog.h"
#include "QuestionBox.h"
#include "RecordFileSaver.h"
#include "RecoveryJournal.h"
#include "Translator.h"

#include <QString>

#include <optional>

class Clock;
class EventPump;
class KeyboardState;
class Notifier;
class Player;
class RecordingView;
class RunDialogs;
struct Settings;
struct SettingsStore;

// Everything the engine reaches outside itself.
struct RecordingPorts {
    Clock& clock;
    KeyboardState& keyboard;
    EventPump& pump;
    RecordingView& view;
    RunDialogs& dialogs;
    Notifier& notifier;
    Player& player;
    Translator translate = BuiltInText;
};

// The state of a recording run, named as the engine's design names it.
struct RunState {
    bool keysActive = false;      // command keys, Esc and angle keys are handled only while set
    bool waitingForEnter = false; // the press-Enter panel is up
    bool countStarted = false;    // a count has started in this program run
    bool commentEntry = false;    // the inline comment box is open
    bool videoMode = false;       // times follow the video position
    float startValue = 0;         // source value at the last restart of the clock
    double exitTime = 0;          // pending end of the current animal; 0 = none
    int eventsSinceStart = 0;
    bool unsaved = false;
    QString nextComment;
    double lastEventTime = 0;
    double heldDuration = 0;
    bool angleMode = false;
    int angle = 0;
};

// Turns presses and releases of command keys into the lines of the event log, and runs the cycle of a
// recording: start, counts of successive animals, saving, clearing and leaving. Windows call it and show
// what it reports through RecordingView; it asks its questions through RunDialogs.
class RecordingEngine {
public:
    RecordingEngine(SettingsStore& store, CommandList& commands, RecordingPorts ports);

    const RunState& state() const { return m_state; }
    const EventLog& log() const { return m_log; }
    CommandList& commands() { return m_commands; }
    const Settings& settings() const;
    const QStringList& savedRecordNames() const { return m_saver.savedRecordNames(); }
    RecordFileSaver& saver() { return m_saver; }

    // Windows switch command keys off around their own dialogs and the inline comment.
    void SetKeysActive(bool active) { m_state.keysActive = active; }
    void SetCommentEntry(bool open) { m_state.commentEntry = open; }
    void SetAngleMode(bool on) { m_state.angleMode = on; }
    void SetAngle(int degrees);
    void SetExitTime(double time) { m_state.exitTime = time; }

    // The clock, in seconds since the start of the count, a multiple of 0.01.
    double Now() const;
    // The clock at an earlier moment of the monotonic counter, such as a key's own press: in video mode
    // the position of the frame shown then; never before the start of the count nor after now.
    double NowAt(double monotonicSeconds) const;
    // The time the window's clock shows: 0 until Enter starts the count, since a clock restarted while
    // the press-Enter panel waits (or never restarted yet) measures nothing the user started.
    double ShownTime() const;
    // `at`: the moment the count starts, when it is the known time of a key's press (Enter).
    void RestartClock(std::optional<double> at = std::nullopt);

    void StartRecording();
    void StartPressAnyKey();
    // `enterAt`: when the Enter that starts the count went down, where the keyboard knows it.
    void StopPressAnyKey(std::optional<double> enterAt = std::nullopt);

    // k is the 1-based index into the polled list. `at` is the moment the key went down or up on the
    // monotonic counter, when the keyboard knows it; else the press or release is taken as now.
    void CommandPressed(int k, std::optional<double> at = std::nullopt);
    void CommandReleased(int k, std::optional<double> at = std::nullopt);
    // `at`: when they were let go, where that is known.
    void ReleaseAllHeld(std::optional<double> at = std::nullopt);
    void AddAngleEvent();
    void AddCommentLine(float time, const QString& text);
    // "Reset", "Exit", "Comm", "Open" or "Close" with its time field and its text.
    void AddSpecialLine(const char* kind, const QString& timeText, const QString& text);
    void WriteExitLine();
    // Called by the check timer: lets the recovery journal know how far the count has got.
    void NoteCountTime();

    void DeleteEvent(int n);
    void ClearLog();

    void NewAnimal();
    void SaveRecord();
    void ClearRecord();
    // 1 saved or asked to save, 2 No, -1 Esc, 0 nothing to save.
    QuestionBox::Answer AskSaveBeforeLeaving();
    void ExitRecording();
    void MinimizeRecording();
    void ResumeRecording();
    bool SaveRecordFile();

    // Player requests pause the key handling while they run.
    void SendPlayerCommand(int command);
    // In video mode, before keys are stamped: the player's reports that wait to be read.
    void ReadWaitingPlayerReports();
    // Steps of the video player client.
    void SwitchVideoModeOn();
    void SwitchVideoModeOff(const QString& lastVideoFile);
    void VideoFileOpened(const QString& path);

    // At program start: forget pending key presses, ask the player once, put the Scroll Lock light out,
    // then offer to save the lines of a run that died unsaved.
    void ProgramStarted();
    void OfferRecovery();

private:
    double SourceValue() const;
    // The "Exit" line of the current animal at the present time, when it has events.
    void WriteExitLineNow();
    void AppendLine(const LoggedEvent& event);
    void AppendCommandEvent(int k, double pressTime, const QString& duration);
    void ShowToggle(int k);
    void CloseRun();

    SettingsStore& m_store;
    CommandList& m_commands;
    RecordingPorts m_ports;
    RunState m_state;
    EventLog m_log;
    RecordFileSaver m_saver;
    RecoveryJournal m_journal;
    double m_monotonicStart = 0;
    double m_lastTimeNote = -1e9;
};
