/*
 * Tests the class's pieces with no window: the class file written, read back, damaged, huge,
 * missing or saved twice at once; the class's rules on names and pictures; names imported from a
 * text or CSV list; the next list chosen from recent marks; and the teacher's code with its wait
 * after wrong tries. Five tests are data-driven: a `_data` method adds rows, and the test of the
 * same name fetches one row per run. Each test that reads or writes a class file makes its own
 * QTemporaryDir, so no test sees another's file.
 */
#include "pupils/classfile.h"
#include "pupils/classroom.h"
#include "pupils/namelist.h"
#include "pupils/nextstep.h"
#include "pupils/pictures.h"
#include "pupils/teachercode.h"
#include "fakes/platformfakes.h"

#include "common/cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <set>

namespace {
// Keeps the vector's order, so a comparison also checks the order the caller got back.
QStringList names(const std::vector<Pupil> &pupils)
{
    QStringList out;
    for (const Pupil &p : pupils)
        out.append(p.name);
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY returns from this helper only, so a failed open stops writing here and the test goes
    // on, then fails on what it reads.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

class TestPupils : public QObject
{
    Q_OBJECT
private slots:
    void namesRoundTrip_data();
    void namesRoundTrip();
    void damagedFiles_data();
    void damagedFiles();
    void missingAndOddFiles();
    void laterSaveAsks();
    void classRules();
    void picturesStayDistinct();
    void importedNames_data();
    void importedNames();
    void nextStep_data();
    void nextStep();
    void teacherCode_data();
    void teacherCode();
    void threeWrongCodesWait();
};

// Each name holds something a CSV writer or a spreadsheet could misread: a separator, a quote, an
// apostrophe, or a first character that could start a formula.
void TestPupils::namesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("list");
    QTest::newRow("accents and space") << QStringLiteral("Marie Élodie") << QStringLiteral("3 - CE2 - phrases moyennes.txt");
    QTest::newRow("apostrophe") << QStringLiteral("N'Golo") << QString();
    QTest::newRow("apostrophe first") << QStringLiteral("'Ana") << QString();
    QTest::newRow("formula") << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("=1+1");
    QTest::newRow("minus first") << QStringLiteral("-Lou") << QString();
    QTest::newRow("semicolon") << QStringLiteral("Léa;Tom") << QStringLiteral("a;b.txt");
    QTest::newRow("quotes") << QStringLiteral("Zoé \"la grande\"") << QString();
    QTest::newRow("comma") << QStringLiteral("Jean, dit Jeannot") << QString();
}

// Whatever a name holds, the class read back is the class written.
void TestPupils::namesRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, list);
    QTemporaryDir dir;
    Classroom room;
    // Tom is a second pupil, so the round trip also checks the line after a tricky one.
    QVERIFY(room.add(name, list));
    QVERIFY(room.add(QStringLiteral("Tom")));
    // No stamp and no forcing are given, and the folder is new, so the save must succeed outright.
    QCOMPARE(ClassFile::save(dir.path(), room.pupils(), std::nullopt, false), ClassFile::Saved::Done);
    const ClassFile::Read read = ClassFile::read(dir.path());
    QCOMPARE(read.problems, QStringList());
    // Both sides go through Classroom, so the order and pictures compared come from the same
    // rules.
    QCOMPARE(Classroom(read.pupils).pupils(), room.pupils());
    // For the user only: nothing for the group or the others.
    QCOMPARE(QFile::permissions(ClassFile::path(dir.path())) & 0x0FFF,
             QFileDevice::ReadUser | QFileDevice::WriteUser);
}

void TestPupils::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("pupils");
    QTest::addColumn<QString>("problem"); // a part of the text said; empty: nothing said

    // Begins with the UTF-8 byte order mark and uses CRLF ends and the three-column header, the
    // form the other rows stray from.
    const QByteArray ours = "\xEF\xBB\xBFPrénom;Image;Liste\r\nLéa;🦊;\r\nTom;🐻;1 - CP - phrases courtes.txt\r\n";
    QTest::newRow("ours") << ours << QStringList{"Léa", "Tom"} << QString();
    QTest::newRow("emptied") << QByteArray() << QStringList{} << QStringLiteral("vide");
    QTest::newRow("blank lines only") << QByteArray("\r\n \r\n") << QStringList{} << QStringLiteral("vide");
    // A comma-separated file in Windows-1252; the row of empty fields is dropped, and the problem
    // named is the encoding.
    QTest::newRow("spreadsheet, commas, Windows-1252")
        << Cp1252::encode(QStringLiteral("Prénom,Image,Liste\r\nLéa,,\r\nChloé,,\r\n,,\r\n"))
        << QStringList{"Chloé", "Léa"} << QStringLiteral("Windows-1252");
    // The explicit byte count is needed because the text holds no ending zero to stop at.
    QTest::newRow("spreadsheet, tabs, UTF-16")
        << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(u"Nom\tImage\r\nInès\t\r\n"), 2 * 17)
        << QStringList{"Inès"} << QString();
    // With no header line, every line is taken as a name.
    QTest::newRow("no header, names only") << QByteArray("Léa\nTom\n") << QStringList{"Léa", "Tom"} << QString();
    // The second spelling differs only in letter case, so it counts as the same pupil and is
    // reported.
    QTest::newRow("duplicates") << QByteArray("Léa;;\nLÉA;;\nTom;;\n") << QStringList{"Léa", "Tom"}
                                << QStringLiteral("double");
    QTest::newRow("quote never closed") << QByteArray("Léa;;\n\"Tom;;\nZoé;;\n") << QStringList{"Léa", "Zoé"}
                                        << QStringLiteral("illisibles");
    // The length is passed because the literal holds zero bytes, which would end a length-less
    // constructor early.
    QTest::newRow("zeros over a part") << QByteArray("Léa;;\n\0\0\0\0;;\nZoé;;\n", 19) << QStringList{"Léa", "Zoé"}
                                       << QStringLiteral("illisibles");
    // Sixty letters is over the limit that the problem message names, so that line is dropped and
    // Léa is kept.
    QTest::newRow("name too long") << QByteArray(QByteArray(60, 'a') + ";;\nLéa;;\n") << QStringList{"Léa"}
                                   << QStringLiteral("40 caractères");
}

// A file a spreadsheet, a disk or a person damaged: every pupil that can be read is kept, and
// the rest is said.
void TestPupils::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, pupils);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    writeFile(ClassFile::path(dir.path()), bytes);
    const ClassFile::Read read = ClassFile::read(dir.path());
    // Passed through Classroom so that the names come in class order whatever the file's order.
    QCOMPARE(names(Classroom(read.pupils).pupils()), pupils);
    // The problem column holds a fragment, so joining all problems lets it match in any one of
    // them; on failure the whole list is printed.
    if (problem.isEmpty())
        QCOMPARE(read.problems, QStringList());
    else
        QVERIFY2(read.problems.join(u' ').contains(problem), qPrintable(read.problems.join(u'|')));
}

void TestPupils::missingAndOddFiles()
{
    QTemporaryDir dir;
    // No file: no class, and nothing to say.
    ClassFile::Read read = ClassFile::read(dir.path());
    // An absent file gives no stamp, which a later save can take as the state opened.
    QVERIFY(read.pupils.empty());
    QVERIFY(read.problems.isEmpty());
    QVERIFY(!read.stamp);

    // Huge: its beginning is read, not the whole of it.
    QByteArray huge = "Prénom;Image;Liste\n";
    // The loop stops once the file is past four times MaxBytes, so reading stops at MaxBytes and
    // the class holds exactly MaxPupils names.
    for (int i = 0; huge.size() <= ClassFile::MaxBytes * 4; ++i)
        huge += "Élève " + QByteArray::number(i) + ";;\n";
    writeFile(ClassFile::path(dir.path()), huge);
    read = ClassFile::read(dir.path());
    QCOMPARE(int(read.pupils.size()), ClassFile::MaxPupils);
    QVERIFY(read.problems.join(u' ').contains(QStringLiteral("trop gros")));

    // A folder where the file should be.
    QVERIFY(QFile::remove(ClassFile::path(dir.path())));
    // A directory under the class file's name must give one problem and no pupils.
    QVERIFY(QDir(dir.path()).mkdir(QLatin1String(ClassFile::FileName)));
    read = ClassFile::read(dir.path());
    QVERIFY(read.pupils.empty());
    QCOMPARE(read.problems.size(), 1);
    QVERIFY(read.problems.first().contains(QStringLiteral("n'est pas un fichier")));
}

// Two teachers editing at once: the later save is refused until asked to replace, and the file
// is whole either way.
void TestPupils::laterSaveAsks()
{
    QTemporaryDir dir;
    Classroom mine, theirs;
    // The stamp of an empty folder, taken before either teacher saves.
    const ClassFile::Stamp opened = ClassFile::read(dir.path()).stamp;
    mine.add(QStringLiteral("Léa"));
    theirs.add(QStringLiteral("Tom"));
    ClassFile::Stamp saved;
    // Saved from the same stamp as `mine`, this save comes first and succeeds; the stamp it
    // returns must match what a fresh read sees.
    QCOMPARE(ClassFile::save(dir.path(), theirs.pupils(), opened, false, nullptr, &saved), ClassFile::Saved::Done);
    QCOMPARE(saved, ClassFile::read(dir.path()).stamp);
    // The file changed since `opened`, so the unforced save is refused and Tom's file stays as it
    // was.
    QCOMPARE(ClassFile::save(dir.path(), mine.pupils(), opened, false), ClassFile::Saved::ChangedMeanwhile);
    QCOMPARE(names(ClassFile::read(dir.path()).pupils), QStringList{"Tom"});
    // Forcing replaces the whole file with Léa's class.
    QCOMPARE(ClassFile::save(dir.path(), mine.pupils(), opened, true), ClassFile::Saved::Done);
    QCOMPARE(names(ClassFile::read(dir.path()).pupils), QStringList{"Léa"});
    // A folder that cannot be made says why.
    QString error;
    // A folder under /proc cannot be created, so the save fails and must fill in the error text.
    QCOMPARE(ClassFile::save(QStringLiteral("/proc/plumalin-class"), mine.pupils(), std::nullopt, true, &error),
             ClassFile::Saved::Failed);
    QVERIFY(!error.isEmpty());
}

void TestPupils::classRules()
{
    Classroom room;
    // The surrounding spaces are trimmed, so the sorted list holds "Tom" and TOM is then taken.
    QVERIFY(room.add(QStringLiteral("  Tom  ")));
    QVERIFY(room.add(QStringLiteral("Élodie")));
    QVERIFY(room.add(QStringLiteral("Damien")));
    QVERIFY(room.add(QStringLiteral("fanny")));
    // French order, letter case and accents aside.
    QCOMPARE(names(room.pupils()), (QStringList{"Damien", "Élodie", "fanny", "Tom"}));
    // check compares without letter case and without outer spaces: blank is Empty, and 41 letters
    // is TooLong.
    QCOMPARE(room.check(QStringLiteral("TOM")), Classroom::NameProblem::Taken);
    QCOMPARE(room.check(QStringLiteral(" \t")), Classroom::NameProblem::Empty);
    QCOMPARE(room.check(QString(41, u'a')), Classroom::NameProblem::TooLong);
    // A change of letter case is a rename, not a clash.
    QVERIFY(room.rename(QStringLiteral("fanny"), QStringLiteral("Fanny")));
    QVERIFY(!room.rename(QStringLiteral("Fanny"), QStringLiteral("tom")));
    // Lookups by name ignore letter case, as setList, find and remove show here.
    QVERIFY(room.setList(QStringLiteral("tom"), QStringLiteral("2 - CE1 - phrases simples.txt")));
    QCOMPARE(room.find(QStringLiteral("Tom"))->list, QStringLiteral("2 - CE1 - phrases simples.txt"));
    QVERIFY(room.remove(QStringLiteral("TOM")));
    QCOMPARE(room.size(), 3);
    // Zoé is added, zoé is the same name, the empty string is skipped and Damien is already there,
    // so one pupil is added.
    QCOMPARE(room.addAll({QStringLiteral("Zoé"), QStringLiteral("zoé"), QString(), QStringLiteral("Damien")}), 1);
}

// No two pupils share a picture unless the class is larger than the set; choosing one a pupil
// has swaps them.
void TestPupils::picturesStayDistinct()
{
    const int set = int(Pictures::all().size());
    std::set<QString> distinct;
    for (const auto &p : Pictures::all())
        distinct.insert(p.emoji);
    QCOMPARE(int(distinct.size()), set);

    Classroom room;
    // Three pupils more than there are pictures, so every picture is used and three are used
    // twice.
    for (int i = 0; i < set + 3; ++i)
        QVERIFY(room.add(QStringLiteral("Élève %1").arg(i)));
    std::map<QString, int> uses;
    for (const Pupil &p : room.pupils())
        ++uses[p.picture];
    // Every picture is used, so sharing starts only once the set runs out.
    QCOMPARE(int(uses.size()), set);
    for (const auto &[emoji, n] : uses)
        QVERIFY(n <= 2);

    Classroom two;
    two.add(QStringLiteral("Léa"));
    two.add(QStringLiteral("Tom"));
    const QString tomHad = two.find(QStringLiteral("Tom"))->picture;
    const QString leaHad = two.find(QStringLiteral("Léa"))->picture;
    // Giving Léa Tom's picture gives Tom Léa's old one, so the two stay distinct.
    QVERIFY(two.setPicture(QStringLiteral("Léa"), tomHad));
    QCOMPARE(two.find(QStringLiteral("Tom"))->picture, leaHad);
    // A picture outside the set is refused.
    QVERIFY(!two.setPicture(QStringLiteral("Léa"), QStringLiteral("x")));

    // Read from a file: a shared or unknown picture is replaced, the first holder keeps it.
    const Classroom read({{QStringLiteral("Léa"), tomHad, {}}, {QStringLiteral("Tom"), tomHad, {}},
                          {QStringLiteral("Zoé"), QStringLiteral("?"), {}}});
    QCOMPARE(read.find(QStringLiteral("Léa"))->picture, tomHad);
    QVERIFY(read.find(QStringLiteral("Tom"))->picture != tomHad);
    QVERIFY(Pictures::isKnown(read.find(QStringLiteral("Zoé"))->picture));
}

void TestPupils::importedNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("expected");
    // In a text file each line is one name, trimmed; blank lines and a second "léa" are dropped,
    // and commas stay in the name.
    QTest::newRow("text, blanks and duplicates")
        << QByteArray("Léa\r\n\r\n  Tom \nléa\nJean, dit Jeannot\n\n") << QStringLiteral("classe.txt")
        << QStringList{"Léa", "Tom", "Jean, dit Jeannot"};
    // Only the first column is kept; the header cell "Nom" is dropped, and the upper-case
    // extension still reads as CSV.
    QTest::newRow("CSV, first column, header")
        << QByteArray("Nom;Prénom;Classe\nMartin;Léa;CE1\nDurand;Tom;CE1\nMartin;Léa;CE1\n")
        << QStringLiteral("export.CSV") << QStringList{"Martin", "Durand"};
    // Quoted cells keep their commas, and a doubled quote inside becomes one quote.
    QTest::newRow("CSV of a spreadsheet, quoted, commas")
        << QByteArray("\"Dupont, Léa\",CE1\n\"Zoé \"\"Zaza\"\"\",CE1\n") << QStringLiteral("liste.csv")
        << QStringList{"Dupont, Léa", "Zoé \"Zaza\""};
    QTest::newRow("Windows-1252 text") << Cp1252::encode(QStringLiteral("Inès\nChloé\n"))
                                       << QStringLiteral("noms.txt") << QStringList{"Inès", "Chloé"};
}

void TestPupils::importedNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QStringList, expected);
    QCOMPARE(NameList::parse(bytes, fileName), expected);
}

void TestPupils::nextStep_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("marks"); // list grade:mark, oldest first
    QTest::addColumn<QString>("expected");
    // Three marks of at least 16 in a row on the current list move the pupil on; a 15 or another
    // list between them stops it.
    QTest::newRow("three at 16") << "2" << "2:16 2:18 2:20" << "3";
    QTest::newRow("only two") << "2" << "2:20 2:20" << "";
    QTest::newRow("one at 15") << "2" << "2:20 2:15 2:20" << "";
    QTest::newRow("an old failure forgotten") << "2" << "2:5 2:16 2:17 2:16" << "3";
    QTest::newRow("the last one fails") << "2" << "2:16 2:17 2:16 2:12" << "";
    QTest::newRow("another list between") << "2" << "2:18 4:18 2:18 2:18" << "";
    QTest::newRow("passed on an earlier list") << "3" << "2:18 2:18 2:18" << "";
    // Grades are compared as numbers, so 5 is followed by 10, and a missing 4 is skipped from 3 to
    // 5.
    QTest::newRow("grades as numbers") << "5" << "5:20 5:20 5:20" << "10";
    QTest::newRow("the last list") << "10" << "10:20 10:20 10:20" << "";
    QTest::newRow("a missing grade skipped") << "3" << "3:16 3:16 3:16" << "5";
    QTest::newRow("a list not graded") << "plumalin" << "plumalin:20 plumalin:20 plumalin:20" << "";
}

void TestPupils::nextStep()
{
    QFETCH(QString, current);
    QFETCH(QString, marks);
    QFETCH(QString, expected);
    const QStringList lists{QStringLiteral("1 - CP - phrases courtes.txt"), QStringLiteral("2 - CE1 - phrases simples.txt"),
                            QStringLiteral("3 - CE2 - phrases moyennes.txt"), QStringLiteral("5 - CM2 - phrases complexes.txt"),
                            QStringLiteral("plumalin.txt"), QStringLiteral("10 - fin.txt")};
    // Turns a grade key into its list name: "10" gives "10 - fin.txt", and "1" does not, since a
    // space must follow the key; "plumalin" matches "plumalin.txt", and any other key is returned
    // as it is.
    const auto listOf = [&lists](const QString &key) {
        for (const QString &l : lists) {
            if (l.startsWith(key + QStringLiteral(" ")) || l == key + QStringLiteral(".txt"))
                return l;
        }
        return key;
    };
    std::vector<NextStep::Played> history;
    for (const QString &played : marks.split(u' ', Qt::SkipEmptyParts))
        history.push_back({listOf(played.section(u':', 0, 0)), played.section(u':', 1).toInt()});
    const std::optional<QString> next = NextStep::next(listOf(current), history, lists);
    // No next list and an empty expectation both come out as an empty string.
    QCOMPARE(next.value_or(QString()), expected.isEmpty() ? QString() : listOf(expected));
}

void TestPupils::teacherCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // Only four to eight ASCII digits are valid; digits of another script are refused.
    QTest::newRow("4 digits") << "0042" << true;
    QTest::newRow("8 digits") << "12345678" << true;
    QTest::newRow("3 digits") << "123" << false;
    QTest::newRow("9 digits") << "123456789" << false;
    QTest::newRow("a letter") << "12a4" << false;
    QTest::newRow("a space") << "12 34" << false;
    QTest::newRow("other digits") << "١٢٣٤" << false;
}

// Kept only as a salted hash: two hashes of one code differ, neither holds it, each checks it.
void TestPupils::teacherCode()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(TeacherCode::isValid(code), valid);
    const QString hashed = TeacherCode::hash(code);
    // An invalid code gives an empty hash rather than a hash of it.
    QCOMPARE(hashed.isEmpty(), !valid);
    if (!valid)
        return;
    QVERIFY(!hashed.contains(code));
    // The stored form is an Argon2 encoded string.
    QVERIFY(hashed.startsWith(QStringLiteral("$argon2")));
    // A new salt on each call makes a second hash of the same code differ.
    QVERIFY(TeacherCode::hash(code) != hashed);
    QVERIFY(TeacherCode::matches(hashed, code));
    QVERIFY(!TeacherCode::matches(hashed, code + QStringLiteral("0")));
    QVERIFY(!TeacherCode::matches(QString(), code));
}

void TestPupils::threeWrongCodesWait()
{
    FakeClock clock;
    CodeGate gate(clock);
    const QString stored = TeacherCode::hash(QStringLiteral("2468"));
    // One wrong code alone does not make the gate wait.
    QCOMPARE(gate.tryCode(stored, QStringLiteral("1111")), CodeGate::Answer::Wrong);
    // A right code starts the count again.
    QCOMPARE(gate.tryCode(stored, QStringLiteral("2468")), CodeGate::Answer::Open);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(gate.tryCode(stored, QStringLiteral("1111")), CodeGate::Answer::Wrong);
    // The third wrong code in a row after the reset sets a wait of 30 seconds.
    QCOMPARE(gate.secondsToWait(), 30);
    // Even the right code waits.
    QCOMPARE(gate.tryCode(stored, QStringLiteral("2468")), CodeGate::Answer::Waiting);
    // The wait follows the clock: 29 seconds on leave 1, and 30 leave none, when the right code
    // opens again.
    clock.advance(29);
    QCOMPARE(gate.secondsToWait(), 1);
    clock.advance(1);
    QCOMPARE(gate.secondsToWait(), 0);
    QCOMPARE(gate.tryCode(stored, QStringLiteral("2468")), CodeGate::Answer::Open);
}

QTEST_GUILESS_MAIN(TestPupils)
#include "tst_pupils.moc"
