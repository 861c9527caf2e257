#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// One pupil of the class: a first name (unique in the class), a picture (a colour emoji, so
// that a pupil who cannot read finds their button) and the list they play; an empty list means
// the list of "Paramètres".
struct Pupil {
    QString name;
    QString picture;
    QString list;
    bool operator==(const Pupil &) const = default;
};

// The pupils of the class and the rules that keep it whole: names unique whatever their letter
// case, no two pupils with one picture while the set has a free one. Kept in alphabetical
// order, as the "Qui joue ?" page and the class window show it.
class Classroom
{
public:
    enum class NameProblem { None, Empty, TooLong, Taken };
    static constexpr int LongestName = 40;

    Classroom() = default;
    // The pupils read from a file, in any order; duplicates and nameless ones are the file
    // reader's business, pictures missing or shared are given here.
    explicit Classroom(std::vector<Pupil> pupils);

    const std::vector<Pupil> &pupils() const { return m_pupils; }
    bool isEmpty() const { return m_pupils.empty(); }
    int size() const { return int(m_pupils.size()); }
    const Pupil *find(const QString &name) const;

    // A name as the class and the records keep it: one line, spaces simplified.
    static QString cleanName(const QString &name);
    // Whether `name` can be a pupil's; `except` is the pupil being renamed.
    NameProblem check(const QString &name, const QString &except = QString()) const;
    static QString problemText(NameProblem problem, const QString &name);

    // Adds a pupil with a free picture; false when the name cannot be a pupil's.
    bool add(const QString &name, const QString &list = QString());
    // Adds every name that can be a pupil's; returns how many were added.
    int addAll(const QStringList &names);
    bool rename(const QString &from, const QString &to);
    bool remove(const QString &name);
    bool setPicture(const QString &name, const QString &picture);
    bool setList(const QString &name, const QString &list);

    // French alphabetical order, letter case and accents aside.
    static bool before(const QString &a, const QString &b);

private:
    Pupil *findMutable(const QString &name);
    QString freePicture() const;
    void sort();

    std::vector<Pupil> m_pupils;
};
