/*
 * Helpers that give Tabulor's controls one look: a fixed font family at a given size, palette
 * colours for background and text, and labels and text buttons created at a fixed geometry under
 * their parent. SetColours ends by calling SetTextColour, so any control coloured through it also
 * gets its text colour. TextButton takes its colours from the skin through a style sheet rather
 * than the palette, and its pressed face is the button face darkened.
 */
#include "TabulorLook.h"

#include "Skin.h"

#include <QLabel>
#include <QPushButton>

namespace TabulorLook {

QFont Font(double pointSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void SetColours(QWidget& control, const QColor& background, const QColor& text) {
    QPalette p = control.palette();
    // Backgrounds are set for every colour group, disabled included, unlike the text colour below.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, background);
    control.setPalette(p);
    // Without auto fill, controls such as labels and radio buttons would not paint the Window
    // colour behind them.
    control.setAutoFillBackground(true);
    SetTextColour(control, text);
}

void SetTextColour(QWidget& control, const QColor& text) {
    QPalette p = control.palette();
    // Disabled controls keep the style's greyed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, text);
    }
    control.setPalette(p);
}

void Place(QWidget& control, const QRect& geometry) {
    control.setGeometry(geometry);
}

QLabel* Caption(const QString& text, QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

QPushButton* TextButton(const QString& text, const Skin& skin, QWidget* parent, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    const QColor face = skin.SkinColor(ButtonFace);
    const QColor edge = skin.SkinColor(WindowBackground);
    // The window background colour serves as both the border and the thicker focus border. A
    // pressed button's face is darker(115), which divides its value by 1.15, so a face of value
    // 230 becomes 200.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; border: 1px solid %2;"
                                         " padding: 2px; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:disabled { color: #6f7f90; }"
                                         "QPushButton:focus { border: 2px solid %2; }")
                              .arg(face.name(), edge.name(), face.darker(115).name()));
    return button;
}

} // namespace TabulorLook
