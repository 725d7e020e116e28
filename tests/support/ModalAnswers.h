#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Hands each modal window of the program to `answer` once, as it comes up, while this lives: the test
// answers dialogs that a call it makes opens and waits on.
class ModalAnswers {
public:
    explicit ModalAnswers(std::function<void(QWidget* modal)> answer, int pollMilliseconds = 50) {
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer = std::move(answer)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == m_answered)
                return;
            m_answered = modal;
            answer(modal);
        });
        m_poll.start(pollMilliseconds);
    }

private:
    QTimer m_poll;
    QPointer<QWidget> m_answered;
};
