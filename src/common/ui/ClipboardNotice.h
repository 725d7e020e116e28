#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;

// How a window dresses its clipboard notice.
struct ClipboardNoticeLook {
    QColor background;
    QColor text;
    QColor frame;
    QFont titleFont;
    QFont descriptionFont;
};

// The notice over the middle of a window that a ready table is now on the clipboard, and how to paste it
// into a spreadsheet. It goes away on a click, on any key, or when the focus moves elsewhere in its
// window. Both texts start as the Russian ones; the window puts its language's texts in.
class ClipboardNotice : public QWidget {
    Q_OBJECT
public:
    ClipboardNotice(const ClipboardNoticeLook& look, QWidget* parent);

    QLabel& title() { return *m_title; }
    QLabel& description() { return *m_description; }

    // Shows it in front of every other control and gives it the focus.
    void ShowNotice();
    void HideNotice();

Q_SIGNALS:
    // Hidden by a click or a key: the window gives the focus back where its work goes on.
    void Dismissed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Dismiss();

    QColor m_frame;
    QLabel* m_title;
    QLabel* m_description;
};
