#pragma once

// Stand-ins for the clock, keyboard, windows, dialogs and player, so the recording models can be driven
// by a script and watched.

#include "EventPump.h"
#include "FakeClock.h"
#include "KeyboardState.h"
#include "Notifier.h"
#include "Player.h"
#include "ProgramWindows.h"
#include "RecordingView.h"
#include "RunDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// Each array has one slot per key code from 0 to 255; the code is used as the index directly, so a
// test must pass codes in that range.
struct FakeKeyboard final : KeyboardState {
    // down is the current state; latched records that a press happened since the last
    // AsyncKeyState read, so a press and release between two polls is still seen once.
    std::array<bool, 256> down{};
    std::array<bool, 256> latched{};
    // The moments of the last press and release, for a keyboard whose events carry their time.
    std::array<std::optional<double>, 256> pressedAt{};
    std::array<std::optional<double>, 256> releasedAt{};
    bool scrollLock = false;
    int scrollToggles = 0;

    // at stays empty for tests that don't need event times; passing it gives AsyncKeyState a press
    // time to report.
    void press(int code, std::optional<double> at = std::nullopt) {
        down[code] = true;
        latched[code] = true;
        pressedAt[code] = at;
    }
    void release(int code, std::optional<double> at = std::nullopt) {
        down[code] = false;
        releasedAt[code] = at;
    }
    // The state is copied before the latch is cleared, so this read reports the press and the next
    // read doesn't, unless the key is pressed again.
    AsyncState AsyncKeyState(int code) override {
        const AsyncState state{down[code], latched[code], pressedAt[code], releasedAt[code]};
        latched[code] = false;
        return state;
    }
    // A key the window's own events still hold down after the keyboard let it go (events not yet read).
    std::array<bool, 256> heldInWindow{};
    // Reports a key as down while either the keyboard or the window's unread events hold it, so a
    // test can model the two disagreeing.
    bool SyncKeyDown(int code) const override { return down[code] || heldInWindow[code]; }
    // Only code 145 can read as toggled, and only while scrollLock is set; every other code reads
    // as not toggled.
    bool SyncKeyToggled(int code) const override { return code == 145 && scrollLock; }
    bool ScrollLockOn() const override { return scrollLock; }
    std::optional<double> hiddenSince;
    std::optional<double> KeysHiddenSince() override { return hiddenSince; }
    // scrollToggles lets a test check how many times the code under test flipped the lock, not
    // just its final state.
    void ToggleScrollLock() override {
        scrollLock = !scrollLock;
        ++scrollToggles;
    }
};

// Runs no real event loop: a test puts its own work in onPump to happen exactly when the code
// under test pumps events.
struct FakePump final : EventPump {
    std::function<void()> onPump;
    int sleeps = 0;
    void ProcessPendingEvents() override {
        if (onPump)
            onPump();
    }
    // Counts sleeps without waiting, so polling loops run at full speed and the test can still see
    // how often they paused.
    void SleepMs(int) override { ++sleeps; }
};

// Records every call as a short text, in order.
struct ViewLog final : RecordingView {
    // calls logs the state-changing calls in order; event rows go to rows instead, so rows mirrors
    // the visible list of event lines.
    QStringList calls;
    QStringList rows;
    bool keyPollRunning = false;
    void ShowKeysHidden(bool hidden) override { calls << QStringLiteral("keys hidden %1").arg(hidden); }
    void ShowEventLine(const QString& line) override { rows << line; }
    // n counts rows from 1, so RemoveEventRow(1) drops the first row.
    void RemoveEventRow(int n) override { rows.removeAt(n - 1); }
    void ClearEventRows() override { rows.clear(); }
    void ShowKeyMarker(bool visible) override { calls << QStringLiteral("marker %1").arg(visible); }
    void ShowCommandPressed(int k, bool down) override {
        calls << QStringLiteral("pressed %1 %2").arg(k).arg(down);
    }
    void ShowCommandToggle(int k, bool on) override {
        calls << QStringLiteral("toggle %1 %2").arg(k).arg(on);
    }
    void ShowAngle(int degrees) override { calls << QStringLiteral("angle %1").arg(degrees); }
    void ShowPressEnterPanel(const QString& comment) override { calls << u"enter panel "_qs + comment; }
    void HidePressEnterPanel() override { calls << u"hide enter panel"_qs; }
    void SwitchTimeDisplayOn() override {}
    void SetVideoCaption(bool video) override { calls << QStringLiteral("video caption %1").arg(video); }
    void SetKeyPollRunning(bool running) override { keyPollRunning = running; }
    void SetCheckTimerRunning(bool) override {}
    void ShowBackgroundWindow(bool full) override { calls << QStringLiteral("background %1").arg(full); }
    void FillCommandPanel() override { calls << u"fill panel"_qs; }
    void ShowHelpPanel() override { calls << u"help"_qs; }
    void ShowRecordingWindow() override { calls << u"recording window"_qs; }
    void AbandonRun() override { calls << u"abandon"_qs; }
    void CloseRun() override { calls << u"close run"_qs; }
    void MinimizeRun() override { calls << u"minimize"_qs; }
    void ResumeRun() override { calls << u"resume"_qs; }
};

// Answers from queues; an empty queue answers like the user pressing Esc or Cancel.
struct ScriptedDialogs final : RunDialogs {
    // Each queue is consumed from the front, one entry per call; what is left over shows which
    // answers were never asked for.
    QList<ChooserResult> chooserAnswers;
    QList<std::pair<CommentsResult, QString>> commentAnswers;
    QList<Answer> questionAnswers;
    QStringList fileAnswers;
    QStringList questions;
    QList<Answer> questionDefaults;
    QStringList offeredNames;
    QStringList offeredFolders;
    int commentDialogs = 0;
    // What the user does while the comments dialog or a question is up (typing, for instance).
    std::function<void()> whileAsked;

    ChooserResult ChooseCommandList() override {
        // An empty queue gives ChooserCancelled, as if the user closed the chooser.
        return chooserAnswers.isEmpty() ? ChooserCancelled : chooserAnswers.takeFirst();
    }
    // Every call is counted, even one that answers Cancel; whileAsked runs before the answer is
    // taken, as user input while the dialog is open.
    CommentsResult AskComments(bool, QString& comment) override {
        ++commentDialogs;
        if (whileAsked)
            whileAsked();
        // With no queued answer the comment is left as the caller passed it and the result is
        // CommentsCancel.
        if (commentAnswers.isEmpty())
            return CommentsCancel;
        const auto [result, text] = commentAnswers.takeFirst();
        comment = text;
        return result;
    }
    // The question text and the focused default are logged before answering, so a test can check
    // both even when the queue is empty and Escape is returned.
    Answer AskQuestion(const QString& text, Answer focus) override {
        questions << text;
        questionDefaults << focus;
        if (whileAsked)
            whileAsked();
        return questionAnswers.isEmpty() ? Escape : questionAnswers.takeFirst();
    }
    // The offered name and folder are logged on every call; an empty return string stands for a
    // cancelled file dialog.
    QString ChooseRecordFile(const QString& defaultName, const QString& startFolder) override {
        offeredNames << defaultName;
        offeredFolders << startFolder;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
};

// The second argument of both calls is ignored; only the message text is kept, in separate lists
// for notices and errors.
struct NotifierLog final : Notifier {
    QStringList notices;
    QStringList errors;
    void ShowNotice(const QString& text, const QString&) override { notices << text; }
    void ShowError(const QString& text, const QString&) override { errors << text; }
};

// The position is held in milliseconds and is set directly by the test; nothing advances it.
struct FakePlayer final : Player {
    bool isConnected = false;
    int position = 0;
    QString file;
    QList<int> sent;
    bool Connected() const override { return isConnected; }
    int PositionMs() const override { return position; }
    QString FilePath() const override { return file; }
    // Ignores the time it is given and converts the stored milliseconds to seconds, e.g. position
    // 2500 gives 2.5.
    double PositionAt(double) const override { return position / 1000.0; }
    void Poll() override {}
    QString TakeOpenedFile() override { return QString(); }
    void ForgetOpenedFile() override {}
    void SendCommand(int command) override { sent << command; }
    // Always reports an open dialog, whatever the other fields hold.
    bool HasOpenDialog() const override { return true; }
    void OpenFile(const QString&) override {}
};

struct FakeLauncher final : LauncherState {
    bool isClosing = false;
    bool isMinimized = false;
    bool Closing() const override { return isClosing; }
    bool Minimized() const override { return isMinimized; }
};

// open is set by the test; showing the window does not change it.
struct FakeTimerTable final : TimerTableWindow {
    bool open = false;
    int shown = 0;
    std::function<void()> whileShown;
    bool isOpen() const override { return open; }
    // ShowModal returns at once after counting; whileShown stands in for whatever happens while
    // the modal window would be up.
    void ShowModal() override {
        ++shown;
        if (whileShown)
            whileShown();
    }
};
