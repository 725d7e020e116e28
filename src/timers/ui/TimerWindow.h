#pragma once

#include "HoraplexSettings.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>

class Clipboard;
class DialogsOnTop;
class EventPump;
class ImageButton;
class KeyboardState;
class QuestionBox;
class LanguageFile;
class QHelpEvent;
class ClipboardNotice;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QScrollBar;
class QTimer;
class Skin;
class SoundService;
class TimerGrid;
class TimerHelp;
class TimerTable;
struct SettingsStore;

// What the timer window works with; all of it outlives the window.
struct TimerWindowPorts {
    TimerTable& table;
    TimerGrid& grid;
    SettingsStore& store;
    LanguageFile& language;
    const Skin& skin;
    QuestionBox& questions;
    Clipboard& clipboard;
    SoundService& sound;
    const DialogsOnTop& dialogsOnTop;
    // The key watch reads Esc and F9 wherever the focus is, and waits for their release before closing.
    KeyboardState& keyboard;
    EventPump& pump;
};

// The Horaplex timer window, shown modally: the header band with the interval between animals, the most
// urgent timer and the clock, the drawn grid with its scroll bars and in-place editors, and the toolbar.
// Closing it leaves every timer running in the table; only the close button ends them.
class TimerWindow final : public QDialog {
    Q_OBJECT
public:
    explicit TimerWindow(TimerWindowPorts ports, QWidget* parent = nullptr);
    ~TimerWindow() override;

    // Editor 1 row name, 2 timer title, 3 timer interval; row or column `number`.
    void OpenEditor(int k, int number);
    QLineEdit& Editor(int k) { return *m_editors[k - 1]; }
    int OpenEditorNumber(int k) const { return m_editorNumbers[k - 1]; }
    QWidget& surface() { return *m_surface; }
    // The clipboard notice after an export.
    ClipboardNotice& notice() { return *m_msgClip; }
    TimerHelp& help() { return *m_help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildHeader();
    void BuildEditors();
    void BuildNotice();
    void BuildToolbar();
    void PlaceWindow();
    void LayoutWindow();
    void UpdateScrollBars();
    // A click on a scroll arrow while the bar is at its end grows the table by one row or column.
    void ScrollAction(QScrollBar* bar, int action);
    void activated();
    // Esc, F9 or a minimised window close the window once the keys are up; the timers run on.
    void KeyWatch();
    void PreUnloadForm();
    // A dialog over the window: the key watch rests meanwhile, and the Esc that closes the dialog
    // does not close the window too.
    void RunDialog(const std::function<void()>& dialog);
    void DrawButtonsNormal();
    void Tick();
    void MoveSelection(int column, int row);
    void GridKey(QKeyEvent* event);
    void DigitReleased(int row);
    void GridToolTip(QHelpEvent* event);
    bool EditorKey(int k, QKeyEvent* event);
    void CommitEditor(int k);
    void CloseEditor(int k);
    void PositionTextInput(int k);
    void RepositionEditors();
    void GridPress(QPoint point);
    void GridRelease(QPoint point);
    void Scrolled();
    void ClearAll();
    void EndTimerTable();
    void LoadProfile();
    void SaveProfile();
    void ReportProfileNotSaved(const QString& path, const QString& error);
    void ExportTable();
    void SwitchCellSize();
    void ShowOptions();
    void SetHelpShown(bool shown);
    void DrawUrgentBox();
    void FinishClose();
    QString tr(const char* key, const QString& builtIn) const;

    TimerWindowPorts m_ports;
    HoraplexSettings m_settings;
    QWidget* m_header = nullptr;
    QLabel* m_animalIcon = nullptr;
    QLabel* m_intervalLabel = nullptr;
    QLineEdit* m_interval = nullptr;
    QLabel* m_urgent = nullptr;
    QImage m_urgentImage;
    QLabel* m_clock = nullptr;
    QWidget* m_surface = nullptr;
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    QWidget* m_toolbar = nullptr;
    ClipboardNotice* m_msgClip = nullptr;
    TimerHelp* m_help = nullptr;
    std::array<QLineEdit*, 3> m_editors{};
    std::array<int, 3> m_editorNumbers{};
    std::vector<ImageButton*> m_buttons;
    ImageButton* m_sizeButton = nullptr;
    QTimer* m_tick = nullptr;
    QTimer* m_keyWatch = nullptr;
    bool m_mouseDownOnGrid = false;
    bool m_closeRequested = false;
    bool m_closed = false;
};
