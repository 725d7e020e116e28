/*
 * Maps physical keys to Windows virtual-key codes in two ways. By keycode, a 256-entry table built
 * at compile time holds a key code and an optional generic modifier code for each keycode; the
 * numpad keys are looked up first in their own list, because their code depends on Num Lock. By
 * keysym, a short classifier accepts Latin letters, digits, F-keys and a fixed list of
 * layout-independent keys. The keysym path falls back to the keycode table when none of the key's
 * keysyms qualifies. Unmapped keycodes keep the value-initialised entry, the same value returned
 * when nothing matches.
 */
#include "KeyCodeTable.h"

#include <array>

namespace {

namespace VK = VirtualKey;

// One Num Lock–dependent key: the code used with Num Lock on, and the navigation code used with it
// off.
struct NumpadKey {
    int keyCode;
    std::uint8_t withNumLock;
    std::uint8_t withoutNumLock;
};

// Numpad keys whose meaning follows Num Lock.
constexpr NumpadKey NumpadKeys[] = {
    {79, 103, VK::Home},
    {80, 104, VK::Up},
    {81, 105, VK::Prior},
    {83, 100, VK::Left},
    {84, 101, VK::Clear},
    {85, 102, VK::Right},
    {87, 97, VK::End},
    {88, 98, VK::Down},
    {89, 99, VK::Next},
    {90, 96, VK::Insert},
    {91, VK::Decimal, VK::Delete},
};

constexpr std::array<VirtualKeys, 256> BuildTable() {
    std::array<VirtualKeys, 256> t{};
    // generic is the side-independent modifier code, such as Shift for both shift keys; it is zero
    // for every other key.
    auto set = [&t](int keyCode, int key, int generic = 0) {
        t[keyCode] = VirtualKeys{std::uint8_t(key), std::uint8_t(generic)};
    };
    // Main block, row by row.
    set(9, VK::Escape);
    for (int i = 0; i < 9; ++i)
        set(10 + i, '1' + i);
    set(19, '0');
    set(20, VK::OemMinus);
    set(21, VK::OemPlus);
    set(22, VK::Back);
    set(23, VK::Tab);
    // The letter rows are filled by position: "QWERTYUIOP" starts at keycode 24, so 24 gives 'Q'
    // and 33 gives 'P'; "ASDFGHJKL" starts at 38 and "ZXCVBNM" at 52.
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int rowStarts[] = {24, 38, 52};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i] != 0; ++i)
            set(rowStarts[r] + i, rows[r][i]);
    set(34, VK::Oem4);
    set(35, VK::Oem6);
    set(36, VK::Return);
    set(37, VK::LeftControl, VK::Control);
    set(47, VK::Oem1);
    set(48, VK::Oem7);
    set(49, VK::Oem3);
    set(50, VK::LeftShift, VK::Shift);
    set(51, VK::Oem5);
    set(59, VK::OemComma);
    set(60, VK::OemPeriod);
    set(61, VK::Oem2);
    set(62, VK::RightShift, VK::Shift);
    set(64, VK::LeftMenu, VK::Menu);
    set(65, VK::Space);
    set(66, VK::Capital);
    set(94, VK::Oem102);
    set(105, VK::RightControl, VK::Control);
    set(108, VK::RightMenu, VK::Menu);
    set(133, VK::LeftWin);
    set(134, VK::RightWin);
    set(135, VK::Apps);
    // Function keys: F1–F10, F11, F12, then F13–F24.
    for (int i = 0; i < 10; ++i)
        set(67 + i, VK::F1 + i);
    set(95, VK::F1 + 10);
    set(96, VK::F1 + 11);
    // F13 to F24 sit at keycodes 191 to 202, each mapped to F1 plus 12 plus its offset.
    for (int i = 0; i < 12; ++i)
        set(191 + i, VK::F1 + 12 + i);
    // Lock keys, Print Screen, Pause.
    set(77, VK::NumLock);
    set(78, VK::Scroll);
    set(107, VK::Snapshot);
    set(127, VK::Pause);
    // Navigation block and arrows.
    set(110, VK::Home);
    set(111, VK::Up);
    set(112, VK::Prior);
    set(113, VK::Left);
    set(114, VK::Right);
    set(115, VK::End);
    set(116, VK::Down);
    set(117, VK::Next);
    set(118, VK::Insert);
    set(119, VK::Delete);
    // Numpad keys that do not follow Num Lock.
    set(63, VK::Multiply);
    set(82, VK::Subtract);
    set(86, VK::Add);
    set(104, VK::Return);
    set(106, VK::Divide);
    set(129, VK::Separator);
    // Keys of some keyboards only.
    set(146, VK::Help);
    set(218, VK::Print);
    // Media keys.
    set(121, VK::VolumeMute);
    set(122, VK::VolumeDown);
    set(123, VK::VolumeUp);
    set(171, VK::MediaNextTrack);
    set(172, VK::MediaPlayPause);
    set(173, VK::MediaPrevTrack);
    set(174, VK::MediaStop);
    set(208, VK::MediaPlayPause);
    set(209, VK::MediaPlayPause);
    return t;
}

constexpr std::array<VirtualKeys, 256> Table = BuildTable();

struct KeySymKey {
    std::uint32_t keySym;
    std::uint8_t key;
    std::uint8_t generic;
};

// Keys that mean the same on every layout, by their X keysym values (the numbers xkbcommon shares).
constexpr KeySymKey LayoutFreeKeys[] = {
    {0x0020, VK::Space, 0},
    {0xff08, VK::Back, 0},
    {0xff09, VK::Tab, 0},
    {0xff0d, VK::Return, 0},
    {0xff8d, VK::Return, 0}, // KP_Enter
    {0xff13, VK::Pause, 0},
    {0xff14, VK::Scroll, 0},
    {0xff1b, VK::Escape, 0},
    {0xff50, VK::Home, 0},
    {0xff51, VK::Left, 0},
    {0xff52, VK::Up, 0},
    {0xff53, VK::Right, 0},
    {0xff54, VK::Down, 0},
    {0xff55, VK::Prior, 0},
    {0xff56, VK::Next, 0},
    {0xff57, VK::End, 0},
    {0xff61, VK::Snapshot, 0},
    {0xff63, VK::Insert, 0},
    {0xff67, VK::Apps, 0},
    {0xff7f, VK::NumLock, 0},
    {0xffe1, VK::LeftShift, VK::Shift},
    {0xffe2, VK::RightShift, VK::Shift},
    {0xffe3, VK::LeftControl, VK::Control},
    {0xffe4, VK::RightControl, VK::Control},
    {0xffe5, VK::Capital, 0},
    {0xffe9, VK::LeftMenu, VK::Menu},
    {0xffea, VK::RightMenu, VK::Menu},
    {0xffeb, VK::LeftWin, 0},
    {0xffec, VK::RightWin, 0},
    {0xffff, VK::Delete, 0},
};
constexpr std::uint32_t KeySymF1 = 0xffbe;
constexpr std::uint32_t KeySymF24 = 0xffd5;

VirtualKeys VirtualKeysOfKeySym(std::uint32_t keySym) {
    // Lowercase keysyms are folded to the capital letter, because virtual keys name letters by
    // their capital: 'q' gives 'Q'.
    if (keySym >= 'a' && keySym <= 'z')
        return VirtualKeys{std::uint8_t(keySym - 'a' + 'A'), 0};
    if ((keySym >= 'A' && keySym <= 'Z') || (keySym >= '0' && keySym <= '9'))
        return VirtualKeys{std::uint8_t(keySym), 0};
    // The F-key keysyms are contiguous, so a keysym four past F1 maps to VK::F1 + 4, which is F5.
    if (keySym >= KeySymF1 && keySym <= KeySymF24)
        return VirtualKeys{std::uint8_t(VK::F1 + int(keySym - KeySymF1)), 0};
    for (const KeySymKey& k : LayoutFreeKeys) {
        if (k.keySym == keySym)
            return VirtualKeys{k.key, k.generic};
    }
    return {};
}

} // namespace

VirtualKeys VirtualKeysOfKeyCode(int keyCode, bool numLock) {
    // The numpad list is checked before the table: VirtualKeysOfKeyCode(79, false) gives Home, and
    // with Num Lock on it gives the list's other code.
    for (const NumpadKey& k : NumpadKeys) {
        if (k.keyCode == keyCode)
            return VirtualKeys{numLock ? k.withNumLock : k.withoutNumLock, 0};
    }
    // A negative or too-large keycode returns the empty value instead of indexing past the table.
    if (keyCode < 0 || keyCode >= int(Table.size()))
        return {};
    return Table[keyCode];
}

VirtualKeys VirtualKeysOfKeySyms(int keyCode, const std::uint32_t* keySyms, int count, bool numLock) {
    // Keysyms are tried in the order given, so the first one that qualifies wins; Cyrillic keysyms
    // match none of the classifier's cases, which leaves a later Latin group to decide.
    for (int i = 0; i < count; ++i) {
        const VirtualKeys keys = VirtualKeysOfKeySym(keySyms[i]);
        if (!keys.isNone())
            return keys;
    }
    // Punctuation and numpad keysyms end up here and keep the code of their physical place; a
    // count of 0 also comes straight here.
    return VirtualKeysOfKeyCode(keyCode, numLock);
}
