#include "EventColour.h"

#include <iterator>

namespace {

// Okabe and Ito's colours for colour-blind readers, without their yellow, too pale on white.
const QColor kEventColours[] = {{0xE6, 0x9F, 0x00}, {0x56, 0xB4, 0xE9}, {0x00, 0x9E, 0x73},
                                {0x00, 0x72, 0xB2}, {0xD5, 0x5E, 0x00}, {0xCC, 0x79, 0xA7},
                                {0x00, 0x00, 0x00}};

// FNV-1a: unlike qHash, the same in every run of the program.
quint32 StableHash(const QByteArray& bytes) {
    quint32 hash = 2166136261u;
    for (const char byte : bytes) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

QColor EventColour(const QString& name) {
    return kEventColours[StableHash(name.trimmed().toLower().toUtf8()) % std::size(kEventColours)];
}
