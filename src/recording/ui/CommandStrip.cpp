/*
 * Builds the strip's buttons and tracks how each one is drawn. The constructor makes one
 * ImageButton for each number, in the order of kTexts, and tags the ones that have a language key.
 * It wires each button's press and mouse-up to ButtonDown and ButtonUp with that number. Draw
 * state 0 is plain, state 2 is latched, and state 1 is the state that ShadowButtonsExcept clears.
 * m_latched stops a latched button from being redrawn plain on release, and SetVideoPanel and
 * LayOutCommandStrip decide which buttons show and where they go.
 */
#include "CommandStrip.h"

#include "ImageButton.h"
#include "WindowLanguage.h"

#include <QMouseEvent>

namespace {

// A button's language key and built-in tooltip; both are null where the button takes no text.
struct ButtonText {
    const char* key;
    const char* tooltip;
};

// Tooltips by button number, with their language keys ("t_" + tag); hidden buttons have none.
const ButtonText kTexts[kCommandButtonCount] = {
    {"CmdOpen", "Открыть видео файл"},
    {"CmdPlay", "Воспроизведение"},
    {"CmdPause", "Пауза"},
    {"CmdNextFrame", "Кадр вперёд"},
    {"CmdPrevFrame", "Кадр назад"},
    {"CmdStop", "Стоп"},
    {"CmdKeys", "Настройка управляющих клавиш (F4)"},
    {"CmdClear", "Очистить запись (Alt+Del)"},
    {"CmdSave", "Сохранить запись (F2)"},
    {"CmdClose", "Выход"},
    {"CmdNewExp", "Новое животное (Esc)"},
    {nullptr, nullptr},
    {"CmdVideo", "Управление видео"},
    {"CmdSlower", "Медленнее"},
    {nullptr, nullptr},
    {"CmdOptions", "Настройки (F6)"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"CmdMinimize", "Свернуть (F5)"},
    {nullptr, nullptr},
    {"CmdFaster", "Быстрее"},
    {nullptr, nullptr},
    {"cmdAngle", "Измерение угла вращения"},
};

} // namespace

CommandStrip::CommandStrip(const Skin& skin, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ButtonsPic"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus); // the keyboard focus of the recording window rests here
    setAutoFillBackground(true);
    for (int n = 0; n < kCommandButtonCount; ++n) {
        auto* button = new ImageButton(skin, n, this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(n));
        // Every button starts drawn plain.
        button->DrawState(0);
        // Null entries get neither a tag nor a tooltip.
        if (kTexts[n].key) {
            SetTag(*button, QString::fromLatin1(kTexts[n].key));
            button->setToolTip(QString::fromUtf8(kTexts[n].tooltip));
        }
        // Hidden buttons never show here, and the video buttons show only once SetVideoPanel(true)
        // runs.
        button->setVisible(!IsHiddenButton(n) && !IsVideoButton(n));
        // A press first clears state 1 from every other button, so only one button keeps it, and
        // then reports the number.
        connect(button, &ImageButton::pressed, this, [this, n] {
            ShadowButtonsExcept(n);
            Q_EMIT ButtonDown(n);
        });
        connect(button, &ImageButton::MouseUp, this, [this, n] { Q_EMIT ButtonUp(n); });
        m_buttons[n] = button;
    }
}

void CommandStrip::SetVideoPanel(bool shown) {
    m_videoPanel = shown;
    for (int n = 0; n < kCommandButtonCount; ++n) {
        if (IsVideoButton(n)) {
            m_buttons[n]->setVisible(shown);
            m_buttons[n]->setEnabled(shown);
        }
    }
    // Button 12, the CmdVideo entry, is drawn latched while the video panel shows.
    SetLatched(12, shown);
}

// Moves only the buttons that the layout gives a position for; the caller uses the returned height
// to grow or shrink the strip.
int CommandStrip::ResizeCmdPanel() {
    const CommandStripLayout layout = LayOutCommandStrip(width(), m_videoPanel);
    for (auto it = layout.positions.cbegin(); it != layout.positions.cend(); ++it)
        m_buttons[it.key()]->move(it.value());
    return layout.height;
}

void CommandStrip::ReleaseCmdButton(int n) {
    // A latched button keeps its state 2 image after release; any other button goes back to plain.
    if (!m_latched[n])
        m_buttons[n]->DrawState(0);
}

void CommandStrip::ShadowButtonsExcept(int n) {
    // Passing -1 matches no button, so every button drawn in state 1 is reset.
    for (int i = 0; i < kCommandButtonCount; ++i)
        if (i != n && m_buttons[i]->drawnState() == 1)
            m_buttons[i]->DrawState(0);
}

void CommandStrip::SetLatched(int n, bool latched) {
    m_latched[n] = latched;
    m_buttons[n]->DrawState(latched ? 2 : 0);
}

void CommandStrip::mouseMoveEvent(QMouseEvent* event) {
    // A move seen by the strip itself rather than by a button clears every state 1 image.
    ShadowButtonsExcept(-1);
    QWidget::mouseMoveEvent(event);
}
