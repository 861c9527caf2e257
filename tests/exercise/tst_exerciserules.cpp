/*
 * Checks the exercise's rules as plain functions, without a window. A tile's word is added to the
 * answer with candidate(), and isCorrectBeginning, expectedNextWord and isComplete judge the
 * result against a sentence, or against the order chosen by orderBuilt from those given by
 * acceptedOrders. The time limits and the number of sentences per exercise are read from values
 * saved in a LogicEnv's settings, and note() turns errors into a mark that the bubble and journal
 * texts show. scatterTiles, tilePosition and keepInScene place the tiles in twips, SentenceDeck
 * picks only playable sentences, and readingOrder sorts tiles into lines from left to right.
 */
#include "exercise/exerciserules.h"
#include "exercise/sentencedeck.h"
#include "exercise/sentencelist.h"
#include "logicenv.h"

#include "journal/journalevent.h"

#include <QtTest>

using namespace ExerciseRules;

class tst_ExerciseRules : public QObject
{
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void expectedWord_data();
    void expectedWord();
    void completion();
    void acceptedOrders_data();
    void acceptedOrders();
    void orderBuilt_data();
    void orderBuilt();
    void limits_data();
    void limits();
    void sentencesPerExercise_data();
    void sentencesPerExercise();
    void mark_data();
    void mark();
    void texts();
    void tilePositionStaysInItsRectangle();
    void pickSentenceSkipsUnplayableSentences();
    void playable_data();
    void playable();
    void scatterNeverOverlaps();
    void scatterKeepsTheLastDrawWhenFull();
    void scatterKeepsLongWordsOnTheScene();
    void keepInScene_data();
    void keepInScene();
    void readingOrder_data();
    void readingOrder();
};

// candidate() adds the trimmed tile to the answer after one space, and a blank tile leaves the
// answer as it is; a candidate is right only if it ends on a whole word of the sentence, so "un a"
// is wrong for "un ami a" even though "a" begins "ami".
void tst_ExerciseRules::check_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("correct");
    const QString chat = QStringLiteral("Le chat dort.");
    QTest::newRow("first word") << chat << "" << " Le " << "Le" << true;
    QTest::newRow("wrong word") << chat << "Le" << " dort. " << "Le dort." << false;
    QTest::newRow("second word") << chat << "Le" << " chat " << "Le chat" << true;
    QTest::newRow("last word") << chat << "Le chat" << " dort. " << "Le chat dort." << true;
    QTest::newRow("case counts") << chat << "" << " le " << "le" << false;
    QTest::newRow("accents count") << "Un élève" << "Un" << " eleve " << "Un eleve" << false;
    QTest::newRow("beginning of a word is wrong") << "un ami a" << "un" << " a " << "un a" << false;
    QTest::newRow("word after it is right") << "un ami a" << "un" << " ami " << "un ami" << true;
    QTest::newRow("beginning of the last word") << chat << "Le chat" << " do " << "Le chat do"
                                                 << false;
    QTest::newRow("beyond the sentence") << chat << "Le chat dort." << " Le " << "Le chat dort. Le"
                                         << false;
    QTest::newRow("blank on empty answer") << chat << "" << "  " << "" << true;
    QTest::newRow("blank on an answer") << chat << "Le chat" << "  " << "Le chat" << true;
    QTest::newRow("double space in the sentence") << "Il a  faim" << "Il a" << " faim "
                                                  << "Il a faim" << true;
    QTest::newRow("leading space in the sentence") << " l'école" << "" << " l'école "
                                                   << "l'école" << true;
}

void tst_ExerciseRules::check()
{
    QFETCH(QString, sentence);
    QFETCH(QString, answer);
    QFETCH(QString, tile);
    QFETCH(QString, candidate);
    QFETCH(bool, correct);
    // The candidate is checked on its own first, so a failure shows whether candidate() or
    // isCorrectBeginning is at fault.
    const QString proposed = ExerciseRules::candidate(answer, tile);
    QCOMPARE(proposed, candidate);
    QCOMPARE(isCorrectBeginning(proposed, sentence), correct);
}

// The next word comes after the words already placed, not from a search for the answer's last
// word: with "le chat" placed in "le chat le chien", the expected word is the second "le". A
// complete answer expects "".
void tst_ExerciseRules::expectedWord_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start") << "Le chat dort." << "" << "Le";
    QTest::newRow("middle") << "Le chat dort." << "Le" << "chat";
    QTest::newRow("last") << "Le chat dort." << "Le chat" << "dort.";
    QTest::newRow("complete") << "Le chat dort." << "Le chat dort." << "";
    QTest::newRow("repeated word") << "le chat le chien" << "le chat" << "le";
    QTest::newRow("double space") << "Il a  faim" << "Il a" << "faim";
}

void tst_ExerciseRules::expectedWord()
{
    QFETCH(QString, sentence);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QCOMPARE(expectedNextWord(answer, sentence), expected);
}

// The answer comes first and the sentence second; extra or doubled spaces on either side are
// ignored, but case is not.
void tst_ExerciseRules::completion()
{
    QVERIFY(isComplete("Le chat dort.", "Le chat dort."));
    QVERIFY(isComplete("Le chat dort.", "  Le chat dort. "));
    QVERIFY(isComplete("Il a faim", "Il a  faim"));
    QVERIFY(!isComplete("Le chat", "Le chat dort."));
    QVERIFY(!isComplete("le chat dort.", "Le chat dort."));
}

// The result is the sentence, then each other order once, all with single spaces and trimmed: "Il
// a  faim" with " a  Il faim " gives "Il a faim" and "a Il faim". An order is dropped if it
// repeats one already kept or if its words differ: here an added period, a missing "des", a
// capital, an added " et".
void tst_ExerciseRules::acceptedOrders_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QStringList>("orders");
    const QString fruits = QStringLiteral("des fraises et des framboises");
    const QString swapped = QStringLiteral("des framboises et des fraises");
    QTest::newRow("none") << fruits << QStringList{} << QStringList{fruits};
    QTest::newRow("one other") << fruits << QStringList{swapped} << QStringList{fruits, swapped};
    QTest::newRow("each as played") << "Il a  faim" << QStringList{" a  Il faim "}
                                    << QStringList{"Il a faim", "a Il faim"};
    QTest::newRow("none twice, nor the sentence again")
        << fruits << QStringList{swapped, fruits, " " + swapped} << QStringList{fruits, swapped};
    // A hand-made file may hold orders of other words: the pupil could never finish them.
    QTest::newRow("other words left out")
        << fruits
        << QStringList{"des framboises et des fraises.", "des framboises et fraises",
                       "Des framboises et des fraises", swapped + " et", swapped}
        << QStringList{fruits, swapped};
}

void tst_ExerciseRules::acceptedOrders()
{
    QFETCH(QString, sentence);
    QFETCH(QStringList, others);
    QFETCH(QStringList, orders);
    QCOMPARE(ExerciseRules::acceptedOrders(sentence, others), orders);
}

// Two orders share "Le car": the sentence's own order is chosen while both fit, and the other
// order is taken from the moment the answer follows it.
void tst_ExerciseRules::orderBuilt_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("next");
    const QString own = QStringLiteral("Le car de l'école part à huit heures.");
    const QString other = QStringLiteral("Le car part de l'école à huit heures.");
    QTest::newRow("start: the sentence's own") << "" << "Le" << true << own << "car";
    QTest::newRow("shared beginning: its own") << "Le" << "car" << true << own << "de";
    QTest::newRow("the other order taken") << "Le car" << "part" << true << other << "de";
    QTest::newRow("the other order followed") << "Le car part" << "de" << true << other << "l'école";
    // The candidate "Le car part à" fits neither order, so the answer stays "Le car part", which
    // still follows the other order, and the next word there is "de".
    QTest::newRow("wrong for both") << "Le car part" << "à" << false << other << "de";
    QTest::newRow("its own followed") << "Le car de" << "l'école" << true << own << "part";
    QTest::newRow("the other order complete") << "Le car part de l'école à huit" << "heures." << true
                                              << other << "";
}

void tst_ExerciseRules::orderBuilt()
{
    QFETCH(QString, answer);
    QFETCH(QString, tile);
    QFETCH(bool, correct);
    QFETCH(QString, built);
    QFETCH(QString, next);
    const QStringList orders = ExerciseRules::acceptedOrders(
        QStringLiteral("Le car de l'école part à huit heures."),
        {QStringLiteral("Le car part de l'école à huit heures.")});
    const QString proposed = candidate(answer, tile);
    // orderBuilt is asked for the candidate itself, so a wrong tile is judged against whichever
    // order that call returns.
    QCOMPARE(isCorrectBeginning(proposed, ExerciseRules::orderBuilt(proposed, orders)), correct);
    // A refused tile leaves the answer as it was, as in the exercise.
    const QString after = correct ? proposed : answer;
    QCOMPARE(ExerciseRules::orderBuilt(after, orders), built);
    QCOMPARE(expectedNextWord(after, built), next);
    QCOMPARE(isComplete(after, built), next.isEmpty());
}

// Saved positions 0 to 4 give 30 to 150 seconds a word and 180 to 900 a sentence; text with no
// number reads as position 0, and a leading number such as " 2 ans" reads as 2. Minutes are the
// sentence seconds over 60, so 720 gives 12.
void tst_ExerciseRules::limits_data()
{
    QTest::addColumn<QString>("mot"); // null: the key is absent
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<double>("wordSeconds");
    QTest::addColumn<double>("sentenceSeconds");
    QTest::addColumn<double>("minutes");
    QTest::newRow("absent") << QString() << QString() << 180.0 << 720.0 << 12.0;
    QTest::newRow("first positions") << "0" << "0" << 30.0 << 180.0 << 3.0;
    QTest::newRow("last positions") << "4" << "4" << 150.0 << 900.0 << 15.0;
    QTest::newRow("not a number") << "abc" << "x" << 30.0 << 180.0 << 3.0;
    QTest::newRow("leading number") << " 2 ans" << "1;" << 90.0 << 360.0 << 6.0;
}

void tst_ExerciseRules::limits()
{
    QFETCH(QString, mot);
    QFETCH(QString, phrase);
    LogicEnv env;
    // A null string leaves the key unsaved, which is the "absent" case.
    if (!mot.isNull())
        env.settings.SaveSetting(Settings::DureeMot, mot);
    if (!phrase.isNull())
        env.settings.SaveSetting(Settings::DureePhrase, phrase);
    QTEST(wordLimitSeconds(env.settings), "wordSeconds");
    QTEST(sentenceLimitSeconds(env.settings), "sentenceSeconds");
    QTEST(sentenceLimitMinutes(env.settings), "minutes");
}

// A stored 0, 2 or 3 gives 5, 15 or 20 sentences, five more a step; an absent value gives 30, text
// that is not a number gives 5, and a negative one gives a single sentence.
void tst_ExerciseRules::sentencesPerExercise_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("sentences");
    QTest::newRow("absent") << QString() << 30.0;
    QTest::newRow("0") << "0" << 5.0;
    QTest::newRow("2") << "2" << 15.0;
    QTest::newRow("3") << "3" << 20.0;
    QTest::newRow("not a number") << "beaucoup" << 5.0;
    QTest::newRow("negative: one sentence") << "-3" << 1.0;
}

void tst_ExerciseRules::sentencesPerExercise()
{
    QFETCH(QString, stored);
    LogicEnv env;
    if (!stored.isNull())
        env.settings.SaveSetting(Settings::NbPhrases, stored);
    QTEST(ExerciseRules::sentencesPerExercise(env.settings), "sentences");
}

// note() can go below zero (15 errors over 5 sentences gives -2), and both a negative mark and
// exactly 0 show the "ZERO" bubble and the "Zéro." journal line; any other mark is shown over 20.
void tst_ExerciseRules::mark_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<double>("sentences");
    QTest::addColumn<double>("mark");
    QTest::addColumn<QString>("bubble");
    QTest::addColumn<QString>("line");
    QTest::newRow("N5 E0") << 0 << 5.0 << 20.0 << "Ta note est 20/20" << "L'élève a une note de 20/20";
    QTest::newRow("N5 E4") << 4 << 5.0 << 19.0 << "Ta note est 19/20" << "L'élève a une note de 19/20";
    QTest::newRow("N5 E10") << 10 << 5.0 << 10.0 << "Ta note est 10/20"
                            << "L'élève a une note de 10/20";
    QTest::newRow("N5 E15") << 15 << 5.0 << -2.0 << "Tu as ZERO!" << "L'élève a une note de Zéro.";
    QTest::newRow("N10 E5") << 5 << 10.0 << 19.0 << "Ta note est 19/20"
                            << "L'élève a une note de 19/20";
    QTest::newRow("N10 E14") << 14 << 10.0 << 11.0 << "Ta note est 11/20"
                             << "L'élève a une note de 11/20";
    QTest::newRow("N10 E20: exactly zero") << 20 << 10.0 << 0.0 << "Tu as ZERO!"
                                           << "L'élève a une note de Zéro.";
    QTest::newRow("N15 E6: whole quotient") << 6 << 15.0 << 19.0 << "Ta note est 19/20"
                                            << "L'élève a une note de 19/20";
}

void tst_ExerciseRules::mark()
{
    QFETCH(int, errors);
    QFETCH(double, sentences);
    const double value = note(errors, sentences);
    QTEST(value, "mark");
    QTEST(Bubbles::note(value).text, "bubble");
    // number() writes the mark as text for the journal line.
    QTEST(JournalEvent::mark(number(value)).text(), "line");
}

void tst_ExerciseRules::texts()
{
    // Character 13, a carriage return, breaks the zero-error bubble over two lines.
    const QChar cr(13);
    QCOMPARE(Bubbles::sentenceErrors(0).text, "Tu n'as fait" + QString(cr) + "aucune erreur!!!");
    QCOMPARE(Bubbles::sentenceErrors(0).top, 350);
    QCOMPARE(Bubbles::sentenceErrors(1).text, QStringLiteral("Tu as fait une erreur."));
    QCOMPARE(Bubbles::sentenceErrors(3).text, QStringLiteral("Tu as fait 3 erreurs."));
    QCOMPARE(Bubbles::sentenceErrors(3).top, 550);
    // The decimal separator is a dot.
    QCOMPARE(number(7.5), QStringLiteral("7.5"));
    QCOMPARE(statusNoSentence(SentenceLoad::Missing, "cm1.txt"),
             QStringLiteral("Le fichier de phrases « cm1.txt » est introuvable."));
    QCOMPARE(statusNoSentence(SentenceLoad::Empty, "cm1.txt"),
             QStringLiteral("Le fichier de phrases « cm1.txt » est vide."));
}

// Draws from 0 up to just under 1 map linearly onto the rectangle from (100, 1700) to (6100,
// 3500): 0.5 gives 100 + 0.5 × 6000 = 3100 and 1700 + 0.5 × 1800 = 2600, and the largest draw
// below 1 stays just inside the far edges.
void tst_ExerciseRules::tilePositionStaysInItsRectangle()
{
    QCOMPARE(tilePosition(0, 0), QPointF(100, 1700));
    QCOMPARE(tilePosition(0.5, 0.5), QPointF(3100, 2600));
    const QPointF edge = tilePosition(std::nextafter(1.0, 0.0), std::nextafter(1.0, 0.0));
    QVERIFY(edge.x() < 6100 && edge.x() > 6099);
    QVERIFY(edge.y() < 3500 && edge.y() > 3499);
}

// The first sentence has 128 words and cannot be played, so only rows 1 and 2 can be chosen and
// the draw splits between them in halves: below 0.5 gives 1, from 0.5 gives 2. With no playable
// sentence, or no sentence at all, the result is -1.
void tst_ExerciseRules::pickSentenceSkipsUnplayableSentences()
{
    SentenceDeck deck;
    QStringList words127, words128;
    for (int i = 0; i < 127; ++i)
        words127 << "m";
    words128 = words127;
    words128 << "m";
    deck.load({words128.join(' '), words127.join(' '), "court"});
    QVERIFY(!isPlayable(deck.sentence(0)));
    QVERIFY(isPlayable(deck.sentence(1)));
    QCOMPARE(deck.pickSentence(0.0), 1);
    QCOMPARE(deck.pickSentence(0.49), 1);
    QCOMPARE(deck.pickSentence(0.5), 2);
    QCOMPARE(deck.pickSentence(0.999), 2);
    deck.load({words128.join(' ')});
    QCOMPARE(deck.pickSentence(0.3), -1);
    deck.load({});
    QCOMPARE(deck.pickSentence(0.3), -1);
    // When every sentence fits, the choice is the whole part of r x count.
    deck.load({"a", words127.join(' '), "court"});
    // 0.7 × 3 = 2.1 gives row 2, and 0.3 × 3 = 0.9 gives row 0.
    QCOMPARE(deck.pickSentence(0.7), 2);
    QCOMPARE(deck.pickSentence(0.3), 0);
    // Blank lines of a hand-made file have no word to drag: never chosen.
    deck.load({"", "   ", "court"});
    QVERIFY(!isPlayable(deck.sentence(0)) && !isPlayable(deck.sentence(1)));
    QCOMPARE(deck.pickSentence(0.0), 2);
    QCOMPARE(deck.pickSentence(0.999), 2);
    deck.load({"", "   "});
    QCOMPARE(deck.pickSentence(0.5), -1);
}

// A sentence can be played when it has a word, no word over 50 characters and no more than 127
// words.
void tst_ExerciseRules::playable_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("playable");
    const QString w50(50, QChar(0xE9)); // «é»: characters are counted, not bytes
    QTest::newRow("word of 50 characters") << "Le " + w50 + " dort." << true;
    QTest::newRow("word of 51 characters") << "Le " + w50 + "x dort." << false;
    QTest::newRow("51 as the first word") << w50 + "x" << false;
    QTest::newRow("50 + space + 50") << w50 + " " + w50 << true;
    QTest::newRow("a million letters") << QString(1'000'000, 'x') << false;
    QTest::newRow("127 words") << QStringList(127, "m").join(' ') << true;
    QTest::newRow("128 words") << QStringList(128, "m").join(' ') << false;
    QTest::newRow("blank") << "   " << false;
}

void tst_ExerciseRules::playable()
{
    QFETCH(QString, sentence);
    QTEST(isPlayable(sentence), "playable");
}

namespace {
// Targets of a typical sentence in twips: ordinary words, 32 to 90 pixels wide, 32 high.
std::vector<QRectF> typicalTargets(int words, QRandomGenerator &random)
{
    // The loop runs while i <= words, so a sentence of n words gives n + 1 targets, each 480 to
    // 1335 twips wide (32 to 89 pixels, as bounded's top is excluded) and 480 high.
    std::vector<QRectF> targets;
    for (int i = 0; i <= words; ++i)
        targets.emplace_back(-15, -45, 15 * random.bounded(32, 90), 15 * 32);
    return targets;
}
}

// Seeded scatters of sentences of up to 15 words: no two targets overlap, and every corner
// lies in the scatter rectangle.
void tst_ExerciseRules::scatterNeverOverlaps()
{
    // 300 seeds, each with 1 to 15 words taken from seed % 15, so from 2 to 16 targets per
    // scatter.
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        const std::vector<QRectF> targets = typicalTargets(1 + int(seed % 15), random);
        const std::vector<QPointF> places =
            scatterTiles(targets, [&random] { return random.generateDouble(); });
        // A target's place is its corner, which must lie in the scatter rectangle given by
        // tilePosition.
        QCOMPARE(places.size(), targets.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            QVERIFY(places[i].x() >= 100 && places[i].x() < 6100);
            QVERIFY(places[i].y() >= 1700 && places[i].y() < 3500);
            for (std::size_t j = 0; j < i; ++j) {
                const QRectF a = targets[i].translated(places[i]);
                const QRectF b = targets[j].translated(places[j]);
                QVERIFY2(!a.intersects(b), qPrintable(QStringLiteral("seed %1, tiles %2 and %3")
                                                          .arg(seed).arg(j).arg(i)));
            }
        }
    }
}

// No room left at all: every round draws each tile's tries, and the last draw of the last
// round is kept; the first tile's draw is never redrawn within a round.
void tst_ExerciseRules::scatterKeepsTheLastDrawWhenFull()
{
    // Three 20000-twip squares can never be placed apart, so every round uses all of its tries.
    const std::vector<QRectF> huge(3, QRectF(0, 0, 20000, 20000));
    int draws = 0;
    const std::vector<QPointF> places = scatterTiles(huge, [&draws] {
        ++draws;
        // The k-th draw returns (k % 7) / 7, so the draw behind each kept place can be worked out
        // from the count.
        return (draws % 7) / 7.0;
    });
    // Each round takes one pair of draws for the first tile and ScatterTries pairs for each of the
    // other two, 2 + 2 × 2 × ScatterTries draws.
    const int perRound = 2 + 2 * 2 * ScatterTries;
    QCOMPARE(draws, ScatterRounds * perRound);
    // The first tile keeps the first pair of draws of the last round, numbers draws - perRound + 1
    // and + 2.
    QCOMPARE(places[0], tilePosition(((draws - perRound + 1) % 7) / 7.0,
                                     ((draws - perRound + 2) % 7) / 7.0));
    // The last tile keeps the last two draws of all.
    QCOMPARE(places[2], tilePosition(((draws - 1) % 7) / 7.0, (draws % 7) / 7.0));
}

// A word of 40 letters is about 440 pixels wide: drawn at the right of the scatter rectangle its
// end would be past the scene's right edge. Every target lies wholly on the scene.
void tst_ExerciseRules::scatterKeepsLongWordsOnTheScene()
{
    for (quint32 seed = 1; seed <= 100; ++seed) {
        QRandomGenerator random(seed);
        std::vector<QRectF> targets = typicalTargets(3, random);
        // The second target is widened to a 40-letter word, 440 pixels.
        targets[1] = QRectF(0, 0, 15 * 440, 15 * 32);
        bool nearRightEdge = false;
        const std::vector<QPointF> places = scatterTiles(targets, [&random, &nearRightEdge] {
            const double r = random.generateDouble();
            nearRightEdge = nearRightEdge || r > 0.9;
            return r;
        });
        for (std::size_t i = 0; i < places.size(); ++i) {
            const QRectF whole = targets[i].translated(places[i]);
            QVERIFY2(sceneTwips().contains(whole),
                     qPrintable(QStringLiteral("seed %1, tile %2").arg(seed).arg(i)));
        }
    }
    // The first draws put the long word's corner at the far right of the rectangle.
    int draw = 0;
    // The first draw, 0.99, sets x near the rectangle's right end; every later draw gives 0.5.
    const std::vector<QRectF> one{QRectF(-15, -45, 15 * 440, 15 * 32)};
    const std::vector<QPointF> places =
        scatterTiles(one, [&draw] { return draw++ == 0 ? 0.99 : 0.5; });
    // The place is pulled left until the word's right edge meets the scene's right edge exactly,
    // while y keeps the value that tilePosition gives for the second draw.
    QCOMPARE(places[0].x() + one[0].right(), sceneTwips().right());
    QCOMPARE(places[0].y(), tilePosition(0.99, 0.5).y());
}

// With this tile, place 9600 is pulled back to 8520, whose right edge 8520 + 1185 = 9705 is the
// scene's right; place 6570 goes up to 6150, whose bottom 6150 + 435 = 6585 is the scene's bottom;
// and the smallest place, (15, 45), puts the tile's corner on (0, 0).
void tst_ExerciseRules::keepInScene_data()
{
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QPointF>("kept");
    const QRectF tile(-15, -45, 1200, 480);
    QTest::newRow("inside") << tile << QPointF(3000, 2000) << QPointF(3000, 2000);
    QTest::newRow("past the bottom") << tile << QPointF(3000, 6570) << QPointF(3000, 6150);
    QTest::newRow("past the right") << tile << QPointF(9600, 2000) << QPointF(8520, 2000);
    QTest::newRow("past the top left") << tile << QPointF(-500, -500) << QPointF(15, 45);
    QTest::newRow("just inside") << tile << QPointF(15, 45) << QPointF(15, 45);
    // A tile wider than the scene keeps its x, while its y is still pulled up: 6585 - 480 = 6105.
    QTest::newRow("wider than the scene")
        << QRectF(0, 0, 20000, 480) << QPointF(-300, 7000) << QPointF(-300, 6105);
}

void tst_ExerciseRules::keepInScene()
{
    QFETCH(QRectF, target);
    QFETCH(QPointF, place);
    QTEST(ExerciseRules::keepInScene(target, place), "kept");
}

// Tiles form one line when their tops are at most half a height apart (15 of 30), measured from
// the line's highest tile and not from the tile just above, and each line is read from left to
// right: in the staircase, 100 and 114 make one line and 128 starts the next.
void tst_ExerciseRules::readingOrder_data()
{
    QTest::addColumn<QList<QRectF>>("tiles");
    QTest::addColumn<QList<int>>("order");
    auto at = [](double x, double y, double w = 60) { return QRectF(x, y, w, 30); };
    QTest::newRow("one line, left to right")
        << QList<QRectF>{at(300, 100), at(10, 100), at(150, 100)} << QList<int>{1, 2, 0};
    QTest::newRow("a word a little higher on the right stays on its line")
        << QList<QRectF>{at(10, 106), at(400, 100), at(200, 104)} << QList<int>{0, 2, 1};
    QTest::newRow("half a height apart is still one line")
        << QList<QRectF>{at(300, 100), at(10, 115)} << QList<int>{1, 0};
    QTest::newRow("more than half a height apart is the next line")
        << QList<QRectF>{at(300, 100), at(10, 116)} << QList<int>{0, 1};
    QTest::newRow("two lines")
        << QList<QRectF>{at(10, 200), at(300, 98), at(150, 202), at(20, 101)}
        << QList<int>{3, 1, 0, 2};
    QTest::newRow("a staircase does not make one long line")
        << QList<QRectF>{at(300, 100), at(200, 114), at(100, 128), at(10, 142)}
        << QList<int>{1, 0, 3, 2};
    QTest::newRow("none") << QList<QRectF>{} << QList<int>{};
}

void tst_ExerciseRules::readingOrder()
{
    QFETCH(QList<QRectF>, tiles);
    // readingOrder takes and returns std::vector, so the QList data is converted in and out.
    const std::vector<int> order =
        ExerciseRules::readingOrder(std::vector<QRectF>(tiles.begin(), tiles.end()));
    QTEST(QList<int>(order.begin(), order.end()), "order");
}

QTEST_GUILESS_MAIN(tst_ExerciseRules)
#include "tst_exerciserules.moc"
