/*
 * Splits and joins "/"-separated paths with plain string searches, and finds a file whose
 * extension differs only in letter case.
 */
#include "Paths.h"

#include <QDir>
#include <QFileInfo>

QString WithTrailingSeparator(const QString& path) {
    // An empty path stays empty, so FolderIn("") gives "Kestrelog/", relative to the working
    // folder, and not a root path.
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString FileNameOf(const QString& path) {
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

QString WithoutExtension(const QString& path) {
    // The last dot decides: "Test.key.bak" loses only ".bak".
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

QString CutAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString TrimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString FileWithExtension(const QString& folder, const QString& name, const QString& extension) {
    const QString exact = WithTrailingSeparator(folder) + name + extension;
    if (QFileInfo(exact).isFile())
        return exact;
    // An empty folder lists the working folder; the first entry in list order that matches wins.
    const QStringList files = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).entryList(QDir::Files);
    // The name must match in case and only the extension is compared without it; the size check
    // keeps "TestX.KEY" from matching "Test" + ".key".
    for (const QString& file : files)
        if (file.size() == name.size() + extension.size() && file.startsWith(name) &&
            file.endsWith(extension, Qt::CaseInsensitive))
            return WithTrailingSeparator(folder) + file;
    // With no match the exact path is still returned.
    return exact;
}
