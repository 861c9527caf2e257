#pragma once
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// A pupil's picture drawn large from the colour emoji font, centred in a square.
namespace EmojiPicture {
// The square's side in device-independent pixels; `ratio` is the screen's pixel ratio.
QPixmap pixmap(const QString &emoji, int side, qreal ratio = 1.0);
void draw(QPainter &painter, const QRectF &square, const QString &emoji);
}
