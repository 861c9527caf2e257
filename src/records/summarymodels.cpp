/*
 * Four table models show the summary: exercises, pupils' figures, sentence or pupil plays, and
 * wrong words, each holding a vector that its setter replaces whole between beginResetModel() and
 * endResetModel(). Each gives display text, tooltips and alignment, figures right-aligned; the
 * first three also give raw values under Qt::UserRole, with -1 for a missing mark or average. On
 * screen a figure column's header breaks at its first space, while SummaryTables::ExportHeaderRole
 * gives the title on one line. SummaryTables::toCsv writes any of these models as CSV from those
 * export headers and the display text.
 */
#include "summarymodels.h"

#include "recordtext.h"

#include "common/csv.h"

namespace {
// Indexed by Column, so the entries must follow the order of ExerciseTableModel's Column enum.
const QString ExerciseHeaders[ExerciseTableModel::ColumnCount] = {
    QStringLiteral("Date et heure"),      QStringLiteral("Élève"),
    QStringLiteral("Fichier de phrases"), QStringLiteral("Phrases jouées"),
    QStringLiteral("Mots mal placés"),    QStringLiteral("Mots bleus"),
    QStringLiteral("Phrases hors temps"), QStringLiteral("Note sur 20"),
    QStringLiteral("Temps passé"),        QStringLiteral("Écoutes")};

// Indexed by PupilTableModel's Column values, in their order.
const QString PupilHeaders[PupilTableModel::ColumnCount] = {
    QStringLiteral("Élève"),          QStringLiteral("Exercices"),
    QStringLiteral("Phrases jouées"), QStringLiteral("Moyenne sur 20"),
    QStringLiteral("Dernière note"),  QStringLiteral("Tendance"),
    QStringLiteral("Temps passé"),    QStringLiteral("Dernier jour"),
    QStringLiteral("Liste")};

// The name column's header is empty here: headerData() chooses it from m_names.
const QString PlayHeaders[PlayTableModel::ColumnCount] = {
    QString(),                       QStringLiteral("Fois jouée"),
    QStringLiteral("Mots mal placés par fois"), QStringLiteral("Hors temps"),
    QStringLiteral("Mots bleus"),    QStringLiteral("Écoutes")};

// Shown in place of an empty pupil's name; the raw name under Qt::UserRole stays empty.
const QString NoName = QStringLiteral("(sans nom)");

// A figure's header on two lines in the window, so that its column stays narrow.
QString twoLines(QString text)
{
    // Only the first space is broken, so "Mots mal placés" becomes "Mots", then "mal placés"; a
    // leading space or none leaves the text as it is.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space > 0)
        text[space] = QLatin1Char('\n');
    return text;
}

// Any role but these two gives an invalid QVariant, which the callers take as a cue to fall back
// to QAbstractTableModel::headerData().
QVariant header(const QString &text, bool figure, int role)
{
    if (role == Qt::DisplayRole)
        return figure ? twoLines(text) : text;
    if (role == SummaryTables::ExportHeaderRole)
        return text;
    return {};
}

QVariant alignment(bool right)
{
    // Vertically centred either way, so left and right cells line up in a row.
    return QVariant::fromValue(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}
}

ExerciseTableModel::ExerciseTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int ExerciseTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_exercises.size());
}

int ExerciseTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ExerciseTableModel::title(Column column, bool shown)
{
    const QString &text = ExerciseHeaders[column];
    // Relies on every column from SentencesColumn on being a figure, as the enum orders them.
    return shown && column >= SentencesColumn ? twoLines(text) : text;
}

QString ExerciseTableModel::cellText(int row, int column) const
{
    // Bounds are checked here, so a caller such as CSV export gets an empty text out of range.
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return {};
    return text(m_exercises[std::size_t(row)], Column(column));
}

QString ExerciseTableModel::text(const ExerciseSummary &e, Column column)
{
    switch (column) {
    case DateColumn:
        return RecordText::dayAndTime(e.start);
    case PupilColumn:
        return e.pupil;
    case SentenceFileColumn:
        return e.sentenceFile;
    case SentencesColumn:
        return QString::number(e.sentencesPlayed);
    case WrongDropsColumn:
        return QString::number(e.wrongDrops);
    case HintsColumn:
        return QString::number(e.hints);
    case TimedOutColumn:
        return QString::number(e.timedOut);
    case ListensColumn:
        return QString::number(e.listens);
    case MarkColumn:
        // No mark means an unfinished exercise: the cell stays empty and the tooltip explains it.
        return e.mark ? RecordText::mark(*e.mark) : QString();
    case TimeSpentColumn:
        // Hours, minutes and seconds: 3725 seconds show as "01:02:05".
        return Summary::duration(e.timeSpent());
    // Not a real column; falls through to the empty text.
    case ColumnCount:
        break;
    }
    return {};
}

QVariant ExerciseTableModel::data(const QModelIndex &index, int role) const
{
    // Only the row is checked here: the column is checked in cellText, and the role switches
    // return nothing for an unknown one.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ExerciseSummary &e = m_exercises[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::ToolTipRole:
        if (index.column() == MarkColumn && !e.mark)
            return QStringLiteral("Exercice non terminé");
        if (index.column() == SentenceFileColumn)
            return e.sentenceFile;
        return {};
    // Raw values, so figures compare as numbers rather than text; an absent mark gives -1, below
    // any real mark.
    case Qt::UserRole:
        switch (index.column()) {
        case DateColumn:
            return e.start;
        case SentencesColumn:
            return e.sentencesPlayed;
        case WrongDropsColumn:
            return e.wrongDrops;
        case HintsColumn:
            return e.hints;
        case TimedOutColumn:
            return e.timedOut;
        case ListensColumn:
            return e.listens;
        case MarkColumn:
            return e.mark ? *e.mark : -1;
        case TimeSpentColumn:
            return e.timeSpent();
        }
        // Pupil and sentence file have no raw value and fall back to their text.
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return alignment(index.column() >= SentencesColumn);
    }
    return {};
}

QVariant ExerciseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount) {
        // The export title stays on one line; every other role and orientation goes to the base
        // class.
        if (role == Qt::DisplayRole || role == SummaryTables::ExportHeaderRole)
            return title(Column(section), role == Qt::DisplayRole);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ExerciseTableModel::setExercises(std::vector<ExerciseSummary> exercises)
{
    beginResetModel();
    m_exercises = std::move(exercises);
    endResetModel();
}

QByteArray ExerciseTableModel::toCsv() const
{
    // Exports through the shared helper, which takes each header from ExportHeaderRole.
    return SummaryTables::toCsv(*this);
}

PupilTableModel::PupilTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int PupilTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pupils.size());
}

int PupilTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString PupilTableModel::cellText(int row, int column) const
{
    // The column is not checked: an unknown one reaches no case and gives the empty text.
    if (row < 0 || row >= rowCount())
        return {};
    const PupilFigures &p = m_pupils[std::size_t(row)];
    switch (column) {
    case PupilColumn:
        return p.pupil.isEmpty() ? NoName : p.pupil;
    case ExercisesColumn:
        return QString::number(p.exercises);
    case SentencesColumn:
        return QString::number(p.sentences);
    case AverageColumn:
        // No average or last mark shows as an empty cell.
        return p.average ? RecordText::average(*p.average) : QString();
    case LastMarkColumn:
        return p.lastMark ? RecordText::mark(*p.lastMark) : QString();
    case TrendColumn:
        switch (p.trend) {
        case Trend::Up:
            return QStringLiteral("↗ hausse");
        case Trend::Steady:
            return QStringLiteral("→ stable");
        case Trend::Down:
            return QStringLiteral("↘ baisse");
        case Trend::Unknown:
            return QString();
        }
        return {};
    case TimeSpentColumn:
        return Summary::duration(p.timeSpent);
    case LastDayColumn:
        return RecordText::day(p.lastDay);
    case ListColumn:
        // value() gives an empty text for a pupil with no list, the empty name included.
        return m_lists.value(p.pupil);
    }
    return {};
}

QVariant PupilTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PupilFigures &p = m_pupils[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::ToolTipRole:
        // An unknown trend gets its own explanation; any other trend cites the number of marks
        // behind it.
        if (index.column() == TrendColumn && p.trend == Trend::Unknown)
            return QStringLiteral("Moins de trois notes sur cette période");
        if (index.column() == TrendColumn)
            return QStringLiteral("D'après les %1 notes de la période").arg(p.marks);
        if (index.column() == PupilColumn)
            return QStringLiteral("Double-cliquez pour voir ses exercices");
        return {};
    case Qt::UserRole:
        switch (index.column()) {
        case PupilColumn:
            return p.pupil;
        case ExercisesColumn:
            return p.exercises;
        case SentencesColumn:
            return p.sentences;
        case AverageColumn:
            // -1.0 and -1 stand for no average and no mark, below any real one; the trend is its
            // enum value and the day its Julian day number.
            return p.average ? *p.average : -1.0;
        case LastMarkColumn:
            return p.lastMark ? *p.lastMark : -1;
        case TrendColumn:
            return int(p.trend);
        case TimeSpentColumn:
            return p.timeSpent;
        case LastDayColumn:
            return p.lastDay.toJulianDay();
        case ListColumn:
            return m_lists.value(p.pupil);
        }
        return {};
    case Qt::TextAlignmentRole:
        // Name, trend and list are text and go left; every other column is a figure and goes
        // right.
        return alignment(index.column() != PupilColumn && index.column() != TrendColumn
                         && index.column() != ListColumn);
    }
    return {};
}

QVariant PupilTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount) {
        // The same three text columns keep their header on one line; the figures' headers break at
        // their first space.
        const QVariant text = header(PupilHeaders[section],
                                     section != PupilColumn && section != TrendColumn && section != ListColumn, role);
        if (text.isValid())
            return text;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Resets the whole model, since any row's list cell may change.
void PupilTableModel::setLists(QHash<QString, QString> lists)
{
    beginResetModel();
    m_lists = std::move(lists);
    endResetModel();
}

void PupilTableModel::setPupils(std::vector<PupilFigures> pupils)
{
    beginResetModel();
    m_pupils = std::move(pupils);
    endResetModel();
}

PlayTableModel::PlayTableModel(Names names, QObject *parent)
    : QAbstractTableModel(parent)
    , m_names(names)
{
}

int PlayTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_figures.size());
}

int PlayTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString PlayTableModel::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const PlayFigures &f = m_figures[std::size_t(row)];
    switch (column) {
    case NameColumn:
        return f.name.isEmpty() && m_names == Names::Pupils ? NoName : f.name;
    case PlayedColumn:
        return QString::number(f.played);
    case AverageWrongColumn:
        // The average comes from PlayFigures itself, and its raw value under Qt::UserRole is the
        // same number.
        return RecordText::average(f.averageWrongDrops());
    case TimedOutColumn:
        return QString::number(f.timedOut);
    case HintsColumn:
        return QString::number(f.hints);
    case ListensColumn:
        return QString::number(f.listens);
    }
    return {};
}

QVariant PlayTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PlayFigures &f = m_figures[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::ToolTipRole:
        // Sentences may be long, so the tooltip repeats the whole text before the double-click
        // hint.
        if (index.column() == NameColumn && m_names == Names::Sentences)
            return f.name + QStringLiteral("\nDouble-cliquez pour voir qui a eu du mal");
        return {};
    case Qt::UserRole:
        switch (index.column()) {
        case NameColumn:
            return f.name;
        case PlayedColumn:
            return f.played;
        case AverageWrongColumn:
            return f.averageWrongDrops();
        case TimedOutColumn:
            return f.timedOut;
        case HintsColumn:
            return f.hints;
        case ListensColumn:
            return f.listens;
        }
        return {};
    case Qt::TextAlignmentRole:
        return alignment(index.column() != NameColumn);
    }
    return {};
}

QVariant PlayTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount) {
        // The first header follows what the rows name, sentences or pupils; every other header
        // comes from PlayHeaders.
        const QString name = m_names == Names::Sentences ? QStringLiteral("Phrase") : QStringLiteral("Élève");
        const QVariant text = header(section == NameColumn ? name : PlayHeaders[section], section != NameColumn, role);
        if (text.isValid())
            return text;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PlayTableModel::setFigures(std::vector<PlayFigures> figures)
{
    beginResetModel();
    m_figures = std::move(figures);
    endResetModel();
}

WrongWordModel::WrongWordModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int WrongWordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_counts.size());
}

int WrongWordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WrongWordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const WrongWordCount &w = m_counts[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case DroppedColumn:
            return w.dropped;
        case CountColumn:
            return QString::number(w.count);
        case ExpectedColumn:
            // An unknown expected word shows as "?", explained by the tooltip.
            return w.expected.isEmpty() ? QStringLiteral("?") : w.expected;
        }
    } else if (role == Qt::ToolTipRole && index.column() == ExpectedColumn && w.expected.isEmpty()) {
        return QStringLiteral("La phrase s'est terminée avant que le bon mot soit placé.");
    } else if (role == Qt::TextAlignmentRole) {
        // Only the count is a figure; both words stay left.
        return alignment(index.column() == CountColumn);
    }
    return {};
}

QVariant WrongWordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString headers[ColumnCount] = {QStringLiteral("Mot mal placé"), QStringLiteral("Fois"),
                                                 QStringLiteral("Mot attendu")};
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount) {
        // No header here is broken on two lines.
        const QVariant text = header(headers[section], false, role);
        if (text.isValid())
            return text;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void WrongWordModel::setCounts(std::vector<WrongWordCount> counts)
{
    beginResetModel();
    m_counts = std::move(counts);
    endResetModel();
}

namespace SummaryTables {
QByteArray toCsv(const QAbstractItemModel &model, std::vector<int> columns)
{
    QString out;
    QStringList row;
    // No columns given means every column of the model, in order.
    if (columns.empty()) {
        for (int c = 0; c < model.columnCount(); ++c)
            columns.push_back(c);
    }
    for (int c : columns) {
        QString text = model.headerData(c, Qt::Horizontal, ExportHeaderRole).toString();
        if (text.isEmpty())
            text = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
        row.append(text);
    }
    Csv::appendRow(out, row);
    for (int r = 0; r < model.rowCount(); ++r) {
        row.clear();
        for (int c : columns)
            row.append(model.data(model.index(r, c), Qt::DisplayRole).toString());
        Csv::appendRow(out, row);
    }
    // The byte order mark comes before the UTF-8 text.
    return QByteArray(Csv::ByteOrderMark) + out.toUtf8();
}
}

#include "moc_summarymodels.cpp"
