#pragma once

#include <QColor>

class QPainter;

// The pictures on the skin's buttons. Each is drawn in a 20 x 20 box at the painter's origin, in one ink
// colour; `face` is the colour behind it, used for the cut-outs inside a glyph.
enum class Glyph {
    OpenFolder,
    Play,
    Pause,
    ArrowRight,
    ArrowLeft,
    Stop,
    KeyCaps,
    BlankSheet,
    Floppy,
    Cross,
    Animal,
    FolderTree,
    PlayWithDots,
    DoubleArrowLeft,
    Stopwatch,
    CheckList,
    QuestionMark,
    Underscore,
    Grid,
    DoubleArrowRight,
    TwoPages,
    Compass,
    Magnifier,
    Empty,
    NotePad,
    DenseGrid,
    CoarseGrid,
};

void DrawGlyph(QPainter& painter, Glyph glyph, const QColor& ink, const QColor& face);
