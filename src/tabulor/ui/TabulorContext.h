#pragma once

#include <QString>

class Clipboard;
class PictureClipboard;
class LanguageFile;
class Skin;
class WindowFinder;

// What Tabulor's windows share for a run: the language file, the skin, the desktop services and the
// folders. main() builds it; tests build one over temporary folders and fakes.
struct TabulorContext {
    LanguageFile& language;
    const Skin& skin;
    Clipboard& clipboard;
    PictureClipboard& pictureClipboard;
    WindowFinder& windowFinder;
    QString settingsFolder; // holds KL_Tables.INI and Kestrelog.INI
    QString programFile;    // the running executable; its date is the version shown
};
