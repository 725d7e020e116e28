#include "IntervalArgument.h"

std::optional<QPair<QString, QString>> SplitInterval(const QString& text) {
    const qsizetype dash = text.indexOf(u'-', 1);
    if (dash < 0)
        return std::nullopt;
    return QPair<QString, QString>(text.left(dash).trimmed(), text.mid(dash + 1).trimmed());
}
