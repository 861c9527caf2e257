/*
 * Turns the bytes of a teacher's table into numbered rows. decode chooses UTF-16 when a UTF-16
 * byte order mark is present. Otherwise it tries UTF-8 with any UTF-8 byte order mark dropped,
 * falls back to Windows-1252 when the UTF-8 decoder reports an error, and records the choice in
 * the table. read then walks the lines, skips blank ones and fixes the separator from the first
 * line that is not blank. Each line goes to damagedLines or to rows, with split undoing
 * spreadsheet quoting and the apostrophe put before formula characters.
 */
#include "texttable.h"

#include "common/cp1252.h"

#include <QStringDecoder>

namespace {
QString decode(const QByteArray &bytes, TextTable::Encoding &encoding)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        encoding = TextTable::Encoding::Utf16;
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16.decode(bytes);
    }
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    encoding = TextTable::Encoding::Windows1252;
    // view still starts after any UTF-8 byte order mark, so those three bytes are not read as
    // Windows-1252 characters.
    return Cp1252::decode(view.data(), view.size());
}

// The line cut at `separator`, quotes as a spreadsheet writes them; false when a quote is not
// closed on the line.
bool split(QStringView line, QChar separator, QStringList &cells)
{
    cells.clear();
    QString cell;
    qsizetype pos = 0;
    const qsizetype n = line.size();
    while (true) {
        cell.clear();
        if (pos < n && line[pos] == u'"') {
            ++pos;
            bool closed = false;
            while (pos < n) {
                if (line[pos] == u'"') {
                    // A doubled quote inside quotes is one literal quote: the cell "a""b" reads as
                    // a"b.
                    if (pos + 1 < n && line[pos + 1] == u'"') {
                        cell += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                cell += line[pos++];
            }
            if (!closed)
                return false;
        }
        // Text after the closing quote, up to the separator, joins the cell: "ab"c gives abc.
        while (pos < n && line[pos] != separator)
            cell += line[pos++];
        // The apostrophe our CSV puts before what a spreadsheet would run as a formula.
        if (cell.size() > 1 && cell.front() == u'\''
            && QStringLiteral("=+-@'").contains(cell.at(1)))
            cell.remove(0, 1);
        cells.append(cell);
        if (pos >= n)
            return true;
        ++pos;
    }
}

bool looksDamaged(QStringView line)
{
    for (const QChar c : line) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::ReplacementCharacter || c.unicode() == 0x7F)
            return true;
    }
    return false;
}
}

TextTable TextTable::read(const QByteArray &bytes, bool cellsWanted)
{
    TextTable table;
    const QString text = decode(bytes, table.encoding);
    QChar separator;
    int number = 0;
    QStringList cells;
    // number counts every line, blank ones too, so the line numbers of rows and damaged lines
    // match the file.
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (separator.isNull()) {
            separator = line.contains(u';') ? QChar(u';')
                        : line.contains(u'\t') ? QChar(u'\t')
                        : line.contains(u',') ? QChar(u',')
                                              : QChar(u';');
        }
        // A damaged line keeps its number in damagedLines but adds no row; with cellsWanted false,
        // split is not called, so quotes cannot damage a line.
        if (looksDamaged(line) || (cellsWanted && !split(line, separator, cells))) {
            table.damagedLines.push_back(number);
            continue;
        }
        table.rows.push_back({number, cellsWanted ? cells : QStringList{line.toString()}});
    }
    return table;
}
