/*
 * Builds the shared application-data folder path, <configRoot>/Kestrelog/.
 */
#include "KestrelogIni.h"

#include "Paths.h"

namespace KestrelogIni {

QString FolderIn(const QString& configRoot) {
    return WithTrailingSeparator(configRoot) + QStringLiteral("Kestrelog/");
}

} // namespace KestrelogIni
