#pragma once

#include <QColor>
#include <QString>

// The colour an event is drawn in, wherever it is drawn: the same name (letter case aside) gets the same
// colour in every file, picture and window, whatever other events stand beside it. The colours are
// told apart by readers with the common forms of colour blindness and stay readable on white.
QColor EventColour(const QString& name);
