// Saving and reading files on hostile disks: full, read-only, and special files in place of a
// sentence file.
#include "common/safefile.h"
#include "common/sentencefile.h"
#include "fakes/hostiledisk.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Returns the whole contents, or the text <absent> when the file cannot be opened. A missing file
// then shows up as a plain mismatch in a comparison rather than as an error on opening.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Adds numbered sentences until their counted size reaches the wanted bytes. Each sentence counts
// its characters plus 4, for the two quotes and the CR LF of a saved line. The first sentences are
// 39 characters, so 43 each: for 120 bytes the total goes 43, 86, 129, giving three sentences. A
// request for 0 bytes gives an empty list.
QStringList sentencesOfBytes(qint64 bytes)
{
    QStringList list;
    qint64 total = 0;
    for (int i = 0; total < bytes; ++i) {
        list << QStringLiteral("Le petit chat numéro %1 dort sur le lit.").arg(i);
        total += list.last().size() + 4;
    }
    return list;
}

// Nothing but the named files in the folder: no half-written file left beside them.
QStringList filesIn(const QString &folder)
{
    // Hidden and System are asked for so that a leftover whose name starts with a dot, or one that
    // is not a plain file, is listed too. Sorting by name makes the comparison with a one-name
    // list exact.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
}

class tst_SafeFile : public QObject
{
    Q_OBJECT
private slots:
    void fullDiskKeepsTheEarlierFile_data();
    void fullDiskKeepsTheEarlierFile();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void specialFilesRefusedWithoutOpening_data();
    void specialFilesRefusedWithoutOpening();
    void sizeLimitIsInclusive();
    void userOnlyWhateverItReplaces();
    void unknownReasonIsNumbered();
};

// Columns: size of the list saved first, size of the new list, bytes left free after filling the
// disk, and whether the folder becomes read-only so the save can only go into the existing file.
void tst_SafeFile::fullDiskKeepsTheEarlierFile_data()
{
    QTest::addColumn<qint64>("earlierBytes");
    QTest::addColumn<qint64>("newBytes");
    QTest::addColumn<qint64>("freeLeft");
    QTest::addColumn<bool>("readOnlyFolder");

    // A short save once fitted in Qt's buffer and was lost by its final flush; a long one
    // filled the last 4 KB and was cut inside a sentence.
    QTest::newRow("short list, disk full") << qint64(300) << qint64(120) << qint64(0) << false;
    // With only 4096 bytes free, a new list of about 9997 bytes cannot be written whole, so the
    // save must fail after part of it has reached the disk.
    QTest::newRow("long list, 4 KB free") << qint64(9997) << qint64(9997) << qint64(4096) << false;
    // The folder is made read-only, so nothing can be created beside the file and the save goes in
    // place. It must still fail on the full disk and leave the earlier 300-byte list as it was.
    QTest::newRow("in place, disk full") << qint64(300) << qint64(9997) << qint64(0) << true;
}

void tst_SafeFile::fullDiskKeepsTheEarlierFile()
{
    QFETCH(qint64, earlierBytes);
    QFETCH(qint64, newBytes);
    QFETCH(qint64, freeLeft);
    QFETCH(bool, readOnlyFolder);

    // A 64 KB filesystem that can be filled on purpose. When it cannot be mounted, the test is
    // skipped with the reason the disk gives.
    SmallDisk disk(64 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    const QString folder = disk.path(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/phrases.txt");
    // The earlier list is saved while there is still room, and its bytes are kept to compare
    // against after the failed save.
    QVERIFY(SentenceFile::write(path, sentencesOfBytes(earlierBytes)));
    const QByteArray earlier = fileBytes(path);
    // Fills the disk so that only freeLeft bytes stay free.
    QVERIFY(disk.fill(freeLeft));

    QString error;
    bool written = true;
    if (readOnlyFolder) {
        // The file is writable for its owner and for others, while the folder only lets people
        // read and enter. While running as the ordinary user, the only way to save is therefore
        // into the existing file.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                                | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther));
        // The ordinary user stays in effect until the end of this block.
        AsOrdinaryUser user;
        written = SentenceFile::write(path, sentencesOfBytes(newBytes), &error);
    } else {
        written = SentenceFile::write(path, sentencesOfBytes(newBytes), &error);
    }
    // The save must fail, name both the full disk and the path, leave the earlier bytes intact and
    // leave no other file in the folder.
    QVERIFY(!written);
    QVERIFY2(error.contains(QStringLiteral("Plus de place sur le disque")), qPrintable(error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(fileBytes(path), earlier);
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("phrases.txt")});
}

// Only an existing, writable file can be saved in a folder the user cannot write into. A read-only
// file or a new file must be refused.
void tst_SafeFile::readOnlyFolder_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("written");

    QTest::newRow("writable file: written in place") << true << true << true;
    QTest::newRow("read-only file") << true << false << false;
    QTest::newRow("new file") << false << false << false;
}

void tst_SafeFile::readOnlyFolder()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, fileWritable);
    QFETCH(bool, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/protege");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/phrases.txt");
    // Read for everyone, and enter for everyone, combined below into the permission sets.
    const auto all = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (fileExists) {
        QVERIFY(SafeFile::write(path, "\"ancienne\"\r\n"));
        QVERIFY(QFile::setPermissions(path, fileWritable ? all | QFile::WriteOwner | QFile::WriteOther
                                                         : all));
    }
    // The parent lets everyone read and enter, so the ordinary user can reach the folder. It keeps
    // the owner's write so the temporary folder can still be removed.
    QVERIFY(QFile::setPermissions(dir.path(), all | enter | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(folder, all | enter));
    const QByteArray earlier = fileBytes(path);

    QString error;
    bool ok = false;
    {
        AsOrdinaryUser user;
        // If this user can still create a file in the read-only folder, a refusal cannot be shown,
        // so the test is skipped.
        if (QFile(folder + QStringLiteral("/essai")).open(QIODevice::WriteOnly))
            QSKIP("This user may write into read-only folders");
        if (!QFileInfo::exists(folder))
            QSKIP("The temporary folder cannot be reached by an ordinary user");
        ok = SafeFile::write(path, "\"nouvelle\"\r\n", &error);
    }
    QCOMPARE(ok, written);
    if (written) {
        QCOMPARE(fileBytes(path), QByteArray("\"nouvelle\"\r\n"));
        // The write-for-others bit set earlier is still on the file, as the save went into the
        // existing file.
        QVERIFY(QFileInfo(path).permissions() & QFile::WriteOther);
    } else {
        // The refusal names the denied permission, and the earlier bytes, or the absence of a
        // file, are unchanged.
        QVERIFY2(error.contains(QStringLiteral("Permission refusée")), qPrintable(error));
        QCOMPARE(fileBytes(path), earlier);
    }
    // Write is given back to the owner so the folder and its contents can be removed when the test
    // ends.
    QVERIFY(QFile::setPermissions(folder, all | enter | QFile::WriteOwner));
}

// Columns: the kind of object put at x.txt, and words the error message must contain.
void tst_SafeFile::specialFilesRefusedWithoutOpening_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("named pipe") << "fifo" << "n'est pas un fichier ordinaire";
    QTest::newRow("link to /dev/zero") << "zero" << "n'est pas un fichier ordinaire";
    // Resizing makes a file past the read limit without writing its data. It must be refused as
    // too big from its size alone.
    QTest::newRow("sparse 65 MB file") << "sparse" << "trop grand";
    QTest::newRow("folder named x.txt") << "folder" << "est un dossier";
    QTest::newRow("missing file") << "missing" << "introuvable";
    QTest::newRow("link to nothing") << "dangling" << "introuvable";
}

void tst_SafeFile::specialFilesRefusedWithoutOpening()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/x.txt");
    const QByteArray native = QFile::encodeName(path);
    // Each kind is created at the same path. For "missing", nothing is created.
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == "sparse") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(65 * 1024 * 1024));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(dir.path() + QStringLiteral("/absent.txt"), path));
    }

    // An open that blocks ends the whole test program here, as a failure.
    ::alarm(20);
    QString error;
    // Both readers must refuse, and SentenceFile::read must give exactly the same message as
    // SafeFile::read.
    const auto bytes = SafeFile::read(path, SafeFile::DefaultMaxBytes, &error);
    QString sentenceError;
    const auto sentences = SentenceFile::read(path, -1, &sentenceError);
    ::alarm(0);
    QVERIFY(!bytes);
    QVERIFY(!sentences);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(sentenceError, error);
}

// A 10-byte file is read with a limit of 10, both directly and through a link, and is refused with
// a limit of 9. An empty file reads as empty bytes, not as a refusal.
void tst_SafeFile::sizeLimitIsInclusive()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/dix.txt");
    const QString link = dir.path() + QStringLiteral("/lien.txt");
    QVERIFY(SafeFile::write(path, "0123456789"));
    QVERIFY(QFile::link(path, link));
    QCOMPARE(SafeFile::read(path, 10).value_or("<refused>"), QByteArray("0123456789"));
    QCOMPARE(SafeFile::read(link, 10).value_or("<refused>"), QByteArray("0123456789"));
    QVERIFY(!SafeFile::read(path, 9));
    QVERIFY(SafeFile::write(path, QByteArray()));
    QCOMPARE(SafeFile::read(path, 10).value_or("<refused>"), QByteArray());
}

// A file for the user alone stays so when it replaces one that everybody could read, through
// a file beside it or in place.
void tst_SafeFile::userOnlyWhateverItReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/bilan.csv");
    // With mask 022 the first save gives group and others read access. The earlier mask is put
    // back at once.
    const mode_t was = ::umask(022);
    QVERIFY(SafeFile::write(path, "ancien"));
    ::umask(was);
    const auto others = QFile::ReadGroup | QFile::ReadOther;
    QCOMPARE(QFile::permissions(path) & others, others);
    // Replacing the file with a user-only save must drop the group and others read bits that the
    // old file had.
    QVERIFY(SafeFile::write(path, "Léa;17", nullptr, SafeFile::Readers::UserOnly));
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QCOMPARE(fileBytes(path), QByteArray("Léa;17"));

    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | others));
    // The folder is left with read and enter only, so this save can only rewrite the existing
    // file. It must still take away the read access for others that was just given back.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner)); // in place
    QVERIFY(SafeFile::write(path, "Léa;18", nullptr, SafeFile::Readers::UserOnly));
    // Write is given back to the folder so it can be removed.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QCOMPARE(fileBytes(path), QByteArray("Léa;18"));
}

void tst_SafeFile::unknownReasonIsNumbered()
{
    // A code for which systemReason has no text is reported with its number.
    QCOMPARE(SafeFile::systemReason(12345), QStringLiteral("Erreur du système n° 12345"));
}

QTEST_GUILESS_MAIN(tst_SafeFile)
#include "tst_safefile.moc"
