/*
 * Turns a transition diagram into picture bytes by handing its painter to PaintedPictureBytes with
 * the diagram's size and title, and saves it by choosing PNG or SVG from the path before one
 * atomic write.
 */
#include "TransitionDiagramFile.h"

#include "AtomicFile.h"
#include "TransitionDiagram.h"
#include "TransitionDiagramPainter.h"

QByteArray TransitionDiagramBytes(const TransitionDiagram& diagram, PictureFormat format) {
    return PaintedPictureBytes(format, diagram.size(), diagram.title(),
                               [&diagram](QPainter& painter) { PaintTransitionDiagram(painter, diagram); });
}

bool SaveTransitionDiagram(const TransitionDiagram& diagram, const QString& path, QString* error) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    // A name with neither picture extension is refused before anything is painted or written.
    if (!format) {
        if (error)
            *error = QStringLiteral("not a .png or .svg file name");
        return false;
    }
    return WriteFileAtomically(path, TransitionDiagramBytes(diagram, *format), error);
}
