/*
 * Builds one pupil's report and paints it on a paged device. The constructor keeps the pupil's
 * exercises of the period in start order and the most frequent wrong words, while the chart gets
 * every exercise. paint() makes a Sheet that holds the painter, the page size, the millimetre unit
 * and the fonts, and that widens m_bounds with each text or chart drawn. The heading, chart, words
 * and table are painted in that order, each starting at the y the previous one returns. Only
 * paintTable turns pages, and m_pages and m_bounds are reset at the start of every paint.
 */
#include "pupilreport.h"

#include "recordformat.h"
#include "recordtext.h"
#include "summarymodels.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {
// The constructor cuts m_words to this many, and paintWords sets them in two columns, so eight
// words take four rows.
constexpr int MaxWords = 8; // the words listed: the most frequent ones

const QColor FaintColour(0x80, 0x80, 0x80); // an exercise without a mark
const QColor TableRuleColour(0xc8, 0xc8, 0xc8);
const QColor ShadeColour(0xf0, 0xf0, 0xf0);

// Starts from the application's default font so the family follows the platform; only the size and
// the weight change.
QFont font(qreal points, bool bold = false)
{
    QFont f = QGuiApplication::font();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The columns of the summary's table that the report prints, and each one's share of the
// page's width.
struct Column {
    ExerciseTableModel::Column column;
    qreal share;
};
// The shares add up to exactly 1.00 (0.21+0.16+0.14+0.14+0.19+0.16), so the row lambda's columns,
// laid left to right at share × page width, fill the page; on a 180 mm wide page the date column
// gets 37.8 mm.
const Column Columns[] = {{ExerciseTableModel::DateColumn, 0.21},       {ExerciseTableModel::SentencesColumn, 0.16},
                          {ExerciseTableModel::MarkColumn, 0.14},       {ExerciseTableModel::TimeSpentColumn, 0.14},
                          {ExerciseTableModel::WrongDropsColumn, 0.19}, {ExerciseTableModel::HintsColumn, 0.16}};

QString cellText(const ExerciseSummary &e, ExerciseTableModel::Column column)
{
    const QString text = ExerciseTableModel::text(e, column);
    // An exercise without a mark shows "non terminé" in the mark column; every other cell is the
    // table model's own text.
    return column == ExerciseTableModel::MarkColumn && !e.mark ? QStringLiteral("non terminé") : text;
}
}

// A page being painted: its size and units, the fonts of the report, and every place drawn on.
class PupilReport::Sheet
{
public:
    // mm is device units per millimetre from the logical horizontal DPI: at 300 dpi one millimetre
    // is about 11.81 units.
    Sheet(QPagedPaintDevice &device, QRectF &bounds)
        : device(device)
        , mm(device.logicalDpiX() / 25.4)
        , page(0, 0, device.width(), device.height())
        , lineHeight(QFontMetricsF(normalFont, &device).height() * 1.3)
        , m_bounds(bounds)
    {
    }

    // m_bounds is null at the start of each paint, so the first rectangle is taken as it is and
    // later ones widen it.
    void drew(const QRectF &r) { m_bounds = m_bounds.isNull() ? r : m_bounds.united(r); }
    // A text in a box, cut short with "…" when the box is too narrow.
    void text(const QRectF &box, const QString &s, int flags = Qt::AlignLeft | Qt::AlignVCenter)
    {
        // elidedText takes an int width, so the fraction of the box's width is dropped before
        // eliding.
        const QString shown = painter.fontMetrics().elidedText(s, Qt::ElideRight, int(box.width()));
        QRectF used;
        // The rectangle drawText reports is what the text covers, so the bounds follow the glyphs
        // rather than the whole box.
        painter.drawText(box, flags | Qt::TextSingleLine, shown, &used);
        drew(used);
    }
    // A line of text across the page; returns where the next one goes.
    qreal line(qreal y, const QFont &f, const QString &s)
    {
        painter.setFont(f);
        // Every line is the full page width and one lineHeight tall whatever font is set, which is
        // why paintHeading sizes the larger title itself.
        text(QRectF(0, y, page.width(), lineHeight), s);
        return y + lineHeight;
    }

    QPainter painter;
    QPagedPaintDevice &device;
    const QFont titleFont = font(18, true);
    const QFont normalFont = font(11);
    const QFont headingFont = font(11, true);
    const QFont tableFont = font(9.5);
    const QFont tableHeadFont = font(9, true);
    const QFont footFont = font(8);
    const qreal mm;
    const QRectF page;
    // Computed from normalFont in the constructor, which works only because normalFont is declared
    // above it and members are initialised in declaration order.
    const qreal lineHeight;

private:
    // Refers to the report's own m_bounds, so a Sheet must not outlive the PupilReport that made
    // it.
    QRectF &m_bounds;
};

PupilReport::PupilReport(const std::vector<ExerciseSummary> &all, const QString &pupil,
                         const QDate &from, const QDate &to)
    : m_pupil(pupil)
    , m_from(from)
    , m_to(to)
    , m_chart(all, from, to, pupil, QStringLiteral("Notes de ") + pupil)
{
    SummaryFilter period;
    period.from = from;
    period.to = to;
    period.pupil = pupil;
    for (const ExerciseSummary &e : all) {
        if (period.accepts(e))
            m_exercises.push_back(e);
    }
    // stable_sort keeps the input order of exercises with the same start.
    std::stable_sort(m_exercises.begin(), m_exercises.end(),
                     [](const ExerciseSummary &a, const ExerciseSummary &b) { return a.start < b.start; });
    // Counted from the pupil's exercises of the period only, not from `all`.
    m_words = Summary::wrongWords(m_exercises);
    if (m_words.size() > std::size_t(MaxWords))
        m_words.resize(MaxWords);
}

// Both dates valid gives "le …" when they are equal and "du … au …" otherwise; one valid date
// gives an open-ended text; neither gives "de tous les journaux".
QString PupilReport::periodText(const QDate &from, const QDate &to)
{
    using RecordText::day;
    if (from.isValid() && to.isValid())
        return from == to ? QStringLiteral("le %1").arg(day(from))
                          : QStringLiteral("du %1 au %2").arg(day(from), day(to));
    if (from.isValid())
        return QStringLiteral("depuis le %1").arg(day(from));
    if (to.isValid())
        return QStringLiteral("jusqu'au %1").arg(day(to));
    return QStringLiteral("de tous les journaux");
}

QString PupilReport::documentName() const
{
    QString name = QStringLiteral("Bilan ") + m_pupil;
    // The dates join the name only when both bounds are valid; otherwise it is just "Bilan " and
    // the pupil.
    if (m_from.isValid() && m_to.isValid())
        name += QStringLiteral(" %1 au %2").arg(RecordFormat::isoDay(m_from), RecordFormat::isoDay(m_to));
    return name;
}

bool PupilReport::paint(QPagedPaintDevice &device)
{
    // Reset before the Sheet is made so the page count and bounds describe this paint alone; when
    // begin() fails they stay at zero and null.
    m_pages = 0;
    m_bounds = QRectF();
    Sheet sheet(device, m_bounds);
    if (!sheet.painter.begin(&device))
        return false;
    sheet.painter.setRenderHint(QPainter::Antialiasing);

    // The first page: who, when, the figures, the chart and the words; the table follows.
    qreal y = paintHeading(sheet);
    // The chart is 75 mm tall across the page's width.
    const QRectF chart(0, y, sheet.page.width(), 75 * sheet.mm);
    m_chart.paint(sheet.painter, chart, font(8), sheet.mm);
    // The chart's whole rectangle is counted in the bounds, since its own paint reports nothing.
    sheet.drew(chart);
    y = paintWords(sheet, chart.bottom() + 5 * sheet.mm);
    // paint() returns true only when both the table's pages and the painter's end succeed.
    return paintTable(sheet, sheet.line(y, sheet.headingFont, QStringLiteral("Les exercices"))) && sheet.painter.end();
}

QString PupilReport::figures() const
{
    if (m_exercises.empty())
        return QStringLiteral("Aucun exercice sur cette période.");
    // Sentences and time are summed over all exercises, but the average only over marked ones:
    // marks 12 and 15 with one unfinished exercise give 27 / 2 = 13.5.
    int marked = 0, sentences = 0;
    double sum = 0;
    qint64 spent = 0;
    for (const ExerciseSummary &e : m_exercises) {
        sentences += e.sentencesPlayed;
        spent += e.timeSpent();
        if (e.mark) {
            sum += *e.mark;
            ++marked;
        }
    }
    // The suffix goes on only for counts above one, so 0 and 1 stay singular; %4 appears twice so
    // "phrase" and "jouée" agree.
    const QString plural = QStringLiteral("s");
    QString text = QStringLiteral("%1 exercice%2, %3 phrase%4 jouée%4, temps passé %5")
                       .arg(m_exercises.size())
                       .arg(m_exercises.size() > 1 ? plural : QString())
                       .arg(sentences)
                       .arg(sentences > 1 ? plural : QString())
                       .arg(Summary::duration(spent));
    if (marked > 0)
        return text + QStringLiteral(", moyenne %1 sur 20.").arg(RecordText::average(sum / marked));
    return text + QLatin1Char('.');
}

qreal PupilReport::paintHeading(Sheet &sheet) const
{
    sheet.painter.setFont(sheet.titleFont);
    // The title's line is 1.2 times its font's height; the two normal lines follow, then a 3 mm
    // gap before the chart.
    const qreal titleHeight = sheet.painter.fontMetrics().height() * 1.2;
    sheet.text(QRectF(0, 0, sheet.page.width(), titleHeight), QStringLiteral("Bilan de ") + m_pupil);
    qreal y = sheet.line(titleHeight, sheet.normalFont, QStringLiteral("Exercices ") + periodText(m_from, m_to));
    return sheet.line(y, sheet.normalFont, figures()) + 3 * sheet.mm;
}

qreal PupilReport::paintWords(Sheet &sheet, qreal y) const
{
    y = sheet.line(y, sheet.headingFont, QStringLiteral("Mots le plus souvent mal placés"));
    // With no words the loop below draws nothing and rows is 0, so only this line and the 5 mm gap
    // are added.
    if (m_words.empty())
        y = sheet.line(y, sheet.normalFont, QStringLiteral("Aucun mot mal placé sur cette période."));
    // Two columns, so that the table starts on the first page.
    sheet.painter.setFont(sheet.normalFont);
    // Rows are rounded up: five words give three rows, words 0–2 on the left and 3–4 on the right.
    const int rows = (int(m_words.size()) + 1) / 2;
    const qreal half = sheet.page.width() / 2;
    for (int i = 0; i < int(m_words.size()); ++i) {
        const WrongWordCount &w = m_words[std::size_t(i)];
        // A word with no expected word shows "?" in its place.
        const QString line = QStringLiteral("« %1 » au lieu de « %2 » : %3 fois")
                                 .arg(w.dropped, w.expected.isEmpty() ? QStringLiteral("?") : w.expected)
                                 .arg(w.count);
        const qreal top = y + (i < rows ? i : i - rows) * sheet.lineHeight;
        // Each column is half the page less 2 mm, so a long line in the left column is elided
        // before it reaches the right one.
        sheet.text(QRectF(i < rows ? 0 : half, top, half - 2 * sheet.mm, sheet.lineHeight), line);
    }
    return y + rows * sheet.lineHeight + 5 * sheet.mm;
}

// The table, as many rows a page as fit above the foot; its head again on each page.
bool PupilReport::paintTable(Sheet &sheet, qreal y)
{
    QPainter &painter = sheet.painter;
    const qreal mm = sheet.mm;
    const qreal width = sheet.page.width();
    const qreal rowHeight = QFontMetricsF(sheet.tableFont, &sheet.device).height() * 1.45;
    const qreal headHeight = QFontMetricsF(sheet.tableHeadFont, &sheet.device).height() * 1.6;
    // The foot's band is the foot font's height plus 2 mm; the table must end above it.
    const qreal footHeight = QFontMetricsF(sheet.footFont, &sheet.device).height() + 2 * mm;
    const qreal tableBottom = sheet.page.bottom() - footHeight;
    // At least one row a page, so pagination always moves forward even when the head barely fits:
    // with 270 to the foot, a top at 100, an 8-unit head and 6-unit rows, 27 rows fit.
    const auto perPage = [&](qreal top) { return std::max(1, int((tableBottom - top - headHeight) / rowHeight)); };
    const int count = int(m_exercises.size());
    const int firstRows = count == 0 ? 0 : std::min(count, perPage(y));
    const int laterRows = perPage(0);
    // The first page takes firstRows and each later page laterRows, rounded up: 60 exercises with
    // 20 and 35 give 1 + (40 + 34) / 35 = 3 pages.
    const int pages = 1 + (count > firstRows ? (count - firstRows + laterRows - 1) / laterRows : 0);

    // One row of the table: the head's titles, or an exercise's cells.
    const auto row = [&](qreal top, qreal height, const auto &cellOf) {
        qreal x = 0;
        for (const Column &c : Columns) {
            const qreal w = c.share * width;
            // Only the date column is left-aligned; the others are centred.
            const bool first = c.column == Columns[0].column;
            sheet.text(QRectF(x + mm, top, w - 2 * mm, height), cellOf(c.column),
                       (first ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
            x += w;
        }
    };
    const auto foot = [&](int number) {
        painter.setFont(sheet.footFont);
        painter.setPen(Qt::black);
        // The foot's text sits 2 mm below the table's bottom, and the rule is drawn 1 mm above
        // that text.
        const QRectF box(0, sheet.page.bottom() - footHeight + 2 * mm, width, footHeight - 2 * mm);
        const QString pageText = QStringLiteral("Page %1 sur %2").arg(number).arg(pages);
        // The page number's width is kept free on the right, so the name and period elide before
        // running into it.
        const qreal pageWidth = painter.fontMetrics().horizontalAdvance(pageText) + 2 * mm;
        sheet.text(box.adjusted(0, 0, -pageWidth, 0),
                   QStringLiteral("Bilan de %1, exercices %2").arg(m_pupil, periodText(m_from, m_to)));
        sheet.text(box, pageText, Qt::AlignRight | Qt::AlignVCenter);
        painter.setPen(TableRuleColour);
        painter.drawLine(QPointF(0, box.top() - mm), QPointF(width, box.top() - mm));
    };

    // With no exercises there is one page: this line and the foot, with no table head.
    if (count == 0)
        sheet.line(y, sheet.normalFont, QStringLiteral("Aucun exercice sur cette période."));
    std::size_t next = 0;
    for (int number = 1; number <= pages; ++number) {
        if (number > 1) {
            // A failed page turn stops the report with false; m_pages then counts only the pages
            // begun.
            if (!sheet.device.newPage())
                return false;
            y = 0;
        }
        ++m_pages;
        if (next < m_exercises.size()) {
            painter.fillRect(QRectF(0, y, width, headHeight), ShadeColour);
            painter.setFont(sheet.tableHeadFont);
            painter.setPen(Qt::black);
            row(y, headHeight, [](ExerciseTableModel::Column c) { return ExerciseTableModel::title(c); });
            qreal top = y + headHeight;
            painter.setFont(sheet.tableFont);
            const int rows = number == 1 ? firstRows : laterRows;
            for (int r = 0; r < rows && next < m_exercises.size(); ++r, ++next) {
                const ExerciseSummary &e = m_exercises[next];
                // The shading alternates within each page, because r starts at 0 on every page.
                if (r % 2 == 1)
                    painter.fillRect(QRectF(0, top, width, rowHeight), ShadeColour);
                // Unmarked exercises are written in grey; the pen stays set for every cell of that
                // row.
                painter.setPen(e.mark ? Qt::black : FaintColour);
                row(top, rowHeight, [&e](ExerciseTableModel::Column c) { return cellText(e, c); });
                top += rowHeight;
            }
        }
        foot(number);
    }
    return true;
}
