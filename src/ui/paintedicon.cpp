/*
 * Builds a QIcon whose pictures are painted on demand by a drawing function instead of being
 * loaded. pixmap and paint both end in scaledPixmap, which works in device pixels. It looks for a
 * matching picture in a small cache, draws one on a transparent pixmap when none is found, and
 * lets Qt grey or highlight it for the disabled and selected modes. A second drawing, when given,
 * serves the On state, and an optional validity function can make the icon null.
 */
#include "paintedicon.h"

#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {
class PaintedIconEngine : public QIconEngine
{
public:
    PaintedIconEngine(IconDrawing draw, IconDrawing on, QList<QSize> sizes, int keptUpTo,
                      std::function<bool()> valid)
        : m_draw(std::move(draw))
        , m_drawOn(std::move(on))
        , m_sizes(std::move(sizes))
        , m_keptUpTo(keptUpTo)
        , m_valid(std::move(valid))
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // A 16×16 request at scale 2 is drawn as 32×32 device pixels.
        const QSize drawn = (QSizeF(size) * scale).toSize();
        if (drawn.isEmpty() || isNull())
            return {};
        const bool on = state == QIcon::On && m_drawOn;
        // The On flag takes the top bit, the width starts at bit 32 and the height fills the low
        // 32 bits: a 24×24 On picture has the key 2^63 + 24·2^32 + 24.
        const quint64 key = (quint64(on) << 63) | (quint64(drawn.width()) << 32)
                            | quint64(drawn.height());
        QPixmap picture;
        for (const auto &[kept, pixmap] : std::as_const(m_kept)) {
            if (kept == key)
                picture = pixmap;
        }
        if (picture.isNull()) {
            picture = QPixmap(drawn);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            (on ? m_drawOn : m_draw)(painter, drawn);
            painter.end();
            // Only pictures no larger than keptUpTo on both sides are kept; larger ones are
            // redrawn on every request.
            if (drawn.width() <= m_keptUpTo && drawn.height() <= m_keptUpTo)
                m_kept.append({key, picture});
        }
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            // Greyed or highlighted as the style draws any icon in that state.
            picture = QIcon(picture).pixmap(drawn, mode);
        }
        // The ratio lets a picture of size·scale device pixels show at the requested logical size.
        picture.setDevicePixelRatio(scale);
        return picture;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_sizes; }
    QIconEngine *clone() const override
    {
        // A clone starts with an empty cache.
        return new PaintedIconEngine(m_draw, m_drawOn, m_sizes, m_keptUpTo, m_valid);
    }
    QString key() const override { return QStringLiteral("PaintedIconEngine"); }
    // Without a validity function the icon is never null.
    bool isNull() override { return m_valid && !m_valid(); }

private:
    IconDrawing m_draw;
    IconDrawing m_drawOn;
    QList<QSize> m_sizes;
    int m_keptUpTo;
    std::function<bool()> m_valid;
    // A few sizes, read in order: a hash table's code, run at start, would weigh more.
    QList<std::pair<quint64, QPixmap>> m_kept;
};
} // namespace

QIcon paintedIcon(IconDrawing draw, const QList<QSize> &sizes, int keptUpTo, IconDrawing on,
                  std::function<bool()> valid)
{
    return QIcon(new PaintedIconEngine(std::move(draw), std::move(on), sizes, keptUpTo,
                                       std::move(valid)));
}
