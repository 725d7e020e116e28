/*
 * Works out the recording window's size and the command strip's button positions as plain numbers.
 * RecordingWindowTwips picks a size from the WindowSize option. LayOutCommandStrip puts the run
 * buttons on the first row and the video buttons either beside them or on a second row, and makes
 * the strip taller only when the video panel needs that second row.
 */
#include "RecordingWindowLayout.h"

#include <array>

QSizeF RecordingWindowTwips(int windowSize, bool videoPanel, double screenWidthTwips) {
    constexpr double kNarrow = 5175;
    constexpr double kWide = 9832;
    const double lowHeight = videoPanel ? 4680 : 4200;
    switch (windowSize) {
    case 1:
        return {kNarrow, lowHeight};
    case 2:
        return {kWide, 8400};
    case 3:
        return {kWide, lowHeight};
    case 4:
        return {kWide, 6300};
    case 5: {
        const double width = screenWidthTwips - kNarrow;
        // Size 5 takes the screen width left beside a size-1 window. For example, a screen 15000
        // twips wide gives a width of 9825, which is above 7762.5, so the height is 2000.
        return {width, width <= 7762.5 ? 3000.0 : 2000.0};
    }
    default:
        return {0, 0};
    }
}

bool IsVideoButton(int button) {
    return (button >= 0 && button <= 5) || button == 13 || button == 20;
}

bool IsHiddenButton(int button) {
    return button == 11 || button == 14 || button == 16 || button == 17 || button == 19 || button == 21;
}

CommandStripLayout LayOutCommandStrip(int stripWidth, bool videoPanel) {
    CommandStripLayout layout;
    constexpr std::array<std::pair<int, int>, 7> kRunButtons{
        {{10, 8}, {6, 48}, {15, 88}, {8, 128}, {7, 168}, {22, 208}, {12, 256}}};
    // A strip too narrow for them all (the small window is about 345 px) closes the run buttons up, so
    // that the video button stays clear of the minimise button.
    const bool tight = stripWidth - 80 < kRunButtons.back().second + 32;
    // When tight, button i sits at 8 + 36·i and the last one 4 px further on, giving 8, 44, 80,
    // 116, 152, 188, 228. A 345 px strip is tight because 265 < 256 + 32.
    for (int i = 0; i < int(kRunButtons.size()); ++i)
        layout.positions[kRunButtons[i].first] =
            QPoint(tight ? 8 + 36 * i + (i == 6 ? 4 : 0) : kRunButtons[i].second, 0);
    // Buttons 18 and 9 stay 80 and 40 px from the right edge at any strip width.
    layout.positions[18] = QPoint(stripWidth - 80, 0);
    layout.positions[9] = QPoint(stripWidth - 40, 0);

    // At 664 px or wider, the video buttons sit at 296 plus their offset on row 0. Narrower strips
    // start them at x 8 on row 40.
    const bool oneRow = stripWidth >= CommandStripLayout::kTwoRowWidth;
    const int x0 = oneRow ? CommandStripLayout::kOneRowVideoLeft : 8;
    const int y0 = oneRow ? 0 : CommandStripLayout::kRowHeight;
    constexpr std::array<std::pair<int, int>, 8> kVideoButtons{
        {{0, 0}, {1, 32}, {2, 64}, {5, 96}, {13, 138}, {20, 170}, {4, 211}, {3, 243}}};
    for (const auto& [button, offset] : kVideoButtons)
        layout.positions[button] = QPoint(x0 + offset, y0);
    // The video buttons get positions either way, but the strip doubles in height only when the
    // video panel shows them on the second row.
    if (videoPanel && !oneRow)
        layout.height = 2 * CommandStripLayout::kRowHeight;
    return layout;
}
