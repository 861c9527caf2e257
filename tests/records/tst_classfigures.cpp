// The class's figures worked out from the records: each pupil's row and trend, the hardest
// sentences and who struggled with them, listens, and one exercise's lines read back.
#include "classfixture.h"

#include "records/classfigures.h"
#include "records/exercisereplay.h"
#include "records/recordreader.h"
#include "records/recordtext.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Reads the folder's record lines with RecordReader and hands them to Summary::exercises, which
// groups them into one summary per exercise. Every check below works on that grouped result and
// not on the raw lines.
std::vector<ExerciseSummary> exercisesIn(const QString &folder)
{
    return Summary::exercises(RecordReader::readFolder(folder).lines);
}

// Keeps the figures' order, so a whole ranking can be checked with a single QCOMPARE of the names.
QStringList names(const std::vector<PlayFigures> &figures)
{
    QStringList out;
    for (const PlayFigures &f : figures)
        out << f.name;
    return out;
}
}

class TestClassFigures : public QObject
{
    Q_OBJECT
private slots:
    void trend_data();
    void trend();
    void pupilsOfAClass();
    void hardestSentencesFirst();
    void replayedExercise();
};

// By these rows, fewer than three marks tell no trend, even 8 then 18. One low mark in the middle
// stays Steady, but the same drop as the last mark gives Down. A two-point rise over the period,
// 10 to 12, is Up, while swings of one point are Steady.
void TestClassFigures::trend_data()
{
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<Trend>("expected");
    QTest::newRow("none") << QList<int>{} << Trend::Unknown;
    QTest::newRow("two marks tell no trend") << QList<int>{8, 18} << Trend::Unknown;
    QTest::newRow("rising") << QList<int>{8, 10, 12, 14} << Trend::Up;
    QTest::newRow("falling") << QList<int>{18, 15, 12} << Trend::Down;
    QTest::newRow("two points up over the period") << QList<int>{10, 11, 12} << Trend::Up;
    QTest::newRow("swinging within two points") << QList<int>{12, 13, 12, 13, 12, 13} << Trend::Steady;
    QTest::newRow("one bad day in the middle") << QList<int>{15, 15, 4, 15, 15} << Trend::Steady;
    QTest::newRow("a bad end") << QList<int>{16, 16, 16, 16, 6} << Trend::Down;
    QTest::newRow("flat") << QList<int>{20, 20, 20} << Trend::Steady;
}

void TestClassFigures::trend()
{
    QFETCH(QList<int>, marks);
    QFETCH(Trend, expected);
    // ClassFigures::trend takes a std::vector, so the fetched QList is copied into one.
    QCOMPARE(ClassFigures::trend(std::vector<int>(marks.begin(), marks.end())), expected);
}

void TestClassFigures::pupilsOfAClass()
{
    // Each test gets an empty folder of its own that is removed when it ends, so no records from
    // another test are read.
    QTemporaryDir dir;
    ClassFixture c(dir.path());
    c.marks(QStringLiteral("Tom"), {9, 12, 15});
    c.marks(QStringLiteral("Léa"), {18, 17});
    // Léa leaves an exercise unfinished, after two sentences: counted, without a mark.
    c.exercise(QStringLiteral("Léa"), {{QStringLiteral("A.")}, {QStringLiteral("B.")}}, std::nullopt);
    // Marks written with no pupil's name. They make the nameless row, which the expected rows
    // below put last.
    c.marks(QString(), {10});
    c.marks(QStringLiteral("Zoé"), {14, 10, 6});

    // Léa's average is (18 + 17) / 2 = 17,5. Her unfinished exercise raises her exercise count to
    // 3 and her sentences by its two, but adds no mark.
    const std::vector<PupilFigures> pupils = ClassFigures::pupils(exercisesIn(dir.path()));
    QStringList rows;
    for (const PupilFigures &p : pupils) {
        // Each pupil becomes one '|'-joined string, so the whole table is compared at once. A
        // missing average or last mark shows as '-', and the trend shows as the enum's integer
        // value, so reordering Trend changes these rows.
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                    .arg(p.pupil)
                    .arg(p.exercises)
                    .arg(p.sentences)
                    .arg(p.average ? RecordText::average(*p.average) : QStringLiteral("-"))
                    .arg(p.lastMark ? QString::number(*p.lastMark) : QStringLiteral("-"))
                    .arg(int(p.trend))
                    .arg(p.timeSpent)
                    .arg(p.lastDay.toString(Qt::ISODate));
    }
    // Alphabetical, the lines without a name last. Each exercise line is 5 s apart.
    QCOMPARE(rows, (QStringList{
                       "Léa|3|4|17,5|17|0|55|2026-12-12",
                       "Tom|3|3|12,0|15|3|45|2026-12-09",
                       "Zoé|3|3|10,0|6|1|45|2026-12-15",
                       "|1|1|10,0|10|0|15|2026-12-12",
                   }));
}

void TestClassFigures::hardestSentencesFirst()
{
    QTemporaryDir dir;
    ClassFixture c(dir.path());
    const QString easy = QStringLiteral("Le chat dort.");
    const QString slow = QStringLiteral("Le train part à midi.");
    const QString hard = QStringLiteral("Les enfants jouent dans la cour.");
    const QString heard = QStringLiteral("Il pleut.");
    // Going by the figures checked below, the values after the sentence are wrong drops, hints,
    // listens and a timed-out flag. Tom's {slow, 1, 0, 0, true} is one wrong drop and one sentence
    // out of time.
    c.exercise(QStringLiteral("Tom"), {{hard, 3}, {easy}, {slow, 1, 0, 0, true}}, 12);
    c.exercise(QStringLiteral("Léa"), {{hard, 1, 1, 2}, {easy, 0, 0, 1}, {slow, 1, 2}}, 16);
    // Listening again once the sentence is done still counts for it.
    c.writer.setPupil(QStringLiteral("Inès"));
    c.line(JournalEvent::of(EventKind::ExerciseStart));
    c.line(JournalEvent::of(EventKind::Listened), heard);
    c.line(JournalEvent::rightDrop(QStringLiteral("Il"), QStringLiteral("Il")), heard);
    c.line(JournalEvent::sentenceEnd(0), heard);
    c.line(JournalEvent::of(EventKind::Listened), heard);
    c.line(JournalEvent::mark(QStringLiteral("20")));
    // Left halfway: not a play of that sentence.
    c.exercise(QStringLiteral("Inès"), {{easy}}, std::nullopt);
    // A third Inès exercise quits with two wrong drops on the easy sentence and never ends it.
    // Those drops are not counted: the easy sentence stays at 0 wrong drops.
    c.writer.setPupil(QStringLiteral("Inès"));
    c.line(JournalEvent::of(EventKind::ExerciseStart));
    c.line(JournalEvent::wrongDrop(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("Le")), easy);
    c.line(JournalEvent::wrongDrop(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("Le")), easy);
    c.line(JournalEvent::of(EventKind::ExerciseQuit));

    const std::vector<ExerciseSummary> exercises = exercisesIn(dir.path());
    // Five exercises, in the order written: Tom's, Léa's, and the three of Inès.
    QCOMPARE(exercises.size(), std::size_t(5));
    // Listens, per exercise.
    QCOMPARE(exercises[0].listens, 0);
    // Léa's 3 listens are the 2 on the hard sentence plus 1 on the easy one. Inès's 2 include the
    // listen written after sentenceEnd.
    QCOMPARE(exercises[1].listens, 3);
    QCOMPARE(exercises[2].listens, 2);

    // Two wrong drops a time for the hard one, one for the slow one; the heard one and the easy
    // one make none, and listens set them apart.
    const std::vector<PlayFigures> sentences = ClassFigures::hardSentences(exercises);
    // The ranking is by wrong drops per play: hard (3 + 1) / 2 = 2, then slow (1 + 1) / 2 = 1.
    // Heard and easy both have 0, and heard's 2 listens put it ahead of easy's 1.
    QCOMPARE(names(sentences), (QStringList{hard, slow, heard, easy}));
    const PlayFigures &h = sentences[0];
    QCOMPARE(h.played, 2);
    QCOMPARE(h.wrongDrops, 4);
    QCOMPARE(h.hints, 1);
    QCOMPARE(h.listens, 2);
    QCOMPARE(sentences[1].timedOut, 1);
    QCOMPARE(sentences[1].hints, 2);
    QCOMPARE(sentences[2].listens, 2);
    // The easy sentence's 3 plays are Tom's, Léa's and the one in Inès's unmarked exercise; the
    // quit one adds none.
    QCOMPARE(sentences[3].played, 3);
    QCOMPARE(sentences[3].wrongDrops, 0);

    // Who struggled with one sentence, most wrong drops first: Tom's 3 before Léa's 1. A sentence
    // nobody played gives an empty list rather than an error.
    const std::vector<PlayFigures> who = ClassFigures::struggled(exercises, hard);
    QCOMPARE(names(who), (QStringList{QStringLiteral("Tom"), QStringLiteral("Léa")}));
    QCOMPARE(who[0].wrongDrops, 3);
    QVERIFY(ClassFigures::struggled(exercises, QStringLiteral("Inconnue.")).empty());
}

void TestClassFigures::replayedExercise()
{
    QTemporaryDir dir;
    // Two computers write in one folder at the same time; the first exercise's lines cross a
    // day's end.
    ClassFixture one(dir.path(), QStringLiteral("salle1"));
    // Two fixtures on one folder with different computer names, so each writes its own files and
    // their lines interleave in time.
    ClassFixture two(dir.path(), QStringLiteral("salle2"));
    one.clock.current = two.clock.current = QDateTime(QDate(2026, 12, 7), QTime(23, 59, 50));
    one.writer.setPupil(QStringLiteral("Tom"));
    two.writer.setPupil(QStringLiteral("Léa"));
    const QString sentence = QStringLiteral("Le chat dort.");
    one.line(JournalEvent::of(EventKind::ExerciseStart));
    two.line(JournalEvent::of(EventKind::ExerciseStart));
    one.line(JournalEvent::wrongDrop(QStringLiteral("chat"), QStringLiteral("chat"), QStringLiteral("Le")), sentence);
    two.line(JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le")), sentence);
    one.line(JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le")), sentence);
    one.line(JournalEvent::sentenceEnd(1), sentence);
    one.line(JournalEvent::mark(QStringLiteral("16")));
    // After the mark, still numbered with the exercise, but not of it.
    one.line(JournalEvent::of(EventKind::ConsultSummary));

    const std::vector<ExerciseSummary> exercises = exercisesIn(dir.path());
    const auto tom = std::find_if(exercises.begin(), exercises.end(),
                                  [](const ExerciseSummary &e) { return e.pupil == QStringLiteral("Tom"); });
    QVERIFY(tom != exercises.end());
    // Only Tom's exercise is read back. Léa's right drop, written between his lines, is absent
    // from the texts below, and so is the ConsultSummary line that follows his mark.
    const std::vector<ReplayLine> lines = ExerciseReplay::lines(dir.path(), *tom);
    QStringList texts;
    QList<bool> red;
    for (const ReplayLine &l : lines) {
        texts << l.text;
        red << l.red;
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Debut de l'exercice."), QStringLiteral("chat"), QStringLiteral("Le"),
                                 QStringLiteral("L'élève a fait une erreur."),
                                 QStringLiteral("L'élève a une note de 16/20")}));
    // Only the wrong drop "chat" is red. The right drop and the end and mark lines are not.
    QCOMPARE(red, (QList<bool>{false, true, false, false, false}));
    // The lines come from more than one file, since salle1's cross midnight, yet they are read
    // back in time order.
    QVERIFY(std::is_sorted(lines.begin(), lines.end(),
                           [](const ReplayLine &a, const ReplayLine &b) { return a.when < b.when; }));
    // The duration is the time since the line before it. The start and the wrong drop are 5 s
    // apart.
    QCOMPARE(lines[1].duration, QStringLiteral("00:00:05"));
    // Starting at 23:59:50, salle1's lines fall on two days and so in two files carrying its name.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*salle1*")}).size(), 2);
}

// Only figures and files are tested here, so no widgets and no GUI application are needed.
QTEST_GUILESS_MAIN(TestClassFigures)
#include "tst_classfigures.moc"
