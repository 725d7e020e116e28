/*
 * Lays out agreement results as tab-separated text with CRLF line ends, ready to paste into a
 * spreadsheet. Block collects cells line by line: TabulorText labels go through the caller's
 * TextOf, and numbers go through NumberTextFormat for the given locale. AgreementText first writes
 * a row for each observer, then the compared time, bin and tolerance. It then writes two tables,
 * time units and event matching, and each ends with an all-events row. Without an agreement, only
 * the observer rows and a blank line are written.
 */
#include "AgreementTable.h"

#include "AgreementTexts.h"
#include "NumberText.h"
#include "Paths.h"

#include <cmath>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

class Block {
public:
    Block(const QLocale& locale, const TextOf& text) : m_numbers(locale), m_text(text) {}

    // Labels are turned into text by the caller's TextOf, so the same table can be written with
    // any wording.
    Block& operator<<(const TabulorText& text) { return Cell(m_text(text)); }
    Block& operator<<(const QString& text) { return Cell(text); }
    // Seconds from hundredths.
    Block& Seconds(qint64 hundredths) { return Number(float(double(hundredths) / 100)); }
    // Whole, however large (units of a long recording at a fine time unit run into millions).
    Block& count(qint64 n) { return Cell(QString::number(n)); }
    // Rounded to `decimals` places; an empty cell for none.
    Block& Rounded(const std::optional<double>& value, int decimals) {
        if (!value)
            return Cell(QString());
        // For example, 0.12345 to 3 places gives scale 1000, and nearbyint(123.45) is 123, so the
        // cell shows 0.123.
        const double scale = std::pow(10.0, decimals);
        return Number(float(std::nearbyint(*value * scale) / scale));
    }
    void EndLine() {
        m_out += kLineEnd;
        m_lineStarted = false;
    }
    QString take() { return std::move(m_out); }

private:
    Block& Cell(const QString& text) {
        // A tab goes only before the second and later cells of a line, so no line starts or ends
        // with a tab.
        if (m_lineStarted)
            m_out += kTab;
        m_out += text;
        m_lineStarted = true;
        return *this;
    }
    Block& Number(float value) {
        QString text;
        m_numbers.append(text, value);
        return Cell(text);
    }

    NumberTextFormat m_numbers;
    const TextOf& m_text;
    QString m_out;
    bool m_lineStarted = false;
};

void UnitsRow(Block& block, const QString& name, const ConfusionCounts& units,
              const std::optional<double>& kappa) {
    block << name;
    // Percent is rounded to 2 places and kappa to 3; either becomes an empty cell when it has no
    // value.
    block.Rounded(PercentAgreement(units), 2).Rounded(kappa, 3);
    block.count(units.both).count(units.onlyA).count(units.onlyB).count(units.neither).EndLine();
}

void MatchesRow(Block& block, const QString& name, const MatchCounts& matches) {
    block << name;
    block.count(matches.matched)
        .count(matches.onlyA)
        .count(matches.onlyB)
        .Rounded(matches.MeanDifference(), 2);
    // Without a matched pair the largest difference is meaningless, so an empty cell keeps the
    // columns aligned.
    if (matches.matched > 0)
        block.Seconds(matches.largestDifference);
    else
        block << QString();
    block.EndLine();
}

} // namespace

QString BuiltInText(const TabulorText& text) {
    return text.toString();
}

QString AgreementText(const std::optional<Agreement>& agreement, const ComparedRecording& a,
                      const ComparedRecording& b, const AgreementSettings& settings, const QLocale& locale,
                      const TextOf& text) {
    using namespace AgreementTexts;
    Block block(locale, text);
    block << Observer << Recording << File << Length;
    block.EndLine();
    block << QStringLiteral("A") << a.name << FileNameOf(a.path);
    if (agreement)
        block.Seconds(agreement->lengthA);
    block.EndLine();
    block << QStringLiteral("B") << b.name << FileNameOf(b.path);
    if (agreement)
        block.Seconds(agreement->lengthB);
    block.EndLine();
    // Without an agreement the length cells are left out and nothing after the observer rows is
    // written.
    if (!agreement) {
        block.EndLine();
        return block.take();
    }
    block << ComparedTo;
    block.Seconds(agreement->compared).EndLine();
    block << Bin;
    block.Seconds(settings.bin).EndLine();
    block << Tolerance;
    block.Seconds(settings.tolerance).EndLine();
    block.EndLine();

    block << TimeUnits << Percent << Kappa << Both << OnlyA << OnlyB << Neither;
    block.EndLine();
    for (const EventAgreement& event : agreement->events)
        UnitsRow(block, event.shownLabel, event.units, CohensKappa(event.units));
    // The all-events row sums the counts for the percentage but uses the pooled kappa rather than
    // the kappa of those sums.
    UnitsRow(block, text(AllEvents), agreement->allUnits, PooledKappa(agreement->events));
    block.EndLine();

    block << Matching << Matched << OnlyA << OnlyB << MeanDifference << LargestDifference;
    block.EndLine();
    for (const EventAgreement& event : agreement->events) {
        // Events no observer pressed get no matching row, though the all-events row is always
        // written.
        if (event.pressed)
            MatchesRow(block, event.shownLabel, event.matches);
    }
    MatchesRow(block, text(AllEvents), agreement->allMatches);
    block.EndLine();
    return block.take();
}
