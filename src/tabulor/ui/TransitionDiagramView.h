#pragma once

#include "TransitionDiagram.h"

#include <QWidget>

#include <optional>

// A transition diagram drawn as large as the widget holds it, its proportions kept, on white.
class TransitionDiagramView : public QWidget {
    Q_OBJECT
public:
    explicit TransitionDiagramView(QWidget* parent = nullptr);

    void SetDiagram(TransitionDiagram diagram);
    const std::optional<TransitionDiagram>& diagram() const { return m_diagram; }
    // Where a point of the diagram shows in the widget.
    QPointF WidgetPoint(QPointF diagramPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double Scale() const;

    std::optional<TransitionDiagram> m_diagram;
};
