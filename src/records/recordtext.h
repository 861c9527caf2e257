#pragma once
#include <QDate>
#include <QString>

// How the records read to the teacher, in the window, on paper and in the exports: dates, times
// and figures, each written one way only.
namespace RecordText {
// "10/12/2026": a day, and the form of the window's date fields.
extern const QString DayFormat;
QString day(const QDate &day);
// Of local seconds (RecordFormat::localSeconds): "10/12/2026", "09:05", "10/12/2026 09:05".
QString day(qint64 localSecs);
QString time(qint64 localSecs);
QString dayAndTime(qint64 localSecs);
// A mark out of 20 ("14"): marks are whole.
QString mark(int mark);
// An average (of marks, of wrong drops a sentence) the French way: a decimal comma and one
// decimal ("13,3", "14,0"), so that a column of them lines up.
QString average(double value);
}
