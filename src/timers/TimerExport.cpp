/*
 * Builds the TAB-separated text that puts a timer table on the clipboard. It starts with a date
 * and time line, then the profile and interval lines, then a title line and an interval line for
 * the timer columns. One line per row follows, with the row's quoted name and each timer's value.
 * The row lines are built first because the widest row sets how many column titles the header
 * needs.
 */
#include "TimerExport.h"

#include "Clipboard.h"
#include "Numbers.h"
#include "TimerTable.h"
#include "TimerTexts.h"

#include <QMap>

#include <algorithm>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

QString Quoted(const QString& text) {
    return u'\'' + text + u'\'';
}

QString CellText(float value) {
    if (value == 0)
        return QString();
    return QString::number(static_cast<long long>(RoundWhole(value)));
}

// The locale's time with seconds, without a time zone.
QString timeText(const QTime& time, const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

QString Entry(const QStringList& list, int index) {
    return index < list.size() ? list[index] : QString();
}

} // namespace

QString ExportText(const TimerTable& table, const QDateTime& now, const Translator& translate,
                   const QLocale& locale) {
    QString rows;
    int m = 0;
    if (table.HasTimers()) {
        // The timers of each row, in list order; a later record in a cell overwrites an earlier one.
        QMap<int, QList<int>> byRow;
        int unwritten = 0;
        for (const int n : table.liveRecords()) {
            const TimerRecord& r = table.Record(n);
            if (!IsTableTimer(r.state))
                continue;
            byRow[r.row].append(n);
            ++unwritten;
        }
        // Rows end after the last one holding a timer, unless a deleted timer leaves its gap in the list.
        const bool deletedBefore = static_cast<int>(table.liveRecords().size()) < table.recordCount();
        for (int row = 1; row <= table.Numrows; ++row) {
            QMap<int, float> values;
            int b = 0;
            for (const int n : byRow.value(row)) {
                const TimerRecord& r = table.Record(n);
                // TimerDirection 1 exports the remaining time, and any other value the elapsed
                // time.
                values[r.column] = table.settings.TimerDirection == 1 ? r.remaining : r.elapsed;
                b = std::max(b, r.column);
                --unwritten;
            }
            rows += Quoted(Entry(table.RowName, row)) + kTab;
            // Cells run up to the row's last timer column and stay empty where there is none:
            // timers in columns 1 and 3 holding 5 and 12 give 'name' TAB 5 TAB TAB 12.
            for (int k = 1; k <= b; ++k) {
                if (k > 1)
                    rows += kTab;
                rows += CellText(values.value(k, 0));
            }
            rows += kLineEnd;
            m = std::max(m, b);
            if (unwritten == 0 && !deletedBefore)
                break;
        }
    }

    QString text =
        locale.toString(now.date(), QLocale::ShortFormat) + kTab + timeText(now.time(), locale) + kLineEnd;
    text += Translated(translate, TimerTexts::ProfileName) + kTab + table.settings.ProfileName + kLineEnd;
    text += Translated(translate, TimerTexts::AnimalInterval) + kTab + table.settings.IntervalText + kLineEnd;
    // Both header lines start with a TAB so their cells line up under the row lines' columns after
    // the quoted name.
    QString titles = kTab;
    QString intervals = kTab;
    for (int k = 1; k <= m; ++k) {
        const QString name = Entry(table.TimerName, k);
        // An unnamed or missing timer title is numbered from its column.
        titles += (name.isEmpty() ? QStringLiteral("Таймер %1").arg(k) : name) + kTab;
        intervals += Quoted(Entry(table.TimerIntervalText, k)) + kTab;
    }
    text += titles + kLineEnd + intervals + kLineEnd;
    return text + rows;
}

void ExportTimers(const TimerTable& table, Clipboard& clipboard, const Translator& translate) {
    // The export is stamped with the current date and time.
    clipboard.setText(ExportText(table, QDateTime::currentDateTime(), translate));
}
