/*
 * Turns exercise summaries into a chart of marks out of 20: the class average per day or per week,
 * and optionally one pupil's marks and averages, within a date range. The constructor computes
 * everything once: the time span, whether buckets are weekly, and whether the axis counts hours.
 * ticks picks axis labels that fit a width, description puts the series into words, and paint lays
 * out title, legend, grid, ticks and lines in millimetre units. The other methods only read what
 * the constructor stored.
 */
#include "markchart.h"

#include "recordformat.h"
#include "recordtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Seconds in a day; times here are counts of seconds.
constexpr qint64 Day = 86400;
// Over more than two months a point a day is noise: the averages go by weeks.
constexpr qint64 WeeklyAfterDays = 62;
// The class average's own dots only while they stay apart.
constexpr std::size_t MaxAverageDots = 40;
// Marks 0 and 20 a little inside the plot, so that their dots show whole.
constexpr double MarkMargin = 0.8;

const QColor ClassColour(40, 90, 170);
const QColor PupilColour(205, 95, 0);
const QColor RuleColour(205, 205, 205);
const QColor TextColour(20, 20, 20);

// Julian day, or the Monday of its week (Julian day 0 was a Monday).
qint64 bucketOf(qint64 when, bool weekly)
{
    // Example: day 10, weekly, gives 10 - 3 = 7.
    qint64 day = when / Day;
    if (weekly)
        day -= day % 7;
    return day;
}

// Running sums of marks and times; averages divides them by count, which is at least 1 for every
// bucket created.
struct Bucket {
    double marks = 0;
    double when = 0;
    int count = 0;
};

// A point per day (or week) at the mean time of its marks, so that it stays among them
// whatever the span drawn.
std::vector<MarkChart::Point> averages(const std::map<qint64, Bucket> &buckets)
{
    // The map is ordered by bucket key, so the points come out in time order. Example: marks 12
    // and 16 at times 100 and 300 give the point (200, 14).
    std::vector<MarkChart::Point> out;
    out.reserve(buckets.size());
    for (const auto &[day, b] : buckets)
        out.push_back({qint64(std::llround(b.when / b.count)), b.marks / b.count});
    return out;
}

}

MarkChart::MarkChart(const std::vector<ExerciseSummary> &exercises, const QDate &from, const QDate &to,
                     const std::optional<QString> &pupil, const QString &pupilLabel)
    : m_from(from)
    , m_to(to)
{
    SummaryFilter within;
    within.from = from;
    within.to = to;
    // Only marked exercises that the filter accepts count, and both passes use this same test.
    const auto counts = [&within](const ExerciseSummary &e) { return e.mark && within.accepts(e); };
    qint64 lo = 0, hi = 0;
    bool any = false;
    for (const ExerciseSummary &e : exercises) {
        if (!counts(e))
            continue;
        // The first counted exercise sets both lo and hi.
        lo = any ? std::min(lo, e.end) : e.end;
        hi = any ? std::max(hi, e.end) : e.end;
        any = true;
    }
    // With no counted mark, the chart keeps no series and no span.
    if (!any)
        return;

    const bool bounded = from.isValid() && to.isValid() && from <= to;
    // Example: from the 1st of September to the 1st of December is 91 days, more than 62, so the
    // averages go by week.
    const qint64 spanDays = bounded ? from.daysTo(to) : hi / Day - lo / Day;
    m_weekly = spanDays > WeeklyAfterDays;
    // A range of at least two chosen days spans those dates themselves, with 0 passed for from and
    // a full Day for to.
    if (bounded && spanDays >= 2) {
        m_first = RecordFormat::localSeconds(from, 0);
        m_last = RecordFormat::localSeconds(to, int(Day));
    } else if (hi - lo > 2 * Day) {
        m_first = lo / Day * Day;
        m_last = (hi / Day + 1) * Day;
    } else {
        // Hours within a day or two; a single exercise still gets a readable span around it.
        const qint64 margin = std::max<qint64>((hi - lo) / 40, 3600);
        m_first = lo - margin;
        m_last = hi + margin;
        m_hours = true;
    }

    // Both maps use the same bucket keys: everyone gets every counted mark, theirs only the chosen
    // pupil's.
    std::map<qint64, Bucket> everyone, theirs;
    Series marks;
    marks.kind = Series::Pupil;
    for (const ExerciseSummary &e : exercises) {
        if (!counts(e))
            continue;
        const qint64 bucket = bucketOf(e.end, m_weekly);
        Bucket &b = everyone[bucket];
        b.marks += *e.mark;
        b.when += double(e.end);
        ++b.count;
        if (pupil && e.pupil == *pupil) {
            Bucket &p = theirs[bucket];
            p.marks += *e.mark;
            p.when += double(e.end);
            ++p.count;
            // The pupil's dots are the individual marks, not averages.
            marks.dots.push_back({e.end, double(*e.mark)});
        }
    }
    Series average;
    average.kind = Series::ClassAverage;
    average.name = m_weekly ? QStringLiteral("Moyenne de la classe (par semaine)")
                            : QStringLiteral("Moyenne de la classe (par jour)");
    average.line = averages(everyone);
    // Past 40 days or weeks the class average is a line only, without dots.
    if (average.line.size() <= MaxAverageDots)
        average.dots = average.line;
    m_series.push_back(std::move(average));
    if (pupil) {
        // The label defaults to the pupil's name.
        marks.name = pupilLabel.isEmpty() ? *pupil : pupilLabel;
        // The exercises may come in any order; the stable sort keeps the input order among equal
        // times, and description takes the last dot as the latest mark.
        std::stable_sort(marks.dots.begin(), marks.dots.end(),
                         [](const Point &a, const Point &b) { return a.when < b.when; });
        marks.line = averages(theirs);
        m_series.push_back(std::move(marks));
    }
}

QString MarkChart::title() const
{
    return isEmpty() ? m_emptyText : QStringLiteral("Notes sur 20");
}

std::vector<MarkChart::Tick> MarkChart::ticks(qreal width, const QFontMetricsF &metrics) const
{
    std::vector<Tick> out;
    // No ticks when the chart is empty, the width is not positive or the span is not positive.
    if (isEmpty() || width <= 0 || m_last <= m_first)
        return out;
    const double span = double(m_last - m_first);
    const qreal gap = metrics.height() * 1.5;
    const auto label = [](qint64 when, const QString &format) {
        return RecordFormat::toDateTime(when).toString(format);
    };
    // A step fits when the labels it puts side by side keep a gap between them.
    const auto fits = [&](qint64 stepSeconds, const QString &sample) {
        // Example: width 400 over a 7-day span gives about 57 units per day, which must cover the
        // label's width plus 1.5 line heights.
        return width * double(stepSeconds) / span >= metrics.horizontalAdvance(sample) + gap;
    };

    if (m_hours) {
        const QString format = QStringLiteral("dd/MM HH:mm");
        const QString sample = label(m_first, format);
        // Steps in minutes; the smallest that fits wins, and a day is used when none fits.
        const qint64 steps[] = {15, 30, 60, 120, 180, 240, 360, 720, 1440};
        qint64 step = steps[std::size(steps) - 1] * 60;
        for (const qint64 minutes : steps) {
            if (fits(minutes * 60, sample)) {
                step = minutes * 60;
                break;
            }
        }
        // m_first is rounded up to a multiple of the step. Example: m_first 5000 with a one-hour
        // step gives a first tick at 7200.
        for (qint64 t = (m_first + step - 1) / step * step; t <= m_last; t += step)
            out.push_back({t, label(t, format)});
        return out;
    }

    // Days: ticks at midnight, each labelled with its day; none at the end, the next day's.
    const QString format = span > 400.0 * Day ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM");
    const QString sample = label(m_first, format);
    // The first midnight at or after m_first.
    const qint64 firstDay = m_first / Day + (m_first % Day != 0 ? 1 : 0);
    const qint64 endDay = (m_last - 1) / Day; // the last day a tick may fall on
    // The first step that fits wins. When even 14 days crowd the labels, the ticks fall back to
    // months.
    for (const int days : {1, 2, 3, 7, 14}) {
        if (!fits(days * Day, sample))
            continue;
        // Weeks start on Mondays (Julian day 0 was one).
        qint64 day = firstDay;
        // Steps of 7 and 14 start on a multiple of the step. Example: firstDay 10 with days 7
        // gives 10 + (7 - 3) % 7 = 14.
        if (days % 7 == 0)
            day += (days - day % days) % days;
        for (; day <= endDay; day += days)
            out.push_back({day * Day, label(day * Day, format)});
        return out;
    }
    // Months: their first day, every month or every few, counted from January.
    const QDate start = QDate::fromJulianDay(firstDay);
    for (const int months : {1, 2, 3, 6, 12}) {
        // 28 days is the shortest month, so the test takes the closest spacing a step can have. 12
        // months is taken even when it does not fit.
        if (!fits(months * 28 * Day, sample) && months != 12)
            continue;
        QDate d(start.year(), start.month(), 1);
        // The first day of a month on or after firstDay.
        if (d.toJulianDay() < firstDay)
            d = d.addMonths(1);
        // Aligns to months counted from January. Example: with months 3 only January, April, July
        // and October get ticks, so a start in March moves to April.
        while ((d.month() - 1) % months != 0)
            d = d.addMonths(1);
        for (; d.toJulianDay() <= endDay; d = d.addMonths(months))
            out.push_back({d.toJulianDay() * Day, label(d.toJulianDay() * Day, format)});
        return out;
    }
    return out;
}

QString MarkChart::description() const
{
    if (isEmpty())
        return m_emptyText + QLatin1Char('.');
    QString from, to;
    // The chosen dates are shown when both are set and the axis is in days; otherwise the computed
    // span bounds are shown.
    if (m_from.isValid() && m_to.isValid() && !m_hours) {
        from = RecordText::day(m_from);
        to = RecordText::day(m_to);
    } else {
        from = RecordText::day(m_first);
        to = RecordText::day(m_last);
    }
    QStringList parts;
    parts.append(from == to ? QStringLiteral("Notes sur 20, le %1.").arg(from)
                            : QStringLiteral("Notes sur 20, du %1 au %2.").arg(from, to));
    for (const Series &s : m_series) {
        // The pupil is described from the individual marks; the class from the averaged line,
        // since its dots may be left out past 40 points.
        const std::vector<Point> &points = s.kind == Series::Pupil ? s.dots : s.line;
        if (points.empty()) {
            parts.append(QStringLiteral("%1 : aucune note sur cette période.").arg(s.name));
            continue;
        }
        const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                     [](const Point &a, const Point &b) { return a.mark < b.mark; });
        const Point &lastPoint = points.back();
        if (s.kind == Series::Pupil) {
            double sum = 0;
            for (const Point &p : points)
                sum += p.mark;
            // The count, its plural, the mean of the marks, the lowest and highest, and the latest
            // mark with its day, which is the last dot after the sort by time.
            parts.append(QStringLiteral("%1 : %2 note%3, moyenne %4, de %5 à %6 ; dernière note %7 le %8.")
                             .arg(s.name)
                             .arg(points.size())
                             .arg(points.size() > 1 ? QStringLiteral("s") : QString())
                             .arg(RecordText::average(sum / double(points.size())), RecordText::mark(int(low->mark)),
                                  RecordText::mark(int(high->mark)), RecordText::mark(int(lastPoint.mark)),
                                  RecordText::day(lastPoint.when)));
        } else {
            const QString unit = m_weekly ? QStringLiteral("semaine") : QStringLiteral("jour");
            // The number of days or weeks with marks, the lowest and highest average, and the
            // latest average with its day.
            parts.append(QStringLiteral("%1 : %2 %3%4, de %5 à %6 ; %7 le %8.")
                             .arg(s.name)
                             .arg(points.size())
                             .arg(unit)
                             .arg(points.size() > 1 ? QStringLiteral("s") : QString())
                             .arg(RecordText::average(low->mark), RecordText::average(high->mark),
                                  RecordText::average(lastPoint.mark), RecordText::day(lastPoint.when)));
        }
    }
    return parts.join(QLatin1Char(' '));
}

// mm is device units per millimetre, so every size scales with it. Each return is matched by a
// restore of the save made just below.
void MarkChart::paint(QPainter &painter, const QRectF &area, const QFont &font, qreal mm) const
{
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont bold = font;
    bold.setBold(true);
    // Measured on the painter's device, so text sizes follow that device's resolution whether it
    // is a screen or a printer.
    const QFontMetricsF metrics(font, painter.device());
    const QFontMetricsF boldMetrics(bold, painter.device());
    const qreal textHeight = metrics.height();

    if (isEmpty()) {
        painter.setFont(bold);
        painter.setPen(TextColour);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
        painter.restore();
        return;
    }

    // The title, then the legend, on as many rows as the width needs.
    const QString heading = title();
    painter.setFont(bold);
    painter.setPen(TextColour);
    const qreal headingWidth = boldMetrics.horizontalAdvance(heading);
    painter.drawText(QRectF(area.left(), area.top(), headingWidth + mm, textHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, heading);
    painter.setFont(font);
    const qreal sample = 8 * mm;
    // The legend starts on the heading's row, 6 mm after it.
    qreal x = area.left() + headingWidth + 6 * mm;
    qreal rowTop = area.top();
    const auto seriesPen = [mm](const Series &s) {
        return s.kind == Series::ClassAverage ? QPen(ClassColour, 0.5 * mm, Qt::DashLine)
                                              : QPen(PupilColour, 0.45 * mm);
    };
    const qreal dotRadius = 0.8 * mm;
    for (const Series &s : m_series) {
        // A name is capped at half the width and elided to fit.
        const qreal nameWidth = std::min(metrics.horizontalAdvance(s.name), area.width() / 2);
        const qreal entryWidth = sample + 2 * mm + nameWidth;
        // Wraps to a new row when the entry would overflow, unless it already starts a row, so a
        // wide entry does not wrap again and again.
        if (x + entryWidth > area.right() && x > area.left()) {
            x = area.left();
            rowTop += textHeight * 1.2;
        }
        const qreal middle = rowTop + textHeight / 2;
        painter.setPen(seriesPen(s));
        painter.drawLine(QPointF(x, middle), QPointF(x + sample, middle));
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.kind == Series::ClassAverage ? ClassColour : PupilColour);
        painter.drawEllipse(QPointF(x + sample / 2, middle), dotRadius, dotRadius);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(TextColour);
        painter.drawText(QRectF(x + sample + 2 * mm, rowTop, nameWidth + mm, textHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(s.name, Qt::ElideRight, nameWidth));
        x += entryWidth + 6 * mm;
    }

    // Marks 0 to 20 upwards, time left to right.
    const qreal axisWidth = metrics.horizontalAdvance(QStringLiteral("20")) + 2 * mm;
    // The plot starts below the last legend row, whatever number of rows the legend took.
    const qreal top = rowTop + textHeight * 1.2 + 2 * mm;
    // Room is left for the mark labels on the left and for a row of tick labels below.
    const QRectF plot(area.left() + axisWidth, top, area.width() - axisWidth - 2 * mm,
                      area.bottom() - top - textHeight - 2.5 * mm);
    // Too small for a plot: only the title and the legend are drawn.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    const double span = double(m_last - m_first);
    // span is positive here, since the constructor always sets m_last after m_first.
    const auto px = [&](qint64 when) { return plot.left() + plot.width() * double(when - m_first) / span; };
    const auto py = [&](double mark) {
        // Example: with a height of 200, mark 0 sits about 7.4 above the bottom and mark 20 the
        // same distance below the top.
        return plot.bottom() - plot.height() * (mark + MarkMargin) / (20 + 2 * MarkMargin);
    };

    // A horizontal rule and a right-aligned label every 5 marks.
    for (int mark = 0; mark <= 20; mark += 5) {
        painter.setPen(QPen(RuleColour, 0.2 * mm));
        painter.drawLine(QPointF(plot.left(), py(mark)), QPointF(plot.right(), py(mark)));
        painter.setPen(TextColour);
        painter.drawText(QRectF(area.left(), py(mark) - textHeight / 2, axisWidth - mm, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, RecordText::mark(mark));
    }
    for (const Tick &tick : ticks(plot.width(), metrics)) {
        const qreal tx = px(tick.when);
        painter.setPen(QPen(RuleColour, 0.2 * mm));
        painter.drawLine(QPointF(tx, plot.top()), QPointF(tx, plot.bottom() + mm));
        const qreal w = metrics.horizontalAdvance(tick.label) + mm;
        // Labels near the edges are shifted so they stay inside the area.
        const qreal cx = std::clamp(tx, area.left() + w / 2, area.right() - w / 2);
        painter.setPen(TextColour);
        painter.drawText(QRectF(cx - w / 2, plot.bottom() + 1.5 * mm, w, textHeight), Qt::AlignCenter, tick.label);
    }

    // The class first, so that the pupil's marks are drawn over it.
    painter.save();
    // The clip is widened by a dot radius so dots on the plot's edge show whole, while lines
    // outside the plot are cut. It is intersected with the clip to the area.
    painter.setClipRect(plot.adjusted(-dotRadius, -dotRadius, dotRadius, dotRadius), Qt::IntersectClip);
    for (const Series &s : m_series) {
        // A line needs at least two points; a single point is shown only as a dot.
        if (s.line.size() > 1) {
            QPainterPath path(QPointF(px(s.line.front().when), py(s.line.front().mark)));
            for (const Point &p : s.line)
                path.lineTo(px(p.when), py(p.mark));
            painter.setPen(seriesPen(s));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
        // Class dots are 0.6 mm; the pupil's dots shrink to 0.5 mm past 120 marks.
        const qreal radius = s.kind == Series::ClassAverage ? 0.6 * mm : s.dots.size() > 120 ? 0.5 * mm : dotRadius;
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.kind == Series::ClassAverage ? ClassColour : PupilColour);
        for (const Point &p : s.dots)
            painter.drawEllipse(QPointF(px(p.when), py(p.mark)), radius, radius);
    }
    painter.restore();

    // The axes are drawn last, over the series.
    painter.setPen(QPen(TextColour, 0.25 * mm));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.restore();
}
