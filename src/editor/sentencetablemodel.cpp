/*
 * Holds the editor's sentences as a two-column Qt table model, a number and a sentence per row,
 * each row also carrying the sentence's accepted other orders. It starts with one blank row, and
 * setRecords leaves one blank row for an empty list. Numbers are plain strings that callers set;
 * renumber and setRecords rewrite them from position. records and setRecords convert to and from
 * SentenceFile::Record, and each change emits the matching model signal so attached views refresh.
 */
#include "sentencetablemodel.h"

#include "common/displaytext.h"


const QString SentenceTableModel::HeaderNumber = QStringLiteral("N°");
const QString SentenceTableModel::HeaderSentence = QStringLiteral("Liste des phrases :");

SentenceTableModel::SentenceTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(1)
{
}

int SentenceTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SentenceTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SentenceTableModel::data(const QModelIndex &index, int role) const
{
    // isValid rules out negative rows; the upper bound is checked against the vector.
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // Display shortens the sentence through displayText to ShownLength; EditRole below gives
        // it whole, which is what SentenceEditing reads.
        return index.column() == NumberColumn ? row.number : displayText(row.sentence, ShownLength);
    case Qt::EditRole:
        return index.column() == NumberColumn ? row.number : row.sentence;
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (index.column() != SentenceColumn || row.otherOrders.isEmpty())
            return {};
        // One other order per line after a heading; a sentence with none gets no tooltip.
        return QStringLiteral("Autres ordres acceptés :\n") + row.otherOrders.join(QLatin1Char('\n'));
    default:
        return {};
    }
}

QVariant SentenceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? HeaderNumber : HeaderSentence;
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags SentenceTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Not editable in place: text changes arrive through setData.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool SentenceTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= int(m_rows.size())
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    Row &row = m_rows[size_t(index.row())];
    (index.column() == NumberColumn ? row.number : row.sentence) = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool SentenceTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > int(m_rows.size()) || count < 1)
        return false;
    beginInsertRows({}, row, row + count - 1);
    // New rows are blank, number included; the caller sets the number.
    m_rows.insert(m_rows.begin() + row, size_t(count), Row{});
    endInsertRows();
    return true;
}

bool SentenceTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > int(m_rows.size()))
        return false;
    beginRemoveRows({}, row, row + count - 1);
    // Numbers of later rows stay as they were until renumber is called.
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

void SentenceTableModel::renumber()
{
    if (m_rows.empty())
        return;
    // Numbers count from 1 by position.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].number = QString::number(i + 1);
    emit dataChanged(index(0, NumberColumn), index(int(m_rows.size()) - 1, NumberColumn),
                     {Qt::DisplayRole, Qt::EditRole});
}

void SentenceTableModel::setSentences(const QStringList &sentences)
{
    QList<SentenceFile::Record> records;
    records.reserve(sentences.size());
    for (const QString &s : sentences)
        records.append(SentenceFile::Record{s, {}});
    setRecords(records);
}

void SentenceTableModel::setRecords(const QList<SentenceFile::Record> &records)
{
    beginResetModel();
    m_rows.clear();
    if (records.isEmpty()) {
        // An empty list still gets one blank, unnumbered row.
        m_rows.emplace_back();
    } else {
        m_rows.reserve(size_t(records.size()));
        for (qsizetype i = 0; i < records.size(); ++i)
            m_rows.push_back(
                Row{QString::number(i + 1), records[i].sentence, records[i].otherOrders});
    }
    endResetModel();
}

QList<SentenceFile::Record> SentenceTableModel::records() const
{
    QList<SentenceFile::Record> list;
    list.reserve(qsizetype(m_rows.size()));
    // Every row is returned, so the blank row of an empty list comes back as one empty record.
    for (const Row &r : m_rows)
        list.append(SentenceFile::Record{r.sentence, r.otherOrders});
    return list;
}

QStringList SentenceTableModel::otherOrders(int row) const
{
    // Out-of-range rows give an empty list, so SentenceEditing::otherOrders for header row 0
    // (model row -1) gets none.
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].otherOrders : QStringList();
}

void SentenceTableModel::setOtherOrders(int row, const QStringList &orders)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_rows[size_t(row)].otherOrders = orders;
    const QModelIndex cell = index(row, SentenceColumn);
    // Only the tooltip role changes; the shown text stays the same.
    emit dataChanged(cell, cell, {Qt::ToolTipRole});
}

QStringList SentenceTableModel::sentences() const
{
    QStringList list;
    list.reserve(qsizetype(m_rows.size()));
    for (const Row &r : m_rows)
        list.append(r.sentence);
    return list;
}

#include "moc_sentencetablemodel.cpp"
