#include "RecoveryJournal.h"

#include "AtomicFile.h"

#include <unistd.h>

namespace {

const QByteArray kHeader = QByteArrayLiteral("Kestrelog unsaved run");

QByteArray headerLine(bool videoMode) {
    return kHeader + (videoMode ? " video\n" : " clock\n");
}

QByteArray journalLine(const QString& line) {
    QString flat = line;
    flat.replace(u'\n', u' ').replace(u'\r', u' ');
    return flat.toUtf8() + '\n';
}

} // namespace

RecoveryJournal::RecoveryJournal(QString path) : m_path(std::move(path)) {}

void RecoveryJournal::lineAppended(const QList<QString>& lines, bool unsaved, bool videoMode) {
    if (!unsaved || m_path.isEmpty() || lines.isEmpty())
        return;
    if (m_file.isOpen())
        appendLine(lines.last());
    else
        rewrite(lines, videoMode);
}

void RecoveryJournal::logChanged(const QList<QString>& lines, bool unsaved, bool videoMode) {
    if (!unsaved || m_path.isEmpty())
        return;
    rewrite(lines, videoMode);
}

void RecoveryJournal::discard() {
    m_file.close();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

void RecoveryJournal::rewrite(const QList<QString>& lines, bool videoMode) {
    m_file.close();
    QByteArray whole = headerLine(videoMode);
    for (const QString& line : lines)
        whole += journalLine(line);
    WriteFileAtomically(m_path, whole);
    m_file.setFileName(m_path);
    m_file.open(QIODevice::Append | QIODevice::Unbuffered);
}

void RecoveryJournal::appendLine(const QString& line) {
    // Unbuffered: the line reaches the system at once; fdatasync takes it to the disk before the
    // observer's next key press.
    m_file.write(journalLine(line));
    ::fdatasync(m_file.handle());
}

std::optional<RecoveryJournal::Contents> RecoveryJournal::read() const {
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.readLine();
    if (!header.startsWith(kHeader))
        return std::nullopt;
    Contents contents;
    contents.videoMode = header.contains(" video");
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break; // a line cut off by the crash
        line.chop(1);
        contents.lines.append(QString::fromUtf8(line));
    }
    if (contents.lines.isEmpty())
        return std::nullopt;
    return contents;
}
