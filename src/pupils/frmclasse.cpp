/*
 * The class window: one table row for each name of the class file or of the records, with buttons
 * to add, import, rename, change picture or list, take out or delete data. Each class change reads
 * the file afresh through Actualiser, edits a copy of the Classroom and goes through save, which
 * asks before replacing a version saved elsewhere and then reloads. Renames and deletions in the
 * record files run as a Change, one step per tick of a zero-interval timer under a progress
 * dialog, and the window will not close while one is under way. Questions are opened without
 * blocking and answered through their signals.
 */
#include "frmclasse.h"

#include "namelist.h"
#include "pictures.h"

#include "common/safefile.h"
#include "platform/filechooser.h"
#include "platform/messageboxes.h"
#include "records/classlist.h"
#include "records/recordwriter.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace {
const QString Title = QStringLiteral("La classe");
const QString SettingsList = QStringLiteral("Liste de « Paramètres »");

// One gives the singular; any other count, zero included, gives the plural with French digit
// grouping, as in "1 234 lignes".
QString count(qint64 n, const QString &one, const QString &many)
{
    return n == 1 ? QStringLiteral("1 %1").arg(one)
                  : QStringLiteral("%1 %2").arg(QLocale(QLocale::French).toString(n), many);
}

QString lines(qint64 n)
{
    return count(n, QStringLiteral("ligne"), QStringLiteral("lignes"));
}

QString files(qint64 n)
{
    return count(n, QStringLiteral("fichier"), QStringLiteral("fichiers"));
}

// When files still hold the pupil's lines, each failure is listed under the message, one bullet
// per line.
QString reportOf(const QString &done, const ClassList::Change &change)
{
    if (change.failures.isEmpty())
        return done;
    QString text = done + QStringLiteral("\n\nLes lignes de l'élève restent dans ces fichiers :");
    for (const QString &failure : change.failures)
        text += QStringLiteral("\n• ") + failure;
    return text;
}
}

// A pupil of the class or of the records.
struct ClassRow {
    QString name;
    QString picture;     // empty: not in the class
    QString list;
    qint64 lines = 0;    // lines of the records under this name
    // True for rows from the class file; rows found only in the records have no picture and no
    // list.
    bool inClass = false;
};

// The pupils of the class and of the records, one row each.
class ClassTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    using Row = ClassRow;
    // The enum's values are the column indexes, and headerData's titles follow the same order.
    enum Column { PictureColumn, NameColumn, ListColumn, LinesColumn, ColumnCount };

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: no index has children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const Row &r = m_rows[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case PictureColumn:
                return r.picture;
            case NameColumn:
                return r.name;
            case ListColumn:
                // A row outside the class says so in the list column; an empty list shows the name
                // of the Paramètres list.
                return !r.inClass ? QStringLiteral("pas dans la classe") : r.list.isEmpty() ? SettingsList : r.list;
            case LinesColumn:
                // French grouping here too, right-aligned by TextAlignmentRole.
                return QLocale(QLocale::French).toString(r.lines);
            }
            break;
        case Qt::ToolTipRole:
            if (index.column() == PictureColumn)
                return Pictures::nameOf(r.picture);
            break;
        case Qt::FontRole:
            if (index.column() == PictureColumn) {
                QFont font(QStringLiteral("Noto Color Emoji"));
                font.setPixelSize(22);
                return font;
            }
            break;
        case Qt::ForegroundRole:
            if (!r.inClass && index.column() == ListColumn)
                return QColor(0x70, 0x70, 0x70);
            break;
        case Qt::TextAlignmentRole:
            if (index.column() == LinesColumn)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            if (index.column() == PictureColumn)
                return QVariant(Qt::AlignCenter);
            break;
        default:
            break;
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const QString titles[] = {QStringLiteral("Image"), QStringLiteral("Élève"), QStringLiteral("Liste"),
                                         QStringLiteral("Lignes des journaux")};
        return titles[section];
    }
    void setRows(std::vector<Row> rows)
    {
        // A reset drops the selection, which is why Actualiser keeps the chosen name beforehand
        // and chooses it again afterwards.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<Row> &rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

frmClasse::frmClasse(RecordWriter &records, MessageBoxes &messages, FileChooser &files, QStringList lists,
                     QWidget *parent)
    : QDialog(parent)
    , m_records(records)
    , m_messages(messages)
    , m_files(files)
    , m_lists(std::move(lists))
{
    setObjectName(QStringLiteral("frmClasse"));
    setWindowTitle(Title);

    m_model = new ClassTableModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("listeEleves"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    // Rows 30 pixels high leave room for the 22-pixel emoji font of the picture column.
    m_list->verticalHeader()->setDefaultSectionSize(30);
    m_list->horizontalHeader()->setSectionResizeMode(ClassTableModel::PictureColumn, QHeaderView::Fixed);
    m_list->setColumnWidth(ClassTableModel::PictureColumn, 52);
    m_list->horizontalHeader()->setSectionResizeMode(ClassTableModel::NameColumn, QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setSectionResizeMode(ClassTableModel::ListColumn, QHeaderView::Stretch);
    m_list->horizontalHeader()->setSectionResizeMode(ClassTableModel::LinesColumn, QHeaderView::ResizeToContents);
    m_list->setAlternatingRowColors(true);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmClasse::updateButtons);
    // Activating a row, by double-click or Enter, opens the list choice.
    connect(m_list, &QAbstractItemView::activated, this, &frmClasse::Liste_Click);

    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setWordWrap(true);
    m_notes->setStyleSheet(QStringLiteral("color: #8a4b00;"));

    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // No button takes Enter just for having focus; Enter goes to Fermer, the one default.
        b->setAutoDefault(false);
        return b;
    };
    auto *add = button(QStringLiteral("&Ajouter…"), "Ajouter");
    auto *import = button(QStringLiteral("&Importer…"), "Importer");
    import->setToolTip(QStringLiteral("Un fichier texte, un prénom par ligne, ou un fichier CSV dont la "
                                      "première colonne est le prénom."));
    m_rename = button(QStringLiteral("&Renommer…"), "Renommer");
    m_picture = button(QStringLiteral("I&mage…"), "Image");
    m_chooseList = button(QStringLiteral("&Liste…"), "Liste");
    m_takeOut = button(QStringLiteral("Re&tirer de la classe"), "Retirer");
    m_delete = button(QStringLiteral("&Supprimer les données…"), "Supprimer");
    auto *close = button(QStringLiteral("&Fermer"), "Fermer");
    close->setDefault(true);
    connect(add, &QPushButton::clicked, this, &frmClasse::Ajouter_Click);
    // Lambdas, because these handlers return a value.
    connect(import, &QPushButton::clicked, this, [this] { Importer_Click(); });
    connect(m_rename, &QPushButton::clicked, this, &frmClasse::Renommer_Click);
    connect(m_picture, &QPushButton::clicked, this, &frmClasse::Image_Click);
    connect(m_chooseList, &QPushButton::clicked, this, &frmClasse::Liste_Click);
    connect(m_takeOut, &QPushButton::clicked, this, [this] { Retirer_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Supprimer_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *first = new QHBoxLayout;
    for (QPushButton *b : {add, import, m_rename, m_picture, m_chooseList})
        first->addWidget(b);
    first->addStretch(1);
    auto *second = new QHBoxLayout;
    second->addWidget(m_takeOut);
    second->addWidget(m_delete);
    second->addStretch(1);
    second->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_notes);
    layout->addWidget(m_list, 1);
    layout->addLayout(first);
    layout->addLayout(second);
    resize(620, 440);

    // A zero interval runs one step per pass of the event loop, so the window keeps repainting
    // between files.
    m_nextFile.setInterval(0);
    connect(&m_nextFile, &QTimer::timeout, this, &frmClasse::nextFile);
    Actualiser();
}

void frmClasse::Actualiser()
{
    // Kept before the model is reset, so the same pupil can be chosen again afterwards.
    const std::optional<ClassRow> was = chosen();
    const QString folder = m_records.folder();
    const ClassFile::Read read = ClassFile::read(folder);
    // The Classroom gives pictures to pupils missing one, in memory only; the file changes only on
    // a save.
    m_class = Classroom(read.pupils);
    // Kept for the next save, which refuses to overwrite a file changed since this read.
    m_stamp = read.stamp;
    // The lines still on their way to the disk are counted too.
    m_records.flush();
    const ClassList::Pupils recorded = ClassList::pupils(folder);

    std::vector<ClassRow> rows;
    for (const Pupil &p : m_class.pupils())
        rows.push_back({p.name, p.picture, p.list, 0, true});
    for (const ClassList::Pupil &p : recorded.pupils) {
        // Names are matched exactly here: a records name that differs from a class name only in
        // letter case gets a row of its own.
        const auto found = std::find_if(rows.begin(), rows.end(), [&p](const ClassRow &r) { return r.name == p.name; });
        if (found != rows.end())
            found->lines = p.lines;
        else
            rows.push_back({p.name, QString(), QString(), p.lines, false});
    }
    // The same order Classroom keeps, so class and records names mix alphabetically.
    std::sort(rows.begin(), rows.end(), [](const ClassRow &a, const ClassRow &b) { return Classroom::before(a.name, b.name); });
    m_model->setRows(std::move(rows));

    QStringList notes = read.problems;
    // The hint is shown only when nothing went wrong, since an unreadable file already explains an
    // empty class.
    if (m_class.isEmpty() && read.problems.isEmpty())
        notes.append(QStringLiteral("Aucun élève dans la classe : ajoutez-les, ou importez leur liste. Sans "
                                    "classe, « Commencer » lance l'exercice sans demander qui joue."));
    notes.append(recorded.notes);
    m_fileProblems = notes;
    m_notes->setText(notes.join(QLatin1Char('\n')));
    m_notes->setVisible(!notes.isEmpty());
    // choosePupil updates the buttons itself; when there was no choice, or the pupil is gone, they
    // are updated here.
    if (!was || !choosePupil(was->name))
        updateButtons();
}

QString frmClasse::notes() const
{
    return m_notes->text();
}

QStringList frmClasse::pupils() const
{
    QStringList names;
    for (const ClassRow &r : m_model->rows())
        names.append(r.name);
    return names;
}

bool frmClasse::choosePupil(const QString &name)
{
    // pupils() follows the model's rows, so a name's index is its row.
    const int row = int(pupils().indexOf(name));
    if (row < 0)
        return false;
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
    updateButtons();
    return true;
}

std::optional<ClassRow> frmClasse::chosen() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // A selection beyond the model's rows counts as no choice.
    if (rows.isEmpty() || rows.first().row() >= int(m_model->rows().size()))
        return std::nullopt;
    return m_model->rows()[std::size_t(rows.first().row())];
}

void frmClasse::updateButtons()
{
    const std::optional<ClassRow> row = chosen();
    const QString none = QStringLiteral("Choisissez d'abord un élève dans la liste.");
    const QString outside = QStringLiteral("Cet élève n'est pas dans la classe : ajoutez-le d'abord.");
    // Rename and data deletion also work for names found only in the records, but not while a
    // change is under way; the other buttons need a pupil of the class.
    for (QPushButton *b : {m_rename, m_delete}) {
        b->setEnabled(row.has_value() && !isChanging());
        b->setToolTip(row ? QString() : none);
    }
    for (QPushButton *b : {m_picture, m_chooseList, m_takeOut}) {
        b->setEnabled(row && row->inClass);
        b->setToolTip(!row ? none : row->inClass ? QString() : outside);
    }
}

void frmClasse::tell(const QString &text)
{
    m_messages.tell(this, MessageBoxes::Information, Title, text);
}

bool frmClasse::save(const Classroom &changed)
{
    QString error;
    const QString folder = m_records.folder();
    // m_stamp is both the stamp compared and where the new one goes; save compares first and
    // writes savedAs only on success.
    ClassFile::Saved saved = ClassFile::save(folder, changed.pupils(), m_stamp, false, &error, &m_stamp);
    if (saved == ClassFile::Saved::ChangedMeanwhile) {
        const auto answer = m_messages.ask(
            this, MessageBoxes::Question, Title,
            QStringLiteral("La classe a été enregistrée entre-temps sur un autre ordinateur.\n\n"
                           "Oui : garder votre modification, qui remplace cette version.\n"
                           "Non : reprendre la classe telle qu'elle a été enregistrée."),
            MessageBoxes::Yes | MessageBoxes::No, MessageBoxes::No);
        // Yes saves again with replace set; No keeps ChangedMeanwhile, and the reload below shows
        // the other computer's version.
        saved = answer == MessageBoxes::Yes
                    ? ClassFile::save(folder, changed.pupils(), m_stamp, true, &error, &m_stamp)
                    : ClassFile::Saved::ChangedMeanwhile;
    }
    if (saved == ClassFile::Saved::Failed)
        m_messages.tell(this, MessageBoxes::Warning, Title,
                        QStringLiteral("La classe n'a pas pu être enregistrée. %1").arg(error));
    const bool done = saved == ClassFile::Saved::Done;
    // Reloads whatever the outcome: the saved class on success, the file as it is now after No or
    // a failure.
    Actualiser();
    // classChanged is sent only when the file was written.
    if (done)
        emit classChanged();
    return done;
}

void frmClasse::Ajouter_Click()
{
    // While the last question is still on screen it is raised instead of a second being opened.
    if (m_ask && m_ask->isVisible()) {
        m_ask->raise();
        return;
    }
    auto *ask = new QInputDialog(this);
    m_ask = ask;
    ask->setObjectName(QStringLiteral("nouvelEleve"));
    // The dialog deletes itself once closed.
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowTitle(QStringLiteral("Ajouter un élève"));
    ask->setLabelText(QStringLiteral("Prénom du nouvel élève :"));
    // A pupil of the records only is proposed: most classes begin with the names already played.
    if (const std::optional<ClassRow> row = chosen(); row && !row->inClass)
        ask->setTextValue(row->name);
    ask->setOkButtonText(QStringLiteral("Ajouter"));
    ask->setCancelButtonText(QStringLiteral("Annuler"));
    // textValueSelected is sent only on OK, so Annuler changes nothing.
    connect(ask, &QInputDialog::textValueSelected, this, [this](const QString &name) { ajouter(name); });
    ask->open();
}

bool frmClasse::ajouter(const QString &name)
{
    // The file is read again first, so the check and the save work from the class as it is now,
    // including pupils another computer added.
    Actualiser();
    Classroom changed = m_class;
    const Classroom::NameProblem problem = changed.check(name);
    if (problem != Classroom::NameProblem::None) {
        m_messages.tell(this, MessageBoxes::Warning, Title, Classroom::problemText(problem, name));
        return false;
    }
    changed.add(name);
    if (!save(changed))
        return false;
    // The stored name is the cleaned one, so that is the one to choose.
    choosePupil(Classroom::cleanName(name));
    return true;
}

int frmClasse::Importer_Click()
{
    FileChooser::Request request;
    request.title = QStringLiteral("Importer une liste d'élèves");
    request.filters = {QStringLiteral("Listes d'élèves (*.txt *.csv)"), QStringLiteral("Tous les fichiers (*)")};
    request.mustExist = true;
    const std::optional<QString> path = m_files.choose(this, request);
    if (!path || path->trimmed().isEmpty())
        return 0;
    QString error;
    // Lists are read up to 1 MiB.
    const std::optional<QByteArray> bytes = SafeFile::read(*path, 1024 * 1024, &error);
    if (!bytes) {
        m_messages.tell(this, MessageBoxes::Warning, Title,
                        QStringLiteral("La liste n'a pas pu être lue. %1").arg(error));
        return 0;
    }
    const QStringList names = NameList::parse(*bytes, QFileInfo(*path).fileName());
    Actualiser();
    Classroom changed = m_class;
    // addAll skips every name check refuses, so "already" also counts empty, too long or repeated
    // names: 30 names with 27 added reports 3 already there.
    const int added = changed.addAll(names);
    // Nothing is saved when nothing was added; a failed save has already been told and returns 0.
    if (added > 0 && !save(changed))
        return 0;
    const int already = int(names.size()) - added;
    QString text = added == 0 ? QStringLiteral("Aucun élève ajouté.")
                   : added == 1 ? QStringLiteral("1 élève ajouté à la classe.")
                                : QStringLiteral("%1 élèves ajoutés à la classe.").arg(added);
    if (already > 0)
        text += already == 1 ? QStringLiteral(" 1 prénom de la liste y était déjà.")
                             : QStringLiteral(" %1 prénoms de la liste y étaient déjà.").arg(already);
    tell(text);
    return added;
}

void frmClasse::Renommer_Click()
{
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil)
        return;
    if (m_ask && m_ask->isVisible()) {
        m_ask->raise();
        return;
    }
    // Answered later, so that nothing waits inside this handler.
    auto *ask = new QInputDialog(this);
    m_ask = ask;
    ask->setObjectName(QStringLiteral("nouveauNom"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowTitle(QStringLiteral("Renommer un élève"));
    ask->setLabelText(QStringLiteral("Nouveau nom de « %1 » :").arg(pupil->name));
    ask->setTextValue(pupil->name);
    ask->setOkButtonText(QStringLiteral("Renommer"));
    ask->setCancelButtonText(QStringLiteral("Annuler"));
    connect(ask, &QInputDialog::textValueSelected, this, [this](const QString &name) { renommer(name); });
    ask->open();
}

// A rename or a deletion under way through the record files, and what the teacher is told once
// it is done.
struct frmClasse::Change {
    // Works through the record files; its result is read once it has finished.
    ClassList::PupilChange job;
    QString pupil;
    QString name; // the new one; empty for a deletion
    // Set when the new name already had a row, so two names become one pupil.
    bool merges = false;
    // Whether the pupil was in the class, whose file was changed before the records.
    bool inClass = false;

    QString done() const
    {
        const ClassList::Change &c = job.result();
        if (name.isEmpty()) {
            // A deletion reports failure only when nothing was removed and some file failed; any
            // removed line reports the count.
            if (c.lines == 0 && !c.failures.isEmpty())
                return QStringLiteral("Les données de « %1 » n'ont pas pu être supprimées.").arg(pupil);
            return QStringLiteral("Les données de « %1 » ont été supprimées : %2 %3 de %4.")
                .arg(pupil, lines(c.lines), c.lines == 1 ? QStringLiteral("retirée") : QStringLiteral("retirées"),
                     files(c.files));
        }
        // A rename of a class pupil is reported as done even with no line moved, since the class
        // file was already renamed.
        if (c.lines == 0 && !inClass && !c.failures.isEmpty())
            return QStringLiteral("« %1 » n'a pas pu être renommé.").arg(pupil);
        const QString renamed =
            c.lines == 1 ? QStringLiteral("1 ligne renommée") : lines(c.lines) + QStringLiteral(" renommées");
        return merges ? QStringLiteral("« %1 » et « %2 » ne font plus qu'un élève, « %2 » : %3 dans %4.")
                            .arg(pupil, name, renamed, files(c.files))
                      : QStringLiteral("« %1 » s'appelle maintenant « %2 » : %3 dans %4.")
                            .arg(pupil, name, renamed, files(c.files));
    }
};

bool frmClasse::renommer(const QString &newName)
{
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil)
        return false;
    const QString name = Classroom::cleanName(newName);
    // Renaming to the same cleaned name does nothing and says nothing.
    if (name == pupil->name)
        return false;
    // Only a class pupil is excepted; for a records-only pupil, any class name comes back as
    // Taken.
    const Classroom::NameProblem problem = m_class.check(name, pupil->inClass ? pupil->name : QString());
    // A name of the records only may join a pupil of the class (asked below); two pupils of the
    // class never become one here.
    const bool joinsClass = problem == Classroom::NameProblem::Taken && !pupil->inClass;
    if (problem != Classroom::NameProblem::None && !joinsClass) {
        m_messages.tell(this, MessageBoxes::Warning, Title,
                        Classroom::problemText(problem, name) + QStringLiteral(" « %1 » garde son nom.").arg(pupil->name));
        return false;
    }
    // Exact match against every row, class or records, not only the class.
    const bool merges = pupils().contains(name);
    if (merges
        && m_messages.ask(this, MessageBoxes::Question, Title,
                          QStringLiteral("« %1 » est déjà un élève des journaux. Les %2 de « %3 » "
                                         "passeront à « %1 » : les deux noms ne feront plus qu'un "
                                         "élève.\n\nRéunir « %3 » et « %1 » ?")
                              .arg(name, lines(pupil->lines), pupil->name),
                          MessageBoxes::Yes | MessageBoxes::No, MessageBoxes::No)
               != MessageBoxes::Yes)
        return false;

    // The class file is renamed first; if that save fails, the records are left alone.
    if (pupil->inClass) {
        Classroom changed = m_class;
        changed.rename(pupil->name, name);
        if (!save(changed))
            return false;
    }
    // The lines on their way to the disk are renamed with the others.
    m_records.flush();
    // The job is built now but runs a step at a time from the timer, through start.
    start(std::make_unique<Change>(Change{ClassList::PupilChange::renaming(m_records.folder(), pupil->name, name),
                                          pupil->name, name, merges, pupil->inClass}),
          QStringLiteral("« %1 » devient « %2 »…").arg(pupil->name, name));
    return true;
}

// The pictures of the set, each a large button; the one the pupil has is pressed.
class PictureChooser : public QDialog
{
public:
    PictureChooser(const QString &pupil, const QString &current, const QStringList &taken, QWidget *parent)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("choixImage"));
        setWindowTitle(QStringLiteral("Image de %1").arg(pupil));
        auto *grid = new QGridLayout(this);
        grid->setSpacing(4);
        int i = 0;
        for (const Pictures::Picture &p : Pictures::all()) {
            auto *b = new QToolButton(this);
            b->setObjectName(QStringLiteral("image%1").arg(i));
            b->setText(p.emoji);
            QFont font(QStringLiteral("Noto Color Emoji"));
            font.setPixelSize(26);
            b->setFont(font);
            b->setFixedSize(44, 44);
            b->setCheckable(true);
            // The pupil's current picture is shown pressed.
            b->setChecked(p.emoji == current);
            // A picture another pupil has is offered too: the two pupils then swap.
            b->setToolTip(taken.contains(p.emoji) && p.emoji != current
                              ? QStringLiteral("%1 (déjà pris : les deux élèves échangeront leur image)").arg(p.name)
                              : p.name);
            b->setAccessibleName(p.name);
            connect(b, &QToolButton::clicked, this, [this, emoji = p.emoji] {
                picked = emoji;
                accept();
            });
            // Ten buttons per row: the 24th picture (i = 23) goes to row 2, column 3.
            grid->addWidget(b, i / 10, i % 10);
            ++i;
        }
    }
    // Empty until a button is clicked; only a click accepts the dialog, so accepted always comes
    // with a picture.
    QString picked;
};

void frmClasse::Image_Click()
{
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil || !pupil->inClass)
        return;
    QStringList taken;
    for (const Pupil &p : m_class.pupils())
        taken.append(p.picture);
    // Every class picture is marked taken, so the tooltip can warn of a swap.
    auto *chooser = new PictureChooser(pupil->name, pupil->picture, taken, this);
    m_ask = chooser;
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QDialog::accepted, this, [this, chooser] { choisirImage(chooser->picked); });
    chooser->open();
}

bool frmClasse::choisirImage(const QString &emoji)
{
    // The pupil is taken from the selection when the answer comes.
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil || !pupil->inClass)
        return false;
    Classroom changed = m_class;
    // setPicture refuses an unknown picture or pupil, and then nothing is saved.
    if (!changed.setPicture(pupil->name, emoji))
        return false;
    return save(changed);
}

void frmClasse::Liste_Click()
{
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil || !pupil->inClass)
        return;
    auto *ask = new QInputDialog(this);
    m_ask = ask;
    ask->setObjectName(QStringLiteral("choixListe"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowTitle(QStringLiteral("Liste de %1").arg(pupil->name));
    ask->setLabelText(QStringLiteral("Liste de phrases de « %1 » :").arg(pupil->name));
    // The first item stands for the empty list; a pupil's list missing from m_lists is added so
    // the current value can still be shown.
    QStringList items{SettingsList};
    items.append(m_lists);
    if (!pupil->list.isEmpty() && !m_lists.contains(pupil->list))
        items.append(pupil->list);
    ask->setComboBoxItems(items);
    ask->setTextValue(pupil->list.isEmpty() ? SettingsList : pupil->list);
    ask->setOkButtonText(QStringLiteral("Choisir"));
    ask->setCancelButtonText(QStringLiteral("Annuler"));
    connect(ask, &QInputDialog::textValueSelected, this,
            [this](const QString &list) { choisirListe(list == SettingsList ? QString() : list); });
    ask->open();
}

bool frmClasse::choisirListe(const QString &list)
{
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil || !pupil->inClass)
        return false;
    Classroom changed = m_class;
    changed.setList(pupil->name, list);
    return save(changed);
}

bool frmClasse::Retirer_Click()
{
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil || !pupil->inClass)
        return false;
    if (m_messages.ask(this, MessageBoxes::Question, Title,
                       QStringLiteral("Retirer « %1 » de la classe ?\n\nSes exercices restent dans les journaux "
                                      "et dans le bilan ; « Supprimer les données… » les efface.")
                           .arg(pupil->name),
                       MessageBoxes::Yes | MessageBoxes::No, MessageBoxes::No)
        != MessageBoxes::Yes)
        return false;
    Classroom changed = m_class;
    // Only the class file changes; the records keep the pupil's lines, as the question says.
    changed.remove(pupil->name);
    return save(changed);
}

bool frmClasse::Supprimer_Click()
{
    const std::optional<ClassRow> pupil = chosen();
    if (!pupil)
        return false;
    if (m_messages.ask(this, MessageBoxes::Warning, Title,
                       QStringLiteral("Supprimer les données de « %1 » ?\n\nSes %2 seront effacées "
                                      "de tous les journaux du dossier%3. Ses exercices ne seront "
                                      "plus dans le bilan, et cela ne peut pas être annulé.")
                           .arg(pupil->name, lines(pupil->lines),
                                pupil->inClass ? QStringLiteral(" et l'élève sera retiré de la classe") : QString()),
                       MessageBoxes::Yes | MessageBoxes::No, MessageBoxes::No)
        != MessageBoxes::Yes)
        return false;
    // The class file changes first; if that fails, the records are left alone.
    if (pupil->inClass) {
        Classroom changed = m_class;
        changed.remove(pupil->name);
        if (!save(changed))
            return false;
    }
    // None of the lines on their way to the disk stays behind.
    m_records.flush();
    start(std::make_unique<Change>(Change{ClassList::PupilChange::removing(m_records.folder(), pupil->name),
                                          pupil->name, QString(), false, pupil->inClass}),
          QStringLiteral("Suppression des données de « %1 »…").arg(pupil->name));
    return true;
}

frmClasse::~frmClasse() = default;

void frmClasse::start(std::unique_ptr<Change> change, const QString &doing)
{
    m_change = std::move(change);
    // The buttons are updated as soon as the change is set.
    updateButtons();
    // Not modal: a modal one would run the event loop inside each step. The buttons wait.
    m_progress = new QProgressDialog(doing, QString(), 0, m_change->job.fileCount(), this);
    m_progress->setObjectName(QStringLiteral("avancement"));
    m_progress->setWindowTitle(Title);
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    // No cancel button: a change once started runs to its end.
    m_progress->setCancelButton(nullptr);
    // Short changes finish before the dialog would show.
    m_progress->setMinimumDuration(400);
    // The dialog is closed by finish, not when it reaches its maximum.
    m_progress->setAutoClose(false);
    m_progress->setValue(0);
    m_nextFile.start();
}

void frmClasse::nextFile()
{
    // A tick that arrives after finish finds no change and does nothing.
    if (!m_change)
        return;
    ClassList::PupilChange &job = m_change->job;
    // One call to next per tick; the test keeps a finished job from being stepped again.
    if (!job.finished())
        job.next();
    if (m_progress)
        m_progress->setValue(job.filesDone());
    if (job.finished())
        finish();
}

void frmClasse::finish()
{
    m_nextFile.stop();
    if (m_progress)
        m_progress->close();
    // Taken out of m_change before Actualiser and the message, so the window no longer counts as
    // changing.
    const std::unique_ptr<Change> change = std::move(m_change);
    const ClassList::Change &result = change->job.result();
    // The pupil at the computer goes on under the new name.
    if (!change->name.isEmpty() && m_records.pupil() == change->pupil)
        m_records.setPupil(change->name);
    Actualiser();
    if (!change->name.isEmpty())
        choosePupil(result.lines > 0 || change->inClass ? change->name : change->pupil);
    m_messages.tell(this, result.failures.isEmpty() ? MessageBoxes::Information : MessageBoxes::Warning, Title,
                    reportOf(change->done(), result));
    // The records changed only if some line was rewritten or removed.
    if (result.lines > 0)
        emit recordsChanged();
}

// accept and reject both end here, so Fermer and Escape do nothing while a change is under way.
void frmClasse::done(int result)
{
    if (!isChanging())
        QDialog::done(result);
}

#include "moc_frmclasse.cpp"
