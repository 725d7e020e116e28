#pragma once

#include <QMap>
#include <QPoint>
#include <QSizeF>

// Where the recording window's parts go, in numbers only, so the rules can be checked without a screen.

// The window size in twips for the option WindowSize (1..5); an empty size for any other value. Size 5
// is the strip beside a recording window of size 1, across the rest of the screen, without event table.
QSizeF RecordingWindowTwips(int windowSize, bool videoPanel, double screenWidthTwips);
inline bool ShowsEventTable(int windowSize) {
    return windowSize != 5;
}

// The strip of command buttons: its height and the top-left corner of every button shown on it.
struct CommandStripLayout {
    static constexpr int kRowHeight = 40;
    // Narrower strips put the video buttons on a second row. In one row they start right of the video
    // panel's own button (256..288), which they would otherwise partly cover.
    static constexpr int kTwoRowWidth = 664;
    static constexpr int kOneRowVideoLeft = 296;

    int height = kRowHeight;
    QMap<int, QPoint> positions; // button number -> position
};

// Buttons 11, 14, 16, 17, 19 and 21 are never shown; the video buttons only with the video panel.
bool IsVideoButton(int button);
bool IsHiddenButton(int button);
inline constexpr int kCommandButtonCount = 23;

CommandStripLayout LayOutCommandStrip(int stripWidth, bool videoPanel);
