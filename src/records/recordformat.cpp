/*
 * Implements the record file form: the two header rows, the colour cell, file names and local
 * timestamps. A time is held as a count of seconds since Julian day 0, day × 86400 plus seconds of
 * the day, with no time zone in it. dayOf, stamp and toDateTime split that count back, and stamp
 * writes the "yyyy-MM-dd HH:mm:ss" form that parseStamp reads. Only toDateTime consults the
 * system's time zone.
 */
#include "recordformat.h"

#include <QDir>

#include "common/csv.h"
#include "journal/journalevent.h"

#include <QDateTime>

#include <ctime>

namespace RecordFormat {
namespace {
const QString Red = QStringLiteral("oui");
const QString NotRed = QStringLiteral("non");
const QString IsoDayFormat = QStringLiteral("yyyy-MM-dd");
const QString FilePrefix = QStringLiteral("journal-");
constexpr qint64 Day = 86400;

// The value of `count` digits from `from`; -1 when one of them is not a digit.
int digits(QByteArrayView text, qsizetype from, qsizetype count)
{
    // At most four digits are read, so the value always fits an int.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}
}

QStringList oldHeaders()
{
    // headers() appends to this list, so the newer header begins with these titles in the same
    // order, matching OldColumnCount.
    return journalColumnTitles()
           + QStringList{QStringLiteral("Rouge"), QStringLiteral("Élève"), QStringLiteral("Fichier de phrases")};
}

QStringList headers()
{
    return oldHeaders()
           + QStringList{QStringLiteral("Type"),          QStringLiteral("Valeur"),
                         QStringLiteral("Mot"),           QStringLiteral("Mot attendu"),
                         QStringLiteral("Phrase"),        QStringLiteral("Lancement"),
                         QStringLiteral("Exercice"),      QStringLiteral("Millisecondes"),
                         QStringLiteral("Ordinateur")};
}

QByteArray headerBytes()
{
    QString row;
    Csv::appendRow(row, headers());
    // The byte-order mark goes before the row's UTF-8 bytes.
    return QByteArray(Csv::ByteOrderMark) + row.toUtf8();
}

QString redCell(bool red)
{
    return red ? Red : NotRed;
}

bool readRedCell(QByteArrayView cell, bool &red)
{
    const QLatin1String text(cell.data(), cell.size());
    // Only the exact bytes "oui" or "non" pass; an empty cell or any other text fails and leaves
    // `red` as it was.
    if (text != NotRed && text != Red)
        return false;
    red = text == Red;
    return true;
}

QString fileSafeName(const QString &computer)
{
    QString name;
    for (const QChar c : computer) {
        // Only ASCII letters, digits, '-' and '_' are kept; any other character, accented letters
        // and spaces included, becomes '_', so "Salle é1" gives "Salle__1".
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                           || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        name += plain ? c : QChar(u'_');
    }
    name.truncate(64);
    return name.isEmpty() ? QStringLiteral("ordinateur") : name;
}

QString fileName(const QDate &day, const QString &computer, int part)
{
    QString name = FilePrefix + isoDay(day) + QLatin1Char('-') + fileSafeName(computer);
    // Part 1 has no number, so the first file of a day keeps the plain name.
    if (part > 1)
        name += QLatin1Char('-') + QString::number(part);
    return name + QStringLiteral(".csv");
}

QDate dayOfFileName(const QString &name)
{
    if (!name.startsWith(FilePrefix))
        return {};
    // Only the ten characters after the prefix are read, so a part number or the computer's name
    // after them is ignored.
    return QDate::fromString(name.mid(FilePrefix.size(), IsoDayFormat.size()), IsoDayFormat);
}

QString isoDay(const QDate &day)
{
    return day.toString(IsoDayFormat);
}

qint64 localSeconds(const QDate &date, int secondsOfDay)
{
    // 14:03:22 is 50602 seconds into the day, so that time on Julian day J is J × 86400 + 50602.
    return date.toJulianDay() * Day + secondsOfDay;
}

QDate dayOf(qint64 localSecs)
{
    return QDate::fromJulianDay(localSecs / Day);
}

QDateTime toDateTime(qint64 localSecs)
{
    const qint64 day = localSecs / Day;
    const int secondsOfDay = int(localSecs - day * Day);
    const QDate date = QDate::fromJulianDay(day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(secondsOfDay * 1000);
    // The same instant, given with the offset the system has for that local time: a local
    // QDateTime asks mktime(), which reads the time zone file again at each call, and a year of
    // exercises asks it tens of thousands of times. Where the offset changes that day (a local
    // time skipped or repeated), the system decides as before.
    const qint64 asUtc = (day - QDate(1970, 1, 1).toJulianDay()) * Day + secondsOfDay;
    const time_t guess = time_t(asUtc);
    struct tm parts;
    if (::localtime_r(&guess, &parts)) {
        const time_t instant = time_t(asUtc - parts.tm_gmtoff);
        // The candidate is kept only when the offset at that instant maps it back to the same wall
        // time; otherwise a local QDateTime decides.
        if (::localtime_r(&instant, &parts) && asUtc - parts.tm_gmtoff == qint64(instant))
            return QDateTime(date, time, Qt::OffsetFromUTC, int(parts.tm_gmtoff));
    }
    return QDateTime(date, time);
}

QString stamp(qint64 localSecs)
{
    const int secondsOfDay = int(localSecs % Day);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return isoDay(dayOf(localSecs)) + QLatin1Char(' ') + two(secondsOfDay / 3600) + QLatin1Char(':')
           + two(secondsOfDay / 60 % 60) + QLatin1Char(':') + two(secondsOfDay % 60);
}

bool parseStamp(QByteArrayView text, qint64 &localSecs)
{
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':'
        || text[16] != ':')
        return false;
    const int y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const int h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    // Hours, minutes and seconds are checked here (no 24:00 and no leap second 60); month and day
    // are left to QDate's validity.
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return false;
    localSecs = localSeconds(date, h * 3600 + mi * 60 + s);
    return true;
}
}
