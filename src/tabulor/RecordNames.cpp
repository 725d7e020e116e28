/*
 * Turns the names Tabulor receives, on its command line or from the add-files dialog, into name
 * lists, file paths and a read order. CommandLineNames reads the whole argument list through
 * SplitNames as soon as any one argument holds a double quote; otherwise each argument is one
 * name. Both paths end in UpToFirstEmpty.
 */
#include "RecordNames.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Stops at the first name that is empty after trimming and cutting at NUL, so {"a", " ", "b"}
// gives only {"a"}.
QStringList UpToFirstEmpty(const QStringList& raw) {
    QStringList names;
    for (const QString& name : raw) {
        const QString cleaned = CutAtNul(name.trimmed()).trimmed();
        if (cleaned.isEmpty())
            break;
        names.append(cleaned);
    }
    return names;
}

} // namespace

QStringList SplitNames(const QString& commandLine) {
    QStringList raw;
    if (commandLine.contains(u'"')) {
        qsizetype i = 0;
        const qsizetype n = commandLine.size();
        while (i < n) {
            // Skips blanks and quotes, then takes everything up to the next quote as one name. For
            // a "b c" d this yields "a ", "b c" and "d", which are trimmed to "a", "b c" and "d".
            while (i < n && (commandLine[i] == u' ' || commandLine[i] == u'"'))
                ++i;
            if (i >= n)
                break;
            const qsizetype end = commandLine.indexOf(u'"', i);
            raw.append(commandLine.mid(i, end < 0 ? -1 : end - i));
            if (end < 0)
                break;
            i = end + 1;
        }
    } else {
        raw = commandLine.split(u' ', Qt::SkipEmptyParts);
    }
    return UpToFirstEmpty(raw);
}

QStringList CommandLineNames(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.contains(u'"'))
            return SplitNames(arguments.join(u' '));
    }
    return UpToFirstEmpty(arguments);
}

QString CommandLinePath(const QString& name, const QString& resultsFolder) {
    if (QFileInfo(name).isAbsolute())
        return name;
    const QString inResults = WithTrailingSeparator(resultsFolder) + name;
    if (resultsFolder.isEmpty() || QFileInfo::exists(inResults))
        return inResults;
    const QString inCurrent = QDir::current().absoluteFilePath(name);
    return QFileInfo::exists(inCurrent) ? inCurrent : inResults;
}

DialogChoice DialogReadOrder(const QStringList& chosenPaths) {
    DialogChoice choice;
    choice.paths = chosenPaths;
    if (chosenPaths.isEmpty())
        return choice;
    if (chosenPaths.size() == 1) {
        choice.folder = FolderOf(chosenPaths.first());
        return choice;
    }
    choice.folder = WithTrailingSeparator(FolderOf(chosenPaths.first()));
    // With several files, the last chosen path is read first and the first is read last. The
    // folder gets a trailing separator here but not in the single-file case.
    choice.paths.swapItemsAt(0, choice.paths.size() - 1);
    return choice;
}
