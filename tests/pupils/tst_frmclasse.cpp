// "La classe", opened from "Bilan des élèves" ("Élèves…"): the class made (pupils added,
// imported, given a picture and a list, taken out), a pupil renamed (two spellings made one)
// and a pupil's data deleted, asked and told through the message boxes; the summary shows the
// change.
#include "classrecords.h"

#include "fakes/fakes.h"
#include "fakes/windowchecks.h"
#include "records/frmbilan.h"
#include "pupils/frmclasse.h"
#include "pupils/pictures.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

namespace {
QStringList names(const std::vector<Pupil> &pupils)
{
    QStringList out;
    for (const Pupil &p : pupils)
        out.append(p.name);
    return out;
}

struct Fixture {
    TestEnv env;
    std::unique_ptr<frmBilan> summary;
    frmClasse *pupils = nullptr;

    Fixture()
    {
        env.clock.current = QDateTime(QDate(2026, 12, 10), QTime(16, 0));
        ClassRecords records{env.records};
        records.exercise(QStringLiteral("Lea"), QDateTime(QDate(2026, 12, 8), QTime(9, 0)), 12);
        records.exercise(QStringLiteral("Léa"), QDateTime(QDate(2026, 12, 9), QTime(9, 0)), 14);
        records.exercise(QStringLiteral("Tom"), QDateTime(QDate(2026, 12, 9), QTime(10, 0)), 18, 2);
        records.exercise(QStringLiteral("Léa"), QDateTime(QDate(2026, 12, 10), QTime(9, 0)), 16);
        env.records.setPupil(QStringLiteral("Lea"));
        summary = std::make_unique<frmBilan>(env.records, env.settings, env.clock, env.files,
                                             env.messages, env.printing);
        summary->show();
        read();
        QTest::mouseClick(control<QPushButton>(summary, "Eleves"), Qt::LeftButton);
        pupils = summary->findChild<frmClasse *>();
    }
    // The summary reads the records away from its window: its lists are filled once it is done.
    void read() { QVERIFY(QTest::qWaitFor([this] { return !summary->isReading(); }, 10000)); }
    QStringList summaryPupils()
    {
        read();
        auto *filter = control<QComboBox>(summary, "filtreEleve");
        QStringList names;
        for (int i = 1; i < filter->count(); ++i)
            names << filter->itemText(i);
        return names;
    }
    // "Renommer…" clicked and the new name typed into the question that follows.
    void rename(const QString &from, const QString &to)
    {
        QVERIFY(pupils->choosePupil(from));
        QTest::mouseClick(control<QPushButton>(pupils, "Renommer"), Qt::LeftButton);
        QInputDialog *ask = nullptr;
        for (QInputDialog *shown : pupils->findChildren<QInputDialog *>(QStringLiteral("nouveauNom"))) {
            if (shown->isVisible())
                ask = shown;
        }
        QVERIFY(ask);
        QCOMPARE(ask->labelText(), QStringLiteral("Nouveau nom de « %1 » :").arg(from));
        ask->setTextValue(to);
        ask->accept();
        waitForTheChange();
    }
    // A change goes one file at a time, the event loop turning between two.
    void waitForTheChange() { QVERIFY(QTest::qWaitFor([this] { return !pupils->isChanging(); }, 10000)); }
    // Every record file's bytes, one after the other.
    QByteArray recordBytes()
    {
        QByteArray bytes;
        const QDir folder(env.records.folder());
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }
};
}

class TestFrmClasse : public QObject
{
    Q_OBJECT
private slots:
    void renameMergesTwoSpellings();
    void deletionAsksThenTells();
    void fileLeftAsItWasIsNamed();
    void changeShowsItsProgress();
    void fitsAt640x480();
    void classMadeAndSaved();
    void importAddsEachNameOnce();
    void laterSaveAsks();
    void damagedClassIsSaid();
};

void TestFrmClasse::renameMergesTwoSpellings()
{
    Fixture f;
    QVERIFY(f.pupils && f.pupils->isVisible());
    QCOMPARE(f.pupils->pupils(), (QStringList{QStringLiteral("Lea"), QStringLiteral("Léa"), QStringLiteral("Tom")}));
    QCOMPARE(f.summaryPupils(), f.pupils->pupils());

    // Asked first, since both names are pupils; "Non" changes nothing.
    const QByteArray before = f.recordBytes();
    QVERIFY(before.contains(";Lea;"));
    f.env.messages.answers = {MessageBoxes::No};
    f.rename(QStringLiteral("Lea"), QStringLiteral(" Léa "));
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown.at(0).icon, MessageBoxes::Question);
    QCOMPARE(f.env.messages.shown.at(0).defaultButton, MessageBoxes::No);
    QCOMPARE(f.env.messages.shown.at(0).text,
             QStringLiteral("« Léa » est déjà un élève des journaux. Les 4 lignes de « Lea » passeront à "
                            "« Léa » : les deux noms ne feront plus qu'un élève.\n\nRéunir « Lea » et « Léa » ?"));
    QCOMPARE(f.recordBytes(), before);

    f.env.messages.answers = {MessageBoxes::Yes};
    f.rename(QStringLiteral("Lea"), QStringLiteral("Léa"));
    QCOMPARE(f.env.messages.shown.size(), 3);
    QCOMPARE(f.env.messages.shown.at(2).icon, MessageBoxes::Information);
    QCOMPARE(f.env.messages.shown.at(2).text,
             QStringLiteral("« Lea » et « Léa » ne font plus qu'un élève, « Léa » : 4 lignes renommées dans 1 fichier."));
    const QStringList merged{QStringLiteral("Léa"), QStringLiteral("Tom")};
    QCOMPARE(f.pupils->pupils(), merged);
    QCOMPARE(f.summaryPupils(), merged);
    // The pupil at the computer goes on under the name kept.
    QCOMPARE(f.env.records.pupil(), QStringLiteral("Léa"));

    // A new name that no pupil has: told, not asked.
    f.rename(QStringLiteral("Tom"), QStringLiteral("Thomas"));
    QCOMPARE(f.env.messages.shown.size(), 4);
    QCOMPARE(f.env.messages.shown.at(3).text,
             QStringLiteral("« Tom » s'appelle maintenant « Thomas » : 6 lignes renommées dans 1 fichier."));
    QCOMPARE(f.summaryPupils(), (QStringList{QStringLiteral("Léa"), QStringLiteral("Thomas")}));
}

void TestFrmClasse::deletionAsksThenTells()
{
    Fixture f;
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Tom")));
    auto *remove = control<QPushButton>(f.pupils, "Supprimer");
    const QByteArray before = f.recordBytes();
    // Closing the question is "Non".
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown.at(0).defaultButton, MessageBoxes::No);
    QCOMPARE(f.env.messages.shown.at(0).text,
             QStringLiteral("Supprimer les données de « Tom » ?\n\nSes 6 lignes seront effacées de tous les "
                            "journaux du dossier. Ses exercices ne seront plus dans le bilan, et cela ne "
                            "peut pas être annulé."));
    QCOMPARE(f.recordBytes(), before);

    f.env.messages.answers = {MessageBoxes::Yes};
    QTest::mouseClick(remove, Qt::LeftButton);
    f.waitForTheChange();
    QCOMPARE(f.env.messages.shown.size(), 3);
    QCOMPARE(f.env.messages.shown.at(2).text,
             QStringLiteral("Les données de « Tom » ont été supprimées : 6 lignes retirées de 1 fichier."));
    QCOMPARE(f.pupils->pupils(), (QStringList{QStringLiteral("Lea"), QStringLiteral("Léa")}));
    QCOMPARE(f.summaryPupils(), f.pupils->pupils());
    QVERIFY(before.contains(";Tom;"));
    QVERIFY(!f.recordBytes().contains("Tom"));
    // Nobody chosen any more: nothing to rename or delete.
    QVERIFY(!remove->isEnabled());
    QVERIFY(!control<QPushButton>(f.pupils, "Renommer")->isEnabled());
}

// A file that cannot be rewritten is named in the warning; the others are done.
void TestFrmClasse::fileLeftAsItWasIsNamed()
{
    Fixture f;
    const QString locked = QDir(f.env.records.folder()).filePath(QStringLiteral("journal-2026-11-02-salle2.csv"));
    QVERIFY(QFile::copy(QDir(f.env.records.folder()).filePath(QStringLiteral("journal-2026-12-09-salle1.csv")), locked));
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner));
    f.pupils->Actualiser();
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Tom")));
    f.env.messages.answers = {MessageBoxes::Yes};
    QVERIFY(f.pupils->Supprimer_Click());
    f.waitForTheChange();
    QVERIFY(f.env.messages.shown.at(0).text.contains(QStringLiteral("Ses 12 lignes")));
    QCOMPARE(f.env.messages.shown.at(1).icon, MessageBoxes::Warning);
    QCOMPARE(f.env.messages.shown.at(1).text,
             QStringLiteral("Les données de « Tom » ont été supprimées : 6 lignes retirées de 1 fichier.\n\n"
                            "Les lignes de l'élève restent dans ces fichiers :\n"
                            "• « journal-2026-11-02-salle2.csv » est en lecture seule : il n'a pas été modifié."));
    QCOMPARE(f.pupils->pupils().last(), QStringLiteral("Tom"));
}

// A change over many files goes one file at a time: its progress is shown, the program answers
// between two files, and the dialog stays until it is done.
void TestFrmClasse::changeShowsItsProgress()
{
    Fixture f;
    const QDir folder(f.env.records.folder());
    for (int day = 1; day <= 30; ++day)
        QVERIFY(QFile::copy(folder.filePath(QStringLiteral("journal-2026-12-09-salle1.csv")),
                            folder.filePath(QStringLiteral("journal-2026-11-%1-salle1.csv").arg(day, 2, 10, QLatin1Char('0')))));
    const int files = int(folder.entryList({QStringLiteral("*.csv")}, QDir::Files).size());
    f.pupils->Actualiser();
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Tom")));
    f.env.messages.answers = {MessageBoxes::Yes};
    QVERIFY(f.pupils->Supprimer_Click());
    QVERIFY(f.pupils->isChanging());
    auto *progress = f.pupils->findChild<QProgressDialog *>(QStringLiteral("avancement"));
    QVERIFY(progress);
    QCOMPARE(progress->maximum(), files);
    QVERIFY(!control<QPushButton>(f.pupils, "Supprimer")->isEnabled());
    f.pupils->reject(); // Échap waits for the end
    QVERIFY(f.pupils->isVisible());

    int turns = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&turns] { ++turns; });
    tick.start(0);
    f.waitForTheChange();
    QVERIFY2(turns >= files / 2, qPrintable(QString::number(turns)));
    QVERIFY(f.pupils->findChild<QProgressDialog *>(QStringLiteral("avancement")) == nullptr
            || !f.pupils->findChild<QProgressDialog *>(QStringLiteral("avancement"))->isVisible());
    QCOMPARE(f.env.messages.shown.size(), 2);
    QCOMPARE(f.env.messages.shown.at(1).text,
             QStringLiteral("Les données de « Tom » ont été supprimées : 186 lignes retirées de 31 fichiers."));
    QCOMPARE(f.pupils->pupils(), (QStringList{QStringLiteral("Lea"), QStringLiteral("Léa")}));
}

void TestFrmClasse::fitsAt640x480()
{
    Fixture f;
    f.summary->resize(640, 480);
    f.pupils->resize(640, 480);
    QCoreApplication::processEvents();
    QVERIFY(f.pupils->width() <= 640 && f.pupils->height() <= 480);
    const QStringList names{QStringLiteral("notes"), QStringLiteral("listeEleves"), QStringLiteral("Ajouter"),
                            QStringLiteral("Importer"), QStringLiteral("Renommer"), QStringLiteral("Image"),
                            QStringLiteral("Liste"), QStringLiteral("Retirer"), QStringLiteral("Supprimer"),
                            QStringLiteral("Fermer")};
    QCOMPARE(WindowChecks::outside(f.pupils, names), QStringList());
    QCOMPARE(WindowChecks::overlaps(f.pupils, names), QStringList());
    QCOMPARE(WindowChecks::textsCut(f.pupils, names), QStringList());
    // The summary's two buttons for them, whole, and the summary still 640 wide.
    QVERIFY(f.summary->width() <= 640);
    const QStringList buttons{QStringLiteral("Eleves"), QStringLiteral("Imprimer")};
    QCOMPARE(WindowChecks::outside(f.summary.get(), buttons), QStringList());
    QCOMPARE(WindowChecks::textsCut(f.summary.get(), buttons), QStringList());
}

// Added, given a picture and a list, renamed and taken out: each change is in classe.csv at
// once, and the records of a pupil taken out stay.
void TestFrmClasse::classMadeAndSaved()
{
    Fixture f;
    const QString folder = f.env.records.folder();
    QVERIFY(f.pupils->notes().contains(QStringLiteral("Aucun élève dans la classe")));
    QVERIFY(f.pupils->ajouter(QStringLiteral("Léa")));
    QVERIFY(f.pupils->ajouter(QStringLiteral(" Zoé  d'Arc ")));
    // A name already there, whatever its letter case, is told and not added.
    QVERIFY(!f.pupils->ajouter(QStringLiteral("zoé d'arc")));
    QCOMPARE(f.env.messages.shown.last().text, QStringLiteral("« zoé d'arc » est déjà dans la classe."));
    QCOMPARE(ClassFile::read(folder).pupils.size(), std::size_t(2));
    // The class's file beside the records is not taken for one of them.
    QCOMPARE(f.pupils->notes(), QString());
    QCOMPARE(f.summaryPupils(), (QStringList{"Lea", "Léa", "Tom"}));
    QVERIFY(!control<QLabel>(f.summary, "notes")->text().contains(QStringLiteral("classe.csv")));
    // The records' pupils not in the class are shown beside it.
    QCOMPARE(f.pupils->pupils(), (QStringList{"Lea", "Léa", "Tom", "Zoé d'Arc"}));

    QVERIFY(f.pupils->choosePupil(QStringLiteral("Tom")));
    QVERIFY(!control<QPushButton>(f.pupils, "Liste")->isEnabled());
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Léa")));
    QVERIFY(control<QPushButton>(f.pupils, "Liste")->isEnabled());
    QVERIFY(f.pupils->choisirListe(QStringLiteral("2 - CE1 - phrases simples.txt")));
    const QString fox = Pictures::all().at(2).emoji;
    QVERIFY(f.pupils->choisirImage(fox));
    Classroom saved(ClassFile::read(folder).pupils);
    QCOMPARE(saved.find(QStringLiteral("Léa"))->list, QStringLiteral("2 - CE1 - phrases simples.txt"));
    QCOMPARE(saved.find(QStringLiteral("Léa"))->picture, fox);
    QVERIFY(saved.find(QStringLiteral("Zoé d'Arc"))->picture != fox);

    // Renamed: in the class and in the records (two spellings made one, asked first).
    f.env.messages.answers = {MessageBoxes::Yes};
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Lea")));
    QVERIFY(f.pupils->renommer(QStringLiteral("Léa")));
    f.waitForTheChange();
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Léa")));
    QVERIFY(f.pupils->renommer(QStringLiteral("Léane")));
    f.waitForTheChange();
    saved = Classroom(ClassFile::read(folder).pupils);
    QVERIFY(saved.find(QStringLiteral("Léane")));
    QCOMPARE(saved.find(QStringLiteral("Léane"))->list, QStringLiteral("2 - CE1 - phrases simples.txt"));
    QCOMPARE(f.summaryPupils(), (QStringList{"Léane", "Tom"}));

    // Taken out: asked, and the records stay.
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Léane")));
    f.env.messages.answers = {MessageBoxes::Yes};
    QVERIFY(f.pupils->Retirer_Click());
    QCOMPARE(names(ClassFile::read(folder).pupils), QStringList{"Zoé d'Arc"});
    QCOMPARE(f.pupils->pupils(), (QStringList{"Léane", "Tom", "Zoé d'Arc"}));
    QCOMPARE(f.summaryPupils(), (QStringList{"Léane", "Tom"}));
}

void TestFrmClasse::importAddsEachNameOnce()
{
    Fixture f;
    f.pupils->ajouter(QStringLiteral("Tom"));
    const QString list = f.env.dir.filePath(QStringLiteral("eleves.csv"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Prénom;Nom\r\nInès;Martin\r\n\r\nTOM;Durand\r\nInès;Petit\r\nNoé;Blanc\r\n");
    file.close();
    f.env.files.answers = {list};
    QTest::mouseClick(control<QPushButton>(f.pupils, "Importer"), Qt::LeftButton);
    QCOMPARE(f.env.files.requests.last().filters.first(), QStringLiteral("Listes d'élèves (*.txt *.csv)"));
    QCOMPARE(f.env.messages.shown.last().text,
             QStringLiteral("2 élèves ajoutés à la classe. 1 prénom de la liste y était déjà."));
    QCOMPARE(names(Classroom(ClassFile::read(f.env.records.folder()).pupils).pupils()),
             (QStringList{"Inès", "Noé", "Tom"}));
}

// Two teachers at once: the later save asks; "Non" takes the other's class, "Oui" keeps one's own.
void TestFrmClasse::laterSaveAsks()
{
    Fixture f;
    const QString folder = f.env.records.folder();
    QVERIFY(f.pupils->ajouter(QStringLiteral("Léa")));
    Classroom other(ClassFile::read(folder).pupils);
    other.add(QStringLiteral("Noé"));
    QCOMPARE(ClassFile::save(folder, other.pupils(), std::nullopt, true), ClassFile::Saved::Done);

    f.env.messages.answers = {MessageBoxes::No};
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Léa")));
    const int asked = int(f.env.messages.shown.size());
    QVERIFY(!f.pupils->choisirListe(QStringLiteral("3 - CE2 - phrases moyennes.txt")));
    QCOMPARE(int(f.env.messages.shown.size()), asked + 1);
    QVERIFY(f.env.messages.shown.last().text.contains(QStringLiteral("autre ordinateur")));
    QCOMPARE(names(ClassFile::read(folder).pupils), (QStringList{"Léa", "Noé"}));
    QVERIFY(f.pupils->pupils().contains(QStringLiteral("Noé")));

    // Saved again meanwhile; this time the teacher keeps their change.
    QCOMPARE(ClassFile::save(folder, {{QStringLiteral("Zoé"), {}, {}}}, std::nullopt, true), ClassFile::Saved::Done);
    f.env.messages.answers = {MessageBoxes::Yes};
    QVERIFY(f.pupils->choosePupil(QStringLiteral("Léa")));
    QVERIFY(f.pupils->choisirListe(QStringLiteral("3 - CE2 - phrases moyennes.txt")));
    const Classroom kept(ClassFile::read(folder).pupils);
    QCOMPARE(names(kept.pupils()), (QStringList{"Léa", "Noé"}));
    QCOMPARE(kept.find(QStringLiteral("Léa"))->list, QStringLiteral("3 - CE2 - phrases moyennes.txt"));
}

void TestFrmClasse::damagedClassIsSaid()
{
    Fixture f;
    QFile file(ClassFile::path(f.env.records.folder()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Prénom;Image;Liste\nLéa;;\n\"Tom;;\n");
    file.close();
    f.pupils->Actualiser();
    QVERIFY(f.pupils->notes().contains(QStringLiteral("Lignes illisibles dans le fichier de la classe, ignorées : 3.")));
    QCOMPARE(f.pupils->classroom().size(), 1);
}

QTEST_MAIN(TestFrmClasse)
#include "tst_frmclasse.moc"
