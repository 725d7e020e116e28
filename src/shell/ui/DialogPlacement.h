#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Places a window at a position remembered in the settings (twips), moved back onto its screen when it
// would stick out at the right or the bottom.
void PlaceWindow(QWidget& window, double leftTwips, double topTwips);
// The window's position in twips, for the settings.
void StorePosition(const QWidget& window, float& leftTwips, float& topTwips);
// Twips of the screen the window is on (15 per pixel at 96 dpi).
double ScreenDpi(const QWidget& window);

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);
// Background and text of an input or a button: the skin colour behind black text.
void SetFieldColour(QWidget& widget, const QColor& background);
