/*
 * Draws an emoji centred in a square, with a colour emoji font sized to the square, and wraps that
 * drawing in a transparent pixmap with enough device pixels for the screen's ratio.
 */
#include "emojipicture.h"

#include <QFont>
#include <QPainter>

namespace EmojiPicture {
void draw(QPainter &painter, const QRectF &square, const QString &emoji)
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    // The font's glyphs fill about four fifths of their em square.
    font.setPixelSize(std::max(1, int(square.height() * 0.8)));
    painter.save();
    painter.setFont(font);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawText(square, Qt::AlignCenter, emoji);
    painter.restore();
}

QPixmap pixmap(const QString &emoji, int side, qreal ratio)
{
    // Side 48 at ratio 2 makes a 96 by 96 pixmap that is drawn on as a 48 by 48 square.
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter, QRectF(0, 0, side, side), emoji);
    return picture;
}
}
