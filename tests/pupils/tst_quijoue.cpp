// "Qui joue ?": with a class, "Commencer" asks who plays, inside the main window; the exercise
// that follows is the chosen pupil's, on their list, under their name in the records.
#include "classrecords.h"
#include "fakes/fakes.h"
#include "fakes/windowchecks.h"

#include "common/sentencefile.h"
#include "exercise/frmsac2mot.h"
#include "pupils/classfile.h"
#include "pupils/codedialogs.h"
#include "pupils/frmclasse.h"
#include "pupils/pupilbadge.h"
#include "pupils/quijoue.h"
#include "records/recordreader.h"
#include "shell/frmmain.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace {
// Checks the pupil picker in the main window by driving its menu commands. Fixture builds a fake
// environment and writes three sentence lists. When given pupils, it also writes a class file in
// which only Léa has a list of her own, then loads and shows the main window. Its helpers find the
// page's buttons, reach the exercise in the main window's exercise subwindow, play a whole
// exercise on the fake clock, and read back the flushed records. Each test builds its own Fixture,
// so nothing carries from one test to the next.
struct Fixture {
    TestEnv env;
    frmMain main{env.services};

    explicit Fixture(const QStringList &pupils = {QStringLiteral("Tom"), QStringLiteral("Léa"), QStringLiteral("Zoé")})
    {
        // An empty end-program action, so whatever the main window runs to end the program does
        // nothing here.
        main.setEndProgram([] {});
        // Fixes the fake clock at a known morning; playWholeExercise advances it from there, so
        // record times follow from the code alone.
        env.clock.current = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
        // plumalin.txt is the list an exercise falls back on: withoutClassStartsAtOnce and Tom's
        // exercise both expect it.
        SentenceFile::write(env.programFolder + QStringLiteral("/plumalin.txt"), {QStringLiteral("Le chat dort.")});
        // The two numbered lists are what nextListAfterThreeGoodMarks moves Léa between, from the
        // CE1 list to the CE2 one.
        SentenceFile::write(env.programFolder + QStringLiteral("/2 - CE1 - phrases simples.txt"),
                            {QStringLiteral("Le loup court.")});
        SentenceFile::write(env.programFolder + QStringLiteral("/3 - CE2 - phrases moyennes.txt"),
                            {QStringLiteral("Le petit loup court vite.")});
        Classroom room;
        for (const QString &name : pupils)
            room.add(name);
        // Only Léa gets a list; Tom and Zoé have none and so play plumalin.txt.
        room.setList(QStringLiteral("Léa"), QStringLiteral("2 - CE1 - phrases simples.txt"));
        // With an empty list no class file is written at all, which is the no-class case of
        // withoutClassStartsAtOnce.
        if (!pupils.isEmpty())
            ClassFile::save(env.records.folder(), room.pupils(), std::nullopt, true);
        main.MDIForm_Load(QRect(0, 0, 1024, 768));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    QuiJoue *page() { return main.quiJoue(); }
    QList<QAbstractButton *> buttons()
    {
        QList<QAbstractButton *> found;
        // Probes eleve0, eleve1, … and stops at the first missing name, so buttons after a gap in
        // the numbering would not be found.
        for (int i = 0;; ++i) {
            auto *b = page()->findChild<QAbstractButton *>(QStringLiteral("eleve%1").arg(i));
            if (!b)
                return found;
            found.append(b);
        }
    }
    frmSac2Mot *exercise()
    {
        // Null both when no exercise window is open and when its widget is not a frmSac2Mot.
        return main.exerciseWindow() ? qobject_cast<frmSac2Mot *>(main.exerciseWindow()->widget()) : nullptr;
    }
    // The chosen pupil's whole exercise, every word at its place: 20/20.
    void playWholeExercise()
    {
        frmSac2Mot *played = exercise();
        // Playing must wait, for up to five seconds, until the session reports its count has
        // started.
        QVERIFY(QTest::qWaitFor([played] { return played->session().countStarted(); }, 5000));
        // Read once, from the first sentence, and used for all five; each list written by Fixture
        // holds a single sentence.
        const int words = played->session().deck().lastWord();
        for (int sentence = 0; sentence < 5; ++sentence) {
            if (sentence > 0)
                played->Nouveau_Click();
            for (int word = 0; word < words; ++word) {
                // Three fake seconds before each drop, then one timer tick, so the exercise sees
                // time pass between words.
                env.clock.advance(3);
                played->TexteResultat_DragDrop(word, 0, 0);
                played->Timer_Timer(0);
            }
        }
        // Five sentences with every word dropped at its own index must end the exercise.
        QCOMPARE(played->phase(), frmSac2Mot::Phase::ExerciseOver);
    }
    std::vector<RecordLine> records()
    {
        // Flushing first puts lines still held by the writer into the folder that RecordReader
        // reads.
        env.records.flush();
        return RecordReader::readFolder(env.records.folder()).lines;
    }
};
}

class TestQuiJoue : public QObject
{
    Q_OBJECT
private slots:
    void withoutClassStartsAtOnce();
    void chosenPupilPlaysTheirList();
    void keyboardAndEscape();
    void namesSaidWhenPointed();
    void classChangedElsewhereIsSeen();
    void unreadableClassStartsAtOnce();
    void nextListAfterThreeGoodMarks();
    void teacherCodeGuardsTheTeachersWindows();
    void fitsTheScreen_data();
    void fitsTheScreen();
};

void TestQuiJoue::withoutClassStartsAtOnce()
{
    Fixture f(QStringList{});
    // A leftover pupil name, so the check below shows that starting without a class clears it.
    f.env.records.setPupil(QStringLiteral("Ancien"));
    f.main.mnuSac2Mot_Click();
    QVERIFY(!f.page());
    QVERIFY(f.exercise());
    QVERIFY(!f.exercise()->findChild<PupilBadge *>());
    QCOMPARE(f.env.records.pupil(), QString());
    QCOMPARE(f.exercise()->session().sentenceFile(), QStringLiteral("plumalin.txt"));
}

void TestQuiJoue::chosenPupilPlaysTheirList()
{
    Fixture f;
    f.main.mnuSac2Mot_Click();
    QVERIFY(f.page()->isVisible());
    QVERIFY(!f.exercise());
    // Alphabetical order, each button its pupil's name.
    QStringList shown;
    for (QAbstractButton *b : f.buttons())
        shown << b->accessibleName();
    // Fixture added Tom, Léa and Zoé in that order; the page must sort them, which puts Léa at
    // index 0.
    QCOMPARE(shown, (QStringList{"Léa", "Tom", "Zoé"}));

    QTest::mouseClick(f.buttons().at(0), Qt::LeftButton);
    QVERIFY(!f.page()->isVisible());
    frmSac2Mot *lea = f.exercise();
    QVERIFY(lea);
    QCOMPARE(lea->session().sentenceFile(), QStringLiteral("2 - CE1 - phrases simples.txt"));
    QVERIFY(QTest::qWaitFor([lea] { return lea->session().countStarted(); }, 5000));
    QCOMPARE(lea->session().deck().currentSentence(), QStringLiteral("Le loup court."));
    auto *badge = lea->findChild<PupilBadge *>();
    QVERIFY(badge && badge->isVisible());
    QCOMPARE(badge->accessibleName(), QStringLiteral("Élève : Léa"));
    // One word dropped, so the exercise is no longer fresh when Léa comes back to it.
    lea->TexteResultat_DragDrop(0, 0, 0);

    // Léa again: her exercise as she left it.
    f.main.mnuSac2Mot_Click();
    f.page()->Eleve_Click(0);
    // The same frmSac2Mot object comes back, not a new exercise on the same list.
    QCOMPARE(f.exercise(), lea);
    QCOMPARE(lea->session().deck().currentSentence(), QStringLiteral("Le loup court."));

    // The next "Commencer" asks again; Tom's exercise is a new one, on the settings' list.
    f.main.mnuSac2Mot_Click();
    QVERIFY(f.page()->isVisible());
    // Index 1 is Tom in the sorted order.
    f.page()->Eleve_Click(1);
    QVERIFY(f.exercise() && f.exercise() != lea);
    QCOMPARE(f.exercise()->session().sentenceFile(), QStringLiteral("plumalin.txt"));
    QCOMPARE(f.exercise()->findChild<PupilBadge *>()->pupil(), QStringLiteral("Tom"));

    // Every line of each exercise under its pupil, the first one naming the list.
    std::map<int, QString> pupilOf;
    // ExerciseStart lines map exercise numbers to pupils. Because operator[] inserts an empty name
    // for a number whose start has not been seen, a stray line fails the comparison and also the
    // count check.
    for (const RecordLine &line : f.records()) {
        if (line.kind == EventKind::ExerciseStart) {
            QCOMPARE(line.sentenceFile, line.pupil == QStringLiteral("Léa") ? QStringLiteral("2 - CE1 - phrases simples.txt")
                                                                             : QStringLiteral("plumalin.txt"));
            pupilOf[line.exercise] = line.pupil;
        }
        if (line.exercise > 0)
            QCOMPARE(line.pupil, pupilOf[line.exercise]);
    }
    // Exactly two starts: Léa's return to her exercise did not start a third.
    QCOMPARE(pupilOf.size(), std::size_t(2));
    QCOMPARE(pupilOf[1], QStringLiteral("Léa"));
    QCOMPARE(pupilOf[2], QStringLiteral("Tom"));
}

void TestQuiJoue::keyboardAndEscape()
{
    Fixture f;
    f.main.mnuSac2Mot_Click();
    // The first button takes the focus as soon as the page opens.
    QCOMPARE(QApplication::focusWidget(), f.buttons().at(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.buttons().at(1));
    // End jumps to the last button, index 2 of the three.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), f.buttons().at(2));
    // Échap goes back: nothing starts, the journal says nothing.
    const int rows = f.env.journal.Rows();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.page()->isVisible());
    QVERIFY(!f.exercise());
    QCOMPARE(f.env.journal.Rows(), rows);

    f.main.mnuSac2Mot_Click();
    // Right then Return picks index 1, which is Tom, and the start is the journal's last line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(f.exercise());
    QCOMPARE(f.env.records.pupil(), QStringLiteral("Tom"));
    QCOMPARE(f.env.lastJournalText(), QStringLiteral("Debut de l'exercice."));
}

void TestQuiJoue::namesSaidWhenPointed()
{
    Fixture f;
    // Reading aloud switched on; speech is checked with QTRY_COMPARE, which retries until the
    // expected list appears.
    f.env.settings.SaveSetting(Settings::LectureVoixHaute, QStringLiteral("1"));
    f.main.mnuSac2Mot_Click();
    // The first button has the focus: its name is said.
    QTRY_COMPARE(f.env.said(), QStringList{"Léa"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTRY_COMPARE(f.env.said(), (QStringList{"Léa", "Tom"}));
    // Hovering over a button says its name, just as moving the focus does.
    QTest::mouseMove(f.buttons().at(2));
    QTRY_COMPARE(f.env.said(), (QStringList{"Léa", "Tom", "Zoé"}));

    // Reading aloud off: nothing said.
    f.page()->Retour_Click();
    f.env.settings.SaveSetting(Settings::LectureVoixHaute, QStringLiteral("0"));
    // Emptied, so the check below sees only what is said after reading aloud is switched off.
    f.env.heard.clear();
    f.main.mnuSac2Mot_Click();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // A fixed wait, because QTRY cannot wait for something that must not happen.
    QTest::qWait(50);
    QCOMPARE(f.env.said(), QStringList());
}

// Another computer changed the class: the next "Commencer" shows it.
void TestQuiJoue::classChangedElsewhereIsSeen()
{
    Fixture f;
    f.main.mnuSac2Mot_Click();
    f.page()->Retour_Click();
    // Overwrites the class file with a single pupil, Noé, while the page is closed.
    ClassFile::save(f.env.records.folder(), {{QStringLiteral("Noé"), {}, {}}}, std::nullopt, true);
    f.main.mnuSac2Mot_Click();
    // The page must read the file again on each "Commencer" and show one button, not the three
    // from before.
    QCOMPARE(f.buttons().size(), 1);
    QCOMPARE(f.buttons().at(0)->accessibleName(), QStringLiteral("Noé"));
}

void TestQuiJoue::unreadableClassStartsAtOnce()
{
    Fixture f;
    // Truncates the class file and writes eight raw bytes in its place.
    QFile file(ClassFile::path(f.env.records.folder()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("\0\0\0\0\n\"\n", 8));
    file.close();
    f.main.mnuSac2Mot_Click();
    // The page may never be created or may be created hidden; either way the exercise starts
    // directly.
    QVERIFY(!f.page() || !f.page()->isVisible());
    QVERIFY(f.exercise());
}

// Two good marks on her list, on another computer of the school, then a third here: Léa goes on
// to the next graded list, the journal says so, and her next exercise is on it.
void TestQuiJoue::nextListAfterThreeGoodMarks()
{
    Fixture f;
    f.env.settings.SaveSetting(Settings::NbPhrases, QStringLiteral("0"));
    const QString list2 = QStringLiteral("2 - CE1 - phrases simples.txt");
    {
        // A second writer on the same records folder, named "salle2", stands for another computer
        // of the school.
        RecordWriter other(f.env.records.folder(), QStringLiteral("salle2"));
        // Every line this writer records names list2, so both earlier marks count for Léa's
        // current list.
        other.setSentenceFileSource([&list2] { return list2; });
        ClassRecords earlier{other};
        // Two earlier marks, 17 and then 16, on the two days before the fixture's clock.
        earlier.exercise(QStringLiteral("Léa"), QDateTime(QDate(2026, 12, 8), QTime(9, 0)), 17);
        earlier.exercise(QStringLiteral("Léa"), QDateTime(QDate(2026, 12, 9), QTime(9, 0)), 16);
        // Flushed inside the block, so both lines are in the folder before the main window reads
        // records.
        QVERIFY(other.flush());
    }
    // Off: nothing moves.
    f.env.settings.SaveSetting(Settings::Progression, QStringLiteral("0"));
    f.main.mnuSac2Mot_Click();
    f.page()->Eleve_Click(0);
    f.playWholeExercise();
    // A fixed wait, because the check is that nothing changed.
    QTest::qWait(200);
    // Read from the class file itself, not from the open page, so the stored list is what is
    // checked.
    QCOMPARE(Classroom(ClassFile::read(f.env.records.folder()).pupils).find(QStringLiteral("Léa"))->list, list2);

    // On (the default): the third good mark in a row moves her on.
    f.env.settings.SaveSetting(Settings::Progression, QStringLiteral("1"));
    f.main.mnuSac2Mot_Click();
    f.page()->Eleve_Click(0);
    // Another whole exercise, another 20/20, this time with progression on.
    f.playWholeExercise();
    const QString list3 = QStringLiteral("3 - CE2 - phrases moyennes.txt");
    // Retried, because the journal line may come after playWholeExercise returns.
    QTRY_COMPARE(f.env.lastJournalText(), QStringLiteral("Léa passe à la liste ") + list3);
    QCOMPARE(Classroom(ClassFile::read(f.env.records.folder()).pupils).find(QStringLiteral("Léa"))->list, list3);
    f.main.mnuSac2Mot_Click();
    f.page()->Eleve_Click(0);
    // Léa's next exercise opens on the list she was moved to.
    QCOMPARE(f.exercise()->session().sentenceFile(), list3);
}

// Set from "Paramètres", the code is asked before each teacher's window, never before
// "Commencer"; a wrong code opens nothing.
void TestQuiJoue::teacherCodeGuardsTheTeachersWindows()
{
    Fixture f;
    // No code is set yet, so "Paramètres" opens without asking.
    f.main.mnuParam_Click();
    QVERIFY(f.main.settingsWindow());
    QTest::mouseClick(f.main.settingsWindow()->findChild<QPushButton *>(QStringLiteral("cmdCode")), Qt::LeftButton);
    auto *choose = f.main.findChild<frmNouveauCode *>();
    QVERIFY(choose && choose->isVisible());
    choose->findChild<QLineEdit *>(QStringLiteral("saisieCode"))->setText(QStringLiteral("2468"));
    choose->findChild<QLineEdit *>(QStringLiteral("saisieConfirmation"))->setText(QStringLiteral("2486"));
    // Codes that differ are refused, and Enregistrer_Click returns false.
    QVERIFY(!choose->Enregistrer_Click());
    QCOMPARE(choose->message(), QStringLiteral("Les deux codes tapés ne sont pas les mêmes."));
    choose->findChild<QLineEdit *>(QStringLiteral("saisieConfirmation"))->setText(QStringLiteral("2468"));
    QVERIFY(choose->Enregistrer_Click());
    const QString stored = f.env.settings.GetSetting(Settings::CodeEnseignant, QString());
    // A code is stored, and the typed digits do not appear in it as they are.
    QVERIFY(!stored.isEmpty() && !stored.contains(QStringLiteral("2468")));
    f.main.settingsWindow()->close();
    QTRY_VERIFY(!f.main.settingsWindow());

    using Command = void (frmMain::*)();
    // Each guarded command is paired with its window's name, which QVERIFY2 prints if no code is
    // asked.
    const std::pair<Command, const char *> guarded[] = {
        {&frmMain::mnuParam_Click, "Paramètres"},      {&frmMain::mnuPhrases_Click, "Editer les phrases"},
        {&frmMain::mnuCharger_Click, "Charger exercice"}, {&frmMain::mnuBilan_Click, "Bilan des élèves"},
        {&frmMain::mnuClasse_Click, "La classe"}};
    for (const auto &[command, window] : guarded) {
        const int rows = f.env.journal.Rows();
        (f.main.*command)();
        auto *ask = f.main.findChild<frmCode *>();
        QVERIFY2(ask && ask->isVisible(), window);
        // Asking for the code writes no journal line; the command's own line comes only after the
        // code is given.
        QCOMPARE(f.env.journal.Rows(), rows);
        ask->reject();
        // Waits until the dialog is gone, so the next findChild cannot find this one.
        QTRY_VERIFY(!f.main.findChild<frmCode *>());
    }
    // Given, the code lets the command write its line and open its window.
    f.main.mnuClasse_Click();
    auto *classAsk = f.main.findChild<frmCode *>();
    classAsk->findChild<QLineEdit *>(QStringLiteral("saisieCode"))->setText(QStringLiteral("2468"));
    // The right code lets the command write its journal line and open frmClasse.
    classAsk->cmdOK_Click();
    QCOMPARE(f.env.lastJournalText(), QStringLiteral("Consultation de la classe"));
    QTRY_VERIFY(f.main.findChild<frmClasse *>());
    f.main.findChild<frmClasse *>()->reject();
    QTRY_VERIFY(!f.main.findChild<frmClasse *>());
    // "Commencer" is the pupils': no code.
    f.main.mnuSac2Mot_Click();
    QVERIFY(!f.main.findChild<frmCode *>());
    f.page()->Retour_Click();

    // A wrong code, then the right one: "Paramètres" opens.
    f.main.mnuParam_Click();
    auto *ask = f.main.findChild<frmCode *>();
    auto *field = ask->findChild<QLineEdit *>(QStringLiteral("saisieCode"));
    field->setText(QStringLiteral("1357"));
    // A wrong code leaves the dialog open with a message, so the same field is typed into again.
    ask->cmdOK_Click();
    QCOMPARE(ask->message(), QStringLiteral("Ce n'est pas le code."));
    QVERIFY(!f.main.settingsWindow());
    field->setText(QStringLiteral("2468"));
    ask->cmdOK_Click();
    QVERIFY(f.main.settingsWindow());
    QCOMPARE(f.env.lastJournalText(), QStringLiteral("Consultation de la boite 'Paramètres'"));
}

void TestQuiJoue::fitsTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    // The smallest screen checked and a large one; the minimum button height below depends on
    // which.
    QTest::newRow("640 x 480") << QSize(640, 480);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

// 28 pupils: every button inside the page, none over another, each name whole and in letters
// large enough for a beginning reader.
void TestQuiJoue::fitsTheScreen()
{
    QFETCH(QSize, screen);
    const QStringList first{"Adam", "Alice", "Arthur", "Chloé", "Emma", "Gabriel", "Hugo", "Inès", "Jade", "Jules",
                            "Léa", "Léo", "Lina", "Louis", "Louise", "Lucas", "Manon", "Mia", "Nathan", "Noah",
                            "Raphaël", "Rose", "Sacha", "Tom", "Zoé", "Maël", "Marie-Charlotte", "Timothée"};
    Fixture f(first);
    // Back to normal state before resizing, so the window takes the data row's size.
    f.main.showNormal();
    f.main.resize(screen);
    f.main.mnuSac2Mot_Click();
    // Lets layout run before any geometry is measured.
    QCoreApplication::processEvents();
    QuiJoue *page = f.page();
    QCOMPARE(f.buttons().size(), 28);
    // The title, the Retour button and all 28 pupil buttons must lie inside the page and not
    // overlap.
    QStringList names{QStringLiteral("titre"), QStringLiteral("Retour")};
    for (int i = 0; i < 28; ++i)
        names << QStringLiteral("eleve%1").arg(i);
    QCOMPARE(WindowChecks::outside(page, names), QStringList());
    QCOMPARE(WindowChecks::overlaps(page, names), QStringList());
    // The page fills the main window's central widget.
    QCOMPARE(page->geometry(), f.main.centralWidget()->geometry());
    int smallest = INT_MAX;
    for (QAbstractButton *b : f.buttons())
        smallest = std::min(smallest, b->height());
    // Buttons must be at least 180 pixels tall on the wider screen and 80 at 640 wide; on failure,
    // the smallest height and the page size are printed.
    QVERIFY2(smallest >= (screen.width() > 640 ? 180 : 80),
             qPrintable(QStringLiteral("%1 in %2 x %3").arg(smallest).arg(page->width()).arg(page->height())));
}

QTEST_MAIN(TestQuiJoue)
#include "tst_quijoue.moc"
