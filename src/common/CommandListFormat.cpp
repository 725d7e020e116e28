/*
 * Makes a command's section name with two digits: 7 gives "Key07".
 */
#include "CommandListFormat.h"

namespace CommandListFormat {

QString SectionOf(int n) {
    return QStringLiteral("Key%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace CommandListFormat
