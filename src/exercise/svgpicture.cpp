/*
 * Draws an SVG resource as a widget, with no cached image. Each paint renders the picture at
 * drawnSize() inside the damaged region. When an opaque colour is set, that colour fills the part
 * of the region the picture does not cover.
 */
#include "svgpicture.h"

#include <QPaintEvent>
#include <QPainter>

SvgPicture::SvgPicture(const QString &resource, QWidget *parent)
    : QWidget(parent)
    , m_drawing(resource)
{
}

void SvgPicture::setPictureSize(QSize size)
{
    // An unchanged size skips the repaint.
    if (size == m_pictureSize)
        return;
    m_pictureSize = size;
    update();
}

void SvgPicture::setOpaqueBackground(const QColor &color)
{
    m_background = color;
    // With a valid colour Qt skips painting what lies beneath, so every pixel must be painted in
    // paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent, color.isValid());
    update();
}

QSize SvgPicture::drawnSize() const
{
    return m_pictureSize.isEmpty() ? size() : m_pictureSize;
}

void SvgPicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_background.isValid()) {
        // A picture that could not be read covers nothing: the background goes everywhere.
        const QRegion around = m_drawing.isValid()
                                   ? event->region() - QRect(QPoint(0, 0), drawnSize())
                                   : event->region();
        for (const QRect &rect : around)
            painter.fillRect(rect, m_background);
    }
    // The clip keeps rendering to the damaged region, so a small repaint stays cheap.
    painter.setClipRegion(event->region());
    m_drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawnSize())));
}

#include "moc_svgpicture.cpp"
