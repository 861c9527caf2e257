/*
 * Compares a sentence with another order of its words and explains in French why an order is
 * refused. Both texts are cut at spaces by words. sameWords decides acceptance by comparing the
 * two sorted word lists. refusal runs only when that fails: it calls surplus in both directions,
 * then phrases each group of words with quoted.
 */
#include "wordorder.h"

#include <QMap>

namespace {
// How many times each word is in `words` more than in `less`.
QStringList surplus(const QStringList &words, const QStringList &less)
{
    // Each word's count is how many times it is in `words` minus how many times it is in `less`.
    // Example: words "le le chien" and less "le chat" give le 1, chien 1, chat -1.
    QMap<QString, int> count;
    for (const QString &w : words)
        ++count[w];
    for (const QString &w : less)
        --count[w];
    QStringList more;
    // The loop runs over `words`, not over the map, so the result keeps the order in which words
    // first appear. The contains check lists a repeated word only once.
    for (const QString &w : words) {
        if (count.value(w) > 0 && !more.contains(w))
            more.append(w);
    }
    return more;
}

// Wraps each word in French quotes and joins them as French prose. Example: a, b, c gives « a », «
// b » et « c ».
QString quoted(const QStringList &words)
{
    QStringList each;
    for (const QString &w : words)
        each.append(QStringLiteral("« ") + w + QStringLiteral(" »"));
    if (each.size() == 1)
        return each.first();
    const QString last = each.takeLast();
    return each.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
}
}

QStringList WordOrder::words(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool WordOrder::sameWords(const QString &a, const QString &b)
{
    QStringList first = words(a);
    QStringList second = words(b);
    // Lists of different lengths cannot match, so the sorts are skipped.
    if (first.size() != second.size())
        return false;
    // Sorting both lists keeps duplicates but drops order, so "chat le le" equals "le le chat".
    first.sort();
    second.sort();
    return first == second;
}

QString WordOrder::refusal(const QString &sentence, const QString &order)
{
    if (sameWords(sentence, order))
        return {};
    const QStringList mine = words(sentence);
    const QStringList theirs = words(order);
    QStringList unknown;
    QStringList tooMany;
    // A word the order has in surplus is too many if the sentence has it at all, and unknown
    // otherwise. Example: sentence "le chat dort" and order "le le chien dort" give tooMany [le],
    // unknown [chien] and missing [chat].
    for (const QString &w : surplus(theirs, mine))
        (mine.contains(w) ? tooMany : unknown).append(w);
    const QStringList missing = surplus(mine, theirs);
    QStringList reasons;
    if (!unknown.isEmpty())
        reasons.append(quoted(unknown) + (unknown.size() == 1 ? QStringLiteral(" n'en est pas une")
                                                              : QStringLiteral(" n'en sont pas")));
    if (!tooMany.isEmpty())
        reasons.append(quoted(tooMany) + (tooMany.size() == 1 ? QStringLiteral(" y est en trop")
                                                              : QStringLiteral(" y sont en trop")));
    if (!missing.isEmpty())
        reasons.append(QStringLiteral("il manque ") + quoted(missing));
    // The order is rejoined from its words, so runs of spaces in what was typed appear as single
    // spaces in the message.
    return QStringLiteral("« ") + words(order).join(QLatin1Char(' '))
           + QStringLiteral(" » n'est pas fait des étiquettes de la phrase : ")
           + reasons.join(QStringLiteral(" ; ")) + QLatin1Char('.');
}
