#pragma once

#include "TimerTableView.h"
#include "Translator.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>

class QPainter;
class Skin;
class TimerTable;

// Sizes of the grid for one cell size: 0 large cells, 1 small cells (the base metrics divided by 1.5).
struct GridMetrics {
    int CellWidth = 0;
    int CellHeight = 0;
    int TableFontSize = 0;
    int RowHeaderWidth = 0;
    int HeaderHeight = 0;

    static GridMetrics ForScale(int scale, int baseWidth, int baseHeight, int baseFontSize);
};

// The timer table drawn by hand on one picture surface: grid, names, titles, the live cells with their
// colours and remaining-time bars, the selection frame and the urgent box. Its view state (scroll
// position, cell size, blink phases) lives as long as the table, so a reopened window shows the same part
// of the table, and the recording's background window draws urgent timers with the same cell drawing.
class TimerGrid final : public TimerTableView {
public:
    TimerGrid(TimerTable& table, const Skin& skin, Translator translate = BuiltInText);

    TimerTable& table() { return m_table; }
    const GridMetrics& metrics() const { return m_metrics; }
    const QImage& surface() const { return m_surface; }

    int Scale = 1;
    int FirstRow = 0;
    int FirstCol = 0;
    int VisibleRows = 0;
    int VisibleCols = 0;
    int BlinkPhase = 0;
    int FinishBlink = 0;
    QColor UrgentColor;
    // The selection frame is hidden while an in-place editor is open.
    bool frameShown = true;
    // Cell drawing is skipped while the selection moves.
    bool moving = false;

    // Cell metrics from Scale; small cells grow the table so the larger view is filled.
    void SetTableSize();
    // The surface takes the given size; the visible rows and columns follow.
    void TableResize(int width, int height);
    void DrawGrid();
    // A column's header lines, with their stand-ins for an empty title or interval.
    QString ColumnTitle(int column) const;
    QString ColumnIntervalText(int column) const;
    // The cell's top-left corner on the surface; false when the cell is out of view.
    bool CellOrigin(int record, int& x, int& y) const;
    // x = y = 0 draws at the record's own cell on the grid's surface.
    void DrawTimerCell(int record, QPainter& painter, int x, int y);
    void DrawStoppedCells();
    void DrawSelection();
    // The 100 ms tick: the table's timers, then every live cell.
    void TickTable();
    void RedrawTable();
    // The urgent box of the header band, drawn on the given picture.
    void DrawUrgent(QImage& box, int record, const QColor& colour) const;
    // The two most urgent timers for the recording's background window, with their corner at (x, y), on
    // the painter's background colour; their row names take the room the painter's picture leaves.
    void DrawUrgentOverlay(QPainter& painter, int x, int y);

    // Cell at a point of the surface: column and row counted from the view's first (0 or less: the
    // header or the row-name column).
    QPoint CellAt(QPoint point) const;

    // TimerTableView
    void DrawStoppedCell(int record) override;
    void EraseCell(int record) override;
    void ColumnsGrown() override;

    // Called when the table's columns grew so the window can extend its scroll range.
    std::function<void()> onColumnsGrown;

private:
    int value(int record) const;
    QString ValueText(int record) const;
    void FillInner(QPainter& painter, int x, int y, const QColor& colour) const;
    void WriteValue(QPainter& painter, int record, int x, int y, const QColor& colour) const;

    TimerTable& m_table;
    const Skin& m_skin;
    Translator m_translate;
    GridMetrics m_metrics;
    QImage m_surface;
    QPoint m_frame{-1, -1};
};
