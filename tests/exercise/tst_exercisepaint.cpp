// Growing the exercise window paints each of its parts once: a second pass would double the
// time a classroom computer takes to show the exercise at its new size. Every letter of a tile
// and of the answer is drawn as itself.
#include "exercisefixture.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

namespace {
class PaintCounter : public QObject
{
public:
    QHash<QObject *, int> paints;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};
// Glyphs drawn for the text: fewer than its characters when letters are joined.
qsizetype glyphCount(const QList<QGlyphRun> &runs)
{
    qsizetype count = 0;
    for (const QGlyphRun &run : runs)
        count += run.glyphIndexes().size();
    return count;
}

qsizetype glyphCount(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return glyphCount(layout.glyphRuns());
}
} // namespace

class tst_ExercisePaint : public QObject
{
    Q_OBJECT
private slots:
    void oncePerResize_data();
    void oncePerResize();
    void lettersNeverJoined();
};

void tst_ExercisePaint::oncePerResize_data()
{
    QTest::addColumn<QSize>("to");
    QTest::newRow("larger") << QSize(1920, 1031);
    QTest::newRow("smaller") << QSize(400, 300);
}

void tst_ExercisePaint::oncePerResize()
{
    QFETCH(QSize, to);
    ExerciseFixture f({"Le petit chat gris dort sur le lit de Papa."});
    frmSac2Mot &w = f.open(0, true);
    const QList<WordTile *> tiles = w.findChildren<WordTile *>();
    QList<WordTile *> shown;
    for (WordTile *tile : tiles) {
        if (tile->isVisible())
            shown.append(tile);
    }
    QVERIFY(shown.size() >= 9);
    QTRY_VERIFY(!w.testAttribute(Qt::WA_PendingUpdate));

    PaintCounter counter;
    w.installEventFilter(&counter);
    for (WordTile *tile : std::as_const(shown))
        tile->installEventFilter(&counter);
    w.resize(to);
    QTRY_VERIFY(counter.paints.value(&w) > 0);
    // Whatever the paint left for later is posted: a few turns deliver it.
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints.value(&w), 1);
    for (WordTile *tile : std::as_const(shown))
        QVERIFY2(counter.paints.value(tile) == 1,
                 qPrintable(QStringLiteral("%1 painted %2 times")
                                .arg(tile->objectName()).arg(counter.paints.value(tile))));
}

void tst_ExercisePaint::lettersNeverJoined()
{
    ExerciseFixture f({"Ces fleurs offertes affichent l'effort."});
    frmSac2Mot &w = f.open();
    w.TexteResultat_DragDrop(0, 0, 0);
    w.TexteResultat_DragDrop(1, 0, 0);
    const QString text = QStringLiteral("fleurs offertes affichent l'effort.");
    // In a family that joins f with f, i and l (DejaVu Serif does), as the program's own fonts
    // may on another computer.
    const QString joining = QStringLiteral("DejaVu Serif");
    QVERIFY(glyphCount(text, QFont(joining)) < text.size());
    for (QWidget *shown : {static_cast<QWidget *>(tileAt(w, 1)),
                           static_cast<QWidget *>(label(w, "TexteResultat"))}) {
        QFont font = shown->font();
        font.setFamily(joining);
        QCOMPARE(glyphCount(text, font), text.size());
        // A word highlighted, as the read-back shows the answer.
        QTextCharFormat highlight;
        highlight.setBackground(QColor(0xff, 0xe1, 0x4d));
        QTextLayout layout(text, font);
        layout.setFormats({QTextLayout::FormatRange{0, 6, highlight}});
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QCOMPARE(glyphCount(layout.glyphRuns()), text.size());
    }
}

QTEST_MAIN(tst_ExercisePaint)
#include "tst_exercisepaint.moc"
