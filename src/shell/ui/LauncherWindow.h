#pragma once

#include "ProgramWindows.h"

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class ImageButton;
class LanguageFile;
class LauncherTools;
class QLabel;
class Skin;

// The launcher, Kestrelog's first and main window: borderless, dragged by its title, with one row for
// each tool (timer table, recording, Tabulor) showing whether it runs. Its caption stays "Kestrelog"
// while the program runs: Tabulor finds it by that caption.
class LauncherWindow final : public QWidget, public LauncherState {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Kestrelog";
    static constexpr const char* kClosingCaption = "Closing Kestrelog";

    LauncherWindow(LanguageFile& language, const Skin& skin, LauncherTools& tools, QString executablePath);

    // LauncherWindow
    bool Closing() const override { return m_closing; }
    bool Minimized() const override { return isMinimized(); }

    void MinimizeStartForm();
    void RestoreStartForm();
    // The row actions.
    void TimerWindow();
    void StartReal();
    void Tables();
    void ExitProgram();
    // The 300 ms look at which tools run.
    void UpdateIndicators();
    // Start-up, run once when the window first shows.
    void FirstActivation();

    bool started() const { return !m_firstActivation; }
    QLabel& messageText() { return *m_messageText; }
    QLabel& RunningLabel(int row) { return *m_running[row]; }
    ImageButton& RowButton(int row) { return *m_rowButtons[row]; }
    QTimer& indicatorTimer() { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Row { TimerRow, RecordingRow, TablesRow, RowCount };

    void BuildControls();
    void AddRow(Row row, int column, const char* buttonTag, const QString& tooltip, const char* labelTag,
                const QString& text, int y);
    void RowAction(int row);
    void DrawButtonsNormal();
    void LoadLogo();
    void SetTopmost(bool on);
    void SetCaption(const QString& caption);

    LanguageFile& m_language;
    const Skin& m_skin;
    LauncherTools& m_tools;
    QString m_executablePath;
    QLabel* m_title = nullptr;
    QLabel* m_versionInfo = nullptr;
    QLabel* m_buildInfo = nullptr;
    QLabel* m_messageText = nullptr;
    ImageButton* m_rowButtons[RowCount] = {};
    QLabel* m_rowLabels[RowCount] = {};
    QLabel* m_running[RowCount] = {};
    QLabel* m_bars[RowCount] = {};
    ImageButton* m_minimize = nullptr;
    ImageButton* m_exit = nullptr;
    QImage m_logo;
    QTimer m_timer;
    bool m_firstActivation = true;
    bool m_ready = false; // the full window with its border is drawn
    bool m_closing = false;
    bool m_shutDown = false; // the exit has run to its end; the window may close
    bool m_dragging = false;
    QPoint m_grab;
};
