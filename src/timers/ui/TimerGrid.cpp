/*
 * Paints a timer table onto an off-screen QImage: grid lines, row names, two-line column headers,
 * timer cells coloured by state, a selection frame and a separate urgent-timer box. GridMetrics
 * turns the table's base sizes and the Scale into pixel sizes; SetTableSize recomputes them, and
 * TableResize turns the surface size into VisibleRows and VisibleCols. RedrawTable runs DrawGrid,
 * DrawStoppedCells, TickTable and DrawSelection in that order, because the grid fill wipes
 * everything painted before it. BlinkPhase and FinishBlink are counters shared by all cells and
 * advanced while drawing. Rows and columns count from 1 after FirstRow and FirstCol, both in
 * CellOrigin and in CellAt.
 */
#include "TimerGrid.h"

#include "Skin.h"
#include "TimeTexts.h"
#include "TimerTable.h"
#include "TimerTexts.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Halves go to the even neighbour, as everywhere in the timer table.
int RoundEven(double x) {
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::lrint(x));
}

const QColor kYellow(255, 255, 0);

QFont TableFont(int pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Points become pixels at 4/3, so 9 points gives 12 pixels; the floor of 1 keeps a zero or
    // tiny size usable.
    font.setPixelSize(std::max(1, RoundEven(pointSize * 4.0 / 3.0)));
    return font;
}

} // namespace

GridMetrics GridMetrics::ForScale(int scale, int baseWidth, int baseHeight, int baseFontSize) {
    GridMetrics m;
    // Scale 1 shrinks everything by 1.5 and any other value keeps the base sizes. For example,
    // base 90×24 with font 12 at scale 1 gives cells 60×16, font 8, a row header 42 wide and a
    // header 32 high.
    const double divisor = scale == 1 ? 1.5 : 1.0;
    m.CellWidth = RoundEven(baseWidth / divisor);
    m.CellHeight = RoundEven(baseHeight / divisor);
    m.TableFontSize = RoundEven(baseFontSize / divisor);
    m.RowHeaderWidth = RoundEven(m.CellWidth * 0.7);
    // The header holds two text lines, the title and the interval, each one cell high.
    m.HeaderHeight = 2 * m.CellHeight;
    return m;
}

TimerGrid::TimerGrid(TimerTable& table, const Skin& skin, Translator translate)
    : m_table(table), m_skin(skin), m_translate(std::move(translate)) {
    // The surface starts at 1×1 so its width and height are positive before the first resize.
    m_surface = QImage(1, 1, QImage::Format_RGB32);
}

void TimerGrid::SetTableSize() {
    // Scale is reduced to 0 or 1, the only two cases ForScale distinguishes.
    if (Scale != 1)
        Scale = 0;
    m_metrics =
        GridMetrics::ForScale(Scale, m_table.baseCellWidth, m_table.baseCellHeight, m_table.baseFontSize);
    TableResize(m_surface.width(), m_surface.height());
    // Only at scale 1 is the table asked to grow when fewer columns or rows remain after FirstCol
    // or FirstRow than are visible.
    if (Scale == 1) {
        if (m_table.Numcols - FirstCol < VisibleCols)
            m_table.GrowTable(0, VisibleCols);
        if (m_table.Numrows - FirstRow < VisibleRows)
            m_table.GrowTable(VisibleRows, 0);
    }
}

void TimerGrid::TableResize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (m_surface.size() != QSize(width, height))
        m_surface = QImage(width, height, QImage::Format_RGB32);
    // Without positive cell sizes the division below would fail, so the visible counts keep their
    // previous values.
    if (m_metrics.CellHeight <= 0 || m_metrics.CellWidth <= 0)
        return;
    // A partly visible row is not counted. For example, height 400, header 32 and cell height 16
    // give 23 rows.
    VisibleRows = std::max(0, (height - m_metrics.HeaderHeight) / m_metrics.CellHeight);
    VisibleCols = std::max(0, (width - m_metrics.RowHeaderWidth) / m_metrics.CellWidth);
}

void TimerGrid::DrawGrid() {
    const GridMetrics& m = m_metrics;
    const int w = m_surface.width();
    const int h = m_surface.height();
    // Filling the whole surface erases every earlier cell and frame, which is why m_frame is reset
    // at the end.
    m_surface.fill(m_skin.SkinColor(5));
    QPainter p(&m_surface);
    p.setFont(TableFont(m.TableFontSize));
    const QColor c1 = m_skin.SkinColor(1);
    const QColor c2 = m_skin.SkinColor(2);
    p.fillRect(QRect(QPoint(0, 0), QPoint(m.RowHeaderWidth, h)), c1);
    p.fillRect(QRect(QPoint(0, 0), QPoint(w, m.HeaderHeight - 1)), c1);

    p.setPen(c1);
    // One line more than the visible rows closes the bottom of the last full row and crosses any
    // partial row.
    for (int i = 1; i <= VisibleRows + 1; ++i) {
        const int y = i * m.CellHeight + m.HeaderHeight - 1;
        p.drawLine(m.RowHeaderWidth + 1, y, w, y);
    }
    const QFontMetrics fm(p.font());
    // Row names are drawn up to three rows past the visible count, but no further than three past
    // Numrows.
    for (int i = 1; i <= VisibleRows + 3; ++i) {
        const int y = i * m.CellHeight + m.HeaderHeight - 1;
        p.setPen(c2);
        p.drawLine(0, y, m.RowHeaderWidth, y);
        const int r = i + FirstRow;
        if (r > m_table.Numrows + 3)
            break;
        // The text starts 0.2 of a cell below the row's top. With cell height 16 and header 32,
        // row 1 spans 32 to 47 and its text top is 35.
        const int top = RoundEven((i - 0.8) * m.CellHeight + m.HeaderHeight);
        // A name longer than the column ends in "…" rather than losing its start under the edge.
        p.drawText(QRect(0, top, m.RowHeaderWidth - 4, m.CellHeight), Qt::AlignRight | Qt::AlignTop,
                   fm.elidedText(m_table.RowName.value(r), Qt::ElideRight, m.RowHeaderWidth - 6));
    }
    p.setPen(c1);
    for (int i = 1; i <= VisibleCols + 1; ++i) {
        // x is the right edge of visible column i.
        const int x = i * m.CellWidth + m.RowHeaderWidth;
        p.drawLine(x, m.HeaderHeight, x, h);
    }
    p.setPen(c2);
    p.setBrush(c1);
    // The top-left corner box starts at -1, so its left and top outline falls outside the picture.
    p.drawRect(QRect(QPoint(-1, -1), QPoint(m.RowHeaderWidth + 1, m.HeaderHeight)));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= VisibleCols + 3; ++i) {
        const int x = m.RowHeaderWidth + i * m.CellWidth;
        p.drawLine(x, 0, x, m.HeaderHeight - 1);
        const int n = i + FirstCol;
        if (n > m_table.Numcols + 3)
            break;
        // Centred over their column and never wider than it, so neighbouring titles do not run together.
        const QString title = fm.elidedText(ColumnTitle(n), Qt::ElideRight, m.CellWidth - 4);
        const QString interval = fm.elidedText(ColumnIntervalText(n), Qt::ElideRight, m.CellWidth - 4);
        // x is the column's right edge, so subtracting half the text plus half the cell centres
        // the text. With cell width 60, x 102 and a title 30 wide, the text runs from 57 to 87,
        // centred on 72.
        p.drawText(x - (fm.horizontalAdvance(title) + m.CellWidth) / 2,
                   m.HeaderHeight - 2 * m.CellHeight + 4 + fm.ascent(), title);
        p.drawText(x - (fm.horizontalAdvance(interval) + m.CellWidth) / 2,
                   m.HeaderHeight - m.CellHeight + 4 + fm.ascent(), interval);
    }
    // (-1, -1) tells DrawSelection that there is no old frame left to erase.
    m_frame = QPoint(-1, -1);
}

QString TimerGrid::ColumnTitle(int column) const {
    const QString title = m_table.TimerName.value(column);
    // A column without its own title gets a numbered default.
    return title.isEmpty() ? QStringLiteral("Таймер %1").arg(column) : title;
}

QString TimerGrid::ColumnIntervalText(int column) const {
    const QString text = m_table.TimerIntervalText.value(column);
    return text.isEmpty() ? QStringLiteral("чч:мм:сс") : text;
}

bool TimerGrid::CellOrigin(int record, int& x, int& y) const {
    const TimerRecord& r = m_table.Record(record);
    // A record in column FirstCol+1 starts right at the row header; earlier columns give negative
    // offsets.
    x = m_metrics.CellWidth * (r.column - FirstCol - 1) + m_metrics.RowHeaderWidth;
    y = m_metrics.CellHeight * (r.row - FirstRow - 1) + m_metrics.HeaderHeight;
    // This is true when any part of the cell lies past the headers and starts inside the surface.
    return x + m_metrics.CellWidth > m_metrics.RowHeaderWidth &&
           y + m_metrics.CellHeight > m_metrics.HeaderHeight && x < m_surface.width() &&
           y < m_surface.height();
}

int TimerGrid::value(int record) const {
    const TimerRecord& r = m_table.Record(record);
    // Direction 1 shows the remaining seconds; any other direction shows the elapsed seconds.
    return RoundEven(m_table.settings.TimerDirection == 1 ? r.remaining : r.elapsed);
}

QString TimerGrid::ValueText(int record) const {
    return ClockText(value(record));
}

void TimerGrid::FillInner(QPainter& painter, int x, int y, const QColor& colour) const {
    // The fill stays 3 pixels right of the left grid line and 2 pixels inside the top and bottom,
    // leaving the lines intact.
    painter.fillRect(
        QRect(QPoint(x + 3, y + 2), QPoint(x + m_metrics.CellWidth - 1, y + m_metrics.CellHeight - 2)),
        colour);
}

void TimerGrid::WriteValue(QPainter& painter, int record, int x, int y, const QColor& colour) const {
    painter.setPen(colour);
    const QRect cell(x + 4, y + 4, m_metrics.CellWidth - 8, m_metrics.CellHeight - 4);
    // Values counting down are right-aligned; values counting up are left-aligned.
    const Qt::Alignment align = m_table.settings.TimerDirection == 1 ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(cell, align | Qt::AlignTop, ValueText(record));
}

void TimerGrid::DrawTimerCell(int record, QPainter& painter, int x, int y) {
    if (moving)
        return;
    // An origin of (0, 0) means the caller gave no position, so it is computed here and off-screen
    // cells are skipped. A real origin of (0, 0) is recomputed too.
    if (x == 0 && y == 0 && !CellOrigin(record, x, y))
        return;
    const GridMetrics& m = m_metrics;
    const TimerRecord& r = m_table.Record(record);
    const QColor background = m_skin.SkinColor(5);
    painter.setFont(TableFont(m.TableFontSize));
    switch (r.state) {
    case TimerState::Running:
    case TimerState::Paused: {
        const double s = r.remaining;
        int red = 255, green = 255, blue = 255;
        // In the last 30 seconds the colour fades from white towards yellow. At 15 seconds, blue
        // is 128 and green 178; at 0 seconds they are 0 and 100.
        if (s >= 0 && s < 30) {
            blue = RoundEven(s / 30 * 255);
            green = RoundEven(s / 30 * 155 + 100);
        }
        // A paused cell is drawn slightly darker: red drops to 235 and green by 20.
        if (r.state == TimerState::Paused) {
            green = std::max(0, green - 20);
            red = 235;
        }
        const QColor colour(red, green, blue);
        const double total = m_table.TimerSeconds[r.column];
        // The bar is the remaining share of the column's total seconds. With cell width 60, total
        // 300 and 150 remaining, it is 28 wide, so barLeft is x+32. A zero total and overruns are
        // clamped to the range 1 to 56.
        int bar = total != 0 ? RoundEven((m.CellWidth - 4) * s / total) : 0;
        bar = std::clamp(bar, 1, m.CellWidth - 4);
        // The bar is exactly `bar` pixels wide, ending at the cell's inner right edge.
        const int barLeft = x + m.CellWidth - bar;
        painter.fillRect(QRect(QPoint(x + 3, y + 2), QPoint(barLeft - 1, y + m.CellHeight - 2)), colour);
        // UrgentColor keeps this cell's colour for the urgent box.
        if (record == m_table.UrgentTimer)
            UrgentColor = colour;
        painter.fillRect(QRect(QPoint(barLeft, y + 2), QPoint(x + m.CellWidth - 1, y + m.CellHeight - 2)),
                         r.state == TimerState::Running ? m_skin.SkinColor(2) : background);
        WriteValue(painter, record, x, y, Qt::black);
        break;
    }
    case TimerState::Expired:
        FillInner(painter, x, y, kYellow);
        if (record == m_table.UrgentTimer)
            UrgentColor = kYellow;
        WriteValue(painter, record, x, y, Qt::black);
        break;
    case TimerState::Finishing: {
        // FinishBlink counts 0 to 6 and lights the cell on 1, 3 and 5. Each finishing cell drawn
        // advances the same counter.
        const bool lit = FinishBlink == 1 || FinishBlink == 3 || FinishBlink == 5;
        FillInner(painter, x, y, lit ? kYellow : background);
        WriteValue(painter, record, x, y, Qt::black);
        if (++FinishBlink > 6)
            FinishBlink = 0;
        break;
    }
    case TimerState::Waiting: {
        // The play marker is smaller at scale 1.
        const int markerWidth = Scale == 1 ? 10 : 20;
        const int markerHeight = Scale == 1 ? 12 : 20;
        // TickTable drives BlinkPhase through 1 to 6: the triangle appears at phase 3 and is
        // erased at phase 6.
        if (BlinkPhase == 3) {
            painter.fillRect(QRect(QPoint(x + 3, y + 3), QPoint(x + m.CellWidth - 1, y + 3 + markerHeight)),
                             background);
            const QPolygon triangle({QPoint(x + 3, y + 3),
                                     QPoint(x + 3 + markerWidth, y + 3 + markerHeight / 2),
                                     QPoint(x + 3, y + 3 + markerHeight)});
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawPolygon(triangle);
            painter.setBrush(Qt::NoBrush);
        } else if (BlinkPhase == 6) {
            painter.fillRect(QRect(QPoint(x + 3, y + 3), QPoint(x + 3 + markerWidth, y + 3 + markerHeight)),
                             background);
        }
        break;
    }
    case TimerState::NextAnimalRunning:
    case TimerState::NextAnimalExpired: {
        FillInner(painter, x, y, background);
        const QString text = ValueText(record);
        const bool backward = m_table.settings.TimerDirection == 1;
        // The shadow sits one pixel right of and below the normal text.
        const QRect shadow(x + 5, y + 5, m.CellWidth - 8, m.CellHeight - 4);
        const QRect normal(x + 4, y + 4, m.CellWidth - 8, m.CellHeight - 4);
        const Qt::Alignment align = (backward ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        painter.setPen(Qt::black);
        painter.drawText(shadow, align, text);
        painter.setPen(m_skin.SkinColor(9));
        // When counting down, the coloured text sits over an offset black shadow. When counting
        // up, it is drawn on the shadow's own spot and covers it.
        painter.drawText(backward ? normal : shadow, align, text);
        break;
    }
    default:
        break;
    }
}

void TimerGrid::DrawStoppedCell(int record) {
    int x = 0, y = 0;
    // Only Stopped records are painted here; live records are painted by TickTable.
    if (m_table.Record(record).state != TimerState::Stopped || !CellOrigin(record, x, y))
        return;
    QPainter p(&m_surface);
    p.setFont(TableFont(m_metrics.TableFontSize));
    FillInner(p, x, y, m_skin.SkinColor(5));
    WriteValue(p, record, x, y, m_skin.SkinColor(11));
}

void TimerGrid::DrawStoppedCells() {
    // Records are numbered from 1 to recordCount.
    for (int n = 1; n <= m_table.recordCount(); ++n)
        DrawStoppedCell(n);
}

void TimerGrid::EraseCell(int record) {
    int x = 0, y = 0;
    if (!CellOrigin(record, x, y))
        return;
    QPainter p(&m_surface);
    FillInner(p, x, y, m_skin.SkinColor(5));
}

void TimerGrid::ColumnsGrown() {
    // The callback is optional; when it is unset, nothing happens.
    if (onColumnsGrown)
        onColumnsGrown();
}

void TimerGrid::DrawSelection() {
    const GridMetrics& m = m_metrics;
    // The corner must leave at least a 2-pixel-inset frame past the headers and start inside the
    // surface.
    const auto reachesCells = [&](QPoint corner) {
        return corner.x() + m.CellWidth - 2 > m.RowHeaderWidth + 2 && corner.x() < m_surface.width() &&
               corner.y() + m.CellHeight - 2 > m.HeaderHeight + 2 && corner.y() < m_surface.height();
    };
    QPainter p(&m_surface);
    p.setBrush(Qt::NoBrush);
    const auto frame = [&](QPoint corner, const QColor& colour) {
        p.setPen(QPen(colour, 2));
        p.drawRect(QRect(corner, QPoint(corner.x() + m.CellWidth - 2, corner.y() + m.CellHeight - 2)));
    };
    // The previous frame is painted over in the background colour, but only when a real position
    // was stored.
    if (m_frame.x() > 0 && m_frame.y() > 0 && reachesCells(m_frame))
        frame(m_frame, m_skin.SkinColor(5));
    // When the frame is hidden, m_frame keeps the old corner, so a later call only repaints that
    // spot in the background colour again.
    if (!frameShown)
        return;
    // The corner sits 2 pixels right of and 1 pixel below the cell's corner, keeping the 2-pixel
    // pen inside the grid lines.
    const QPoint corner((m_table.settings.CurCol - FirstCol - 1) * m.CellWidth + m.RowHeaderWidth + 2,
                        (m_table.settings.CurRow - FirstRow - 1) * m.CellHeight + m.HeaderHeight + 1);
    if (reachesCells(corner))
        frame(corner, m_skin.SkinColor(3));
    m_frame = corner;
}

void TimerGrid::TickTable() {
    // BlinkPhase is raised before drawing and wrapped after it, so cells see phases 1 to 6.
    ++BlinkPhase;
    m_table.UpdateTimers();
    {
        QPainter p(&m_surface);
        // The loop walks a copy of the live record list, taken after UpdateTimers.
        for (int record : std::vector<int>(m_table.liveRecords()))
            DrawTimerCell(record, p, 0, 0);
    }
    if (BlinkPhase > 5)
        BlinkPhase = 0;
}

void TimerGrid::RedrawTable() {
    // Each step paints over the previous one, so this order must be kept.
    DrawGrid();
    DrawStoppedCells();
    TickTable();
    DrawSelection();
}

void TimerGrid::DrawUrgent(QImage& box, int record, const QColor& colour) const {
    box.fill(m_skin.SkinColor(5));
    // Record 0 means no urgent timer; the box is still cleared.
    if (record == 0 || moving)
        return;
    QPainter p(&box);
    const int w = box.width();
    const int h = box.height();
    // The box is split at 20% and 40% of its width into a name strip, a strip in the timer's
    // colour and a text strip. A width of 300 gives 60 and 120.
    const int a = RoundEven(0.2 * w);
    const int b = RoundEven(0.4 * w);
    p.fillRect(QRect(QPoint(0, 0), QPoint(a, h + 1)), m_skin.SkinColor(2));
    p.fillRect(QRect(QPoint(b, 0), QPoint(w + 1, h + 1)), m_skin.SkinColor(1));
    p.fillRect(QRect(QPoint(a - 1, 0), QPoint(b + 1, h + 1)), colour);
    p.setPen(Qt::black);
    p.drawRect(0, 0, w - 1, h - 1);
    p.setFont(TableFont(m_metrics.TableFontSize + 1));
    const TimerRecord& r = m_table.Record(record);
    const QRect line(0, 3, w, h - 3);
    p.drawText(line.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_table.RowName.value(r.row));
    p.drawText(line.adjusted(a + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, ValueText(record));
    p.setPen(Qt::white);
    // A non-negative remaining time picks the "expires" text and a negative one the "expired"
    // text; the record's expiry text follows it.
    const QString said = r.remaining >= 0 ? Translated(m_translate, TimerTexts::Expires)
                                          : Translated(m_translate, TimerTexts::Expired);
    p.drawText(line.adjusted(b + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, said + r.expiryText);
}

void TimerGrid::DrawUrgentOverlay(QPainter& painter, int x, int y) {
    const GridMetrics& m = m_metrics;
    const QColor background = painter.background().color();
    const std::array<int, 2> records{m_table.UrgentTimer, m_table.UrgentNextAnimalTimer};
    painter.setFont(TableFont(m.TableFontSize));
    const QFontMetrics fm(painter.font());
    // The name box is as wide as the longer name needs (at least the usual 27 pixels), as far as the
    // picture leaves room beside the cell; a name longer than that ends in "…".
    const int room = painter.device() ? painter.device()->width() - qRound(painter.worldTransform().dx()) - x
                                      : m.CellWidth + 30;
    int nameWidth = 26;
    for (int record : records)
        if (record > 0)
            nameWidth = std::max(nameWidth,
                                 fm.horizontalAdvance(m_table.RowName.value(m_table.Record(record).row)) + 4);
    // With room 200 and cell width 60 the limit is 136, so names needing 80 get 80 and names
    // needing 150 get 136; 26 is the floor.
    nameWidth = std::clamp(room - m.CellWidth - 4, 26, nameWidth);
    const int cellLeft = x + nameWidth + 4;
    int top = y;
    // The urgent timer and the urgent next-animal timer stack one row apart, and a missing one
    // leaves no gap.
    for (int record : records) {
        if (record <= 0)
            continue;
        painter.fillRect(QRect(QPoint(x + 3, top + 2), QPoint(cellLeft, top + m.CellHeight - 2)), background);
        painter.setFont(TableFont(m.TableFontSize));
        painter.setPen(Qt::black);
        painter.drawText(
            QRect(x + 4, top + 4, nameWidth, m.CellHeight), Qt::AlignLeft | Qt::AlignTop,
            fm.elidedText(m_table.RowName.value(m_table.Record(record).row), Qt::ElideRight, nameWidth));
        // An explicit origin stops DrawTimerCell from placing the cell by its table position.
        DrawTimerCell(record, painter, cellLeft, top);
        top += m.CellHeight;
    }
}

QPoint TimerGrid::CellAt(QPoint point) const {
    const auto cellIndex = [](int offset, int size) {
        // Flooring makes points above or left of the cells give 0 or less. With row header 42 and
        // cell width 60, x=41 gives 0 and x=102 gives 2. FirstRow and FirstCol are not added.
        return static_cast<int>(std::floor(static_cast<double>(offset) / size)) + 1;
    };
    return {cellIndex(point.x() - m_metrics.RowHeaderWidth, m_metrics.CellWidth),
            cellIndex(point.y() - m_metrics.HeaderHeight, m_metrics.CellHeight)};
}
