/*
 * Keeps the fixed set of pictures a pupil can be given, each an emoji with its French name, and
 * answers lookups on it. It tells whether an emoji is in the set, gives its name, and chooses the
 * picture to give next so that pictures are shared out evenly. The set is built once on first use,
 * and its order decides which picture pick prefers.
 */
#include "pictures.h"

#include <algorithm>
#include <map>

namespace Pictures {
namespace {
Picture picture(char32_t code, const char *name)
{
    // fromUcs4 with length 1 makes a one-character string from the code point; the name is read as
    // UTF-8 so accented names come through.
    return {QString::fromUcs4(&code, 1), QString::fromUtf8(name)};
}
}

const std::vector<Picture> &all()
{
    // Animals first (the ones a class asks for), then fruit, plants and toys; none of them
    // looks like another at 64 pixels.
    static const std::vector<Picture> set{
        picture(0x1F436, "chien"),       picture(0x1F431, "chat"),
        picture(0x1F98A, "renard"),      picture(0x1F43B, "ours"),
        picture(0x1F43C, "panda"),       picture(0x1F428, "koala"),
        picture(0x1F42F, "tigre"),       picture(0x1F981, "lion"),
        picture(0x1F42E, "vache"),       picture(0x1F437, "cochon"),
        picture(0x1F438, "grenouille"),  picture(0x1F435, "singe"),
        picture(0x1F414, "poule"),       picture(0x1F427, "manchot"),
        picture(0x1F989, "chouette"),    picture(0x1F986, "canard"),
        picture(0x1F434, "cheval"),      picture(0x1F984, "licorne"),
        picture(0x1F41D, "abeille"),     picture(0x1F98B, "papillon"),
        picture(0x1F40C, "escargot"),    picture(0x1F41E, "coccinelle"),
        picture(0x1F422, "tortue"),      picture(0x1F40D, "serpent"),
        picture(0x1F419, "pieuvre"),     picture(0x1F420, "poisson"),
        picture(0x1F42C, "dauphin"),     picture(0x1F433, "baleine"),
        picture(0x1F418, "éléphant"),    picture(0x1F992, "girafe"),
        picture(0x1F993, "zèbre"),       picture(0x1F430, "lapin"),
        picture(0x1F42D, "souris"),      picture(0x1F994, "hérisson"),
        picture(0x1F980, "crabe"),       picture(0x1F995, "dinosaure"),
        picture(0x1F40A, "crocodile"),   picture(0x1F99C, "perroquet"),
        picture(0x1F34E, "pomme"),       picture(0x1F34C, "banane"),
        picture(0x1F353, "fraise"),      picture(0x1F349, "pastèque"),
        picture(0x1F955, "carotte"),     picture(0x1F33B, "tournesol"),
        picture(0x1F344, "champignon"),  picture(0x1F333, "arbre"),
        picture(0x1F308, "arc-en-ciel"), picture(0x2B50, "étoile"),
        picture(0x1F319, "lune"),        picture(0x1F680, "fusée"),
        picture(0x1F697, "voiture"),     picture(0x1F682, "locomotive"),
        picture(0x26F5, "voilier"),      picture(0x1F6B2, "vélo"),
        picture(0x1F388, "ballon"),      picture(0x26BD, "ballon de foot"),
        picture(0x1F3B8, "guitare"),     picture(0x1F941, "tambour"),
        picture(0x1F381, "cadeau"),      picture(0x1F511, "clé"),
        picture(0x1F3E0, "maison"),      picture(0x1F9F8, "ours en peluche"),
    };
    return set;
}

bool isKnown(const QString &emoji)
{
    const auto &set = all();
    // Exact string comparison: an emoji carrying extra characters, such as a variation selector,
    // is not found.
    return std::any_of(set.begin(), set.end(), [&emoji](const Picture &p) { return p.emoji == emoji; });
}

QString nameOf(const QString &emoji)
{
    for (const Picture &p : all()) {
        if (p.emoji == emoji)
            return p.name;
    }
    return QString();
}

QString pick(const QStringList &used)
{
    // Counts how often each emoji is already used; emojis outside the set are counted but never
    // looked up.
    std::map<QString, int> uses;
    for (const QString &emoji : used)
        ++uses[emoji];
    const Picture *best = nullptr;
    int fewest = 0;
    for (const Picture &p : all()) {
        const int n = uses.count(p.emoji) ? uses[p.emoji] : 0;
        // Strict less keeps the earliest of equally used pictures: with chien used twice, chat
        // once and renard not at all, best goes from chien to chat to renard.
        if (!best || n < fewest) {
            best = &p;
            fewest = n;
        }
        // An unused picture cannot be beaten, so the search stops at the first one.
        if (n == 0)
            break;
    }
    // best is set on the first pass of the loop, and the set is not empty.
    return best->emoji;
}
}
