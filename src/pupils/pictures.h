#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// The pupils' pictures: animals and things of the colour emoji font, which a child tells apart
// at a glance and names aloud. Each is one code point without a variation selector, drawn
// alike everywhere.
namespace Pictures {
struct Picture {
    QString emoji;
    QString name; // what it is, in French, for a tooltip and assistive technologies
};

const std::vector<Picture> &all();
bool isKnown(const QString &emoji);
QString nameOf(const QString &emoji);
// The first picture of the set that no pupil has; when every one is taken, the first of those
// used the fewest times.
QString pick(const QStringList &used);
}
