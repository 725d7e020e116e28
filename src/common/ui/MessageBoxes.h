#pragma once

#include <QString>

class LanguageFile;
class QWidget;
class Skin;

// Shows text in a notice that closes itself after 0.7 s, and returns then. An empty title keeps the
// title "Kestrelog". Other windows' timers and events keep running while it is shown.
void ShowMessage(const QString& text, const QString& title, const Skin& skin, QWidget* parent = nullptr);

// Asks a yes/no question: 1 "Да", 2 "Нет", -1 Esc. defaultButton 1 or 2 puts the focus on that button;
// any other value leaves "Да" as the default. The button texts come from the language file.
int AskQuestion(const QString& text, int defaultButton, LanguageFile& language, const Skin& skin,
                QWidget* parent = nullptr);
