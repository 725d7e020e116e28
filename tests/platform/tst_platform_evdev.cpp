#include "EvdevKeyboards.h"
#include "InputDeviceKeyboardState.h"
#include "SystemClock.h"
#include "VirtualKeys.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <unistd.h>

#include <vector>

namespace {

input_event Event(double at, int type, int code, int value) {
    input_event e{};
    e.input_event_sec = decltype(e.input_event_sec)(at);
    e.input_event_usec = decltype(e.input_event_usec)(std::llround((at - double(e.input_event_sec)) * 1e6));
    e.type = std::uint16_t(type);
    e.code = std::uint16_t(code);
    e.value = value;
    return e;
}
input_event Key(double at, int code, int value) {
    return Event(at, EV_KEY, code, value);
}
input_event Report(double at) {
    return Event(at, EV_SYN, SYN_REPORT, 0);
}

QByteArray Bytes(const std::vector<input_event>& events) {
    return QByteArray(reinterpret_cast<const char*>(events.data()),
                      qsizetype(events.size() * sizeof(input_event)));
}

// A recorded event stream played into the reader through a pipe, as a device node would deliver it.
struct Stream {
    int writeEnd = -1;
    Stream(EvdevKeyboards& keyboards) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            keyboards.AddStream(ends[0], QStringLiteral("recorded"));
            writeEnd = ends[1];
        }
    }
    ~Stream() { End(); }
    bool Write(const QByteArray& bytes) const {
        return ::write(writeEnd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    }
    void End() {
        if (writeEnd >= 0)
            ::close(writeEnd);
        writeEnd = -1;
    }
};

// The desktop's reader as the tests set it.
struct DesktopKeys final : KeyboardState {
    AsyncState state;
    bool numLock = true;
    AsyncState AsyncKeyState(int) override {
        AsyncState s = state;
        state.pressedSinceLastQuery = false;
        return s;
    }
    bool SyncKeyDown(int) const override { return false; }
    bool SyncKeyToggled(int virtualKey) const override {
        return virtualKey == VirtualKey::NumLock && numLock;
    }
    bool ScrollLockOn() const override { return false; }
    void ToggleScrollLock() override {}
};

} // namespace

// The kernel's keyboards read directly: a recorded event stream through the reader, and a virtual
// keyboard made with uinput where the machine lets the test make one.
class TestEvdevKeyboards : public QObject {
    Q_OBJECT
    bool m_numLock = true;

private Q_SLOTS:
    void heldKeyKeepsTheKernelTimes() {
        EvdevKeyboards keyboards([this] { return m_numLock; });
        Stream stream(keyboards);
        QVERIFY(stream.Write(
            Bytes({Key(100.25, KEY_A, 1), Report(100.25), Key(100.8, KEY_A, 2), Report(100.8)})));
        KeyboardState::AsyncState s = keyboards.AsyncKeyState('A');
        QVERIFY(s.down && s.pressedSinceLastQuery);
        QCOMPARE(*s.pressedAt, 100.25);
        // The repeat was no new press.
        QVERIFY(!keyboards.AsyncKeyState('A').pressedSinceLastQuery);
        QVERIFY(stream.Write(Bytes({Key(101.5, KEY_A, 0), Report(101.5)})));
        s = keyboards.AsyncKeyState('A');
        QVERIFY(!s.down && !s.pressedSinceLastQuery);
        QCOMPARE(*s.pressedAt, 100.25);
        QCOMPARE(*s.releasedAt, 101.5);
    }

    void eventsSplitAcrossReadsArePutTogether() {
        EvdevKeyboards keyboards([this] { return m_numLock; });
        Stream stream(keyboards);
        const QByteArray bytes = Bytes({Key(5.0, KEY_S, 1), Report(5.0), Key(5.04, KEY_S, 0), Report(5.04)});
        QVERIFY(stream.Write(bytes.left(sizeof(input_event) + 7)));
        const KeyboardState::AsyncState first = keyboards.AsyncKeyState('S');
        QVERIFY(first.down && first.pressedSinceLastQuery);
        QVERIFY(stream.Write(bytes.mid(sizeof(input_event) + 7)));
        const KeyboardState::AsyncState second = keyboards.AsyncKeyState('S');
        QVERIFY(!second.down);
        QCOMPARE(*second.releasedAt, 5.04);
    }

    void keysFollowTheirPlaceAndNumLock_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("numLock");
        QTest::addColumn<int>("virtualKey");
        QTest::newRow("Esc") << KEY_ESC << false << VirtualKey::Escape;
        QTest::newRow("F9") << KEY_F9 << false << VirtualKey::F9;
        QTest::newRow("semicolon") << KEY_SEMICOLON << false << VirtualKey::Oem1;
        QTest::newRow("numpad 1 with Num Lock") << KEY_KP1 << true << 97;
        QTest::newRow("numpad 1 without Num Lock") << KEY_KP1 << false << VirtualKey::End;
        QTest::newRow("right Shift") << KEY_RIGHTSHIFT << false << VirtualKey::Shift;
    }
    void keysFollowTheirPlaceAndNumLock() {
        QFETCH(int, code);
        QFETCH(bool, numLock);
        QFETCH(int, virtualKey);
        m_numLock = numLock;
        EvdevKeyboards keyboards([this] { return m_numLock; });
        Stream stream(keyboards);
        QVERIFY(stream.Write(Bytes({Key(1, code, 1), Report(1), Key(1.1, code, 0), Report(1.1)})));
        QVERIFY(keyboards.AsyncKeyState(virtualKey).pressedSinceLastQuery);
        m_numLock = true;
    }

    void lostEventsOrAnEndedStreamLeaveNoKeyHeld() {
        // The kernel dropped the release: a stream cannot be asked which keys are down, so the key is
        // let go rather than held for ever. A stream that ends (a keyboard unplugged) lets go too.
        EvdevKeyboards keyboards([this] { return m_numLock; });
        Stream stream(keyboards);
        QVERIFY(stream.Write(Bytes({Key(1, KEY_A, 1), Key(1, KEY_G, 1), Report(1)})));
        QVERIFY(keyboards.AsyncKeyState('A').down);
        QVERIFY(stream.Write(Bytes({Event(2, EV_SYN, SYN_DROPPED, 0), Key(2.5, KEY_A, 1), Report(3)})));
        QVERIFY(!keyboards.AsyncKeyState('A').down);
        QVERIFY(!keyboards.AsyncKeyState('G').down);
        QVERIFY(stream.Write(Bytes({Key(4, KEY_C, 1), Report(4)})));
        QVERIFY(keyboards.AsyncKeyState('C').down);
        QCOMPARE(keyboards.KeyboardCount(), 1);
        stream.End();
        QVERIFY(!keyboards.AsyncKeyState('C').down);
        QCOMPARE(keyboards.KeyboardCount(), 0);
    }

    void devicesDecideTheKeysTheyHaveSeen() {
        QTemporaryDir noDevices;
        auto desktopKeys = std::make_unique<DesktopKeys>();
        DesktopKeys& desktop = *desktopKeys;
        InputDeviceKeyboardState keyboard(std::move(desktopKeys), noDevices.path());
        bool wanted = false;
        keyboard.FollowOption([&wanted] { return wanted; });

        // Off: the desktop alone, even while a device stream has the key up.
        desktop.state = {true, true, 10.0, std::nullopt};
        QCOMPARE(keyboard.AsyncKeyState('A').down, true);

        wanted = true;
        keyboard.AsyncKeyState('A');
        Stream stream(keyboard.devices());
        // The desktop missed the release (the focus went to a native Wayland window while A was held);
        // the device saw the same press and its release.
        desktop.state = {true, true, 20.003, std::nullopt};
        QVERIFY(stream.Write(Bytes({Key(20.0, KEY_A, 1), Report(20.0), Key(20.4, KEY_A, 0), Report(20.4)})));
        KeyboardState::AsyncState s = keyboard.AsyncKeyState('A');
        QVERIFY(!s.down && s.pressedSinceLastQuery);
        QCOMPARE(*s.pressedAt, 20.0);
        QCOMPARE(*s.releasedAt, 20.4);
        // A later press only the desktop saw (typed by another program through the display server).
        desktop.state = {true, true, 30.0, std::nullopt};
        s = keyboard.AsyncKeyState('A');
        QVERIFY(s.down && s.pressedSinceLastQuery);
        QCOMPARE(*s.pressedAt, 30.0);

        // Off again: the devices are closed and their keys forgotten.
        wanted = false;
        desktop.state = {false, false, 30.0, 30.2};
        QVERIFY(!keyboard.AsyncKeyState('A').down);
        QCOMPARE(keyboard.devices().KeyboardCount(), 0);
    }

    void virtualKeyboardPluggedInLaterIsRead() {
        // A real device node: made through uinput after the reader started, found as it appears.
        const int uinput = ::open("/dev/uinput", O_RDWR | O_CLOEXEC);
        if (uinput < 0)
            QSKIP("no writable /dev/uinput here: the recorded streams above cover the reading");
        EvdevKeyboards keyboards([this] { return m_numLock; });
        keyboards.Open();
        libevdev* device = libevdev_new();
        libevdev_set_name(device, "kestrelog test keyboard");
        libevdev_enable_event_type(device, EV_KEY);
        for (int code = KEY_ESC; code <= KEY_KPDOT; ++code)
            libevdev_enable_event_code(device, EV_KEY, unsigned(code), nullptr);
        libevdev_uinput* keyboard = nullptr;
        QCOMPARE(libevdev_uinput_create_from_device(device, uinput, &keyboard), 0);
        QTRY_VERIFY_WITH_TIMEOUT(keyboards.KeyboardCount() >= 1, 5000);
        const SystemClock clock;
        const double before = clock.MonotonicSeconds();
        libevdev_uinput_write_event(keyboard, EV_KEY, KEY_A, 1);
        libevdev_uinput_write_event(keyboard, EV_SYN, SYN_REPORT, 0);
        QTest::qWait(100);
        libevdev_uinput_write_event(keyboard, EV_KEY, KEY_A, 0);
        libevdev_uinput_write_event(keyboard, EV_SYN, SYN_REPORT, 0);
        const double after = clock.MonotonicSeconds();
        QTRY_VERIFY(keyboards.AsyncKeyState('A').releasedAt.has_value());
        const KeyboardState::AsyncState s = keyboards.AsyncKeyState('A');
        QVERIFY(!s.down);
        QVERIFY2(*s.pressedAt >= before && *s.releasedAt <= after && *s.releasedAt - *s.pressedAt >= 0.09,
                 qPrintable(QStringLiteral("%1..%2 within %3..%4")
                                .arg(*s.pressedAt)
                                .arg(*s.releasedAt)
                                .arg(before)
                                .arg(after)));
        libevdev_uinput_destroy(keyboard);
        libevdev_free(device);
        ::close(uinput);
        QTRY_COMPARE_WITH_TIMEOUT(keyboards.KeyboardCount(), 0, 5000);
    }
};

QTEST_GUILESS_MAIN(TestEvdevKeyboards)
#include "tst_platform_evdev.moc"
