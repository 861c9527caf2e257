/*
 * Keeps the editor's rules over a SentenceTableModel, turning grid rows (row 0 the header, row 1
 * the first sentence) into model rows by subtracting one. modify and startNew open the edit box
 * and note its starting text; validate then writes the text into the changed row or appends a row,
 * keeps only the other orders that still fit, and drops the blank row of an empty list. cut,
 * loaded and forgetRow keep m_modified on the right sentence as rows go or the list is replaced.
 * m_savedList, taken from the model at construction and on load or save, is what hasUnsavedChanges
 * compares against.
 */
#include "sentenceediting.h"

#include "sentencequotes.h"
#include "sentencetablemodel.h"

#include "common/wordorder.h"

SentenceEditing::SentenceEditing(SentenceTableModel &model)
    : m_model(model)
    , m_savedList(model.records())
{
}

QString SentenceEditing::oneLine(QString text)
{
    // The CRLF pair is replaced first, so it becomes one space rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator),
                          QChar(QChar::ParagraphSeparator)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

int SentenceEditing::rows() const
{
    // One more than the model for the header row, so a model holding only its blank row gives 2.
    return m_model.rowCount() + 1;
}

QString SentenceEditing::sentence(int row) const
{
    // Row 0 reads the header's text instead of indexing the model at -1.
    if (row == 0)
        return m_model.headerData(SentenceTableModel::SentenceColumn, Qt::Horizontal).toString();
    return m_model.index(row - 1, SentenceTableModel::SentenceColumn)
        .data(Qt::EditRole)
        .toString();
}

SentenceEditing::ModifyStart SentenceEditing::modify(int row)
{
    if (row > 0 && sentence(row).size() > EditableLength)
        return ModifyStart::TooLong;
    // Gives back its number to a row 1 that a cut left blank.
    if (row == 1)
        m_model.setData(m_model.index(0, SentenceTableModel::NumberColumn), QStringLiteral("1"));
    // Row 1 goes on even when blank, so double-clicking the row a cut emptied edits it with its
    // number back.
    if (row <= 0)
        return ModifyStart::Nothing;
    m_chosen = row;
    m_modified = row;
    // Kept as one line so hasPendingText compares like with like: a sentence opened and left as it
    // was is not pending text.
    m_startText = oneLine(sentence(row));
    m_mode = Mode::Modify;
    m_editing = true;
    return ModifyStart::Started;
}

void SentenceEditing::startNew()
{
    m_mode = Mode::New;
    m_startText.clear();
    m_editing = true;
}

std::optional<QString> SentenceEditing::quoteQuestion(const QString &text) const
{
    // Only the quotes are asked about, and only when French ones would mend the sentence.
    if (SentenceQuotes::readsBackTheSame(text) || text == m_keptAsIs)
        return std::nullopt;
    // Straight quotes that don't read back, in text not kept as is, lead to a question only when
    // the French-quoted version reads back.
    const QString mended = SentenceQuotes::frenchQuotes(text);
    if (!SentenceQuotes::readsBackTheSame(mended))
        return std::nullopt;
    return mended;
}

int SentenceEditing::validate(const QString &text)
{
    const bool modifying = m_mode == Mode::Modify;
    // In New mode row starts at 0, which the range check below always turns into an append.
    int row = modifying ? m_modified : 0;
    if (row < 1 || row >= rows()) {
        // A new sentence goes last; so does a changed one whose row was cut or whose list was
        // replaced meanwhile, rather than being lost or overwriting another sentence.
        row = rows();
        // Example: with 3 sentences rows() is 4, so the row is inserted at model index 3 and
        // numbered "4".
        const int at = m_model.rowCount();
        m_model.insertRows(at, 1);
        m_model.setData(m_model.index(at, SentenceTableModel::NumberColumn), QString::number(row));
        if (modifying)
            m_modified = row;
    }
    m_model.setData(m_model.index(row - 1, SentenceTableModel::SentenceColumn), text);
    m_editing = false;
    // Orders of words the sentence no longer has could never be built.
    const QStringList before = m_model.otherOrders(row - 1);
    // The earlier orders go back through setOtherOrders, which keeps only those still made of the
    // new text's words; the loop then records the ones lost, for droppedOrders.
    setOtherOrders(row, before);
    m_dropped.clear();
    for (const QString &order : before) {
        if (!WordOrder::sameWords(text, order))
            m_dropped.append(order);
    }
    // The blank row of an empty list goes once a sentence is there.
    if (sentence(1).isEmpty() && rows() > 2) {
        // The first sentence added to an empty list lands at grid row 2 behind the blank row;
        // removing that row, renumbering and shifting m_modified returns it as row 1.
        m_model.removeRows(0, 1);
        m_model.renumber();
        forgetRow(1);
        --row;
    }
    return row;
}

bool SentenceEditing::cut()
{
    const int row = m_chosen;
    if (row < 0 || row >= rows())
        return false;
    // With one row left it is blanked rather than removed, keeping the row an empty list shows;
    // its number is cleared here and modify puts it back.
    if (rows() > 2 && row > 0) {
        m_model.removeRows(row - 1, 1);
        m_model.renumber();
        // Cutting the row being changed ends its change.
        forgetRow(row);
    } else {
        m_model.setData(m_model.index(0, SentenceTableModel::NumberColumn), QString());
        m_model.setData(m_model.index(0, SentenceTableModel::SentenceColumn), QString());
        m_model.setOtherOrders(0, {});
    }
    return true;
}

QStringList SentenceEditing::otherOrders(int row) const
{
    return m_model.otherOrders(row - 1);
}

QString SentenceEditing::otherOrdersRefusal(int row, const QStringList &orders) const
{
    for (const QString &order : orders) {
        // Blank orders are skipped, as setOtherOrders leaves them out anyway.
        if (SentenceFile::trimSpaces(order).isEmpty())
            continue;
        const QString why = WordOrder::refusal(sentence(row), order);
        if (!why.isEmpty())
            return why;
    }
    return {};
}

QStringList SentenceEditing::setOtherOrders(int row, const QStringList &orders)
{
    if (row < 1 || row >= rows())
        return {};
    const QString own = sentence(row);
    QStringList kept;
    for (const QString &order : orders) {
        const QStringList words = WordOrder::words(order);
        const QString single = words.join(QLatin1Char(' '));
        // An order is kept only when made of the sentence's words, not in the sentence's own
        // order, and not a repeat once its spaces are made single.
        if (!words.isEmpty() && WordOrder::sameWords(own, single)
            && words != WordOrder::words(own) && !kept.contains(single))
            kept.append(single);
    }
    // Writes only on a change, so no tooltip dataChanged is emitted for nothing.
    if (kept != m_model.otherOrders(row - 1))
        m_model.setOtherOrders(row - 1, kept);
    return kept;
}

void SentenceEditing::forgetRow(int removed)
{
    // Keeps m_modified on the same sentence: cutting row 2 while row 5 is changed leaves it at 4,
    // and cutting row 5 itself sets it to 0.
    if (removed == m_modified)
        m_modified = 0;
    else if (removed < m_modified)
        --m_modified;
}

void SentenceEditing::loaded(const QList<SentenceFile::Record> &records)
{
    m_model.setRecords(records);
    // Read back from the model rather than kept from `records`, so an empty file compares equal to
    // the single blank row the model then holds.
    m_savedList = m_model.records();
    // The row being changed belonged to the list that is gone.
    m_modified = 0;
}

bool SentenceEditing::hasPendingText(const QString &boxText) const
{
    // A closed edit box never counts; line breaks alone don't either, as the box text is flattened
    // to one line first.
    return m_editing && oneLine(boxText) != m_startText;
}

bool SentenceEditing::hasUnsavedChanges(const QString &boxText) const
{
    return m_model.records() != m_savedList || hasPendingText(boxText);
}
