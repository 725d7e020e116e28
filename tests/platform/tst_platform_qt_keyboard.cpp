/*
 * Tests the keyboard state that is built only from Qt key events, and the factory fallback that
 * picks it together with a window finder that finds nothing. Each test builds its own
 * QtKeyboardState on the application, sends key events through QTest and reads the key back by
 * virtual-key code. It reads both the synchronous answers (SyncKeyDown, SyncKeyToggled) and the
 * asynchronous one (AsyncKeyState), whose press flag is cleared once it is read. init shows and
 * activates a new window before every test and cleanup destroys it, so each test starts with its
 * own focused window.
 */
#include "NullWindowFinder.h"
#include "QtKeyboardState.h"
#include "SystemPlatform.h"
#include "VirtualKeys.h"

#include <QDialog>
#include <QTest>
#include <QWidget>

// The keyboard where no X11 display is at hand: everything comes from the program's own key events.
class TestQtKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;

private Q_SLOTS:
    void init() {
        m_window = std::make_unique<QWidget>();
        m_window->show();
        m_window->activateWindow();
        // Key events from QTest need an active target, so the test fails here rather than sending
        // keys into nothing.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void factoryFallsBackWithoutX11() {
        const std::unique_ptr<KeyboardState> keyboard = CreateKeyboardState(qGuiApp);
        QVERIFY(dynamic_cast<QtKeyboardState*>(keyboard.get()) != nullptr);
        const std::unique_ptr<WindowFinder> finder = CreateWindowFinder();
        QVERIFY(dynamic_cast<NullWindowFinder*>(finder.get()) != nullptr);
        m_window->setWindowTitle(QStringLiteral("Kestrelog"));
        // Even a shown window with exactly this title is not found: the null finder always answers
        // NoWindow.
        QCOMPARE(finder->FindWindow(QStringLiteral("Kestrelog")), WindowFinder::NoWindow);
    }

    void keyEventsGiveBothStates_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("virtualKey");
        QTest::newRow("A") << int(Qt::Key_A) << "a" << false << int('A');
        // A key with no Qt::Key name carries its character code, here 0x416 for Ж, and must read
        // as Oem1.
        QTest::newRow("Cyrillic Ж") << 0x416 << "ж" << false << VirtualKey::Oem1;
        // With KeypadModifier, Key_5 must read as the numpad key Numpad0 + 5, not as '5'.
        QTest::newRow("numpad 5") << int(Qt::Key_5) << "5" << true << VirtualKey::Numpad0 + 5;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << false << VirtualKey::Escape;
        // The keypad Enter reads as the same Return as the main Enter key.
        QTest::newRow("numpad Enter") << int(Qt::Key_Enter) << "" << true << VirtualKey::Return;
    }
    void keyEventsGiveBothStates() {
        QFETCH(int, qtKey);
        QFETCH(QString, text);
        QFETCH(bool, keypad);
        QFETCH(int, virtualKey);
        QtKeyboardState keyboard(qGuiApp);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, m_window.get(), Qt::Key(qtKey), text, modifiers);
        QVERIFY(keyboard.SyncKeyDown(virtualKey));
        KeyboardState::AsyncState state = keyboard.AsyncKeyState(virtualKey);
        // The first query after the press sees the key down and reports the press.
        QVERIFY(state.down && state.pressedSinceLastQuery);
        QTest::sendKeyEvent(QTest::Release, m_window.get(), Qt::Key(qtKey), text, modifiers);
        QVERIFY(!keyboard.SyncKeyDown(virtualKey));
        state = keyboard.AsyncKeyState(virtualKey);
        // That earlier query consumed the press flag, so now neither down nor a new press is
        // reported.
        QVERIFY(!state.down && !state.pressedSinceLastQuery);
        // One full press and release of a key on a fresh state leaves it toggled.
        QVERIFY(keyboard.SyncKeyToggled(virtualKey));
    }

    void tapBetweenQueriesIsLatched() {
        QtKeyboardState keyboard(qGuiApp);
        // keyClick sends both the press and the release before anything is queried.
        QTest::keyClick(m_window.get(), Qt::Key_F9);
        const KeyboardState::AsyncState state = keyboard.AsyncKeyState(VirtualKey::F9);
        // The key is already up, but the tap is still reported as a press.
        QVERIFY(!state.down && state.pressedSinceLastQuery);
        // A second query finds the latched press gone: it is reported only once.
        QVERIFY(!keyboard.AsyncKeyState(VirtualKey::F9).pressedSinceLastQuery);
    }

    void keysHeldWhenTheProgramLosesTheKeyboardAreReleased() {
        QtKeyboardState keyboard(qGuiApp);
        QTest::keyPress(m_window.get(), Qt::Key_Escape);
        QVERIFY(keyboard.SyncKeyDown(VirtualKey::Escape));
        // The offscreen platform never deactivates the application; say it as the desktop would.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        // Going inactive releases every held key, so Escape reads up without any release event.
        QVERIFY(!keyboard.SyncKeyDown(VirtualKey::Escape));
    }

    // Through the window system, as a real key comes: Qt drops the release that reaches a window a modal
    // dialog has blocked meanwhile.
    void keyHeldAsAModalDialogOpensIsNotStuck() {
        QtKeyboardState keyboard(qGuiApp);
        QWindow* window = m_window->windowHandle();
        QTest::keyPress(window, Qt::Key_Escape);
        QVERIFY(keyboard.SyncKeyDown(VirtualKey::Escape));
        QDialog dialog(m_window.get());
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // This release reaches the blocked window, and Qt drops it; the keyboard must still end up
        // reading Escape as up.
        QTest::keyRelease(window, Qt::Key_Escape);
        QVERIFY(!keyboard.SyncKeyDown(VirtualKey::Escape));
        // Keys pressed in the dialog itself are followed as before.
        QTest::keyPress(dialog.windowHandle(), Qt::Key_Return);
        QVERIFY(keyboard.SyncKeyDown(VirtualKey::Return));
        QTest::keyRelease(dialog.windowHandle(), Qt::Key_Return);
        QVERIFY(!keyboard.SyncKeyDown(VirtualKey::Return));
    }

    // The Enter that accepts a dialog closes it while the key is still down; the focus then goes where
    // the desktop puts it, perhaps another program's window, and Qt destroys the dialog without a word.
    void keyHeldAsTheFocusedDialogClosesIsNotStuck() {
        QtKeyboardState keyboard(qGuiApp);
        auto dialog = std::make_unique<QDialog>(m_window.get());
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyPress(dialog->windowHandle(), Qt::Key_Return);
        QVERIFY(keyboard.SyncKeyDown(VirtualKey::Return));
        dialog.reset();
        // Destroying the dialog with Return still held must release the key.
        QVERIFY(!keyboard.SyncKeyDown(VirtualKey::Return));
    }

    void scrollLockIsKeptInTheProgram() {
        QtKeyboardState keyboard(qGuiApp);
        QVERIFY(!keyboard.ScrollLockOn());
        // The flag is held in the program, so it flips without any key event.
        keyboard.ToggleScrollLock();
        QVERIFY(keyboard.ScrollLockOn());
        // The toggled state of the Scroll key follows the same flag.
        QVERIFY(keyboard.SyncKeyToggled(VirtualKey::Scroll));
        // A real Scroll Lock click flips the same flag, here turning it back off.
        QTest::keyClick(m_window.get(), Qt::Key_ScrollLock);
        QVERIFY(!keyboard.ScrollLockOn());
        keyboard.ToggleScrollLock();
        QVERIFY(keyboard.ScrollLockOn());
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets and dialogs need.
QTEST_MAIN(TestQtKeyboard)
#include "tst_platform_qt_keyboard.moc"
