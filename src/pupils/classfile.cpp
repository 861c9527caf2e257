/*
 * Reads and writes the class file. read takes at most MaxBytes through readBounded, parse turns
 * the table rows into pupils and French problem texts, and stampOf records the size and a SHA-256
 * digest of what was read. save compares that stamp with a fresh read, so a file changed since is
 * not overwritten unless replace is set. format writes a byte order mark, the header and one CSV
 * row per pupil.
 */
#include "classfile.h"

#include "texttable.h"

#include "common/csv.h"
#include "common/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ClassFile {
namespace {
const QString Header[] = {QStringLiteral("Prénom"), QStringLiteral("Image"), QStringLiteral("Liste")};

// The size, a colon, then the hex digest: a 42-byte file gives "42:" followed by 64 hex digits.
Stamp stampOf(const QByteArray &bytes, qint64 size)
{
    return QByteArray::number(size) + ':'
           + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Only the first cell counts, trimmed and lower-cased, and both accented and unaccented spellings
// are accepted.
bool isHeader(const QStringList &cells)
{
    const QString first = cells.value(0).trimmed().toLower();
    return first == QStringLiteral("prénom") || first == QStringLiteral("prenom")
           || first == QStringLiteral("nom") || first == QStringLiteral("élève")
           || first == QStringLiteral("eleve");
}

// At most a few lines named, then how many more: a damaged file must not fill the window.
QString lineList(const std::vector<int> &lines)
{
    QStringList shown;
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i)
        shown.append(QString::number(lines[i]));
    QString text = shown.join(QStringLiteral(", "));
    if (lines.size() > 5)
        text += QStringLiteral(" et %1 autres").arg(lines.size() - 5);
    return text;
}

// The bytes of the file, up to MaxBytes (cut at a line end), and what to say of them.
std::optional<QByteArray> readBounded(const QString &file, QStringList &problems)
{
    const QFileInfo info(file);
    if (!info.exists())
        return std::nullopt;
    if (!info.isFile()) {
        problems.append(QStringLiteral("« %1 » n'est pas un fichier : la classe n'a pas pu être lue.").arg(file));
        return QByteArray();
    }
    // A file within the limit is read whole, with the same limit passed on to SafeFile.
    if (info.size() <= MaxBytes) {
        QString error;
        std::optional<QByteArray> bytes = SafeFile::read(file, MaxBytes, &error);
        if (!bytes)
            problems.append(QStringLiteral("La classe n'a pas pu être lue : %1").arg(error));
        // A failed read still yields an empty array, not nothing, so the caller knows a file is
        // there.
        return bytes ? bytes : QByteArray();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        problems.append(QStringLiteral("La classe n'a pas pu être lue : %1").arg(f.errorString()));
        return QByteArray();
    }
    QByteArray bytes = f.read(MaxBytes);
    // Cutting after the last newline keeps half a row from being parsed; if the first MaxBytes
    // hold no newline, lastIndexOf gives -1 and nothing is kept.
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    problems.append(QStringLiteral("Le fichier de la classe est bien trop gros (%1 Mo) : seul son "
                                   "début a été lu.")
                        .arg(double(info.size()) / (1024 * 1024), 0, 'f', 1));
    return bytes;
}
}

QString path(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(FileName));
}

Read parse(const QByteArray &bytes)
{
    Read read;
    const TextTable table = TextTable::read(bytes);
    // Only a table with neither rows nor damaged lines is called empty; a file of damaged lines
    // alone goes on to report them.
    if (table.rows.empty() && table.damagedLines.empty()) {
        read.problems.append(QStringLiteral("Le fichier de la classe est vide."));
        return read;
    }
    if (table.encoding == TextTable::Encoding::Windows1252)
        read.problems.append(QStringLiteral("Le fichier de la classe n'était pas en UTF-8 (un tableur "
                                            "l'a-t-il enregistré ?) : il a été lu en Windows-1252."));
    std::vector<int> damaged = table.damagedLines;
    std::vector<int> tooLong;
    QStringList twice;
    int dropped = 0;
    // Holds the names accepted so far, so check reports a repeat as Taken whatever its letter
    // case.
    Classroom seen;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const TextTable::Row &row = table.rows[i];
        // Only the first row may be a header; the same words further down are read as a pupil's
        // name.
        if (i == 0 && isHeader(row.cells))
            continue;
        const QString name = Classroom::cleanName(row.cells.value(0));
        switch (seen.check(name)) {
        case Classroom::NameProblem::Empty:
            continue; // a spreadsheet's empty row
        case Classroom::NameProblem::TooLong:
            tooLong.push_back(row.line);
            continue;
        case Classroom::NameProblem::Taken:
            twice.append(name);
            continue;
        case Classroom::NameProblem::None:
            break;
        }
        // The cap is tested after the name checks, so dropped counts only names that would
        // otherwise have been kept.
        if (int(read.pupils.size()) == MaxPupils) {
            ++dropped;
            continue;
        }
        seen.add(name);
        // Missing cells give an empty picture and list; the Classroom built from these pupils
        // gives pictures to those without one.
        read.pupils.push_back({name, row.cells.value(1).trimmed(), row.cells.value(2).trimmed()});
    }
    if (!damaged.empty())
        read.problems.append(QStringLiteral("Lignes illisibles dans le fichier de la classe, ignorées : %1.")
                                 .arg(lineList(damaged)));
    if (!tooLong.empty())
        read.problems.append(QStringLiteral("Prénoms de plus de %1 caractères ignorés, lignes %2.")
                                 .arg(Classroom::LongestName)
                                 .arg(lineList(tooLong)));
    if (!twice.empty())
        read.problems.append(QStringLiteral("Prénoms en double dans le fichier de la classe, gardés une "
                                            "fois : %1.")
                                 .arg(twice.join(QStringLiteral(", "))));
    if (dropped > 0)
        read.problems.append(QStringLiteral("Plus de %1 élèves dans le fichier de la classe : %2 ignorés.")
                                 .arg(MaxPupils)
                                 .arg(dropped));
    return read;
}

Read read(const QString &folder)
{
    QStringList problems;
    const QString file = path(folder);
    const std::optional<QByteArray> bytes = readBounded(file, problems);
    // No file gives a Read with no stamp, which save then treats as "there was no file".
    if (!bytes)
        return {};
    // A file that could not be read at all is not also called empty.
    Read result = problems.isEmpty() || !bytes->isEmpty() ? parse(*bytes) : Read{};
    problems.append(result.problems);
    result.problems = problems;
    // The stamp uses the size on disk, so a file cut at MaxBytes is still stamped with its whole
    // size.
    result.stamp = stampOf(*bytes, QFileInfo(file).size());
    return result;
}

QByteArray format(const std::vector<Pupil> &pupils)
{
    QString text;
    Csv::appendRow(text, {Header[0], Header[1], Header[2]});
    for (const Pupil &p : pupils)
        Csv::appendRow(text, {p.name, p.picture, p.list});
    return QByteArray(Csv::ByteOrderMark) + text.toUtf8();
}

Saved save(const QString &folder, const std::vector<Pupil> &pupils, const Stamp &readAs,
           bool replace, QString *error, Stamp *savedAs)
{
    // The file is read again to compare stamps: a file absent both times passes, and one deleted
    // since it was read counts as changed.
    if (!replace && read(folder).stamp != readAs)
        return Saved::ChangedMeanwhile;
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Le dossier « %1 » n'est pas accessible.").arg(folder);
        return Saved::Failed;
    }
    const QByteArray bytes = format(pupils);
    const QString file = path(folder);
    if (!SafeFile::write(file, bytes, error))
        return Saved::Failed;
    // Only the owner may read and write the file once it is in place.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (savedAs)
        *savedAs = stampOf(bytes, bytes.size());
    return Saved::Done;
}
}
