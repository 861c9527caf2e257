#include "logoarea.h"

#include "welcomepictures.h"

#include <QPaintEvent>
#include <QPainter>

LogoArea::LogoArea(QWidget *parent)
    : QMdiArea(parent)
{
    setBackground(QColor(255, 255, 255));
    // An inner window larger than the area (the exercise on a 640 x 480 main window) stays
    // reachable.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QRect LogoArea::logoRectIn(const QRect &area)
{
    QRect rect(QPoint(0, 0), LogoSize);
    rect.moveCenter(area.center());
    return rect;
}

namespace {
void paintLogo(QWidget &surface, const QPaintEvent &event)
{
    const QRect logo = LogoArea::logoRectIn(surface.rect());
    if (!event.rect().intersects(logo))
        return;
    QPainter painter(&surface);
    painter.setClipRect(event.rect());
    drawWelcomeLogo(painter, logo);
}
}

void LogoArea::paintEvent(QPaintEvent *event)
{
    QMdiArea::paintEvent(event);
    paintLogo(*viewport(), *event);
}

WelcomeArea::WelcomeArea(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(white);
}

void WelcomeArea::paintEvent(QPaintEvent *event)
{
    paintLogo(*this, *event);
}
