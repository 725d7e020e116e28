#include "DialogPlacement.h"

#include "TimeTexts.h"

#include <QScreen>
#include <QWidget>

double ScreenDpi(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

void PlaceWindow(QWidget& window, double leftTwips, double topTwips) {
    const double dpi = ScreenDpi(window);
    const QScreen* screen = window.screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QSize size = window.size();
    TwipsRect place{leftTwips, topTwips, TwipsFromPixels(size.width(), dpi),
                    TwipsFromPixels(size.height(), dpi)};
    place = KeepOnScreen(place, TwipsFromPixels(area.width(), dpi), TwipsFromPixels(area.height(), dpi));
    window.move(qRound(PixelsFromTwips(place.left, dpi)), qRound(PixelsFromTwips(place.top, dpi)));
}

void StorePosition(const QWidget& window, float& leftTwips, float& topTwips) {
    const double dpi = ScreenDpi(window);
    leftTwips = static_cast<float>(TwipsFromPixels(window.x(), dpi));
    topTwips = static_cast<float>(TwipsFromPixels(window.y(), dpi));
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget.palette();
    p.setColor(role, colour);
    widget.setPalette(p);
}

void SetFieldColour(QWidget& widget, const QColor& background) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Button, background);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    widget.setPalette(p);
}
