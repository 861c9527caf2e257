/*
 * Builds and drives the pupils' summary window: a filter row (pupil, from, to), a one-line notes
 * row, four sortable tables in tabs, a mark chart that sits in a tab or under the tabs depending
 * on the window's height, and a row of buttons. Actualiser reads the records summary on a detached
 * thread, tagged with a reading number, and hands the result back through a shared link guarded by
 * a mutex; readingDone drops any reading but the latest, sets the period on the first reading
 * only, refills the pupil list and calls applyFilter. applyFilter narrows every exercise read to
 * the period (kept as m_period), then to the chosen pupil, and feeds each table model, the column
 * widths, the chart and the notes from that. Activating a row opens the pupil's exercises, a
 * read-only replay of one exercise or a window of who struggled with a sentence; export, print and
 * the folder chooser act on whatever the window currently shows.
 */
#include "frmbilan.h"

#include "classfigures.h"
#include "exercisereplay.h"
#include "recordformat.h"
#include "recordtext.h"
#include "recordreader.h"
#include "recordwriter.h"
#include "markchartview.h"
#include "pupilreport.h"
#include "summarymodels.h"

#include "common/csvexport.h"
#include "common/programfolder.h"
#include "common/sentencefolders.h"
#include "common/settingsstore.h"
#include "journal/journalmodel.h"
#include "platform/clock.h"
#include "platform/filechooser.h"
#include "platform/messageboxes.h"
#include "platform/printdialog.h"
#include "pupils/classfile.h"
#include "pupils/frmclasse.h"
#include "pupils/nextstep.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <mutex>
#include <system_error>
#include <thread>

namespace {
// Added to the pupil list without data, so its currentData() is an invalid QVariant; the code
// tells "everyone" apart from a named pupil by that alone.
const QString Everyone = QStringLiteral("Tous les élèves");
// Stands for exercises with an empty pupil; in the pupil list it carries an empty but valid
// string, so it counts as one pupil when filtering yet has no report to print.
const QString NoName = QStringLiteral("(sans nom)");
const QString ChartTab = QStringLiteral("Courbe des notes");
// Below this height the chart has a tab of its own; above, it sits under the tables.
constexpr int ChartBesideHeight = 560;

// Shared setup of every table here: whole rows, one at a time, never edited, no row numbers, one
// text line per row.
QTableView *makeTable(QWidget *parent, const QString &name)
{
    auto *table = new QTableView(parent);
    table->setObjectName(name);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    // Row height is the font's height plus 8 pixels, so a 16-pixel font gives 24-pixel rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    // Columns fit the rows near the top: measuring every row of a year's records is slow.
    table->horizontalHeader()->setResizeContentsPrecision(100);
    // Overridden by stretchColumn wherever a text column should take the spare width instead of
    // the last one.
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return table;
}

// Each column as wide as its cells or its header's longest line, whichever is wider. (Fitting
// to contents would also keep room for a sort arrow in every header, which at 640 pixels
// pushes the last figures out of sight.) The teacher can still widen a column by hand.
void fitColumns(QTableView *table)
{
    QHeaderView *header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // Room beside the text: twice the style's header margin plus 6 pixels.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    for (int c = 0; c < header->count(); ++c) {
        // A stretched column takes what is left and a hidden one has no width to fit, so both are
        // left alone.
        if (header->sectionResizeMode(c) == QHeaderView::Stretch || header->isSectionHidden(c))
            continue;
        int width = 0;
        const QString text = table->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A header split over several lines is as wide as its longest line, not as its whole text.
        for (const QString &line : text.split(QLatin1Char('\n')))
            width = std::max(width, metrics.horizontalAdvance(line));
        // Example: a longest header line of 50 pixels with a 14-pixel margin and cells needing 40
        // gives 64. The cast reaches sizeHintForColumn through QAbstractItemView, where it is
        // public, and still calls the table's override.
        header->resizeSection(c, std::max(width + margin, static_cast<QAbstractItemView *>(table)->sizeHintForColumn(c)));
    }
}

QSortFilterProxyModel *sorted(QAbstractItemModel *source, QObject *parent)
{
    auto *proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(source);
    // Rows sort on Qt::UserRole, so a model can give raw keys (numbers, dates) apart from the text
    // it displays.
    proxy->setSortRole(Qt::UserRole);
    proxy->setSortLocaleAware(true);
    return proxy;
}

// A text column stretches and is cut with "…" rather than pushing the figures out of sight.
void stretchColumn(QTableView *table, int column)
{
    // Only one column stretches: the last section stops stretching so that the chosen column alone
    // takes the remaining room.
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

// A small read-only window over a table, closed by Échap or "Fermer".
QDialog *tableDialog(QWidget *parent, const QString &name, const QString &title, const QString &heading,
                     QAbstractItemModel *model, QTableView **tableOut)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    // The dialog deletes itself on closing, and taking the model as a child frees the model with
    // it; callers therefore create their models without a parent.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    model->setParent(dialog);
    auto *layout = new QVBoxLayout(dialog);
    if (!heading.isEmpty()) {
        auto *label = new QLabel(heading, dialog);
        label->setObjectName(QStringLiteral("titre"));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    auto *table = makeTable(dialog, QStringLiteral("lignes"));
    table->setModel(model);
    layout->addWidget(table, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fermer"));
    // The Close button's rejected signal closes the dialog, as Échap does for any QDialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    QSize size(720, 440);
    // The parent's screen bounds the size, less room for the frame: a 640×480 screen gives 624×432
    // instead of 720×440.
    if (const QScreen *screen = parent->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    dialog->resize(size);
    *tableOut = table;
    return dialog;
}

// One line of text, cut with "…" to the label's width.
class ElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // Keeps the whole text so that each resize can cut it again from the full version rather than
    // from an already shortened one.
    void setFullText(const QString &text)
    {
        m_full = text;
        elide();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    // The width is clamped at zero so that a label not yet given room is never asked to fit a
    // negative width.
    void elide() { setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, contentsRect().width()))); }

    QString m_full;
};

// Shown in the count label, and in the empty chart before the first reading has ended.
const QString ReadingText = QStringLiteral("Lecture des journaux…");

// A file name cannot hold these; the rest of a name is kept as typed.
QString fileNamePart(QString text)
{
    // Control characters and the nine reserved characters each become "_": "Léa/Marc" gives
    // "Léa_Marc".
    for (QChar &c : text) {
        if (c < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // Trimmed so that spaces typed around a name do not begin or end that part of the file's name.
    return text.trimmed();
}
}

// What a reading thread knows of its window: nothing once the window is gone.
struct frmBilan::ReadingLink {
    // Held by the window and by every reading thread through one shared pointer: the window clears
    // `window` under this mutex as it is destroyed, and a thread queues its result only while
    // holding the mutex and seeing a window, so the window cannot go between that check and the
    // queueing.
    std::mutex mutex;
    frmBilan *window = nullptr;
};

frmBilan::frmBilan(RecordWriter &records, SettingsStore &settings, Clock &clock, FileChooser &files,
                   MessageBoxes &messages, PrintDialog &printing, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_records(records)
    , m_settings(settings)
    , m_clock(clock)
    , m_files(files)
    , m_messages(messages)
    , m_printing(printing)
    , m_link(std::make_shared<ReadingLink>())
{
    // Set before any reading can start, so the first thread already finds its window.
    m_link->window = this;
    setObjectName(QStringLiteral("frmBilan"));
    setWindowTitle(QStringLiteral("Bilan des élèves"));
    // Closing destroys the window, and its destructor cuts the link to any reading still running.
    setAttribute(Qt::WA_DeleteOnClose);

    QLayout *nameRow = makeNameRow();
    QLayout *filterRow = makeFilterRow();
    makeNotesRow();
    makeTables();
    QLayout *buttonRow = makeButtonRow();

    // Tab goes down the window: the filters, the tabs' titles, the table shown, the buttons.
    QWidget *order[] = {m_pupilFilter, m_from,         m_to,          m_refreshButton,
                        m_laterButton,  m_notesButton, m_tabs->tabBar(), m_pupilTable, m_table,
                        m_sentences,    m_words,       m_chart,        m_pupilsButton, m_printButton,
                        m_folderButton, m_exportButton, m_closeButton};
    // Each widget is chained to the one after it, in the array's order.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(nameRow);
    layout->addLayout(filterRow);
    layout->addWidget(m_notesRow);
    layout->addWidget(m_split, 1);
    layout->addLayout(buttonRow);

    // Never larger than the screen, less room for the window's frame: on a small screen the
    // buttons at the bottom stay in reach.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    QSize size(900, 620);
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    // Example: on a screen with 1024×600 available this gives 900×552, below ChartBesideHeight, so
    // the chart starts in a tab of its own.
    resize(size);
    // Centred on the screen when it opens, as the editor is, rather than wherever the window
    // manager finds room.
    if (screen)
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    // Run after the first resize, so the chart starts in the place the opening height calls for.
    placeChart();
}

// The invitation to make the class, while there is none, and the count of exercises.
QLayout *frmBilan::makeNameRow()
{
    // Without a class, the pupils are whoever the records name: the teacher is shown where to
    // make the class, so that each pupil chooses their own name at "Commencer".
    m_classInvite = new QLabel(QStringLiteral("Pas encore de classe : faites-la avec « Élèves… », et "
                                              "chaque élève choisira son nom en commençant."), this);
    // Shown only while the class file lists no pupil; Actualiser sets that at each reading.
    m_classInvite->setObjectName(QStringLiteral("inviteClasse"));
    m_classInvite->setWordWrap(true);
    m_classInvite->setStyleSheet(QStringLiteral("color: #1f5fbf;"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("nombre"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *row = new QHBoxLayout;
    row->addWidget(m_classInvite, 1);
    row->addSpacing(12);
    row->addWidget(m_count);
    return row;
}

// Who and which period the tables show.
QLayout *frmBilan::makeFilterRow()
{
    auto *filterLabel = new QLabel(QStringLiteral("&Afficher :"), this);
    filterLabel->setObjectName(QStringLiteral("filtreEleveTitre"));
    m_pupilFilter = new QComboBox(this);
    m_pupilFilter->setObjectName(QStringLiteral("filtreEleve"));
    m_pupilFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list is never narrower than about 14 characters, whatever names it holds.
    m_pupilFilter->setMinimumContentsLength(14);
    filterLabel->setBuddy(m_pupilFilter);
    auto *fromLabel = new QLabel(QStringLiteral("&du"), this);
    fromLabel->setObjectName(QStringLiteral("duTitre"));
    m_from = new QDateEdit(this);
    m_from->setObjectName(QStringLiteral("du"));
    fromLabel->setBuddy(m_from);
    auto *toLabel = new QLabel(QStringLiteral("a&u"), this);
    toLabel->setObjectName(QStringLiteral("auTitre"));
    m_to = new QDateEdit(this);
    m_to->setObjectName(QStringLiteral("au"));
    toLabel->setBuddy(m_to);
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(RecordText::DayFormat);
    }
    m_refreshButton = new QPushButton(QStringLiteral("Ac&tualiser"), this);
    m_refreshButton->setObjectName(QStringLiteral("Actualiser"));
    connect(m_refreshButton, &QPushButton::clicked, this, &frmBilan::Actualiser);
    // Any change of the pupil or of either date filters the exercises already read again at once;
    // only Actualiser reads the files again.
    connect(m_pupilFilter, &QComboBox::currentIndexChanged, this, &frmBilan::applyFilter);
    connect(m_from, &QDateEdit::dateChanged, this, &frmBilan::applyFilter);
    connect(m_to, &QDateEdit::dateChanged, this, &frmBilan::applyFilter);

    auto *row = new QHBoxLayout;
    row->addWidget(filterLabel);
    row->addWidget(m_pupilFilter, 1);
    row->addWidget(fromLabel);
    row->addWidget(m_from);
    row->addWidget(toLabel);
    row->addWidget(m_to);
    row->addWidget(m_refreshButton);
    return row;
}

// The notes take one line whatever their number: the tables and buttons keep their room.
void frmBilan::makeNotesRow()
{
    m_notesRow = new QWidget(this);
    m_notes = new ElidedLabel(m_notesRow);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    // Ignored horizontal policy: a long note never widens the window, the label cuts it to the
    // room it has instead.
    m_notes->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_laterButton = new QPushButton(QStringLiteral("Les affic&her"), m_notesRow);
    m_laterButton->setObjectName(QStringLiteral("afficherApres"));
    // Shown by showNotes only while some exercises are dated after the period and after today.
    m_laterButton->hide();
    connect(m_laterButton, &QPushButton::clicked, this, &frmBilan::showLaterExercises);
    m_notesButton = new QPushButton(QStringLiteral("Détai&ls…"), m_notesRow);
    m_notesButton->setObjectName(QStringLiteral("notesDetails"));
    connect(m_notesButton, &QPushButton::clicked, this, &frmBilan::showAllNotes);
    auto *notesLayout = new QHBoxLayout(m_notesRow);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->addWidget(m_notes, 1);
    notesLayout->addWidget(m_laterButton);
    notesLayout->addWidget(m_notesButton);
    // Hidden until showNotes has at least one note to show.
    m_notesRow->hide();
}

// The four tables in their tabs, and the chart (in a tab of its own or under them, see placeChart).
void frmBilan::makeTables()
{
    m_pupilModel = new PupilTableModel(this);
    m_pupilSorted = sorted(m_pupilModel, this);
    m_pupilTable = makeTable(this, QStringLiteral("eleves"));
    m_pupilTable->setModel(m_pupilSorted);
    m_pupilTable->setSortingEnabled(true);
    // Pupils by name, A first, until the teacher clicks another header.
    m_pupilTable->sortByColumn(PupilTableModel::PupilColumn, Qt::AscendingOrder);
    stretchColumn(m_pupilTable, PupilTableModel::PupilColumn);
    m_pupilTable->setToolTip(QStringLiteral("Double-cliquez sur un élève (ou Entrée) pour voir ses exercices."));
    connect(m_pupilTable, &QAbstractItemView::activated, this, &frmBilan::openPupil);
    // With "Tous les élèves" chosen, the chart follows the pupil whose row is current in this
    // table (see chartPupil).
    connect(m_pupilTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmBilan::drawChart);

    m_exerciseModel = new ExerciseTableModel(this);
    m_sorted = sorted(m_exerciseModel, this);
    m_table = makeTable(this, QStringLiteral("exercices"));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // The newest exercise first.
    m_table->sortByColumn(ExerciseTableModel::DateColumn, Qt::DescendingOrder);
    // The mark comes early, so that a narrow window shows it; the file's name, long and rarely
    // read, comes last and takes what room is left.
    {
        QHeaderView *header = m_table->horizontalHeader();
        const int order[] = {ExerciseTableModel::DateColumn,      ExerciseTableModel::PupilColumn,
                             ExerciseTableModel::MarkColumn,      ExerciseTableModel::SentencesColumn,
                             ExerciseTableModel::WrongDropsColumn, ExerciseTableModel::HintsColumn,
                             ExerciseTableModel::TimedOutColumn,  ExerciseTableModel::ListensColumn,
                             ExerciseTableModel::TimeSpentColumn, ExerciseTableModel::SentenceFileColumn};
        // Each visual slot in turn receives its column, wherever that column currently is; earlier
        // slots are never disturbed, because every later move comes from a slot to their right.
        for (int visual = 0; visual < int(std::size(order)); ++visual)
            header->moveSection(header->visualIndex(order[visual]), visual);
        stretchColumn(m_table, ExerciseTableModel::SentenceFileColumn);
    }
    m_table->setToolTip(QStringLiteral("Double-cliquez sur un exercice (ou Entrée) pour le revoir ligne à ligne."));
    connect(m_table, &QAbstractItemView::activated, this, &frmBilan::replayExercise);

    m_sentenceModel = new PlayTableModel(PlayTableModel::Names::Sentences, this);
    m_sentenceSorted = sorted(m_sentenceModel, this);
    m_sentences = makeTable(this, QStringLiteral("phrasesDifficiles"));
    m_sentences->setModel(m_sentenceSorted);
    // The hardest first, as worked out; a click on a header sorts by that column.
    m_sentences->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_sentences->setSortingEnabled(true);
    stretchColumn(m_sentences, PlayTableModel::NameColumn);
    connect(m_sentences, &QAbstractItemView::activated, this, &frmBilan::showStruggled);

    m_wordModel = new WrongWordModel(this);
    // The tab holds this box rather than the table, which is why Exporter and exportFileName
    // compare the current tab with m_wordsBox.
    m_wordsBox = new QWidget(this);
    m_words = makeTable(m_wordsBox, QStringLiteral("motsMalPlaces"));
    m_words->setModel(m_wordModel);
    auto *wordsLayout = new QVBoxLayout(m_wordsBox);
    wordsLayout->setContentsMargins(0, 0, 0, 0);
    wordsLayout->addWidget(m_words);

    // Belongs to no tab yet: placeChart puts it in one or under the tabs.
    m_chart = new MarkChartView(this);
    m_chart->setObjectName(QStringLiteral("courbeNotes"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("onglets"));
    m_tabs->addTab(m_pupilTable, QStringLiteral("Élè&ves"));
    m_tabs->addTab(m_table, QStringLiteral("E&xercices"));
    m_tabs->addTab(m_sentences, QStringLiteral("&Phrases difficiles"));
    m_tabs->addTab(m_wordsBox, QStringLiteral("&Mots mal placés"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDocumentMode(true);
    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("separation"));
    m_split->addWidget(m_tabs);
    // Neither the tabs nor the chart can be dragged down to nothing.
    m_split->setChildrenCollapsible(false);
}

QLayout *frmBilan::makeButtonRow()
{
    m_folderButton = new QPushButton(QStringLiteral("Dossier des &journaux…"), this);
    m_folderButton->setObjectName(QStringLiteral("DossierJournaux"));
    connect(m_folderButton, &QPushButton::clicked, this, [this] { DossierJournaux_Click(); });
    m_exportButton = new QPushButton(QStringLiteral("&Exporter…"), this);
    m_exportButton->setObjectName(QStringLiteral("Exporter"));
    m_exportButton->setToolTip(QStringLiteral("Enregistre le tableau affiché, dans l'ordre affiché, pour un tableur."));
    connect(m_exportButton, &QPushButton::clicked, this, [this] { Exporter(); });
    m_pupilsButton = new QPushButton(QStringLiteral("É&lèves…"), this);
    m_pupilsButton->setObjectName(QStringLiteral("Eleves"));
    connect(m_pupilsButton, &QPushButton::clicked, this, &frmBilan::Eleves_Click);
    m_printButton = new QPushButton(QStringLiteral("&Imprimer…"), this);
    m_printButton->setObjectName(QStringLiteral("Imprimer"));
    connect(m_printButton, &QPushButton::clicked, this, [this] { Imprimer(); });
    // The print button follows the pupil list as well as the reading state.
    connect(m_pupilFilter, &QComboBox::currentIndexChanged, this, &frmBilan::updatePrintButton);
    m_closeButton = new QPushButton(QStringLiteral("&Fermer"), this);
    m_closeButton->setObjectName(QStringLiteral("Fermer"));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    // The buttons on the right, with room for two more at 640 pixels wide.
    auto *row = new QHBoxLayout;
    // The stretch pushes every button to the right end of the row.
    row->addStretch(1);
    for (QPushButton *button : {m_pupilsButton, m_printButton, m_folderButton, m_exportButton, m_closeButton})
        row->addWidget(button);
    return row;
}

frmBilan::~frmBilan()
{
    // A reading still running finishes into nothing.
    {
        // A thread already past its check has queued a call to this window, which Qt drops with
        // the window; a thread checking later finds nobody and keeps its result to itself.
        std::lock_guard lock(m_link->mutex);
        m_link->window = nullptr;
    }
}

void frmBilan::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Read at each showing: what was played since the window was last looked at.
    if (!event->spontaneous())
        Actualiser();
}

void frmBilan::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChart();
}

void frmBilan::keyPressEvent(QKeyEvent *event)
{
    // Échap closes the window, as it closes a dialog; a list or a calendar open keeps it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Échap with any modifier held goes on to the base class like every other key.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmBilan::placeChart()
{
    // Example: a window 620 pixels tall has the chart under the tables, one 552 pixels tall has it
    // as a tab.
    const bool beside = height() >= ChartBesideHeight;
    const int tab = m_tabs->indexOf(m_chart);
    // Moving from a tab into the splitter: the splitter takes the chart as its second child and
    // shares the height 3 to 2 with the tabs.
    if (beside && m_chart->parentWidget() != m_split) {
        if (tab >= 0)
            m_tabs->removeTab(tab);
        m_split->addWidget(m_chart);
        m_split->setStretchFactor(0, 3);
        m_split->setStretchFactor(1, 2);
        m_split->setSizes({3000, 2000});
        // Shown explicitly, since a page removed from the tabs may have been a hidden one.
        m_chart->show();
    } else if (!beside && tab < 0) {
        m_tabs->addTab(m_chart, QStringLiteral("&Courbe des notes"));
    }
}

void frmBilan::Actualiser()
{
    // With native separators only for the tooltip; the readings themselves use the folder as the
    // writer gives it.
    const QString folder = QDir::toNativeSeparators(m_records.folder());
    // The class, read again at each reading: the list each of its pupils plays, and whether the
    // teacher is to be invited to make it.
    const ClassFile::Read pupils = ClassFile::read(m_records.folder());
    m_classInvite->setVisible(pupils.pupils.empty());
    QHash<QString, QString> lists;
    const QString settingsList = m_settings.GetSetting(Settings::Fichier, QStringLiteral("plumalin.txt"));
    // Each class pupil mapped to the list they play, worked out from their own entry and the
    // settings' list, for the pupils' table.
    for (const Pupil &p : pupils.pupils)
        lists.insert(p.name, NextStep::listOf(p.list, settingsList));
    m_pupilModel->setLists(std::move(lists));
    m_folderButton->setToolTip(QStringLiteral("Les journaux sont lus et écrits dans « %1 ».").arg(folder));
    // Each reading gets its own number. Example: two clicks start readings 5 and 6; whichever ends
    // first, only 6 is applied, since by then m_readNumber is already 6.
    const quint64 number = ++m_readNumber;
    m_reading = true;
    showReading();
    std::function<SummaryCache::Result()> reading = m_records.summaryReading();
    const auto run = [link = m_link, reading = std::move(reading), number] {
        // Held through a shared pointer, so the queued call carries a pointer and readingDone
        // moves the result out of it.
        auto read = std::make_shared<SummaryCache::Result>(reading());
        // The lock spans both the check and the queueing, which is the pairing the destructor
        // relies on.
        const std::lock_guard lock(link->mutex);
        if (frmBilan *window = link->window)
            QMetaObject::invokeMethod(
                window, [window, number, read] { window->readingDone(number, std::move(*read)); },
                Qt::QueuedConnection);
    };
    try {
        // Detached: the thread outlives this call, and only the link tells it whether its window
        // still exists.
        std::thread(run).detach();
    } catch (const std::system_error &) {
        // When no thread can be made, the reading runs here on the window's thread, and its result
        // still arrives through the queued call.
        run(); // no thread to spare: read here
    }
}

void frmBilan::readingDone(quint64 number, SummaryCache::Result read)
{
    // Also drops a reading that ends after a newer one began but before that newer one ended.
    if (number != m_readNumber)
        return; // a newer reading follows
    m_reading = false;
    m_readOnce = true;
    m_records.flush(0); // what the writer's thread said meanwhile, for the notes
    m_readNotes = std::move(read.notes);
    m_pupils = std::move(read.pupils);
    m_all = std::move(read.exercises);

    const QDate today = m_clock.now().date();
    // Only the first reading sets the period: from the earliest exercise's day (today at the
    // latest, if none is older) to today. Example: exercises on the 3rd and the 10th, read on the
    // 20th, give the 3rd to the 20th; later readings keep whatever the teacher chose.
    if (!m_periodSet) {
        QDate first = today;
        for (const ExerciseSummary &e : m_all)
            first = std::min(first, RecordFormat::dayOf(e.start));
        // Blocked so that setting both dates does not filter twice; applyFilter runs once below.
        const QSignalBlocker blockFrom(m_from), blockTo(m_to);
        m_from->setDate(first);
        m_to->setDate(today);
        m_periodSet = true;
    }
    fillPupilLists();
    showReading();
    applyFilter();
}

// While the records are read, what needs them waits; the rest of the window stays usable.
void frmBilan::showReading()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_pupilFilter, m_from, m_to, m_exportButton, m_pupilsButton})
        w->setEnabled(!m_reading);
    updatePrintButton();
    if (m_reading) {
        m_count->setText(ReadingText);
        if (!m_readOnce) {
            MarkChart nothing;
            nothing.setEmptyText(ReadingText);
            m_chart->setChart(std::move(nothing));
        }
    }
}

void frmBilan::fillPupilLists()
{
    // Rechosen after the list is rebuilt: a pupil no longer in the records falls back to the first
    // entry, "Tous les élèves", whose data is invalid.
    const QVariant chosen = m_pupilFilter->currentData();
    // Blocked so that each entry added does not filter again; readingDone filters once afterwards.
    const QSignalBlocker block(m_pupilFilter);
    m_pupilFilter->clear();
    m_pupilFilter->addItem(Everyone);
    for (const QString &name : m_pupils)
        m_pupilFilter->addItem(name, name);
    const bool unnamed = std::any_of(m_all.begin(), m_all.end(),
                                     [](const ExerciseSummary &e) { return e.pupil.isEmpty(); });
    // Only when some exercise read has no pupil name, whatever the period.
    if (unnamed)
        m_pupilFilter->addItem(NoName, QString(QLatin1String("")));
    const int again = chosen.isValid() ? m_pupilFilter->findData(chosen) : 0;
    m_pupilFilter->setCurrentIndex(std::max(again, 0));
}

void frmBilan::applyFilter()
{
    SummaryFilter period;
    period.from = m_from->date();
    period.to = m_to->date();
    // Kept apart from the pupil's filter: the chart and the window of who struggled show the whole
    // class over the period.
    m_period = Summary::filtered(m_all, period);
    const QVariant pupil = m_pupilFilter->currentData();
    // True for "(sans nom)" too, whose data is a valid empty string.
    const bool onePupil = pupil.isValid();
    std::vector<ExerciseSummary> shown;
    if (onePupil) {
        SummaryFilter filter;
        filter.pupil = pupil.toString();
        shown = Summary::filtered(m_period, filter);
    } else {
        shown = m_period;
    }
    m_wordModel->setCounts(Summary::wrongWords(shown));
    m_sentenceModel->setFigures(ClassFigures::hardSentences(shown));
    m_pupilModel->setPupils(ClassFigures::pupils(shown));
    const auto count = shown.size();
    m_count->setText(count == 0   ? QStringLiteral("Aucun exercice sur cette période.")
                     : count == 1 ? QStringLiteral("1 exercice.")
                                  : QStringLiteral("%1 exercices.").arg(count));
    // Moved last, after every other model has been given its figures from it.
    m_exerciseModel->setExercises(std::move(shown));
    // One pupil: the pupil's name on every row says nothing.
    m_table->setColumnHidden(ExerciseTableModel::PupilColumn, onePupil);
    for (QTableView *table : {m_pupilTable, m_table, m_sentences, m_words})
        fitColumns(table);
    // The class at a glance for the class, the exercises for a pupil.
    if (m_tabs->currentWidget() == m_pupilTable || m_tabs->currentWidget() == m_table)
        m_tabs->setCurrentWidget(onePupil ? m_table : m_pupilTable);
    drawChart();
    showNotes();
}

void frmBilan::openPupil(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Qt::UserRole carries the pupil's raw name, which is what the pupil list keeps as each
    // entry's data.
    const QString pupil = index.siblingAtColumn(PupilTableModel::PupilColumn).data(Qt::UserRole).toString();
    const int found = m_pupilFilter->findData(pupil);
    if (found < 0)
        return;
    // Filters through applyFilter, which already brings the exercises' tab forward; it is set
    // again here in case another tab was in sight.
    m_pupilFilter->setCurrentIndex(found);
    m_tabs->setCurrentWidget(m_table);
    m_table->setFocus();
}

void frmBilan::replayExercise(const QModelIndex &index)
{
    // The table's rows are sorted through the proxy, so the row is first mapped back to the
    // model's own order before the exercise is taken.
    const QModelIndex source = m_sorted->mapToSource(index);
    if (!source.isValid())
        return;
    const ExerciseSummary &e = m_exerciseModel->exercises()[std::size_t(source.row())];
    // Created without a parent: tableDialog makes the dialog its owner.
    auto *model = new JournalModel;
    for (const ReplayLine &line : ExerciseReplay::lines(m_records.folder(), e)) {
        const QDateTime when = RecordFormat::toDateTime(line.when);
        model->append(JournalLine{when.toSecsSinceEpoch(), line.text, line.duration, -1, line.red});
    }
    const QString when = QStringLiteral("%1 à %2").arg(RecordText::day(e.start), RecordText::time(e.start));
    const QString who = e.pupil.isEmpty() ? NoName : e.pupil;
    QString heading = QStringLiteral("%1, le %2").arg(who, when);
    if (e.mark)
        heading += QStringLiteral(" : %1/20").arg(*e.mark);
    if (model->rowCount() == 0)
        heading += QStringLiteral("\nLes lignes de cet exercice ne sont plus dans le dossier des journaux.");
    QTableView *table = nullptr;
    QDialog *dialog = tableDialog(this, QStringLiteral("revoirExercice"),
                                  QStringLiteral("Exercice de %1").arg(who), heading, model, &table);
    stretchColumn(table, JournalModel::TextColumn);
    fitColumns(table);
    dialog->show();
}

void frmBilan::showStruggled(const QModelIndex &index)
{
    const QString sentence = index.siblingAtColumn(PlayTableModel::NameColumn).data(Qt::UserRole).toString();
    // A row without a sentence opens nothing.
    if (sentence.isEmpty())
        return;
    auto *model = new PlayTableModel(PlayTableModel::Names::Pupils);
    // The whole class over the period, even when one pupil is shown: whom else it troubled.
    model->setFigures(ClassFigures::struggled(m_period, sentence));
    QTableView *table = nullptr;
    QDialog *dialog = tableDialog(this, QStringLiteral("quiAEuDuMal"), QStringLiteral("Qui a eu du mal"),
                                  QStringLiteral("« %1 »").arg(sentence), model, &table);
    stretchColumn(table, PlayTableModel::NameColumn);
    fitColumns(table);
    dialog->show();
}

// The exercises the pupil filter would show that are dated after today and after the period
// shown: nothing in the window would tell of them otherwise. The last day of them, if any.
QDate frmBilan::laterExercises(int *count) const
{
    const QVariant pupil = m_pupilFilter->currentData();
    // The later of today and the period's end. Example: with today the 20th and the period ending
    // on the 15th, an exercise on the 21st counts, while one on the 18th does not (widening the
    // period shows it).
    const qint64 after = std::max(m_clock.now().date().toJulianDay(), m_to->date().toJulianDay());
    QDate last;
    *count = 0;
    for (const ExerciseSummary &e : m_all) {
        const QDate day = RecordFormat::dayOf(e.start);
        if (day.toJulianDay() > after && (!pupil.isValid() || pupil.toString() == e.pupil)) {
            ++*count;
            last = std::max(last, day);
        }
    }
    return last;
}

void frmBilan::showLaterExercises()
{
    int count = 0;
    const QDate last = laterExercises(&count);
    // Setting the end date filters again through its dateChanged signal.
    if (last.isValid())
        m_to->setDate(last);
}

void frmBilan::showNotes()
{
    QStringList notes;
    // The writer's own failure comes first, then the exercises dated in the future, then what the
    // reading noted.
    if (!m_records.failure().isEmpty())
        notes.append(m_records.failure());
    int later = 0;
    const QDate last = laterExercises(&later);
    if (later > 0)
        notes.append(later == 1 ? QStringLiteral("1 exercice daté après aujourd'hui : l'horloge d'un ordinateur est "
                                                 "peut-être fausse.")
                                : QStringLiteral("%1 exercices datés après aujourd'hui : l'horloge d'un "
                                                 "ordinateur est peut-être fausse.")
                                      .arg(later));
    m_laterButton->setVisible(later > 0);
    m_laterButton->setToolTip(later > 0 ? QStringLiteral("Étend la période jusqu'au %1.").arg(RecordText::day(last))
                                        : QString());
    notes += m_readNotes;
    m_notesShown = notes;
    const QString all = notes.join(QLatin1Char('\n'));
    QString first = notes.value(0);
    // Several notes are counted in front of the first: with three, "3 notes : " and then the first
    // one.
    if (notes.size() > 1)
        first = QStringLiteral("%1 notes : %2").arg(notes.size()).arg(first);
    // Only the first line of that note fits the row; the tooltip holds every note. The cast holds
    // because makeNotesRow creates m_notes as an ElidedLabel.
    static_cast<ElidedLabel *>(m_notes)->setFullText(first.section(QLatin1Char('\n'), 0, 0));
    m_notes->setToolTip(all);
    // The whole row, buttons included, shows only when there is at least one note.
    m_notesRow->setVisible(!notes.isEmpty());
}

void frmBilan::showAllNotes()
{
    if (!m_notesShown.isEmpty())
        m_messages.tell(this, MessageBoxes::Information, QStringLiteral("Bilan des élèves"),
                        m_notesShown.join(QLatin1Char('\n')));
}

// The pupil whose marks the chart draws: the one shown, or the one chosen in the class's table.
QString frmBilan::chartPupil(bool *any) const
{
    const QVariant pupil = m_pupilFilter->currentData();
    *any = true;
    if (pupil.isValid())
        return pupil.toString();
    const QModelIndex current = m_pupilTable->selectionModel()->currentIndex();
    if (current.isValid())
        return current.siblingAtColumn(PupilTableModel::PupilColumn).data(Qt::UserRole).toString();
    *any = false;
    return {};
}

void frmBilan::drawChart()
{
    bool withPupil = false;
    const QString pupil = chartPupil(&withPupil);
    // No pupil is passed when none applies; an empty name is labelled "(sans nom)" on the chart.
    const std::optional<QString> drawn = withPupil ? std::optional<QString>(pupil) : std::nullopt;
    m_chart->setChart(MarkChart(m_period, m_from->date(), m_to->date(), drawn, pupil.isEmpty() ? NoName : pupil));
}

QString frmBilan::periodText() const
{
    // Both days in ISO form, as they go into the export file's name.
    return QStringLiteral("%1 au %2").arg(RecordFormat::isoDay(m_from->date()), RecordFormat::isoDay(m_to->date()));
}

QString frmBilan::exportFileName() const
{
    const QVariant pupil = m_pupilFilter->currentData();
    QString who = Everyone;
    if (pupil.isValid())
        who = pupil.toString().isEmpty() ? QStringLiteral("sans nom") : fileNamePart(pupil.toString());
    QString table;
    if (m_tabs->currentWidget() == m_sentences)
        table = QStringLiteral(" - Phrases difficiles");
    else if (m_tabs->currentWidget() == m_wordsBox)
        table = QStringLiteral(" - Mots mal placés");
    return QStringLiteral("Bilan - %1%2 - %3.csv").arg(who, table, periodText());
}

bool frmBilan::Exporter()
{
    // The table in sight, in the order the teacher sorted it; the chart's tab gives the
    // exercises.
    const QWidget *current = m_tabs->currentWidget();
    // The exercises' table unless another table's tab is in sight, which covers the chart's tab as
    // well.
    const QTableView *table = m_table;
    if (current == m_pupilTable)
        table = m_pupilTable;
    else if (current == m_sentences)
        table = m_sentences;
    else if (current == m_wordsBox)
        table = m_words;
    CsvExport what{QStringLiteral("Exporter le bilan"), QStringLiteral("bilan"),
                   QStringLiteral("Le bilan n'a pas pu être enregistré.\n\n%1"),
                   [table] {
                       // The columns as they are seen: moved ones in their place, hidden ones left out.
                       const QHeaderView *header = table->horizontalHeader();
                       std::vector<int> columns;
                       for (int visual = 0; visual < header->count(); ++visual) {
                           // Walks the visual order and maps each slot back to its model column,
                           // so moved columns are written where the teacher sees them.
                           const int logical = header->logicalIndex(visual);
                           if (!header->isSectionHidden(logical))
                               columns.push_back(logical);
                       }
                       return SummaryTables::toCsv(*table->model(), columns);
                   }};
    what.fileName = exportFileName();
    // Today's date goes to the export with the request built above.
    return exportCsv(this, m_files, m_messages, m_clock.now().date(), what);
}

bool frmBilan::DossierJournaux_Click()
{
    FileChooser::Request request;
    request.title = QStringLiteral("Dossier des journaux");
    request.initialFolder = m_records.folder();
    const std::optional<QString> chosen = m_files.chooseFolder(this, request);
    // A dialog cancelled or a blank folder changes nothing and returns false.
    if (!chosen || chosen->trimmed().isEmpty())
        return false;
    // Normalised before it is saved and used, so the same folder typed two ways is kept one way.
    const QString folder = QDir::cleanPath(*chosen);
    m_settings.SaveSetting(Settings::DossierJournaux, folder);
    // A chosen folder is only waited for when it is missing: it may be a server's.
    m_records.setFolder(folder, false);
    // Everything shown is read again from the new folder.
    Actualiser();
    return true;
}

void frmBilan::Eleves_Click()
{
    auto *pupils = new frmClasse(m_records, m_messages, m_files,
                                 SentenceFolders::fileNames(programFolder()), this);
    pupils->setAttribute(Qt::WA_DeleteOnClose);
    // A change to the records or to the class made in that window reads the summary again.
    connect(pupils, &frmClasse::recordsChanged, this, &frmBilan::Actualiser);
    connect(pupils, &frmClasse::classChanged, this, &frmBilan::Actualiser);
    pupils->open();
}

void frmBilan::updatePrintButton()
{
    // A report is one pupil's: "Tous les élèves" and the lines without a name have none.
    const bool one = !m_pupilFilter->currentData().toString().isEmpty();
    m_printButton->setEnabled(one && !m_reading);
    m_printButton->setToolTip(one ? QStringLiteral("Imprime le bilan de cet élève sur la période.")
                                  : QStringLiteral("Choisissez un élève dans « Afficher » pour "
                                                   "imprimer son bilan."));
}

bool frmBilan::Imprimer()
{
    const QString pupil = m_pupilFilter->currentData().toString();
    if (pupil.isEmpty())
        return false;
    // Built from every exercise read, not from those filtered, with the period given apart; it
    // lives until print returns, as the painting lambda holds it by reference.
    PupilReport report(m_all, pupil, m_from->date(), m_to->date());
    const PrintDialog::Result result =
        m_printing.print(this, QStringLiteral("Imprimer le bilan de %1").arg(pupil), report.documentName(),
                         [&report](QPagedPaintDevice &device) { return report.paint(device); });
    // Only a failure is told; any other result passes silently, and true is returned only when the
    // report was printed.
    if (result == PrintDialog::Result::Failed)
        m_messages.tell(this, MessageBoxes::Warning, QStringLiteral("Bilan des élèves"),
                        withReason(QStringLiteral("Le bilan de « %1 » n'a pas pu être imprimé.")
                                       .arg(pupil), m_printing.failureReason()));
    return result == PrintDialog::Result::Printed;
}

#include "moc_frmbilan.cpp"
