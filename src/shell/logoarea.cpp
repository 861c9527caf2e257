#include "logoarea.h"

#include "welcomepictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThreadPool>

#include <memory>
#include <utility>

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
    // The picture's pixels at the screen's density; a window shown on another screen draws its
    // logo in place.
    const qreal density = devicePixelRatio();
    m_drawnAhead = std::make_shared<DrawnAhead>();
    QThreadPool::globalInstance()->start([drawn = m_drawnAhead, density] {
        QImage image(LogoArea::LogoSize * density, QImage::Format_RGB32);
        image.setDevicePixelRatio(density);
        QPainter painter(&image);
        drawWelcomeLogo(painter, QRectF(QPointF(0, 0), QSizeF(LogoArea::LogoSize)));
        painter.end();
        drawn->image = std::move(image);
        drawn->ready.release();
    });
}

void WelcomeArea::paintEvent(QPaintEvent *event)
{
    if (m_drawnAhead) {
        m_drawnAhead->ready.acquire();
        const QImage ahead = std::exchange(m_drawnAhead, nullptr)->image;
        if (ahead.devicePixelRatio() == devicePixelRatioF()) {
            const QRect logo = LogoArea::logoRectIn(rect());
            if (event->rect().intersects(logo)) {
                QPainter painter(this);
                painter.setClipRect(event->rect());
                painter.drawImage(logo.topLeft(), ahead);
            }
            return;
        }
    }
    paintLogo(*this, *event);
}
