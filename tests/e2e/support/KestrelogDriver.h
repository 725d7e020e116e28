#pragma once

// KestrelogDriver: the kestrelog program as a person at the bench drives it, for end-to-end tests on an
// XvfbSession. It copies the built program and its shipped files into a program folder of its own (as
// an installed copy has them), starts it, finds its windows by caption, presses keys by keycode with
// the holds of a hand, and reads the rows of a saved record file.

#include "XvfbSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

class QProcess;

class KestrelogDriver {
public:
    explicit KestrelogDriver(const XvfbSession& xvfb);
    ~KestrelogDriver();

    // The program folder with kestrelog, the sample lists and the template settings; false on failure.
    bool prepare();
    QString programFolder() const;
    // Starts kestrelog (behind `wrapper`, a command such as strace and its arguments, when given) and
    // waits until its start-up is over: the launcher shown and focused, the hidden recording window made.
    // The launcher's window id, or empty.
    QString startAndWaitForLauncher(const QStringList& wrapper = {});
    QProcess* process() const { return m_process.get(); }

    // The newest visible window whose caption matches the regular expression, waiting up to 20 s.
    QString waitForWindow(const QString& captionPattern) const;
    bool waitForWindowGone(const QString& window) const;
    QString activeWindow() const;
    // The active window once it is another than `from` and has stayed so for 300 ms (a window closing
    // may hand the focus on for a moment before the next one opens); empty after about 10 s.
    QString waitForOtherActiveWindow(const QString& from) const;
    QString windowName(const QString& window) const;
    // The visible windows with their captions and sizes and the active one, for failure messages.
    QString describeScreen() const;

    // Press, hold for holdMs, release, then wait waitMs.
    bool tap(int keyCode, int waitMs, int holdMs = 40) const;
    bool typeKeys(std::initializer_list<int> keyCodes) const;
    // The key with Shift held, as Shift+Tab.
    bool tapShifted(int keyCode) const;
    // A click at a point inside the window.
    bool click(const QString& window, int x, int y) const;
    // The launcher's exit button, at its bottom right.
    bool clickExit(const QString& launcher) const;

    // F5 on the launcher; the chooser's window, focused, or empty.
    QString openChooser() const;
    // From the chooser just left with Enter, or the recording window after Esc: the comments dialog,
    // the comment typed, Enter; true once the press-Enter panel waits.
    bool enterComment(const QString& before, std::initializer_list<int> commentKeys) const;
    // Launcher → chooser → the preselected list → comment → the press-Enter panel.
    bool openPressEnterPanel(std::initializer_list<int> commentKeys) const;
    // The same, then Enter: the count runs.
    bool startCount(std::initializer_list<int> commentKeys) const;
    // Esc in a running count: the next animal's comment, then Enter: its count runs.
    bool nextAnimal(std::initializer_list<int> commentKeys) const;
    // F2, the file name typed as keycodes, Enter; true once the save dialog is gone and the saved run's
    // recovery journal with it.
    bool saveRecord(std::initializer_list<int> nameKeys) const;
    // F5 back to the launcher, its exit button; true once the program has ended with status 0.
    bool leaveFromLauncher() const;

    // The rows of the table of a record file in the results folder, split at TAB, CR LF removed.
    static QList<QList<QByteArray>> recordRows(const QString& fileName);

    void screenshot(const QString& window, const QString& folder, const QString& name) const;

private:
    const XvfbSession& m_xvfb;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
};

namespace KeyCode {
constexpr int Esc = 9;
constexpr int Return = 36;
constexpr int Tab = 23;
constexpr int Up = 111;
constexpr int Left = 113;
constexpr int Right = 114;
constexpr int Down = 116;
constexpr int Delete = 119;
constexpr int Shift = 50;
constexpr int Ctrl = 37;
constexpr int Space = 65;
constexpr int F2 = 68;
constexpr int F4 = 70;
constexpr int F5 = 71;
constexpr int F6 = 72;
constexpr int F9 = 75;
constexpr int A = 38; // "бег", a duration, in the sample list "Открытое поле"
constexpr int B = 56; // "болюс", a point event
constexpr int C = 54; // "центр", a toggle
constexpr int S = 39; // "стойка", a duration
constexpr int Z = 52; // bound to nothing in that list
constexpr int E = 26;
constexpr int I = 31;
constexpr int J = 44;
constexpr int N = 57;
constexpr int R = 27;
constexpr int T = 28;
constexpr int V = 55;
constexpr int K0 = 19;
constexpr int K1 = 10;
constexpr int K2 = 11;
constexpr int K3 = 12;
constexpr int K5 = 14;
} // namespace KeyCode
