/*
 * Pure functions behind the word-bag exercise. Sentences are normalised by playedSentence, then
 * each drop, hint and completion check compares a trimmed answer with one of the accepted orders,
 * the one that orderBuilt picks. Tile placement draws corners with tilePosition and clamps them
 * with keepInScene. It retries until the targets, each widened by half of TileGap, no longer
 * overlap. The time limits and the sentence count are read from the settings at each call, and the
 * mark and all teacher texts are built here as plain values.
 */
#include "exerciserules.h"

#include "scenescale.h"

#include "common/sentencefile.h"
#include "common/wordorder.h"
#include "common/settingsstore.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace ExerciseRules {

namespace {
const QChar Space = QLatin1Char(' ');
const QChar LineBreak = QChar(13);

// The limits' settings: the exercise falls back to "5" and "3" when they are absent.
double dureeMot(const SettingsStore &settings)
{
    return leadingNumber(settings.GetSetting(Settings::DureeMot, QStringLiteral("5")));
}

double dureePhrase(const SettingsStore &settings)
{
    return leadingNumber(settings.GetSetting(Settings::DureePhrase, QStringLiteral("3")));
}
}

QString playedSentence(const QString &sentence)
{
    const QString trimmed = SentenceFile::trimSpaces(sentence);
    // Fast path: with no double space left, the trimmed text is already the played form.
    if (!trimmed.contains(QStringLiteral("  ")))
        return trimmed;
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        // A space is copied only when the last copied character is not a space, so "un   ami"
        // becomes "un ami".
        if (c == Space && !out.isEmpty() && out.back() == Space)
            continue;
        out.append(c);
    }
    return out;
}

QStringList acceptedOrders(const QString &sentence, const QStringList &otherOrders)
{
    // The sentence itself always comes first, so orders.first() is the reference each other order
    // is compared with and what orderBuilt falls back to.
    QStringList orders{playedSentence(sentence)};
    for (const QString &other : otherOrders) {
        const QString played = playedSentence(other);
        // An other order with different words, or one equal to an order already kept once played,
        // is dropped.
        if (WordOrder::sameWords(played, orders.first()) && !orders.contains(played))
            orders.append(played);
    }
    return orders;
}

QString orderBuilt(const QString &answer, const QStringList &orders)
{
    const QString done = SentenceFile::trimSpaces(answer);
    // Orders are tried in list order, so when the answer begins two orders the earlier one wins;
    // an empty answer matches the first.
    for (const QString &order : orders) {
        if (isCorrectBeginning(done, order))
            return order;
    }
    // With no order matching, the first order is returned so the caller still has a target; an
    // empty list gives an empty string.
    return orders.isEmpty() ? QString() : orders.first();
}

QString candidate(const QString &answer, const QString &tileText)
{
    // The tile text is trimmed before joining and the whole is trimmed again, so an empty answer
    // plus "ami" gives "ami", not " ami".
    return SentenceFile::trimSpaces(answer + Space + SentenceFile::trimSpaces(tileText));
}

bool isCorrectBeginning(const QString &candidate, const QString &sentence)
{
    if (candidate.isEmpty())
        return true;
    const QString played = playedSentence(sentence);
    if (!played.startsWith(candidate))
        return false;
    // The match must stop at the end or just before a space: "un a" against "un ami a" fails
    // because character 4 is "m".
    return played.size() == candidate.size() || played[candidate.size()] == Space;
}

bool isComplete(const QString &answer, const QString &sentence)
{
    return SentenceFile::trimSpaces(answer) == playedSentence(sentence);
}

QString expectedNextWord(const QString &answer, const QString &sentence)
{
    const QString played = playedSentence(sentence);
    const QString done = SentenceFile::trimSpaces(answer);
    qsizetype start = 0;
    if (!done.isEmpty()) {
        // An answer that strays or already covers the whole sentence has no next word.
        if (!isCorrectBeginning(done, played) || done.size() >= played.size())
            return QString();
        // Skips the answer and the space after it: answer "un" in "un ami a" gives start 3.
        start = done.size() + 1;
    }
    // The word runs to the next space or the end: from 3, the space at 6 gives "ami".
    qsizetype end = played.indexOf(Space, start);
    if (end < 0)
        end = played.size();
    return played.mid(start, end - start);
}

QPointF tilePosition(double r1, double r2)
{
    // r1 = 0.5 gives x = 0.5 x 6000 + 100 = 3100; r2 = 0.5 gives y = 0.5 x 1800 + 1700 = 2600.
    const float x = static_cast<float>(r1) * 600.0f * 10.0f + 100.0f;
    const float y = static_cast<float>(r2) * 180.0f * 10.0f + 1700.0f;
    // Single precision can round a draw just below 1 up to the edge; keep the corner inside.
    return QPointF(std::min(double(x), std::nextafter(6100.0, 0.0)),
                   std::min(double(y), std::nextafter(3500.0, 0.0)));
}

QRectF sceneTwips()
{
    return QRectF(0, 0, SceneScale::DesignWidth, SceneScale::DesignHeight);
}

QPointF keepInScene(const QRectF &target, QPointF place)
{
    const QRectF scene = sceneTwips();
    auto clampAxis = [](double at, double low, double high) {
        // An axis whose allowed range is empty, because the target is larger than the scene, keeps
        // the given coordinate instead of clamping to inverted bounds.
        return low <= high ? std::clamp(at, low, high) : at;
    };
    // The target is relative to the place, so the lowest x is the scene's left minus target.left:
    // a target spanning -15 to 800 allows x from 15 up to the scene's right minus 800.
    return QPointF(clampAxis(place.x(), scene.left() - target.left(),
                             scene.right() - target.right()),
                   clampAxis(place.y(), scene.top() - target.top(),
                             scene.bottom() - target.bottom()));
}

std::vector<int> readingOrder(const std::vector<QRectF> &rects)
{
    std::vector<int> byTop(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        byTop[i] = int(i);
    auto rect = [&rects](int i) -> const QRectF & { return rects[std::size_t(i)]; };
    // Sorted by top, then left, ties kept stable, so each line's anchor is the topmost tile not
    // yet placed.
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
        return std::pair(rect(a).top(), rect(a).left()) < std::pair(rect(b).top(), rect(b).left());
    });
    std::vector<int> order;
    order.reserve(rects.size());
    std::vector<bool> placed(rects.size(), false);
    for (std::size_t first = 0; first < byTop.size(); ++first) {
        const int anchor = byTop[first];
        if (placed[std::size_t(anchor)])
            continue;
        std::vector<int> line;
        for (std::size_t j = first; j < byTop.size(); ++j) {
            const int i = byTop[j];
            if (placed[std::size_t(i)])
                continue;
            // Example: an anchor at top 0, height 20 and a tile at top 5, height 20 overlap by 15,
            // at least half of 20, so they share a line.
            const double overlap = std::min(rect(anchor).bottom(), rect(i).bottom())
                                   - std::max(rect(anchor).top(), rect(i).top());
            const double half = std::min(rect(anchor).height(), rect(i).height()) / 2;
            // The anchor always joins its own line, even with zero height.
            if (i == anchor || overlap >= half) {
                line.push_back(i);
                placed[std::size_t(i)] = true;
            }
        }
        // Within a line only left edges count; equal lefts keep their top order.
        std::stable_sort(line.begin(), line.end(),
                         [&](int a, int b) { return rect(a).left() < rect(b).left(); });
        order.insert(order.end(), line.begin(), line.end());
    }
    return order;
}

namespace {
// One scatter of every tile; false when some tile found no free place (it keeps its last draw).
bool scatterOnce(const std::vector<QRectF> &targets, const std::function<double()> &draw,
                 std::vector<QPointF> &places)
{
    std::vector<QRectF> taken;
    places.clear();
    taken.reserve(targets.size());
    const double half = TileGap / 2;
    auto spotAt = [half](const QRectF &target, QPointF place) {
        // Each spot is grown by half the gap on every side, so two free spots keep their targets
        // at least TileGap apart.
        return target.translated(place).adjusted(-half, -half, half, half);
    };
    auto isFree = [&taken](const QRectF &spot) {
        return std::none_of(taken.begin(), taken.end(),
                            [&spot](const QRectF &other) { return other.intersects(spot); });
    };
    bool allFree = true;
    for (const QRectF &target : targets) {
        QPointF place;
        bool free = false;
        // Each attempt uses two draws, r1 then r2; the loop ends at the first free spot or after
        // ScatterTries attempts.
        for (int attempt = 0; attempt < ScatterTries && !free; ++attempt) {
            const double r1 = draw();
            const double r2 = draw();
            place = keepInScene(target, tilePosition(r1, r2));
            free = isFree(spotAt(target, place));
        }
        if (!free) {
            // Chance left only small gaps: the free place nearest to the last draw, on a grid
            // of 4 pixels over the scatter rectangle, when there is one.
            double best = -1;
            QPointF nearest;
            // Grid steps of 60 twips over the tilePosition rectangle, 30 rows by 100 columns. Each
            // candidate is clamped into the scene before its distance to the last draw is
            // measured.
            for (double y = 1700; y < 3500; y += 60) {
                for (double x = 100; x < 6100; x += 60) {
                    const QPointF candidate = keepInScene(target, QPointF(x, y));
                    const double distance = QLineF(candidate, place).length();
                    // Only a strictly shorter distance replaces the best, so among equal distances
                    // the first grid point found is kept.
                    if ((best < 0 || distance < best) && isFree(spotAt(target, candidate))) {
                        best = distance;
                        nearest = candidate;
                    }
                }
            }
            if (best >= 0)
                place = nearest;
            else
                allFree = false;
        }
        // A tile with no free place still keeps its last draw and blocks that spot for the tiles
        // after it.
        places.push_back(place);
        taken.push_back(spotAt(target, place));
    }
    return allFree;
}
}

std::vector<QPointF> scatterTiles(const std::vector<QRectF> &targets,
                                  const std::function<double()> &draw)
{
    std::vector<QPointF> places;
    places.reserve(targets.size());
    // Each round starts from a cleared list and continues the same draw sequence, so the rounds
    // differ. When none succeeds, the last round's places are returned.
    for (int round = 0; round < ScatterRounds; ++round) {
        if (scatterOnce(targets, draw, places))
            break;
    }
    return places;
}

double wordLimitSeconds(const SettingsStore &settings)
{
    // With the default "5": (5 + 1) x 30 = 180 seconds before a hint.
    return (dureeMot(settings) + 1) * 30;
}

double sentenceLimitSeconds(const SettingsStore &settings)
{
    // Default "3": (3 + 1) x 180 = 720 seconds, the same limit as the 12 minutes of
    // sentenceLimitMinutes.
    return (dureePhrase(settings) + 1) * 180;
}

double sentenceLimitMinutes(const SettingsStore &settings)
{
    return (dureePhrase(settings) + 1) * 3;
}

double sentencesPerExercise(const SettingsStore &settings)
{
    // With the default "5": (5 + 1) x 5 = 30 sentences.
    const double value = leadingNumber(settings.GetSetting(Settings::NbPhrases, QStringLiteral("5")));
    // A hand-edited negative value would give an exercise that never ends and a mark divided by
    // zero: such an exercise has one sentence.
    return std::max(1.0, (value + 1) * 5);
}

double note(int errors, double sentences)
{
    // E x E / (2N) rather than (E / 2N) x E: the same number, but exact whenever it is whole,
    // so that the floor never loses a point to rounding.
    const double e = errors;
    // 5 errors over 30 sentences: 25 / 60 is about 0.42, floored to 0, mark 20; 10 errors: 100 /
    // 60 floors to 1, mark 19.
    return 20 - std::floor(e * e / (2 * sentences));
}

QString number(double value)
{
    // Whole values below 1e15 in magnitude go through qint64, so 18.0 prints "18"; others print
    // with 15 significant digits, so 2.5 prints "2.5".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

namespace Bubbles {
Bubble bonjour() { return {500, 22, QStringLiteral("Bonjour!")}; }
Bubble bravo() { return {500, 22, QStringLiteral("Bravo !!!")}; }
// Top and size of -1 keep the bubble's current position and font size; only the text changes.
Bubble incorrect() { return {-1, -1, QStringLiteral("Incorrect!")}; }
Bubble essaieEncore() { return {500, 22, QStringLiteral("Essaie encore!")}; }
Bubble continuer() { return {500, 22, QStringLiteral("Continue!")}; }
Bubble hint()
{
    return {350, 15, QStringLiteral("Regarde bien") + LineBreak + QStringLiteral("le mot en BLEU.")};
}
Bubble sentenceErrors(int errors)
{
    if (errors == 0)
        return {350, 18, QStringLiteral("Tu n'as fait") + LineBreak + QStringLiteral("aucune erreur!!!")};
    if (errors == 1)
        return {550, 18, QStringLiteral("Tu as fait une erreur.")};
    // Two or more errors print the count through number, as in "Tu as fait 3 erreurs.".
    return {550, 18, QStringLiteral("Tu as fait ") + number(errors) + QStringLiteral(" erreurs.")};
}
Bubble note(double mark)
{
    // A mark of 0 or below, which note can return, is announced as zero.
    if (mark > 0)
        return {500, 22, QStringLiteral("Ta note est ") + number(mark) + QStringLiteral("/20")};
    return {500, 22, QStringLiteral("Tu as ZERO!")};
}
Bubble timeUp()
{
    return {400, 15, QStringLiteral("Voici la phrase à trouver.") + LineBreak
                         + QStringLiteral("Clique sur NOUVEAU.")};
}
}

QString statusNext() { return QStringLiteral("Clique sur le bouton 'NOUVEAU' pour continuer."); }
QString statusQuit() { return QStringLiteral("Clique sur le bouton 'QUITTER' pour continuer."); }

QString statusNoSentence(SentenceLoad load, const QString &fileName)
{
    const QString file = QStringLiteral("Le fichier de phrases « ") + fileName + QStringLiteral(" »");
    switch (load) {
    case SentenceLoad::Missing:
        return file + QStringLiteral(" est introuvable.");
    case SentenceLoad::Unreadable:
        return file + QStringLiteral(" ne peut pas être lu.");
    case SentenceLoad::Empty:
        return file + QStringLiteral(" est vide.");
    // A load that succeeded but left no sentence to pick falls through to the message about
    // playable sentences.
    case SentenceLoad::Loaded:
        break;
    }
    return file + QStringLiteral(" n'a aucune phrase à jouer (de 1 à 127 mots, "
                                 "chacun de 50 caractères au plus).");
}
}
