#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QRect;
class QWidget;
class Skin;

// The look shared by Tabulor's windows: one type face, colours from the skin's swatches, controls placed
// at fixed pixel positions of fixed-size windows.
namespace TabulorLook {

// Swatch numbers of the skin.
enum Colour {
    WindowBackground = 1,
    ButtonFace = 2,
    ActiveTab = 3,
    PagePanel = 5,
    HelpText = 6,
    ListBackground = 7,
    ListText = 8,
    LightText = 9,
};

// The Arial-metric sans of the system.
QFont Font(double pointSize = 9, bool bold = false);

// Background (filled) and text colour of any control; lists and text boxes take the background as
// their base colour.
void SetColours(QWidget& control, const QColor& background, const QColor& text);
void SetTextColour(QWidget& control, const QColor& text);
void Place(QWidget& control, const QRect& geometry);

QLabel* Caption(const QString& text, QWidget* parent, const QRect& geometry);
// A text button of the pages, in the button face colour.
QPushButton* TextButton(const QString& text, const Skin& skin, QWidget* parent, const QRect& geometry);

} // namespace TabulorLook
