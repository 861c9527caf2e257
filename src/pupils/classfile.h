#pragma once
#include "classroom.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The class on disk: "classe.csv" in the records folder, so that every computer pointed at the
// school's shared folder knows the same pupils. Our CSV (UTF-8, ';', a header "Prénom;Image;
// Liste"), written whole beside itself and then put in place, readable by its owner only. What
// a spreadsheet or a damaged disk made of it is read as far as it can be: each pupil that can
// be read is kept, and what could not be is said in French.
namespace ClassFile {
inline constexpr char FileName[] = "classe.csv";
// More than any class; a file larger than this is read up to here.
inline constexpr qint64 MaxBytes = 256 * 1024;
inline constexpr int MaxPupils = 500;

// What the file was when read: its size and a digest of its bytes. Nothing: no file.
using Stamp = std::optional<QByteArray>;

struct Read {
    std::vector<Pupil> pupils; // as in the file; Classroom sorts them and gives pictures
    QStringList problems;      // for the class window
    Stamp stamp;
};

QString path(const QString &folder);
// The pupils of the bytes of a class file.
Read parse(const QByteArray &bytes);
Read read(const QString &folder);
QByteArray format(const std::vector<Pupil> &pupils);

enum class Saved { Done, ChangedMeanwhile, Failed };
// Writes the class, unless the file is no longer the one read (`readAs`, another teacher saved
// since) and `replace` is false. `error` gets the French reason of a failure.
Saved save(const QString &folder, const std::vector<Pupil> &pupils, const Stamp &readAs,
           bool replace, QString *error = nullptr, Stamp *savedAs = nullptr);
}
