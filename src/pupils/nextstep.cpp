/*
 * Decides when a pupil moves up. grade reads the number that starts a list's name, and next checks
 * the pupil's last Streak exercises before returning the lowest graded list above the current one.
 */
#include "nextstep.h"

#include <QRegularExpression>

#include <algorithm>

namespace NextStep {
std::optional<int> grade(const QString &list)
{
    // One to three digits at the start, spaces allowed around a dash that must be followed by
    // whitespace: "3 - CE2 …" gives 3, while "3-CE2" and "CE2.txt" give nothing.
    static const QRegularExpression graded(QStringLiteral("^\\s*(\\d{1,3})\\s*-\\s"));
    const QRegularExpressionMatch match = graded.match(list);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<QString> next(const QString &current, const std::vector<Played> &history,
                            const QStringList &lists)
{
    const std::optional<int> from = grade(current);
    // A pupil on an ungraded list, or with fewer than Streak finished exercises, stays where they
    // are.
    if (!from || history.size() < std::size_t(Streak))
        return std::nullopt;
    const bool passed = std::all_of(history.end() - Streak, history.end(), [&current](const Played &p) {
        return p.list == current && p.mark >= PassMark;
    });
    if (!passed)
        return std::nullopt;
    std::optional<QString> best;
    int bestGrade = 0;
    for (const QString &list : lists) {
        const std::optional<int> g = grade(list);
        // Among grades above the current one the smallest wins, and a tie goes to the name that
        // sorts first: from grade 3, lists graded 5 and 4 give the one graded 4.
        if (g && *g > *from && (!best || *g < bestGrade || (*g == bestGrade && list < *best))) {
            best = list;
            bestGrade = *g;
        }
    }
    return best;
}

QString listOf(const QString &own, const QString &settingsList)
{
    return own.isEmpty() ? settingsList : own;
}
}
