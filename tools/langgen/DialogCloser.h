#pragma once

#include <QObject>

// Closes every modal dialog as soon as it is shown, as Esc would: the generator opens each dialog only
// for it to translate itself.
class DialogCloser final : public QObject {
public:
    explicit DialogCloser(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
