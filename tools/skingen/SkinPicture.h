#pragma once

#include "Glyphs.h"

#include <QImage>
#include <QList>

// One skin picture: a button column for each glyph, the colour swatches, and the pieces below them.
QImage DrawSkinPicture(const QList<Glyph>& columns);

// The button columns of each program's picture, in column order.
QList<Glyph> KestrelogColumns();
QList<Glyph> TabulorColumns();
