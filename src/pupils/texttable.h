#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The rows of a small text table as a teacher's tools write it: our own CSV, a spreadsheet's
// save (',' or ';' or tabs, Windows-1252 or UTF-16), or plain text with one value a line. The
// separator is the first of ';', tab and ',' found on the first line that is not blank.
struct TextTable {
    enum class Encoding { Utf8, Utf16, Windows1252 };

    struct Row {
        int line = 0; // 1-based, in the file
        QStringList cells;
    };
    std::vector<Row> rows;         // blank lines left out
    std::vector<int> damagedLines; // a quote never closed, control characters, bytes not text
    Encoding encoding = Encoding::Utf8;

    // `cells` false: each line is one cell, as in a plain list of names.
    static TextTable read(const QByteArray &bytes, bool cells = true);
};
