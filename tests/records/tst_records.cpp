// The records without any window: writing journal lines to the day's file, reading record
// files back, and the summary of the exercises they hold.
#include "recordfixtures.h"

#include "fakes/hostiledisk.h"
#include "fakes/platformfakes.h"
#include "common/csv.h"
#include "journal/journal.h"
#include "records/recordreader.h"
#include "records/recordwriter.h"
#include "records/summary.h"
#include "records/summarycache.h"
#include "records/summarymodels.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A server that stops answering: the writer's thread is held at its next touch of the disk
// until the test lets it go (or, should the test never do it, for ten seconds).
struct SilentServer {
    // Set on the writer's thread when it reaches hold and read by waitUntilHeld on the test's
    // thread. All three flags are only touched under mutex.
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    // Never reset: once release has run, every later hold returns at once, so the writer's
    // remaining disk work goes through unhindered.
    bool released = false;
    bool gaveUp = false;

    // Called on the writer's thread through setBeforeDiskWork. It tells waitUntilHeld it has
    // arrived, then blocks until release, or gives up after 10 s and records that in gaveUp.
    void hold()
    {
        std::unique_lock lock(mutex);
        held = true;
        changed.notify_all();
        gaveUp = !changed.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
    }
    // Returns false if the writer has not reached its disk work within 10 s, so a test does not
    // hang on a writer that never touches the disk.
    bool waitUntilHeld()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return held; });
    }
    void release()
    {
        // The flag is set under the lock, so a hold that checks its predicate at that moment
        // cannot miss it.
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

// Seconds since the epoch of a local time in December 2026, where day is the day of the month. The
// process's time zone decides the instant.
qint64 at(int day, int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second)).toSecsSinceEpoch();
}

// Builds a journal line directly, without a Journal, for tests that feed RecordWriter::lineAdded
// themselves. Every line belongs to run "r1" unless another run is given.
JournalEntry entry(int number, qint64 stampSecs, const JournalEvent &event, int exercise = 0,
                   qint64 runMs = 0, const QString &run = QStringLiteral("r1"))
{
    JournalEntry e;
    e.number = number;
    e.stampSecs = stampSecs;
    e.runMs = runMs;
    e.event = event;
    e.runId = run;
    e.exercise = exercise;
    return e;
}

// One copy of the program on one computer: its clock, journal and records.
struct Copy {
    // The clock is declared before the journal, so it is built first and the journal can take it
    // in its own construction.
    FakeClock clock;
    RecordWriter writer;
    Journal journal{clock};

    // The listener is set before ensureCreated, so the run's first line, read back later as
    // ProgramStart, reaches the writer. The flush puts it on disk before any event.
    Copy(const QString &folder, const QString &computer, const QDateTime &start)
        : writer(folder, computer)
    {
        clock.current = start;
        writer.setSentenceFileSource([] { return QStringLiteral("animaux.txt"); });
        journal.setListener(&writer);
        journal.ensureCreated();
        writer.flush();
    }
    // Each event moves this copy's own clock on, five seconds by default, and is flushed at once.
    // Lines of several copies therefore reach the files in the order the test calls them.
    void event(const JournalEvent &e, int seconds = 5)
    {
        clock.advance(seconds);
        journal.record(e);
        writer.flush();
    }
    // "Le chat dort." with one wrong drop.
    void sentence()
    {
        // Four drops at 5 s each and the sentence end at 1 s: a sentence lasts 21 s, the time
        // spent shown in rows where an exercise holds one sentence.
        event(JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le")));
        event(JournalEvent::wrongDrop(QStringLiteral("Le dort."), QStringLiteral("dort."), QStringLiteral("chat")));
        event(JournalEvent::rightDrop(QStringLiteral("Le chat"), QStringLiteral("chat")));
        event(JournalEvent::rightDrop(QStringLiteral("Le chat dort."), QStringLiteral("dort.")));
        event(JournalEvent::sentenceEnd(1), 1);
    }
};

void setModified(const QString &path, const QDateTime &when)
{
    // QFile::setFileTime needs an open file, hence the ReadWrite open. A failing QVERIFY here only
    // leaves this helper.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// Each exercise of the table as "date|pupil|file|played|wrong|hints|timed out|mark|time".
QStringList tableRows(const std::vector<ExerciseSummary> &exercises)
{
    // The listens column is left out, so each row has the nine fields named above, with each
    // cell's text as the model gives it.
    ExerciseTableModel model;
    model.setExercises(exercises);
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ExerciseTableModel::ColumnCount; ++c) {
            if (c != ExerciseTableModel::ListensColumn)
                cells.append(model.cellText(r, c));
        }
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// "dropped>expected×count", the most frequent first.
QStringList wordRows(const std::vector<ExerciseSummary> &exercises)
{
    QStringList rows;
    // Kept in the order Summary::wrongWords returns.
    for (const WrongWordCount &w : Summary::wrongWords(exercises))
        rows.append(QStringLiteral("%1>%2×%3").arg(w.dropped, w.expected).arg(w.count));
    return rows;
}
}

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void linesReachTheFileInOrder();
    void defaultFolderAskedWhenNeeded();
    void eachDayHasItsFile();
    void lineSplitsIntoItsCells_data();
    void lineSplitsIntoItsCells();
    void localTimeAcrossClockChanges_data();
    void localTimeAcrossClockChanges();
    void fileOfAnotherFormIsLeftAlone();
    void lineCutShortStaysAlone();
    void lastLineBeingWritten();
    void failureIsToldOnce_data();
    void failureIsToldOnce();
    void abruptEndLosesNoWholeLine();
    void severalComputersOneFolder();
    void writerFollowsItsFile_data();
    void writerFollowsItsFile();
    void danglingLinkIsNotFollowed();
    void fullDayFileStartsAPart();
    void privateUnderAnyUmask();
    void folderThatDisappears();
    void serverBackWithoutNewLines();
    void serverThatStopsAnswering();
    void serverStillSilentAtTheEnd();
    void serverSilentForHours();
    void failureComesThroughTheEventLoop();
    void fullDiskIsToldInFrench();
    void formulaCellsReadBackUnchanged();

    void summaryOfFixtures_data();
    void summaryOfFixtures();
    void summaryOfRuns_data();
    void summaryOfRuns();
    void oldFormReadsAsBefore();
    void filterByPupilAndPeriod();
    void reopeningReadsOnlyChangedFiles();
    void replacedFileIsReadAgain();
    void summaryNotesAFileItCannotRead();
    void tableExportsAsCsv();
};

void TestRecords::linesReachTheFileInOrder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Plumalin/Journaux"));
    QString runId;
    {
        // The computer name has a space, a slash and an accent. In the file name each of these
        // three characters becomes an underscore, "salle_1__", while the computer column keeps the
        // name as given.
        Copy copy(folder, QStringLiteral("salle 1/é"), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        runId = copy.journal.runId();
        // Read back as "Léa Martin": the outer spaces are dropped and the line break becomes a
        // space.
        copy.writer.setPupil(QStringLiteral("  Léa\nMartin "));
        copy.event(JournalEvent::of(EventKind::ExerciseStart));
        // The text holds a semicolon, quotes and a CRLF. Being 54 s after the exercise start at
        // 09:00:05, the line is stamped 09:00:59, 59000 ms into the run.
        copy.event(JournalEvent::wrongDrop(QStringLiteral("Le; \"chat\"\r\ndort"), QStringLiteral("dort"),
                                           QStringLiteral("chat")), 54);
        QVERIFY(copy.writer.failure().isEmpty());
        // The folder did not exist beforehand; the writer made Plumalin/Journaux itself for this
        // file.
        QCOMPARE(copy.writer.currentFile(),
                 QDir(folder).filePath(QStringLiteral("journal-2026-12-10-salle_1__.csv")));
    }
    // A second run the same day on the same computer adds to the same file.
    Copy again(folder, QStringLiteral("salle 1/é"), QDateTime(QDate(2026, 12, 10), QTime(9, 1)));
    // A new Journal gives the second run its own id, though it writes to the same file.
    QVERIFY(again.journal.runId() != runId);

    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files, QStringList{QStringLiteral("journal-2026-12-10-salle_1__.csv")});
    const QByteArray bytes = fileBytes(QDir(folder).filePath(files.first()));
    QVERIFY(bytes.startsWith(RecordFormat::headerBytes()));
    // The second run adds its lines without writing the header again.
    QCOMPARE(bytes.count(RecordFormat::headerBytes()), 1);
    QVERIFY(bytes.endsWith("\r\n"));
    // A record is one line: the line break of a text is not written.
    QCOMPARE(bytes.count('\n'), 5);
    // The ExerciseStart line as written: number 2 after the run's first line, 09:00:05, « non »
    // because it is not red, the cleaned pupil and the file from setSentenceFileSource. Then come
    // the run id, exercise 1, 5000 ms and the computer name unchanged.
    QVERIFY(bytes.contains(("2;2026-12-10 09:00:05;Debut de l'exercice.;;non;Léa Martin;animaux.txt;debut;;;;;"
                            + runId + ";1;5000;salle 1/é\r\n").toUtf8()));

    const RecordSet set = RecordReader::readFolder(folder);
    QVERIFY2(set.notes.isEmpty(), qPrintable(set.notes.join(QLatin1Char('\n'))));
    QCOMPARE(set.lines.size(), std::size_t(4));
    QList<EventKind> kinds;
    for (const RecordLine &line : set.lines)
        kinds.append(line.kind);
    QCOMPARE(kinds, (QList<EventKind>{EventKind::ProgramStart, EventKind::ExerciseStart,
                                      EventKind::WrongDrop, EventKind::ProgramStart}));
    const RecordLine &wrong = set.lines[2];
    // CR and LF each became a space, hence the two spaces before « dort ».
    QCOMPARE(wrong.value, QStringLiteral("Le; \"chat\"  dort"));
    QCOMPARE(wrong.word, QStringLiteral("dort"));
    QCOMPARE(wrong.expected, QStringLiteral("chat"));
    QCOMPARE(wrong.pupil, QStringLiteral("Léa Martin"));
    QCOMPARE(wrong.computer, QStringLiteral("salle 1/é"));
    QCOMPARE(wrong.run, runId);
    QCOMPARE(wrong.exercise, 1);
    QCOMPARE(wrong.runMs, 59000);
    // Only the wrong drop is red.
    QVERIFY(wrong.red && !set.lines[1].red);
    QCOMPARE(set.lines[1].sentenceFile, QStringLiteral("animaux.txt"));
    QCOMPARE(RecordFormat::toDateTime(wrong.when), QDateTime(QDate(2026, 12, 10), QTime(9, 0, 59)));
    // The fourth line is the second run's ProgramStart.
    QVERIFY(set.lines[3].run != runId);
}

void TestRecords::defaultFolderAskedWhenNeeded()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Documents/Plumalin/Journaux"));
    int asked = 0;
    // Counts every call of the default-folder function; the four blocks below check the count.
    const auto defaultFolder = [&asked, folder] {
        ++asked;
        return folder;
    };
    const JournalEntry start = entry(1, at(10, 9, 0, 0), JournalEvent::of(EventKind::ExerciseStart));
    {
        // Not at start: once, at the first line, which goes to the folder made for it.
        RecordWriter writer(defaultFolder, QStringLiteral("salle1"));
        // Building a writer does not look the folder up.
        QCOMPARE(asked, 0);
        writer.lineAdded(start);
        writer.lineAdded(entry(2, at(10, 9, 0, 5), JournalEvent::of(EventKind::ExerciseShown)));
        QVERIFY(writer.flush());
        // Two lines and a flush cost one lookup: the folder is remembered after the first.
        QCOMPARE(asked, 1);
        QCOMPARE(writer.folder(), folder);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
        QVERIFY(writer.failure().isEmpty());
    }
    {
        // The summary asks for the folder before any line: it is looked up then.
        RecordWriter writer(defaultFolder, QStringLiteral("salle1"));
        // Asking for folder() before any line is enough to look the default up.
        QCOMPARE(writer.folder(), folder);
        QCOMPARE(asked, 2);
    }
    {
        // A folder the teacher chose first: the default one is never looked up.
        const QString chosen = dir.filePath(QStringLiteral("serveur"));
        QVERIFY(QDir().mkpath(chosen));
        RecordWriter writer(defaultFolder, QStringLiteral("salle1"));
        // Once a folder is set before any line, the default function is never called.
        writer.setFolder(chosen, false);
        writer.lineAdded(start);
        QVERIFY(writer.flush());
        QCOMPARE(writer.folder(), chosen);
        QCOMPARE(QDir(chosen).entryList(QDir::Files).size(), 1);
    }
    {
        // A run that records nothing never looks it up.
        RecordWriter writer(defaultFolder, QStringLiteral("salle1"));
        // finish returns an empty text when no line is lost; here no line was ever added.
        QVERIFY(writer.finish().isEmpty());
    }
    // Only the first two blocks called it, once each.
    QCOMPARE(asked, 2);
}

void TestRecords::eachDayHasItsFile()
{
    QTemporaryDir dir;
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.lineAdded(entry(2, at(10, 23, 59, 59), JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le"))));
    // 23:59:59 on the 10th and 00:00:01 on the 11th land in two files.
    writer.lineAdded(entry(3, at(11, 0, 0, 1), JournalEvent::rightDrop(QStringLiteral("Le chat"), QStringLiteral("chat"))));
    // The clock set back a day: the line stays in the file of the day the run had reached.
    writer.lineAdded(entry(4, at(10, 0, 0, 2), JournalEvent::rightDrop(QStringLiteral("Le chat dort"), QStringLiteral("dort"))));
    writer.flush();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("journal-2026-12-10-salle1.csv"),
                          QStringLiteral("journal-2026-12-11-salle1.csv")}));
    const RecordSet set = RecordReader::readFolder(dir.path());
    // The line stamped 00:00:02 on the 10th comes last of the three, read from the 11th's file,
    // though its time is the earliest.
    QCOMPARE(set.lines.size(), std::size_t(3));
    QCOMPARE(set.lines[2].value, QStringLiteral("Le chat dort"));
}

void TestRecords::lineSplitsIntoItsCells_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("cells"); // empty: a quote left open
    // Cells of 7, 8 and 9 bytes put the semicolon at each of those positions. "long cells" joins
    // them into cells of 15 and 18 bytes.
    const QByteArray seven(7, 'a'), eight(8, 'b'), nine(9, 'c');
    QTest::newRow("short") << QByteArray("1;oui;") << QStringList{"1", "oui", ""};
    QTest::newRow("semicolon at 7") << seven + ";x" << QStringList{seven, "x"};
    QTest::newRow("semicolon at 8") << eight + ";x" << QStringList{eight, "x"};
    QTest::newRow("semicolon at 9") << nine + ";x" << QStringList{nine, "x"};
    QTest::newRow("long cells") << seven + eight + ";" + nine + nine + ";;" + eight + eight
                                << QStringList{seven + eight, nine + nine, "", eight + eight};
    // Inside quotes, semicolons are data and a doubled quote reads as one quote.
    QTest::newRow("quoted semicolons") << QByteArray("\"Le; chat;\";\"x\"\"y;\";") + nine
                                       << QStringList{"Le; chat;", "x\"y;", nine};
    // A quote still open at the end makes the whole line unreadable.
    QTest::newRow("quote left open") << QByteArray("a;\"Il pl") << QStringList();
    QTest::newRow("accents") << QByteArray("Léa Martin;élève;à") << QStringList{"Léa Martin", "élève", "à"};
}

void TestRecords::lineSplitsIntoItsCells()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, cells);
    std::array<QByteArrayView, 8> raw;
    // splitLine stores at most raw.size() cell views and returns their count, or -1 for a quote
    // left open. The views point into line, which must outlive them.
    const int count = Csv::splitLine(line, raw.data(), int(raw.size()));
    if (cells.isEmpty()) {
        QCOMPARE(count, -1);
        return;
    }
    QStringList read;
    // readCell removes the quotes, undoubles inner quotes and turns the bytes into text.
    for (int i = 0; i < count; ++i)
        read.append(Csv::readCell(raw[std::size_t(i)]));
    QCOMPARE(read, cells);
}

void TestRecords::localTimeAcrossClockChanges_data()
{
    QTest::addColumn<QDateTime>("local");
    QTest::newRow("winter") << QDateTime(QDate(2026, 12, 10), QTime(9, 0, 59));
    QTest::newRow("summer") << QDateTime(QDate(2026, 6, 10), QTime(16, 30));
    // In Paris the clocks go from 02:00 to 03:00 on 29 March 2026, so 01:59:59 and 03:00 lie on
    // either side of the gap.
    QTest::newRow("spring change, before") << QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59));
    QTest::newRow("spring change, after") << QDateTime(QDate(2026, 3, 29), QTime(3, 0));
    // On 25 October 2026 the hour from 02:00 to 03:00 happens twice. 02:30 must read back as 02:30
    // whichever of the two instants is chosen.
    QTest::newRow("autumn change, repeated hour") << QDateTime(QDate(2026, 10, 25), QTime(2, 30));
    QTest::newRow("autumn change, after") << QDateTime(QDate(2026, 10, 25), QTime(3, 0, 1));
}

void TestRecords::localTimeAcrossClockChanges()
{
    // A record's local time is an instant that the system shows as that very time, on the days
    // the clocks change too.
    QFETCH(QDateTime, local);
    // TZ is saved and then restored around the conversion. tzset makes the C library read the
    // changed variable.
    const QByteArray outer = qgetenv("TZ");
    qputenv("TZ", "Europe/Paris");
    ::tzset();
    // localSeconds takes the date and the seconds since midnight: 09:00:59 gives 32459.
    const QDateTime read = RecordFormat::toDateTime(
        RecordFormat::localSeconds(local.date(), local.time().msecsSinceStartOfDay() / 1000));
    const time_t instant = time_t(read.toSecsSinceEpoch());
    struct tm shown;
    const bool converted = ::localtime_r(&instant, &shown) != nullptr;
    // A null value means TZ was not set at all, so it is removed rather than set empty. This is
    // done before any QVERIFY, since a failed check returns at once and would leave TZ changed.
    if (outer.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", outer);
    ::tzset();
    QVERIFY(converted);
    // Both sides are built as UTC only to compare the fields without any zone conversion.
    QCOMPARE(QDateTime(QDate(shown.tm_year + 1900, shown.tm_mon + 1, shown.tm_mday),
                       QTime(shown.tm_hour, shown.tm_min, shown.tm_sec), Qt::UTC),
             QDateTime(local.date(), local.time(), Qt::UTC));
    QCOMPARE(read.date(), local.date());
    QCOMPARE(read.time(), local.time());
}

void TestRecords::fileOfAnotherFormIsLeftAlone()
{
    QTemporaryDir dir;
    // The day's file name is taken by a file without the record header.
    const QString foreign = dir.filePath(QStringLiteral("journal-2026-12-10-salle1.csv"));
    const QByteArray teacherNotes = "Notes de la maîtresse\r\nLéa lit bien.\r\n";
    writeFile(foreign, teacherNotes);
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.lineAdded(entry(2, at(10, 9, 0, 0), JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le"))));
    writer.flush();
    QVERIFY(writer.failure().isEmpty());
    QCOMPARE(fileBytes(foreign), teacherNotes);
    // The writer leaves that file as it is and writes its lines to the day's second part, named
    // with "-2".
    QCOMPARE(writer.currentFile(), dir.filePath(QStringLiteral("journal-2026-12-10-salle1-2.csv")));

    const RecordSet set = RecordReader::readFolder(dir.path());
    QCOMPARE(set.lines.size(), std::size_t(1));
    QCOMPARE(set.notes, QStringList{QStringLiteral("« journal-2026-12-10-salle1.csv » n'est pas un journal de "
                                                   "Plumalin : fichier ignoré.")});
}

void TestRecords::lineCutShortStaysAlone()
{
    // A disk that filled up in the middle of a line, under an earlier version, left half of it.
    QTemporaryDir dir;
    RecordWriter first(dir.path(), QStringLiteral("salle1"));
    first.lineAdded(entry(2, at(10, 9, 0, 0), JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le")), 1));
    first.flush();
    const QString path = first.currentFile();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // A torn line without its end: an open quote and no CRLF.
        file.write("3;2026-12-10 09:00:05;\"Il pl");
    }
    // A new writer appends to the same day's file.
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.lineAdded(entry(4, at(10, 9, 1, 0), JournalEvent::rightDrop(QStringLiteral("Le chat"), QStringLiteral("chat")), 1));
    writer.flush();
    const RecordSet set = RecordReader::readFolder(dir.path());
    // Two lines are read, so the new line was not joined to the fragment. The fragment alone
    // counts as the one unreadable line.
    QCOMPARE(set.lines.size(), std::size_t(2));
    QCOMPARE(set.lines[1].value, QStringLiteral("Le chat"));
    QCOMPARE(set.notes, QStringList{QStringLiteral("« journal-2026-12-10-salle1.csv » : une ligne illisible ignorée.")});
}

// A reader that comes while a line is being written (or after a copy was cut off in the middle
// of one) sees the start of it only: it is read once whole, and is no damage meanwhile.
void TestRecords::lastLineBeingWritten()
{
    QTemporaryDir dir;
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.lineAdded(entry(2, at(10, 9, 0, 0), JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le")), 1));
    writer.lineAdded(entry(3, at(10, 9, 0, 5), JournalEvent::rightDrop(QStringLiteral("Le chat"), QStringLiteral("chat")), 1));
    QVERIFY(writer.flush());
    const QString path = writer.currentFile();
    const QByteArray whole = fileBytes(path);
    // The search starts before the final CRLF and finds the one ending the first line; two bytes
    // on is where the last line starts.
    const qsizetype lastStart = whole.lastIndexOf("\r\n", whole.size() - 3) + 2;
    // Cut at every place but the line end, down to the line's first byte.
    for (qsizetype cut : {whole.size() - 1, whole.size() - 2, lastStart + 40, lastStart + 1}) {
        // Each cut leaves the last line unfinished: without its LF, without its CRLF, 40 bytes in,
        // or with only its first byte.
        writeFile(path, whole.first(cut));
        const RecordSet set = RecordReader::readFolder(dir.path());
        // The file was just written: its unfinished last line brings no note, and only the first
        // line is read.
        QVERIFY2(set.notes.isEmpty(), qPrintable(set.notes.join(QLatin1Char('\n'))));
        QCOMPARE(set.lines.size(), std::size_t(1));
        QCOMPARE(set.lines[0].value, QStringLiteral("Le"));
    }
    // Once the file is whole again, the same line reads back.
    writeFile(path, whole);
    const RecordSet set = RecordReader::readFolder(dir.path());
    QCOMPARE(set.lines.size(), std::size_t(2));
    QCOMPARE(set.lines[1].value, QStringLiteral("Le chat"));
}

void TestRecords::failureIsToldOnce_data()
{
    QTest::addColumn<QString>("folder");
    // A file stands where the folder should be; no folder at all.
    QTest::newRow("file in the way") << QStringLiteral("occupé/Journaux");
    QTest::newRow("no folder") << QString();
}

void TestRecords::failureIsToldOnce()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    // "occupé" is a plain file, so "occupé/Journaux" cannot be made as a folder.
    writeFile(dir.filePath(QStringLiteral("occupé")), "x");
    // An empty folder stays empty rather than becoming the temporary folder itself.
    RecordWriter writer(folder.isEmpty() ? folder : dir.filePath(folder), QStringLiteral("salle1"));
    QStringList told;
    writer.setFailureHandler([&told](const QString &text) { told.append(text); });
    // Three lines, five seconds apart, none of which can be written.
    for (int n = 1; n <= 3; ++n)
        writer.lineAdded(entry(n, at(10, 9, 0, n), JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le")),
                               0, n * 5000));
    writer.flush();
    // One message for the three failed lines; all three wait in memory.
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().startsWith(QStringLiteral("Le journal n'a pas pu être enregistré")));
    QCOMPARE(writer.waitingLines(), 3);
    QVERIFY(writer.failure().contains(QStringLiteral("attendent en mémoire")));
}

void TestRecords::abruptEndLosesNoWholeLine()
{
    QTemporaryDir dir;
    QProcess child;
    // Runs records_child from this program's folder, with the record folder and the computer name
    // as arguments.
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/records_child"),
                {dir.path(), QStringLiteral("salle1")});
    QVERIFY(child.waitForStarted());
    // The child's first output is taken as the sign that it is writing; 50 ms later it is killed
    // in the middle of its work.
    QVERIFY(child.waitForReadyRead(10000));
    QTest::qWait(50);
    child.kill();
    QVERIFY(child.waitForFinished());

    const RecordSet set = RecordReader::readFolder(dir.path());
    // Everything written reads back; at most the line being written is missing.
    QVERIFY2(set.notes.isEmpty(), qPrintable(set.notes.join(QLatin1Char('\n'))));
    // At least a hundred lines reached the disk before the kill.
    QVERIFY(set.lines.size() >= 100);
    for (std::size_t i = 0; i < set.lines.size(); ++i) {
        // Line i, counted from 1, holds this text with i at its end, and every third line is red.
        // Any gap or damaged text breaks the sequence.
        QCOMPARE(set.lines[i].value, QStringLiteral("=Le chat; \"dort\" %1").arg(i + 1));
        QCOMPARE(set.lines[i].red, (i + 1) % 3 == 0);
    }
}

void TestRecords::severalComputersOneFolder()
{
    // A school's shared folder: four computers, two copies of the program on the first one,
    // all writing at once.
    QTemporaryDir dir;
    // Each child writes 2000 lines, 10000 for all five.
    const int lines = 2000;
    std::vector<std::unique_ptr<QProcess>> children;
    const QStringList computers{QStringLiteral("salle1"), QStringLiteral("salle1"), QStringLiteral("salle2"),
                                QStringLiteral("cm1-a"), QStringLiteral("bibliotheque")};
    for (int i = 0; i < computers.size(); ++i) {
        // The third argument gives each child its line count.
        auto child = std::make_unique<QProcess>();
        // Two copies on one computer are two runs.
        child->start(QCoreApplication::applicationDirPath() + QStringLiteral("/records_child"),
                     {dir.path(), computers[i], QString::number(lines)});
        children.push_back(std::move(child));
    }
    for (auto &child : children) {
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitCode(), 0);
    }
    const RecordSet set = RecordReader::readFolder(dir.path());
    QVERIFY2(set.notes.isEmpty(), qPrintable(set.notes.join(QLatin1Char('\n'))));
    // Every line of every child reads back, with no unreadable line noted.
    QCOMPARE(set.lines.size(), std::size_t(lines * computers.size()));
    QMap<QString, int> perComputer;
    for (const RecordLine &line : set.lines)
        ++perComputer[line.computer];
    // The two copies on salle1 give 4000 lines between them.
    QCOMPARE(perComputer.value(QStringLiteral("salle1")), 2 * lines);
    QCOMPARE(perComputer.value(QStringLiteral("bibliotheque")), lines);
    // Four computer names give four files: both copies on salle1 write to one file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

void TestRecords::writerFollowsItsFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("replaced by a copy") << QStringLiteral("replaced");
    QTest::newRow("deleted") << QStringLiteral("deleted");
    QTest::newRow("renamed") << QStringLiteral("renamed");
}

void TestRecords::writerFollowsItsFile()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    // Each line is flushed at once, so the file exists before it is replaced, deleted or renamed.
    const auto line = [&writer](int n) {
        writer.lineAdded(entry(n, at(10, 9, 0, n), JournalEvent::rightDrop(QStringLiteral("ligne %1").arg(n), QString()), 1));
        writer.flush();
    };
    line(1);
    const QString path = writer.currentFile();
    if (what == QLatin1String("replaced")) {
        // As a spreadsheet saves: a copy written beside, then renamed over the file.
        const QString copy = dir.filePath(QStringLiteral("copie.tmp"));
        QVERIFY(QFile::copy(path, copy));
        // rename puts another file in place of the one the writer had opened.
        QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (what == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(path));
    } else {
        QVERIFY(QFile::rename(path, dir.filePath(QStringLiteral("ancien.txt"))));
    }
    line(2);
    line(3);
    QVERIFY(writer.failure().isEmpty());
    // The later lines are at the old path, after a header: the writer wrote to whatever file now
    // had that path, not to the one it had opened.
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.startsWith(RecordFormat::headerBytes()));
    QVERIFY(bytes.contains("ligne 2"));
    QVERIFY(bytes.contains("ligne 3"));
    // The first line is there only when the copy carried it over.
    QCOMPARE(bytes.contains("ligne 1"), what == QLatin1String("replaced"));
}

void TestRecords::danglingLinkIsNotFollowed()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("ailleurs.csv"));
    const QString name = dir.filePath(QStringLiteral("journal-2026-12-10-salle1.csv"));
    // The day's file name is a link to a file that does not exist.
    QVERIFY(QFile::link(target, name));
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.lineAdded(entry(1, at(10, 9, 0, 0), JournalEvent::of(EventKind::ProgramStart)));
    writer.flush();
    // The writer did not follow the link to create its target; it took the day's second part
    // instead.
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(writer.currentFile(), dir.filePath(QStringLiteral("journal-2026-12-10-salle1-2.csv")));
    QVERIFY(writer.failure().isEmpty());
}

void TestRecords::fullDayFileStartsAPart()
{
    // A day's file as large as the summary reads: the lines go to the day's next part.
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("journal-2026-12-10-salle1.csv"));
    {
        QFile file(full);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RecordFormat::headerBytes());
        // resize grows the file with zeros up to 100 bytes under the reader's limit.
        QVERIFY(file.resize(RecordReader::MaxFileSize - 100)); // sparse: nothing written
    }
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.lineAdded(entry(1, at(10, 9, 0, 0), JournalEvent::of(EventKind::ProgramStart)));
    writer.flush();
    QCOMPARE(writer.currentFile(), dir.filePath(QStringLiteral("journal-2026-12-10-salle1-2.csv")));
    // The full file is left untouched.
    QCOMPARE(QFileInfo(full).size(), RecordReader::MaxFileSize - 100);
    QVERIFY(writer.failure().isEmpty());
}

void TestRecords::privateUnderAnyUmask()
{
    QTemporaryDir dir;
    // Under umask 022, new files would be readable by others; the writer still gives its folder
    // 0700 and its file 0600. The umask is restored before the checks, since a failed QCOMPARE
    // returns at once.
    const mode_t old = ::umask(022);
    RecordWriter writer(dir.filePath(QStringLiteral("Plumalin/Journaux")), QStringLiteral("salle1"));
    writer.lineAdded(entry(1, at(10, 9, 0, 0), JournalEvent::of(EventKind::ProgramStart)));
    writer.flush();
    ::umask(old);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(writer.folder()).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0700);
    QCOMPARE(::stat(QFile::encodeName(writer.currentFile()).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void TestRecords::folderThatDisappears()
{
    // The shared folder of a server that is unplugged, then back.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("serveur"));
    QVERIFY(QDir().mkpath(folder));
    // dir.path() is only the writer's starting folder; setFolder makes serveur the folder used.
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.setFolder(folder, false);
    QStringList told;
    writer.setFailureHandler([&told](const QString &text) { told.append(text); });
    int n = 0;
    qint64 ms = 0;
    // Each line is stamped its own count of seconds after 09:00:00 and carries the same time in ms
    // into the run.
    const auto line = [&](int seconds) {
        ++n;
        ms += seconds * 1000;
        writer.lineAdded(entry(n, at(10, 9, 0, 0) + ms / 1000,
                               JournalEvent::rightDrop(QStringLiteral("ligne %1").arg(n), QString()), 1, ms));
        writer.flush();
    };
    line(1);
    // The first line's file is removed along with the folder.
    QVERIFY(QDir(folder).removeRecursively());
    for (int i = 0; i < 5; ++i)
        line(1);
    // A folder set with setFolder is not made again when it goes missing.
    QVERIFY(!QFileInfo::exists(folder)); // not made again in the server's place
    // Five lines wait in memory, with one message given for all of them.
    QCOMPARE(writer.waitingLines(), 5);
    QCOMPARE(told.size(), 1);
    QVERIFY(QDir().mkpath(folder));
    line(5); // the next try comes a moment later, with the next line
    // The retry wrote the five waiting lines and the new one.
    QCOMPARE(writer.waitingLines(), 0);
    QVERIFY(writer.failure().isEmpty());
    const RecordSet set = RecordReader::readFolder(folder);
    QCOMPARE(set.lines.size(), std::size_t(6)); // the first file went with the folder
    // The lines read are « ligne 2 » to « ligne 7 »: the five that waited and the one added after.
    for (std::size_t i = 0; i < set.lines.size(); ++i)
        QCOMPARE(set.lines[i].value, QStringLiteral("ligne %1").arg(i + 2));
    // Getting the folder back brings no further call of the handler.
    QCOMPARE(told.size(), 1);
}

void TestRecords::serverBackWithoutNewLines()
{
    // The last line of the day waits for a server that comes back after the pupils left.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("serveur"));
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    // The folder does not exist yet, so the only line waits.
    writer.setFolder(folder, false);
    writer.lineAdded(entry(1, at(10, 16, 30, 0), JournalEvent::of(EventKind::ExerciseQuit), 1));
    writer.flush();
    QCOMPARE(writer.waitingLines(), 1);
    QVERIFY(QDir().mkpath(folder));
    // No further line comes: the writer tries again on its own, and QTRY keeps the event loop
    // running for up to four retry periods.
    QTRY_COMPARE_WITH_TIMEOUT(writer.waitingLines(), 0, 4 * int(RecordWriter::RetryMs));
    QCOMPARE(RecordReader::readFolder(folder).lines.size(), std::size_t(1));
}

void TestRecords::serverThatStopsAnswering()
{
    QTemporaryDir dir;
    // Shared, so the callback holds its own reference and the server lives as long as the writer
    // keeps that callback.
    auto server = std::make_shared<SilentServer>();
    QString path;
    {
        RecordWriter writer(dir.path(), QStringLiteral("salle1"));
        // hold runs on the writer's thread before its disk work.
        writer.setBeforeDiskWork([server] { server->hold(); });
        const auto line = [&writer](int n) {
            writer.lineAdded(entry(n, at(10, 9, 0, 0), JournalEvent::rightDrop(QStringLiteral("ligne %1").arg(n), QString()),
                                   1, n * 1000));
        };
        // The first line sends the writer's thread to the disk, where it is held.
        line(1);
        QVERIFY(server->waitUntilHeld());
        // The calls of the window's thread come back while the disk does not answer.
        for (int n = 2; n <= 200; ++n)
            line(n);
        // flush(0) returns false at once while the thread is held. No failure is reported and no
        // file exists yet.
        QVERIFY(!writer.flush(0));
        QVERIFY(writer.failure().isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        server->release();
        // The last lines are only handed over: the writer's end puts them on the disk.
        line(201);
        line(202);
    }
    // Released well within hold's 10 s limit.
    QVERIFY(!server->gaveUp);
    const RecordSet set = RecordReader::readFolder(dir.path());
    QVERIFY(set.notes.isEmpty());
    // All 202 lines in order: the first, the 199 handed over while it was held, and the two added
    // after release.
    QCOMPARE(set.lines.size(), std::size_t(202));
    for (std::size_t i = 0; i < set.lines.size(); ++i)
        QCOMPARE(set.lines[i].value, QStringLiteral("ligne %1").arg(i + 1));
}

void TestRecords::serverStillSilentAtTheEnd()
{
    // The program ends while the server has not answered for a while: it waits a moment, then
    // tells what the records will miss instead of hanging.
    QTemporaryDir dir;
    auto server = std::make_shared<SilentServer>();
    QString lost;
    // A folder that is not there: once let go, the writer's thread makes no file that would
    // outlive the test.
    const QString folder = dir.filePath(QStringLiteral("serveur"));
    {
        RecordWriter writer(folder, QStringLiteral("salle1"));
        // Held before its first disk work, the writer never reaches the folder while the test is
        // checking.
        writer.setFolder(folder, false);
        writer.setBeforeDiskWork([server] { server->hold(); });
        for (int n = 1; n <= 5; ++n)
            writer.lineAdded(entry(n, at(10, 9, 0, n), JournalEvent::of(EventKind::ProgramStart)));
        QVERIFY(server->waitUntilHeld());
        // finish returns while the thread is still held and tells how many handed-over lines will
        // be missing, here all five.
        lost = writer.finish();
    }
    // Released only after the writer has gone, so hold was waiting through finish and the writer's
    // end.
    server->release();
    QVERIFY(!server->gaveUp);
    // The folder in the message is written with native separators.
    QCOMPARE(lost, QStringLiteral("Le journal n'a pas pu être enregistré dans le dossier « %1 » (le dossier ne répond "
                                  "pas) : 5 lignes manqueront au bilan.")
                       .arg(QDir::toNativeSeparators(folder)));
}

void TestRecords::serverSilentForHours()
{
    // Lines handed over while the disk does not answer are kept up to the limit; the next ones
    // are lost, and told once.
    QTemporaryDir dir;
    auto server = std::make_shared<SilentServer>();
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    QStringList told;
    writer.setFailureHandler([&told](const QString &text) { told.append(text); });
    writer.setBeforeDiskWork([server] { server->hold(); });
    // Lines of 200 characters each fill the waiting memory.
    const QString text(200, QLatin1Char('a'));
    int n = 0;
    const auto line = [&] {
        ++n;
        // The dropped word is the line's number, so the last line kept can be found on disk.
        writer.lineAdded(entry(n, at(10, 9, 0, 0), JournalEvent::rightDrop(text, QString::number(n)), 1, n));
    };
    line();
    QVERIFY(server->waitUntilHeld());
    // Lines are added until the handler is called, up to a million.
    while (told.isEmpty() && n < 1000000)
        line();
    // The line that brought the message was the first one not kept, so n − 1 lines were kept. For
    // example, a message at n = 30001 keeps 30000.
    const int kept = n - 1;
    QVERIFY(kept > 20000); // hours of play
    line();
    QCOMPARE(told.size(), 1);
    // One more line makes two lost; the text counts both, while the handler is not called again.
    QVERIFY2(writer.failure().endsWith(QStringLiteral("2 lignes manqueront au bilan.")), qPrintable(writer.failure()));
    server->release();
    // After release every kept line reaches the disk, the last one carrying kept as its word.
    QVERIFY(writer.flush());
    const RecordSet set = RecordReader::readFolder(dir.path());
    QCOMPARE(set.lines.size(), std::size_t(kept));
    QCOMPARE(set.lines.back().word, QString::number(kept));
}

void TestRecords::failureComesThroughTheEventLoop()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("occupé")), "x");
    RecordWriter writer(dir.filePath(QStringLiteral("occupé/Journaux")), QStringLiteral("salle1"));
    QStringList told;
    writer.setFailureHandler([&told](const QString &text) { told.append(text); });
    // No flush is called: the failure reaches the handler only through the event loop, which
    // QTRY_COMPARE keeps running.
    writer.lineAdded(entry(1, at(10, 9, 0, 0), JournalEvent::of(EventKind::ProgramStart)));
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(writer.waitingLines(), 1);
    // The handler receives the same text that failure() returns.
    QCOMPARE(told.first(), writer.failure());
}

void TestRecords::fullDiskIsToldInFrench()
{
    // A 64 KiB file system; where it cannot be mounted, the test is skipped and the reason
    // printed.
    SmallDisk disk(64 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    RecordWriter writer(disk.path(QStringLiteral("Journaux")), QStringLiteral("salle1"));
    writer.lineAdded(entry(1, at(10, 9, 0, 0), JournalEvent::of(EventKind::ProgramStart)));
    writer.flush();
    // The filler takes up the room left after the first line.
    QVERIFY(disk.fill(20));
    // A page of the disk may still have room for a few lines.
    for (int n = 2; n <= 60; ++n)
        writer.lineAdded(entry(n, at(10, 9, 0, n), JournalEvent::rightDrop(QStringLiteral("Il pleut sur la ville"), QString()), 1, n * 1000));
    writer.flush();
    QVERIFY2(writer.failure().contains(QStringLiteral("Plus de place sur le disque")), qPrintable(writer.failure()));
    // No line cut short is left behind.
    QVERIFY(fileBytes(writer.currentFile()).endsWith("\r\n"));
    // Removing the filler gives the room back, and flushWaiting writes the lines kept in memory.
    QVERIFY(QFile::remove(disk.path(QStringLiteral("remplissage"))));
    QVERIFY(writer.flushWaiting());
    const RecordSet set = RecordReader::readFolder(writer.folder());
    QVERIFY(set.notes.isEmpty());
    // All 60 lines read back with no note: the first one and the 59 that met the full disk.
    QCOMPARE(set.lines.size(), std::size_t(60));
}

void TestRecords::formulaCellsReadBackUnchanged()
{
    QTemporaryDir dir;
    RecordWriter writer(dir.path(), QStringLiteral("salle1"));
    writer.setPupil(QStringLiteral("=HYPERLINK(\"x\")"));
    // Texts starting with =, +, - and @, and two that already start with an apostrophe.
    const QStringList texts{QStringLiteral("=1+1"), QStringLiteral("+33"), QStringLiteral("-2"),
                            QStringLiteral("@SUM(A1)"), QStringLiteral("'=déjà"), QStringLiteral("'simple")};
    for (int i = 0; i < texts.size(); ++i)
        writer.lineAdded(entry(i + 1, at(10, 9, 0, i), JournalEvent::rightDrop(texts[i], texts[i]), 1));
    writer.flush();
    const QByteArray bytes = fileBytes(writer.currentFile());
    // No text is written as a cell that starts with the text itself.
    for (const QString &text : texts)
        QVERIFY(!bytes.contains(";" + text.toUtf8()));
    const RecordSet set = RecordReader::readFolder(dir.path());
    QCOMPARE(set.lines.size(), std::size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        // Each reads back exactly, apostrophes included, and so does the pupil.
        QCOMPARE(set.lines[std::size_t(i)].value, texts[i]);
        QCOMPARE(set.lines[std::size_t(i)].pupil, QStringLiteral("=HYPERLINK(\"x\")"));
    }
}

void TestRecords::summaryOfFixtures_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("notes");

    // Every fixture line is dated 10 December 2026, with Léa as pupil and no sentence file unless
    // others are given.
    const auto line = [](const QString &time, const QString &text, bool red = false,
                         const QString &pupil = QStringLiteral("Léa"), const QString &file = {}) {
        return FixtureLine{QStringLiteral("2026-12-10 ") + time, text, red, pupil, file};
    };
    const QString start = QStringLiteral("Debut de l'exercice.");
    const QString phrases = QStringLiteral("phrases.txt");

    // From the start at 09:00:00 to the mark at 09:00:41 gives the 41 s spent. The one red drop
    // counts as one wrong drop.
    QTest::newRow("one exercise")
        << recordBytes({line("08:59:00", "Lancement du programme", false, {}),
                        line("09:00:00", start, false, "Léa", phrases),
                        line("09:00:10", "Le"),
                        line("09:00:15", "Déplacement du mot ' chat '."),
                        line("09:00:20", "Le dort.", true),
                        line("09:00:30", "Le chat"),
                        line("09:00:40", "Le chat dort."),
                        line("09:00:41", "L'élève a fait une erreur."),
                        line("09:00:41", "L'élève a une note de 19/20"),
                        line("09:00:50", "Fin de l'exercice avec le bouton 'QUITTER'")})
        << QStringList{"10/12/2026 09:00|Léa|phrases.txt|1|1|0|0|19|00:00:41"}
        << QStringList{"dort.>chat×1"} << QStringList();

    // Léa's « Zéro » reads as mark 0. Tom's two « L'élève a fait » lines are two sentences, from
    // 10:00:00 to 10:01:06, 66 s. The most frequent wrong word comes first.
    QTest::newRow("two pupils")
        << recordBytes({line("09:00:00", start, false, "Léa", phrases),
                        line("09:00:10", "Le chien", true),
                        line("09:00:20", "Le"),
                        line("09:00:25", "Le chien", true),
                        line("09:00:30", "Le chat"),
                        line("09:00:41", "L'élève a fait 2 erreurs."),
                        line("09:00:41", "L'élève a une note de Zéro."),
                        line("10:00:00", start, false, "Tom", phrases),
                        line("10:00:10", "Un"),
                        line("10:00:20", "Un chien", true, "Tom"),
                        line("10:00:30", "Un chat", false, "Tom"),
                        line("10:00:35", "L'élève n'a fait aucune erreur.", false, "Tom"),
                        line("10:01:00", "Un chat dort.", true, "Tom"),
                        line("10:01:05", "Un chat joue", false, "Tom"),
                        line("10:01:06", "L'élève a fait une erreur.", false, "Tom"),
                        line("10:01:06", "L'élève a une note de 20/20", false, "Tom")})
        << QStringList{"10/12/2026 09:00|Léa|phrases.txt|1|2|0|0|0|00:00:41",
                       "10/12/2026 10:00|Tom|phrases.txt|2|2|0|0|20|00:01:06"}
        << QStringList{"chien>chat×2", "chien>Le×1", "dort.>joue×1"}
        << QStringList();

    // Two « Temporisation de la phrase » lines count two sentences out of time, and the « mot bleu
    // » line counts one hint. Ending with QUITTER leaves no mark, and 09:00:00 to 09:20:05 gives
    // 00:20:05.
    QTest::newRow("sentence out of time, then a hint")
        << recordBytes({line("09:00:00", start, false, "Léa", phrases),
                        line("09:00:10", "Le"),
                        line("09:00:20", "Le dort.", true),
                        line("09:12:01", "Temporisation de la phrase fixée à 12 minutes dépassée.", true),
                        line("09:13:00", "La temporisation du mot bleu fixée à 30 secondes est dépassée.", true),
                        line("09:13:00", "Le mot bleu est ' Un '.", true),
                        line("09:13:10", "chat", true),
                        line("09:20:00", "Temporisation de la phrase fixée à 12 minutes dépassée.", true),
                        line("09:20:05", "Fin de l'exercice avec le bouton 'QUITTER'")})
        << QStringList{"10/12/2026 09:00|Léa|phrases.txt|2|2|1|2||00:20:05"}
        << QStringList{"chat>Un×1", "dort.>×1"} << QStringList();

    // The program ended in the middle of an exercise; the teacher's commands are no answers.
    QTest::newRow("unfinished, teacher's lines between")
        << recordBytes({line("09:00:00", start, false, "Léa", phrases),
                        line("09:00:05", "Consultation de la progression"),
                        line("09:00:06", "Consultation du bilan des élèves"),
                        line("09:00:07", "Editer - Charger les phrases (Fichier:/tmp/a.txt)"),
                        line("09:00:10", "Le"),
                        line("09:30:00", "Lancement du programme", false, {}),
                        line("09:30:10", "Le chat")})
        << QStringList{"10/12/2026 09:00|Léa|phrases.txt|0|0|0|0||00:00:10"} << QStringList() << QStringList();

    // Three of the appended lines cannot be read: a date in another form, a line missing its
    // fields, and « peut-être » where the red flag goes. The empty line is not counted.
    QByteArray damaged = recordBytes({line("09:00:00", start, false, "Léa", phrases),
                                      line("09:00:10", "Le")});
    damaged += "3;10/12/2026 09:00:20;Le dort.;;oui;Léa;\r\n" // a date in another form
               "4;2026-12-10 09:00:30;Le chat\r\n"            // fields missing
               "\r\n"
               "5;2026-12-10 09:00:40;Le chat dort.;;peut-être;Léa;\r\n"
               "6;2026-12-10 09:00:41;L'élève a une note de 20/20;;non;Léa;\r\n";
    // The mark line still ends the exercise at 09:00:41, while the three damaged lines are left
    // out and noted once.
    QTest::newRow("damaged lines")
        << damaged << QStringList{"10/12/2026 09:00|Léa|phrases.txt|0|0|0|0|20|00:00:41"} << QStringList()
        << QStringList{"« journal-2026-12-10.csv » : 3 lignes illisibles ignorées."};

    // A byte order mark and another header: the whole file is ignored.
    QTest::newRow("journal export, another form")
        << QByteArray("\xEF\xBB\xBFN°;Date;Progression de l'exercice;Durée\r\n1;10/12/2026 09:00:00;Debut de l'exercice.;\r\n")
        << QStringList() << QStringList()
        << QStringList{"« journal-2026-12-10.csv » n'est pas un journal de Plumalin : fichier ignoré."};

    // The unclosed quote makes the last line unreadable. The exercise keeps only its start, so
    // nothing is counted and the time is zero.
    QTest::newRow("unclosed quote at the end")
        << recordBytes({line("09:00:00", start, false, "Léa", phrases)}) + "2;2026-12-10 09:00:10;\"Le chat"
        << QStringList{"10/12/2026 09:00|Léa|phrases.txt|0|0|0|0||00:00:00"} << QStringList()
        << QStringList{"« journal-2026-12-10.csv » : une ligne illisible ignorée."};
}

void TestRecords::summaryOfFixtures()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, words);
    QFETCH(QStringList, notes);
    QTemporaryDir dir;
    // Every fixture is written as the same day's file, named without a computer.
    writeFile(dir.filePath(QStringLiteral("journal-2026-12-10.csv")), record);
    const RecordSet set = RecordReader::readFolder(dir.path());
    QCOMPARE(set.notes, notes);
    const std::vector<ExerciseSummary> exercises = Summary::exercises(set.lines);
    QCOMPARE(tableRows(exercises), rows);
    QCOMPARE(wordRows(exercises), words);
}

void TestRecords::summaryOfRuns_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("notes");

    // Tom's exercise: the start, a wrong drop 5 s later, a right drop 20 s after that and the
    // sentence end 5 s later, 30 s in all.
    QTest::newRow("two copies interleaved")
        << QStringLiteral("two copies")
        << QStringList{"10/12/2026 09:00|Léa|animaux.txt|1|1|0|0|19|00:00:21",
                       "10/12/2026 09:00|Tom|animaux.txt|1|1|0|0|20|00:00:30"}
        << QStringList();
    // The shown exercise starts no new row: 21 + 5 + 21 = 47 s and two sentences.
    QTest::newRow("Commencer twice")
        << QStringLiteral("twice")
        << QStringList{"10/12/2026 09:00|Léa|animaux.txt|2|2|0|0|19|00:00:47"} << QStringList();
    QTest::newRow("several computers, one day")
        << QStringLiteral("computers")
        << QStringList{"10/12/2026 09:00|Léa|animaux.txt|1|1|0|0|19|00:00:21",
                       "10/12/2026 09:00|Tom|animaux.txt|1|1|0|0|19|00:00:21"}
        << QStringList();
    // Léa's second sentence is stamped a day earlier, yet her time is 21 + 21 = 42 s. Tom starts
    // at 09:01:52, once the clock is a day forward and 60 s on.
    QTest::newRow("clock set back mid-exercise")
        << QStringLiteral("clock back")
        << QStringList{"10/12/2026 09:00|Léa|animaux.txt|2|2|0|0|19|00:00:42",
                       "10/12/2026 09:01|Tom|animaux.txt|1|1|0|0|19|00:00:21"}
        << QStringList();
    // The quote inserted before the wrong drop makes that line unreadable, so the wrong drops fall
    // to 0.
    QTest::newRow("unclosed quote")
        << QStringLiteral("unclosed quote")
        << QStringList{"10/12/2026 09:00|Léa|animaux.txt|1|0|0|0|19|00:00:21"}
        << QStringList{"« journal-2026-12-10-salle1.csv » : une ligne illisible ignorée."};
    // The torn fragment counts as one unreadable line, and Tom's later ConsultSummary line adds no
    // exercise.
    QTest::newRow("torn line from a full disk")
        << QStringLiteral("torn")
        << QStringList{"10/12/2026 09:00|Léa|animaux.txt|1|1|0|0|19|00:00:21"}
        << QStringList{"« journal-2026-12-10-salle1.csv » : une ligne illisible ignorée."};
    // One Latin-1 line makes the whole file ignored, so there are no rows.
    QTest::newRow("Latin-1 body")
        << QStringLiteral("latin1") << QStringList()
        << QStringList{"« journal-2026-12-10-salle1.csv » n'est pas écrit en UTF-8 : fichier ignoré."};
    // The copy of the mark line with an extra cell and the line of 100000 semicolons are the two
    // unreadable lines. Léa's row is as if neither were there.
    QTest::newRow("a row longer than its columns")
        << QStringLiteral("long row")
        << QStringList{"10/12/2026 09:00|Léa|animaux.txt|1|1|0|0|19|00:00:21"}
        << QStringList{"« journal-2026-12-10-salle1.csv » : 2 lignes illisibles ignorées."};
    // No writer is at a file left for a month: a line without its end there is damaged.
    QTest::newRow("last line without its end, long ago")
        << QStringLiteral("unended") << QStringList{"10/12/2026 09:00|Léa|animaux.txt|1|1|0|0|19|00:00:21"}
        << QStringList{"« journal-2026-11-10-salle2.csv » : une ligne illisible ignorée."};
    // The lines written after it went to a new file of that name: the exercise is told from them.
    QTest::newRow("day file deleted mid-exercise")
        << QStringLiteral("deleted") << QStringList{"10/12/2026 09:00|Léa||1|1|0|0|19|00:00:16"}
        << QStringList{"Le début d'un exercice n'est plus dans le dossier (fichier supprimé ou remplacé ?) : "
                       "il est compté depuis sa première ligne trouvée."};
}

void TestRecords::summaryOfRuns()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, notes);
    QTemporaryDir dir;
    const QDateTime nine(QDate(2026, 12, 10), QTime(9, 0));
    // Sets the pupil, starts an exercise and plays one sentence, then gives mark 19 in the same
    // second unless finish is false.
    const auto exercise = [](Copy &c, const QString &pupil, bool finish = true) {
        c.writer.setPupil(pupil);
        c.event(JournalEvent::of(EventKind::ExerciseStart));
        c.sentence();
        if (finish)
            c.event(JournalEvent::mark(QStringLiteral("19")), 0);
    };
    // A failing QVERIFY inside the lambda returns from the lambda only.
    const auto append = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(bytes);
    };
    if (scenario == QLatin1String("two copies")) {
        // Two copies on one computer share one file, each with its own clock starting at 09:00.
        Copy a(dir.path(), QStringLiteral("salle1"), nine);
        Copy b(dir.path(), QStringLiteral("salle1"), nine);
        a.writer.setPupil(QStringLiteral("Léa"));
        b.writer.setPupil(QStringLiteral("Tom"));
        a.event(JournalEvent::of(EventKind::ExerciseStart));
        b.event(JournalEvent::of(EventKind::ExerciseStart));
        a.event(JournalEvent::rightDrop(QStringLiteral("Le"), QStringLiteral("Le")));
        // The second copy starts again while the first one plays: nothing of the first is cut.
        Copy c(dir.path(), QStringLiteral("salle1"), nine);
        b.event(JournalEvent::wrongDrop(QStringLiteral("Il dort."), QStringLiteral("dort."), QStringLiteral("pleut")));
        a.event(JournalEvent::wrongDrop(QStringLiteral("Le dort."), QStringLiteral("dort."), QStringLiteral("chat")));
        b.event(JournalEvent::rightDrop(QStringLiteral("Il"), QStringLiteral("Il")), 20);
        a.event(JournalEvent::rightDrop(QStringLiteral("Le chat"), QStringLiteral("chat")));
        a.event(JournalEvent::rightDrop(QStringLiteral("Le chat dort."), QStringLiteral("dort.")));
        a.event(JournalEvent::sentenceEnd(1), 1);
        a.event(JournalEvent::mark(QStringLiteral("19")), 0);
        b.event(JournalEvent::sentenceEnd(1), 5);
        b.event(JournalEvent::mark(QStringLiteral("20")), 0);
    } else if (scenario == QLatin1String("twice")) {
        Copy a(dir.path(), QStringLiteral("salle1"), nine);
        exercise(a, QStringLiteral("Léa"), false);
        a.event(JournalEvent::of(EventKind::ExerciseShown));
        a.sentence();
        a.event(JournalEvent::mark(QStringLiteral("19")), 0);
    } else if (scenario == QLatin1String("computers")) {
        Copy a(dir.path(), QStringLiteral("salle1"), nine);
        Copy b(dir.path(), QStringLiteral("salle2"), nine);
        // Two computers give two files, each exercise lasting 21 s.
        exercise(a, QStringLiteral("Léa"));
        exercise(b, QStringLiteral("Tom"));
    } else if (scenario == QLatin1String("deleted")) {
        Copy a(dir.path(), QStringLiteral("salle1"), nine);
        exercise(a, QStringLiteral("Léa"), false);
        // The day's file goes away mid-exercise; the next lines go to a new file of that name, as
        // writerFollowsItsFile shows.
        QVERIFY(QFile::remove(a.writer.currentFile()));
        // The exercise is counted from the first drop found, 5 + 5 + 5 + 1 = 16 s. The start line,
        // and with it the sentence file, went with the deleted file.
        a.sentence();
        a.event(JournalEvent::mark(QStringLiteral("19")), 0);
    } else if (scenario == QLatin1String("clock back")) {
        Copy a(dir.path(), QStringLiteral("salle1"), nine);
        exercise(a, QStringLiteral("Léa"), false);
        // This sentence and the mark are stamped on the 9th but stay in the 10th's file, as
        // eachDayHasItsFile shows, so one file is found below.
        a.clock.current = a.clock.current.addDays(-1); // a wrong date put right mid-exercise
        a.sentence();
        a.event(JournalEvent::mark(QStringLiteral("19")), 0);
        a.clock.current = a.clock.current.addDays(1);
        a.clock.advance(60);
        exercise(a, QStringLiteral("Tom"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    } else {
        Copy a(dir.path(), QStringLiteral("salle1"), nine);
        exercise(a, QStringLiteral("Léa"));
        const QString path = a.writer.currentFile();
        QByteArray bytes = fileBytes(path);
        if (scenario == QLatin1String("unclosed quote")) {
            // The quote goes just before the wrong drop's text.
            const qsizetype at = bytes.indexOf("Le dort.");
            bytes.insert(at, '"');
            writeFile(path, bytes);
        } else if (scenario == QLatin1String("torn")) {
            // The torn fragment is followed by a line the writer adds afterwards.
            writeFile(path, bytes + "9;2026-12-10 09:01:00;\"Il pl");
            a.writer.setPupil(QStringLiteral("Tom"));
            a.event(JournalEvent::of(EventKind::ConsultSummary));
        } else if (scenario == QLatin1String("latin1")) {
            // toLatin1 writes é as one byte, which is not valid UTF-8.
            writeFile(path, bytes + QStringLiteral("9;2026-12-10 09:01:00;Léa\r\n").toLatin1());
        } else if (scenario == QLatin1String("long row")) {
            // The last line, the mark, is found as in lastLineBeingWritten.
            const QByteArray lastLine = bytes.mid(bytes.lastIndexOf("\r\n", bytes.size() - 3) + 2);
            append(path, lastLine.chopped(2) + ";de trop\r\n" + QByteArray(100000, ';') + "\r\n");
        } else if (scenario == QLatin1String("unended")) {
            const QString old = dir.filePath(QStringLiteral("journal-2026-11-10-salle2.csv"));
            writeFile(old, RecordFormat::headerBytes() + QByteArray(100000, ';'));
            // A modification time a month old marks a file no writer is at.
            setModified(old, QDateTime::currentDateTime().addMonths(-1));
        }
    }
    // As the window reads them.
    SummaryCache cache;
    // The cache reads the folder as the window does, giving both the rows and the notes.
    const SummaryCache::Result read = cache.read(dir.path());
    QCOMPARE(read.notes, notes);
    QCOMPARE(tableRows(read.exercises), rows);
}

void TestRecords::oldFormReadsAsBefore()
{
    // Written by the record writer of the first form (text, colour, pupil, sentence file):
    // an exercise with a hint and a sentence out of time, one ended at zero, one shown twice,
    // one cut by the next start of the program.
    const RecordSet set = RecordReader::readFolder(QStringLiteral(RECORD_DATA "/old-form"));
    QVERIFY2(set.notes.isEmpty(), qPrintable(set.notes.join(QLatin1Char('\n'))));
    const std::vector<ExerciseSummary> exercises = Summary::exercises(set.lines);
    QCOMPARE(tableRows(exercises),
             (QStringList{"10/12/2026 08:55|Léa|animaux.txt|3|2|1|1|19|00:11:21",
                          "10/12/2026 09:07|Tom|animaux.txt|1|1|0|0|0|00:00:17",
                          "10/12/2026 09:09|Tom|animaux.txt|0|0|0|0||00:00:00",
                          "10/12/2026 09:09|Tom|animaux.txt|0|1|0|0||00:00:10",
                          "10/12/2026 09:11||animaux.txt|0|0|0|0||00:00:05"}));
    QCOMPARE(wordRows(exercises),
             (QStringList{"\"chat\">Le×1", "chien>×1", "dort.>chat×1", "oiseau>Un×1"}));
    // The exercise without a pupil adds no name to the list.
    QCOMPARE(Summary::pupils(set.lines), (QStringList{QStringLiteral("Léa"), QStringLiteral("Tom")}));
}

void TestRecords::filterByPupilAndPeriod()
{
    QTemporaryDir dir;
    // Each exercise is a start line and a mark line five minutes later.
    const auto exercise = [](const QString &day, const QString &pupil, int mark) {
        return QList<FixtureLine>{
            {day + QStringLiteral(" 09:00:00"), QStringLiteral("Debut de l'exercice."), false, pupil, {}},
            {day + QStringLiteral(" 09:05:00"), QStringLiteral("L'élève a une note de %1/20").arg(mark), false, pupil, {}}};
    };
    // The 9th holds Tom's exercise and one without a pupil; the 10th holds Léa's and Tom's.
    writeFile(dir.filePath(QStringLiteral("journal-2026-12-09.csv")),
              recordBytes(exercise(QStringLiteral("2026-12-09"), QStringLiteral("Tom"), 12)
                          + exercise(QStringLiteral("2026-12-09"), QString(), 8)));
    writeFile(dir.filePath(QStringLiteral("journal-2026-12-10.csv")),
              recordBytes(exercise(QStringLiteral("2026-12-10"), QStringLiteral("Léa"), 18)
                          + exercise(QStringLiteral("2026-12-10"), QStringLiteral("Tom"), 14)));
    const RecordSet set = RecordReader::readFolder(dir.path());
    // The empty pupil is not listed.
    QCOMPARE(Summary::pupils(set.lines), (QStringList{QStringLiteral("Léa"), QStringLiteral("Tom")}));
    const auto all = Summary::exercises(set.lines);
    const auto marks = [&all](const SummaryFilter &filter) {
        QList<int> out;
        for (const ExerciseSummary &e : Summary::filtered(all, filter))
            out.append(e.mark.value_or(-1));
        return out;
    };
    // An empty filter keeps all four, in the order the files and lines give them.
    QCOMPARE(marks({}), (QList<int>{12, 8, 18, 14}));
    // A pupil alone keeps Tom's two exercises, one from each day.
    QCOMPARE(marks({QStringLiteral("Tom"), {}, {}}), (QList<int>{12, 14}));
    // An empty but non-null pupil selects the exercise with no pupil, the one marked 8.
    QCOMPARE(marks({QString(QLatin1String("")), {}, {}}), (QList<int>{8}));
    // No pupil, with both days on the 10th, keeps that whole day.
    QCOMPARE(marks({std::nullopt, QDate(2026, 12, 10), QDate(2026, 12, 10)}), (QList<int>{18, 14}));
    // Tom with only a last day of the 9th keeps only his exercise of the 9th.
    QCOMPARE(marks({QStringLiteral("Tom"), {}, QDate(2026, 12, 9)}), (QList<int>{12}));
}

void TestRecords::reopeningReadsOnlyChangedFiles()
{
    QTemporaryDir dir;
    const QDateTime nine(QDate(2026, 12, 10), QTime(9, 0));
    Copy a(dir.path(), QStringLiteral("salle1"), nine);
    Copy b(dir.path(), QStringLiteral("salle2"), nine);
    a.writer.setPupil(QStringLiteral("Léa"));
    b.writer.setPupil(QStringLiteral("Tom"));
    a.event(JournalEvent::of(EventKind::ExerciseStart));
    a.sentence();
    b.event(JournalEvent::of(EventKind::ExerciseStart));
    b.sentence();
    b.event(JournalEvent::mark(QStringLiteral("19")), 0);

    SummaryCache cache;
    const auto rows = [&cache, &dir] { return tableRows(cache.read(dir.path()).exercises); };
    // Léa's exercise has no mark yet, hence the empty mark cell.
    QCOMPARE(rows(), (QStringList{"10/12/2026 09:00|Léa|animaux.txt|1|1|0|0||00:00:21",
                                  "10/12/2026 09:00|Tom|animaux.txt|1|1|0|0|19|00:00:21"}));
    // The first call reads both files.
    QCOMPARE(cache.filesRead(), 2);
    rows();
    // Nothing changed, so a second call reads no file.
    QCOMPARE(cache.filesRead(), 0);

    // Léa's exercise goes on the next day, in a new file; Tom's file is not read again.
    a.clock.current = a.clock.current.addDays(1);
    // The next sentence and the mark go to the 11th's file.
    a.sentence();
    a.event(JournalEvent::mark(QStringLiteral("18")), 0);
    // Léa's row now spans two files: two sentences, 21 + 21 = 42 s, mark 18.
    QCOMPARE(rows(), (QStringList{"10/12/2026 09:00|Léa|animaux.txt|2|2|0|0|18|00:00:42",
                                  "10/12/2026 09:00|Tom|animaux.txt|1|1|0|0|19|00:00:21"}));
    // Only the new file was read.
    QCOMPARE(cache.filesRead(), 1);
    // The same as reading the folder whole.
    QCOMPARE(rows(), tableRows(Summary::exercises(RecordReader::readFolder(dir.path()).lines)));

    QVERIFY(QFile::remove(b.writer.currentFile()));
    QCOMPARE(rows().size(), 1);
    // A removed file needs no reading, and its exercise disappears.
    QCOMPARE(cache.filesRead(), 0);
}

// Another file of the same size and time put in a file's place (a copy put back, a spreadsheet's
// save) is read again.
void TestRecords::replacedFileIsReadAgain()
{
    QTemporaryDir dir;
    Copy a(dir.path(), QStringLiteral("salle1"), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    a.writer.setPupil(QStringLiteral("Tom"));
    a.event(JournalEvent::of(EventKind::ExerciseStart));
    a.sentence();
    a.event(JournalEvent::mark(QStringLiteral("19")), 0);
    SummaryCache cache;
    QCOMPARE(cache.read(dir.path()).pupils, QStringList{QStringLiteral("Tom")});

    const QString path = a.writer.currentFile();
    const QString copy = path + QStringLiteral(".tmp");
    // "Tom" and "Max" have the same length, so the copy has the same size.
    writeFile(copy, fileBytes(path).replace("Tom", "Max"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // The copy gets the original's access and modification times, to the nanosecond.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
    QCOMPARE(QFileInfo(copy).size(), QFileInfo(path).size());
    QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0);
    // Same size and times, yet the cache reads the replaced file again and finds Max.
    QCOMPARE(cache.read(dir.path()).pupils, QStringList{QStringLiteral("Max")});
    QCOMPARE(cache.filesRead(), 1);
}

void TestRecords::summaryNotesAFileItCannotRead()
{
    QTemporaryDir dir;
    Copy a(dir.path(), QStringLiteral("salle1"), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    a.event(JournalEvent::of(EventKind::ExerciseStart));
    // A link with a record file's name, pointing to a file that does not exist.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("parti.csv")), dir.filePath(QStringLiteral("journal-lien.csv"))));
    SummaryCache cache;
    const SummaryCache::Result result = cache.read(dir.path());
    // The real file's exercise is still counted; only the link is noted.
    QCOMPARE(result.exercises.size(), std::size_t(1));
    QCOMPARE(result.notes.size(), 1);
    QVERIFY2(result.notes.first().startsWith(QStringLiteral("« journal-lien.csv » : fichier ignoré.")),
             qPrintable(result.notes.first()));
}

void TestRecords::tableExportsAsCsv()
{
    ExerciseSummary e;
    // Start and end are in seconds; 125 s shows as 00:02:05.
    e.start = RecordFormat::localSeconds(QDate(2026, 12, 10), 9 * 3600);
    e.end = e.start + 125;
    e.spent = 125;
    e.pupil = QStringLiteral("Léa; \"Lili\"");
    e.sentenceFile = QStringLiteral("=phrases.txt");
    e.sentencesPlayed = 5;
    e.wrongDrops = 4;
    e.mark = 19;
    ExerciseTableModel model;
    model.setExercises({e});
    // A byte order mark comes first. The pupil with a semicolon and quotes is quoted, with its
    // quotes doubled, and the file name starting with = gets an apostrophe before it. Fields not
    // set show 0.
    QCOMPARE(model.toCsv(),
             QByteArray("\xEF\xBB\xBF"
                        "Date et heure;Élève;Fichier de phrases;Phrases jouées;Mots mal placés;Mots bleus;"
                        "Phrases hors temps;Note sur 20;Temps passé;Écoutes\r\n"
                        "10/12/2026 09:00;\"Léa; \"\"Lili\"\"\";'=phrases.txt;5;4;0;0;19;00:02:05;0\r\n"));
}

// QTEST_GUILESS_MAIN makes a QCoreApplication: there is no window, but there is an event loop for
// the QTRY checks and the writer's retries.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
