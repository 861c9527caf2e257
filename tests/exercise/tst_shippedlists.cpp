// The sentence lists shipped beside the program: one per class level, each sentence playable,
// in the code page and the editor's own format, within its level's lengths, none twice; each
// other order they accept is played through without an error.
#include "common/sentencefile.h"
#include "common/wordorder.h"
#include "exercise/exercisesession.h"
#include "exercise/sentencelist.h"
#include "fakes/platformfakes.h"
#include "logicenv.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtTest>

namespace {
const QString Resources = QStringLiteral(PLUMALIN_RESOURCES);

QByteArray bytesOf(const QString &name)
{
    QFile file(Resources + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Words as the exercise cuts them: at each space, the blank last entry left out.
int wordCount(const QString &sentence)
{
    return int(splitWords(sentence).size() - 1);
}

QStringList levelNames()
{
    return QDir(Resources).entryList({QStringLiteral("? - *.txt")}, QDir::Files);
}

struct Silent : ExerciseOutput {
    std::vector<JournalEvent> events;
    void journalEvent(const JournalEvent &event) override { events.push_back(event); }
    void sentenceStarted() override {}
    void sounds(const SoundSequence &) override {}
    void soundSwitch(const QString &) override {}
};
}

class tst_ShippedLists : public QObject
{
    Q_OBJECT
private slots:
    void level_data();
    void level();
    void noSentenceTwiceAcrossLists();
    void firstWeeksSpelling();
    void otherOrdersPlayWithoutError();
};

void tst_ShippedLists::level_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");
    QTest::newRow("CP, first weeks") << "0 - CP - premières phrases.txt" << 2 << 4;
    QTest::newRow("CP") << "1 - CP - phrases courtes.txt" << 3 << 6;
    QTest::newRow("CE1") << "2 - CE1 - phrases simples.txt" << 4 << 8;
    QTest::newRow("CE2") << "3 - CE2 - phrases moyennes.txt" << 5 << 10;
    QTest::newRow("CM1") << "4 - CM1 - phrases longues.txt" << 7 << 12;
    QTest::newRow("CM2") << "5 - CM2 - phrases complexes.txt" << 9 << 15;
}

void tst_ShippedLists::level()
{
    QFETCH(QString, name);
    QFETCH(int, fewest);
    QFETCH(int, most);
    const QByteArray bytes = bytesOf(name);
    QVERIFY2(!bytes.isEmpty(), qPrintable(name));
    QCOMPARE(SentenceFile::detect(bytes), SentenceFile::Encoding::Cp1252);
    const QList<SentenceFile::Record> records = SentenceFile::parseRecords(bytes);
    QVERIFY(records.size() >= 60);
    // Exactly what the editor would save: code page, quotes, CR LF, nothing else.
    auto encoding = SentenceFile::Encoding::Utf8;
    QCOMPARE(SentenceFile::serializeRecords(records, &encoding), bytes);
    QCOMPARE(encoding, SentenceFile::Encoding::Cp1252);

    QSet<QString> seen;
    for (const SentenceFile::Record &record : records) {
        for (const QString &order : record.otherOrders) {
            const char *what = qPrintable(order);
            QVERIFY2(WordOrder::sameWords(order, record.sentence), what);
            QVERIFY2(order != record.sentence && record.otherOrders.count(order) == 1, what);
        }
    }
    for (const SentenceFile::Record &record : records) {
        const QString &sentence = record.sentence;
        const char *what = qPrintable(sentence);
        QVERIFY2(isPlayable(sentence), what);
        QVERIFY2(wordCount(sentence) >= fewest && wordCount(sentence) <= most, what);
        QVERIFY2(!seen.contains(sentence), what);
        seen.insert(sentence);
        QVERIFY2(sentence.front().isUpper() || sentence.startsWith(QChar(0x00AB)), what);
        QVERIFY2(QStringLiteral(".!?").contains(sentence.back()), what);
        QVERIFY2(!sentence.contains(QLatin1Char('"')), what);
        // Every tile carries a word: a mark such as « ? » sits on its word through a no-break
        // space, never alone on a tile.
        for (const QString &word : sentence.split(QLatin1Char(' '))) {
            QVERIFY2(std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }),
                     what);
        }
    }
}

void tst_ShippedLists::noSentenceTwiceAcrossLists()
{
    QSet<QString> seen;
    const QStringList names = QDir(Resources).entryList({QStringLiteral("*.txt")}, QDir::Files);
    QCOMPARE(names.size(), 7); // the default list and the six levels
    for (const QString &name : names) {
        for (const QString &sentence : SentenceFile::parse(bytesOf(name))) {
            QVERIFY2(!seen.contains(sentence), qPrintable(name + ": " + sentence));
            seen.insert(sentence);
        }
    }
}

// The list for the first weeks of CP holds only the letters and sounds taught first, and no
// letter that is not heard but a final e.
void tst_ShippedLists::firstWeeksSpelling()
{
    static const QRegularExpression taught(QStringLiteral("^[abcdefghijlmnoprstuvé]+$"));
    static const QRegularExpression unheard(QStringLiteral("[dgpstxz]$"));
    const QStringList sentences = SentenceFile::parse(bytesOf(QStringLiteral("0 - CP - premières phrases.txt")));
    QVERIFY(!sentences.isEmpty());
    for (const QString &sentence : sentences) {
        for (const QString &word : sentence.split(QLatin1Char(' '))) {
            const QString letters = word.toLower().remove(QRegularExpression(QStringLiteral("[.,?!\\x{a0}]")));
            QVERIFY2(taught.match(letters).hasMatch(), qPrintable(sentence));
            QVERIFY2(!unheard.match(letters).hasMatch(), qPrintable(sentence));
        }
    }
}

// Every other order a shipped list accepts, played tile after tile: no drop is wrong and the
// sentence ends as complete.
void tst_ShippedLists::otherOrdersPlayWithoutError()
{
    int played = 0;
    for (const QString &name : levelNames()) {
        for (const SentenceFile::Record &record : SentenceFile::parseRecords(bytesOf(name))) {
            for (const QString &order : record.otherOrders) {
                LogicEnv env;
                FakeClock clock;
                FakeRandom random;
                Silent out;
                QVERIFY(SentenceFile::writeRecords(env.programFolder + QStringLiteral("/plumalin.txt"),
                                                   {record}));
                ExerciseSession session(env.settings, clock, random, env.programFolder, out);
                session.start([](int, const QString &) { return QRectF(0, 0, 300, 300); });
                session.activate();
                for (const QString &word : order.split(QLatin1Char(' '))) {
                    int tile = 0;
                    while (tile < ExerciseSession::TileCount
                           && (!session.isPlayable(tile) || session.tile(tile).word != word))
                        ++tile;
                    QVERIFY(tile < ExerciseSession::TileCount);
                    session.dropOnAnswer(tile);
                    session.tick(ExerciseSession::WordCheck);
                }
                const char *what = qPrintable(name + QStringLiteral(": ") + order);
                QVERIFY2(session.phase() == ExerciseSession::Phase::SentenceDone, what);
                QCOMPARE(session.sentenceErrors(), 0);
                QCOMPARE(out.events.back().kind, EventKind::SentenceEnd);
                QCOMPARE(out.events.back().value, QStringLiteral("0"));
                ++played;
            }
        }
    }
    QVERIFY(played > 0);
}

QTEST_GUILESS_MAIN(tst_ShippedLists)
#include "tst_shippedlists.moc"
