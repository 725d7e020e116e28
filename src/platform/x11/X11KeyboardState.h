#pragma once

#include "KeyEventTracker.h"
#include "KeyStateTable.h"
#include "KeyboardState.h"
#include "ServerTimeMapping.h"
#include "SystemClock.h"
#include "X11KeyMap.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class QSocketNotifier;
struct _XDisplay;

// The keyboard of an X11 desktop. The global state comes from XInput2 raw key events on the root window,
// which arrive whichever window has the focus (also while another program grabs the keyboard), carry no
// auto-repeat and catch taps far shorter than a poll interval. They are read as soon as they arrive and
// once more at every query, so a query always sees every event the server sent before it. The program's
// own state comes from its Qt key events. A key is read by what the keyboard's keymap says it is where
// that is a Latin letter, a digit or a key of the same meaning on every layout, else by its place. Each press
// and release keeps the moment the server stamped on it, placed on the program's monotonic clock, so a key is
// timed to the millisecond however late the poll looks at it. Scroll Lock is pressed through XTest; where the
// keymap does not tie the key to its light, the light is set directly.
class X11KeyboardState final : public QObject, public KeyboardState {
    Q_OBJECT
public:
    // What an X focus of None means for the keys. An X server sends raw key events whatever has the
    // focus; Xwayland sends none while a native Wayland window has it, and its X focus is None then.
    enum class FocusNone { AsTheServerSays, HidesKeys };
    // Null when the display cannot be opened or lacks XInput 2.2. An empty name means $DISPLAY.
    static std::unique_ptr<X11KeyboardState> open(QGuiApplication* application,
                                                  const QByteArray& displayName = QByteArray(),
                                                  FocusNone focusNone = FocusNone::AsTheServerSays);
    ~X11KeyboardState() override;

    AsyncState AsyncKeyState(int virtualKey) override;
    bool SyncKeyDown(int virtualKey) const override;
    bool SyncKeyToggled(int virtualKey) const override;
    bool ScrollLockOn() const override;
    void ToggleScrollLock() override;
    std::optional<double> KeysHiddenSince() override;

private:
    X11KeyboardState(QGuiApplication* application, _XDisplay* display, int xiOpcode, int xkbEventBase,
                     bool focusNoneHidesKeys);
    void ReadEvents();
    void CalibrateServerTime();
    bool IndicatorOn(unsigned long nameAtom) const;

    _XDisplay* m_display;
    int m_xiOpcode;
    int m_xkbEventBase;
    unsigned long m_scrollLockAtom;
    unsigned long m_numLockAtom;
    unsigned long m_capsLockAtom;
    int m_numLockIndex = -1;
    bool m_focusNoneHidesKeys;
    std::optional<double> m_keysHiddenSince;
    unsigned int m_indicators = 0;
    SystemClock m_clock;
    ServerTimeMapping m_serverTime;
    X11KeyMap m_keyMap;
    KeyStateTable m_global;
    KeyEventTracker m_own;
    QSocketNotifier* m_notifier;
};
