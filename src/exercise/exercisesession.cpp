/*
 * Drives one pupil's word-bag exercise. start loads and scatters a sentence, activate greets and
 * starts the count, drops on the answer or the scene are judged with ExerciseRules, and four
 * one-second QTimers move it through its phases. Each change updates the bubble, the status or the
 * tiles and ends in hear, which emits changed and sends sounds to the ExerciseOutput, as journal
 * does for events. m_phase gates most entry points, and close sets m_closing so that later starts,
 * drops and clock ticks do nothing.
 */
#include "exercisesession.h"

#include "common/settingsstore.h"
#include "platform/clock.h"
#include "platform/randomsource.h"

#include <algorithm>
#include <cmath>

using namespace ExerciseRules;

ExerciseSession::ExerciseSession(SettingsStore &settings, Clock &clock, RandomSource &random,
                                 QString programFolder,
                                 ExerciseOutput &output, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(clock)
    , m_random(random)
    , m_programFolder(std::move(programFolder))
    , m_output(output)
{
    // Each clock's timeout is tied to tick with its own index captured, so one slot handles all
    // four clocks.
    for (int i = 0; i < int(m_clocks.size()); ++i)
        connect(&m_clocks[std::size_t(i)], &QTimer::timeout, this, [this, i] { tick(i); });
    showBubble(Bubbles::bonjour());
}

// ---- Bubble and clocks ----

void ExerciseSession::showBubble(const Bubble &bubble)
{
    // A negative top or size keeps the current value; the text is always replaced.
    if (bubble.top >= 0)
        m_bubbleTop = bubble.top;
    if (bubble.size >= 0)
        m_bubbleSize = bubble.size;
    m_bubbleText = bubble.text;
}

void ExerciseSession::run(int index)
{
    QTimer &timer = m_clocks[std::size_t(index)];
    // Clocks tick once a second, so the counters they advance measure seconds.
    timer.setInterval(1000);
    timer.start();
}

void ExerciseSession::stop(int index)
{
    QTimer &timer = m_clocks[std::size_t(index)];
    timer.stop();
    // Stopping also sets the interval to zero; run sets it back to one second.
    timer.setInterval(0);
}

void ExerciseSession::stopAll()
{
    for (int i : {HintClock, RetryPrompt, WordCheck, SentenceClock})
        stop(i);
}

QString ExerciseSession::sentenceFile() const
{
    // A file name held by the session takes precedence over the one named in the settings.
    return m_sentenceFile.isEmpty() ? sentenceFileName(m_settings) : m_sentenceFile;
}

ExerciseSession::Reading ExerciseSession::reading() const
{
    const double value = leadingNumber(m_settings.GetSetting(Settings::LectureVoixHaute,
                                                             QStringLiteral("0")));
    // For example "1" gives Reading::Sentence; "2" or more also speaks words on press; anything
    // below 1 is silent.
    if (value >= 2)
        return Reading::Words;
    return value >= 1 ? Reading::Sentence : Reading::Off;
}

void ExerciseSession::hear(const SoundSequence &sequence)
{
    // changed is emitted even for an empty sequence, so hear also serves to refresh the view.
    emit changed();
    if (!sequence.empty())
        m_output.sounds(sequence);
}

void ExerciseSession::addCue(SoundSequence &sequence, const QString &name) const
{
    sequence.push_back(SoundItem::cue(name));
    // Each cue is followed by a CueGap pause before whatever is added next.
    sequence.push_back(SoundItem::pause(CueGap));
}

void ExerciseSession::addBubble(SoundSequence &sequence) const
{
    if (reading() != Reading::Off)
        sequence.push_back(SoundItem::speech(QString(m_bubbleText).replace(QChar(13), QLatin1Char(' '))));
}

bool ExerciseSession::canSaySentence() const
{
    return !m_closing
           && (m_phase == Phase::InPlay || m_phase == Phase::SentenceDone
               || m_phase == Phase::TimeUp);
}

void ExerciseSession::journal(JournalEvent event)
{
    // The current sentence is attached only once one has been chosen: not before loading, and not
    // when none could be played.
    if (m_phase != Phase::NotLoaded && m_phase != Phase::NoSentence)
        event.sentence = sentence();
    m_output.journalEvent(event);
}

// ---- Sentence start, activation, end ----

void ExerciseSession::start(const TargetOf &target)
{
    if (m_closing)
        return;
    m_dragSource = -1;
    // The per-sentence counters restart; the exercise's totals and m_countStarted are left alone.
    m_sentenceErrors = 0;
    m_hintSeconds = 0;
    m_sentenceSeconds = 0;
    m_wordsPlaced = 0;
    m_output.sentenceStarted();
    showBubble(Bubbles::bonjour());
    // Reseeded from the clock before the pick and the scatter, which both draw from m_random.
    m_random.seedFromClock();
    // The sentence file is reloaded for every sentence, so a change of the file setting applies to
    // the next one.
    m_lastLoad = m_deck.ChargePhrases(sentenceFile(), m_programFolder);
    m_deck.clearWords();
    for (Tile &tile : m_tiles)
        tile = Tile{};
    m_answer.clear();
    m_orders.clear();

    const int chosen = m_deck.pickSentence(m_random.next());
    // No playable sentence: all clocks stop and the status names the file and the reason given by
    // the load result.
    if (chosen < 0) {
        m_phase = Phase::NoSentence;
        stopAll();
        m_status = statusNoSentence(m_lastLoad, sentenceFile());
        emit changed();
        return;
    }
    m_deck.play(chosen);
    m_orders = ExerciseRules::acceptedOrders(sentence(), m_deck.currentOtherOrders());
    std::vector<QRectF> targets;
    // Tiles 0 to lastWord receive the words in deck order; later tiles keep the empty Tile set
    // above.
    for (int i = 0; i <= m_deck.lastWord(); ++i) {
        m_tiles[std::size_t(i)].word = m_deck.word(i);
        targets.push_back(target(i, m_tiles[std::size_t(i)].word));
    }
    // A tile stacked over another turns a right aim into a counted error: they never overlap.
    const std::vector<QPointF> places = scatterTiles(targets, [this] { return m_random.next(); });
    // places holds one entry per target, in the same order as the tiles.
    for (int i = 0; i <= m_deck.lastWord(); ++i) {
        Tile &tile = m_tiles[std::size_t(i)];
        tile.pos = places[std::size_t(i)];
        // The target is kept so that a later drop on the scene can be clamped with it.
        tile.target = targets[std::size_t(i)];
        tile.shown = true;
    }
    // The hint and sentence clocks start together and tick once a second while the phase is
    // InPlay.
    run(HintClock);
    run(SentenceClock);
    m_phase = Phase::InPlay;
    // The first sentence is said after the greeting, by the first activation.
    SoundSequence said;
    // Before the first activation the sentence is not said here: activate says it after the
    // greeting.
    if (m_countStarted && reading() != Reading::Off)
        said.push_back(SoundItem::speech(sentence()));
    hear(said);
}

void ExerciseSession::activate()
{
    if (m_closing)
        return;
    const bool first = !m_countStarted;
    if (first) {
        // Only the first activation starts the count: coming back from the journal or the
        // settings must not wipe the pupil's errors.
        m_countStarted = true;
        // Read once: changing NbPhrases mid-exercise changes neither the count nor the mark's
        // divisor.
        m_sentencesPerExercise = ExerciseRules::sentencesPerExercise(m_settings);
        m_sentencesLeft = m_sentencesPerExercise;
        m_totalErrors = 0;
    }
    m_output.soundSwitch(m_settings.GetSetting(Settings::Son, QStringLiteral("0")));
    SoundSequence greeting{SoundItem::cue(QStringLiteral("bonjour.mp3")),
                           SoundItem::pause(GreetingGap)};
    if (first && m_phase == Phase::InPlay && reading() != Reading::Off)
        greeting.push_back(SoundItem::speech(sentence()));
    hear(greeting);
}

void ExerciseSession::listen()
{
    if (!canSaySentence())
        return;
    journal(JournalEvent::of(EventKind::Listened));
    hear({SoundItem::speech(sentence())});
}

void ExerciseSession::tilePressed(int index)
{
    // Pressing a tile speaks its word only in word-reading mode and during play.
    if (m_closing || m_phase != Phase::InPlay || !isPlayable(index) || reading() != Reading::Words)
        return;
    const QString word = m_tiles[std::size_t(index)].word.trimmed();
    if (!word.isEmpty())
        m_output.sounds({SoundItem::speech(word)});
}

void ExerciseSession::quit()
{
    if (m_closing)
        return;
    // The quit is journaled before close; any later quit returns at the m_closing check.
    journal(JournalEvent::of(EventKind::ExerciseQuit));
    close();
}

void ExerciseSession::close()
{
    // Once set, start, activate, drops and clock ticks return early, and listen stops through
    // canSaySentence.
    m_closing = true;
    stopAll();
    m_dragSource = -1;
}

// ---- Drags and drops ----

bool ExerciseSession::isPlayable(int index) const
{
    return index >= 0 && index < TileCount && m_tiles[std::size_t(index)].shown;
}

void ExerciseSession::beginDrag(int source, double grabX, double grabY)
{
    if (m_closing || !isPlayable(source))
        return;
    m_dragSource = source;
    // Clearing m_offsetTaken lets the dragOver call below record this drag's grab offset.
    m_offsetTaken = false;
    // The drag starts with the pointer over the tile itself: this is the grab offset.
    dragOver(source, source, grabX, grabY);
}

void ExerciseSession::dragOver(int index, int source, double x, double y)
{
    // Only the first report over the source tile itself counts; later moves keep the offset until
    // a drop clears the flag.
    if (index != source || m_offsetTaken)
        return;
    m_grabX = x;
    m_grabY = static_cast<qint16>(std::lround(y));
    m_offsetTaken = true;
}

void ExerciseSession::dropOnScene(int source, double x, double y)
{
    m_offsetTaken = false;
    m_dragSource = -1;
    if (m_closing || !isPlayable(source))
        return;
    Tile &tile = m_tiles[std::size_t(source)];
    // Dropped near an edge, the tile stays wholly on the scene: a pupil must reach it again.
    tile.pos = keepInScene(tile.target, QPointF(x - m_grabX, y - m_grabY));
    journal(JournalEvent::wordMoved(tile.word));
    SoundSequence moved;
    addCue(moved, QStringLiteral("son2.wav"));
    hear(moved);
}

void ExerciseSession::dropOnAnswer(int source)
{
    m_offsetTaken = false;
    m_dragSource = -1;
    // A sentence that is over counts once: nothing dropped afterwards can end it again.
    if (m_closing || m_phase != Phase::InPlay || !isPlayable(source))
        return;
    Tile &tile = m_tiles[std::size_t(source)];
    // The word is padded with spaces and candidate trims them, so "un" plus the tile "ami"
    // proposes "un ami".
    const QString proposed = candidate(m_answer, QLatin1Char(' ') + tile.word + QLatin1Char(' '));
    // orderBuilt picks an accepted order that the proposal begins when one exists, so a drop is
    // right if it fits any accepted order.
    if (isCorrectBeginning(proposed, ExerciseRules::orderBuilt(proposed, m_orders))) {
        journal(JournalEvent::rightDrop(proposed, tile.word));
        m_answer = proposed;
        // The tile leaves the scene, and WordCheck judges completion one tick later.
        tile.shown = false;
        ++m_wordsPlaced;
        showBubble(Bubbles::bravo());
        stop(HintClock);
        run(WordCheck);
        SoundSequence right;
        addCue(right, QStringLiteral("son2.wav"));
        addBubble(right);
        hear(right);
    } else {
        // The journal records the dropped word and the word expected after the unchanged answer.
        journal(JournalEvent::wrongDrop(proposed, tile.word,
                                        expectedNextWord(m_answer, orderBuilt())));
        // Errors are counted per sentence; wordCheck adds them to the exercise total when the
        // sentence ends.
        ++m_sentenceErrors;
        showBubble(Bubbles::incorrect());
        stop(HintClock);
        // RetryPrompt fires after one second and restarts the hint clock.
        run(RetryPrompt);
        SoundSequence wrong;
        addCue(wrong, QStringLiteral("incorrect.mp3"));
        addBubble(wrong);
        hear(wrong);
    }
}

// ---- The four clocks ----

void ExerciseSession::tick(int index)
{
    if (m_closing)
        return;
    switch (index) {
    case WordCheck:
        wordCheck();
        break;
    case RetryPrompt:
        retryPrompt();
        break;
    case HintClock:
        hintClock();
        break;
    case SentenceClock:
        sentenceClock();
        break;
    default:
        break;
    }
}

void ExerciseSession::wordCheck()
{
    // WordCheck fires once: it stops itself before anything else.
    stop(WordCheck);
    if (m_phase != Phase::InPlay)
        return;
    // Not complete yet: the hint count restarts from zero after each right drop.
    if (!isComplete(m_answer, orderBuilt())) {
        showBubble(Bubbles::continuer());
        m_hintSeconds = 0;
        run(HintClock);
        SoundSequence goOn;
        addBubble(goOn);
        hear(goOn);
        return;
    }

    stopAll();
    const int errors = m_sentenceErrors;
    showBubble(Bubbles::sentenceErrors(errors));
    SoundSequence done;
    addCue(done, QStringLiteral("bravo.mp3"));
    if (reading() != Reading::Off)
        done.push_back(SoundItem::speech(m_answer, ReadBackTag));
    journal(JournalEvent::sentenceEnd(errors));
    // Clamped at zero; with the default 30 sentences the exercise ends after the 30th one
    // completed.
    m_sentencesLeft = std::max(0.0, m_sentencesLeft - 1);
    m_totalErrors += errors;
    const bool over = m_sentencesLeft <= 0;
    if (!over) {
        m_phase = Phase::SentenceDone;
        m_status = statusNext();
        addBubble(done);
    } else {
        m_phase = Phase::ExerciseOver;
        // The mark uses the count read at the first activation, not the current setting.
        const double mark = note(m_totalErrors, m_sentencesPerExercise);
        journal(JournalEvent::mark(number(mark)));
        showBubble(Bubbles::note(mark));
        m_status = statusQuit();
        addCue(done, QStringLiteral("cgagne.mp3"));
        addBubble(done);
    }
    hear(done);
}

void ExerciseSession::retryPrompt()
{
    // Fires once, like WordCheck.
    stop(RetryPrompt);
    if (m_phase != Phase::InPlay)
        return;
    showBubble(Bubbles::essaieEncore());
    // The hint count is not reset here: it resumes from the seconds counted before the wrong drop.
    run(HintClock);
    SoundSequence again;
    addBubble(again);
    hear(again);
}

int ExerciseSession::hintTile() const
{
    // No hint when the answer already covers the order or strays from it, since expectedNextWord
    // is then empty.
    const QString expected = expectedNextWord(m_answer, orderBuilt());
    if (expected.isEmpty())
        return -1;
    auto carries = [&](int i) {
        return i >= 0 && i <= m_deck.lastWord() && i < TileCount && m_tiles[std::size_t(i)].shown
               && m_tiles[std::size_t(i)].word == expected;
    };
    // The tile of the word's place in the sentence when the pupil went in order, else the
    // first one still on the scene that carries the same word.
    if (carries(m_wordsPlaced))
        return m_wordsPlaced;
    for (int i = 0; i <= m_deck.lastWord() && i < TileCount; ++i) {
        if (carries(i))
            return i;
    }
    return -1;
}

void ExerciseSession::hintClock()
{
    if (m_phase != Phase::InPlay) {
        stop(HintClock);
        return;
    }
    ++m_hintSeconds;
    const double limit = wordLimitSeconds(m_settings);
    // With the default 180-second limit, the hint comes on the 181st tick.
    if (m_hintSeconds <= limit)
        return;
    const int tile = hintTile();
    // The count restarts even when there is nothing to show, so the clock keeps ticking and tries
    // again after another full limit.
    m_hintSeconds = 0;
    if (tile < 0)
        return; // nothing left to show (the answer is complete and its check is pending)
    // The hint clock stays stopped until a drop's WordCheck or RetryPrompt restarts it.
    stop(HintClock);
    showBubble(Bubbles::hint());
    m_tiles[std::size_t(tile)].hinted = true;
    journal(JournalEvent::hintTimeUp(number(limit)));
    journal(JournalEvent::hintWord(m_tiles[std::size_t(tile)].word));
    SoundSequence hint;
    addBubble(hint);
    hear(hint);
}

void ExerciseSession::sentenceClock()
{
    if (m_phase != Phase::InPlay) {
        stop(SentenceClock);
        return;
    }
    ++m_sentenceSeconds;
    // With the default 720-second limit, time is up on the 721st tick.
    if (m_sentenceSeconds <= sentenceLimitSeconds(m_settings))
        return;
    m_sentenceSeconds = 0;
    m_phase = Phase::TimeUp;
    m_dragSource = -1;
    // The order the pupil was building, so that the words placed stay where they were.
    m_answer = orderBuilt() == m_orders.first() ? sentence() : orderBuilt();
    stopAll();
    showBubble(Bubbles::timeUp());
    // Every tile leaves the scene; the TimeUp phase blocks further drops and makes both counting
    // clocks stop.
    for (int i = 0; i <= m_deck.lastWord() && i < TileCount; ++i)
        m_tiles[std::size_t(i)].shown = false;
    // The journal states the limit in minutes: 12 with the default setting.
    journal(JournalEvent::sentenceTimeUp(number(sentenceLimitMinutes(m_settings))));
    SoundSequence timeUp;
    addBubble(timeUp);
    hear(timeUp);
}

#include "moc_exercisesession.cpp"
