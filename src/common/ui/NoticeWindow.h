#pragma once

#include "BoxWindow.h"

#include <QElapsedTimer>
#include <QTimer>

class QLabel;
class Skin;

// A notice that closes itself a little over 0.7 s after it appears ("Сохранено"). It takes no keys and
// has no buttons; callers hand in translated texts.
class NoticeWindow : public BoxWindow {
    Q_OBJECT
public:
    static constexpr int kDisplayMs = 700;

    NoticeWindow(const Skin& skin, QWidget* parent = nullptr);

    void SetTexts(const QString& text, const QString& title);
    QString TitleText() const;
    QString messageText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseWhenDue();

    QLabel* m_title;
    QLabel* m_text;
    QElapsedTimer m_shown; // monotonic, so a change of date or clock does not matter
    QTimer m_closer;
};
