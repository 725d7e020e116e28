#include "SourceRows.h"

#include "EventStats.h"
#include "Lang.h"
#include "ModelTexts.h"
#include "Paths.h"
#include "RecordScan.h"
#include "TabulorSession.h"
#include "TabulorTexts.h"

QString SourceHeader(LanguageFile& language) {
    using namespace TabulorTexts;
    return QStringList{Translated(language, ColumnKey), Translated(language, ColumnEvent),
                       Translated(language, ColumnTime), Translated(language, ColumnDuration),
                       Translated(language, ColumnClockTime)}
        .join(u'\t');
}

QString SourceCaption(const TabulorSession& session, int recording) {
    const RecordingEntry& r = session.recordings[recording];
    return TrimmedRight(r.displayName) + QStringLiteral(" - ") + FileNameOf(r.path).toUpper();
}

QStringList SourceLines(TabulorSession& session, int recording) {
    QStringList lines;
    if (!EnsureLoaded(session, recording))
        return lines;
    const RecordingRows rows = RowsOf(session, recording);
    const LoadedTable& table = session.table;
    lines.reserve(qMax(0, rows.last - rows.first + 1));
    for (int row = rows.first; row <= rows.last; ++row) {
        QString line;
        for (int c = 1; c <= table.columnCount(); ++c)
            line += table.Cell(row, c) + u'\t';
        lines.append(line);
    }
    return lines;
}
