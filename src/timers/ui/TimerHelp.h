#pragma once

#include <QWidget>

class LanguageFile;
class QCheckBox;
class QLabel;
class QScrollArea;

// The help panel between the grid and the toolbar: the language file's ten help texts on white, the
// "do not show at start" box and its close button.
class TimerHelp final : public QWidget {
    Q_OBJECT
public:
    TimerHelp(LanguageFile& language, QWidget* parent);

    QCheckBox& doNotShow() { return *m_doNotShow; }
    // Scrolls the text by wheel steps, five times as far as the table moves.
    void ScrollBy(int steps);
    QString text() const;
    int ScrollPosition() const;

Q_SIGNALS:
    void CloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_scroll;
    QLabel* m_text;
    QCheckBox* m_doNotShow;
};

// The help text: the ten texts of the language file, texts 5 and 6 and texts 8 and 9 joined by a space,
// the others by an empty line; a short built-in text when the language file has none.
QString TimerHelpText(LanguageFile& language);

// The language keys of those texts, n from 1 to kPlanHelpTexts. Their built-in texts are empty: only a
// language file gives the long help.
inline constexpr int kPlanHelpTexts = 10;
QString PlanHelpKey(int n);
