#include "recordreader.h"

#include "recordformat.h"

#include "common/csv.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

namespace RecordReader {
namespace {

using Cells = std::array<QByteArrayView, RecordFormat::ColumnCount>;

// A text that recurs on most lines (the pupil, the computer, the run) is made once and shared.
class Interned
{
public:
    const QString &get(QByteArrayView bytes)
    {
        if (!m_valid || bytes != QByteArrayView(m_bytes)) {
            m_bytes = bytes.toByteArray();
            m_text = Csv::readCell(bytes);
            m_valid = true;
        }
        return m_text;
    }
    // Gives the text to a line's field, without touching its count when the field has it.
    void assign(QString &field, QByteArrayView bytes)
    {
        const QString &text = get(bytes);
        if (!field.isSharedWith(text))
            field = text;
    }

private:
    QByteArray m_bytes;
    QString m_text;
    bool m_valid = false;
};

// The words of a file's drops: a few words recur on thousands of lines, and each is made once
// and shared by the exercises that keep it. The keys are the file's own bytes.
class Words
{
public:
    QString get(QByteArrayView cell)
    {
        const std::string_view key(cell.data(), size_t(cell.size()));
        const auto found = m_known.find(key);
        if (found != m_known.end())
            return found->second;
        QString text = Csv::readCell(cell);
        // Whatever a damaged file holds, the table stays small.
        if (m_known.size() < 4096)
            m_known.emplace(key, text);
        return text;
    }

private:
    std::unordered_map<std::string_view, QString> m_known;
};

bool number(QByteArrayView text, qint64 &value)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The lines of one file turned into record lines, the texts they share made once.
class LineReader
{
public:
    LineReader(OldFormIds &old, bool summaryOnly)
        : m_old(old)
        , m_summaryOnly(summaryOnly)
    {
    }

    // False when the line is damaged.
    bool read(const Cells &cells, bool newForm, RecordLine &line)
    {
        bool red = false;
        if (!RecordFormat::parseStamp(cells[RecordFormat::DateColumn], line.when)
            || !RecordFormat::readRedCell(cells[RecordFormat::RedColumn], red))
            return false;
        line.red = red;
        m_pupil.assign(line.pupil, cells[RecordFormat::PupilColumn]);
        m_sentenceFile.assign(line.sentenceFile, cells[RecordFormat::SentenceFileColumn]);
        line.duration = m_summaryOnly ? QString() : Csv::readCell(cells[RecordFormat::DurationColumn]);
        if (!newForm) {
            readOldForm(cells, line);
            return true;
        }
        return readNewForm(cells, line);
    }

private:
    bool readNewForm(const Cells &cells, RecordLine &line)
    {
        const auto kind = JournalEvent::kindOf(QUtf8StringView(cells[RecordFormat::KindColumn]));
        qint64 exercise = 0, runMs = 0;
        if (!kind || !number(cells[RecordFormat::ExerciseColumn], exercise)
            || !number(cells[RecordFormat::RunMsColumn], runMs) || exercise > 1000000000)
            return false;
        line.kind = *kind;
        line.oldForm = false;
        line.runMs = runMs;
        line.exercise = int(exercise);
        // Only the values the summary reads: most lines are right drops, read by kind alone.
        const bool valued = !m_summaryOnly || line.kind == EventKind::Mark || line.kind == EventKind::SentenceEnd;
        const bool worded = !m_summaryOnly || line.kind == EventKind::WrongDrop || line.kind == EventKind::HintWord;
        line.value = valued ? Csv::readCell(cells[RecordFormat::ValueColumn]) : QString();
        line.word = worded ? m_words.get(cells[RecordFormat::WordColumn]) : QString();
        line.expected = worded ? m_words.get(cells[RecordFormat::ExpectedColumn]) : QString();
        m_run.assign(line.run, cells[RecordFormat::RunColumn]);
        m_computer.assign(line.computer, cells[RecordFormat::ComputerColumn]);
        m_sentence.assign(line.sentence, cells[RecordFormat::SentenceColumn]);
        line.text = m_summaryOnly ? QString() : Csv::readCell(cells[RecordFormat::TextColumn]);
        return true;
    }

    // The event told by the text, and the run and exercise by the lines before it.
    void readOldForm(const Cells &cells, RecordLine &line)
    {
        line.text = Csv::readCell(cells[RecordFormat::TextColumn]);
        const JournalEvent event = JournalEvent::fromText(line.text, line.red);
        line.kind = event.kind;
        line.oldForm = true;
        line.runMs = -1;
        line.value = event.value;
        line.word = event.word;
        line.expected.clear();
        if (event.kind == EventKind::ProgramStart) {
            ++m_old.run;
            m_old.exercise = 0;
        } else if (event.kind == EventKind::ExerciseStart) {
            ++m_old.exercise;
            m_old.answer.clear();
        } else if (event.kind == EventKind::RightDrop) {
            // The blank tile repeats the answer: anything not longer adds no word.
            if (event.value.size() <= m_old.answer.size())
                line.word.clear();
            else
                m_old.answer = event.value;
        } else if (event.kind == EventKind::SentenceEnd || event.kind == EventKind::SentenceTimeUp) {
            m_old.answer.clear();
        }
        line.run = QStringLiteral("ancien-%1-%2").arg(m_old.prefix).arg(m_old.run);
        line.exercise = m_old.exercise;
        line.computer.clear();
    }

    OldFormIds &m_old;
    bool m_summaryOnly;
    Interned m_pupil, m_computer, m_run, m_sentenceFile, m_sentence;
    Words m_words;
};
}

bool isLive(qint64 modifiedSecs, qint64 nowSecs)
{
    // Either way: the clock of the computer that wrote it may be a little ahead.
    return std::abs(nowSecs - modifiedSecs) <= LiveSeconds;
}

Line lineAt(QByteArrayView bytes, qsizetype pos)
{
    Line line;
    qsizetype end = bytes.indexOf('\n', pos);
    line.ended = end >= 0;
    if (!line.ended)
        end = bytes.size();
    line.next = line.ended ? end + 1 : end;
    line.text = bytes.sliced(pos, end - pos);
    if (line.text.endsWith('\r'))
        line.text.chop(1);
    return line;
}

Header readHeader(QByteArrayView bytes)
{
    Header header;
    const qsizetype start = bytes.startsWith(QByteArrayView(Csv::ByteOrderMark)) ? 3 : 0;
    const Line first = lineAt(bytes, start);
    header.line = first.text;
    header.bodyStart = first.next;
    Cells cells;
    const int count = Csv::splitLine(first.text, cells.data(), int(cells.size()));
    // More cells than the format has: not a header of ours (the count then says so).
    QStringList names;
    for (int i = 0; i < count && i < int(cells.size()); ++i)
        names.append(Csv::readCell(cells[std::size_t(i)]));
    if (names == RecordFormat::headers())
        header.columns = RecordFormat::ColumnCount;
    else if (names == RecordFormat::oldHeaders())
        header.columns = RecordFormat::OldColumnCount;
    return header;
}

QString readBytes(QByteArrayView bytes, const QString &fileName, const Sink &sink, OldFormIds &old,
                  Options options)
{
    if (!QUtf8StringView(bytes).isValidUtf8())
        return QStringLiteral("« %1 » n'est pas écrit en UTF-8 : fichier ignoré.").arg(fileName);
    const Header header = readHeader(bytes);
    if (header.columns == 0)
        return QStringLiteral("« %1 » n'est pas un journal de Plumalin : fichier ignoré.").arg(fileName);
    const bool newForm = header.columns == RecordFormat::ColumnCount;

    LineReader reader(old, options.summaryOnly);
    Cells cells;
    int damaged = 0;
    RecordLine line;
    for (qsizetype pos = header.bodyStart; pos < bytes.size();) {
        const Line next = lineAt(bytes, pos);
        pos = next.next;
        // Every line of ours is written whole with its line end: one without is being written
        // (another copy, another computer) if a writer may still be at the file, and read once
        // whole; otherwise it is what a copy was writing when it was cut off. The first form's
        // files are no longer written to: their last line is read as it is.
        if (!next.ended && newForm && options.live)
            break;
        // A blank line (a file touched by hand), or the header of a second writer, is no news.
        if (next.text.isEmpty() || next.text == header.line)
            continue;
        if ((!next.ended && newForm) || Csv::splitLine(next.text, cells.data(), header.columns) != header.columns
            || !reader.read(cells, newForm, line)) {
            ++damaged;
            continue;
        }
        sink(line);
    }
    if (damaged == 1)
        return QStringLiteral("« %1 » : une ligne illisible ignorée.").arg(fileName);
    if (damaged > 1)
        return QStringLiteral("« %1 » : %2 lignes illisibles ignorées.").arg(fileName).arg(damaged);
    return {};
}

QString readBytes(QByteArrayView bytes, const QString &fileName, std::vector<RecordLine> &lines)
{
    OldFormIds old;
    return readBytes(bytes, fileName, [&lines](const RecordLine &l) { lines.push_back(l); }, old);
}

QStringList fileNames(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QStringList names =
        QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::System, QDir::Name);
    // The class lives beside the records.
    names.removeAll(QStringLiteral("classe.csv"));
    return names;
}

QStringList readFolder(const QString &folder, const Sink &sink, bool summaryOnly)
{
    QStringList notes;
    const QDir dir(folder);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    OldFormIds old;
    for (const QString &name : fileNames(folder)) {
        const QString path = dir.filePath(name);
        QString error;
        const std::optional<QByteArray> bytes = SafeFile::read(path, MaxFileSize, &error);
        const bool live = isLive(QFileInfo(path).lastModified().toSecsSinceEpoch(), now);
        const QString note = bytes ? readBytes(*bytes, name, sink, old, {summaryOnly, live})
                                   : QStringLiteral("« %1 » : fichier ignoré. %2").arg(name, error);
        if (!note.isEmpty())
            notes.append(note);
    }
    return notes;
}

RecordSet readFolder(const QString &folder)
{
    RecordSet set;
    set.notes = readFolder(folder, [&set](const RecordLine &l) { set.lines.push_back(l); });
    return set;
}
}
