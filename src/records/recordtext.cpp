/*
 * Turns days, local seconds, marks and averages into the fixed texts the teacher reads, with dates
 * in DayFormat and averages in French.
 */
#include "recordtext.h"

#include "recordformat.h"

#include <QLocale>
#include <QTime>

namespace RecordText {

const QString DayFormat = QStringLiteral("dd/MM/yyyy");

QString day(const QDate &day)
{
    return day.toString(DayFormat);
}

QString day(qint64 localSecs)
{
    return day(RecordFormat::dayOf(localSecs));
}

QString time(qint64 localSecs)
{
    // The remainder by 86400 is the seconds into the day: 32700 gives 09:05.
    return QTime::fromMSecsSinceStartOfDay(int(localSecs % 86400) * 1000).toString(QStringLiteral("HH:mm"));
}

QString dayAndTime(qint64 localSecs)
{
    return day(localSecs) + QLatin1Char(' ') + time(localSecs);
}

QString mark(int mark)
{
    return QString::number(mark);
}

QString average(double value)
{
    // Built once, on the first call.
    static const QLocale french(QLocale::French, QLocale::France);
    return french.toString(value, 'f', 1);
}
}
