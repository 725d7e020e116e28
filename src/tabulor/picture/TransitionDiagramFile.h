#pragma once

#include "PictureFile.h"

#include <QByteArray>
#include <QString>

class TransitionDiagram;

// The bytes of a PNG or SVG file of the diagram.
QByteArray TransitionDiagramBytes(const TransitionDiagram& diagram, PictureFormat format);
// Writes the diagram in the format of the file's extension; the file is replaced whole or not at all.
// False with the reason in `error` when it cannot be written.
bool SaveTransitionDiagram(const TransitionDiagram& diagram, const QString& path, QString* error);
