#pragma once

#include <QList>
#include <QWidget>

#include <array>

class QLabel;
struct CommandList;

// The command list on the background window (CommInfoList): a header row with the list's title, then
// one row per user command with its key, label and description. A held key lights its row yellow, a
// toggle that is ON shows blue. Pressing the mouse on a row reports it, so a click can record it.
class CommandPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 430;
    static constexpr int kRowHeight = 20;
    static constexpr int kRowStep = 23;

    explicit CommandPanel(QWidget* parent);

    void ShowCommandsInfo(const CommandList& commands);
    int rowCount() const { return static_cast<int>(m_rows.size()) - 1; }
    // Row k (1-based) held or back to its colour; a toggle ON or OFF. Rows that do not exist are skipped.
    void ShowKeyPress(int k, bool down);
    void ShowKeyState(int k, bool on);
    // The colour row k shows now (its key label's background).
    QColor RowColour(int k) const;

Q_SIGNALS:
    void RowPressed(int k);
    void RowReleased(int k);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        std::array<QLabel*, 3> labels{}; // KeyItem, KeyMark, KeyComment
        bool toggle = false;
        bool on = false;
        bool held = false;
    };
    void PlaceRow(int i);
    void PaintRow(int k);
    QLabel* MakeLabel(int row);

    QList<Row> m_rows; // row 0 is the header
};
