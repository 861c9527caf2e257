/*
 * Drives a sentence editor window (frmPhrases) with simulated clicks and keys over a TestEnv of
 * fakes for the journal, file chooser, message boxes and printing, then checks the sentence list,
 * the row numbers, the journal lines, the bytes written to disk and the messages shown. Each test
 * builds an Editor, which shows and activates a fresh window, and usually loads a list through the
 * "Charger" menu first. The fakes take queued answers in order, so a file name or a message-box
 * button must be pushed before the action that asks for it. Data-driven tests pair each xxx_data
 * table with the test of the same name.
 */
#include "editor/choixfichierphrases.h"
#include "editor/frmautresordres.h"
#include "editor/frmphrases.h"
#include "editor/sentencetablemodel.h"

#include "common/cp1252.h"
#include "common/sentencefile.h"
#include "fakes/fakes.h"
#include "fakes/hostiledisk.h"
#include "fakes/windowchecks.h"

#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A sentence editor window, shown and active, over the fakes of a test environment.
struct Editor {
    // Declared before w, so the fakes exist when the constructor hands them to the window. The
    // destructor body deletes the window before any member, env included, is destroyed.
    TestEnv env;
    // A QPointer turns null once the window is deleted, which lets tests see a window that closed
    // itself. Deleting it in the destructor is then a harmless delete of null.
    QPointer<frmPhrases> w;

    Editor()
    {
        // The window gets the fakes by reference, so everything it journals, asks for or shows
        // lands in env, where the tests read it.
        w = new frmPhrases(env.journal, env.files, env.messages, env.printing);
        w->show();
        w->activateWindow();
    }
    ~Editor() { delete w; }

    // Every test checks this first, because key clicks sent before the window is active may not
    // reach it. It returns false if activation times out.
    bool ready() { return QTest::qWaitForWindowActive(w); }
    // Files for a test are made inside env.programFolder, so the file answers queued for the fake
    // chooser point there too.
    QString path(const QString &name) const { return env.programFolder + QLatin1Char('/') + name; }

    // Loads a list the way the teacher does, through "Charger" and the file dialog.
    void load(const QStringList &sentences)
    {
        // The file is always depart.txt. Loading it again overwrites it, and printLabels expects
        // "depart" in the print document name.
        const QString file = path(QStringLiteral("depart.txt"));
        QVERIFY(SentenceFile::write(file, sentences));
        // The path is queued before the trigger because the fake chooser answers the dialog that
        // "Charger" opens.
        env.files.answers << file;
        control<QAction>(w, "mnuCharger")->trigger();
        // An empty list is shown as one empty row, so the expected model content for {} is {""}.
        QCOMPARE(w->model().sentences(), sentences.isEmpty() ? QStringList{QString()} : sentences);
    }

    // Rows are 1-based here, as LigneChoisie is, so row 1 maps to model row 0. Column 1 is the
    // sentence column, not the numbers column.
    QPoint rowCenter(int row) const
    {
        return control<QTableView>(w, "MSFlexGrid1")
            ->visualRect(w->model().index(row - 1, 1))
            .center();
    }
    // Clicks land in the viewport at the centre of the sentence cell, so the view's own selection
    // handling runs.
    void click(int row)
    {
        QTest::mouseClick(control<QTableView>(w, "MSFlexGrid1")->viewport(), Qt::LeftButton, {},
                          rowCenter(row));
    }
    void doubleClick(int row)
    {
        QTest::mouseDClick(control<QTableView>(w, "MSFlexGrid1")->viewport(), Qt::LeftButton, {},
                           rowCenter(row));
    }
    // Clicks 10 pixels inside the sentence column's header section, half-way down the header.
    // cut_data expects this to choose no row.
    void clickHeader()
    {
        QHeaderView *header = control<QTableView>(w, "MSFlexGrid1")->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    }
    // Clicks 3 pixels above the viewport's bottom edge at x 60. With the three-row lists the tests
    // use, that point is below the last row, so no row is hit.
    void clickBelowLastRow()
    {
        QTest::mouseClick(
            control<QTableView>(w, "MSFlexGrid1")->viewport(), Qt::LeftButton, {},
            QPoint(60, control<QTableView>(w, "MSFlexGrid1")->viewport()->height() - 3));
    }
    // Replaces the edit box's text by typing; a "\n" is typed as Ctrl+Enter.
    void type(const QString &text)
    {
        // Select-all then Backspace empties the box, so the typed text replaces the current text
        // rather than adding to it.
        QTest::keyClick(control<QPlainTextEdit>(w, "Text1"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control<QPlainTextEdit>(w, "Text1"), Qt::Key_Backspace);
        const QStringList parts = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Plain Return would press the default button (enterValidatesAgain relies on that), so
            // line breaks are sent as Ctrl+Return instead. For example, "Le chat\ndort." is typed
            // as "Le chat", then Ctrl+Return, then "dort.".
            if (i > 0)
                QTest::keyClick(control<QPlainTextEdit>(w, "Text1"), Qt::Key_Return,
                                Qt::ControlModifier);
            for (const QChar c : parts[i]) {
                // ASCII characters go through keyClick, which maps them to keys. Any other
                // character is sent as a press and release with Qt::Key_unknown that carry only
                // the character as text.
                if (c.unicode() < 128) {
                    QTest::keyClick(control<QPlainTextEdit>(w, "Text1"), c.toLatin1());
                } else {
                    // Accented letters come as text, as from a French keyboard.
                    QTest::sendKeyEvent(QTest::Press, control<QPlainTextEdit>(w, "Text1"),
                                        Qt::Key_unknown, QString(c), {});
                    QTest::sendKeyEvent(QTest::Release, control<QPlainTextEdit>(w, "Text1"),
                                        Qt::Key_unknown, QString(c), {});
                }
            }
        }
    }
    // Reads the display text of column 0 for every row. A blanked row 1 shows "" there, as the cut
    // tests expect.
    QStringList numbers() const
    {
        QStringList list;
        for (int row = 0; row < w->model().rowCount(); ++row)
            list << w->model().index(row, 0).data().toString();
        return list;
    }
    // Journal texts after its first line ("Lancement du programme").
    QStringList journal()
    {
        QStringList list;
        for (int line = 2; line < env.journal.Rows(); ++line)
            list << env.journalText(line);
        return list;
    }
    // Controls that are not in view are hidden by the window's height, not by setVisible. They
    // count as out of view when their bottom edge reaches past the client area's height.
    bool inView(QWidget *control) const
    {
        return control->geometry().bottom() < w->clientArea()->height();
    }
};

// The "<absent>" marker lets tests compare against QByteArray("<absent>") to prove a file was
// never created. A real file holding exactly those bytes would look the same.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<absent>";
    return f.readAll();
}

// Runs only the posted deferred deletions. A window that removes itself with deleteLater after
// closing is gone, and its QPointer null, only after this call.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "fresh", "loaded" (A, B), "changed" (C added), "saved" (C added and saved), "typing" (C typed
// after Nouveau, not validated).
void makeChanges(Editor &e, const QString &before)
{
    // Every state except "fresh" starts from the list A, B loaded from depart.txt.
    if (before != "fresh")
        e.load({"A", "B"});
    if (before == "saved" || before == "changed" || before == "typing") {
        QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
        e.type(QStringLiteral("C"));
        // "typing" stops here, so C stays in the edit box, is not validated and is not in the
        // list.
        if (before != "typing")
            QTest::mouseClick(control<QPushButton>(e.w, "Valider"), Qt::LeftButton);
    }
    if (before == "saved") {
        // The state "saved" uses up a file answer (garde.txt) here. Answers queued later by the
        // test are left for the dialogs that come afterwards.
        e.env.files.answers << e.path(QStringLiteral("garde.txt"));
        // Calls the save handler directly; its bool result reports whether the file was written.
        QVERIFY(e.w->mnuSauvegarder_Click());
    }
}

// Returns "1" to "n" as strings, and an empty list for n = 0. It serves both as the expected row
// numbers and as a list of sentences.
QStringList numbered(int n)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << QString::number(i);
    return list;
}
}

// QtTest runs each private slot as one test. For a slot with a matching xxx_data, it first builds
// that table and then runs the slot once per row.
class tst_frmPhrases : public QObject
{
    Q_OBJECT
private slots:
    void freshWindow();
    void layout();
    void statesAndHeights();
    void validate_data();
    void validate();
    void enterValidatesAgain_data();
    void enterValidatesAgain();
    void modifyingLocksTheTable();
    void cut_data();
    void cut();
    void cutRowThatNoLongerExists();
    void doubleClickGivesRowOneItsNumberBack();
    void modifyingARowThatWasCutAppendsIt_data();
    void modifyingARowThatWasCutAppendsIt();
    void straightQuoteBeforeComma_data();
    void straightQuoteBeforeComma();
    void shortcutsActOnTheTableFromTheEditBox();
    void defaultButtonAndReopening();
    void defaultButtonStaysMarked();
    void choixFichierPhrases_data();
    void choixFichierPhrases();
    void load_data();
    void load();
    void loadLeavesTheStateAlone();
    void saveRoundTrip();
    void saveFreshWindowAndCancel();
    void saveProposesTheLoadedFileAndKeepsNamesAsTyped();
    void saveBeyondTheCodePageKeepsEveryCharacter();
    void printLabels();
    void failedSave_data();
    void failedSave();
    void refusedLoad_data();
    void refusedLoad();
    void longSentenceShownShortSavedWhole();
    void rowNumbersStayReadable();
    void unsavedChangesOnClosing_data();
    void unsavedChangesOnClosing();
    void loadOverUnsavedChanges_data();
    void loadOverUnsavedChanges();
    void otherOrders();
};

// Checks the state of a window that has just opened: one empty row, no chosen row, New mode, OK as
// default button, fixed size, menus, shortcuts, an empty journal and the tab order.
void tst_frmPhrases::freshWindow()
{
    Editor e;
    QVERIFY(e.ready());
    frmPhrases *w = e.w;
    QCOMPARE(w->windowTitle(), QStringLiteral("Boîte de dialogue"));
    QCOMPARE(w->model().rowCount(), 1);
    QCOMPARE(w->model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("N°"));
    QCOMPARE(w->model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Liste des phrases :"));
    QCOMPARE(w->model().index(0, 0).data().toString(), QString());
    QCOMPARE(w->model().index(0, 1).data().toString(), QString());
    // The sentence cell is not editable in place; sentences change only through the edit box.
    QVERIFY(!(w->model().flags(w->model().index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(w->LigneChoisie(), 0);
    QCOMPARE(w->DernierMode(), frmPhrases::Mode::New);
    QCOMPARE(w->defaultButton(), control<QPushButton>(w, "OKButton"));
    QVERIFY(control<QPushButton>(w, "OKButton")->isDefault());
    // The two columns fill the table, the numbers' column wide enough for its header and for
    // three-digit numbers.
    const QTableView *grid = control<QTableView>(w, "MSFlexGrid1");
    // The two column widths add up exactly to the viewport width, which works together with the
    // horizontal scroll bar being turned off.
    QCOMPARE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
    const QFontMetrics header = grid->horizontalHeader()->fontMetrics();
    QVERIFY(header.horizontalAdvance(QStringLiteral("N°")) < grid->columnWidth(0));
    QVERIFY(grid->fontMetrics().horizontalAdvance(QStringLiteral("999")) < grid->columnWidth(0));
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Equal minimum and maximum sizes mean a fixed-size window. The missing maximize and minimize
    // hints match that.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!w->hasUnsavedChanges());
    const QStringList menus{control<QMenu>(w, "mnuFichier")->title(),
                            control<QMenu>(w, "mnuEditer")->title()};
    QCOMPARE(menus, (QStringList{"&Fichier", "&Editer"}));
    QCOMPARE(control<QAction>(w, "mnuCouper")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(control<QAction>(w, "mnuCopier")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(control<QAction>(w, "mnuColler")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(e.journal(), QStringList());

    // Starting from OK, six Tabs visit the six names in order. The last one brings focus back to
    // OKButton, so the tab order is a closed loop.
    control<QPushButton>(w, "OKButton")->setFocus();
    const QStringList order{"CancelButton", "MSFlexGrid1", "Text1",
                            "Valider",      "Nouveau",     "OKButton"};
    for (const QString &expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
}

// The WindowChecks helpers return the names of failing controls, so an empty list is a pass.
void tst_frmPhrases::layout()
{
    Editor e;
    QVERIFY(e.ready());
    // While editing, every control is in view: inside the window, none on another, each text
    // whole.
    QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
    // Checked while editing after Nouveau, when Text1 and Valider are in view and Nouveau is
    // hidden.
    const QStringList names{"Line1", "OKButton", "CancelButton", "MSFlexGrid1", "Text1", "Valider"};
    QCOMPARE(WindowChecks::outside(e.w, names), QStringList());
    QCOMPARE(WindowChecks::overlaps(e.w, names), QStringList());
    QCOMPARE(WindowChecks::textsCut(e.w, names), QStringList());
    // Browsing, Nouveau takes its place.
    QTest::mouseClick(control<QPushButton>(e.w, "Valider"), Qt::LeftButton);
    // After Valider the window is browsing again: Nouveau replaces Text1 and Valider in the list
    // checked.
    const QStringList browsing{"Line1", "OKButton", "CancelButton", "MSFlexGrid1", "Nouveau"};
    QCOMPARE(WindowChecks::outside(e.w, browsing), QStringList());
    QCOMPARE(WindowChecks::overlaps(e.w, browsing), QStringList());
    QCOMPARE(WindowChecks::textsCut(e.w, browsing), QStringList());
    // The line runs across the top of the window, under the menu bar.
    const QFrame *line = control<QFrame>(e.w, "Line1");
    QCOMPARE(line->width(), e.w->clientArea()->width());
    // QRect::bottom() is the last pixel inside the rectangle, so the line's top must sit exactly
    // one pixel below the menu bar.
    QCOMPARE(line->mapTo(e.w.data(), QPoint(0, 0)).y(),
             control<QMenuBar>(e.w, "menuBar")->geometry().bottom() + 1);
}

// designHeight switches between two values, browsing and editing. The pixel height changes by the
// difference at 15 design units per pixel: (4830 − 3795) / 15 = 1035 / 15 = 69 pixels.
void tst_frmPhrases::statesAndHeights()
{
    Editor e;
    QVERIFY(e.ready());
    frmPhrases *w = e.w;
    // Shared check for the browsing state: table and Nouveau in view and usable, edit box and
    // Valider outside the client area.
    auto browsing = [&] {
        QCOMPARE(w->designHeight(), 3795);
        QVERIFY(e.inView(control<QTableView>(w, "MSFlexGrid1")));
        QVERIFY(e.inView(control<QPushButton>(w, "Nouveau")));
        QVERIFY(!e.inView(control<QPlainTextEdit>(w, "Text1")));
        QVERIFY(!e.inView(control<QPushButton>(w, "Valider")));
        QVERIFY(control<QPushButton>(w, "Nouveau")->isVisible());
        QVERIFY(control<QTableView>(w, "MSFlexGrid1")->isEnabled());
    };
    browsing();
    const int browsingHeight = w->height();

    QTest::mouseClick(control<QPushButton>(w, "Nouveau"), Qt::LeftButton);
    QCOMPARE(w->designHeight(), 4830);
    QCOMPARE(w->height() - browsingHeight, (4830 - 3795) / 15);
    QVERIFY(e.inView(control<QPlainTextEdit>(w, "Text1")));
    QVERIFY(e.inView(control<QPushButton>(w, "Valider")));
    QVERIFY(!control<QPushButton>(w, "Nouveau")->isVisible());
    QVERIFY(control<QTableView>(w, "MSFlexGrid1")->isEnabled());
    // Nouveau moves focus into the edit box, so typing can start at once.
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "Text1"));

    QTest::mouseClick(control<QPushButton>(w, "Valider"), Qt::LeftButton);
    browsing();
    QCOMPARE(w->height(), browsingHeight);

    // Double-clicking a row gives the same editing height as Nouveau, but the table is disabled
    // while that row is being changed.
    e.doubleClick(1);
    QCOMPARE(w->designHeight(), 4830);
    QVERIFY(!control<QTableView>(w, "MSFlexGrid1")->isEnabled());
    QVERIFY(!control<QPushButton>(w, "Nouveau")->isVisible());
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "Text1"));
}

// One row per case: the list loaded first, how editing starts, the text typed, and the expected
// list and new journal lines.
void tst_frmPhrases::validate_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row"); // 0: Nouveau; otherwise the row double-clicked
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("journal");

    const QStringList abc{"A", "B", "C"};
    QTest::newRow("first sentence of a fresh window")
        << QStringList() << 0 << "Le chat dort." << QStringList{"Le chat dort."}
        << QStringList{"Editer - Nouveau 'Le chat dort.'"};
    QTest::newRow("new sentence appended")
        << abc << 0 << "D" << QStringList{"A", "B", "C", "D"}
        << QStringList{"Editer - Nouveau 'D'"};
    // An empty new sentence is still appended, unlike an emptied existing row, which is removed
    // (next rows).
    QTest::newRow("empty new sentence kept at the end")
        << abc << 0 << "" << QStringList{"A", "B", "C", ""} << QStringList{"Editer - Nouveau ''"};
    QTest::newRow("blanks kept")
        << QStringList() << 0 << "  Il pleut.  " << QStringList{"  Il pleut.  "}
        << QStringList{"Editer - Nouveau '  Il pleut.  '"};
    // The Ctrl+Return typed between the two parts is stored as a space.
    QTest::newRow("line break becomes a space")
        << QStringList() << 0 << "Le chat\ndort." << QStringList{"Le chat dort."}
        << QStringList{"Editer - Nouveau 'Le chat dort.'"};
    // Modifying journals twice: the old text when the row is double-clicked, then the new text on
    // Valider.
    QTest::newRow("row 2 changed")
        << abc << 2 << "Bé, bè" << QStringList{"A", "Bé, bè", "C"}
        << QStringList{"Editer - Modifier 'B'", "Editer - Modifier en 'Bé, bè'"};
    QTest::newRow("row 1 emptied leaves the list")
        << abc << 1 << "" << QStringList{"B", "C"}
        << QStringList{"Editer - Modifier 'A'", "Editer - Modifier en ''"};
    // Emptying the only sentence keeps one empty row instead of leaving the table with no row.
    QTest::newRow("only sentence emptied stays")
        << QStringList{"A"} << 1 << "" << QStringList{""}
        << QStringList{"Editer - Modifier 'A'", "Editer - Modifier en ''"};
}

void tst_frmPhrases::validate()
{
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(QStringList, journal);
    Editor e;
    QVERIFY(e.ready());
    if (!before.isEmpty())
        e.load(before);
    // Counts the lines journalled by loading, so that mid() below compares only what editing
    // wrote.
    const int loadLines = int(e.journal().size());

    if (row == 0) {
        QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
        QCOMPARE(e.w->DernierMode(), frmPhrases::Mode::New);
    } else {
        e.doubleClick(row);
        QCOMPARE(e.w->DernierMode(), frmPhrases::Mode::Modify);
        QCOMPARE(e.w->LigneChoisie(), row);
        // The edit box opens with the double-clicked row's sentence; before is 0-based, hence row
        // - 1.
        QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), before[row - 1]);
    }
    e.type(text);
    QTest::mouseClick(control<QPushButton>(e.w, "Valider"), Qt::LeftButton);

    QCOMPARE(e.w->model().sentences(), after);
    QCOMPARE(e.numbers(), numbered(int(after.size())));
    QCOMPARE(e.journal().mid(loadLines), journal);
    QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(),
             text); // the edit box keeps its text
    // After Valider, Valider stays the default button and the table is usable again.
    QCOMPARE(e.w->defaultButton(), control<QPushButton>(e.w, "Valider"));
    QVERIFY(control<QTableView>(e.w, "MSFlexGrid1")->isEnabled());
}

void tst_frmPhrases::enterValidatesAgain_data()
{
    // modify picks double-clicking row 2 over Nouveau.
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QStringList>("after");
    // In New mode a second validation appends the same text again. In Modify mode it rewrites the
    // same row.
    QTest::newRow("new: a further identical row") << false << QStringList{"A", "B", "C", "X", "X"};
    QTest::newRow("modify: the same row again") << true << QStringList{"A", "X", "C"};
}

// Two Returns: the first from the edit box validates and goes back to the browsing height; the
// second, from wherever focus went, validates the same text again.
void tst_frmPhrases::enterValidatesAgain()
{
    QFETCH(bool, modify);
    QFETCH(QStringList, after);
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B", "C"});
    if (modify)
        e.doubleClick(2);
    else
        QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
    e.type(QStringLiteral("X"));
    // Enter in the edit box presses Valider, the default button.
    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_Return);
    QCOMPARE(e.w->designHeight(), frmPhrases::BrowsingHeight);
    // Enter again, wherever the focus went, validates the unchanged text once more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(e.w->model().sentences(), after);
    QCOMPARE(e.numbers(), numbered(int(after.size())));
    const QString line = modify ? "Editer - Modifier en 'X'" : "Editer - Nouveau 'X'";
    // Exactly two journal lines with the text show that each Return validated once.
    QCOMPARE(e.journal().count(line), 2);
    QVERIFY(e.w); // not closed: OK is no longer the default button
}

// While a row is being modified the table is disabled. Clicks and double-clicks on row 3 change
// neither the chosen row, the edit box, nor the journal.
void tst_frmPhrases::modifyingLocksTheTable()
{
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B", "C"});
    e.doubleClick(2);
    QVERIFY(!control<QTableView>(e.w, "MSFlexGrid1")->isEnabled());
    // The current index stays on the row being changed, model row 1, column 1.
    QCOMPARE(control<QTableView>(e.w, "MSFlexGrid1")->currentIndex(), e.w->model().index(1, 1));
    // Clicks on the locked table choose nothing.
    e.click(3);
    e.doubleClick(3);
    QCOMPARE(e.w->LigneChoisie(), 2);
    QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), QStringLiteral("B"));
    QCOMPARE(e.journal().count("Editer - Modifier 'B'"), 1);
    QCOMPARE(e.journal().count("Editer - Modifier 'C'"), 0);
}

// choose is "row N" for a click on that row, "header", "below", or empty for no click at all.
void tst_frmPhrases::cut_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("choose"); // "row N", "header", "below", or nothing
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("line");

    const QStringList abc{"A", "B", "C"};
    QTest::newRow("row 2 of 3") << abc << "row 2" << QStringList{"A", "C"}
                                << QStringList{"1", "2"} << "Editer - Couper 'B'";
    QTest::newRow("row 1 of 3") << abc << "row 1" << QStringList{"B", "C"}
                                << QStringList{"1", "2"} << "Editer - Couper 'A'";
    QTest::newRow("last row") << abc << "row 3" << QStringList{"A", "B"}
                              << QStringList{"1", "2"} << "Editer - Couper 'C'";
    // Cutting the only sentence blanks it and its number rather than removing the row.
    QTest::newRow("only sentence blanked") << QStringList{"A"} << "row 1" << QStringList{""}
                                           << QStringList{""} << "Editer - Couper 'A'";
    // With no row chosen, the cut empties row 1's sentence and number instead of removing a row,
    // and the journal quotes the header text.
    QTest::newRow("nothing chosen") << abc << "" << QStringList{"", "B", "C"}
                                    << QStringList{"", "2", "3"}
                                    << "Editer - Couper 'Liste des phrases :'";
    QTest::newRow("header clicked") << abc << "header" << QStringList{"", "B", "C"}
                                    << QStringList{"", "2", "3"}
                                    << "Editer - Couper 'Liste des phrases :'";
    QTest::newRow("click below the last row") << abc << "below" << QStringList{"", "B", "C"}
                                              << QStringList{"", "2", "3"}
                                              << "Editer - Couper 'Liste des phrases :'";
    QTest::newRow("fresh window") << QStringList() << "" << QStringList{""} << QStringList{""}
                                  << "Editer - Couper 'Liste des phrases :'";
}

void tst_frmPhrases::cut()
{
    QFETCH(QStringList, before);
    QFETCH(QString, choose);
    QFETCH(QStringList, after);
    QFETCH(QStringList, numbers);
    QFETCH(QString, line);
    Editor e;
    QVERIFY(e.ready());
    if (!before.isEmpty())
        e.load(before);
    if (choose.startsWith("row "))
        e.click(choose.mid(4).toInt());
    else if (choose == "header")
        e.clickHeader();
    else if (choose == "below")
        e.clickBelowLastRow();
    // Saved so the test can show that cutting does not change which row is chosen.
    const int chosen = e.w->LigneChoisie();

    // Ctrl+X goes to whichever widget has focus, so the shortcut is checked from the table as well
    // as after header or empty clicks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(e.w->model().sentences(), after);
    QCOMPARE(e.numbers(), numbers);
    QCOMPARE(e.journal().last(), line);
    QCOMPARE(e.w->LigneChoisie(), chosen);
    QVERIFY(control<QTableView>(e.w, "MSFlexGrid1")->isEnabled());
}

// Row 3 stays chosen after it is cut. Cutting again chooses a row that no longer exists: the
// journal quotes an empty sentence and the list and numbers stay as they are.
void tst_frmPhrases::cutRowThatNoLongerExists()
{
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B", "C"});
    e.click(3);
    control<QAction>(e.w, "mnuCouper")->trigger();
    QCOMPARE(e.w->model().sentences(), (QStringList{"A", "B"}));
    control<QAction>(e.w, "mnuCouper")->trigger();
    QCOMPARE(e.journal().last(), QStringLiteral("Editer - Couper ''"));
    QCOMPARE(e.w->model().sentences(), (QStringList{"A", "B"}));
    QCOMPARE(e.numbers(), (QStringList{"1", "2"}));
}

// Cutting the only sentence blanks its number. Double-clicking row 1 numbers it again and opens it
// in Modify mode with an empty text.
void tst_frmPhrases::doubleClickGivesRowOneItsNumberBack()
{
    Editor e;
    QVERIFY(e.ready());
    e.load({"A"});
    e.click(1);
    control<QAction>(e.w, "mnuCouper")->trigger();
    QCOMPARE(e.numbers(), QStringList{""});
    e.doubleClick(1);
    QCOMPARE(e.numbers(), QStringList{"1"});
    QCOMPARE(e.w->DernierMode(), frmPhrases::Mode::Modify);
    QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), QString());
    QCOMPARE(e.journal().last(), QStringLiteral("Editer - Modifier ''"));
}

void tst_frmPhrases::modifyingARowThatWasCutAppendsIt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");
    // Example for the middle row: A, B, C; B cut gives A, C; validating X appends it, giving A, C,
    // X, and row 2 keeps C.
    QTest::newRow("last row") << 3 << QStringList{"A", "B", "X"};
    // The row that held the cut sentence now holds the next one, which stays as it was.
    QTest::newRow("middle row") << 2 << QStringList{"A", "C", "X"};
    QTest::newRow("first row") << 1 << QStringList{"B", "C", "X"};
}

// The row being modified is cut through the edit box's Ctrl+X, which leaves 2 sentences and
// unlocks the table. Validating in Modify mode then appends rather than overwriting whatever
// sentence now sits in that row.
void tst_frmPhrases::modifyingARowThatWasCutAppendsIt()
{
    QFETCH(int, row);
    QFETCH(QStringList, after);
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B", "C"});
    e.doubleClick(row);
    // Ctrl+X from the edit box cuts the row being changed; the table is unlocked by the cut.
    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(e.w->model().sentences().size(), 2);
    QVERIFY(control<QTableView>(e.w, "MSFlexGrid1")->isEnabled());
    e.type(QStringLiteral("X"));
    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_Return);
    QCOMPARE(e.w->model().sentences(), after);
    QCOMPARE(e.numbers(), numbered(3));
    QCOMPARE(e.journal().last(), QStringLiteral("Editer - Modifier en 'X'"));
    // Enter again writes the same row again, still touching no other sentence.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(e.w->model().sentences(), after);
}

// answer 0 means no question is expected. Otherwise it is the button the fake message box returns.
void tst_frmPhrases::straightQuoteBeforeComma_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QString>("kept");
    const QString oui = QStringLiteral("\"Oui\", dit-il.");
    // Yes replaces the straight quotes with « and », giving «Oui», dit-il.
    QTest::newRow("replaced") << oui << int(MessageBoxes::Yes) << "«Oui», dit-il.";
    QTest::newRow("kept as typed") << oui << int(MessageBoxes::No) << oui;
    QTest::newRow("quote before a space asks nothing")
        << "Il dit \"oui\" et part." << 0 << "Il dit \"oui\" et part.";
    QTest::newRow("quote at the end asks nothing") << "Il dit \"oui\"" << 0 << "Il dit \"oui\"";
    QTest::newRow("comma without a quote asks nothing") << "Oui, dit-il." << 0 << "Oui, dit-il.";
    // Beyond the code page the list is saved in UTF-8: the quote matters the same.
    QTest::newRow("letter beyond the code page")
        << QStringLiteral("\"\u4E2D\", dit-il.") << int(MessageBoxes::Yes)
        << QStringLiteral("«\u4E2D», dit-il.");
}

// Validates the typed sentence, answering a question only when one is expected, validates it
// again, then saves and reads the file back.
void tst_frmPhrases::straightQuoteBeforeComma()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, kept);
    Editor e;
    QVERIFY(e.ready());
    QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
    e.type(typed);
    // The answer is queued only when a question is expected, so an unexpected question would find
    // no queued answer.
    if (answer)
        e.env.messages.answers.push_back(MessageBoxes::Button(answer));
    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_Return);
    QCOMPARE(e.env.messages.shown.size(), answer ? 1 : 0);
    if (answer) {
        const FakeMessageBoxes::Shown &box = e.env.messages.shown.first();
        QCOMPARE(box.buttons, MessageBoxes::Yes | MessageBoxes::No);
        // The question's text shows the « » pair, so the teacher can see what the quotes would be
        // replaced with.
        QVERIFY2(box.text.contains("« »"), qPrintable(box.text));
    }
    QCOMPARE(e.w->model().sentences(), QStringList{kept});
    QCOMPARE(e.journal().last(), "Editer - Nouveau '" + kept + "'");
    // Chosen once: validating the same sentence again asks nothing more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(e.env.messages.shown.size(), answer ? 1 : 0);

    // What is saved reads back as the sentences shown, unless the teacher kept the quotes.
    const QString file = e.path(QStringLiteral("guillemets.txt"));
    e.env.files.answers << file;
    QVERIFY(e.w->mnuSauvegarder_Click());
    // Two validations mean the file should hold kept twice. Reading it back gives those sentences
    // except when the straight quotes were kept (No), so same is expected false only for No.
    const bool same
        = SentenceFile::read(file) == std::optional<QStringList>(QStringList{kept, kept});
    QCOMPARE(same, answer != int(MessageBoxes::No));
}

// Row 2 is chosen, then Nouveau is pressed and text typed. From the edit box, Ctrl+C and Ctrl+V
// leave both the clipboard and the box alone, and Ctrl+X cuts table row 2 instead of the typed
// text.
void tst_frmPhrases::shortcutsActOnTheTableFromTheEditBox()
{
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B", "C"});
    e.click(2);
    QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
    QTest::keyClicks(control<QPlainTextEdit>(e.w, "Text1"), QStringLiteral("abc"));
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(e.w, "Text1"));
    // A known clipboard value lets the test prove that nothing was copied into it.
    QGuiApplication::clipboard()->setText(QStringLiteral("presse-papiers"));
    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_A, Qt::ControlModifier);

    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("presse-papiers"));
    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(e.w->model().sentences(), (QStringList{"A", "B", "C"}));

    QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("presse-papiers"));
    QCOMPARE(e.w->model().sentences(), (QStringList{"A", "C"}));
    QCOMPARE(e.journal().last(), QStringLiteral("Editer - Couper 'B'"));
    // Still entering the new sentence.
    QCOMPARE(e.w->designHeight(), frmPhrases::EditingHeight);

    // The table does not copy its cells either.
    e.click(1);
    QCOMPARE(QApplication::focusWidget(), control<QTableView>(e.w, "MSFlexGrid1"));
    QTest::keyClick(control<QTableView>(e.w, "MSFlexGrid1"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("presse-papiers"));
}

// In the first block, Return on a fresh window presses OK and closes it with no question asked.
void tst_frmPhrases::defaultButtonAndReopening()
{
    {
        Editor e;
        QVERIFY(e.ready());
        // On a fresh window Enter is OK: the window closes (nothing to save, no question).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        processDeletes();
        QVERIFY(e.w.isNull());
        QVERIFY(e.env.messages.shown.isEmpty());
    }
    // A second window: after a double-click Valider becomes the default button and stays so after
    // validating, until the window is closed.
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B"});
    e.click(2);
    e.doubleClick(1);
    QCOMPARE(e.w->defaultButton(), control<QPushButton>(e.w, "Valider"));
    QVERIFY(!control<QPushButton>(e.w, "OKButton")->isDefault());
    QTest::mouseClick(control<QPushButton>(e.w, "Valider"), Qt::LeftButton);
    QCOMPARE(e.w->defaultButton(), control<QPushButton>(e.w, "Valider"));
    e.w->close();
    processDeletes();
    QVERIFY(e.w.isNull());

    // A new window starts over.
    e.w = new frmPhrases(e.env.journal, e.env.files, e.env.messages, e.env.printing);
    e.w->show();
    QVERIFY(e.ready());
    QCOMPARE(e.w->model().sentences(), QStringList{QString()});
    QCOMPARE(e.w->LigneChoisie(), 0);
    QCOMPARE(e.w->DernierMode(), frmPhrases::Mode::New);
    QCOMPARE(e.w->defaultButton(), control<QPushButton>(e.w, "OKButton"));
    QCOMPARE(e.w->cheminChoisi(), QString());
}

// marked lists the four buttons that currently report isDefault. Each check expects exactly one of
// them.
void tst_frmPhrases::defaultButtonStaysMarked()
{
    Editor e;
    QVERIFY(e.ready());
    frmPhrases *w = e.w;
    const auto marked = [w] {
        QList<QPushButton *> list;
        for (QPushButton* b :
             {control<QPushButton>(w, "OKButton"), control<QPushButton>(w, "CancelButton"),
              control<QPushButton>(w, "Valider"), control<QPushButton>(w, "Nouveau")})
            if (b->isDefault())
                list << b;
        return list;
    };
    using Buttons = QList<QPushButton *>;
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(w, "OKButton"));
    QCOMPARE(marked(), Buttons{control<QPushButton>(w, "OKButton")});
    // The focus leaves OK for the table: OK is still the button Enter presses, and looks it.
    e.click(1);
    QCOMPARE(QApplication::focusWidget(), control<QTableView>(w, "MSFlexGrid1"));
    QCOMPARE(marked(), Buttons{control<QPushButton>(w, "OKButton")});
    // A button with the focus is the one Enter presses, as in any dialog; it alone looks it.
    control<QPushButton>(w, "CancelButton")->setFocus();
    QCOMPARE(marked(), Buttons{control<QPushButton>(w, "CancelButton")});

    // Once editing starts, Valider is marked. Tabbing to Valider and back, or clicking the table,
    // leaves it marked.
    QTest::mouseClick(control<QPushButton>(w, "Nouveau"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "Text1"));
    QCOMPARE(marked(), Buttons{control<QPushButton>(w, "Valider")});
    QTest::keyClick(control<QPlainTextEdit>(w, "Text1"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(w, "Valider"));
    QTest::keyClick(control<QPushButton>(w, "Valider"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "Text1"));
    QCOMPARE(marked(), Buttons{control<QPushButton>(w, "Valider")});
    e.click(1);
    QCOMPARE(marked(), Buttons{control<QPushButton>(w, "Valider")});
}

// answer is what the fake chooser returns. A null QString stands for Cancel.
void tst_frmPhrases::choixFichierPhrases_data()
{
    QTest::addColumn<QString>("answer"); // null: cancel
    QTest::addColumn<bool>("chosen");
    QTest::newRow("cancel") << QString() << false;
    // Empty or blank names count as not chosen. A path with blanks around it is returned as typed,
    // untrimmed.
    QTest::newRow("empty name") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("path kept untrimmed") << " /tmp/phrases.txt " << true;
    QTest::newRow("name without extension") << "/tmp/phrases" << true;
}

// Calls ChoixFichierPhrases directly with a fake chooser and no parent. last is passed in as the
// starting path and updated only when a file is chosen.
void tst_frmPhrases::choixFichierPhrases()
{
    QFETCH(QString, answer);
    QFETCH(bool, chosen);
    FakeFileChooser files;
    files.answers << answer;
    QString last = QStringLiteral("/tmp/avant.txt");
    const std::optional<QString> result = ChoixFichierPhrases(files, nullptr, last);
    QCOMPARE(files.requests.size(), 1);
    const FileChooser::Request &request = files.requests.first();
    QCOMPARE(request.title, QStringLiteral("Sélection de la photographie"));
    QCOMPARE(request.filters,
             (QStringList{"Fichier des phrases (*.txt)", "Tous les fichiers (*.*)"}));
    QCOMPARE(request.initialPath, QStringLiteral("/tmp/avant.txt"));
    // The request does not require the file to exist, so the same chooser can be used for saving
    // to a new file.
    QVERIFY(!request.mustExist);
    QCOMPARE(result.has_value(), chosen);
    if (chosen) {
        QCOMPARE(*result, answer);
        QCOMPARE(last, answer);
    } else {
        QCOMPARE(last, QStringLiteral("/tmp/avant.txt"));
    }
}

// bytes is written to the file as is; a null QByteArray means the file is never created.
void tst_frmPhrases::load_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no such file
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("three records")
        << QByteArray("\"Le chat dort.\"\r\n\"Il pleut, il mouille.\"\r\n\"\xC9t\xE9\"\r\n")
        << QStringList{"Le chat dort.", "Il pleut, il mouille.", "Été"};
    // A line without quotes is split at its comma, so one line gives two sentences here and "fin"
    // gives the third.
    QTest::newRow("hand-written, no quotes, no last line end")
        << QByteArray("Le loup, la ch\xE8vre et le chou\r\nfin")
        << QStringList{"Le loup", "la chèvre et le chou", "fin"};
    QTest::newRow("empty file") << QByteArray("") << QStringList{""};
    // A missing file leaves the list loaded before, A and B.
    QTest::newRow("missing file") << QByteArray() << QStringList{"A", "B"};
}

// The journal line with the file name is written in every case, the missing file included.
// Afterwards the window reports no unsaved changes.
void tst_frmPhrases::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shown);
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B"});
    const QString file = e.path(QStringLiteral("liste.txt"));
    if (!bytes.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    e.env.files.answers << file;
    control<QAction>(e.w, "mnuCharger")->trigger();
    QCOMPARE(e.journal().last(), "Editer - Charger les phrases (Fichier:" + file + ")");
    QCOMPARE(e.w->model().sentences(), shown);
    // An empty file shows one row with a blank number. Every other case, the missing file's two
    // rows included, is numbered 1 to n.
    QCOMPARE(e.numbers(), bytes.isEmpty() && !bytes.isNull() ? QStringList{""}
                                                             : numbered(int(shown.size())));
    QVERIFY(!e.w->hasUnsavedChanges());

    // Cancelled: nothing written to the journal, the table unchanged.
    const int lines = e.env.journal.Rows();
    control<QAction>(e.w, "mnuCharger")->trigger();
    QCOMPARE(e.env.journal.Rows(), lines);
    QCOMPARE(e.w->model().sentences(), shown);
}

// Loading while row 3 is being modified leaves the editing state as it was: table locked, editing
// height, row 3 chosen, Modify mode, C in the box.
void tst_frmPhrases::loadLeavesTheStateAlone()
{
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B", "C"});
    e.doubleClick(3);
    e.load({"X"});
    QVERIFY(!control<QTableView>(e.w, "MSFlexGrid1")->isEnabled());
    QCOMPARE(e.w->designHeight(), frmPhrases::EditingHeight);
    QCOMPARE(e.w->LigneChoisie(), 3);
    QCOMPARE(e.w->DernierMode(), frmPhrases::Mode::Modify);
    QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), QStringLiteral("C"));
}

// Three sentences are typed and validated, then saved. Each record is quoted and ends in CRLF. The
// blanks around the first sentence are not in the file, and accented letters take one byte each.
void tst_frmPhrases::saveRoundTrip()
{
    Editor e;
    QVERIFY(e.ready());
    for (const QString &s : {QStringLiteral("  Le chat dort.  "),
                             QStringLiteral("Il pleut, il mouille."),
                             QStringLiteral("L'élève à l'école")}) {
        QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
        e.type(s);
        QTest::keyClick(control<QPlainTextEdit>(e.w, "Text1"), Qt::Key_Return);
    }
    QVERIFY(e.w->hasUnsavedChanges());
    const QString file = e.path(QStringLiteral("mes phrases.txt"));
    e.env.files.answers << file;
    control<QAction>(e.w, "mnuSauvegarder")->trigger();
    QCOMPARE(fileBytes(file), QByteArray("\"Le chat dort.\"\r\n\"Il pleut, il mouille.\"\r\n"
                                         "\"L'\xE9l\xE8ve \xE0 l'\xE9" "cole\"\r\n"));
    // Saving journals two lines, one when the command starts and one naming the file.
    QCOMPARE(e.journal().mid(e.journal().size() - 2),
             (QStringList{"Editer - Sauvegarder les phrases",
                          "Editer - Sauvegarder les phrases (Fichier:" + file + ")"}));
    QVERIFY(!e.w->hasUnsavedChanges());
    QVERIFY(e.env.messages.shown.isEmpty());

    // Loaded back into another window: the same sentences without their blanks, from 1.
    Editor again;
    QVERIFY(again.ready());
    again.env.files.answers << file;
    control<QAction>(again.w, "mnuCharger")->trigger();
    QCOMPARE(again.w->model().sentences(),
             (QStringList{"Le chat dort.", "Il pleut, il mouille.", "L'élève à l'école"}));
    QCOMPARE(again.numbers(), numbered(3));
}

// The first trigger has no file answer queued and writes only the opening journal line. The second
// writes one empty quoted record for the single empty row.
void tst_frmPhrases::saveFreshWindowAndCancel()
{
    Editor e;
    QVERIFY(e.ready());
    control<QAction>(e.w, "mnuSauvegarder")->trigger();
    QCOMPARE(e.journal(), QStringList{"Editer - Sauvegarder les phrases"});

    const QString file = e.path(QStringLiteral("vide.txt"));
    e.env.files.answers << file;
    control<QAction>(e.w, "mnuSauvegarder")->trigger();
    QCOMPARE(fileBytes(file), QByteArray("\"\"\r\n"));
    QCOMPARE(e.journal(), (QStringList{"Editer - Sauvegarder les phrases",
                                       "Editer - Sauvegarder les phrases",
                                       "Editer - Sauvegarder les phrases (Fichier:" + file + ")"}));
    QVERIFY(e.env.messages.shown.isEmpty());
}

// The save dialog starts at the file the list was loaded from. Saving over it asks no question.
void tst_frmPhrases::saveProposesTheLoadedFileAndKeepsNamesAsTyped()
{
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B"});
    const QString loaded = e.path(QStringLiteral("depart.txt"));
    QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
    e.type(QStringLiteral("C"));
    QTest::mouseClick(control<QPushButton>(e.w, "Valider"), Qt::LeftButton);

    e.env.files.answers << loaded;
    QVERIFY(e.w->mnuSauvegarder_Click());
    QCOMPARE(e.env.files.requests.last().initialPath, loaded);
    QCOMPARE(fileBytes(loaded), QByteArray("\"A\"\r\n\"B\"\r\n\"C\"\r\n"));
    QVERIFY(e.env.messages.shown.isEmpty()); // replaced without a question

    // A name typed without an extension is used as typed: no .txt is added, and cheminChoisi
    // becomes that name.
    const QString bare = e.path(QStringLiteral("sans extension"));
    e.env.files.answers << bare;
    QVERIFY(e.w->mnuSauvegarder_Click());
    QCOMPARE(e.env.files.requests.last().initialPath, loaded);
    QCOMPARE(fileBytes(bare), QByteArray("\"A\"\r\n\"B\"\r\n\"C\"\r\n"));
    QVERIFY(!QFile::exists(bare + ".txt"));
    QCOMPARE(e.w->cheminChoisi(), bare);
}

// Sentences that fit the single-byte code page are saved in it with no message. Adding "ş" and ✓
// makes each later save show one Information message that names UTF-8 and quotes the first such
// character.
void tst_frmPhrases::saveBeyondTheCodePageKeepsEveryCharacter()
{
    Editor e;
    QVERIFY(e.ready());
    e.load({QStringLiteral("L'été « chaud »."), QStringLiteral("Œuf")});
    const QString file = e.path(QStringLiteral("liste.txt"));
    e.env.files.answers << file;
    QVERIFY(e.w->mnuSauvegarder_Click());
    QCOMPARE(fileBytes(file), QByteArray("\"L'\xe9t\xe9 \xab chaud \xbb.\"\r\n\"\x8c" "uf\"\r\n"));
    QVERIFY(e.env.messages.shown.isEmpty());

    QTest::mouseClick(control<QPushButton>(e.w, "Nouveau"), Qt::LeftButton);
    e.type(QStringLiteral("Ayşe a tout juste ✓"));
    QTest::mouseClick(control<QPushButton>(e.w, "Valider"), Qt::LeftButton);
    const QStringList list = e.w->model().sentences();
    QCOMPARE(list.last(), QStringLiteral("Ayşe a tout juste ✓"));
    for (int save = 1; save <= 2; ++save) {
        e.env.files.answers << file;
        QVERIFY(e.w->mnuSauvegarder_Click());
        // shown.size() equals the save counter, so each save adds exactly one message.
        QCOMPARE(e.env.messages.shown.size(), save); // told at each such save, once
        QCOMPARE(e.env.messages.shown.last().icon, MessageBoxes::Information);
        QVERIFY(e.env.messages.shown.last().text.contains(QStringLiteral("UTF-8")));
        QVERIFY(e.env.messages.shown.last().text.contains(QStringLiteral("« ş »")));
    }
    // No '?' in the file shows no character was replaced when encoding.
    QVERIFY(!fileBytes(file).contains('?'));
    QVERIFY(!e.w->hasUnsavedChanges());

    // A separate Editor loads the file and must get back the exact list, the two added characters
    // included.
    Editor other;
    QVERIFY(other.ready());
    other.env.files.answers << file;
    control<QAction>(other.w, "mnuCharger")->trigger();
    QCOMPARE(other.w->model().sentences(), list);
}

// Printing labels goes through env.printing. An empty list prints nothing, shows one message and
// journals nothing.
void tst_frmPhrases::printLabels()
{
    Editor e;
    QVERIFY(e.ready());
    QAction *print = control<QAction>(e.w, "mnuImprimerEtiquettes");
    QCOMPARE(print->text(), QStringLiteral("&Imprimer les étiquettes…"));
    QVERIFY(control<QMenu>(e.w, "mnuFichier")->actions().contains(print));

    // An empty list: nothing to print, and the teacher is told so.
    print->trigger();
    QCOMPARE(e.env.printing.titles.size(), 0);
    QCOMPARE(e.env.messages.shown.size(), 1);
    QCOMPARE(e.journal(), QStringList());

    e.load({"Le chat dort.", "", "Il pleut."});
    const QStringList loaded = e.journal();
    // With no PDF path set, the fake printer leaves the dialog cancelled. The title and the
    // document name, taken from depart.txt, are recorded, but the journal is unchanged.
    print->trigger(); // cancelled in the dialog
    QCOMPARE(e.env.printing.titles, QStringList{"Imprimer les étiquettes"});
    QCOMPARE(e.env.printing.documentNames, QStringList{"Étiquettes - depart"});
    QCOMPARE(e.journal(), loaded);

    const QString pdf = e.path(QStringLiteral("etiquettes.pdf"));
    e.env.printing.pdfPath = pdf;
    print->trigger();
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Three sentences were loaded and one is empty, so the journal counts 2 phrases.
    QCOMPARE(e.journal().last(), QStringLiteral("Impression des étiquettes de 2 phrases"));
    QCOMPARE(e.env.messages.shown.size(), 1);

    // A printer that cannot be written to is told, and nothing is journalled.
    e.env.printing.pdfPath = e.path(QStringLiteral("absent/etiquettes.pdf"));
    const QStringList before = e.journal();
    print->trigger();
    QCOMPARE(e.env.messages.shown.size(), 2);
    QCOMPARE(e.env.messages.shown.last().icon, MessageBoxes::Warning);
    QCOMPARE(e.journal(), before);
}

// Each place to save is paired with the system's reason text, in French, that the warning must
// contain.
void tst_frmPhrases::failedSave_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder" << "est un dossier";
    QTest::newRow("a missing folder") << "missing" << "Fichier ou dossier introuvable";
    QTest::newRow("a read-only folder and file") << "readonly" << "Permission refusée";
    QTest::newRow("a full disk") << "full" << "Plus de place sur le disque";
}

void tst_frmPhrases::failedSave()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B"});
    QString target;
    // Stays "<absent>" for targets that never existed. Otherwise it holds the file's bytes from
    // before the failed save, which must be unchanged afterwards.
    QByteArray earlier = "<absent>";
    std::unique_ptr<SmallDisk> disk;
    std::optional<AsOrdinaryUser> user;
    if (where == "folder") {
        target = e.path(QStringLiteral("dossier.txt"));
        QVERIFY(QDir().mkpath(target));
    } else if (where == "missing") {
        target = e.path(QStringLiteral("nulle/part/phrases.txt"));
    } else if (where == "readonly") {
        const QString folder = e.path(QStringLiteral("protege"));
        QVERIFY(QDir().mkpath(folder));
        target = folder + QStringLiteral("/phrases.txt");
        QVERIFY(SentenceFile::write(target, {QStringLiteral("ancienne")}));
        earlier = fileBytes(target);
        const auto readAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadOther | QFileDevice::ExeOther;
        // Walks from the folder up through its parents, stopping once a path is no longer longer
        // than the temp path. Each folder gets read and enter rights for others plus write for its
        // owner, so the target can still be reached.
        for (QString up = folder; up.size() > QDir::tempPath().size(); up = QFileInfo(up).path())
            QFile::setPermissions(up, readAndEnter | QFileDevice::WriteOwner);
        // The old file becomes read-only and its folder read and enter only, so neither can be
        // written.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadOther);
        QFile::setPermissions(folder, readAndEnter);
        user.emplace();
        // If a test file can still be created in the read-only folder, the failure cannot be
        // produced and the row is skipped.
        if (QFile(folder + QStringLiteral("/essai")).open(QIODevice::WriteOnly))
            QSKIP("This user may write into read-only folders");
        if (!QFileInfo::exists(target))
            QSKIP("The temporary folder cannot be reached by an ordinary user");
    } else {
        // A 64 KiB disk. The case is skipped when it cannot be mounted, giving the reason why()
        // reports.
        disk = std::make_unique<SmallDisk>(64 * 1024);
        if (!disk->mounted())
            QSKIP(qPrintable(disk->why()));
        target = disk->path(QStringLiteral("phrases.txt"));
        QVERIFY(SentenceFile::write(target, {QStringLiteral("ancienne")}));
        earlier = fileBytes(target);
        // The old file is written before the disk is filled, so there is something for a failed
        // save to leave intact.
        QVERIFY(disk->fill(0));
    }
    e.doubleClick(1);
    e.type(QStringLiteral("A changée"));
    QTest::mouseClick(control<QPushButton>(e.w, "Valider"), Qt::LeftButton);

    e.env.files.answers << target;
    // The save must report failure through its return value.
    QVERIFY(!e.w->mnuSauvegarder_Click());
    // Resetting the optional ends the AsOrdinaryUser scope before the file is read for the checks
    // below.
    user.reset();
    QCOMPARE(e.env.messages.shown.size(), 1);
    const FakeMessageBoxes::Shown &box = e.env.messages.shown.first();
    QCOMPARE(box.icon, MessageBoxes::Warning);
    QVERIFY2(box.text.startsWith("Les phrases n'ont pas pu être enregistrées."),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(reason), qPrintable(box.text));
    // After the failure the edited list is kept and still counts as unsaved.
    QCOMPARE(e.w->model().sentences(), (QStringList{"A changée", "B"}));
    QVERIFY(e.w->hasUnsavedChanges());
    QCOMPARE(fileBytes(target), earlier);
    // Gives the owner back write rights on the read-only folder once the checks are done.
    if (where == "readonly")
        QFile::setPermissions(QFileInfo(target).path(), QFileDevice::ReadOwner
                                                            | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner);
}

void tst_frmPhrases::refusedLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a named pipe") << "fifo";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a folder named x.txt") << "folder";
}

// A file that is not a plain sentence file is refused at once: the table stays as it was.
void tst_frmPhrases::refusedLoad()
{
    QFETCH(QString, kind);
    Editor e;
    QVERIFY(e.ready());
    e.load({"A", "B"});
    const QString path = e.path(QStringLiteral("x.txt"));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == "zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir().mkdir(path));

    e.env.files.answers << path;
    ::alarm(20); // an open that blocks ends the test program here, as a failure
    control<QAction>(e.w, "mnuCharger")->trigger();
    ::alarm(0);
    QCOMPARE(e.env.messages.shown.size(), 1);
    const QString text = e.env.messages.shown.first().text;
    QVERIFY2(text.startsWith("Les phrases n'ont pas pu être chargées."), qPrintable(text));
    // The refusal names the path, and the list loaded before stays, with no unsaved changes.
    QVERIFY2(text.contains(path), qPrintable(text));
    QCOMPARE(e.w->model().sentences(), (QStringList{"A", "B"}));
    QVERIFY(!e.w->hasUnsavedChanges());
}

// A 20 MB record: the table draws a short beginning, the list keeps and saves every character.
void tst_frmPhrases::longSentenceShownShortSavedWhole()
{
    Editor e;
    QVERIFY(e.ready());
    // "Le chat dort. " is 14 characters, so 1,500,000 copies plus "Fin" make 21,000,003
    // characters.
    QString big = QStringLiteral("Le chat dort. ").repeated(1'500'000);
    big.append(QStringLiteral("Fin"));
    e.load({"court", big});
    const QModelIndex cell = e.w->model().index(1, 1);
    const QString shown = cell.data(Qt::DisplayRole).toString();
    // The display text is the first ShownLength characters plus one ellipsis (U+2026). The edit
    // role gives back the whole sentence.
    QCOMPARE(shown.size(), SentenceTableModel::ShownLength + 1);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(big.startsWith(shown.chopped(1)));
    QCOMPARE(cell.data(Qt::EditRole).toString(), big);
    QCOMPARE(e.w->model().index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("court"));
    // Forces the table to draw now with the very long cell in it.
    control<QTableView>(e.w, "MSFlexGrid1")->viewport()->repaint();

    // Too long for the edit box: said so, and the window stays as it was.
    e.doubleClick(2);
    QCOMPARE(e.env.messages.shown.size(), 1);
    QVERIFY2(e.env.messages.shown.first().text.contains("trop longue"),
             qPrintable(e.env.messages.shown.first().text));
    QVERIFY(control<QPlainTextEdit>(e.w, "Text1")->toPlainText().isEmpty());
    QVERIFY(control<QTableView>(e.w, "MSFlexGrid1")->isEnabled());
    e.env.messages.shown.clear();

    const QString target = e.path(QStringLiteral("longue.txt"));
    e.env.files.answers << target;
    QVERIFY(e.w->mnuSauvegarder_Click());
    // The file must equal SentenceFile::serialize of the full list, which shows the sentence is
    // saved whole and not as displayed.
    QCOMPARE(fileBytes(target), SentenceFile::serialize({"court", big}));
}

// Up to the longest list, the last row's number shows whole, not shortened to "…".
void tst_frmPhrases::rowNumbersStayReadable()
{
    Editor e;
    QVERIFY(e.ready());
    // 32767 rows, the longest list per the comment above, numbered 1 to 32767.
    e.load(numbered(32767));
    QTableView *grid = control<QTableView>(e.w, "MSFlexGrid1");
    grid->scrollToBottom();
    const QModelIndex last = e.w->model().index(32766, 0);
    const QString number = last.data(Qt::DisplayRole).toString();
    QCOMPARE(number, QStringLiteral("32767"));
    // The room for text is the cell width minus the style's focus frame margin plus one pixel on
    // each side. elidedText returns the number unchanged only if it fits in that room.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->visualRect(last).width() - 2 * margin;
    QCOMPARE(grid->fontMetrics().elidedText(number, Qt::ElideRight, room), number);
}

void tst_frmPhrases::unsavedChangesOnClosing_data()
{
    // how picks among clicking OK, clicking Annuler, close(), and Escape.
    QTest::addColumn<QString>("how");        // "OK", "Annuler", "close box", "Escape"
    QTest::addColumn<QString>("before");     // "fresh", "loaded", "saved", "changed"
    QTest::addColumn<int>("answer");         // the question's answer
    QTest::addColumn<QString>("saveAnswer"); // the file dialog's answer after Oui; null: cancel
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");

    // A null QString that the test turns into a null file answer, meaning the save dialog is
    // cancelled.
    const QString none;
    QTest::newRow("fresh, OK") << "OK" << "fresh" << 0 << none << false << true << false;
    QTest::newRow("loaded, Annuler") << "Annuler"
                                     << "loaded" << 0 << none << false << true << false;
    QTest::newRow("saved, close box") << "close box"
                                      << "saved" << 0 << none << false << true << false;
    // No discards the changes and closes without writing.
    QTest::newRow("changed, Non") << "OK" << "changed" << int(MessageBoxes::No) << none
                                  << true << true << false;
    QTest::newRow("changed, Annuler answered")
        << "close box" << "changed" << int(MessageBoxes::Cancel) << none << true << false << false;
    // Yes followed by a chosen file writes A, B, C to sortie.txt and closes.
    QTest::newRow("changed, Oui") << "Annuler" << "changed" << int(MessageBoxes::Yes)
                                  << "sortie.txt" << true << true << true;
    QTest::newRow("changed, Oui, dialog cancelled")
        << "OK" << "changed" << int(MessageBoxes::Yes) << none << true << false << false;
    // "dossier" is made a folder by the test, so saving there fails and the window stays open.
    QTest::newRow("changed, Oui, save fails")
        << "close box"
        << "changed" << int(MessageBoxes::Yes) << "dossier" << true << false << false;
    // A sentence typed and not validated is an unsaved change too; Oui saves it with the list.
    QTest::newRow("typing, Non") << "close box" << "typing" << int(MessageBoxes::No) << none
                                 << true << true << false;
    QTest::newRow("typing, Oui") << "OK" << "typing" << int(MessageBoxes::Yes) << "sortie.txt"
                                 << true << true << true;
    QTest::newRow("typing, Annuler answered")
        << "close box" << "typing" << int(MessageBoxes::Cancel) << none << true << false << false;
    QTest::newRow("fresh, Escape") << "Escape" << "fresh" << 0 << none << false << true << false;
    QTest::newRow("changed, Escape, Annuler answered")
        << "Escape" << "changed" << int(MessageBoxes::Cancel) << none << true << false << false;
}

// Puts the window in a state, queues the answer to the question and the save dialog's answer,
// closes it one of four ways, then checks the question, whether it closed and what was written.
void tst_frmPhrases::unsavedChangesOnClosing()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(QString, saveAnswer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    Editor e;
    QVERIFY(e.ready());
    makeChanges(e, before);
    QVERIFY(QDir().mkpath(e.path(QStringLiteral("dossier"))));
    if (answer)
        e.env.messages.answers.push_back(MessageBoxes::Button(answer));
    // A file answer is always queued. If no question is asked it is never used.
    e.env.files.answers << (saveAnswer.isNull() ? QString() : e.path(saveAnswer));

    if (how == "OK")
        QTest::mouseClick(control<QPushButton>(e.w, "OKButton"), Qt::LeftButton);
    else if (how == "Annuler")
        QTest::mouseClick(control<QPushButton>(e.w, "CancelButton"), Qt::LeftButton);
    else if (how == "Escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        e.w->close();
    processDeletes();

    // Counts only the unsaved-changes question by its exact text, since a failed save adds a
    // warning as well.
    const auto questions = std::count_if(e.env.messages.shown.begin(), e.env.messages.shown.end(),
                                         [](const FakeMessageBoxes::Shown &s) {
                                             return s.text == "Enregistrer les modifications ?";
                                         });
    QCOMPARE(questions, asked ? 1 : 0);
    if (asked) {
        const FakeMessageBoxes::Shown &q = e.env.messages.shown.first();
        QCOMPARE(q.buttons, MessageBoxes::Yes | MessageBoxes::No | MessageBoxes::Cancel);
        QCOMPARE(q.icon, MessageBoxes::Question);
    }
    QCOMPARE(e.w.isNull(), closed);
    // A window kept open after typing still holds C in the edit box. The other kept windows still
    // hold the list A, B, C.
    if (!closed && before == "typing")
        QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), QStringLiteral("C"));
    else if (!closed)
        QCOMPARE(e.w->model().sentences(), (QStringList{"A", "B", "C"}));
    // sortie.txt holds A, B, C only when written. In the typing cases this shows that the
    // unvalidated C was saved with the list.
    QCOMPARE(fileBytes(e.path(QStringLiteral("sortie.txt"))),
             written ? QByteArray("\"A\"\r\n\"B\"\r\n\"C\"\r\n") : QByteArray("<absent>"));
}

void tst_frmPhrases::loadOverUnsavedChanges_data()
{
    QTest::addColumn<QString>("before");     // as for closing
    QTest::addColumn<int>("answer");         // the question's answer
    QTest::addColumn<QString>("saveAnswer"); // the file dialog's answer after Oui; null: cancel
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("written");

    const QString none;
    QTest::newRow("loaded, nothing to ask") << "loaded" << 0 << none << false << true << false;
    QTest::newRow("saved, nothing to ask") << "saved" << 0 << none << false << true << false;
    QTest::newRow("changed, Non") << "changed" << int(MessageBoxes::No) << none << true << true
                                  << false;
    QTest::newRow("changed, Annuler")
        << "changed" << int(MessageBoxes::Cancel) << none << true << false << false;
    QTest::newRow("changed, Oui") << "changed" << int(MessageBoxes::Yes) << "sortie.txt"
                                  << true << true << true;
    QTest::newRow("changed, Oui, dialog cancelled")
        << "changed" << int(MessageBoxes::Yes) << none << true << false << false;
    QTest::newRow("changed, Oui, save fails")
        << "changed" << int(MessageBoxes::Yes) << "dossier" << true << false << false;
    QTest::newRow("typing, Oui") << "typing" << int(MessageBoxes::Yes) << "sortie.txt"
                                 << true << true << true;
    QTest::newRow("typing, Annuler")
        << "typing" << int(MessageBoxes::Cancel) << none << true << false << false;
}

// Same states as for closing, but "Charger" is triggered over them. Answers are queued in dialog
// order: the save file first (only after Yes), then the file to load.
void tst_frmPhrases::loadOverUnsavedChanges()
{
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(QString, saveAnswer);
    QFETCH(bool, asked);
    QFETCH(bool, loaded);
    QFETCH(bool, written);
    Editor e;
    QVERIFY(e.ready());
    makeChanges(e, before);
    const QString other = e.path(QStringLiteral("autre.txt"));
    QVERIFY(SentenceFile::write(other, {QStringLiteral("Autre")}));
    QVERIFY(QDir().mkpath(e.path(QStringLiteral("dossier"))));
    // Clears messages shown while making the changes, so first() below is the message shown by the
    // load.
    e.env.messages.shown.clear();
    if (answer)
        e.env.messages.answers.push_back(MessageBoxes::Button(answer));
    if (answer == int(MessageBoxes::Yes))
        e.env.files.answers << (saveAnswer.isNull() ? QString() : e.path(saveAnswer));
    e.env.files.answers << other;

    control<QAction>(e.w, "mnuCharger")->trigger();

    const bool question = !e.env.messages.shown.isEmpty()
                          && e.env.messages.shown.first().text == "Enregistrer les modifications ?";
    QCOMPARE(question, asked);
    // A loaded file replaces the list and clears the unsaved flag. When the load is refused, the
    // state from before stays.
    if (loaded) {
        QCOMPARE(e.w->model().sentences(), QStringList{"Autre"});
        // The list is the file's now: closing asks nothing.
        QVERIFY(!e.w->hasUnsavedChanges());
    } else if (before == "typing") {
        QCOMPARE(e.w->model().sentences(), (QStringList{"A", "B"}));
        QCOMPARE(control<QPlainTextEdit>(e.w, "Text1")->toPlainText(), QStringLiteral("C"));
    } else {
        QCOMPARE(e.w->model().sentences(), (QStringList{"A", "B", "C"}));
    }
    QCOMPARE(fileBytes(e.path(QStringLiteral("sortie.txt"))),
             written ? QByteArray("\"A\"\r\n\"B\"\r\n\"C\"\r\n") : QByteArray("<absent>"));
}

// The teacher gives a sentence another accepted order in its own dialog, which refuses an order
// of other tiles and says why; the order is saved under its sentence and loaded back.
void tst_frmPhrases::otherOrders()
{
    Editor e;
    QVERIFY(e.ready());
    const QString car = QStringLiteral("Le car de l'école part tôt.");
    const QString other = QStringLiteral("Le car part de l'école tôt.");
    e.load({car, QStringLiteral("Il pleut.")});
    auto *menu = control<QAction>(e.w, "mnuAutresOrdres");
    QCOMPARE(menu->text(), QStringLiteral("Autres &ordres acceptés…"));

    // No sentence chosen yet: the teacher is told to choose one.
    menu->trigger();
    QVERIFY(!e.w->findChild<frmAutresOrdres *>());
    QCOMPARE(e.env.messages.shown.size(), 1);
    QCOMPARE(e.env.messages.shown.last().text,
             QStringLiteral("Choisissez d'abord une phrase de la liste, d'un clic."));

    e.click(1);
    menu->trigger();
    QPointer<frmAutresOrdres> dialog = e.w->findChild<frmAutresOrdres *>();
    QVERIFY(dialog && dialog->isVisible());
    auto *orders = control<QPlainTextEdit>(dialog, "Ordres");
    QVERIFY(orders->toPlainText().isEmpty());
    // The second line starts with lowercase "le", which is not one of the sentence's tiles, so the
    // whole entry is refused.
    orders->setPlainText(other + QStringLiteral("\nle car part de l'école tôt."));
    QTest::mouseClick(control<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
    // A refusal keeps the dialog open, shows the reason in the label and stores nothing.
    QVERIFY(dialog->isVisible());
    QVERIFY(control<QLabel>(dialog, "Raison")->isVisible());
    QCOMPARE(control<QLabel>(dialog, "Raison")->text(),
             QStringLiteral("« le car part de l'école tôt. » n'est pas fait des étiquettes de la "
                            "phrase : « le » n'en est pas une ; il manque « Le »."));
    QVERIFY(e.w->model().otherOrders(0).isEmpty());

    // Trailing empty lines are dropped: only the one order is stored.
    orders->setPlainText(other + QStringLiteral("\n\n"));
    QTest::mouseClick(control<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
    // The accepted dialog is gone once posted deletions run, so its QPointer is null.
    processDeletes();
    QVERIFY(!dialog);
    QCOMPARE(e.w->model().otherOrders(0), QStringList{other});
    QVERIFY(e.w->model().index(0, 1).data(Qt::ToolTipRole).toString().contains(other));
    QCOMPARE(e.journal().last(), QStringLiteral("Editer - Autres ordres acceptés pour '") + car
                                     + QStringLiteral("' : '") + other + QStringLiteral("'"));
    QVERIFY(e.w->hasUnsavedChanges());

    const QString file = e.path(QStringLiteral("car.txt"));
    e.env.files.answers << file;
    QVERIFY(e.w->mnuSauvegarder_Click());
    // The saved file holds the order on its own line, as = followed by the quoted order, under its
    // sentence, in Cp1252 encoding.
    QCOMPARE(fileBytes(file), Cp1252::encode(QStringLiteral("\"%1\"\r\n= \"%2\"\r\n\"Il pleut.\"\r\n")
                                                 .arg(car, other)));
    Editor again;
    QVERIFY(again.ready());
    again.env.files.answers << file;
    control<QAction>(again.w, "mnuCharger")->trigger();
    QCOMPARE(again.w->model().otherOrders(0), QStringList{other});
    QVERIFY(!again.w->hasUnsavedChanges());

    // Its words changed: the order cannot be built any more; it goes, and the teacher is told.
    again.doubleClick(1);
    again.type(QStringLiteral("Le car part."));
    QTest::mouseClick(control<QPushButton>(again.w, "Valider"), Qt::LeftButton);
    QVERIFY(again.w->model().otherOrders(0).isEmpty());
    QVERIFY(again.env.messages.shown.last().text.endsWith(QStringLiteral("retirés.\n\n") + other));
}

QTEST_MAIN(tst_frmPhrases)
#include "tst_frmphrases.moc"
