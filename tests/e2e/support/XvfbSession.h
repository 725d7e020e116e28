#pragma once

// XvfbSession: a private X server (and, on request, the openbox window manager) for one test program,
// with the keyboard driven the way a person at the bench would drive it.
//
// Use it from main(), before the QApplication exists, since Qt connects to the display at start:
//
//     #include "XvfbTestMain.h"
//     class TestSomething : public QObject {
//         Q_OBJECT
//     public:
//         explicit TestSomething(XvfbSession& xvfb) : m_xvfb(xvfb) {}
//     private Q_SLOTS:
//         void pressA() { QVERIFY(m_xvfb.tapKey(38, 20)); ... }   // keycode 38 = A
//     private:
//         XvfbSession& m_xvfb;
//     };
//     KESTREL_XVFB_TEST_MAIN(TestSomething)
//     #include "tst_something.moc"
//
// KESTREL_XVFB_TEST_MAIN starts `Xvfb :N -screen 0 1280x800x24 -nolisten tcp -noreset` on the first free
// display from :90 up, sets DISPLAY and QT_QPA_PLATFORM=xcb for the test and everything it starts, runs
// the test slots, and stops the server. Programs under test started with QProcess inherit the display;
// run() starts a helper program (setxkbmap, xdotool, xprop...) on it and waits for it.
//
// Keys go by X keycode (Linux evdev code + 8: A 38, Esc 9, Return 36, F9 75, Scroll Lock 78), never by
// key name, because names move under other layouts while keycodes do not (xdotool would take a lone
// digit such as 9 for a key name; these calls pass it as 09, a keycode). xdotool sends them through
// XTest, so they reach the focused window and every global key reader; focus a window first
// (focusWindow) when it must receive them.
//
// Cleanup: the destructor stops openbox and Xvfb; when the test process dies without it (a crash, a
// kill), the kernel sends both a SIGTERM, so no server outlives its test.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class XvfbSession {
public:
    explicit XvfbSession(int firstDisplay = 90);
    virtual ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Starts the server on a free display; false (see errorString) when none could be started.
    bool start();
    void stop();
    // Uses an X server run by somebody else (the Xwayland of a Wayland session) instead of starting one;
    // false when it does not answer.
    bool attach(const QString& display);
    QString errorString() const { return m_error; }

    // ":N" of the running server.
    QString display() const { return m_display; }
    // DISPLAY and QT_QPA_PLATFORM=xcb for this process, so the QApplication and every child use the server.
    void exportToEnvironment() const;
    // The system environment with the server's DISPLAY, for a QProcess that is not started from here.
    QProcessEnvironment environment() const;

    // openbox --sm-disable; true once it has taken over the screen.
    bool startWindowManager();
    void stopWindowManager();

    // Runs a helper program on the server and waits for it (blocking: the test's own windows are not
    // served meanwhile), in the C.UTF-8 locale whatever the test's. True when it exits with status 0;
    // `output` receives its standard output.
    bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
             int timeoutMs = 10000) const;

    // Starts a program on the server without waiting (the programs under test, or a helper whose answer
    // needs this test's windows to be served meanwhile, such as xclip reading our clipboard). It gets a
    // SIGTERM when the test process dies.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) const;

    // Ids of the top-level windows whose title matches the regular expression, in xdotool's order. The
    // title is read from _NET_WM_NAME, which Qt writes in UTF-8 whatever the locale; `xdotool search
    // --name` reads the older WM_NAME, which a program in the C locale writes garbled when it is Cyrillic.
    QStringList windowsNamed(const QString& pattern, bool onlyVisible = true) const;

    // Keys by keycode through xdotool.
    virtual bool keyDown(int keyCode) const;
    virtual bool keyUp(int keyCode) const;
    // Press, hold for `holdMs`, release, all in one xdotool run so the hold is not stretched.
    virtual bool tapKey(int keyCode, int holdMs = 20) const;
    // Gives the keyboard focus to the X window `windowId` and waits until it has it.
    virtual bool focusWindow(unsigned long windowId) const;

protected:
    bool waitUntil(const std::function<bool()>& ready, int timeoutMs) const;

private:
    bool startServer(int number);

    int m_firstDisplay;
    QString m_display;
    QString m_error;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
};
