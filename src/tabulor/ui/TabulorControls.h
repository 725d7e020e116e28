#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

class Skin;

// A page tab: a coloured field with its centred caption; a click on it shows its page.
class PageTab : public QLabel {
    Q_OBJECT
public:
    PageTab(int page, const QString& caption, QWidget* parent);
    int page() const { return m_page; }

Q_SIGNALS:
    void clicked(int page);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_page;
};

// The strip that shows how far a long operation is: a dark blue bar growing from the left.
class ProgressStrip : public QWidget {
    Q_OBJECT
public:
    ProgressStrip(const QColor& background, QWidget* parent);
    double fraction() const { return m_fraction; }
    // 0 empties the strip.
    void SetFraction(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    double m_fraction = 0;
};

// A help text at the head of a page, framed by a line.
QLabel* HelpFrame(const QString& text, const Skin& skin, QWidget* parent, const QRect& geometry);
