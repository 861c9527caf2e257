/*
 * Shows one MarkChart in a widget: setChart stores it, takes the accessible name and description
 * from its text, and schedules a repaint. paintEvent fills white and has the chart paint itself
 * inside small margins, with a focus frame when it has the focus.
 */
#include "markchartview.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

MarkChartView::MarkChartView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    // The whole rectangle is filled in paintEvent, so Qt needs not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setChart(MarkChart());
}

void MarkChartView::setChart(MarkChart chart)
{
    m_chart = std::move(chart);
    setAccessibleName(QStringLiteral("Courbe des notes : ") + m_chart.title());
    setAccessibleDescription(m_chart.description());
    update();
}

QSize MarkChartView::sizeHint() const
{
    return QSize(480, 260);
}

QSize MarkChartView::minimumSizeHint() const
{
    return QSize(200, 150);
}

void MarkChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Paper white whatever the theme: the chart's colours are chosen against it.
    painter.fillRect(rect(), Qt::white);
    // Millimetres from the logical DPI, so sizes follow the screen's scaling.
    const qreal mm = logicalDpiX() / 25.4;
    m_chart.paint(painter, QRectF(rect()).adjusted(8, 6, -8, -6), font(), mm);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = Qt::white;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

#include "moc_markchartview.cpp"
