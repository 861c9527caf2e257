#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Each pupil's next step: the graded lists are the sentence files whose name starts with their
// grade ("3 - CE2 - phrases moyennes.txt"); a pupil whose last three finished exercises were
// all on their graded list and all reached 16/20 goes on to the next graded list.
namespace NextStep {
inline constexpr int Streak = 3;
inline constexpr int PassMark = 16;

// The grade of a list ("3 - CE2 …" gives 3); nothing for a list that is not graded.
std::optional<int> grade(const QString &list);

// One finished exercise of the pupil: its list and its mark out of 20.
struct Played {
    QString list;
    int mark = 0;
};

// The list the pupil plays after `history` (their finished exercises, oldest first) when they
// are on `current`: the graded list of `lists` that comes next, or nothing when they stay.
std::optional<QString> next(const QString &current, const std::vector<Played> &history,
                            const QStringList &lists);

// The list a pupil plays: their own, else the list of "Paramètres".
QString listOf(const QString &own, const QString &settingsList);
}
