/*
 * Lists the pupils found in the records folder with their line counts, and runs a rename, a merge
 * or a removal one file per turn of the event loop. Actualiser flushes the writer, reads the
 * folder again through ClassList::pupils and refills PupilListModel, keeping the chosen pupil by
 * name. renommer and Supprimer_Click confirm through MessageBoxes, flush, and hand a Change to
 * start, which opens a progress dialog and starts a zero-interval timer. nextFile then advances
 * the job until finish reads the list again, reports and emits recordsChanged when lines moved.
 * While m_change is set, the two buttons are disabled and done refuses to close.
 */
#include "frmeleves.h"

#include "recordwriter.h"

#include "platform/messageboxes.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString Title = QStringLiteral("Élèves");

// Singular only for exactly 1; any other count, 0 included, takes the plural with the French
// locale's digit grouping, so 0 gives "0 lignes" and 1500 gives 1500 grouped the French way before
// "lignes".
QString count(qint64 n, const QString &one, const QString &many)
{
    return n == 1 ? QStringLiteral("1 %1").arg(one)
                  : QStringLiteral("%1 %2").arg(QLocale(QLocale::French).toString(n), many);
}

QString lines(qint64 n)
{
    return count(n, QStringLiteral("ligne"), QStringLiteral("lignes"));
}
}

// The pupils and their line counts, one row each.
class PupilListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    enum Column { NameColumn, LinesColumn, ColumnCount };

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: a valid parent has no children, so only the root has rows.
        return parent.isValid() ? 0 : int(m_pupils.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Guards against an index whose row is past the vector, so a stale index yields an empty
        // QVariant instead of reading out of range.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const ClassList::Pupil &p = m_pupils[std::size_t(index.row())];
        if (role == Qt::DisplayRole)
            return index.column() == NameColumn ? p.name : QLocale(QLocale::French).toString(p.lines);
        if (role == Qt::TextAlignmentRole && index.column() == LinesColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Any section other than the name column gets the line-count header.
        return section == NameColumn ? QStringLiteral("Élève") : QStringLiteral("Lignes des journaux");
    }
    // A model reset replaces the whole list at once. Qt clears the view's selection on a reset,
    // which is why Actualiser reads the chosen pupil before calling this.
    void setPupils(std::vector<ClassList::Pupil> pupils)
    {
        beginResetModel();
        m_pupils = std::move(pupils);
        endResetModel();
    }
    const std::vector<ClassList::Pupil> &pupils() const { return m_pupils; }

private:
    std::vector<ClassList::Pupil> m_pupils;
};

// The writer and the message boxes are held by reference, so both must outlive the dialog.
frmEleves::frmEleves(RecordWriter &records, MessageBoxes &messages, QWidget *parent)
    : QDialog(parent)
    , m_records(records)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("frmEleves"));
    setWindowTitle(Title);

    auto *intro = new QLabel(this);
    intro->setWordWrap(true);
    intro->setText(QStringLiteral("Les élèves des journaux du dossier « %1 ». Un nom mal écrit se "
                                  "corrige avec « Renommer… » ; donner le nom d'un autre élève "
                                  "réunit les deux.")
                       .arg(QDir::toNativeSeparators(records.folder())));

    m_model = new PupilListModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("listeEleves"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    m_list->horizontalHeader()->setSectionResizeMode(PupilListModel::NameColumn, QHeaderView::Stretch);
    m_list->horizontalHeader()->setSectionResizeMode(PupilListModel::LinesColumn,
                                                     QHeaderView::ResizeToContents);
    // The selection model only exists once setModel has run, so this connection must come after
    // it.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmEleves::updateButtons);
    // A double-click on a row opens the rename question, like the button; Renommer_Click does
    // nothing without a chosen pupil.
    connect(m_list, &QTableView::doubleClicked, this, &frmEleves::Renommer_Click);

    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setWordWrap(true);
    m_notes->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    // Stays hidden until Actualiser has notes from the reading to show.
    m_notes->hide();

    m_rename = new QPushButton(QStringLiteral("&Renommer…"), this);
    m_rename->setObjectName(QStringLiteral("Renommer"));
    connect(m_rename, &QPushButton::clicked, this, &frmEleves::Renommer_Click);
    m_delete = new QPushButton(QStringLiteral("&Supprimer les données de l'élève"), this);
    m_delete->setObjectName(QStringLiteral("Supprimer"));
    // The bool that Supprimer_Click returns is dropped here.
    connect(m_delete, &QPushButton::clicked, this, [this] { Supprimer_Click(); });
    auto *close = new QPushButton(QStringLiteral("&Fermer"), this);
    close->setObjectName(QStringLiteral("Fermer"));
    // Fermer does not become the default button when it takes the focus, so Return does not close
    // the dialog through it.
    close->setAutoDefault(false);
    // accept ends in the overridden done, so Fermer does nothing while a change runs.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_rename);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_notes);
    layout->addLayout(buttons);
    resize(520, 400);

    // With a zero interval the timer fires each time the event loop has nothing else pending, and
    // each timeout handles one file.
    m_nextFile.setInterval(0);
    connect(&m_nextFile, &QTimer::timeout, this, &frmEleves::nextFile);
    // Fills the list once before the dialog is shown.
    Actualiser();
}

void frmEleves::Actualiser()
{
    // Taken before the model reset clears the selection; the name is used afterwards to choose the
    // same pupil again.
    const std::optional<ClassList::Pupil> was = chosen();
    // The lines still on their way to the disk are counted too.
    m_records.flush();
    // One reading gives both the pupils and the notes about what could not be read.
    ClassList::Pupils read = ClassList::pupils(m_records.folder());
    m_model->setPupils(std::move(read.pupils));
    m_notes->setText(read.notes.join(QLatin1Char('\n')));
    m_notes->setVisible(!read.notes.isEmpty());
    // choosePupil updates the buttons itself when it finds the name. Otherwise, as when the pupil
    // was renamed away or removed, the buttons are updated here so they turn off.
    if (!was || !choosePupil(was->name))
        updateButtons();
}

QStringList frmEleves::pupils() const
{
    // Names in model order, so an index in this list is a row of the table.
    QStringList names;
    for (const ClassList::Pupil &p : m_model->pupils())
        names.append(p.name);
    return names;
}

bool frmEleves::choosePupil(const QString &name)
{
    const QStringList names = pupils();
    // The match is exact; -1 when absent.
    const int row = int(names.indexOf(name));
    if (row < 0)
        return false;
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
    updateButtons();
    return true;
}

std::optional<ClassList::Pupil> frmEleves::chosen() const
{
    // Single selection, so at most one row counts. The bound check guards against a row the model
    // no longer has.
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= int(m_model->pupils().size()))
        return std::nullopt;
    // Returns a copy, so it stays valid after a later reset of the model.
    return m_model->pupils()[std::size_t(rows.first().row())];
}

void frmEleves::updateButtons()
{
    const bool any = chosen().has_value();
    for (QPushButton *button : {m_rename, m_delete}) {
        // Disabled both with no pupil chosen and during a change; the tooltip only explains the
        // first case.
        button->setEnabled(any && !isChanging());
        button->setToolTip(any ? QString() : QStringLiteral("Choisissez d'abord un élève dans la liste."));
    }
}

void frmEleves::Renommer_Click()
{
    const std::optional<ClassList::Pupil> pupil = chosen();
    if (!pupil)
        return;
    // A question already open is brought to the front instead of opening a second one.
    if (m_ask && m_ask->isVisible()) {
        m_ask->raise();
        return;
    }
    // Answered later, so that nothing waits inside this handler.
    auto *ask = new QInputDialog(this);
    // The QPointer turns null once the dialog deletes itself on close, so the check above sees a
    // dialog that is gone.
    m_ask = ask;
    ask->setObjectName(QStringLiteral("nouveauNom"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowTitle(QStringLiteral("Renommer un élève"));
    ask->setLabelText(QStringLiteral("Nouveau nom de « %1 » :").arg(pupil->name));
    ask->setTextValue(pupil->name);
    ask->setOkButtonText(QStringLiteral("Renommer"));
    ask->setCancelButtonText(QStringLiteral("Annuler"));
    // Only an accepted answer emits textValueSelected; Annuler does nothing. renommer reads the
    // chosen pupil again when the answer arrives.
    connect(ask, &QInputDialog::textValueSelected, this, [this](const QString &name) { renommer(name); });
    ask->open();
}

// A change under way: the job and what the teacher is told once it is done.
struct frmEleves::Change {
    // The file-by-file job; its result() holds the counts and failures once it is finished.
    ClassList::PupilChange job;
    QString pupil;
    QString name; // the new one; empty for a removal
    // True when the new name was already a pupil's; it only changes the wording of the message.
    bool merges = false;

    QString done() const
    {
        const ClassList::Change &c = job.result();
        const QString files = count(c.files, QStringLiteral("fichier"), QStringLiteral("fichiers"));
        if (c.lines == 0 && !c.failures.isEmpty())
            return name.isEmpty() ? QStringLiteral("Les données de « %1 » n'ont pas pu être supprimées.").arg(pupil)
                                  : QStringLiteral("« %1 » n'a pas pu être renommé.").arg(pupil);
        if (name.isEmpty())
            return QStringLiteral("Les données de « %1 » ont été supprimées : %2 %3 de %4.")
                .arg(pupil, lines(c.lines), c.lines == 1 ? QStringLiteral("retirée") : QStringLiteral("retirées"),
                     files);
        const QString renamed =
            c.lines == 1 ? QStringLiteral("1 ligne renommée") : lines(c.lines) + QStringLiteral(" renommées");
        return merges ? QStringLiteral("« %1 » et « %2 » ne font plus qu'un élève, « %2 » : %3 dans %4.")
                            .arg(pupil, name, renamed, files)
                      : QStringLiteral("« %1 » s'appelle maintenant « %2 » : %3 dans %4.").arg(pupil, name, renamed, files);
    }
};

// Defined here, where Change is complete, because destroying the unique_ptr member needs the full
// type.
frmEleves::~frmEleves() = default;

// Nothing starts without a chosen pupil or while another change runs.
bool frmEleves::renommer(const QString &newName)
{
    const std::optional<ClassList::Pupil> pupil = chosen();
    if (!pupil || isChanging())
        return false;
    const QString name = ClassList::cleanName(newName);
    // A name that cleans to nothing gets a warning and the pupil keeps the name.
    if (name.isEmpty()) {
        m_messages.tell(this, MessageBoxes::Warning, Title,
                        QStringLiteral("Le nouveau nom est vide : « %1 » garde son nom.").arg(pupil->name));
        return false;
    }
    // Compared after cleaning, so an answer that cleans to the current name starts nothing and
    // shows no message.
    if (name == pupil->name)
        return false;
    // A new name that exactly matches another pupil turns the rename into a merge, which needs a
    // Yes; No is the default button.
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

    // The lines on their way to the disk are renamed with the others.
    m_records.flush();
    // start takes ownership of the Change. The progress text names both the old and the new name.
    start(std::make_unique<Change>(
              Change{ClassList::PupilChange::renaming(m_records.folder(), pupil->name, name), pupil->name, name, merges}),
          QStringLiteral("« %1 » devient « %2 »…").arg(pupil->name, name));
    return true;
}

bool frmEleves::Supprimer_Click()
{
    const std::optional<ClassList::Pupil> pupil = chosen();
    if (!pupil || isChanging())
        return false;
    // Removal cannot be undone, so it asks first with No as the default.
    if (m_messages.ask(this, MessageBoxes::Warning, Title,
                       QStringLiteral("Supprimer les données de « %1 » ?\n\nSes %2 seront effacées "
                                      "de tous les journaux du dossier. Ses exercices ne seront "
                                      "plus dans le bilan, et cela ne peut pas être annulé.")
                           .arg(pupil->name, lines(pupil->lines)),
                       MessageBoxes::Yes | MessageBoxes::No, MessageBoxes::No)
        != MessageBoxes::Yes)
        return false;
    // None of the lines on their way to the disk stays behind.
    m_records.flush();
    start(std::make_unique<Change>(
              Change{ClassList::PupilChange::removing(m_records.folder(), pupil->name), pupil->name, QString(), false}),
          QStringLiteral("Suppression des données de « %1 »…").arg(pupil->name));
    return true;
}

void frmEleves::start(std::unique_ptr<Change> change, const QString &doing)
{
    // m_change is set before updateButtons, so isChanging is already true and both buttons turn
    // off.
    m_change = std::move(change);
    updateButtons();
    // Not modal: a modal one would run the event loop inside each step. The list's buttons wait.
    m_progress = new QProgressDialog(doing, QString(), 0, m_change->job.fileCount(), this);
    m_progress->setObjectName(QStringLiteral("avancement"));
    m_progress->setWindowTitle(Title);
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    m_progress->setCancelButton(nullptr);
    // Jobs shorter than 400 ms finish without the dialog ever appearing.
    m_progress->setMinimumDuration(400);
    // Not closed at the maximum by itself; finish closes it, and WA_DeleteOnClose then deletes it.
    m_progress->setAutoClose(false);
    m_progress->setValue(0);
    m_nextFile.start();
}

void frmEleves::nextFile()
{
    // Does nothing when no change is under way.
    if (!m_change)
        return;
    ClassList::PupilChange &job = m_change->job;
    // One file per timeout, so the interface stays responsive between files.
    job.next();
    m_progress->setValue(job.filesDone());
    if (job.finished())
        finish();
}

void frmEleves::finish()
{
    // The timer is stopped first so that no further step runs on a finished job.
    m_nextFile.stop();
    m_progress->close();
    m_progress = nullptr;
    // Moving the change into a local clears m_change, so isChanging is false before Actualiser
    // updates the buttons. The local keeps the result alive to the end of this function.
    const std::unique_ptr<Change> change = std::move(m_change);
    const ClassList::Change &result = change->job.result();
    // The pupil at the computer goes on under the new name.
    if (!change->name.isEmpty() && m_records.pupil() == change->pupil)
        m_records.setPupil(change->name);
    Actualiser();
    // After a rename, the new name is chosen if any line moved, the old one otherwise. After a
    // removal nothing is chosen.
    if (!change->name.isEmpty())
        choosePupil(result.lines > 0 ? change->name : change->pupil);
    report(change->done(), result);
    // Others read the records again only when at least one line changed.
    if (result.lines > 0)
        emit recordsChanged();
}

void frmEleves::done(int result)
{
    // accept from Fermer and reject, as from Escape, both end here; while a change runs they are
    // ignored and the dialog stays open.
    if (!isChanging())
        QDialog::done(result);
}

void frmEleves::report(const QString &done, const ClassList::Change &change)
{
    // Without failures the message is informational; with them, each file left unchanged is listed
    // on its own line under a warning.
    if (change.failures.isEmpty()) {
        m_messages.tell(this, MessageBoxes::Information, Title, done);
        return;
    }
    QString text = done + QStringLiteral("\n\nLes lignes de l'élève restent dans ces fichiers :");
    for (const QString &failure : change.failures)
        text += QStringLiteral("\n• ") + failure;
    m_messages.tell(this, MessageBoxes::Warning, Title, text);
}
