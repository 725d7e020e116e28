#pragma once

#include "Twips.h"

#include <QString>

// The number and time forms of event lines, record files and the windows of a recording run.

// Event times and durations: single precision, up to 7 significant digits, "." as the point, "0.5".
QString EventTimeText(double x);
// Times of "Reset", "Exit" and "Comm" lines: no "0" before the point (".5"). Doubles keep 15 significant
// digits, single-precision values 7.
QString PlainNumberText(double x);
QString PlainNumberText(float x);
// The clock of a count: "0:05", "01:00", "1:0:00", "- 01:05".
QString ClockText(double t);
// The time limit as the options dialog shows it: "01:30", "0:12.5", "- 0:30".
QString LimitTimeText(double t);

// Field n (1-based) of a TAB-separated line; empty when the line has fewer fields.
QString LineField(const QString& line, int n);
// Word n (1-based) of a text whose words are separated by runs of blanks.
QString WordOfText(const QString& text, int n);

// Window placement in twips (15 twips per pixel at 96 dpi).
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
// Moves the rectangle so that its right and bottom edges are not beyond the screen.
TwipsRect KeepOnScreen(TwipsRect window, double screenWidth, double screenHeight);
