/*
 * Holds the sentences read from a sentence file or given as a list, and the words of the sentence
 * in play. ChargePhrases or load fills the slots through loadRecords and sets the count.
 * pickSentence turns a random draw into the index of a playable sentence, and play stores that
 * index and splits its sentence into the word slots with ExpandWord.
 */
#include "sentencedeck.h"

#include "common/sentencefile.h"
#include "common/sentencefolders.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

SentenceLoad SentenceDeck::ChargePhrases(const SettingsStore &settings,
                                         const QString &programFolder)
{
    return ChargePhrases(sentenceFileName(settings), programFolder);
}

SentenceLoad SentenceDeck::ChargePhrases(const QString &fileName, const QString &programFolder)
{
    // Reset first, so a file that cannot be read leaves the deck empty.
    m_count = 0;
    const QString path = SentenceFolders::pathOf(fileName, programFolder);
    const auto records = SentenceFile::readRecords(path, SentenceSlots);
    // Missing and unreadable files are told apart only by whether the path exists.
    if (!records)
        return QFileInfo::exists(path) ? SentenceLoad::Unreadable : SentenceLoad::Missing;
    loadRecords(*records);
    return m_count > 0 ? SentenceLoad::Loaded : SentenceLoad::Empty;
}

void SentenceDeck::load(const QStringList &sentences)
{
    QList<SentenceFile::Record> records;
    for (const QString &s : sentences)
        records.append(SentenceFile::Record{s, {}});
    loadRecords(records);
}

void SentenceDeck::loadRecords(const QList<SentenceFile::Record> &records)
{
    m_count = 0;
    for (const SentenceFile::Record &r : records) {
        // Records past the 129th are dropped; slots past the new count keep whatever they held
        // before.
        if (m_count == SentenceSlots)
            break;
        m_sentences[std::size_t(m_count)] = r.sentence;
        m_otherOrders[std::size_t(m_count)] = r.otherOrders;
        ++m_count;
    }
}

qint16 SentenceDeck::ExpandWord(const QString &sentence)
{
    const QStringList words = splitWords(sentence);
    // Only the first WordSlots words are stored; a longer sentence still reports its full count.
    const qsizetype stored = std::min<qsizetype>(words.size(), WordSlots);
    for (qsizetype i = 0; i < stored; ++i)
        m_words[std::size_t(i)] = words[i];
    // The count is a 16-bit value; a sentence that long is never played anyway.
    return static_cast<qint16>(
        std::min<qsizetype>(words.size() - 1, std::numeric_limits<qint16>::max()));
}

int SentenceDeck::pickSentence(double r) const
{
    // Per the header, the draw r is in [0, 1). With r = 0.5 and 3 playable sentences, wanted is 1,
    // so the second playable slot is returned. The clamp keeps r = 1.0 on the last playable
    // sentence.
    const int loaded = std::clamp(m_count, 0, SentenceSlots);
    int playable = 0;
    for (int i = 0; i < loaded; ++i)
        playable += isPlayable(sentence(i)) ? 1 : 0;
    if (playable == 0)
        return -1;
    int wanted = std::clamp(static_cast<int>(r * playable), 0, playable - 1);
    for (int i = 0; i < loaded; ++i) {
        if (!isPlayable(sentence(i)))
            continue;
        if (wanted-- == 0)
            return i;
    }
    return -1;
}

void SentenceDeck::play(int index)
{
    m_current = index;
    m_lastWord = ExpandWord(sentence(index));
}
