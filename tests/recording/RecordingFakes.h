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

struct FakeKeyboard final : KeyboardState {
    std::array<bool, 256> down{};
    std::array<bool, 256> latched{};
    // The moments of the last press and release, for a keyboard whose events carry their time.
    std::array<std::optional<double>, 256> pressedAt{};
    std::array<std::optional<double>, 256> releasedAt{};
    bool scrollLock = false;
    int scrollToggles = 0;

    void press(int code, std::optional<double> at = std::nullopt) {
        down[code] = true;
        latched[code] = true;
        pressedAt[code] = at;
    }
    void release(int code, std::optional<double> at = std::nullopt) {
        down[code] = false;
        releasedAt[code] = at;
    }
    AsyncState asyncKeyState(int code) override {
        const AsyncState state{down[code], latched[code], pressedAt[code], releasedAt[code]};
        latched[code] = false;
        return state;
    }
    // A key the window's own events still hold down after the keyboard let it go (events not yet read).
    std::array<bool, 256> heldInWindow{};
    bool syncKeyDown(int code) const override { return down[code] || heldInWindow[code]; }
    bool syncKeyToggled(int code) const override { return code == 145 && scrollLock; }
    bool scrollLockOn() const override { return scrollLock; }
    void toggleScrollLock() override {
        scrollLock = !scrollLock;
        ++scrollToggles;
    }
};

struct FakePump final : EventPump {
    std::function<void()> onPump;
    int sleeps = 0;
    void processPendingEvents() override {
        if (onPump)
            onPump();
    }
    void sleepMs(int) override { ++sleeps; }
};

// Records every call as a short text, in order.
struct ViewLog final : RecordingView {
    QStringList calls;
    QStringList rows;
    bool keyPollRunning = false;
    void showEventLine(const QString& line) override { rows << line; }
    void removeEventRow(int n) override { rows.removeAt(n - 1); }
    void clearEventRows() override { rows.clear(); }
    void showKeyMarker(bool visible) override { calls << QStringLiteral("marker %1").arg(visible); }
    void showCommandPressed(int k, bool down) override {
        calls << QStringLiteral("pressed %1 %2").arg(k).arg(down);
    }
    void showCommandToggle(int k, bool on) override {
        calls << QStringLiteral("toggle %1 %2").arg(k).arg(on);
    }
    void showAngle(int degrees) override { calls << QStringLiteral("angle %1").arg(degrees); }
    void showPressEnterPanel(const QString& comment) override { calls << u"enter panel "_qs + comment; }
    void hidePressEnterPanel() override { calls << u"hide enter panel"_qs; }
    void switchTimeDisplayOn() override {}
    void setVideoCaption(bool video) override { calls << QStringLiteral("video caption %1").arg(video); }
    void setKeyPollRunning(bool running) override { keyPollRunning = running; }
    void setCheckTimerRunning(bool) override {}
    void showBackgroundWindow(bool full) override { calls << QStringLiteral("background %1").arg(full); }
    void fillCommandPanel() override { calls << u"fill panel"_qs; }
    void showHelpPanel() override { calls << u"help"_qs; }
    void showRecordingWindow() override { calls << u"recording window"_qs; }
    void abandonRun() override { calls << u"abandon"_qs; }
    void closeRun() override { calls << u"close run"_qs; }
    void minimizeRun() override { calls << u"minimize"_qs; }
    void resumeRun() override { calls << u"resume"_qs; }
};

// Answers from queues; an empty queue answers like the user pressing Esc or Cancel.
struct ScriptedDialogs final : RunDialogs {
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

    ChooserResult chooseCommandList() override {
        return chooserAnswers.isEmpty() ? ChooserCancelled : chooserAnswers.takeFirst();
    }
    CommentsResult askComments(bool, QString& comment) override {
        ++commentDialogs;
        if (whileAsked)
            whileAsked();
        if (commentAnswers.isEmpty())
            return CommentsCancel;
        const auto [result, text] = commentAnswers.takeFirst();
        comment = text;
        return result;
    }
    Answer askQuestion(const QString& text, Answer focus) override {
        questions << text;
        questionDefaults << focus;
        if (whileAsked)
            whileAsked();
        return questionAnswers.isEmpty() ? Escape : questionAnswers.takeFirst();
    }
    QString chooseRecordFile(const QString& defaultName, const QString& startFolder) override {
        offeredNames << defaultName;
        offeredFolders << startFolder;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
};

struct NotifierLog final : Notifier {
    QStringList notices;
    QStringList errors;
    void showNotice(const QString& text, const QString&) override { notices << text; }
    void showError(const QString& text, const QString&) override { errors << text; }
};

struct FakePlayer final : Player {
    bool isConnected = false;
    int position = 0;
    QString file;
    QList<int> sent;
    bool connected() const override { return isConnected; }
    int positionMs() const override { return position; }
    QString filePath() const override { return file; }
    double positionAt(double) const override { return position / 1000.0; }
    void poll() override {}
    QString takeOpenedFile() override { return QString(); }
    void sendCommand(int command) override { sent << command; }
    bool hasOpenDialog() const override { return true; }
    void openFile(const QString&) override {}
};

struct FakeLauncher final : LauncherWindow {
    bool isClosing = false;
    bool isMinimized = false;
    bool closing() const override { return isClosing; }
    bool minimized() const override { return isMinimized; }
};

struct FakeTimerTable final : TimerTableWindow {
    bool open = false;
    int shown = 0;
    std::function<void()> whileShown;
    bool isOpen() const override { return open; }
    void showModal() override {
        ++shown;
        if (whileShown)
            whileShown();
    }
};
