/*
 * Keeps a class's pupils sorted by before, with every name passing through cleanName and check,
 * and finds pupils by name whatever the letter case. Pictures come from Pictures: the constructor
 * replaces unknown or shared ones, add gives a free one, and setPicture swaps rather than
 * duplicates.
 */
#include "classroom.h"

#include "pictures.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

Classroom::Classroom(std::vector<Pupil> pupils)
    : m_pupils(std::move(pupils))
{
    // A picture shared or unknown (a hand-edited file) is replaced, the first holder keeping it.
    QStringList used;
    std::vector<Pupil *> needing;
    for (Pupil &p : m_pupils) {
        // The first pupil with a given known picture keeps it; a later holder of the same picture
        // goes to the needing list.
        if (Pictures::isKnown(p.picture) && !used.contains(p.picture))
            used.append(p.picture);
        else
            needing.push_back(&p);
    }
    for (Pupil *p : needing) {
        // Each picked picture is added to used at once, so two pupils needing one do not get the
        // same.
        p->picture = Pictures::pick(used);
        used.append(p->picture);
    }
    sort();
}

QString Classroom::cleanName(const QString &name)
{
    QString clean = name;
    for (QChar &c : clean) {
        // Control and format characters become spaces before simplified collapses runs of them:
        // "Léa\tMartin" gives "Léa Martin".
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u' ';
    }
    return clean.simplified();
}

bool Classroom::before(const QString &a, const QString &b)
{
    // Built once per thread and reused by every comparison made on that thread.
    static thread_local const QCollator collator = [] {
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    const int order = collator.compare(a, b);
    // Names the collator counts as equal, such as "Lea" and "lea", fall back to QString's order,
    // so the sort always yields the same order.
    return order != 0 ? order < 0 : a < b;
}

void Classroom::sort()
{
    std::sort(m_pupils.begin(), m_pupils.end(),
              [](const Pupil &a, const Pupil &b) { return before(a.name, b.name); });
}

const Pupil *Classroom::find(const QString &name) const
{
    const QString clean = cleanName(name);
    for (const Pupil &p : m_pupils) {
        // Only letter case is ignored, not accents: "LEA" finds "Lea", but "Lea" does not find
        // "Léa".
        if (p.name.compare(clean, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Pupil *Classroom::findMutable(const QString &name)
{
    return const_cast<Pupil *>(find(name));
}

Classroom::NameProblem Classroom::check(const QString &name, const QString &except) const
{
    const QString clean = cleanName(name);
    if (clean.isEmpty())
        return NameProblem::Empty;
    // The length is counted in UTF-16 units after cleaning.
    if (clean.size() > LongestName)
        return NameProblem::TooLong;
    const Pupil *found = find(clean);
    // Renaming "lea" to "Léa"'s other spelling "Lea" is a change of letters, not a clash.
    if (found && (except.isNull() || found->name.compare(cleanName(except), Qt::CaseInsensitive) != 0))
        return NameProblem::Taken;
    return NameProblem::None;
}

QString Classroom::problemText(NameProblem problem, const QString &name)
{
    switch (problem) {
    case NameProblem::None:
        return QString();
    case NameProblem::Empty:
        return QStringLiteral("Le prénom est vide.");
    case NameProblem::TooLong:
        return QStringLiteral("Le prénom est trop long (%1 caractères au plus).").arg(LongestName);
    case NameProblem::Taken:
        return QStringLiteral("« %1 » est déjà dans la classe.").arg(cleanName(name));
    }
    return QString();
}

QString Classroom::freePicture() const
{
    QStringList used;
    for (const Pupil &p : m_pupils)
        used.append(p.picture);
    return Pictures::pick(used);
}

bool Classroom::add(const QString &name, const QString &list)
{
    if (check(name) != NameProblem::None)
        return false;
    // The cleaned name is the one stored, and the sort keeps the order the pages show.
    m_pupils.push_back({cleanName(name), freePicture(), list});
    sort();
    return true;
}

int Classroom::addAll(const QStringList &names)
{
    int added = 0;
    for (const QString &name : names)
        added += add(name) ? 1 : 0;
    return added;
}

bool Classroom::rename(const QString &from, const QString &to)
{
    Pupil *p = findMutable(from);
    // Passing the pupil's own name as except lets a rename that only changes letter case pass.
    if (!p || check(to, p->name) != NameProblem::None)
        return false;
    p->name = cleanName(to);
    sort();
    return true;
}

bool Classroom::remove(const QString &name)
{
    const Pupil *p = find(name);
    if (!p)
        return false;
    // p points into m_pupils, so its distance from data() is its index; erasing keeps the rest in
    // order, so no sort is needed.
    m_pupils.erase(m_pupils.begin() + (p - m_pupils.data()));
    return true;
}

bool Classroom::setPicture(const QString &name, const QString &picture)
{
    Pupil *p = findMutable(name);
    if (!p || !Pictures::isKnown(picture))
        return false;
    // Two pupils never share a picture: the one who had it gets the other's.
    for (Pupil &other : m_pupils) {
        // Whoever held the new picture takes the renamed pupil's old one, so no two pupils end up
        // sharing it.
        if (&other != p && other.picture == picture)
            other.picture = p->picture;
    }
    p->picture = picture;
    return true;
}

bool Classroom::setList(const QString &name, const QString &list)
{
    Pupil *p = findMutable(name);
    if (!p)
        return false;
    // The list name is trimmed; an empty one stands for the list of Paramètres.
    p->list = list.trimmed();
    return true;
}
