#pragma once

#include "RecordingWindowLayout.h"

#include <QWidget>

#include <array>

class ImageButton;
class Skin;

// The recording window's strip of 23 image buttons, one per action of the run and of the video player.
// It places them by the strip's width, keeps the hover images tidy and reports presses by number.
class CommandStrip final : public QWidget {
    Q_OBJECT
public:
    CommandStrip(const Skin& skin, QWidget* parent);

    ImageButton& Button(int n) { return *m_buttons[n]; }
    // Shows or hides the video buttons; the strip's height follows (40 or 80 px).
    void SetVideoPanel(bool shown);
    bool videoPanel() const { return m_videoPanel; }
    // Lays the buttons out for the present width; returns the height the strip needs.
    int ResizeCmdPanel();
    void ReleaseCmdButton(int n);
    void ShadowButtonsExcept(int n);
    // A panel button (video, angle) drawn pressed while its panel is shown.
    void SetLatched(int n, bool latched);

Q_SIGNALS:
    void ButtonDown(int n);
    void ButtonUp(int n);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::array<ImageButton*, kCommandButtonCount> m_buttons{};
    std::array<bool, kCommandButtonCount> m_latched{};
    bool m_videoPanel = false;
};
