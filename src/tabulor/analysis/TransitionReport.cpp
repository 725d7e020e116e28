/*
 * Turns counted transition blocks into fitted tables and writes them as tab-separated text. Counts
 * come from TransitionCounts, or from EventSequences after CountTransitions counts them.
 * AnalysedBlock fits the model the options call for. TransitionBlockText writes one block's
 * heading, its counts with totals, and its P, expected and z tables. TransitionsText joins the
 * blocks in order, while TransitionBlocks returns the fitted blocks without text. Numbers are
 * written through a copy of the caller's locale with group separators turned off.
 */
#include "TransitionReport.h"

#include <cmath>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

// Every line ends in CR LF, including a block's last line; the empty line that closes a block is
// added by TransitionBlockText.
QString Line(const QStringList& cells) {
    return cells.join(kTab) + kLineEnd;
}

QString Rounded(const std::optional<double>& value, int decimals, const QLocale& locale) {
    if (!value)
        return QString();
    // Rounds half away from zero at the given decimals before formatting. For example, 2.71828 at
    // 2 decimals scales to 271.828, rounds to 272 and is written as 2.72; a missing value gives an
    // empty cell.
    const double scale = std::pow(10.0, decimals);
    // + 0.0 turns a negative zero into a plain one.
    return locale.toString(std::round(*value * scale) / scale + 0.0, 'f', decimals);
}

QString Whole(double value, const QLocale& locale) {
    return locale.toString(qint64(std::llround(value)));
}

// Writes one event-by-event table: a header row of the title and the names, then one row per name.
// cells is read at each index of names, so it needs as many rows as there are names.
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
    // The model line follows table.diagonalExcluded, which AnalysedBlock derives from the options,
    // rather than reading the options again.
    text += Line({QStringLiteral("model"), table.diagonalExcluded
                                               ? QStringLiteral("quasi-independence without the diagonal")
                                               : QStringLiteral("independence")});

    // The counts table alone carries an extra total column, and it closes with a total row whose
    // last cell is the grand total.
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
    // forcedZeros holds pairs of event indexes, each written as the from-name, an arrow and the
    // to-name in one cell of the same line.
    if (!table.forcedZeros.empty()) {
        QStringList fixed{QStringLiteral("fixed at 0")};
        for (const auto& [i, j] : table.forcedZeros)
            fixed.append(names[i] + QStringLiteral(" → ") + names[j]);
        text += Line(fixed);
    }
    if (!table.fitConverged)
        text += Line({QStringLiteral("the fit did not converge: expected counts and z are approximate")});
    // The extra CR LF leaves an empty line between this block and the next.
    return text + kLineEnd;
}

TransitionBlock AnalysedBlock(const CountedBlock& counted, const TransitionOptions& options) {
    // Without repeats an event never follows itself at lag 1, so that diagonal is no part of the model.
    const bool diagonalExcluded = options.noRepeats && options.lag == 1;
    // At lag 2 with noRepeats the diagonal stays in the model, because after runs are merged an
    // event can still come two places after itself, as in A B A.
    return TransitionBlock{counted.scope, AnalyseTransitions(counted.counter.counts(), diagonalExcluded),
                           counted.counter.occurrences()};
}

// Fits each counted block in order, so the result has exactly as many blocks as counts.blocks.
std::vector<TransitionBlock> TransitionBlocks(const TransitionCounts& counts,
                                              const TransitionOptions& options) {
    std::vector<TransitionBlock> blocks;
    for (const CountedBlock& counted : counts.blocks)
        blocks.push_back(AnalysedBlock(counted, options));
    return blocks;
}

std::vector<TransitionBlock> TransitionBlocks(const EventSequences& sequences,
                                              const TransitionOptions& options) {
    return TransitionBlocks(CountTransitions(sequences, options), options);
}

// Fits the block only to take its table; the occurrences that AnalysedBlock also copies are not
// written.
QString TransitionBlockText(const CountedBlock& counted, const QStringList& names,
                            const TransitionOptions& options, const QLocale& locale) {
    return TransitionBlockText(counted.scope, names, AnalysedBlock(counted, options).table, options, locale);
}

// Every block is written against counts.names, so all blocks share the same rows and columns.
QString TransitionsText(const TransitionCounts& counts, const TransitionOptions& options,
                        const QLocale& locale) {
    QString text;
    for (const CountedBlock& counted : counts.blocks)
        text += TransitionBlockText(counted, counts.names, options, locale);
    return text;
}

QString TransitionsText(const EventSequences& sequences, const TransitionOptions& options,
                        const QLocale& locale) {
    return TransitionsText(CountTransitions(sequences, options), options, locale);
}
