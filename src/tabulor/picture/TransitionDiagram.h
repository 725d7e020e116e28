#pragma once

#include "TransitionReport.h"

#include <QColor>
#include <QLocale>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// The words a transition diagram shows, in the language of the run.
struct TransitionDiagramWords {
    QString allRecordings; // "%1" takes their number
    QString oneRecording;  // "%1" the file, "%2" the number, "%3" the comment
    QString moreOften;
    QString lessOften;
    QString asOften;
    QString arrowWidth; // "%1" takes the threshold
    QString nodeArea;
    // As built in.
    static TransitionDiagramWords BuiltIn();
};

// Whether a transition happened more or less often than the model expects, by its adjusted residual.
enum class TransitionSign { MoreOften, LessOften, AsOften };

// Where each part of the diagram of one block of the transitions table goes, in pixels: an event is a
// disc on a ring, its area in proportion to how often it was counted, in its timeline colour; an arrow
// from i to j wherever P(j | i) reaches the threshold, as wide as P in proportion, coloured by the sign of
// a residual beyond ±1.96; a legend on the right.
class TransitionDiagram {
public:
    static constexpr double kLargestNodeRadius = 44;
    // The width of an arrow of P = 1.
    static constexpr double kWidestArrow = 14;
    static constexpr double kSignificant = 1.96;
    static const QColor kMoreOftenColour;
    static const QColor kLessOftenColour;
    static const QColor kAsOftenColour;

    struct Node {
        QString name;
        QColor colour;
        QPointF centre;
        double radius = 0;
        double frequency = 0;
        QRectF label;
    };
    struct Arrow {
        int from = 0;
        int to = 0;
        double probability = 0;
        std::optional<double> residual;
        TransitionSign sign = TransitionSign::AsOften;
        double width = 0;
        QColor colour;
        // A quadratic curve from start through control to end, bent to its right so that the arrows
        // both ways between two events stay apart; a loop beside the disc for an event followed by itself.
        QPointF start;
        QPointF control;
        QPointF end;
        QPolygonF head;
    };
    struct LegendEntry {
        QString text;
        QColor colour; // of the sample line; invalid for a line of text alone
    };

    static QString Title(const TransitionBlock& block, bool perRecording,
                         const TransitionDiagramWords& words);

    TransitionDiagram(const QStringList& names, const TransitionBlock& block, const QString& title,
                      const TransitionDiagramWords& words, double threshold = kDefaultMinProbability,
                      const QLocale& locale = QLocale::system());

    QSize size() const { return m_size; }
    const QString& title() const { return m_title; }
    QRectF titleRow() const { return m_titleRow; }
    const std::vector<Node>& nodes() const { return m_nodes; }
    const std::vector<Arrow>& arrows() const { return m_arrows; }
    const std::vector<LegendEntry>& legend() const { return m_legend; }
    // Entry `entry`'s sample line (or nothing for text alone) and its text.
    QRectF LegendSample(int entry) const;
    QRectF LegendText(int entry) const;

private:
    void PlaceNodes(const QStringList& names, const std::vector<double>& occurrences);
    void PlaceArrows(const TransitionTable& table, double threshold);
    // The curve and head of an arrow of `width`.
    Arrow Between(int from, int to, double width) const;
    Arrow Loop(int event, double width) const;

    QSize m_size;
    QString m_title;
    QRectF m_titleRow;
    QPointF m_ringCentre;
    double m_ringRadius = 0;
    QRectF m_legendArea;
    std::vector<Node> m_nodes;
    std::vector<Arrow> m_arrows;
    std::vector<LegendEntry> m_legend;
};
