// The exercise's session without any window: its phases, its four clocks, and the journal lines
// and sound cues it hands out.
#include "exercise/exercisesession.h"
#include "fakes/platformfakes.h"
#include "logicenv.h"

#include "common/sentencefile.h"

#include <QtTest>

using namespace ExerciseRules;
using Phase = ExerciseSession::Phase;

namespace {
// Bubble texts split over two lines join them with this character; readingAloud_data turns it into
// a space to get the words as spoken.
const QChar CR(13);

// One journal line as the tests compare it: its text, whether it carries a time, and whether it is
// shown normally rather than in red.
struct Line {
    QString text;
    bool timed;
    bool normal;
    // The defaulted equality lets QCOMPARE compare whole vectors of lines and lets std::count find
    // one line.
    bool operator==(const Line &) const = default;
};

// Keeps what the session hands out, each handler's sounds as one sequence.
struct Recorder : ExerciseOutput {
    std::vector<Line> lines;
    QStringList cues;
    QList<int> pauses;
    QStringList said;
    std::vector<SoundSequence> sequences;
    QStringList switches;
    std::vector<JournalEvent> events;
    int sentenceStarts = 0;
    void journalEvent(const JournalEvent &event) override
    {
        // A wrong drop or a hint comes out with normal false, because it is stored as the negation
        // of red().
        lines.push_back({event.text(), event.timed(), !event.red()});
        events.push_back(event);
    }
    void sentenceStarted() override { ++sentenceStarts; }
    void sounds(const SoundSequence &sequence) override
    {
        sequences.push_back(sequence);
        // Each item goes to exactly one list by its kind; anything that is neither a cue nor a
        // pause is taken as speech and lands in said.
        for (const SoundItem &item : sequence) {
            if (item.kind == SoundItem::Cue)
                cues << item.text;
            else if (item.kind == SoundItem::Pause)
                pauses << item.ms;
            else
                said << item.text;
        }
    }
    // Holds the sound setting the session passes on at activation, such as "0" in sentenceStart.
    void soundSwitch(const QString &activation) override { switches << activation; }
};

// Members are built in declaration order, so session must stay declared after env, clock, random
// and out, which its initializer uses.
struct SessionFixture {
    LogicEnv env;
    FakeClock clock;
    FakeRandom random;
    Recorder out;
    ExerciseSession session{env.settings, clock, random, env.programFolder, out};

    // The file is written after the session is built, so nothing may read it before start(); it
    // defaults to one three-word sentence, which with the blank tile makes four tiles.
    explicit SessionFixture(const QStringList &file = {QStringLiteral("Le chat dort.")})
    {
        SentenceFile::write(env.programFolder + QStringLiteral("/plumalin.txt"), file);
    }

    // Sentence 0, its tiles on a grid two columns wide, tile 0 at the top left; every target
    // is 40 x 30 pixels.
    void start()
    {
        // This queue of draws fixes the shuffle and placement described above; any change to it
        // moves the places sentenceStart expects.
        random.values = {0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.5, 0.5, 0.5};
        // Every tile gets a 600 x 450 twips target, the 40 x 30 pixels above at 15 twips a pixel;
        // the index and word passed in are ignored.
        session.start([](int, const QString &) { return QRectF(0, 0, 600, 450); });
    }
    void open()
    {
        start();
        session.activate();
        // The greeting's output is dropped so that each test sees only what its own calls produce.
        out = Recorder();
    }
    // Ticks of clock `index` while it runs, at most `count`; how many there were.
    int tick(int index, int count)
    {
        int done = 0;
        // Stops as soon as the clock stops, so tick(WordCheck, 5) returning 1 proves the check
        // ends after one tick.
        for (; done < count && session.isRunning(index); ++done)
            session.tick(index);
        return done;
    }
    // Plays the sentence in play to its end: `errors` wrong drops first (its last word), then
    // its words in order, each with its word check.
    void playSentence(int errors)
    {
        const QStringList words =
            playedSentence(session.deck().currentSentence()).split(QLatin1Char(' '));
        for (int e = 0; e < errors; ++e) {
            // For "Le chat dort." the last word "dort." is wrong as a first drop, so each loop
            // adds one sentence error.
            session.dropOnAnswer(tileOf(words.last()));
            // One retry-prompt tick ends the prompt and restarts the hint clock, so the next drop
            // is judged normally.
            tick(ExerciseSession::RetryPrompt, 1);
        }
        for (const QString &word : words) {
            session.dropOnAnswer(tileOf(word));
            // The tick after the last word is the one that completes and counts the sentence, not
            // the drop itself.
            tick(ExerciseSession::WordCheck, 1);
        }
    }
    // Placed tiles are no longer playable, so with a repeated word this returns the lowest index
    // still on the scene, and -1 once none is left.
    int tileOf(const QString &word) const
    {
        for (int i = 0; i < ExerciseSession::TileCount; ++i) {
            if (session.isPlayable(i) && session.tile(i).word == word)
                return i;
        }
        return -1;
    }
};
}

class tst_ExerciseSession : public QObject
{
    Q_OBJECT
private slots:
    void sentenceStart();
    void nothingToPlay();
    void rightDrop();
    void wrongDrop();
    void backgroundMove();
    void backgroundMoveKeepsTheTileOnTheScene_data();
    void backgroundMoveKeepsTheTileOnTheScene();
    void hintAfterItsTicks();
    void timeUp();
    void otherOrderFollowed();
    void otherOrderRevealedWhenTimeIsUp();
    void endMark_data();
    void endMark();
    void closingStopsEverything();
    void readingAloud_data();
    void readingAloud();
};

void tst_ExerciseSession::sentenceStart()
{
    SessionFixture f;
    // Before start the bubble already greets, but nothing is loaded.
    QCOMPARE(f.session.phase(), Phase::NotLoaded);
    QCOMPARE(f.session.bubbleText(), QStringLiteral("Bonjour!"));
    f.start();
    QCOMPARE(f.session.phase(), Phase::InPlay);
    // Three words give lastWord 3: index 3 is the blank tile, whose word is empty.
    QCOMPARE(f.session.deck().lastWord(), 3);
    const QStringList words{"Le", "chat", "dort.", ""};
    // Twips: the grid's columns start at x 100 and 3100, its rows at y 1700 and 2600.
    const QList<QPointF> places{{100, 1700}, {3100, 1700}, {100, 2600}, {3100, 2600}};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(f.session.isPlayable(i));
        QCOMPARE(f.session.tile(i).word, words[i]);
        QCOMPARE(f.session.tile(i).pos, places[i]);
        QVERIFY(!f.session.tile(i).hinted);
    }
    // Tiles past lastWord are not playable.
    QVERIFY(!f.session.isPlayable(4));
    QVERIFY(f.session.answer().isEmpty());
    QVERIFY(f.session.isRunning(ExerciseSession::HintClock));
    QVERIFY(f.session.isRunning(ExerciseSession::SentenceClock));
    QVERIFY(!f.session.isRunning(ExerciseSession::WordCheck));
    QVERIFY(!f.session.isRunning(ExerciseSession::RetryPrompt));
    // One tick a second, so hint ticks count seconds.
    QCOMPARE(f.session.clock(ExerciseSession::HintClock).interval(), 1000);
    // Starting a sentence writes no journal line and plays no cue.
    QVERIFY(f.out.lines.empty() && f.out.cues.isEmpty());

    // The first activation starts the count and greets; a later one only greets.
    f.session.activate();
    QCOMPARE(f.session.sentencesPerExercise(), sentencesPerExercise(f.env.settings));
    QCOMPARE(f.session.sentencesLeft(), f.session.sentencesPerExercise());
    // The greeting is one cue followed by a 1000 ms pause.
    QCOMPARE(f.out.cues, QStringList{"bonjour.mp3"});
    QCOMPARE(f.out.pauses, QList<int>{1000});
    QCOMPARE(f.out.switches, QStringList{"0"});
    f.playSentence(1);
    QCOMPARE(f.session.sentencesLeft(), f.session.sentencesPerExercise() - 1);
    QCOMPARE(f.session.totalErrors(), 1);
    // A second activation must not reset the count of sentences left or the errors.
    f.session.activate();
    QCOMPARE(f.session.sentencesLeft(), f.session.sentencesPerExercise() - 1);
    QCOMPARE(f.session.totalErrors(), 1);
}

void tst_ExerciseSession::nothingToPlay()
{
    // A file of one blank line has no sentence to play, although the file itself loads.
    SessionFixture f({QStringLiteral("   ")});
    f.start();
    QCOMPARE(f.session.phase(), Phase::NoSentence);
    QCOMPARE(f.session.status(), statusNoSentence(SentenceLoad::Loaded, "plumalin.txt"));
    // No clock runs when there is nothing to play.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!f.session.isRunning(i));
    // Nothing can be dropped then.
    f.session.dropOnAnswer(0);
    QVERIFY(f.out.lines.empty() && f.out.cues.isEmpty());
}

void tst_ExerciseSession::rightDrop()
{
    SessionFixture f;
    f.open();
    // "Le" is the sentence's first word, so this drop is right.
    f.session.dropOnAnswer(f.tileOf("Le"));
    QCOMPARE(f.session.answer(), QStringLiteral("Le"));
    QVERIFY(!f.session.isPlayable(0));
    // A right word is written as the answer so far, timed and not red.
    QCOMPARE(f.out.lines, (std::vector<Line>{{"Le", true, true}}));
    QCOMPARE(f.out.cues, QStringList{"son2.wav"});
    QCOMPARE(f.session.bubbleText(), QStringLiteral("Bravo !!!"));
    QCOMPARE(f.session.wordsPlaced(), 1);
    // The hint clock waits while the word check runs.
    QVERIFY(!f.session.isRunning(ExerciseSession::HintClock));
    QVERIFY(f.session.isRunning(ExerciseSession::WordCheck));

    // One second later: not complete yet, so "Continue!" and the hint's clock again from 0.
    QCOMPARE(f.tick(ExerciseSession::WordCheck, 5), 1);
    QCOMPARE(f.session.bubbleText(), QStringLiteral("Continue!"));
    QCOMPARE(f.session.hintSeconds(), 0);
    QVERIFY(f.session.isRunning(ExerciseSession::HintClock));
    QCOMPARE(f.session.phase(), Phase::InPlay);
}

void tst_ExerciseSession::wrongDrop()
{
    SessionFixture f;
    f.open();
    // "dort." is not the first word: the answer stays empty and the tile stays on the scene.
    f.session.dropOnAnswer(f.tileOf("dort."));
    QVERIFY(f.session.answer().isEmpty());
    QVERIFY(f.session.isPlayable(f.tileOf("dort.")));
    QCOMPARE(f.out.lines, (std::vector<Line>{{"dort.", true, false}}));
    QCOMPARE(f.out.cues, QStringList{"incorrect.mp3"});
    QCOMPARE(f.session.sentenceErrors(), 1);
    QCOMPARE(f.session.bubbleText(), QStringLiteral("Incorrect!"));
    // The hint clock is stopped until the retry prompt has shown.
    QVERIFY(!f.session.isRunning(ExerciseSession::HintClock));

    QCOMPARE(f.tick(ExerciseSession::RetryPrompt, 5), 1);
    QCOMPARE(f.session.bubbleText(), QStringLiteral("Essaie encore!"));
    QVERIFY(f.session.isRunning(ExerciseSession::HintClock));
}

void tst_ExerciseSession::backgroundMove()
{
    SessionFixture f;
    f.open();
    const int chat = f.tileOf("chat");
    // The grab offset 150, 60 is the pointer's place inside the tile.
    f.session.beginDrag(chat, 150, 60);
    QCOMPARE(f.session.draggedTile(), chat);
    // Over another tile, or over itself a second time: the grab offset stays the first one.
    f.session.dragOver(0, chat, 10, 10);
    f.session.dragOver(chat, chat, 20, 20);
    // The tile goes to the drop point minus the grab offset: 5000 - 150 = 4850 and 3000 - 60 =
    // 2940.
    f.session.dropOnScene(chat, 5000, 3000);
    QCOMPARE(f.session.draggedTile(), -1);
    QCOMPARE(f.session.tile(chat).pos, QPointF(4850, 2940));
    // A move on the background is journaled and plays the same cue as a right word, but it changes
    // neither the answer nor the phase.
    QCOMPARE(f.out.lines, (std::vector<Line>{{"Déplacement du mot ' chat '.", true, true}}));
    QCOMPARE(f.out.cues, QStringList{"son2.wav"});
    QCOMPARE(f.session.phase(), Phase::InPlay);
    QVERIFY(f.session.answer().isEmpty());
}

void tst_ExerciseSession::backgroundMoveKeepsTheTileOnTheScene_data()
{
    QTest::addColumn<QPointF>("drop");
    QTest::addColumn<QPointF>("kept");
    // Target 600 x 450 twips from the text's corner; grabbed 150, 60 inside it.
    QTest::newRow("bottom edge") << QPointF(5000, 6570) << QPointF(4850, 6135);
    // 9700 - 150 = 9550 would overrun, so x is kept at 9105, and 9105 + 600 = 9705 is the scene's
    // right edge.
    QTest::newRow("right edge") << QPointF(9700, 3000) << QPointF(9105, 2940);
    // 20 - 150 and 10 - 60 are negative, so both coordinates are kept at 0.
    QTest::newRow("top left corner") << QPointF(20, 10) << QPointF(0, 0);
}

// The grab offset would put most of the tile past the scene's edge: the tile is kept wholly on
// the scene, and the journal says the same as for any move.
void tst_ExerciseSession::backgroundMoveKeepsTheTileOnTheScene()
{
    QFETCH(QPointF, drop);
    SessionFixture f;
    f.open();
    const int chat = f.tileOf("chat");
    f.session.beginDrag(chat, 150, 60);
    f.session.dropOnScene(chat, drop.x(), drop.y());
    QTEST(f.session.tile(chat).pos, "kept");
    // The whole target, not only its corner, must lie inside the scene.
    QVERIFY(sceneTwips().contains(QRectF(0, 0, 600, 450).translated(f.session.tile(chat).pos)));
    QCOMPARE(f.out.lines, (std::vector<Line>{{"Déplacement du mot ' chat '.", true, true}}));
}

void tst_ExerciseSession::hintAfterItsTicks()
{
    SessionFixture f;
    f.open();
    const int limit = int(wordLimitSeconds(f.env.settings));
    // Exactly limit ticks give no hint yet; the hint comes on the tick after.
    QCOMPARE(f.tick(ExerciseSession::HintClock, limit), limit);
    QVERIFY(!f.session.tile(0).hinted);
    QVERIFY(f.out.lines.empty());
    QCOMPARE(f.tick(ExerciseSession::HintClock, 1), 1);
    // Only the tile of the expected word, tile 0 "Le", turns blue.
    QVERIFY(f.session.tile(0).hinted);
    for (int i = 1; i < 4; ++i)
        QVERIFY(!f.session.tile(i).hinted);
    QCOMPARE(f.session.bubbleText(), QString("Regarde bien") + CR + "le mot en BLEU.");
    QCOMPARE(f.session.bubbleTop(), 350);
    // Both hint lines are untimed and red, and the hint plays no cue.
    QCOMPARE(f.out.lines,
             (std::vector<Line>{{JournalEvent::hintTimeUp(number(limit)).text(), false, false},
                                {"Le mot bleu est ' Le '.", false, false}}));
    QVERIFY(f.out.cues.isEmpty());
    QVERIFY(!f.session.isRunning(ExerciseSession::HintClock));
    // The hint clock stops and its seconds go back to 0 once the hint is shown.
    QCOMPARE(f.session.hintSeconds(), 0);
}

void tst_ExerciseSession::timeUp()
{
    SessionFixture f;
    f.open();
    // One word placed before time runs out shows that the answer is replaced by the whole
    // sentence.
    f.session.dropOnAnswer(f.tileOf("Le"));
    f.out = Recorder();
    const int limit = int(sentenceLimitSeconds(f.env.settings));
    QCOMPARE(f.tick(ExerciseSession::SentenceClock, limit), limit);
    QCOMPARE(f.session.phase(), Phase::InPlay);
    // A drag in progress when time runs out is cancelled.
    f.session.beginDrag(f.tileOf("chat"), 0, 0);
    QCOMPARE(f.tick(ExerciseSession::SentenceClock, 1), 1);
    QCOMPARE(f.session.phase(), Phase::TimeUp);
    QCOMPARE(f.session.answer(), QStringLiteral("Le chat dort."));
    QCOMPARE(f.session.draggedTile(), -1);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!f.session.isPlayable(i));
        QVERIFY(!f.session.isRunning(i));
    }
    // The time-up line states the limit in minutes, untimed and red.
    QCOMPARE(f.out.lines, (std::vector<Line>{{JournalEvent::sentenceTimeUp(number(sentenceLimitMinutes(f.env.settings))).text(),
                                              false, false}}));
    QCOMPARE(f.session.sentencesLeft(), f.session.sentencesPerExercise()); // not counted
    // The sentence is over: a late drop or tick changes nothing.
    f.session.dropOnAnswer(1);
    f.session.tick(ExerciseSession::WordCheck);
    QCOMPARE(f.out.lines.size(), std::size_t(1));
    QCOMPARE(f.session.phase(), Phase::TimeUp);
}

namespace {
// The file's own order; CarOther is the other order the record accepts for the same words.
const QString CarOwn = QStringLiteral("Le car de l'école part tôt.");
const QString CarOther = QStringLiteral("Le car part de l'école tôt.");

// Replaces the fixture's file with one record holding both orders; its result tells the caller
// whether the write worked.
bool writeCarSentence(SessionFixture &f)
{
    return SentenceFile::writeRecords(f.env.programFolder + QStringLiteral("/plumalin.txt"),
                                      {{CarOwn, {CarOther}}});
}
}

// The pupil builds the other order the file accepts: every word of it is right, the hint and the
// wrong drop's expected word follow it, and the sentence ends as any sentence does.
void tst_ExerciseSession::otherOrderFollowed()
{
    SessionFixture f;
    QVERIFY(writeCarSentence(f));
    f.open();
    QCOMPARE(f.session.acceptedOrders(), (QStringList{CarOwn, CarOther}));
    // "part" third fits only CarOther, yet no error is counted.
    for (const QString word : {"Le", "car", "part"}) {
        f.session.dropOnAnswer(f.tileOf(word));
        QCOMPARE(f.tick(ExerciseSession::WordCheck, 1), 1);
    }
    QCOMPARE(f.session.answer(), QStringLiteral("Le car part"));
    QCOMPARE(f.session.sentenceErrors(), 0);
    QCOMPARE(f.session.bubbleText(), QStringLiteral("Continue!"));

    // After "Le car part" both orders expect "de", so "l'école" is wrong and the event names "de".
    f.session.dropOnAnswer(f.tileOf("l'école"));
    QCOMPARE(f.session.sentenceErrors(), 1);
    QCOMPARE(f.out.events.back().expected, QStringLiteral("de"));
    f.tick(ExerciseSession::RetryPrompt, 1);
    // After the retry prompt a full hint period plus one tick colours the tile the other order
    // expects.
    f.tick(ExerciseSession::HintClock, int(wordLimitSeconds(f.env.settings)) + 1);
    QVERIFY(f.session.tile(f.tileOf("de")).hinted);

    // Finishing CarOther ends the sentence and counts it like any sentence.
    for (const QString word : {"de", "l'école", "tôt."}) {
        f.session.dropOnAnswer(f.tileOf(word));
        f.tick(ExerciseSession::WordCheck, 1);
    }
    QCOMPARE(f.session.phase(), Phase::SentenceDone);
    QCOMPARE(f.session.answer(), CarOther);
    QCOMPARE(f.session.sentencesLeft(), f.session.sentencesPerExercise() - 1);
    QCOMPARE(f.session.totalErrors(), 1);
    QCOMPARE(f.out.events.back().kind, EventKind::SentenceEnd);
    // The records know the sentence by the file's own order.
    QCOMPARE(f.out.events.back().sentence, CarOwn);
}

void tst_ExerciseSession::otherOrderRevealedWhenTimeIsUp()
{
    SessionFixture f;
    QVERIFY(writeCarSentence(f));
    f.open();
    // Drops without word-check ticks between them still build the answer.
    for (const QString word : {"Le", "car", "part"})
        f.session.dropOnAnswer(f.tileOf(word));
    // tick() stops at the first tick that ends the sentence, so the extra tick never runs.
    f.tick(ExerciseSession::SentenceClock, int(sentenceLimitSeconds(f.env.settings)) + 1);
    QCOMPARE(f.session.phase(), Phase::TimeUp);
    QCOMPARE(f.session.answer(), CarOther);
}

void tst_ExerciseSession::endMark_data()
{
    QTest::addColumn<int>("errorsBefore");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("bubble");
    // Five sentences: 4 errors in all give 19, 15 give zero.
    QTest::newRow("19") << 4 << "L'élève a une note de 19/20" << "Ta note est 19/20";
    QTest::newRow("zero") << 15 << "L'élève a une note de Zéro." << "Tu as ZERO!";
}

void tst_ExerciseSession::endMark()
{
    QFETCH(int, errorsBefore);
    QFETCH(QString, mark);
    QFETCH(QString, bubble);
    SessionFixture f;
    f.env.settings.SaveSetting(Settings::NbPhrases, "0"); // five sentences
    f.open();
    // Four sentences played, the errors in the first one.
    for (int s = 0; s < 4; ++s) {
        if (s > 0)
            f.start();
        f.playSentence(s == 0 ? errorsBefore : 0);
    }
    QCOMPARE(f.session.sentencesLeft(), 1.0);
    QCOMPARE(f.session.totalErrors(), errorsBefore);
    // The fifth and last sentence; the recorder is cleared so that only its output is checked.
    f.start();
    f.out = Recorder();
    for (const QString word : {"Le", "chat", "dort."}) {
        f.session.dropOnAnswer(f.tileOf(word));
        QCOMPARE(f.tick(ExerciseSession::WordCheck, 5), 1);
    }
    QCOMPARE(f.session.phase(), Phase::ExerciseOver);
    QCOMPARE(f.session.bubbleText(), bubble);
    QCOMPARE(f.session.status(), statusQuit());
    // Five lines: the three words, the sentence end with no error in this sentence, and the mark.
    QCOMPARE(f.out.lines.size(), std::size_t(5));
    QCOMPARE(f.out.lines[3], (Line{"L'élève n'a fait aucune erreur.", false, true}));
    QCOMPARE(f.out.lines[4], (Line{mark, false, true}));
    // One son2.wav per right word, then bravo.mp3 for the sentence and cgagne.mp3 for the
    // exercise.
    QCOMPARE(f.out.cues, (QStringList{"son2.wav", "son2.wav", "son2.wav", "bravo.mp3",
                                      "cgagne.mp3"}));
    // The end of the exercise is one sequence: each cue, then its gap, in the old order.
    QCOMPARE(f.out.sequences.back(),
             (SoundSequence{SoundItem::cue("bravo.mp3"), SoundItem::pause(ExerciseSession::CueGap),
                            SoundItem::cue("cgagne.mp3"), SoundItem::pause(ExerciseSession::CueGap)}));
    QCOMPARE(f.session.sentencesLeft(), 0.0);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!f.session.isRunning(i));
}

void tst_ExerciseSession::closingStopsEverything()
{
    SessionFixture f;
    f.open();
    f.session.dropOnAnswer(f.tileOf("Le"));
    // Quit writes its own line, timed and normal, and stops every clock.
    f.session.quit();
    QVERIFY(f.session.isClosing());
    QCOMPARE(f.out.lines.back(), (Line{QStringLiteral("Fin de l'exercice avec le bouton 'QUITTER'"), true, true}));
    for (int i = 0; i < 4; ++i)
        QVERIFY(!f.session.isRunning(i));
    const std::size_t lines = f.out.lines.size();
    // Once closing, drops, ticks and activations write nothing and leave the answer as it was.
    f.session.dropOnAnswer(f.tileOf("chat"));
    f.session.tick(ExerciseSession::WordCheck);
    f.session.activate();
    QCOMPARE(f.out.lines.size(), lines);
    QCOMPARE(f.session.answer(), QStringLiteral("Le"));
}

void tst_ExerciseSession::readingAloud_data()
{
    QTest::addColumn<QString>("reading"); // "Lecture à voix haute" as stored
    QTest::addColumn<QStringList>("said");
    const QString bravo = Bubbles::bravo().text;
    const QString incorrect = Bubbles::incorrect().text;
    const QString essaie = Bubbles::essaieEncore().text;
    const QString continuer = Bubbles::continuer().text;
    // The bubble for one error, as the wrong first drop in readingAloud gives, with any CR spoken
    // as a space.
    const QString none = QString(Bubbles::sentenceErrors(1).text).replace(CR, QLatin1Char(' '));
    QTest::newRow("off") << "0" << QStringList{"Le chat dort."}; // "Écouter" only
    // The sentence is said at the greeting's end and again for listen(); then come the bubbles in
    // order, the read-back and the error bubble.
    QTest::newRow("sentence")
        << "1"
        << QStringList{"Le chat dort.", "Le chat dort.", incorrect, essaie, bravo, continuer,
                       bravo, continuer, bravo, "Le chat dort.", none};
    // As with "1", plus each pressed tile's word before its drop.
    QTest::newRow("words")
        << "2"
        << QStringList{"Le chat dort.", "Le chat dort.", "dort.", incorrect, essaie, "Le", bravo,
                       continuer, "chat", bravo, continuer, "dort.", bravo, "Le chat dort.", none};
}

void tst_ExerciseSession::readingAloud()
{
    QFETCH(QString, reading);
    SessionFixture f;
    f.env.settings.SaveSetting(Settings::LectureVoixHaute, reading);
    f.start();
    QVERIFY(f.out.said.isEmpty()); // the first sentence waits for the greeting
    f.session.activate();
    f.session.listen();
    // A tile press comes before each drop, so that in word mode the word is said first.
    f.session.tilePressed(f.tileOf("dort."));
    f.session.dropOnAnswer(f.tileOf("dort."));
    // One tick of the retry prompt gives "Essaie encore!" before the right words.
    f.session.tick(ExerciseSession::RetryPrompt);
    for (const QString word : {"Le", "chat", "dort."}) {
        f.session.tilePressed(f.tileOf(word));
        f.session.dropOnAnswer(f.tileOf(word));
        f.session.tick(ExerciseSession::WordCheck);
    }
    QTEST(f.out.said, "said");
    // Listening is written whatever the setting; the sentence read back is marked for the box.
    QCOMPARE(std::count(f.out.lines.begin(), f.out.lines.end(),
                        Line{QStringLiteral("L'élève a écouté la phrase."), true, true}),
             1);
    // With reading on, the last sequence holds the bravo cue first and the read-back speech,
    // tagged for the answer box, third.
    if (reading != QLatin1String("0")) {
        const SoundSequence &done = f.out.sequences.back();
        QCOMPARE(done[0], SoundItem::cue("bravo.mp3"));
        QCOMPARE(done[2], SoundItem::speech("Le chat dort.", ExerciseSession::ReadBackTag));
    }
}

// Runs without a widget application, as the session needs no window.
QTEST_GUILESS_MAIN(tst_ExerciseSession)
#include "tst_exercisesession.moc"
