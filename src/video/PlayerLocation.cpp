/*
 * Picks the player executable in a fixed order and tells mpv from other players by the
 * executable's file name alone.
 */
#include "PlayerLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool IsMpvExecutable(const QString& executable) {
    // Blanks at both ends are dropped here, so "/opt/MPV.EXE " reduces to "MPV" and matches.
    QString name = QFileInfo(executable.trimmed()).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name.compare(QLatin1String("mpv"), Qt::CaseInsensitive) == 0;
}

LocatedPlayer LocatePlayer(const QString& setting, const QString& programFolder) {
    // Only blanks at the end are dropped: a path may begin with one.
    QString named = setting;
    while (named.endsWith(u' '))
        named.chop(1);
    if (!named.isEmpty() && QFileInfo(named).isFile())
        return {named, false};
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (!mpv.isEmpty())
        return {mpv, false};
    // Only this last choice sets fromFallback.
    const QString bundled = QDir(programFolder).filePath(QStringLiteral("MPC/mpc-hc.exe"));
    if (QFileInfo(bundled).isFile())
        return {bundled, true};
    return {};
}
