/*
 * Draws the playing pupil's badge as a child of the exercise widget. The constructor sets the
 * accessible name and tooltip, lets mouse events through and watches the exercise widget, so that
 * place() maps the scene's logo corner onto the exercise's current size after every resize.
 * paintEvent draws a rounded frame, then the picture as a square as tall as the frame less a
 * 5-pixel margin on each side, then the name beside it, shrunk and then elided to fit.
 */
#include "pupilbadge.h"

#include "emojipicture.h"

#include "exercise/scenescale.h"

#include <QEvent>
#include <QPainter>

namespace {
// The scene's logo corner, in twips of the designed scene: the badge takes the logo's place.
constexpr QRect LogoCorner(45, 45, 2820, 1560);
}

PupilBadge::PupilBadge(const Pupil &pupil, QWidget *exercise)
    : QWidget(exercise)
    , m_pupil(pupil)
{
    setObjectName(QStringLiteral("eleveQuiJoue"));
    setAccessibleName(QStringLiteral("Élève : %1").arg(pupil.name));
    setToolTip(pupil.name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The exercise's resize events reach eventFilter, which calls place() again so the badge keeps
    // covering the logo corner at any window size.
    exercise->installEventFilter(this);
    place();
    show();
}

bool PupilBadge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void PupilBadge::place()
{
    // raise() keeps the badge above the scene's other children once it has been moved.
    setGeometry(SceneScale::fitting(parentWidget()->size()).toWindow(LogoCorner));
    raise();
}

void PupilBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 10, 10);
    const qreal side = box.height() - 10;
    EmojiPicture::draw(painter, QRectF(box.left() + 5, box.top() + 5, side, side), m_pupil.picture);
    QFont font(QStringLiteral("Andika"));
    font.setPixelSize(std::max(10, int(box.height() * 0.3)));
    const QRectF nameBox(box.left() + side + 12, box.top(), box.width() - side - 18, box.height());
    // The size drops one pixel at a time and stops at 9; a name still too wide at 9 is cut with an
    // ellipsis by elidedText below.
    while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(m_pupil.name) > nameBox.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(m_pupil.name, Qt::ElideRight, nameBox.width()));
}

#include "moc_pupilbadge.cpp"
