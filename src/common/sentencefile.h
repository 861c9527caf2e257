#pragma once
#include <QString>
#include <QList>
#include <QStringList>
#include <optional>

// Sentence files: one record per sentence, CR LF, each written as "sentence". Windows-1252 as
// the program always wrote them; UTF-8 with a byte-order mark for a list the code page cannot
// hold. Hand-written files are read leniently (records without quotes, commas between records,
// lone CR or LF line ends, UTF-8 from a desktop text editor).
//
// A sentence may be followed by lines that begin with "=": each holds another order of its
// words that is right too, written as a sentence is (= "Le car part de l'école à huit
// heures."). A list without them is written exactly as it always was.
namespace SentenceFile {

// One sentence of a list, and the other orders of its words that are right too.
struct Record {
    QString sentence;
    QStringList otherOrders;
    bool operator==(const Record &) const = default;
};

enum class Encoding { Cp1252, Utf8 };

// How a file's bytes are read: UTF-8 when they are valid UTF-8 (a byte-order mark allowed) and
// hold a byte beyond ASCII; Windows-1252 otherwise, since ASCII reads the same in both.
Encoding detect(const QByteArray &bytes);

// Parses the bytes of a sentence file; stops after maxRecords records when that is not -1. An
// "=" line before any sentence is a sentence of its own; an empty other order is left out.
QList<Record> parseRecords(const QByteArray &bytes, qsizetype maxRecords = -1);
// The sentences alone.
QStringList parse(const QByteArray &bytes, qsizetype maxRecords = -1);

// Reads a whole file; nothing, and a French sentence saying why, when it is refused or cannot
// be read (missing, a folder, not a regular file, larger than 64 MB, unreadable).
std::optional<QList<Record>> readRecords(const QString &path, qsizetype maxRecords = -1,
                                         QString *error = nullptr);
std::optional<QStringList> read(const QString &path, qsizetype maxRecords = -1,
                                QString *error = nullptr);

// The bytes of a file holding these sentences, each trimmed of spaces: Windows-1252 when every
// character fits and the bytes read back as Windows-1252, else UTF-8 with a byte-order mark.
// `used` receives the encoding chosen. Other orders are trimmed too; empty ones are left out.
QByteArray serializeRecords(const QList<Record> &records, Encoding *used = nullptr);
QByteArray serialize(const QStringList &sentences, Encoding *used = nullptr);

// Writes the file atomically: on any failure the earlier file, if any, is left whole.
// Returns false and a French description of the failure when it does not succeed.
bool writeRecords(const QString &path, const QList<Record> &records, QString *error = nullptr,
                  Encoding *used = nullptr);
bool write(const QString &path, const QStringList &sentences, QString *error = nullptr,
           Encoding *used = nullptr);

// The first character of the texts that Windows-1252 cannot hold (a whole code point), or an
// empty text.
QString firstBeyondCodePage(const QStringList &texts);

// Every text of the records, each sentence followed by its other orders.
QStringList allTexts(const QList<Record> &records);

// Leading and trailing spaces removed (spaces only: tabs belong to the sentence).
QString trimSpaces(const QString &text);
}
