// The "Bilan des élèves" window on the offscreen platform: what it shows of the records, its
// filters, the pupil's name, the export; and an exercise played through the real windows that
// then appears in it.
#include "classfixture.h"
#include "recordfixtures.h"

#include "exercise/frmsac2mot.h"
#include "fakes/fakes.h"
#include "fakes/windowchecks.h"
#include "records/frmbilan.h"
#include "pupils/classfile.h"
#include "pupils/quijoue.h"
#include "records/markchartview.h"
#include "records/summarymodels.h"
#include "shell/frmmain.h"

#include "common/sentencefile.h"
#include "common/settingsstore.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <sys/stat.h>

#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>

namespace {
// Each test builds its own fake services. The clock is fixed at 10 Dec 2026 16:00, so "today", the
// default end of the period shown, is that day.
struct BilanFixture {
    TestEnv env;
    std::unique_ptr<frmBilan> window;

    BilanFixture() { env.clock.current = QDateTime(QDate(2026, 12, 10), QTime(16, 0)); }

    // Creates the records folder first, since a fresh TestEnv may not have it yet. Fails the
    // calling test if the file cannot be opened.
    void writeRecord(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(env.records.folder());
        QFile file(QDir(env.records.folder()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Replaces any window from an earlier call, which destroys it, so the new one reads the
    // records again. The waiting result is not checked; a reading that never ends shows up as
    // wrong tables in the checks that follow.
    frmBilan &open()
    {
        window = std::make_unique<frmBilan>(env.records, env.settings, env.clock, env.files, env.messages, env.printing);
        window->show();
        filled();
        return *window;
    }
    // The records are read away from the window: the tables are filled once that is done.
    bool filled() { return QTest::qWaitFor([this] { return !window->isReading(); }, 10000); }

    // Looks a child up by object name; these names must match the ones the window gives its
    // widgets, or the calls below dereference null.
    template<typename T>
    T *child(const QString &name) { return window->findChild<T *>(name); }
    QAbstractItemModel *table() { return child<QTableView>(QStringLiteral("exercices"))->model(); }
    QAbstractItemModel *words() { return child<QTableView>(QStringLiteral("motsMalPlaces"))->model(); }
    const MarkChart &chart() { return child<MarkChartView>(QStringLiteral("courbeNotes"))->chart(); }
    const std::vector<MarkChart::Series> &series() { return chart().series(); }
    // Reads the display text, the role data() uses by default.
    QString cell(QAbstractItemModel *model, int row, int column)
    {
        return model->data(model->index(row, column)).toString();
    }
    // Every row of one column, top to bottom as the model holds them, so checking it also checks
    // the sort.
    QStringList column(QAbstractItemModel *model, int column)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(cell(model, r, column));
        return out;
    }
};

// Holds each reading of the records folder until the test lets it go, as a server that does
// not answer would.
class HeldFolder
{
public:
    // The hook runs before each reading of the folder, away from the window's thread. Each reading
    // takes the next number and waits until that many releases have been given, so release() lets
    // readings go one at a time in the order they arrived.
    explicit HeldFolder(SummaryCache &cache)
        : m_cache(cache)
    {
        // The state outlives this object: a reading still held when a test fails is let go.
        m_cache.setBeforeRead([state = m_state] {
            // The hook captures its own copy of the shared_ptr, so a reading still waiting after
            // this object is gone waits on live state.
            std::unique_lock lock(state->mutex);
            const int number = ++state->entered;
            state->changed.notify_all();
            // Notifying before waiting lets readings() and the test's QTRY_COMPARE see the arrival
            // at once.
            state->changed.wait(lock, [&state, number] { return state->released >= number; });
        });
    }
    // Removes the hook first so no new reading is held. Then it raises released to the int
    // maximum, which frees every reading still waiting whatever its number.
    ~HeldFolder()
    {
        m_cache.setBeforeRead(nullptr);
        std::lock_guard lock(m_state->mutex);
        m_state->released = std::numeric_limits<int>::max();
        m_state->changed.notify_all();
    }
    // How many readings have reached the hook so far, held or let go.
    int readings()
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->entered;
    }
    // Lets exactly one more reading through: the oldest one still waiting.
    void release()
    {
        std::lock_guard lock(m_state->mutex);
        ++m_state->released;
        m_state->changed.notify_all();
    }

private:
    // Shared by the hook and the test thread under the mutex. entered counts readings that
    // arrived, released counts those allowed on, and each change is signalled through changed.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int entered = 0;
        int released = 0;
    };
    SummaryCache &m_cache;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// An exercise of one sentence with one wrong drop, starting at 09:00 (or 10:00 when `later`).
QList<FixtureLine> exercise(const QString &day, const QString &pupil, int mark, const QString &wrong,
                            bool later = false)
{
    // The later exercise starts at 10:00, so a pupil's second exercise of a day never shares its
    // stamps with the first.
    const QString hour = later ? QStringLiteral("10") : QStringLiteral("09");
    // Builds stamps such as day + " 09:00:10". The mark comes at :31, so each exercise lasts 31 s,
    // which the export shows as 00:00:31.
    const auto at = [&](const char *time) { return day + QLatin1Char(' ') + hour + QLatin1String(time); };
    return {{at(":00:00"), QStringLiteral("Debut de l'exercice."), false, pupil, QStringLiteral("animaux.txt")},
            {at(":00:10"), QStringLiteral("Le ") + wrong, true, pupil, {}},
            {at(":00:20"), QStringLiteral("Le"), false, pupil, {}},
            {at(":00:30"), QStringLiteral("Le chat"), false, pupil, {}},
            {at(":00:31"), QStringLiteral("L'élève a une note de %1/20").arg(mark), false, pupil, {}}};
}
}

class TestFrmBilan : public QObject
{
    Q_OBJECT
private slots:
    void filtersAndChart();
    void invitesToMakeTheClass();
    void notesForTheTeacher();
    void exercisesAfterToday();
    void fitsTheScreen();
    void sharedRecordsFolder();
    void exportTable_data();
    void exportTable();
    void playedExerciseShowsInTheSummary();
    void classAtAGlance();
    void hardSentenceShowsWhoStruggled();
    void exerciseReplayed();
    void emptyChartHasNoDates();
    void layoutAt640x480();
    void readingLeavesTheWindowFree();
    void closedWhileReading();
};

void TestFrmBilan::filtersAndChart()
{
    BilanFixture f;
    // On 9 Dec, Tom's 12 and Léa's 15 (at 10:00); on 10 Dec, Tom's 17. That is three exercises
    // over two days.
    f.writeRecord(QStringLiteral("journal-2026-12-09.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-09"), QStringLiteral("Tom"), 12, QStringLiteral("dort."))
                              + exercise(QStringLiteral("2026-12-09"), QStringLiteral("Léa"), 15, QStringLiteral("dort."), true)));
    f.writeRecord(QStringLiteral("journal-2026-12-10.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-10"), QStringLiteral("Tom"), 17, QStringLiteral("lit"))));
    f.open();
    // The filter offers everyone first, then each pupil found in the records, in alphabetical
    // order.
    auto *filter = f.child<QComboBox>(QStringLiteral("filtreEleve"));
    QStringList offered;
    for (int i = 0; i < filter->count(); ++i)
        offered.append(filter->itemText(i));
    QCOMPARE(offered, (QStringList{QStringLiteral("Tous les élèves"), QStringLiteral("Léa"), QStringLiteral("Tom")}));
    // The period opens on the first day that has records and ends today, 10 Dec by the fixture's
    // clock.
    QCOMPARE(f.child<QDateEdit>(QStringLiteral("du"))->date(), QDate(2026, 12, 9));
    QCOMPARE(f.child<QDateEdit>(QStringLiteral("au"))->date(), QDate(2026, 12, 10));

    // Everyone: newest first; the chart draws the class's average.
    QCOMPARE(f.column(f.table(), ExerciseTableModel::MarkColumn), (QStringList{"17", "15", "12"}));
    QCOMPARE(f.series().size(), std::size_t(1));
    QCOMPARE(f.series().front().name, QStringLiteral("Moyenne de la classe (par jour)"));
    // Words most often misplaced first: "dort." twice (Tom and Léa on the 9th), then "lit" once.
    // Each expected the word "Le".
    QCOMPARE(f.column(f.words(), WrongWordModel::DroppedColumn), (QStringList{"dort.", "lit"}));
    QCOMPARE(f.column(f.words(), WrongWordModel::CountColumn), (QStringList{"2", "1"}));
    QCOMPARE(f.column(f.words(), WrongWordModel::ExpectedColumn), (QStringList{"Le", "Le"}));

    // Changing the filter refilters the tables and the chart at once, with no new reading to wait
    // for.
    filter->setCurrentIndex(filter->findText(QStringLiteral("Tom")));
    QCOMPARE(f.column(f.table(), ExerciseTableModel::MarkColumn), (QStringList{"17", "12"}));
    // Tom's marks over the class's average, each named in the legend.
    QCOMPARE(f.series().size(), std::size_t(2));
    QCOMPARE(f.series().at(1).name, QStringLiteral("Tom"));
    const std::vector<MarkChart::Point> &tom = f.series().at(1).dots;
    QCOMPARE(tom.size(), std::size_t(2));
    // Tom's dots run oldest first, 12 then 17. The described average is (12 + 17) / 2 = 14,5.
    QCOMPARE(tom.at(0).mark, 12.0);
    QCOMPARE(tom.at(1).mark, 17.0);
    // Told to screen readers.
    QVERIFY(f.child<MarkChartView>(QStringLiteral("courbeNotes"))->accessibleDescription().contains(
        QStringLiteral("Tom : 2 notes, moyenne 14,5, de 12 à 17")));

    // Moving the start to 10 Dec leaves only Tom's 17 and the one word misplaced that day.
    f.child<QDateEdit>(QStringLiteral("du"))->setDate(QDate(2026, 12, 10));
    QCOMPARE(f.column(f.table(), ExerciseTableModel::MarkColumn), QStringList{"17"});
    QCOMPARE(f.column(f.words(), WrongWordModel::DroppedColumn), QStringList{"lit"});
}

// Without a class, the window shows where to make one; with one, it says nothing of it.
void TestFrmBilan::invitesToMakeTheClass()
{
    BilanFixture f;
    f.open();
    auto *invite = f.child<QLabel>(QStringLiteral("inviteClasse"));
    QVERIFY(invite->isVisible());
    QVERIFY(invite->text().contains(QStringLiteral("« Élèves… »")));
    // Closed before the class is saved, so the next open() reads the folder again and finds the
    // class file.
    f.window->close();
    Classroom room;
    room.add(QStringLiteral("Léa"));
    // The class file is saved in the records folder, which is where the window looks for it.
    QCOMPARE(ClassFile::save(f.env.records.folder(), room.pupils(), std::nullopt, true), ClassFile::Saved::Done);
    f.open();
    QVERIFY(!f.child<QLabel>(QStringLiteral("inviteClasse"))->isVisible());
}

void TestFrmBilan::notesForTheTeacher()
{
    BilanFixture f;
    f.writeRecord(QStringLiteral("journal-2026-12-10.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-10"), QStringLiteral("Tom"), 17, QStringLiteral("lit")))
                      + "6;hier;Le;;non;Tom;\r\n");
    // A CSV in the records folder that is not in the journal's form: the whole file is set aside
    // with a note of its own.
    f.writeRecord(QStringLiteral("notes.csv"), "Léa;lit bien\r\n");
    f.open();
    auto *notes = f.child<QLabel>(QStringLiteral("notes"));
    QVERIFY(notes->isVisible());
    // One line in the window, all of them a click away.
    const QString all = QStringLiteral("« journal-2026-12-10.csv » : une ligne illisible ignorée.\n"
                                       "« notes.csv » n'est pas un journal de Plumalin : fichier ignoré.");
    // The label shows the number of notes and only the first of them, so it fits one line. QTRY
    // waits in case the text is set after the reading has ended.
    QTRY_COMPARE(notes->text(), QStringLiteral("2 notes : « journal-2026-12-10.csv » : une ligne illisible ignorée."));
    // The tooltip holds every note, one per line.
    QCOMPARE(notes->toolTip(), all);
    // The details button shows the same full text in one message through the fake message service.
    f.child<QPushButton>(QStringLiteral("notesDetails"))->click();
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown.first().text, all);
    QCOMPARE(f.table()->rowCount(), 1);

    // The records could not be written: the teacher reads it here, the pupil saw nothing.
    BilanFixture g;
    // A plain file at the records folder's path, so the folder cannot be created and no record can
    // be written.
    QFile blocker(g.env.records.folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    g.env.journal.AjoutProgress(QStringLiteral("Le"), true);
    g.env.journal.AjoutProgress(QStringLiteral("Le chat"), true);
    // The journal still keeps its rows in memory and shows the pupil no message, although nothing
    // reached the disk.
    QCOMPARE(g.env.journal.Rows(), 4);
    QVERIFY(g.env.messages.shown.isEmpty());
    // The failure is reported to the teacher through the notes tooltip of the window.
    g.open();
    QVERIFY(g.child<QLabel>(QStringLiteral("notes"))->toolTip().startsWith(
        QStringLiteral("Le journal n'a pas pu être enregistré dans le dossier")));
}

// A computer's clock set a year forward: its exercise is outside the period shown, and the note
// says so, with a way to show it.
void TestFrmBilan::exercisesAfterToday()
{
    // By the fixture's clock, today is 10 Dec 2026. Léa's two exercises of December 2027 fall
    // after it and outside the default period, so only Tom's is counted.
    BilanFixture f;
    f.writeRecord(QStringLiteral("journal-2026-12-09.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-09"), QStringLiteral("Tom"), 17, QStringLiteral("lit"))));
    f.writeRecord(QStringLiteral("journal-2027-12-10.csv"),
                  recordBytes(exercise(QStringLiteral("2027-12-10"), QStringLiteral("Léa"), 12, QStringLiteral("lit"))
                              + exercise(QStringLiteral("2027-12-11"), QStringLiteral("Léa"), 14, QStringLiteral("lit"))));
    f.open();
    auto *count = f.child<QLabel>(QStringLiteral("nombre"));
    auto *notes = f.child<QLabel>(QStringLiteral("notes"));
    auto *show = f.child<QPushButton>(QStringLiteral("afficherApres"));
    QCOMPARE(count->text(), QStringLiteral("1 exercice."));
    QVERIFY(notes->isVisible());
    QCOMPARE(notes->toolTip(), QStringLiteral("2 exercices datés après aujourd'hui : l'horloge d'un ordinateur est "
                                              "peut-être fausse."));
    QVERIFY(show->isVisible());
    // The button moves the end of the period to the latest date in the records, 11 Dec 2027. All
    // three exercises are then shown and the note goes away.
    show->click();
    QCOMPARE(f.child<QDateEdit>(QStringLiteral("au"))->date(), QDate(2027, 12, 11));
    QCOMPARE(count->text(), QStringLiteral("3 exercices."));
    QVERIFY(!notes->isVisible());
}

// On a screen smaller than the window's usual size, its buttons at the bottom stay in reach.
void TestFrmBilan::fitsTheScreen()
{
    BilanFixture f;
    frmBilan &window = f.open();
    const QRect room = window.screen()->availableGeometry();
    // Checks the test's own premise: on a screen as large as the window's usual size the checks
    // below would pass without proving anything.
    QVERIFY2(room.width() < 900, "the test screen is smaller than the window's usual size");
    QVERIFY(window.width() <= room.width());
    QVERIFY(window.height() <= room.height());
    for (const char *name : {"Exporter", "Fermer"}) {
        auto *button = f.child<QPushButton>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        // The button's rectangle in the window's coordinates, so it can be compared with
        // window.rect().
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(place), name);
    }
}

void TestFrmBilan::exportTable_data()
{
    // pupil is the name written in the records and chosen in the filter. answer is what the fake
    // file dialog returns. written is whether the export should succeed, and proposed is how the
    // path offered to the teacher must end.
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("proposed");
    // The proposed name is "Bilan - <pupil> - <first day> au <last day>.csv", for the period 9 to
    // 10 Dec.
    const QString tom = QStringLiteral("/Bilan - Tom - 2026-12-09 au 2026-12-10.csv");
    QTest::newRow("chosen file") << QStringLiteral("Tom") << QStringLiteral("bilan") << true << tom;
    // A path inside a folder that does not exist: the write fails and the teacher is told.
    QTest::newRow("missing folder") << QStringLiteral("Tom") << QStringLiteral("absent/bilan.csv") << false << tom;
    // A name is no path: it stays in the documents folder.
    QTest::newRow("name with a slash") << QStringLiteral("Tom/../Léa: 2") << QStringLiteral("bilan") << true
                                       << QStringLiteral("/Bilan - Tom_.._Léa_ 2 - 2026-12-09 au 2026-12-10.csv");
}

void TestFrmBilan::exportTable()
{
    QFETCH(QString, pupil);
    QFETCH(QString, answer);
    QFETCH(bool, written);
    QFETCH(QString, proposed);
    BilanFixture f;
    f.writeRecord(QStringLiteral("journal-2026-12-09.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-09"), pupil, 17, QStringLiteral("lit"))
                              + exercise(QStringLiteral("2026-12-09"), QStringLiteral("Léa"), 15, QStringLiteral("lit"), true)));
    f.writeRecord(QStringLiteral("journal-2026-12-10.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-10"), pupil, 12, QStringLiteral("lit"))));
    f.open();
    auto *filter = f.child<QComboBox>(QStringLiteral("filtreEleve"));
    filter->setCurrentIndex(filter->findText(pupil));
    // The teacher sorts Tom's exercises by mark, best first: the file has them so.
    auto *table = f.child<QTableView>(QStringLiteral("exercices"));
    QVERIFY(table->isVisible());
    table->sortByColumn(ExerciseTableModel::MarkColumn, Qt::DescendingOrder);
    // The answer is taken relative to the test folder. "bilan" has no extension, and the file
    // checked below is path + ".csv".
    const QString path = f.env.dir.filePath(answer);
    f.env.files.answers = {path};
    // Sets a usual umask of 022 for the test's length and restores the old one on exit. Under 022
    // a file would be readable by group and others, so the owner-only check below proves the
    // export limits its permissions itself.
    struct Umask {
        mode_t was = ::umask(022);
        ~Umask() { ::umask(was); }
    } usual;
    // Exporter reports whether the file was written.
    QCOMPARE(f.window->Exporter(), written);
    const QString initial = f.env.files.requests.first().initialPath;
    QVERIFY2(initial.endsWith(proposed), qPrintable(initial));
    QVERIFY(!initial.contains(QStringLiteral("/..")));
    if (written) {
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Header, two rows, and the empty piece after the last '\n'. Every piece keeps the '\r' of
        // its CRLF ending.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBF" "Date et heure;Note sur 20;Phrases jouées;Mots mal placés;Mots bleus;"
                                      "Phrases hors temps;Écoutes;Temps passé;Fichier de phrases\r"));
        // Rows come in the table's sort order, 17 before 12, even though 12 is the later date.
        // Dates are dd/MM/yyyy HH:mm, and each row shows one wrong word and 31 s.
        QCOMPARE(lines[1], QByteArray("09/12/2026 09:00;17;0;1;0;0;0;00:00:31;animaux.txt\r"));
        QCOMPARE(lines[2], QByteArray("10/12/2026 09:00;12;0;1;0;0;0;00:00:31;animaux.txt\r"));
        // Pupils' names and marks: for the teacher alone, as the records are.
        QCOMPARE(file.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFileDevice::Permissions());
        QVERIFY(f.env.messages.shown.isEmpty());
    } else {
        QCOMPARE(f.env.messages.shown.size(), 1);
        QVERIFY(f.env.messages.shown.first().text.startsWith(QStringLiteral("Le bilan n'a pas pu être enregistré")));
    }
}

void TestFrmBilan::playedExerciseShowsInTheSummary()
{
    TestEnv env;
    env.clock.current = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
    // The program's sentence file, with a single sentence, so every sentence of the exercise is
    // that one.
    SentenceFile::write(env.programFolder + QStringLiteral("/plumalin.txt"), {QStringLiteral("Le chat dort.")});
    // Record lines take the sentence file's name from the settings; the summary's file column and
    // the pupils' list column show it.
    env.records.setSentenceFileSource([&env] { return sentenceFileName(env.settings); });
    frmMain main(env.services);
    // Closing the main window at the end must not end the test program.
    main.setEndProgram([] {});
    main.MDIForm_Load(QRect(0, 0, 1024, 768));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // The class has two pupils; Léa chooses her name.
    Classroom room;
    room.add(QStringLiteral("Léa"));
    room.add(QStringLiteral("Tom"));
    QCOMPARE(ClassFile::save(env.records.folder(), room.pupils(), std::nullopt, true), ClassFile::Saved::Done);

    // Five sentences (the settings' first choice); one wrong drop in the first.
    env.settings.SaveSetting(Settings::NbPhrases, QStringLiteral("0"));
    main.mnuSac2Mot_Click();
    QVERIFY(main.quiJoue()->isVisible());
    // Pupil 0 is Léa, the first added to the class.
    main.quiJoue()->Eleve_Click(0);
    auto *exercise = qobject_cast<frmSac2Mot *>(main.exerciseWindow()->widget());
    QVERIFY(exercise);
    // The exercise starts once the window is up; dropping words before that would not be recorded.
    QVERIFY(QTest::qWaitFor([exercise] { return exercise->session().countStarted(); }, 5000));
    for (int sentence = 0; sentence < 5; ++sentence) {
        if (sentence > 0)
            exercise->Nouveau_Click();
        // At the third sentence, "Commencer" is chosen again: "Retour" must add no journal row and
        // keep the same exercise window.
        if (sentence == 2) {
            // "Commencer" again asks who plays; "Retour" leaves the exercise as it was.
            const int rows = env.journal.Rows();
            main.mnuSac2Mot_Click();
            QVERIFY(main.quiJoue()->isVisible());
            main.quiJoue()->Retour_Click();
            QCOMPARE(env.journal.Rows(), rows);
            QCOMPARE(qobject_cast<frmSac2Mot *>(main.exerciseWindow()->widget()), exercise);
        }
        // The first sentence opens with a wrong drop, 4 s in: word 2, «dort.», goes to the first
        // place.
        if (sentence == 0) {
            env.clock.advance(4);
            exercise->TexteResultat_DragDrop(2, 0, 0); // «dort.» first
            exercise->Timer_Timer(1);
        }
        // Each sentence's three words are dropped in order, 3 s apart. 4 + 5 × 3 × 3 = 49 s in
        // all, which the row below shows as 00:00:49.
        for (int word = 0; word < 3; ++word) {
            env.clock.advance(3);
            exercise->TexteResultat_DragDrop(word, 0, 0);
            exercise->Timer_Timer(0);
        }
    }
    const QString markLine = env.lastJournalText();
    QCOMPARE(markLine, QStringLiteral("L'élève a une note de 20/20"));

    // Opens the summary from the menu. The QPointer guards against the window being deleted while
    // it is used.
    main.mnuBilan_Click();
    QPointer<QWidget> summary = main.summaryWindow();
    QVERIFY(QTest::qWaitFor([&summary] { return !qobject_cast<frmBilan *>(summary)->isReading(); }, 10000));
    auto *table = summary->findChild<QTableView *>(QStringLiteral("exercices"))->model();
    QCOMPARE(table->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < ExerciseTableModel::ColumnCount; ++c)
        row.append(table->data(table->index(0, c)).toString());
    // One exercise: five sentences, the one wrong drop, a mark of 20 and the 49 s worked out
    // above.
    QCOMPARE(row, (QStringList{"10/12/2026 09:00", "Léa", "plumalin.txt", "5", "1", "0", "0", "20", "00:00:49", "0"}));
    // The class's table names the list each pupil plays.
    auto *pupils = summary->findChild<QTableView *>(QStringLiteral("eleves"))->model();
    QCOMPARE(pupils->data(pupils->index(0, PupilTableModel::ListColumn)).toString(), QStringLiteral("plumalin.txt"));
    // The mark is the one the exercise wrote in its last line.
    QVERIFY(markLine.contains(QStringLiteral(" ") + row.at(ExerciseTableModel::MarkColumn) + QStringLiteral("/20")));

    const auto &series = summary->findChild<MarkChartView *>(QStringLiteral("courbeNotes"))->chart().series();
    QCOMPARE(series.size(), std::size_t(1));
    // With every pupil shown, the only series is the class's daily average, here the single mark
    // 20.
    QCOMPARE(series.front().line.at(0).mark, 20.0);
    auto *words = summary->findChild<QTableView *>(QStringLiteral("motsMalPlaces"))->model();
    QCOMPARE(words->rowCount(), 1);
    QCOMPARE(words->data(words->index(0, WrongWordModel::DroppedColumn)).toString(), QStringLiteral("dort."));
    QCOMPARE(words->data(words->index(0, WrongWordModel::CountColumn)).toString(), QStringLiteral("1"));
    QCOMPARE(words->data(words->index(0, WrongWordModel::ExpectedColumn)).toString(), QStringLiteral("Le"));
    QVERIFY(main.close());
}

void TestFrmBilan::sharedRecordsFolder()
{
    // The school's shared folder, where another classroom computer has written already.
    BilanFixture f;
    // Stands for the school's shared folder, outside the default records folder.
    const QString shared = f.env.dir.filePath(QStringLiteral("serveur/CM1"));
    QVERIFY(QDir().mkpath(shared));
    {
        // Another computer's writer and journal with a clock of their own. They are destroyed at
        // the end of the block, before the window opens.
        RecordWriter other(shared, QStringLiteral("salle2"));
        FakeClock clock;
        clock.current = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        Journal journal(clock);
        journal.setListener(&other);
        other.setPupil(QStringLiteral("Tom"));
        journal.record(JournalEvent::of(EventKind::ExerciseStart));
        clock.advance(30);
        journal.record(JournalEvent::mark(QStringLiteral("18")));
    }
    f.open();
    // The window still reads its default folder, where nothing was written.
    QCOMPARE(f.table()->rowCount(), 0);
    // The fake file dialog answers with the shared folder.
    f.env.files.answers << shared;
    QVERIFY(f.window->DossierJournaux_Click());
    QVERIFY(f.filled());
    // The folder dialog opens at the current records folder.
    QCOMPARE(f.env.files.requests.last().initialFolder, f.env.dir.filePath(QStringLiteral("Journaux")));
    // The choice is saved in the settings and applied to the records at once.
    QCOMPARE(f.env.settings.GetSetting(Settings::DossierJournaux, QString()), shared);
    QCOMPARE(f.env.records.folder(), shared);
    QCOMPARE(f.column(f.table(), ExerciseTableModel::MarkColumn), QStringList{QStringLiteral("18")});
    QCOMPARE(f.column(f.table(), ExerciseTableModel::PupilColumn), QStringList{QStringLiteral("Tom")});

    // This computer's lines go there from now on, in a file of its own.
    f.env.journal.record(JournalEvent::of(EventKind::ConsultSummary));
    f.env.records.flush();
    QCOMPARE(QDir(shared).entryList(QDir::Files).size(), 2);
    QVERIFY(f.env.records.currentFile().startsWith(shared));

    // A cancelled choice changes nothing.
    QVERIFY(!f.window->DossierJournaux_Click());
    QCOMPARE(f.env.records.folder(), shared);
}

namespace {
// Tom and Léa over two days, written as the program writes them (another computer's files).
void writeClass(BilanFixture &f)
{
    // Written as salle2 into the window's own records folder. By the last days shown below, the
    // fixture's clock starts on 7 Dec.
    ClassFixture c(f.env.records.folder(), QStringLiteral("salle2"));
    const QString hard = QStringLiteral("Les enfants jouent dans la cour.");
    const QString easy = QStringLiteral("Le chat dort.");
    // Tom's first exercise: hard sentence with 3 wrong drops, 1 hint and 2 listens, then the easy
    // one, marked 11.
    c.exercise(QStringLiteral("Tom"), {{hard, 3, 1, 2}, {easy}}, 11);
    c.exercise(QStringLiteral("Léa"), {{hard, 1}, {easy, 0, 0, 1}}, 17);
    // One day later, 86400 s: Tom's exercises marked 13 and 16 fall on 8 Dec.
    c.clock.advance(86400);
    c.exercise(QStringLiteral("Tom"), {{easy}, {hard, 2, 0, 0, true}}, 13);
    c.exercise(QStringLiteral("Tom"), {{easy}}, 16);
}
}

// "Tous les élèves" shows a row per pupil; Entrée on one shows that pupil's exercises.
void TestFrmBilan::classAtAGlance()
{
    BilanFixture f;
    f.env.clock.current = QDateTime(QDate(2026, 12, 8), QTime(16, 0));
    writeClass(f);
    f.open();
    auto *tabs = f.child<QTabWidget>(QStringLiteral("onglets"));
    auto *pupils = f.child<QTableView>(QStringLiteral("eleves"));
    // With every pupil shown, the window opens on the class's table.
    QCOMPARE(tabs->currentWidget(), pupils);
    QAbstractItemModel *rows = pupils->model();
    QCOMPARE(f.column(rows, PupilTableModel::PupilColumn), (QStringList{"Léa", "Tom"}));
    QCOMPARE(f.column(rows, PupilTableModel::ExercisesColumn), (QStringList{"1", "3"}));
    // Tom's average is (11 + 13 + 16) / 3 = 13,3. Léa has a single mark, so her trend cell is
    // empty.
    QCOMPARE(f.column(rows, PupilTableModel::AverageColumn), (QStringList{"17,0", "13,3"}));
    QCOMPARE(f.column(rows, PupilTableModel::LastMarkColumn), (QStringList{"17", "16"}));
    QCOMPARE(f.column(rows, PupilTableModel::TrendColumn), (QStringList{"", "↗ hausse"}));
    QCOMPARE(f.column(rows, PupilTableModel::LastDayColumn), (QStringList{"07/12/2026", "08/12/2026"}));

    // The teacher chooses Tom: the chart draws him over the class's average.
    pupils->setFocus();
    // Making Tom's row current is enough to draw his marks over the class's average.
    pupils->setCurrentIndex(rows->index(1, 0));
    QCOMPARE(f.series().size(), std::size_t(2));
    QCOMPARE(f.series().at(1).name, QStringLiteral("Tom"));
    // Return on a pupil's row filters on that pupil and switches to the exercises tab.
    QTest::keyClick(pupils, Qt::Key_Return);
    QCOMPARE(f.child<QComboBox>(QStringLiteral("filtreEleve"))->currentText(), QStringLiteral("Tom"));
    auto *exercises = f.child<QTableView>(QStringLiteral("exercices"));
    QCOMPARE(tabs->currentWidget(), exercises);
    // Newest first: 16 and 13 on 8 Dec, then 11 from 7 Dec, which had the 2 listens.
    QCOMPARE(f.column(f.table(), ExerciseTableModel::MarkColumn), (QStringList{"16", "13", "11"}));
    // Listens counted per exercise.
    QCOMPARE(f.column(f.table(), ExerciseTableModel::ListensColumn), (QStringList{"0", "0", "2"}));
    // With one pupil shown, the pupil column would repeat the same name and is hidden.
    QVERIFY(exercises->isColumnHidden(ExerciseTableModel::PupilColumn));

    // Back to the class: its rows again.
    f.child<QComboBox>(QStringLiteral("filtreEleve"))->setCurrentIndex(0);
    QCOMPARE(tabs->currentWidget(), pupils);
    QCOMPARE(pupils->model()->rowCount(), 2);
}

void TestFrmBilan::hardSentenceShowsWhoStruggled()
{
    BilanFixture f;
    f.env.clock.current = QDateTime(QDate(2026, 12, 8), QTime(16, 0));
    writeClass(f);
    f.open();
    auto *tabs = f.child<QTabWidget>(QStringLiteral("onglets"));
    auto *sentences = f.child<QTableView>(QStringLiteral("phrasesDifficiles"));
    tabs->setCurrentWidget(sentences);
    QAbstractItemModel *rows = sentences->model();
    QCOMPARE(f.column(rows, PlayTableModel::NameColumn),
             (QStringList{"Les enfants jouent dans la cour.", "Le chat dort."}));
    // The hard sentence was played 3 times (Tom twice, Léa once) and the easy one 4 times (Tom 3,
    // Léa 1). The hard one's wrong drops average (3 + 1 + 2) / 3 = 2,0.
    QCOMPARE(f.column(rows, PlayTableModel::PlayedColumn), (QStringList{"3", "4"}));
    QCOMPARE(f.column(rows, PlayTableModel::AverageWrongColumn), (QStringList{"2,0", "0,0"}));
    QCOMPARE(f.column(rows, PlayTableModel::TimedOutColumn), (QStringList{"1", "0"}));
    QCOMPARE(f.column(rows, PlayTableModel::ListensColumn), (QStringList{"2", "1"}));

    sentences->setFocus();
    sentences->setCurrentIndex(rows->index(0, 0));
    // Return on a sentence opens the dialog of pupils who played it.
    QTest::keyClick(sentences, Qt::Key_Return);
    auto *dialog = f.window->findChild<QDialog *>(QStringLiteral("quiAEuDuMal"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QAbstractItemModel *who = dialog->findChild<QTableView *>(QStringLiteral("lignes"))->model();
    QCOMPARE(f.column(who, PlayTableModel::NameColumn), (QStringList{"Tom", "Léa"}));
    QCOMPARE(f.column(who, PlayTableModel::PlayedColumn), (QStringList{"2", "1"}));
    // Tom's (3 + 2) / 2 = 2,5 wrong drops a play, ahead of Léa's 1,0.
    QCOMPARE(f.column(who, PlayTableModel::AverageWrongColumn), (QStringList{"2,5", "1,0"}));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

void TestFrmBilan::exerciseReplayed()
{
    BilanFixture f;
    f.env.clock.current = QDateTime(QDate(2026, 12, 8), QTime(16, 0));
    writeClass(f);
    f.open();
    auto *filter = f.child<QComboBox>(QStringLiteral("filtreEleve"));
    // Léa has a single exercise, so row 0 of the filtered table is it.
    filter->setCurrentIndex(filter->findText(QStringLiteral("Léa")));
    auto *exercises = f.child<QTableView>(QStringLiteral("exercices"));
    exercises->setFocus();
    exercises->setCurrentIndex(exercises->model()->index(0, 0));
    QTest::keyClick(exercises, Qt::Key_Return);
    auto *dialog = f.window->findChild<QDialog *>(QStringLiteral("revoirExercice"));
    QVERIFY(dialog);
    auto *lines = dialog->findChild<QTableView *>(QStringLiteral("lignes"));
    // The lines being read back cannot be edited.
    QCOMPARE(lines->editTriggers(), QAbstractItemView::NoEditTriggers);
    QAbstractItemModel *model = lines->model();
    QCOMPARE(f.column(model, 2), (QStringList{"Debut de l'exercice.", "chat", "Le", "L'élève a fait une erreur.",
                                              "L'élève a écouté la phrase.", "Le", "L'élève n'a fait aucune erreur.",
                                              "L'élève a une note de 17/20"}));
    // Coloured as in the journal: the wrong drop in red.
    QVERIFY(model->data(model->index(1, 2), Qt::ForegroundRole).isValid());
    QVERIFY(!model->data(model->index(2, 2), Qt::ForegroundRole).isValid());
    QVERIFY(f.cell(model, 0, 1).contains(QStringLiteral("09:01:05")));
    // The wrong drop comes 5 s after the start line.
    QCOMPARE(f.cell(model, 1, 3), QStringLiteral("00:00:05"));
}

void TestFrmBilan::emptyChartHasNoDates()
{
    BilanFixture f;
    f.open();
    const MarkChart &chart = f.chart();
    QCOMPARE(chart.title(), QStringLiteral("Aucune note sur cette période"));
    // With no notes at all, the time axis has no ticks, whatever the width.
    QVERIFY(chart.ticks(600, QFontMetricsF(f.window->font())).empty());
    QVERIFY(chart.series().empty());
    auto *view = f.child<MarkChartView>(QStringLiteral("courbeNotes"));
    QCOMPARE(view->accessibleDescription(), QStringLiteral("Aucune note sur cette période."));
}

// At 640 × 480, with notes to show: every control inside the window and whole, none on
// another, the mark in sight without scrolling, the buttons in reach; Échap closes.
void TestFrmBilan::layoutAt640x480()
{
    BilanFixture f;
    f.env.clock.current = QDateTime(QDate(2026, 12, 8), QTime(16, 0));
    writeClass(f);
    f.writeRecord(QStringLiteral("notes.csv"), "Léa;lit bien\r\n");
    // A record file that cannot be read, so the notes line has more than one note to show.
    f.writeRecord(QStringLiteral("journal-2026-12-01.csv"), "\xff\xfe");
    {
        // A long name and a long file name, the widest a row gets.
        ClassFixture c(f.env.records.folder(), QStringLiteral("salle3"));
        c.writer.setSentenceFileSource([] { return QStringLiteral("5 - CM2 - phrases complexes et très longues.txt"); });
        c.exercise(QStringLiteral("Marie-Charlotte de la Fontaine"), {{QStringLiteral("Le chat dort.")}}, 20);
    }
    frmBilan &window = f.open();
    window.resize(640, 480);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Checks that the window accepted the size, so the layout checks below are made at 640 × 480.
    QCOMPARE(window.size(), QSize(640, 480));
    // Lets the layout events queued by the resize run before anything is measured.
    QTest::qWait(0);

    const QStringList names{"inviteClasse", "nombre", "filtreEleveTitre", "filtreEleve", "duTitre", "du",
                            "auTitre", "au", "Actualiser", "notes", "notesDetails", "onglets",
                            "DossierJournaux", "Exporter", "Fermer"};
    QVERIFY(f.child<QLabel>(QStringLiteral("notes"))->isVisible());
    // The helpers return the names that fail, so an empty list means every control passes.
    QCOMPARE(WindowChecks::outside(&window, names), QStringList());
    QCOMPARE(WindowChecks::overlaps(&window, names), QStringList());
    // Labels with a shortcut letter are measured as drawn, without their '&'.
    const QStringList shortcutLabels{"filtreEleveTitre", "duTitre", "auTitre"};
    QStringList plain = names;
    for (const QString &name : shortcutLabels) {
        plain.removeAll(name);
        auto *label = control<QLabel>(&window, qPrintable(name));
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
    }
    QCOMPARE(WindowChecks::textsCut(&window, plain), QStringList());
    for (const QString &name : names)
        QVERIFY2(window.rect().contains(QRect(control(&window, qPrintable(name))->mapTo(&window, QPoint(0, 0)),
                                              control(&window, qPrintable(name))->size())),
                 qPrintable(name));
    // Every tab's title in sight.
    auto *tabs = f.child<QTabWidget>(QStringLiteral("onglets"));
    // The last tab's right edge lies within the tab bar, so no tab title is cut off.
    QVERIFY(tabs->tabBar()->tabRect(tabs->count() - 1).right() <= tabs->tabBar()->width());
    // The tables keep room for several rows.
    auto *exercises = f.child<QTableView>(QStringLiteral("exercices"));
    tabs->setCurrentWidget(exercises);
    // At least five rows of the default height fit in the exercises table.
    QVERIFY(exercises->viewport()->height() >= 5 * exercises->verticalHeader()->defaultSectionSize());
    // The mark without scrolling, whole, even beside the longest name.
    const int mark = ExerciseTableModel::MarkColumn;
    QCOMPARE(exercises->horizontalScrollBar()->value(), 0);
    // The mark column ends inside the viewport with the table unscrolled, even with the longest
    // pupil and file names.
    QVERIFY(exercises->columnViewportPosition(mark) + exercises->columnWidth(mark) <= exercises->viewport()->width());
    // The class's table whole.
    auto *pupils = f.child<QTableView>(QStringLiteral("eleves"));
    tabs->setCurrentWidget(pupils);
    const int last = PupilTableModel::ColumnCount - 1;
    QVERIFY(pupils->columnViewportPosition(last) + pupils->columnWidth(last) <= pupils->viewport()->width());

    // Tab reaches the filters, the table shown, then the buttons.
    const QStringList chain = WindowChecks::objectNames(WindowChecks::tabChain(control(&window, "filtreEleve")));
    for (const char *name : {"au", "eleves", "Exporter", "Fermer"})
        QVERIFY2(chain.contains(QLatin1String(name)), name);
    QVERIFY(chain.indexOf(QStringLiteral("au")) < chain.indexOf(QStringLiteral("eleves")));
    QVERIFY(chain.indexOf(QStringLiteral("eleves")) < chain.indexOf(QStringLiteral("Exporter")));
    QVERIFY(chain.indexOf(QStringLiteral("Exporter")) < chain.indexOf(QStringLiteral("Fermer")));

    // Échap closes the window.
    QPointer<frmBilan> closing = f.window.release();
    pupils->setFocus();
    QTest::keyClick(pupils, Qt::Key_Escape);
    QTRY_VERIFY(closing.isNull());
}

// A folder that does not answer keeps the window "reading", not frozen; a newer reading does
// not wait for it, and the one it replaced is not shown when it ends.
void TestFrmBilan::readingLeavesTheWindowFree()
{
    BilanFixture f;
    f.writeRecord(QStringLiteral("journal-2026-12-09.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-09"), QStringLiteral("Tom"), 12, QStringLiteral("dort."))));
    // Installed before the window exists, so the window's first reading is held.
    HeldFolder held(f.env.records.summaryCache());
    // Built without open(), which would wait for a reading that is held.
    f.window = std::make_unique<frmBilan>(f.env.records, f.env.settings, f.env.clock, f.env.files, f.env.messages,
                                          f.env.printing);
    f.window->show();
    // Waits until the reading has actually reached the hook before checking the window's reading
    // state.
    QTRY_COMPARE(held.readings(), 1);
    QVERIFY(f.window->isReading());
    QCOMPARE(f.child<QLabel>(QStringLiteral("nombre"))->text(), QStringLiteral("Lecture des journaux…"));
    QCOMPARE(f.chart().title(), QStringLiteral("Lecture des journaux…"));
    // Filters, export, print and the class button stay disabled while nothing has been read.
    for (const char *name : {"filtreEleve", "du", "au", "Exporter", "Imprimer", "Eleves"})
        QVERIFY2(!f.child<QWidget>(QString::fromLatin1(name))->isEnabled(), name);
    QCOMPARE(f.table()->rowCount(), 0);

    // The window answers meanwhile: its tabs can be gone through.
    auto *tabs = f.child<QTabWidget>(QStringLiteral("onglets"));
    // Switching tabs works while the reading is held, so the window is not blocked waiting for it.
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->currentIndex(), 1);

    // Read again while the first reading is held: the second one does not wait for it, and is
    // the one shown.
    f.writeRecord(QStringLiteral("journal-2026-12-10.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-10"), QStringLiteral("Tom"), 17, QStringLiteral("lit"))));
    // A second reading starts while the first is still held. The window shows the second one's
    // result, with both days.
    f.window->Actualiser();
    QVERIFY(f.filled());
    QCOMPARE(f.column(f.table(), ExerciseTableModel::MarkColumn), (QStringList{"17", "12"}));
    QCOMPARE(f.child<QLabel>(QStringLiteral("nombre"))->text(), QStringLiteral("2 exercices."));
    for (const char *name : {"filtreEleve", "du", "au", "Exporter", "Eleves"})
        QVERIFY2(f.child<QWidget>(QString::fromLatin1(name))->isEnabled(), name);
    QCOMPARE(f.chart().title(), QStringLiteral("Notes sur 20"));

    // The first reading ends later, over a folder that has changed since: it is not shown.
    QVERIFY(QFile::remove(QDir(f.env.records.folder()).filePath(QStringLiteral("journal-2026-12-10.csv"))));
    held.release();
    // Waits for the held reading to finish, then delivers its posted result so a stale one would
    // have had its chance to land.
    QTRY_VERIFY(!f.env.records.summaryCache().busy());
    QCoreApplication::sendPostedEvents();
    QVERIFY(!f.window->isReading());
    QCOMPARE(f.column(f.table(), ExerciseTableModel::MarkColumn), (QStringList{"17", "12"}));
}

// Closed while the folder does not answer: the window goes at once; the reading ends into
// nothing when the folder answers.
void TestFrmBilan::closedWhileReading()
{
    BilanFixture f;
    f.writeRecord(QStringLiteral("journal-2026-12-09.csv"),
                  recordBytes(exercise(QStringLiteral("2026-12-09"), QStringLiteral("Tom"), 12, QStringLiteral("dort."))));
    // Kept in an optional so the hold can be let go at a chosen point, before the test's end.
    std::optional<HeldFolder> held(std::in_place, f.env.records.summaryCache());
    // It goes by itself when closed.
    QPointer<frmBilan> window = new frmBilan(f.env.records, f.env.settings, f.env.clock, f.env.files,
                                             f.env.messages, f.env.printing);
    window->show();
    QTRY_COMPARE(held->readings(), 1);
    QVERIFY(window->close());
    // Runs the pending deleteLater at once, so the window is gone while its reading is still held.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());

    // Destroying the HeldFolder removes the hook and lets the held reading go on.
    held.reset();
    // The held reading ends into nothing.
    QTRY_VERIFY(!f.env.records.summaryCache().busy());
    // Delivers the reading's result after its window is gone; the test passes if nothing uses the
    // deleted window.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The windows under test need a full GUI application object.
QTEST_MAIN(TestFrmBilan)
#include "tst_frmbilan.moc"
