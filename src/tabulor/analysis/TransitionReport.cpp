#include "TransitionReport.h"

#include <cmath>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

QString Line(const QStringList& cells) {
    return cells.join(kTab) + kLineEnd;
}

QString Rounded(const std::optional<double>& value, int decimals, const QLocale& locale) {
    if (!value)
        return QString();
    const double scale = std::pow(10.0, decimals);
    // + 0.0 turns a negative zero into a plain one.
    return locale.toString(std::round(*value * scale) / scale + 0.0, 'f', decimals);
}

QString Whole(double value, const QLocale& locale) {
    return locale.toString(qint64(std::llround(value)));
}

QString CellsTable(const QString& title, const QStringList& names, const TransitionTable::Cells& cells,
                   int decimals, const QLocale& locale) {
    QString text = Line(QStringList{title} + names);
    for (qsizetype i = 0; i < names.size(); ++i) {
        QStringList row{names[i]};
        for (const std::optional<double>& cell : cells[size_t(i)])
            row.append(Rounded(cell, decimals, locale));
        text += Line(row);
    }
    return text;
}

} // namespace

QString TransitionBlockText(const QStringList& scope, const QStringList& names, const TransitionTable& table,
                            const TransitionOptions& options, const QLocale& numbers) {
    // A thousands separator would make a spreadsheet read a count as text.
    QLocale locale = numbers;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = Line(QStringList{QStringLiteral("transitions")} + scope);
    QStringList counted{QStringLiteral("lag"), locale.toString(options.lag)};
    if (options.noRepeats)
        counted.append(QStringLiteral("no repeats"));
    text += Line(counted);
    text += Line({QStringLiteral("model"), table.diagonalExcluded
                                               ? QStringLiteral("quasi-independence without the diagonal")
                                               : QStringLiteral("independence")});

    text += Line(QStringList{QStringLiteral("counts")} + names + QStringList{QStringLiteral("total")});
    for (qsizetype i = 0; i < names.size(); ++i) {
        QStringList row{names[i]};
        for (double count : table.counts[size_t(i)])
            row.append(Whole(count, locale));
        row.append(Whole(table.rowTotals[size_t(i)], locale));
        text += Line(row);
    }
    QStringList totals{QStringLiteral("total")};
    for (double total : table.columnTotals)
        totals.append(Whole(total, locale));
    totals.append(Whole(table.total, locale));
    text += Line(totals);

    text += CellsTable(QStringLiteral("P(j | i)"), names, table.probability, 3, locale);
    text += CellsTable(QStringLiteral("expected"), names, table.expected, 3, locale);
    text += CellsTable(QStringLiteral("z"), names, table.residual, 2, locale);
    if (!table.forcedZeros.empty()) {
        QStringList fixed{QStringLiteral("fixed at 0")};
        for (const auto& [i, j] : table.forcedZeros)
            fixed.append(names[i] + QStringLiteral(" → ") + names[j]);
        text += Line(fixed);
    }
    if (!table.fitConverged)
        text += Line({QStringLiteral("the fit did not converge: expected counts and z are approximate")});
    return text + kLineEnd;
}

std::vector<TransitionBlock> TransitionBlocks(const EventSequences& sequences,
                                              const TransitionOptions& options) {
    const int k = int(sequences.names.size());
    // Without repeats an event never follows itself at lag 1, so that diagonal is no part of the model.
    const bool diagonalExcluded = options.noRepeats && options.lag == 1;
    const auto block = [diagonalExcluded](QStringList scope, const TransitionCounter& counter) {
        return TransitionBlock{std::move(scope), AnalyseTransitions(counter.counts(), diagonalExcluded),
                               counter.occurrences()};
    };
    std::vector<TransitionBlock> blocks;
    if (options.perRecording) {
        for (const RecordingSequence& recording : sequences.recordings) {
            TransitionCounter counter(k, options.lag, options.noRepeats);
            counter.Add(recording.events);
            blocks.push_back(
                block({recording.file, QString::number(recording.number), recording.comment}, counter));
        }
        return blocks;
    }
    TransitionCounter counter(k, options.lag, options.noRepeats);
    for (const RecordingSequence& recording : sequences.recordings)
        counter.Add(recording.events);
    blocks.push_back(
        block({QStringLiteral("all recordings"), QString::number(sequences.recordings.size())}, counter));
    return blocks;
}

QString TransitionsText(const EventSequences& sequences, const TransitionOptions& options,
                        const QLocale& locale) {
    QString text;
    for (const TransitionBlock& block : TransitionBlocks(sequences, options))
        text += TransitionBlockText(block.scope, sequences.names, block.table, options, locale);
    return text;
}
