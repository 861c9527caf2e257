/*
 * Tests the reading and writing of sentence lists. The format is quoted, comma-separated text with
 * one record per line, and it is read as Windows-1252 or UTF-8. A line starting with "=" adds
 * another word order to the sentence above it. parse and parseRecords turn bytes into sentences or
 * records, read and readRecords do the same from a file, and serialize, serializeRecords, write
 * and writeRecords go the other way. The writers save in Windows-1252 when every character fits
 * and in UTF-8 with a byte-order mark otherwise, and they report the choice through an Encoding
 * pointer. Each round trip checks that what is written reads back equal, and WordOrder checks that
 * another order uses exactly the sentence's words.
 */
#include "common/cp1252.h"
#include "common/sentencefile.h"
#include "common/wordorder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class tst_SentenceFile : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void encodings_data();
    void encodings();
    void listsBeyondTheCodePage_data();
    void listsBeyondTheCodePage();
    void everyByteRoundTrips();
    void writtenBytes();
    void fittingListSavesAsBefore();
    void randomListsSurviveWriteThenRead();
    void unreadablePathsGiveNothing();
    void failedWriteKeepsEarlierFile();
    void badInputNeverHangs();
    void otherOrders_data();
    void otherOrders();
    void otherOrdersWritten();
    void otherOrderRefusals_data();
    void otherOrderRefusals();
};

namespace {
// A list as one column of texts: each other order follows its sentence, marked "ou: ".
QStringList flattened(const QList<SentenceFile::Record> &records)
{
    // Example: a record with sentence "a" and orders "b" and "c" gives "a", "ou: b", "ou: c".
    QStringList texts;
    for (const SentenceFile::Record &r : records) {
        texts.append(r.sentence);
        for (const QString &order : r.otherOrders)
            texts.append(QStringLiteral("ou: ") + order);
    }
    return texts;
}
}

// Columns: the raw bytes, and the sentences parse must give for them.
void tst_SentenceFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("editor file with comma")
        << QByteArray("\"Le chat dort.\"\r\n\"Il pleut, il mouille.\"\r\n")
        << QStringList{"Le chat dort.", "Il pleut, il mouille."};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // Outside quotes a comma ends a record, so one line gives two sentences. The byte \xe8 is read
    // from the code page as è, and the space after the comma is trimmed.
    QTest::newRow("unquoted commas split")
        << QByteArray("Le loup, la ch\xe8vre et le chou\r\n")
        << QStringList{"Le loup", "la chèvre et le chou"};
    // An empty line is kept as an empty sentence rather than skipped.
    QTest::newRow("blank line in the middle")
        << QByteArray("\"a\"\r\n\r\n\"b\"\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("blank line at the end")
        << QByteArray("\"a\"\r\n\r\n") << QStringList{"a", ""};
    // The last record needs no line end to be read.
    QTest::newRow("no final line end") << QByteArray("\"a\"\r\n\"b\"") << QStringList{"a", "b"};
    QTest::newRow("spaces inside quotes kept")
        << QByteArray("  \" a b \"\r\n") << QStringList{" a b "};
    QTest::newRow("one empty sentence") << QByteArray("\"\"\r\n") << QStringList{""};
    // Each line end gives one empty sentence: CR LF counts once, and the lone LF once more, so
    // three in all.
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n\n") << QStringList{"", "", ""};
    QTest::newRow("lone LF and lone CR")
        << QByteArray("\"a\"\n\"b\"\r\"c\"") << QStringList{"a", "b", "c"};
    // Only spaces are trimmed from unquoted text; tabs are kept.
    QTest::newRow("unquoted trailing spaces trimmed, tabs kept")
        << QByteArray("abc   \r\n\tx\t\r\n") << QStringList{"abc", "\tx\t"};
    // The inner quotes come back as written rather than ending the text early.
    QTest::newRow("embedded quote reads back")
        << QByteArray("\"Il dit \"oui\" ce soir\"\r\n") << QStringList{"Il dit \"oui\" ce soir"};
    QTest::newRow("two quoted records on a line")
        << QByteArray("\"Le loup\",\"la ch\xe8vre\"\r\n") << QStringList{"Le loup", "la chèvre"};
    QTest::newRow("closing quote then spaces")
        << QByteArray("\"a\"   ,\"b\"  \r\n") << QStringList{"a", "b"};
    // An unclosed quote ends at the line end, and the next line is read on its own.
    QTest::newRow("unclosed quote ends at line end")
        << QByteArray("\"abc\r\n\"d\"\r\n") << QStringList{"abc", "d"};
    QTest::newRow("unclosed quote at end of file") << QByteArray("\"abc") << QStringList{"abc"};
    // A comma at the very start gives an empty first record.
    QTest::newRow("comma at once") << QByteArray(",x") << QStringList{"", "x"};
}

void tst_SentenceFile::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // The byte-order mark is dropped, and the rest is read as UTF-8, including a character the
    // code page lacks.
    QTest::newRow("utf-8 with byte-order mark")
        << QByteArray("\xef\xbb\xbf\"\xc3\xa9t\xc3\xa9\"\r\n\"Ay\xc5\x9f" "e lit.\"\r\n")
        << QStringList{QStringLiteral("été"), QStringLiteral("Ayşe lit.")};
    QTest::newRow("utf-8 without mark, from a text editor")
        << QByteArray("Il fait 20 \xc2\xb0" "C \xe2\x86\x92 chaud \xe2\x9c\x93\nLe chat dort.\n")
        << QStringList{QStringLiteral("Il fait 20 °C → chaud ✓"), QStringLiteral("Le chat dort.")};
    // A mark in front of plain ASCII is dropped too.
    QTest::newRow("byte-order mark before plain ascii")
        << QByteArray("\xef\xbb\xbf\"Le chat\"\r\n") << QStringList{QStringLiteral("Le chat")};
    QTest::newRow("utf-8 beyond the basic plane")
        << QByteArray("\"Le \xf0\x9f\x90\xb1 dort.\"\r\n") << QStringList{QStringLiteral("Le 🐱 dort.")};
    QTest::newRow("windows-1252 with accents")
        << QByteArray("\"\xab L'\xe9t\xe9 \xbb, \x9cuf \x80\"\r\n")
        << QStringList{QStringLiteral("« L'été », œuf €")};
    QTest::newRow("pure ascii") << QByteArray("\"Le chat dort.\"\r\nIl pleut\r\n")
                                << QStringList{QStringLiteral("Le chat dort."), QStringLiteral("Il pleut")};
    // Ã followed by © is valid UTF-8 on its own; the other accents are not, so the whole file
    // stays Windows-1252.
    QTest::newRow("windows-1252 with one utf-8-like pair")
        << QByteArray("\"Cr\xc3\xa9" "dit d\xe9j\xe0 pay\xe9.\"\r\n")
        << QStringList{QStringLiteral("CrÃ©dit déjà payé.")};
    // With its last sequence cut off, the file is not valid UTF-8 as a whole, so every byte, the
    // complete pairs included, is read from the code page.
    QTest::newRow("truncated utf-8 sequence at the end")
        << QByteArray("\"\xc3\xa9t\xc3\xa9\"\r\n\"\xc3")
        << QStringList{QStringLiteral("Ã©tÃ©"), QStringLiteral("Ã")};
    // CR LF, LF and CR line ends in one UTF-8 file all end records, and an empty line still gives
    // an empty sentence.
    QTest::newRow("utf-8 with mixed line ends")
        << QByteArray("\"\xc3\xa0 a\"\r\n\"b\xc3\xa8\"\n\"c\"\r\"d, e\"\n\nf")
        << QStringList{QStringLiteral("à a"), QStringLiteral("bè"), QStringLiteral("c"),
                       QStringLiteral("d, e"), QString(), QStringLiteral("f")};
}

// The same bytes must give the same sentences when parsed, when read from a file, and after being
// saved and parsed again.
void tst_SentenceFile::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(SentenceFile::parse(bytes), expected);
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.txt";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(SentenceFile::read(path).value_or(QStringList{"<unreadable>"}), expected);
    // What the editor saves of it reads back the same.
    QCOMPARE(SentenceFile::parse(SentenceFile::serialize(expected)), expected);
}

// Lists that cannot be saved in the code page, or whose code-page bytes would read back as
// something else.
void tst_SentenceFile::listsBeyondTheCodePage_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::newRow("check mark and arrow")
        << QStringList{QStringLiteral("Il fait 20 °C → chaud ✓"), QStringLiteral("été")};
    QTest::newRow("pupils' names") << QStringList{QStringLiteral("Ayşe et Łucja jouent."), QString()};
    QTest::newRow("beyond the basic plane") << QStringList{QStringLiteral("Le 🐱 dort.")};
    // The code page holds these, but its bytes would be read as UTF-8 « été ».
    QTest::newRow("code-page bytes that look like utf-8") << QStringList{QStringLiteral("Ã©tÃ©")};
    // The saved file begins with the mark and then a quote, so these characters sit inside quotes
    // and must read back rather than be taken for a mark.
    QTest::newRow("zero-width no-break spaces")
        << QStringList{QStringLiteral("\uFEFF\uFEFF"), QStringLiteral("a\uFEFF")};
}

void tst_SentenceFile::listsBeyondTheCodePage()
{
    QFETCH(QStringList, list);
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.txt";
    // Starting from Cp1252 means the check below proves that write set the encoding to Utf8.
    auto used = SentenceFile::Encoding::Cp1252;
    QVERIFY(SentenceFile::write(path, list, nullptr, &used));
    QCOMPARE(used, SentenceFile::Encoding::Utf8);
    QCOMPARE(SentenceFile::read(path).value_or(QStringList{"<unreadable>"}), list);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A UTF-8 save starts with the mark and a quote, contains no '?' from a character it could not
    // encode, and ends with a quote and CR LF.
    QVERIFY(bytes.startsWith("\xef\xbb\xbf\""));
    QVERIFY(!bytes.contains('?'));
    QVERIFY(bytes.endsWith("\"\r\n"));
}

void tst_SentenceFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(SentenceFile::parse(bytes), expected);
}

// All 256 byte values decode to 256 characters and encode back to the same bytes. A byte the code
// page leaves undefined, such as 0x81, keeps its own value as the character.
void tst_SentenceFile::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(Cp1252::encode(text), all);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x81), QChar(0x81));
    QCOMPARE(text.at(0xE9), QChar(0xE9));
    // A character the code page lacks becomes a single '?', even one that takes two UTF-16 units.
    QCOMPARE(Cp1252::encode(QStringLiteral("œ€😀")), QByteArray("\x9c\x80?"));
}

// Each sentence is trimmed, put in quotes and ended with CR LF, an empty one is written as "", and
// é takes one code-page byte.
void tst_SentenceFile::writtenBytes()
{
    QCOMPARE(SentenceFile::serialize({"  Le chat dort.  ", "", QStringLiteral("été")}),
             QByteArray("\"Le chat dort.\"\r\n\"\"\r\n\"\xe9t\xe9\"\r\n"));
}

void tst_SentenceFile::fittingListSavesAsBefore()
{
    // Bytes taken from the writer before it learnt UTF-8: a list the code page holds is saved
    // exactly as it always was.
    const QStringList list{QStringLiteral("  « Bonjour ! » dit l’élève.  "), QString(),
                           QStringLiteral("Le cœur, l’Œuf et 5 € … – ça va ?"),
                           QStringLiteral("Où est ma trousse ?")};
    const QByteArray before("\"\xab Bonjour ! \xbb dit l\x92\xe9l\xe8ve.\"\r\n\"\"\r\n"
                            "\"Le c\x9cur, l\x92\x8cuf et 5 \x80 \x85 \x96 \xe7" "a va ?\"\r\n"
                            "\"O\xf9 est ma trousse ?\"\r\n");
    // Starting from Utf8 means the check below proves the list was saved as Cp1252.
    auto used = SentenceFile::Encoding::Utf8;
    QCOMPARE(SentenceFile::serialize(list, &used), before);
    QCOMPARE(used, SentenceFile::Encoding::Cp1252);
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.txt";
    QVERIFY(SentenceFile::write(path, list));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void tst_SentenceFile::randomListsSurviveWriteThenRead()
{
    // Any sentences without quote or line-end characters come back as written, once trimmed.
    QString alphabet;
    // The alphabet holds every code-page character except the quote, CR and LF. Extra spaces and
    // commas are added so that trimming and commas inside quotes come up often.
    for (int b = 0; b < 256; ++b) {
        if (b != '"' && b != '\r' && b != '\n')
            alphabet.append(Cp1252::decode(QByteArray(1, static_cast<char>(b))));
    }
    alphabet += QStringLiteral("     ,,,");
    // A fixed seed makes every run draw the same lists.
    QRandomGenerator random(20261210);
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.txt";
    // 200 rounds of 0 to 11 sentences, each 0 to 39 characters long, since bounded excludes its
    // upper end.
    for (int round = 0; round < 200; ++round) {
        QStringList sentences;
        const int count = random.bounded(0, 12);
        for (int i = 0; i < count; ++i) {
            QString s;
            const int length = random.bounded(0, 40);
            for (int k = 0; k < length; ++k)
                s.append(alphabet.at(random.bounded(alphabet.size())));
            sentences.append(s);
        }
        // Each round overwrites the same file.
        QVERIFY(SentenceFile::write(path, sentences));
        QStringList expected;
        for (const QString &s : sentences)
            expected.append(SentenceFile::trimSpaces(s));
        QCOMPARE(SentenceFile::read(path).value_or(QStringList{"<unreadable>"}), expected);
    }
}

// A missing file, a folder and an empty path all read as no list at all.
void tst_SentenceFile::unreadablePathsGiveNothing()
{
    QTemporaryDir dir;
    QVERIFY(!SentenceFile::read(dir.path() + "/absent.txt"));
    QVERIFY(!SentenceFile::read(dir.path()));
    QVERIFY(!SentenceFile::read(QString()));
}

// Saving to a folder's path, or into a folder that does not exist, must fail and leave the earlier
// list readable as it was.
void tst_SentenceFile::failedWriteKeepsEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.txt";
    QVERIFY(SentenceFile::write(path, {"un", "deux"}));
    QString error;
    QVERIFY(!SentenceFile::write(dir.path(), {"x"}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!SentenceFile::write(dir.path() + "/absent/list.txt", {"x"}, &error));
    QCOMPARE(SentenceFile::read(path).value(), (QStringList{"un", "deux"}));
}

void tst_SentenceFile::badInputNeverHangs()
{
    // 10 MB of one letter with no line end is read as a single record.
    QByteArray line(10 * 1024 * 1024, 'a');
    QCOMPARE(SentenceFile::parse(line).size(), 1);
    // Many records on one long line, and old-style CR-only line ends, stay linear.
    QCOMPARE(SentenceFile::parse(QByteArray("mot,").repeated(1'000'000)).size(), 1'000'000);
    // 500000 quoted records separated only by CR give 500000 sentences.
    QCOMPARE(SentenceFile::parse(QByteArray("\"a\"\r").repeated(500'000)).size(), 500'000);
    QByteArray garbage(100000, '\0');
    QRandomGenerator random(7);
    for (char &c : garbage)
        c = static_cast<char>(random.bounded(256));
    const QStringList list = SentenceFile::parse(garbage);
    // Random bytes still give at least one record.
    QVERIFY(!list.isEmpty());
    // The second argument limits how many records are read: here 3.
    QCOMPARE(SentenceFile::parse(garbage, 3).size(), 3);
}

// A line starting with "=" gives another word order of the sentence above it, shown as "ou: " by
// flattened.
void tst_SentenceFile::otherOrders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("each after its sentence")
        << QByteArray("\"Le car part.\"\r\n= \"Le part car.\"\r\n= \"car Le part.\"\r\n\"Il pleut.\"\r\n")
        << QStringList{"Le car part.", "ou: Le part car.", "ou: car Le part.", "Il pleut."};
    QTest::newRow("hand-written: no quotes, spaces around")
        << QByteArray("Le car part.\n  =Le part car.  \n")
        << QStringList{"Le car part.", "ou: Le part car."};
    QTest::newRow("utf-8 from a text editor")
        << QByteArray("\"Les fraises et les m\xc3\xbbres.\"\n= \"Les m\xc3\xbbres et les fraises.\"\n")
        << QStringList{QStringLiteral("Les fraises et les mûres."),
                       QStringLiteral("ou: Les mûres et les fraises.")};
    // Orders that are empty or spaces only are left out.
    QTest::newRow("empty ones left out")
        << QByteArray("\"a b\"\r\n=\r\n= \"\"\r\n=   \r\n\"c\"\r\n") << QStringList{"a b", "c"};
    // An order with no sentence before it becomes the sentence, and the next order attaches to it.
    QTest::newRow("before any sentence: a sentence")
        << QByteArray("= \"a b\"\r\n= \"b a\"\r\n") << QStringList{"a b", "ou: b a"};
    // Inside quotes, a leading "=" is part of the sentence.
    QTest::newRow("a quoted sentence may begin with =")
        << QByteArray("\"a\"\r\n\"= 2\"\r\n") << QStringList{"a", "= 2"};
    // After a comma, "= b" is plain text, not an order.
    QTest::newRow("only at the start of a line")
        << QByteArray("\"a\", = b\r\n") << QStringList{"a", "= b"};
    // An order after an empty line attaches to that empty sentence.
    QTest::newRow("after a blank sentence")
        << QByteArray("\r\n= \"b\"\r\n") << QStringList{"", "ou: b"};
}

void tst_SentenceFile::otherOrders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    // The records are checked flattened, then parse must give the sentences alone. A limit of 1
    // must keep the first record whole, and saving then parsing must give back the same records.
    const QList<SentenceFile::Record> records = SentenceFile::parseRecords(bytes);
    QCOMPARE(flattened(records), expected);
    // The sentences alone, as every reader of sentences only sees the list.
    QStringList sentences;
    // The sentences are what is left once the texts marked "ou: " are dropped.
    for (const QString &text : expected) {
        if (!text.startsWith(QStringLiteral("ou: ")))
            sentences.append(text);
    }
    QCOMPARE(SentenceFile::parse(bytes), sentences);
    // A limited read keeps the other orders of its last sentence.
    QCOMPARE(SentenceFile::parseRecords(bytes, 1), records.mid(0, 1));
    QCOMPARE(SentenceFile::parseRecords(SentenceFile::serializeRecords(records)), records);
}

void tst_SentenceFile::otherOrdersWritten()
{
    // The first order is written trimmed, and its spaces-only order is left out. Both records fit
    // the code page, so é is one byte.
    QList<SentenceFile::Record> records{
        {QStringLiteral("Le car de l'école part."),
         {QStringLiteral("  Le car part de l'école.  "), QStringLiteral("  ")}},
        {QStringLiteral("Il pleut."), {}}};
    QCOMPARE(SentenceFile::serializeRecords(records),
             QByteArray("\"Le car de l'\xe9" "cole part.\"\r\n= \"Le car part de l'\xe9" "cole.\"\r\n"
                        "\"Il pleut.\"\r\n"));
    // An order the code page cannot hold makes the whole file UTF-8, which reads back.
    records[1].otherOrders = {QStringLiteral("pleut Ayşe.")};
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.txt";
    auto used = SentenceFile::Encoding::Cp1252;
    QVERIFY(SentenceFile::writeRecords(path, records, nullptr, &used));
    QCOMPARE(used, SentenceFile::Encoding::Utf8);
    QCOMPARE(flattened(SentenceFile::readRecords(path).value()),
             (QStringList{"Le car de l'école part.", "ou: Le car part de l'école.", "Il pleut.",
                          QStringLiteral("ou: pleut Ayşe.")}));
    // firstBeyondCodePage, over every sentence and order, gives the first character the code page
    // cannot hold.
    QCOMPARE(SentenceFile::firstBeyondCodePage(SentenceFile::allTexts(records)), QStringLiteral("ş"));
}

// Columns: an order of the sentence, and the refusal expected for it, where empty means accepted.
void tst_SentenceFile::otherOrderRefusals_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("refusal");
    // The sentence is « Le car de l'école part tôt. ».
    QTest::newRow("another order") << "Le car part de l'école tôt." << "";
    QTest::newRow("spaces do not count") << "  Le car part  de l'école tôt. " << "";
    // Words keep their punctuation, so moving the full stop changes two words and the order is
    // refused.
    QTest::newRow("punctuation moved")
        << "Le car part de l'école. tôt"
        << "« Le car part de l'école. tôt » n'est pas fait des étiquettes de la phrase : "
           "« l'école. » et « tôt » n'en sont pas ; il manque « l'école » et « tôt. ».";
    // A word differing only by its capital counts as another word.
    QTest::newRow("capital moved")
        << "le car part de l'école tôt."
        << "« le car part de l'école tôt. » n'est pas fait des étiquettes de la phrase : "
           "« le » n'en est pas une ; il manque « Le ».";
    // A word used twice is reported as extra, and the word it took the place of as missing.
    QTest::newRow("a word twice, one left out")
        << "Le car part de de tôt."
        << "« Le car part de de tôt. » n'est pas fait des étiquettes de la phrase : "
           "« de » y est en trop ; il manque « l'école ».";
}

// sameWords must hold exactly when refusal gives no message.
void tst_SentenceFile::otherOrderRefusals()
{
    QFETCH(QString, order);
    QFETCH(QString, refusal);
    const QString sentence = QStringLiteral("Le car de l'école part tôt.");
    QCOMPARE(WordOrder::refusal(sentence, order), refusal);
    QCOMPARE(WordOrder::sameWords(sentence, order), refusal.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SentenceFile)
#include "tst_sentencefile.moc"
