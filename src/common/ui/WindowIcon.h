#pragma once

class QString;
class QWidget;

// Gives the window the program icon of that resource name: "AAA" Kestrelog, "AAC" Tabulor. With
// alsoOwner the icon also goes to the last window of the owner chain and to the program as a whole, so
// the task bar and every later window show it.
void SetWindowIcon(QWidget& window, const QString& iconName, bool alsoOwner);
