#pragma once

#include <QString>

// Display name of a Windows virtual-key code, as the event table, the record file and the command-list
// editor show it. Empty for codes without a name (F2, F4, F6, Backspace, Tab, Esc among them).
QString KeyName(int code);
