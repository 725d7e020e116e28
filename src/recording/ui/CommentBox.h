#pragma once

#include <QLineEdit>

// The inline comment box of the recording window (F12): Enter writes the text as a comment line, Esc
// (or F12 again) drops it; either way the box closes when the key comes up. Neither key reaches anything
// else.
class CommentBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit CommentBox(QWidget* parent);

Q_SIGNALS:
    // The box is done: accepted with Enter, or dropped.
    void finished(bool accepted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
