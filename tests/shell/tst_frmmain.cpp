/*
 * Tests the main window frmMain over fake services, driving it the way a teacher would and
 * checking what it leaves behind. MainFixture builds the window over a TestEnv and counts calls to
 * the end-program hook instead of ending the process. Each test triggers menu actions, found by
 * object name through control<> or by their text through actionNamed, then inspects the fakes'
 * journal, settings, message boxes and file requests, or the window geometry on the offscreen
 * platform. Each _data function supplies rows that its test of the same name reads with QFETCH. In
 * these tests a journal Rows() of 2 means it holds only its own first line, and each line a
 * command writes adds one.
 */
#include "shell/frmmain.h"
#include "shell/logoarea.h"
#include "shell/nomfichier.h"
#include "fakes/fakes.h"
#include "fakes/windowchecks.h"

#include "common/programfolder.h"
#include "common/sentencefile.h"
#include "editor/frmphrases.h"
#include "exercise/frmsac2mot.h"
#include "exercise/sentencedeck.h"
#include "platform/steadystyle.h"
#include "journal/frmprogression.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {
// The main window over fakes, with "end the program" counted instead of done.
struct MainFixture {
    // Declared before the window, so the fakes exist when the window is built from env.services
    // and are destroyed only after the window.
    TestEnv env;
    frmMain window{env.services};
    // Number of times the window asked to end the program; 0 means it is still running.
    int ended = 0;
    // Replacing the hook lets a quit or a close be checked without the test process stopping.
    MainFixture() { window.setEndProgram([this] { ++ended; }); }

    QString setting(const SettingKey& key)
    {
        // The fallback "absent" lets a test tell a key never written from one written as an empty
        // string.
        return env.settings.GetSetting(key, QStringLiteral("absent"));
    }
};

// Menu entry texts in menu order, with each separator given as "-", so a whole menu can be
// compared with a single QStringList.
QStringList entries(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Whether a logo is drawn in its area: enough of a sparse grid over it is not white.
bool drawsInLogo(const QImage &image, const QRect &logo)
{
    // Samples every 8th pixel in each direction. For a 480x360 logo that is 60 columns by 45 rows,
    // or 2700 points, so more than 100 coloured points means about 4 % of the grid is drawn.
    int coloured = 0;
    for (int x = logo.left(); x < logo.right(); x += 8)
        for (int y = logo.top(); y < logo.bottom(); y += 8)
            coloured += image.pixelColor(x, y) != QColor(Qt::white);
    return coloured > 100;
}
}

// Qt Test runs each private slot below as one test, and runs a slot's _data function first to
// supply its rows.
class TestFrmMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startupSizing_data();
    void startupSizing();
    void startupFrame_data();
    void startupFrame();
    void menuBar();
    void logoOnWhite();
    void commandJournalLines_data();
    void commandJournalLines();
    void commandTwiceOneWindow_data();
    void commandTwiceOneWindow();
    void recordFailureToldInTheJournal();
    void exerciseFillsTheInnerArea();
    void fullScreen();
    void exerciseNeverRestoredSmaller();
    void escapeClosesParametresFirst();
    void parametresStaysOverTheExercise();
    void parametresSaysWhyNoReadingAloud_data();
    void parametresSaysWhyNoReadingAloud();
    void openingsShareTheirDrawings();
    void chargerExercice_data();
    void chargerExercice();
    void chargerFailedCopy();
    void chargerProposesLastPath();
    void extraitNomFichier_data();
    void extraitNomFichier();
    void quitterRightAfterStart();
    void quitterAsks_data();
    void quitterAsks();
    void quitterAfterVider();
    void closeBoxClosesEverything();
    void closeBoxOrder();
    void closeBoxPosition_data();
    void closeBoxPosition();
    void unsavedSentencesKept_data();
    void unsavedSentencesKept();
};

// Runs once, before every other slot.
void TestFrmMain::initTestCase()
{
    // Drawn as the program draws.
    useSteadyStyle();
}

// Each row gives the screen rectangle passed to MDIForm_Load, whether the window should end up
// maximised, and the expected top-left of the 640x480 frame when it is not.
void TestFrmMain::startupSizing_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QPoint>("topLeft");

    // Centred: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
    QTest::newRow("800x600: centred") << QRect(0, 0, 800, 600) << false << QPoint(80, 60);
    // A spare pixel in each direction halves to 0, so the window sits at the corner and is not
    // maximised; only the exact 640x480 screen of the next row maximises it.
    QTest::newRow("641 wide: centred") << QRect(0, 0, 641, 481) << false << QPoint(0, 0);
    QTest::newRow("640x480: maximised") << QRect(0, 0, 640, 480) << true << QPoint();
    // The offset of the screen is kept: 1024 + (1024 - 640) / 2 = 1216 and (768 - 480) / 2 = 144.
    QTest::newRow("second screen at 1024") << QRect(1024, 0, 1024, 768) << false
                                           << QPoint(1216, 144);
}

void TestFrmMain::startupSizing()
{
    QFETCH(QRect, screen);
    QFETCH(bool, maximised);
    QFETCH(QPoint, topLeft);
    MainFixture f;
    f.window.MDIForm_Load(screen);
    QCOMPARE(f.window.isMaximized(), maximised);
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Plumalin pour Ecole Primaire"));
    // Sizing the window opens nothing and writes nothing.
    QVERIFY(!f.env.journal.exists());
    // A maximised window has no place of its own to check.
    if (maximised)
        return;
    // Neither maximised nor in any other state such as minimised or full screen.
    QCOMPARE(f.window.windowState(), Qt::WindowNoState);
    // The whole window, frame included, once the window is framed.
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // The frame is known only after the platform has shown the window, so the comparison is
    // retried until it holds.
    QTRY_COMPARE(f.window.frameGeometry(), QRect(topLeft, QSize(640, 480)));
    QVERIFY(f.window.isVisible() && !f.window.isMaximized());
}

// The "before" column names a step taken before loading: none, creating the native window,
// removing the frame, or resizing. "outer" is the expected frame geometry and "inner" the expected
// client size.
void TestFrmMain::startupFrame_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QSize>("inner");

    // The offscreen platform frames a window with 2 pixels on each side.
    QTest::newRow("framed on showing") << QString() << QRect(80, 60, 640, 480)
                                       << QSize(636, 476);
    // Creating the native window first makes the frame known to MDIForm_Load, so the frame can be
    // placed correctly before the window is shown.
    QTest::newRow("frame known at start-up") << QStringLiteral("created")
                                             << QRect(80, 60, 640, 480) << QSize(636, 476);
    // Without a frame, the inner size equals the whole 640x480.
    QTest::newRow("no frame") << QStringLiteral("frameless") << QRect(80, 60, 640, 480)
                              << QSize(640, 480);
    // The client size of 700x500 set after loading is kept, the frame adds 2 pixels on each side
    // (704x504), and the corner computed at load stays at 80,60.
    QTest::newRow("resized before showing") << QStringLiteral("resized")
                                            << QRect(80, 60, 704, 504) << QSize(700, 500);
}

// Checks that the whole frame, not only the client area, is what gets fitted and centred, whenever
// the frame becomes known.
void TestFrmMain::startupFrame()
{
    QFETCH(QString, before);
    QFETCH(QRect, outer);
    QFETCH(QSize, inner);
    MainFixture f;
    if (before == QLatin1String("created"))
        f.window.winId();
    if (before == QLatin1String("frameless"))
        f.window.setWindowFlag(Qt::FramelessWindowHint);
    f.window.MDIForm_Load(QRect(0, 0, 800, 600));
    if (before == QLatin1String("created"))
        QCOMPARE(f.window.frameGeometry(), outer); // at once, before it is shown
    if (before == QLatin1String("resized"))
        f.window.resize(700, 500);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QTRY_COMPARE(f.window.frameGeometry(), outer);
    QCOMPARE(f.window.size(), inner);

    // Fitted once, at start-up: a frame that appears later changes nothing, and the person's
    // later sizes and places stay.
    if (before == QLatin1String("frameless")) {
        QTest::qWait(20); // painted once
        f.window.setWindowFlag(Qt::FramelessWindowHint, false);
        f.window.windowHandle()->destroy(); // the new frame is known only to a new window
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTest::qWait(20);
        // The client size fitted while frameless stays 640x480 even though a 2-pixel frame now
        // surrounds it.
        QCOMPARE(f.window.size(), inner);
    }
    // A later size and place of the window's own must not be overridden by the start-up fitting.
    f.window.resize(500, 400);
    f.window.move(10, 20);
    QTest::qWait(20);
    QCOMPARE(f.window.size(), QSize(500, 400));
    QCOMPARE(f.window.pos(), QPoint(10, 20));
}

// Checks the three top menus, the entries of each, the access keys, the shortcuts and which
// entries are enabled.
void TestFrmMain::menuBar()
{
    MainFixture f;
    const QList<QAction *> menus = f.window.menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus.at(0)->text(), QStringLiteral("&Rubriques"));
    QCOMPARE(menus.at(1)->text(), QStringLiteral("&Editer"));
    QCOMPARE(menus.at(2)->text(), QStringLiteral("&?"));
    // The menu named mnuOptions must hold exactly these entries, separators included, in this
    // order.
    QCOMPARE(entries(control<QMenu>(&f.window, "mnuOptions")),
             QStringList({QStringLiteral("&Commencer"), QStringLiteral("Charger exercice"),
                          QStringLiteral("-"), QStringLiteral("&Evaluations"),
                          QStringLiteral("Progression"), QStringLiteral("&Bilan des élèves"), QStringLiteral("&La classe"),
                          QStringLiteral("&Paramètres"), QStringLiteral("-"),
                          QStringLiteral("&Quitter")}));
    // Within a menu, no two entries share an access key.
    for (const char *name : {"mnuOptions", "mnuEditer", "frmPoint"}) {
        // Keys seen so far in this menu only; the same key in two different menus is allowed.
        QSet<QChar> keys;
        for (QAction *action : control<QMenu>(&f.window, name)->actions()) {
            // Entries without '&' have no access key and are skipped.
            const qsizetype amp = action->text().indexOf(QLatin1Char('&'));
            if (amp < 0)
                continue;
            // The letter after the first '&', lowercased, so "&A" and "&a" count as the same key.
            const QChar key = action->text().at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(action->text()));
            keys.insert(key);
        }
    }
    QCOMPARE(entries(control<QMenu>(&f.window, "mnuEditer")),
             QStringList{QStringLiteral("Editer les phrases")});
    QCOMPARE(entries(control<QMenu>(&f.window, "frmPoint")),
             QStringList{QStringLiteral("&A propos de ...")});
    QCOMPARE(control<QAction>(&f.window, "mnuSac2Mot")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(control<QAction>(&f.window, "mnuExit")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Q")));
    // Every entry of mnuOptions other than mnuConfig, separators included, must be enabled.
    QVERIFY(!control<QAction>(&f.window, "mnuConfig")->isEnabled());
    for (QAction *action : control<QMenu>(&f.window, "mnuOptions")->actions())
        QCOMPARE(action->isEnabled(), action != control<QAction>(&f.window, "mnuConfig"));
}

// The inner area is white, with the logo in its middle.
void TestFrmMain::logoOnWhite()
{
    // Loaded as on an 800x600 screen and then shown, so the inner area has a real size before it
    // is grabbed.
    MainFixture f;
    f.window.MDIForm_Load(QRect(0, 0, 800, 600));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // The viewport of the MDI area is the surface that is painted, so its grab shows the ground
    // and the logo.
    QWidget *surface = f.window.mdiArea()->viewport();
    // The viewport can become visible after the window itself is exposed.
    QTRY_VERIFY(surface->isVisible());
    const QImage image = surface->grab().toImage();
    // Pixels one in from two opposite corners, away from any border line, must be pure white.
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), QColor(Qt::white));
    const QRect logo = LogoArea::logoRectIn(surface->rect());
    // The logo keeps a fixed 480x360 size in this window.
    QCOMPARE(logo.size(), QSize(480, 360));
    // A tolerance of 1 allows for an odd difference between area and logo that cannot be halved
    // evenly.
    QVERIFY(qAbs(logo.center().x() - surface->width() / 2) <= 1);
    QVERIFY(qAbs(logo.center().y() - surface->height() / 2) <= 1);
    QVERIFY(drawsInLogo(image, logo));
}

// "command" is the menu text, ampersand included, as actionNamed matches it; "line" is the journal
// text the command must write. commandTwiceOneWindow reuses these rows.
void TestFrmMain::commandJournalLines_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    QTest::newRow("Commencer") << QStringLiteral("&Commencer")
                               << QStringLiteral("Debut de l'exercice.");
    QTest::newRow("Editer les phrases") << QStringLiteral("Editer les phrases")
                                        << QStringLiteral("Editer les exercices");
    QTest::newRow("Progression") << QStringLiteral("Progression")
                                 << QStringLiteral("Consultation de la progression");
    QTest::newRow("Paramètres") << QStringLiteral("&Paramètres")
                                << QStringLiteral("Consultation de la boite 'Paramètres'");
    QTest::newRow("Bilan") << QStringLiteral("&Bilan des élèves")
                           << QStringLiteral("Consultation du bilan des élèves");
    QTest::newRow("A propos") << QStringLiteral("&A propos de ...")
                              << QStringLiteral("Consultation de la boite 'A propos de...'");
}

// Searches mnuOptions, then mnuEditer, then frmPoint for an exact text match and returns the first
// one; nullptr when none matches.
static QAction *actionNamed(frmMain &window, const QString &text)
{
    for (QMenu* menu : {control<QMenu>(&window, "mnuOptions"), control<QMenu>(&window, "mnuEditer"),
                        control<QMenu>(&window, "frmPoint")})
        for (QAction *action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

// The window a command shows, once it has run.
static QWidget *shownBy(frmMain &window, const QString &command)
{
    if (command == QStringLiteral("Progression"))
        return window.journalWindow();
    if (command == QStringLiteral("&Paramètres"))
        return window.settingsWindow();
    if (command == QStringLiteral("&A propos de ..."))
        return window.aboutWindow();
    if (command == QStringLiteral("&Commencer"))
        return window.exerciseWindow();
    if (command == QStringLiteral("Editer les phrases"))
        return window.editorWindow();
    if (command == QStringLiteral("&Bilan des élèves"))
        return window.summaryWindow();
    // Any other text gives nullptr, which the callers' QVERIFY reports as a failure.
    return nullptr;
}

// For each command: one ordinary journal line with its text, and its window visible.
void TestFrmMain::commandJournalLines()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    MainFixture f;
    f.window.show();
    QAction *action = actionNamed(f.window, command);
    QVERIFY(action);
    // trigger() runs the command synchronously, so the journal and windows can be checked right
    // after it.
    action->trigger();
    // Line 1 is the journal's own; the command's line comes next, an ordinary one.
    QCOMPARE(f.env.journal.Rows(), 3);
    QCOMPARE(f.env.lastJournalText(), line);
    QVERIFY(!f.env.journal.model().lines().back().red);
    QWidget *shown = shownBy(f.window, command);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
}

void TestFrmMain::commandTwiceOneWindow_data()
{
    commandJournalLines_data();
}

// Running a command twice writes its line twice but brings back the same window rather than making
// a second one.
void TestFrmMain::commandTwiceOneWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    MainFixture f;
    f.window.show();
    QAction *action = actionNamed(f.window, command);
    action->trigger();
    // QPointer becomes null if the first window is deleted, which the checks below would report as
    // a failure.
    QPointer<QWidget> first = shownBy(f.window, command);
    QVERIFY(first);
    // A window of its own that the teacher minimised comes back into view.
    const bool topLevel = first->isWindow() && !qobject_cast<QMdiSubWindow *>(first.data());
    if (topLevel) {
        first->showMinimized();
        QVERIFY(first->isMinimized());
    }
    action->trigger();
    QCOMPARE(shownBy(f.window, command), first.data());
    QVERIFY(!first->isMinimized());
    QVERIFY(first->isVisible());
    QCOMPARE(f.env.journal.Rows(), 4);
    QCOMPARE(f.env.journalText(2), line);
    QCOMPARE(f.env.journalText(3), line);
    // Inner windows stay one: the area holds no second copy.
    if (qobject_cast<QMdiSubWindow *>(first.data()))
        QCOMPARE(f.window.mdiArea()->subWindowList().size(), 1);
}

// Records the disk refuses are told once to the teacher who opens the journal, and never
// while the pupil plays.
void TestFrmMain::recordFailureToldInTheJournal()
{
    // The journal line and the flush below go through the fake records, whose failure text is then
    // compared with the message shown.
    MainFixture f;
    f.window.show();
    // Creating a file at the records folder's path makes any later write into that folder fail.
    QFile blocker(f.env.records.folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    f.env.journal.AjoutProgress(QStringLiteral("Le"), true);
    // The write is forced now, while no journal window is open, standing in for the pupil's
    // session.
    f.env.records.flush();
    QVERIFY(f.env.messages.shown.isEmpty());
    QVERIFY(!f.env.records.failure().isEmpty());

    // Opening Progression is the moment the teacher sees the failure, as one message with the
    // failure text.
    actionNamed(f.window, QStringLiteral("Progression"))->trigger();
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown.first().text, f.env.records.failure());
    // A second opening shows nothing more, so the failure counts as told.
    actionNamed(f.window, QStringLiteral("Progression"))->trigger();
    QCOMPARE(f.env.messages.shown.size(), 1);
}

// The exercise's inner window fills the main window's inner area at every size, so that its
// whole scene shows without scrolling; the settings dialog opens over it at its own size.
void TestFrmMain::exerciseFillsTheInnerArea()
{
    // Starts at 640x480 and grows, checking the fit and the scene at each size.
    MainFixture f;
    f.window.resize(640, 480);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    control<QAction>(&f.window, "mnuSac2Mot")->trigger();
    QMdiSubWindow *sub = f.window.exerciseWindow();
    QVERIFY(sub);
    auto *exercise = qobject_cast<frmSac2Mot *>(sub->widget());
    QVERIFY(exercise);
    QWidget *viewport = f.window.mdiArea()->viewport();
    double lastScale = 0;
    // Each size is larger than the previous one, so the scale factor of the scene must strictly
    // grow; lastScale starts at 0 so the first size always passes.
    for (const QSize size : {QSize(640, 480), QSize(1024, 768), QSize(1920, 1080)}) {
        f.window.resize(size);
        // The sub-window is retried until it covers the whole viewport after the resize.
        QTRY_COMPARE(sub->geometry(), viewport->rect());
        QCOMPARE(exercise->size(), sub->contentsRect().size());
        // The scene, at its current scale, fits inside the exercise widget, so no scroll bar is
        // needed.
        QVERIFY(exercise->rect().contains(exercise->sceneScale().sceneRect()));
        QVERIFY(exercise->sceneScale().factor() > lastScale);
        lastScale = exercise->sceneScale().factor();
    }
    control<QAction>(&f.window, "mnuParam")->trigger();
    QVERIFY(f.window.settingsWindow()->isVisible());
    // The settings dialog is not maximised, while the exercise under it stays maximised.
    QVERIFY(!f.window.settingsWindow()->isMaximized());
    QVERIFY(sub->isMaximized());
}

// Qt's picture cache keeps for good the name of every picture it was given, and names a button's
// picture by its palette and an icon's by the icon: a second opening that drew from a new
// palette or new window-button icons would leave the program larger at every opening.
void TestFrmMain::openingsShareTheirDrawings()
{
    MainFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // One opening: starts the exercise and records the cache keys of the two buttons' palettes and
    // the three title-bar icons, then closes it.
    const auto opening = [&f] {
        control<QAction>(&f.window, "mnuSac2Mot")->trigger();
        QMdiSubWindow *sub = f.window.exerciseWindow();
        const QList<qint64> drawings{
            control<QPushButton>(sub, "Nouveau")->palette().cacheKey(),
            control<QPushButton>(sub, "Quitter")->palette().cacheKey(),
            sub->style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, sub).cacheKey(),
            sub->style()->standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, sub).cacheKey(),
            sub->style()->standardIcon(QStyle::SP_TitleBarMinButton, nullptr, sub).cacheKey()};
        sub->close();
        // Runs any pending deferred deletions now, so a window closed with delete-on-close is gone
        // before the next opening builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return drawings;
    };
    const QList<qint64> first = opening();
    // Equal keys mean the second opening reused the same palettes and icons instead of making new
    // ones.
    QCOMPARE(opening(), first);
    // The ground stays white without a palette of its own.
    control<QAction>(&f.window, "mnuSac2Mot")->trigger();
    QWidget *exercise = f.window.exerciseWindow()->widget();
    QTRY_VERIFY(exercise->isVisible());
    QCOMPARE(exercise->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
}

// F11 switches full screen on and off, Escape only leaves it, and none of these keys writes to the
// journal.
void TestFrmMain::fullScreen()
{
    MainFixture f;
    f.window.show();
    // Key clicks need an active window to reach its shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    control<QAction>(&f.window, "mnuSac2Mot")->trigger();
    QMdiSubWindow *sub = f.window.exerciseWindow();
    // Escape does nothing of ours out of full screen.
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QVERIFY(!f.window.isFullScreen());
    QTest::keyClick(&f.window, Qt::Key_F11);
    QTRY_VERIFY(f.window.isFullScreen());
    // In full screen the exercise still covers the whole inner area.
    QTRY_COMPARE(sub->geometry(), f.window.mdiArea()->viewport()->rect());
    QTest::keyClick(&f.window, Qt::Key_F11);
    QTRY_VERIFY(!f.window.isFullScreen());
    QTest::keyClick(&f.window, Qt::Key_F11);
    QTRY_VERIFY(f.window.isFullScreen());
    // Escape out of full screen, unlike the first one above.
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QTRY_VERIFY(!f.window.isFullScreen());
    QCOMPARE(f.env.journal.Rows(), 3); // only "Commencer" wrote
}

// The exercise offers no button that would leave it smaller than the inner area, and a
// restore asked all the same gives the whole area back.
void TestFrmMain::exerciseNeverRestoredSmaller()
{
    // The exercise is checked at the 640x480 size, once it covers the inner area.
    MainFixture f;
    f.window.resize(640, 480);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    control<QAction>(&f.window, "mnuSac2Mot")->trigger();
    QMdiSubWindow *sub = f.window.exerciseWindow();
    QTRY_COMPARE(sub->geometry(), f.window.mdiArea()->viewport()->rect());
    // Neither a minimise nor a maximise button is offered on the sub-window.
    QVERIFY(!(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Only entries the user could pick count; the fragments match Restore, Restaurer, Minimize and
    // Minimiser whatever case their first letter has.
    for (QAction *action : sub->systemMenu()->actions()) {
        if (action->isVisible() && action->isEnabled())
            QVERIFY2(!action->text().contains(QStringLiteral("estaur"))
                         && !action->text().contains(QStringLiteral("inimi")),
                     qPrintable(action->text()));
    }
    // A restore asked directly, not through any button or menu entry.
    sub->showNormal();
    QTRY_VERIFY(sub->isMaximized());
    QTRY_COMPARE(sub->geometry(), f.window.mdiArea()->viewport()->rect());
}

// In full screen, Escape in "Paramètres" closes "Paramètres"; the next one leaves full screen.
void TestFrmMain::escapeClosesParametresFirst()
{
    // Starts the exercise and enters full screen before opening Paramètres over it.
    MainFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    control<QAction>(&f.window, "mnuSac2Mot")->trigger();
    QTest::keyClick(&f.window, Qt::Key_F11);
    QTRY_VERIFY(f.window.isFullScreen());
    control<QAction>(&f.window, "mnuParam")->trigger();
    // QPointer, because closing the dialog may delete it.
    QPointer<QMdiSubWindow> settings = f.window.settingsWindow();
    // Waits until keyboard focus is inside the dialog, so the Escape below reaches the dialog
    // rather than the main window.
    QTRY_VERIFY(settings->widget()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Either deleted or only hidden counts as closed.
    QTRY_VERIFY(!settings || !settings->isVisible());
    // The first Escape was taken by the dialog alone.
    QVERIFY(f.window.isFullScreen());
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QTRY_VERIFY(!f.window.isFullScreen());
}

// A click on the exercise leaves "Paramètres" in view over it.
void TestFrmMain::parametresStaysOverTheExercise()
{
    // A larger window leaves room on the scene that the settings dialog does not cover.
    MainFixture f;
    f.window.resize(1024, 768);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    control<QAction>(&f.window, "mnuSac2Mot")->trigger();
    control<QAction>(&f.window, "mnuParam")->trigger();
    QMdiSubWindow *exercise = f.window.exerciseWindow();
    QMdiSubWindow *settings = f.window.settingsWindow();
    QTRY_VERIFY(settings->isVisible());
    QWidget *scene = exercise->widget();
    // A point 5 pixels in from the scene's bottom-right corner.
    QPoint free = scene->rect().bottomRight() - QPoint(5, 5);
    // The point, mapped into the viewport, must lie outside the dialog, so that the click lands on
    // the exercise itself.
    QVERIFY(!settings->geometry().contains(scene->mapTo(f.window.mdiArea()->viewport(), free)));
    QTest::mouseClick(scene, Qt::LeftButton, Qt::NoModifier, free);
    // The click makes the exercise the active sub-window.
    QTRY_COMPARE(f.window.mdiArea()->activeSubWindow(), exercise);
    // The last sub-window in stacking order is the one on top, which must still be the dialog.
    QCOMPARE(f.window.mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), settings);
    QVERIFY(settings->isVisible());
}

// "failure" is the fake speech failure text, "device" whether a sound output exists, and "why" the
// expected tooltip, empty when reading aloud works.
void TestFrmMain::parametresSaysWhyNoReadingAloud_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("device");
    QTest::addColumn<QString>("why");
    QTest::newRow("voice") << QString() << true << QString();
    // With a sound output but a failing voice, the reason shown is the failure text itself.
    QTest::newRow("no library") << QStringLiteral("La voix française n'est pas installée.") << true
                                << QStringLiteral("La voix française n'est pas installée.");
    // With no failure but no sound output, the fixed text about the missing output is shown.
    QTest::newRow("no sound output")
        << QString() << false
        << QStringLiteral("Aucune sortie son n'est disponible sur cet ordinateur.");
}

// Reading aloud is tried when the teacher turns it on; when it cannot work, its two lists are
// greyed with the reason, and stay so at the next opening.
void TestFrmMain::parametresSaysWhyNoReadingAloud()
{
    // The lists are checked after turning reading aloud on, and again in a second opening of the
    // dialog.
    QFETCH(QString, failure);
    QFETCH(bool, device);
    QFETCH(QString, why);
    MainFixture f;
    // Set before the dialog opens, so the fake sound player reports them when reading aloud is
    // tried.
    f.env.speechFailure = failure;
    f.env.soundDevice = device;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    control<QAction>(&f.window, "mnuParam")->trigger();
    auto *lecture = control<QComboBox>(f.window.settingsWindow(), "saisieLecture");
    auto *vitesse = control<QComboBox>(f.window.settingsWindow(), "saisieVitesse");
    QVERIFY(lecture->isEnabled()); // nothing loaded while reading aloud is off
    // setCurrentIndex does not emit activated, which only follows a user choice, so the signal is
    // emitted by hand to stand for the teacher's pick.
    lecture->setCurrentIndex(1);
    emit lecture->activated(1);
    // Trying reading aloud settles in one of these two states; waits until it has.
    QTRY_VERIFY(f.env.sound.speechState() == SoundPlayer::SpeechState::Ready
                || f.env.sound.speechState() == SoundPlayer::SpeechState::Unavailable);
    for (QComboBox *list : {lecture, vitesse}) {
        // Each list is enabled exactly when there is no reason, and carries the reason as its
        // tooltip.
        QCOMPARE(list->isEnabled(), why.isEmpty());
        QCOMPARE(list->toolTip(), why);
    }

    f.window.settingsWindow()->close();
    // Waits until the main window no longer reports a settings window.
    QTRY_VERIFY(!f.window.settingsWindow());
    control<QAction>(&f.window, "mnuParam")->trigger();
    // Fetched again, since the dialog is a new one.
    lecture = control<QComboBox>(f.window.settingsWindow(), "saisieLecture");
    QCOMPARE(lecture->isEnabled(), why.isEmpty());
    QCOMPARE(lecture->toolTip(), why);
}

void TestFrmMain::chargerExercice_data()
{
    // %1 stands for a folder of the test's own, outside the user's and the program's folders.
    QTest::addColumn<QString>("answer"); // null: cancelled
    QTest::addColumn<QString>("line");   // null: no line
    // The expected value of the Fichier setting afterwards; "absent" matches the fallback of
    // MainFixture::setting when nothing is stored.
    QTest::addColumn<QString>("fichier");

    QTest::newRow("cancel") << QString() << QString() << QStringLiteral("absent");
    // An answer made only of blanks is treated as a cancel: nothing stored, no line.
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString() << QStringLiteral("absent");
    QTest::newRow("file elsewhere: bare name stored")
        << QStringLiteral("%1/phrases/animaux.txt")
        << QStringLiteral("Editer - Charger les phrases (Fichier:%1/phrases/animaux.txt)")
        << QStringLiteral("animaux.txt");
    // The trailing blanks of the answer are dropped both from the journal line and from the stored
    // name.
    QTest::newRow("name ending in blanks")
        << QStringLiteral("%1/ski.txt  ")
        << QStringLiteral("Editer - Charger les phrases (Fichier:%1/ski.txt)")
        << QStringLiteral("ski.txt");
}

// Runs mnuCharger with one answer from the fake file chooser, then checks the request it made, the
// journal, the stored name and whether the sentences can be loaded.
void TestFrmMain::chargerExercice()
{
    QFETCH(QString, answer);
    QFETCH(QString, line);
    QFETCH(QString, fichier);
    MainFixture f;
    // A folder under the test's temporary folder stands for a place outside the program's folders.
    const QString elsewhere = f.env.dir.path() + QStringLiteral("/ailleurs");
    answer.replace(QStringLiteral("%1"), elsewhere);
    line.replace(QStringLiteral("%1"), elsewhere);
    // A real sentence file is written only for non-blank answers, in a folder created for it.
    if (!answer.trimmed().isEmpty()) {
        QDir().mkpath(QFileInfo(answer).absolutePath());
        QVERIFY(SentenceFile::write(answer, {QStringLiteral("Le chat dort.")}));
    }
    // The fake chooser gives this answer to the next request.
    f.env.files.answers = {answer};
    control<QAction>(&f.window, "mnuCharger")->trigger();

    QCOMPARE(f.env.files.requests.size(), 1);
    const FileChooser::Request &request = f.env.files.requests.first();
    QCOMPARE(request.title, QStringLiteral("Sélection de la photographie"));
    QCOMPARE(request.filters, QStringList({QStringLiteral("Fichier des phrases (*.txt)"),
                                           QStringLiteral("Tous les fichiers (*.*)")}));
    QVERIFY(!request.mustExist);
    // No earlier choice to offer at first; chargerProposesLastPath checks the path offered once
    // there is one.
    QVERIFY(request.initialPath.isEmpty());
    QCOMPARE(request.initialFolder, userPlumalinFolder());
    // The user's folder exists by the time the command returns, even if it did not before.
    QVERIFY(QFileInfo(userPlumalinFolder()).isDir());

    if (line.isNull()) {
        QVERIFY(!f.env.journal.exists() || f.env.journal.Rows() == 2);
    } else {
        QCOMPARE(f.env.journal.Rows(), 3);
        QCOMPARE(f.env.lastJournalText(), line);
    }
    QCOMPARE(f.setting(Settings::Fichier), fichier);
    QVERIFY(f.env.messages.shown.isEmpty());
    // Nothing opens: the exercise reads the name at its next sentence, and finds the file.
    QVERIFY(!f.window.exerciseWindow());
    // Only the bare name is stored, so the deck finds the sentence only if the command copied the
    // file where ChargePhrases looks.
    if (fichier != QStringLiteral("absent")) {
        SentenceDeck deck;
        QCOMPARE(deck.ChargePhrases(f.env.settings, f.env.programFolder), SentenceLoad::Loaded);
        QCOMPARE(deck.sentence(0), QStringLiteral("Le chat dort."));
    }
}

// A chosen file that cannot be copied still writes its journal line, tells the teacher once, and
// leaves the stored name unchanged.
void TestFrmMain::chargerFailedCopy()
{
    MainFixture f;
    f.env.settings.SaveSetting(Settings::Fichier, QStringLiteral("plumalin.txt"));
    // This file is never created, so the copy fails.
    const QString missing = f.env.dir.path() + QStringLiteral("/ailleurs/disparu.txt");
    f.env.files.answers = {missing};
    control<QAction>(&f.window, "mnuCharger")->trigger();

    QCOMPARE(f.env.lastJournalText(),
             QStringLiteral("Editer - Charger les phrases (Fichier:") + missing + QLatin1Char(')'));
    QCOMPARE(f.env.messages.shown.size(), 1);
    QVERIFY(f.env.messages.shown.first().text.startsWith(
        QStringLiteral("Le fichier de phrases n'a pas pu être copié")));
    QCOMPARE(f.setting(Settings::Fichier), QStringLiteral("plumalin.txt"));
}

void TestFrmMain::chargerProposesLastPath()
{
    MainFixture f;
    // The first answer is chosen, the second a cancel.
    const QString chosen = f.env.programFolder + QStringLiteral("/animaux.txt");
    f.env.files.answers = {chosen, QString()};
    control<QAction>(&f.window, "mnuCharger")->trigger();
    control<QAction>(&f.window, "mnuCharger")->trigger(); // cancelled: the first choice stays
    // The second request offers the path chosen the first time.
    QCOMPARE(f.env.files.requests.at(1).initialPath, chosen);
    QCOMPARE(f.setting(Settings::Fichier), QStringLiteral("animaux.txt"));
    // Only the first request wrote a line; the cancel wrote none.
    QCOMPARE(f.env.journal.Rows(), 3);
}

// The name is whatever follows the last separator: nothing when the path ends with one, and blanks
// are kept rather than trimmed. Backslashes are tested only on Windows.
void TestFrmMain::extraitNomFichier_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("folders") << QStringLiteral("/home/prof/a.txt") << QStringLiteral("a.txt");
    QTest::newRow("no separator") << QStringLiteral("a.txt") << QStringLiteral("a.txt");
    QTest::newRow("ends with separator") << QStringLiteral("/home/prof/") << QString();
    QTest::newRow("root file") << QStringLiteral("/a.txt") << QStringLiteral("a.txt");
    QTest::newRow("blanks kept") << QStringLiteral("/x/ b.txt ") << QStringLiteral(" b.txt ");
    QTest::newRow("empty") << QString() << QString();
#ifdef Q_OS_WIN
    QTest::newRow("backslash") << QStringLiteral("C:\\Phrases\\a.txt") << QStringLiteral("a.txt");
#endif
}

void TestFrmMain::extraitNomFichier()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(ExtraitNomFichier(path), name);
}

// With no command line in the journal, quitting ends at once without asking.
void TestFrmMain::quitterRightAfterStart()
{
    MainFixture f;
    f.window.show();
    control<QAction>(&f.window, "mnuExit")->trigger();
    QCOMPARE(f.ended, 1);
    QVERIFY(f.env.messages.shown.isEmpty());
    // The question about its rows created the journal, with its line 1 only.
    QCOMPARE(f.env.journal.Rows(), 2);
    // Quitting through the menu here writes no position entry.
    QCOMPARE(f.setting(Settings::MainLeft), QStringLiteral("absent"));
}

void TestFrmMain::quitterAsks_data()
{
    // The answer given to the quit question, and the expected number of calls to the end-program
    // hook.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ended");
    QTest::newRow("Oui") << int(MessageBoxes::Yes) << 1;
    QTest::newRow("Non") << int(MessageBoxes::No) << 0;
}

// Once the journal holds a command line, quitting asks first and ends only on Oui.
void TestFrmMain::quitterAsks()
{
    QFETCH(int, answer);
    QFETCH(int, ended);
    MainFixture f;
    f.window.show();
    // Opening and closing Paramètres writes one line, which is what makes the quit ask.
    control<QAction>(&f.window, "mnuParam")->trigger();
    f.window.settingsWindow()->close();
    // The fake message box gives this answer to the next question.
    f.env.messages.answers.push_back(MessageBoxes::Button(answer));
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Ctrl+Q is the mnuExit shortcut, so the quit goes through the keyboard, which needs the
    // window active.
    QTest::keyClick(&f.window, Qt::Key_Q, Qt::ControlModifier);

    QCOMPARE(f.env.messages.shown.size(), 1);
    const auto &question = f.env.messages.shown.first();
    QCOMPARE(question.text, QStringLiteral("Voulez-vous réellement quitter 'Plumalin' ?"));
    QCOMPARE(question.title, QStringLiteral("Quitter ..."));
    QCOMPARE(question.buttons, MessageBoxes::Yes | MessageBoxes::No);
    QCOMPARE(question.defaultButton, MessageBoxes::Yes);
    QCOMPARE(question.icon, MessageBoxes::Critical);
    QCOMPARE(f.ended, ended);
    // No line for the question, and no closing: nothing written to the "Position" entries.
    QCOMPARE(f.env.journal.Rows(), 3);
    QCOMPARE(f.setting(Settings::MainLeft), QStringLiteral("absent"));
    QVERIFY(f.window.isVisible());
}

// Once Vider has emptied the journal, quitting no longer asks, even though a command had written a
// line.
void TestFrmMain::quitterAfterVider()
{
    MainFixture f;
    // Progression creates the journal and writes its line before Vider empties it.
    control<QAction>(&f.window, "mnuProgression")->trigger();
    f.env.journal.Vider();
    control<QAction>(&f.window, "mnuExit")->trigger();
    QCOMPARE(f.ended, 1);
    QVERIFY(f.env.messages.shown.isEmpty());
}

// Closing the main window ends the program and takes every other window with it.
void TestFrmMain::closeBoxClosesEverything()
{
    MainFixture f;
    f.window.MDIForm_Load(QRect(0, 0, 800, 600));
    f.window.show();
    control<QAction>(&f.window, "mnuProgression")->trigger();
    f.window.journalWindow()->hide(); // hidden or shown, it goes
    control<QAction>(&f.window, "mnuParam")->trigger();
    control<QAction>(&f.window, "mnuApropos")->trigger();
    control<QAction>(&f.window, "mnuBilan")->trigger();
    QPointer<QWidget> settings = f.window.settingsWindow();
    QPointer<QWidget> about = f.window.aboutWindow();
    QPointer<QWidget> journal = f.window.journalWindow();
    QPointer<QWidget> summary = f.window.summaryWindow();

    // close() returns true, meaning the close was accepted.
    QVERIFY(f.window.close());
    QCOMPARE(f.ended, 1);
    QVERIFY(!f.env.journal.exists());
    // The journal window is destroyed at once, the others hidden now.
    QVERIFY(journal.isNull());
    QVERIFY(!settings || !settings->isVisible());
    QVERIFY(!about || !about->isVisible());
    QVERIFY(summary.isNull() || !summary->isVisible());
    // The other windows may be deleted later, so their destruction is retried.
    QTRY_VERIFY(settings.isNull() && about.isNull() && summary.isNull());
}

namespace {
// Notes, in order, each window that receives its close or is destroyed.
struct CloseRecorder : QObject {
    // Each name appears at most once, in the order of its first close or destruction.
    QStringList order;
    void watch(QWidget *window, const QString &name)
    {
        // The object name is the window's label, read back by eventFilter.
        window->setObjectName(name);
        window->installEventFilter(this);
        // The label is captured so the destruction can be noted under it.
        connect(window, &QObject::destroyed, this, [this, name] { note(name); });
    }
    void note(const QString &name)
    {
        // A window that is both closed and destroyed is noted only at its first event.
        if (!order.contains(name))
            order.append(name);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            note(watched->objectName());
        // Returning false lets the close event reach the window as usual.
        return false;
    }
};
}

void TestFrmMain::closeBoxOrder()
{
    MainFixture f;
    f.window.show();
    // Created in this order: the journal (by the first command's line, its window shown by that
    // command), the settings dialog, the About box, the editor.
    control<QAction>(&f.window, "mnuProgression")->trigger();
    control<QAction>(&f.window, "mnuParam")->trigger();
    control<QAction>(&f.window, "mnuApropos")->trigger();
    control<QAction>(&f.window, "mnuPhrases")->trigger();
    CloseRecorder recorder;
    // Each window is watched under the label used in the expected order.
    recorder.watch(f.window.journalWindow(), QStringLiteral("journal"));
    recorder.watch(f.window.settingsWindow(), QStringLiteral("paramètres"));
    recorder.watch(f.window.aboutWindow(), QStringLiteral("à propos"));
    recorder.watch(f.window.editorWindow(), QStringLiteral("éditeur"));

    QVERIFY(f.window.close());
    // The inner window first, with its container; then the others, newest first.
    QCOMPARE(recorder.order, QStringList({QStringLiteral("paramètres"), QStringLiteral("éditeur"),
                                          QStringLiteral("à propos"), QStringLiteral("journal")}));
}

// The state the main window is in when its close box is used.
void TestFrmMain::closeBoxPosition_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("normal") << int(Qt::WindowNoState);
    QTest::newRow("maximised") << int(Qt::WindowMaximized);
    QTest::newRow("minimised") << int(Qt::WindowMinimized);
}

// The close box saves the whole frame geometry, except when the window is minimised.
void TestFrmMain::closeBoxPosition()
{
    QFETCH(int, state);
    MainFixture f;
    f.window.MDIForm_Load(QRect(0, 0, 800, 600));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.window.setWindowState(Qt::WindowState(state));
    QTRY_COMPARE(f.window.windowState(), Qt::WindowStates(Qt::WindowState(state)));
    // Maximising is done once the window is wider than its start-up 640.
    if (state == Qt::WindowMaximized)
        QTRY_VERIFY(f.window.width() > 640);
    // Read before closing, as the geometry to be saved.
    const QRect outer = f.window.frameGeometry();

    QVERIFY(f.window.close());
    QCOMPARE(f.ended, 1);
    // A minimised window saves none of the four position entries.
    if (state == Qt::WindowMinimized) {
        for (const SettingKey &key : {Settings::MainLeft, Settings::MainTop, Settings::MainWidth,
                                      Settings::MainHeight})
            QCOMPARE(f.setting(key), QStringLiteral("absent"));
        return;
    }
    // Positions are stored as 15 units per pixel: 80 pixels are stored as 1200.
    QCOMPARE(f.setting(Settings::MainLeft), QString::number(outer.x() * 15));
    QCOMPARE(f.setting(Settings::MainTop), QString::number(outer.y() * 15));
    QCOMPARE(f.setting(Settings::MainWidth), QString::number(outer.width() * 15));
    QCOMPARE(f.setting(Settings::MainHeight), QString::number(outer.height() * 15));
    if (state == Qt::WindowNoState) {
        // As it opened: the whole window centred on the 800 x 600 screen.
        QCOMPARE(outer, QRect(80, 60, 640, 480));
        // 640 x 15 = 9600 and 480 x 15 = 7200.
        QCOMPARE(f.setting(Settings::MainWidth), QStringLiteral("9600"));
        QCOMPARE(f.setting(Settings::MainHeight), QStringLiteral("7200"));
    }
}

// "byCloseBox" chooses between closing the main window and the Quitter menu entry; "ends" whether
// the program is expected to end.
void TestFrmMain::unsavedSentencesKept_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<int>("answer"); // to the editor's question about its unsaved list
    QTest::addColumn<bool>("ends");
    // Annuler keeps the program open, and Non ends it without saving the list.
    QTest::newRow("close box, Annuler") << true << int(MessageBoxes::Cancel) << false;
    QTest::newRow("close box, Non") << true << int(MessageBoxes::No) << true;
    // Through Quitter, the quit question comes first and is answered Oui; the editor's question
    // then decides.
    QTest::newRow("Quitter, Annuler") << false << int(MessageBoxes::Cancel) << false;
    QTest::newRow("Quitter, Non") << false << int(MessageBoxes::No) << true;
}

// Leaves an unsaved list in the editor, then closes or quits and checks that the editor's question
// decides whether the program ends.
void TestFrmMain::unsavedSentencesKept()
{
    QFETCH(bool, byCloseBox);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    MainFixture f;
    f.window.MDIForm_Load(QRect(0, 0, 800, 600));
    f.window.show();
    control<QAction>(&f.window, "mnuPhrases")->trigger();
    auto *editor = qobject_cast<frmPhrases *>(f.window.editorWindow());
    QVERIFY(editor);
    // A new sentence typed and validated, but never saved.
    editor->Nouveau_Click();
    control<QPlainTextEdit>(editor, "Text1")->setPlainText(QStringLiteral("Le chat dort."));
    editor->Valider_Click();
    QVERIFY(editor->hasUnsavedChanges());

    if (byCloseBox) {
        // Only the editor asks a question on this path, so one answer is queued.
        f.env.messages.answers = {MessageBoxes::Button(answer)};
        // close() returns false when the closing is refused.
        QCOMPARE(f.window.close(), ends);
    } else {
        // Oui answers the quit question, then the second answer goes to the editor.
        f.env.messages.answers = {MessageBoxes::Yes, MessageBoxes::Button(answer)};
        control<QAction>(&f.window, "mnuExit")->trigger();
    }
    QCOMPARE(f.ended, ends ? 1 : 0);
    // Asked once: the answer holds for the rest of the closing.
    const auto questions = std::count_if(f.env.messages.shown.cbegin(), f.env.messages.shown.cend(),
                                         [](const FakeMessageBoxes::Shown& s) {
                                             // Counts only the editor's question, ignoring the
                                             // quit question.
                                             return s.text == "Enregistrer les modifications ?";
                                         });
    QCOMPARE(questions, 1);
    if (!ends) {
        // Everything stays as it was: the list, the journal, the windows.
        QVERIFY(f.window.isVisible());
        QVERIFY(editor->isVisible());
        QVERIFY(f.env.journal.exists());
        QCOMPARE(f.setting(Settings::MainLeft), QStringLiteral("absent"));
    }
}

// Builds the main that creates the application, runs every slot and reports the results; the moc
// include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
