#pragma once

#include <QWidget>

class QLabel;

// The panel over the event table between two animals: the comment of the next animal, the request to
// press Enter and the time limit. A click on it starts the count, as Enter does, except on the time limit.
class PressEnterPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PressEnterPanel(QWidget* parent);

    void SetComment(const QString& comment);
    void SetTimeLimitText(const QString& text);
    void SetColours(const QColor& background, const QColor& message, const QColor& info);
    QLabel& message() { return *m_message; }

Q_SIGNALS:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_expInfo;
    QLabel* m_message;
    QLabel* m_timeLimit;
};
