#include "QtKeyMapping.h"

#include "KeyCodeTable.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <QHash>

namespace {

namespace VK = VirtualKey;

const QHash<int, VirtualKeys>& KeyTable() {
    static const QHash<int, VirtualKeys> table = [] {
        QHash<int, VirtualKeys> t;
        auto set = [&t](int qtKey, int key, int generic = 0) {
            t.insert(qtKey, VirtualKeys{std::uint8_t(key), std::uint8_t(generic)});
        };
        set(Qt::Key_Escape, VK::Escape);
        set(Qt::Key_Tab, VK::Tab);
        set(Qt::Key_Backtab, VK::Tab);
        set(Qt::Key_Backspace, VK::Back);
        set(Qt::Key_Return, VK::Return);
        set(Qt::Key_Enter, VK::Return);
        set(Qt::Key_Insert, VK::Insert);
        set(Qt::Key_Delete, VK::Delete);
        set(Qt::Key_Pause, VK::Pause);
        set(Qt::Key_Print, VK::Snapshot);
        set(Qt::Key_SysReq, VK::Snapshot);
        set(Qt::Key_Clear, VK::Clear);
        set(Qt::Key_Home, VK::Home);
        set(Qt::Key_End, VK::End);
        set(Qt::Key_Left, VK::Left);
        set(Qt::Key_Up, VK::Up);
        set(Qt::Key_Right, VK::Right);
        set(Qt::Key_Down, VK::Down);
        set(Qt::Key_PageUp, VK::Prior);
        set(Qt::Key_PageDown, VK::Next);
        set(Qt::Key_Shift, VK::LeftShift, VK::Shift);
        set(Qt::Key_Control, VK::LeftControl, VK::Control);
        set(Qt::Key_Alt, VK::LeftMenu, VK::Menu);
        set(Qt::Key_AltGr, VK::RightMenu, VK::Menu);
        set(Qt::Key_Meta, VK::LeftWin);
        set(Qt::Key_Super_L, VK::LeftWin);
        set(Qt::Key_Super_R, VK::RightWin);
        set(Qt::Key_Menu, VK::Apps);
        set(Qt::Key_CapsLock, VK::Capital);
        set(Qt::Key_NumLock, VK::NumLock);
        set(Qt::Key_ScrollLock, VK::Scroll);
        set(Qt::Key_Help, VK::Help);
        set(Qt::Key_Space, VK::Space);
        for (int i = 0; i < 24; ++i)
            set(Qt::Key_F1 + i, VK::F1 + i);
        for (int c = 'A'; c <= 'Z'; ++c)
            set(c, c);
        for (int c = '0'; c <= '9'; ++c)
            set(c, c);
        // Shifted digits of a US board.
        const char* shiftedDigits = ")!@#$%^&*(";
        for (int i = 0; i < 10; ++i)
            set(shiftedDigits[i], '0' + i);
        const struct {
            const char* characters;
            int key;
        } punctuation[] = {
            {";:", VK::Oem1},      {"=+", VK::OemPlus}, {",<", VK::OemComma}, {"-_", VK::OemMinus},
            {".>", VK::OemPeriod}, {"/?", VK::Oem2},    {"`~", VK::Oem3},     {"[{", VK::Oem4},
            {"\\|", VK::Oem5},     {"]}", VK::Oem6},    {"'\"", VK::Oem7},
        };
        for (const auto& p : punctuation)
            for (const char* c = p.characters; *c != 0; ++c)
                set(*c, p.key);
        // The Russian layout, key by key over the US letters and punctuation.
        const char16_t* russian = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
        const char* usPlaces = "QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`";
        for (int i = 0; russian[i] != 0; ++i)
            t.insert(russian[i], t.value(usPlaces[i]));
        set(Qt::Key_VolumeMute, VK::VolumeMute);
        set(Qt::Key_VolumeDown, VK::VolumeDown);
        set(Qt::Key_VolumeUp, VK::VolumeUp);
        set(Qt::Key_MediaNext, VK::MediaNextTrack);
        set(Qt::Key_MediaPrevious, VK::MediaPrevTrack);
        set(Qt::Key_MediaStop, VK::MediaStop);
        set(Qt::Key_MediaPlay, VK::MediaPlayPause);
        set(Qt::Key_MediaPause, VK::MediaPlayPause);
        set(Qt::Key_MediaTogglePlayPause, VK::MediaPlayPause);
        return t;
    }();
    return table;
}

// Keys of the numpad, as Qt reports them with the keypad flag.
VirtualKeys NumpadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return {std::uint8_t(VK::Numpad0 + (qtKey - Qt::Key_0)), 0};
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return {VK::Multiply, 0};
    case Qt::Key_Plus:
        return {VK::Add, 0};
    case Qt::Key_Minus:
        return {VK::Subtract, 0};
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return {VK::Decimal, 0};
    case Qt::Key_Slash:
        return {VK::Divide, 0};
    default:
        return {};
    }
}

} // namespace

VirtualKeys VirtualKeysOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        const VirtualKeys numpad = NumpadKey(qtKey);
        if (!numpad.isNone())
            return numpad;
    }
    return KeyTable().value(qtKey);
}

PhysicalKey PhysicalKeyOfEvent(const QKeyEvent& event) {
    // Physical keys without a keycode are numbered after the 256 keycodes, by their virtual key.
    constexpr int kQtKeyBase = 256;
    const QString platform = QGuiApplication::platformName();
    const bool xkbKeyCodes = platform == u"xcb" || platform.startsWith(u"wayland");
    const quint32 keyCode = event.nativeScanCode();
    if (xkbKeyCodes && keyCode > 0 && keyCode < 256) {
        const int qtKey = event.key();
        const bool numpadGivesDigits =
            (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma;
        // Both platforms give the keysym the keymap made of the key, so a keyboard with its own keymap is
        // read as its keymap says.
        const std::uint32_t keySym = event.nativeVirtualKey();
        const VirtualKeys keys = VirtualKeysOfKeySyms(int(keyCode), &keySym, 1, numpadGivesDigits);
        if (!keys.isNone())
            return {int(keyCode), keys};
    }
    const VirtualKeys keys = VirtualKeysOfQtKey(event.key(), event.modifiers());
    return {kQtKeyBase + keys.key, keys};
}
