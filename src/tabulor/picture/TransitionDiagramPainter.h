#pragma once

class QPainter;
class TransitionDiagram;

// Draws the diagram the layout describes on white: the arrows, then the discs with their names over
// them, the title and the legend.
void PaintTransitionDiagram(QPainter& painter, const TransitionDiagram& diagram);
