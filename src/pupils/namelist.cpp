/*
 * Reads an imported file into pupil names: TextTable splits the bytes, the first cell of each row
 * is cleaned, and a scratch Classroom drops the names it has already taken.
 */
#include "namelist.h"

#include "classroom.h"
#include "texttable.h"

namespace NameList {
QStringList parse(const QByteArray &bytes, const QString &fileName)
{
    const bool csv = fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const TextTable table = TextTable::read(bytes, csv);
    QStringList names;
    Classroom seen;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const QString name = Classroom::cleanName(table.rows[i].cells.value(0));
        const QString lower = name.toLower();
        // Only the first row of a CSV file can be a header, and it is matched in lowercase against
        // four header words; a text file keeps its first line as a name.
        if (i == 0 && csv && (lower == QStringLiteral("prénom") || lower == QStringLiteral("nom")
                              || lower == QStringLiteral("prenom") || lower == QStringLiteral("élève")))
            continue;
        if (seen.add(name))
            names.append(name);
    }
    return names;
}
}
