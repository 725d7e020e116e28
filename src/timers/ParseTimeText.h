#pragma once

#include <QString>

// Seconds of a typed time: "5 мин", "1.5 ч", "10 с", "1:30", "1:02:03", "1:30.25" or a plain number.
// A text without a number gives 0.
float ParseTimeText(const QString& text);
