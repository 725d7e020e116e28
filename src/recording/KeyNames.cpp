/*
 * Builds a table of display names indexed by virtual-key code and answers lookups from it.
 * BuildTable fills runs of consecutive codes from a list of starting codes and names, then gives
 * codes 48 to 95 the character of their own code. KeyName keeps the table in a function-local
 * static, so it is built on the first call, and returns an empty string for codes outside 1 to
 * 256.
 */
#include "KeyNames.h"

#include <array>

namespace {

// A run of consecutive codes: the first name goes to code first and each next name to the next
// code, so {16, {"Shift", "Control", "Alt", "Pause"}} fills codes 16 to 19.
struct NamedRange {
    int first;
    std::initializer_list<const char*> names;
};

// 257 slots make index 256 valid; slot 0 is never written and stays empty.
std::array<QString, 257> BuildTable() {
    std::array<QString, 257> table;
    const NamedRange ranges[] = {
        {12, {"Clear", "Return"}},
        {16, {"Shift", "Control", "Alt", "Pause"}},
        {32, {"Space"}},
        {33,
         {"PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down", "Select", "Print", "Execute",
          "Snapshot", "Ins", "Del", "Help"}},
        {96, {"Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9"}},
        {106, {"*", "+", "sep", "-", ".", "/"}},
        {112, {"F1"}},
        {114, {"F3"}},
        {116, {"F5"}},
        {118, {"F7"}},
        {119,
         {"F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21",
          "F22", "F23", "F24"}},
        {160, {"LShift", "RShift", "LCtrl", "RCtrl", "LMenu", "RMenu"}},
        {181, {"Next Track", "Prev Track", "Stop"}},
        {186, {";", "=", "<", "-", ">", "/", "`"}},
        {205, {"Play/Pause"}},
        {219, {"[", "\\", "]", "'"}},
        {224, {"Volume"}},
        {226, {"Mute", "Bass", "Treble", "Bass Boost"}},
        {233, {"Vol+", "Vol-"}},
    };
    // A code that no range reaches keeps its default-constructed empty QString, and KeyName
    // returns it as is.
    for (const NamedRange& range : ranges) {
        int code = range.first;
        for (const char* name : range.names)
            table[code++] = QString::fromLatin1(name);
    }
    // Digits, letters and the punctuation between them are named by the character of their own code.
    for (int code = 48; code <= 95; ++code)
        table[code] = QString(QChar(code));
    return table;
}

} // namespace

QString KeyName(int code) {
    // C++ runs the initialisation of a function-local static once, even when the first calls come
    // from several threads.
    static const std::array<QString, 257> table = BuildTable();
    if (code < 1 || code > 256)
        return QString();
    return table[code];
}
