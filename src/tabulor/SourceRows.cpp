#include "SourceRows.h"

#include "EventStats.h"
#include "Lang.h"
#include "ModelTexts.h"
#include "Paths.h"
#include "RecordScan.h"
#include "RecordText.h"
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

namespace {

// No screen shows more of a row; a longer one (a comment line written by another program, a file that is
// no record file) would cost seconds to lay out at every click and draw.
constexpr qsizetype kShownLineLength = 4096;

} // namespace

QStringList SourceLines(TabulorSession& session, int recording) {
    QStringList lines;
    if (!EnsureLoaded(session, recording))
        return lines;
    const RecordingRows rows = RowsOf(session, recording);
    const LoadedTable& table = session.table;
    lines.reserve(qMax(0, rows.last - rows.first + 1));
    for (int row = rows.first; row <= rows.last; ++row) {
        QString line;
        for (int c = 1; c <= table.columnCount() && line.size() <= kShownLineLength; ++c) {
            const QByteArrayView cell = table.RawCell(row, c);
            line += CellText(cell.first(std::min(cell.size(), kShownLineLength))) + u'\t';
        }
        if (line.size() > kShownLineLength)
            line = line.first(kShownLineLength) + u'…';
        lines.append(line);
    }
    return lines;
}
