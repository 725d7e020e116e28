#pragma once

#include <QWidget>

class QLabel;
class Skin;

// The notice over the pages that the table (or the source rows) is now on the clipboard. It goes away
// on a click, on any key, or when it loses the focus.
class MsgClip : public QWidget {
    Q_OBJECT
public:
    MsgClip(const Skin& skin, QWidget* parent);

    // Shows it in front of every other control and gives it the focus.
    void showNotice();
    void hideNotice();

Q_SIGNALS:
    // Hidden by a click or a key: the focus is to go to "Создать таблицу".
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dismiss();

    QColor m_frame;
};
