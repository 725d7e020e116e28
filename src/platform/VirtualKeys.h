#pragma once

#include <cstdint>

// Windows virtual-key codes that the keyboard backends and their users name. `.key` files store these
// numbers, so they are the codes a Windows keyboard reports, whatever the layout.
namespace VirtualKey {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Clear = 12;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18; // Alt
constexpr int Pause = 19;
constexpr int Capital = 20; // Caps Lock
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33; // Page Up
constexpr int Next = 34;  // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Print = 42;
constexpr int Snapshot = 44;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Help = 47;
constexpr int LeftWin = 91;
constexpr int RightWin = 92;
constexpr int Apps = 93;
constexpr int Numpad0 = 96;
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Separator = 108;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112;
constexpr int F9 = 120;
constexpr int NumLock = 144;
constexpr int Scroll = 145;
constexpr int LeftShift = 160;
constexpr int RightShift = 161;
constexpr int LeftControl = 162;
constexpr int RightControl = 163;
constexpr int LeftMenu = 164;
constexpr int RightMenu = 165;
constexpr int VolumeMute = 173;
constexpr int VolumeDown = 174;
constexpr int VolumeUp = 175;
constexpr int MediaNextTrack = 176;
constexpr int MediaPrevTrack = 177;
constexpr int MediaStop = 178;
constexpr int MediaPlayPause = 179;
constexpr int Oem1 = 186;      // ; :
constexpr int OemPlus = 187;   // = +
constexpr int OemComma = 188;  // , <
constexpr int OemMinus = 189;  // - _
constexpr int OemPeriod = 190; // . >
constexpr int Oem2 = 191;      // / ?
constexpr int Oem3 = 192;      // ` ~
constexpr int Oem4 = 219;      // [ {
constexpr int Oem5 = 220;      // \ |
constexpr int Oem6 = 221;      // ] }
constexpr int Oem7 = 222;      // ' "
constexpr int Oem102 = 226;    // the extra key beside the left Shift of 102-key keyboards
} // namespace VirtualKey

// The virtual keys one physical key stands for: its own code and, for the left and right Shift, Ctrl and
// Alt keys, the generic code both sides share (Windows reports both as down). Zero means none.
struct VirtualKeys {
    std::uint8_t key = 0;
    std::uint8_t generic = 0;

    bool isNone() const { return key == 0; }
    friend bool operator==(const VirtualKeys&, const VirtualKeys&) = default;
};
