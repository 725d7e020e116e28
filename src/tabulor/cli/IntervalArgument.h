#pragma once

#include <QPair>
#include <QString>

#include <optional>

// The begin and end texts of a command-line interval "BEGIN-END", split at the first "-" after its first
// character (so "-5-10" begins at -5); nullopt without one.
std::optional<QPair<QString, QString>> SplitInterval(const QString& text);
