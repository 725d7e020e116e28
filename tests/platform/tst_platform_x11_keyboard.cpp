#include "SyntheticKeyboard.h"
#include "SystemClock.h"
#include "SystemPlatform.h"
#include "VirtualKeys.h"
#include "X11KeyboardState.h"
#include "XvfbTestMain.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <X11/Xlib.h>
#undef Bool
#undef None
#undef KeyPress
#undef KeyRelease
#undef Status

// The X11 keyboard on a private Xvfb server, with keys injected by keycode the way a keyboard sends them.
class TestX11Keyboard : public QObject {
    Q_OBJECT
public:
    explicit TestX11Keyboard(XvfbSession& xvfb) : m_xvfb(xvfb) {}

private:
    // Reads the key as the poll does until a press was seen (or two seconds pass); the raw events of an
    // injected key reach this program a little after xdotool returns.
    bool waitForPress(int virtualKey, bool* downAfter = nullptr) {
        QElapsedTimer waited;
        waited.start();
        bool pressed = false;
        KeyboardState::AsyncState state;
        while (!pressed && waited.elapsed() < 2000) {
            QTest::qWait(20);
            state = m_keyboard->AsyncKeyState(virtualKey);
            pressed = state.pressedSinceLastQuery;
        }
        if (downAfter != nullptr)
            *downAfter = state.down;
        return pressed;
    }
    void forgetPresses() {
        QTest::qWait(100);
        for (int vk = 1; vk < 256; ++vk)
            m_keyboard->AsyncKeyState(vk);
    }

    XvfbSession& m_xvfb;
    std::unique_ptr<X11KeyboardState> m_keyboard;

private Q_SLOTS:
    void initTestCase() {
        m_keyboard = X11KeyboardState::open(qGuiApp);
        QVERIFY(m_keyboard);
    }

    void factoryChoosesX11() {
        const std::unique_ptr<KeyboardState> keyboard = CreateKeyboardState(qGuiApp);
        QVERIFY(dynamic_cast<X11KeyboardState*>(keyboard.get()) != nullptr);
    }

    void heldKeyGivesOnePressAndOneRelease() {
        // The poll's rule: a press when a tick sees the key down, a release at the first tick that
        // sees it neither down nor pressed again.
        forgetPresses();
        const std::unique_ptr<QProcess> xdotool =
            m_xvfb.start(QStringLiteral("xdotool"), {"keydown", "38", "sleep", "0.3", "keyup", "38"});
        bool held = false;
        int presses = 0, releases = 0, ticksDown = 0;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1500) {
            QTest::qWait(50);
            const KeyboardState::AsyncState s = m_keyboard->AsyncKeyState('A');
            ticksDown += s.down ? 1 : 0;
            if (s.down && !held) {
                held = true;
                ++presses;
            } else if (held && !s.down && !s.pressedSinceLastQuery) {
                held = false;
                ++releases;
            }
        }
        QTRY_COMPARE(xdotool->state(), QProcess::NotRunning);
        QCOMPARE(xdotool->exitCode(), 0);
        QCOMPARE(presses, 1);
        QCOMPARE(releases, 1);
        QVERIFY2(ticksDown >= 3 && ticksDown <= 9, qPrintable(QString::number(ticksDown)));
    }

    void shortTapIsLatched() {
        forgetPresses();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(m_xvfb.tapKey(38, 20));
            bool down = true;
            QVERIFY(waitForPress('A', &down));
            QVERIFY(!down);
            QVERIFY(!m_keyboard->AsyncKeyState('A').pressedSinceLastQuery);
        }
    }

    void queryReadsEventsThatArrivedWhileTheProgramWasBusy() {
        // No event loop runs between the key and the query, as inside a long handler.
        forgetPresses();
        QVERIFY(m_xvfb.tapKey(38, 10));
        QThread::msleep(300);
        QVERIFY(m_keyboard->AsyncKeyState('A').pressedSinceLastQuery);
    }

    void keysCarryTheMomentsOfTheirEvents() {
        // Read long after the key went down and up, as a poll 50 ms late or a busy program reads it: the
        // times are those of the events, on the program's monotonic clock. The truth is the moment the
        // server took each event, as the test's own XTest connection sees it.
        forgetPresses();
        SyntheticKeyboard keys;
        QVERIFY(keys.isOpen());
        const double down = keys.press(38);
        QThread::msleep(200);
        const double up = keys.release(38);
        QThread::msleep(300);
        const KeyboardState::AsyncState state = m_keyboard->AsyncKeyState('A');
        QVERIFY(state.pressedSinceLastQuery && !state.down);
        QVERIFY(state.pressedAt && state.releasedAt);
        QVERIFY2(qAbs(*state.pressedAt - down) < 0.005 && qAbs(*state.releasedAt - up) < 0.005,
                 qPrintable(QStringLiteral("pressed %1 at %2, released %3 at %4")
                                .arg(down)
                                .arg(*state.pressedAt)
                                .arg(up)
                                .arg(*state.releasedAt)));
    }

    void codesFollowThePlaceNotTheLayout_data() {
        QTest::addColumn<QStringList>("layout");
        QTest::newRow("us") << QStringList{"us"};
        QTest::newRow("ru") << QStringList{"ru"};
        QTest::newRow("ru,us with ru active") << QStringList{"-layout", "ru,us"};
    }
    void codesFollowThePlaceNotTheLayout() {
        QFETCH(QStringList, layout);
        QVERIFY(m_xvfb.run(QStringLiteral("setxkbmap"), layout));
        const struct {
            int keyCode;
            int virtualKey;
        } keys[] = {{38, 'A'},
                    {24, 'Q'},
                    {47, VirtualKey::Oem1},
                    {59, VirtualKey::OemComma},
                    {10, '1'},
                    {75, VirtualKey::F9},
                    {36, VirtualKey::Return},
                    {86, VirtualKey::Add},
                    {9, VirtualKey::Escape}};
        forgetPresses();
        for (const auto& key : keys) {
            QVERIFY(m_xvfb.tapKey(key.keyCode, 10));
            QVERIFY2(waitForPress(key.virtualKey), qPrintable(QString::number(key.keyCode)));
        }
        QVERIFY(m_xvfb.run(QStringLiteral("setxkbmap"), {"us"}));
    }

    void keysAreReadAsTheKeymapNamesThem() {
        // A keyboard with its own keymap sends h on the keycode a US board has Esc on; both the global
        // reader and the program's own key events must read h there, and Escape where the keymap has it.
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(m_xvfb.focusWindow(window.winId()));
        QTRY_VERIFY(window.isActiveWindow());
        QVERIFY(
            m_xvfb.run(QStringLiteral("xkbcomp"),
                       {"-w", "0", QStringLiteral(KESTREL_TEST_DATA "/own-keymap.xkb"), m_xvfb.display()}));
        forgetPresses();
        QVERIFY(m_xvfb.keyDown(9));
        QVERIFY(waitForPress('H'));
        QVERIFY(!m_keyboard->AsyncKeyState(VirtualKey::Escape).pressedSinceLastQuery);
        QTRY_VERIFY(m_keyboard->SyncKeyDown('H'));
        QVERIFY(!m_keyboard->SyncKeyDown(VirtualKey::Escape));
        QVERIFY(m_xvfb.keyUp(9));
        QVERIFY(m_xvfb.tapKey(43, 10));
        QVERIFY(waitForPress(VirtualKey::Escape));
        QVERIFY(!m_keyboard->AsyncKeyState('H').pressedSinceLastQuery);
        // Back to a US keymap, the keycodes mean their places again.
        QVERIFY(m_xvfb.run(QStringLiteral("setxkbmap"), {"us"}));
        QVERIFY(m_xvfb.tapKey(9, 10));
        QVERIFY(waitForPress(VirtualKey::Escape));
    }

    void bothShiftKeysHoldShift() {
        forgetPresses();
        QVERIFY(m_xvfb.keyDown(50));
        QVERIFY(m_xvfb.keyDown(62));
        QVERIFY(m_xvfb.keyUp(50));
        QTRY_VERIFY(!m_keyboard->AsyncKeyState(VirtualKey::LeftShift).down);
        QVERIFY(m_keyboard->AsyncKeyState(VirtualKey::RightShift).down);
        QVERIFY(m_keyboard->AsyncKeyState(VirtualKey::Shift).down);
        QVERIFY(m_xvfb.keyUp(62));
        QTRY_VERIFY(!m_keyboard->AsyncKeyState(VirtualKey::Shift).down);
    }

    void numpadFollowsNumLock() {
        forgetPresses();
        const bool numLockWasOn = m_keyboard->SyncKeyToggled(VirtualKey::NumLock);
        for (bool numLock : {true, false}) {
            if (m_keyboard->SyncKeyToggled(VirtualKey::NumLock) != numLock)
                QVERIFY(m_xvfb.tapKey(77, 10));
            QTRY_COMPARE(m_keyboard->SyncKeyToggled(VirtualKey::NumLock), numLock);
            QVERIFY(m_xvfb.tapKey(90, 10)); // numpad 0
            QVERIFY(waitForPress(numLock ? VirtualKey::Numpad0 : VirtualKey::Insert));
            QVERIFY(!m_keyboard->AsyncKeyState(numLock ? VirtualKey::Insert : VirtualKey::Numpad0)
                         .pressedSinceLastQuery);
        }
        if (numLockWasOn)
            QVERIFY(m_xvfb.tapKey(77, 10));
    }

    void ownKeyEventsGiveTheSynchronousState() {
        QWidget window;
        window.setWindowTitle(QStringLiteral("keys"));
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(m_xvfb.focusWindow(window.winId()));
        QTRY_VERIFY(window.isActiveWindow());
        QVERIFY(m_xvfb.run(QStringLiteral("setxkbmap"), {"ru"}));
        const bool toggledBefore = m_keyboard->SyncKeyToggled('A');
        QVERIFY(m_xvfb.keyDown(38));
        QTRY_VERIFY(m_keyboard->SyncKeyDown('A'));
        QVERIFY(m_xvfb.keyUp(38));
        QTRY_VERIFY(!m_keyboard->SyncKeyDown('A'));
        QCOMPARE(m_keyboard->SyncKeyToggled('A'), !toggledBefore);
        QVERIFY(m_xvfb.keyDown(9)); // Esc
        QTRY_VERIFY(m_keyboard->SyncKeyDown(VirtualKey::Escape));
        QVERIFY(m_xvfb.keyUp(9));
        QVERIFY(m_xvfb.keyDown(36)); // Return
        QTRY_VERIFY(m_keyboard->SyncKeyDown(VirtualKey::Return));
        QTRY_VERIFY(!m_keyboard->SyncKeyDown(VirtualKey::Escape));
        QVERIFY(m_xvfb.keyUp(36));
        QTRY_VERIFY(!m_keyboard->SyncKeyDown(VirtualKey::Return));
        QVERIFY(m_xvfb.run(QStringLiteral("setxkbmap"), {"us"}));
    }

    void scrollLockTogglesAndReadsBack_data() {
        QTest::addColumn<bool>("keyLocksModifier");
        QTest::newRow("stock keymap") << false;
        QTest::newRow("key tied to its light") << true;
    }
    void scrollLockTogglesAndReadsBack() {
        // Where the key itself switches the light, the direct setting must not switch it back.
        QFETCH(bool, keyLocksModifier);
        if (keyLocksModifier)
            QVERIFY(m_xvfb.run(QStringLiteral("xmodmap"), {"-e", "add mod3 = Scroll_Lock"}));
        const bool before = m_keyboard->ScrollLockOn();
        m_keyboard->ToggleScrollLock();
        QCOMPARE(m_keyboard->ScrollLockOn(), !before);
        QCOMPARE(m_keyboard->SyncKeyToggled(VirtualKey::Scroll), !before);
        // Other keys leave the light as it is.
        QVERIFY(m_xvfb.tapKey(38, 10));
        QVERIFY(waitForPress('A'));
        QCOMPARE(m_keyboard->ScrollLockOn(), !before);
        m_keyboard->ToggleScrollLock();
        QCOMPARE(m_keyboard->ScrollLockOn(), before);
        if (keyLocksModifier)
            QVERIFY(m_xvfb.run(QStringLiteral("xmodmap"), {"-e", "clear mod3"}));
    }

    // The X focus going to None, as Xwayland sets it when a native Wayland window takes the focus: where
    // that hides the keys, the moment it happened is known, and it ends when an X window has the focus
    // again. A plain X server keeps sending the keys whatever has the focus: nothing is hidden there.
    void focusNoneHidesKeysWhereTheServerSaysSo() {
        const std::unique_ptr<X11KeyboardState> xwaylandLike =
            X11KeyboardState::open(qGuiApp, QByteArray(), X11KeyboardState::FocusNone::HidesKeys);
        QVERIFY(xwaylandLike);
        QVERIFY(!xwaylandLike->KeysHiddenSince());
        QVERIFY(!m_keyboard->KeysHiddenSince());
        Display* display = XOpenDisplay(nullptr);
        QVERIFY(display != nullptr);
        SystemClock clock;
        const double before = clock.MonotonicSeconds();
        XSetInputFocus(display, 0 /* None */, RevertToParent, CurrentTime);
        XSync(display, False);
        QTRY_VERIFY(xwaylandLike->KeysHiddenSince().has_value());
        const double hiddenAt = *xwaylandLike->KeysHiddenSince();
        QVERIFY2(hiddenAt >= before && hiddenAt <= clock.MonotonicSeconds(),
                 qPrintable(QString::number(hiddenAt)));
        // The raw keys still come from this server: the keyboard that follows the server sees them.
        forgetPresses();
        QVERIFY(m_xvfb.tapKey(38, 10));
        QVERIFY(waitForPress('A'));
        QVERIFY(!m_keyboard->KeysHiddenSince());

        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
        QTRY_VERIFY(!xwaylandLike->KeysHiddenSince().has_value());
        XCloseDisplay(display);
    }
};

KESTREL_XVFB_TEST_MAIN(TestX11Keyboard)
#include "tst_platform_x11_keyboard.moc"
