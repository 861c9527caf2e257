/*
 * Paints the main window's inner area white, then draws the SVG logo centred in the viewport above
 * that background but under the inner windows, only when a repaint touches the logo.
 */
#include "logoarea.h"

#include <QPaintEvent>
#include <QPainter>

LogoArea::LogoArea(QWidget *parent)
    : QMdiArea(parent)
    , m_logo(QStringLiteral(":/pictures/welcome.svg"))
{
    setBackground(QColor(255, 255, 255));
    // An inner window larger than the area (the exercise on a 640 x 480 main window) stays
    // reachable.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QRect LogoArea::logoRectIn(const QRect &area)
{
    // Fixed size whatever the area: an 800 x 600 viewport puts the logo's corner at (160, 120).
    QRect rect(QPoint(0, 0), LogoSize);
    rect.moveCenter(area.center());
    return rect;
}

void LogoArea::paintEvent(QPaintEvent *event)
{
    QMdiArea::paintEvent(event);
    const QRect logo = logoRectIn(viewport()->rect());
    if (!event->rect().intersects(logo))
        return;
    QPainter painter(viewport());
    // Keeps the logo within the part being repainted.
    painter.setClipRect(event->rect());
    m_logo.render(&painter, logo);
}

#include "moc_logoarea.cpp"
