#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The names of a list a teacher imports: a text file with one name a line, or a CSV file (its
// name ends in ".csv") whose first column is the name, a header row allowed. Blank lines are
// skipped and each name is given once, letter case aside, in the order of the file.
namespace NameList {
QStringList parse(const QByteArray &bytes, const QString &fileName);
}
