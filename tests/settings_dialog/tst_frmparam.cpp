/*
 * Drives the settings dialog frmParam the way a user would, against a fresh TestEnv settings store
 * and program folder in each test case. Each slot builds the dialog and looks up its widgets by
 * object name. It then checks texts, geometry and tab order, and what the store holds after the
 * dialog fills its lists, after a line is picked with the mouse, and after each way of closing.
 * Dialogs that delete themselves are held by QPointer, and deferred deletes are flushed before
 * checking that the pointer is null; the others are owned by unique_ptr.
 */
#include "settings_dialog/frmparam.h"

#include "platform/qtfilechooser.h"
#include "platform/qtmessageboxes.h"

#include "fakes/fakes.h"
#include "fakes/windowchecks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// Fallback passed to GetSetting so that a key never written can be told apart from any stored
// text, an empty one included.
const QString Absent = QStringLiteral("<absent>");

QString stored(TestEnv &env, const SettingKey &key)
{
    return env.settings.GetSetting(key, Absent);
}

// QVERIFY returns only from this helper on failure, so the calling test goes on and fails later on
// the missing file.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\"Le chat dort.\"\r\n");
}

void processDeletes()
{
    // Without a running event loop, a dialog that calls deleteLater on close stays alive; flushing
    // DeferredDelete here is what lets a QPointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Picks a line of a list the way a person does: opens it and clicks the line.
void pickLine(QComboBox *list, int row)
{
    list->showPopup();
    QAbstractItemView *view = list->view();
    // Waits, processing events, until the popup is shown, so that visualRect is measured on a
    // laid-out view.
    QTRY_VERIFY(view->isVisible());
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    // The click lands on the centre of the row's rectangle, given in viewport coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    // The popup closing confirms that the click was taken as a choice and not ignored.
    QTRY_VERIFY(!view->isVisible());
}
}

class tst_frmParam : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void emptyStoreShowsFallbacksAndStoresThem();
    void choiceIsStoredAtOnce_data();
    void choiceIsStoredAtOnce();
    void repickingTheSameFileStoresItAgain();
    void closesByOkEnterEscape_data();
    void closesByOkEnterEscape();
    void tabOrder();
    void placedOverTheMainWindowAsFixedInnerWindow();
};

void tst_frmParam::layout()
{
    TestEnv env;
    // No parent, so unique_ptr deletes the dialog even when a failing QCOMPARE returns early.
    std::unique_ptr<frmParam> dlg(new frmParam(env.settings, env.programFolder, nullptr));
    QCOMPARE(control<QGroupBox>(dlg, "Frame1")->title(),
             QStringLiteral("Sélectionnez le niveau des exercices"));
    const QList<std::pair<QLabel*, QString>> labels{
        {control<QLabel>(dlg, "Label1"), "Durée de la phrase :"},
        {control<QLabel>(dlg, "Label2"), "Durée entre chaque mot :"},
        {control<QLabel>(dlg, "Label3"), "Nombre d'exercices :"},
        {control<QLabel>(dlg, "Label4"), "Activation du son :"},
        {control<QLabel>(dlg, "Label5"), "Fichier de référence :"},
        {control<QLabel>(dlg, "Label6"), "Lecture à voix haute :"},
        {control<QLabel>(dlg, "Label7"), "Vitesse de lecture :"},
        {control<QLabel>(dlg, "Label8"), "Progression automatique :"},
    };
    for (const auto &[label, text] : labels) {
        QCOMPARE(label->text(), text);
        // Whatever the desktop's font, no text is cut by its fixed place.
        QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->width(), qPrintable(text));
        // Every label must share Label1's font, so none is styled apart.
        QCOMPARE(label->font(), control<QLabel>(dlg, "Label1")->font());
    }
    const QStringList names{"Frame1", "Label1", "saisieNiveau", "Label2", "saisieHasard", "Label3",
                            "saisieExercice", "Label4", "saisieSon", "Label5", "saisieFichier",
                            "Label6", "saisieLecture", "Label7", "saisieVitesse", "Label8",
                            "saisieProgression", "cmdCode", "cmdOK"};
    // Each WindowChecks call returns the names of the offending controls; an empty result means
    // none. Joining the names shows them in the failure message.
    QCOMPARE(WindowChecks::outside(dlg.get(), names), QStringList());
    QCOMPARE(WindowChecks::overlaps(dlg.get(), names), QStringList());
    QCOMPARE(WindowChecks::textsCut(dlg.get(), names).join(","), QString());
    // Each label on the row of its list, to its left.
    for (int i = 1; i <= 8; ++i) {
        const QLabel *label = control<QLabel>(dlg, qPrintable(QStringLiteral("Label%1").arg(i)));
        // The buddy links each label to its list, and a label without one fails here.
        const QWidget *list = label->buddy();
        QVERIFY(list);
        QVERIFY(label->geometry().right() < list->geometry().left());
        // Centres within 4 pixels vertically count as the same row.
        QVERIFY(qAbs(label->geometry().center().y() - list->geometry().center().y()) <= 4);
    }
    QVERIFY(control<QLabel>(dlg, "Label3")->alignment() & Qt::AlignLeft);
    QVERIFY(control<QLabel>(dlg, "Label1")->alignment() & Qt::AlignRight);
    QCOMPARE(control<QPushButton>(dlg, "cmdOK")->text(), QStringLiteral("OK"));
}

void tst_frmParam::emptyStoreShowsFallbacksAndStoresThem()
{
    TestEnv env;
    // Clicking OK deletes the dialog; QPointer turns null instead of dangling, where a unique_ptr
    // would delete it a second time.
    QPointer<frmParam> dlg = new frmParam(env.settings, env.programFolder, nullptr);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Paramètres"));
    QCOMPARE(dlg->size(), QSize(341, 271)); // rows for reading aloud and progression, a longer line
    QCOMPARE(control<QComboBox>(dlg, "saisieNiveau")->currentText(), QStringLiteral("15 minutes"));
    QCOMPARE(control<QComboBox>(dlg, "saisieHasard")->currentText(), QStringLiteral("2,5 minutes"));
    QCOMPARE(control<QComboBox>(dlg, "saisieExercice")->currentText(), QStringLiteral("5 phrases"));
    QCOMPARE(control<QComboBox>(dlg, "saisieSon")->currentText(), QStringLiteral("Non"));
    // The first line reads "3 minute" in the singular, and the test holds that exact text.
    QCOMPARE(control<QComboBox>(dlg, "saisieNiveau")->itemText(0), QStringLiteral("3 minute"));
    QCOMPARE(control<QComboBox>(dlg, "saisieNiveau")->count(), 5);
    QCOMPARE(control<QComboBox>(dlg, "saisieHasard")->count(), 5);
    QCOMPARE(control<QComboBox>(dlg, "saisieExercice")->count(), 4);
    QCOMPARE(control<QComboBox>(dlg, "saisieSon")->count(), 2);
    QVERIFY(!control<QComboBox>(dlg, "saisieNiveau")->isEditable());

    // Stored by the filling alone, before any close.
    QCOMPARE(stored(env, Settings::DureePhrase), QStringLiteral("4"));
    QCOMPARE(stored(env, Settings::DureeMot), QStringLiteral("4"));
    // Stored values are row indices. For example, saisieNiveau shows "15 minutes", row 4 of its 5
    // lines, so DureePhrase holds "4", and "5 phrases" at row 0 gives NbPhrases "0".
    QCOMPARE(stored(env, Settings::NbPhrases), QStringLiteral("0"));
    QCOMPARE(stored(env, Settings::Son), QStringLiteral("0"));
    QCOMPARE(stored(env, Settings::Fichier), Absent); // no sentence file in the folder

    QTest::mouseClick(control<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    processDeletes();
    QVERIFY(dlg.isNull());
    // OK leaves the values already written unchanged.
    QCOMPARE(stored(env, Settings::DureePhrase), QStringLiteral("4"));
    QCOMPARE(stored(env, Settings::Son), QStringLiteral("0"));
}

void tst_frmParam::choiceIsStoredAtOnce_data()
{
    // Each row gives a list's object name, the row to click, the raw key name under
    // Application/Demarrage, and the text expected there, which is the row index.
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("Oui") << "saisieSon" << 1 << "Son" << "1";
    QTest::newRow("20 phrases") << "saisieExercice" << 3 << "NbPhrases" << "3";
    // Row 0 of saisieNiveau stores "0" under the accented key "Durée_Phrase".
    QTest::newRow("3 minute") << "saisieNiveau" << 0 << "Durée_Phrase" << "0";
    QTest::newRow("1,5 minutes") << "saisieHasard" << 2 << "Durée_Mot" << "2";
}

void tst_frmParam::choiceIsStoredAtOnce()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TestEnv env;
    QPointer<frmParam> dlg = new frmParam(env.settings, env.programFolder, nullptr);
    dlg->show();
    // The popup and the mouse click need a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    const QMap<QString, QComboBox*> byName{
        {"saisieSon", control<QComboBox>(dlg, "saisieSon")},
        {"saisieExercice", control<QComboBox>(dlg, "saisieExercice")},
        {"saisieNiveau", control<QComboBox>(dlg, "saisieNiveau")},
        {"saisieHasard", control<QComboBox>(dlg, "saisieHasard")}};
    // An unknown name in the data gives a null pointer, which the next line turns into a failure.
    QComboBox *combo = byName.value(list);
    QVERIFY(combo);
    pickLine(combo, row);
    QCOMPARE(combo->currentIndex(), row);
    // Read while the dialog is still open, so the value must have been written at the moment of
    // the choice.
    QCOMPARE(env.settings.GetSetting(Settings::Application, Settings::Demarrage, key, Absent),
             value);

    // Closing by the close box writes nothing and undoes nothing.
    dlg->close();
    processDeletes();
    QVERIFY(dlg.isNull());
    QCOMPARE(env.settings.GetSetting(Settings::Application, Settings::Demarrage, key, Absent),
             value);
}

void tst_frmParam::repickingTheSameFileStoresItAgain()
{
    TestEnv env;
    // With autre.txt and plumalin.txt listed in sorted order, plumalin.txt is row 1 and is the
    // line shown when the store has no file.
    touch(env.programFolder + "/plumalin.txt");
    touch(env.programFolder + "/autre.txt");
    std::unique_ptr<frmParam> dlg(new frmParam(env.settings, env.programFolder, nullptr));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QCOMPARE(control<QComboBox>(dlg, "saisieFichier")->currentText(),
             QStringLiteral("plumalin.txt"));
    // The main window's "Charger exercice" changes the store while the dialog is open.
    env.settings.SaveSetting(Settings::Fichier, QStringLiteral("ailleurs.txt"));
    // Row 1 is already the current row. The store must still be rewritten even though the row does
    // not change; reacting only to a change of row would leave "ailleurs.txt".
    pickLine(control<QComboBox>(dlg, "saisieFichier"), 1);
    QCOMPARE(stored(env, Settings::Fichier), QStringLiteral("plumalin.txt"));
}

void tst_frmParam::closesByOkEnterEscape_data()
{
    QTest::addColumn<int>("key"); // 0: a click on OK
    QTest::newRow("click OK") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void tst_frmParam::closesByOkEnterEscape()
{
    QFETCH(int, key);
    TestEnv env;
    QPointer<frmParam> dlg = new frmParam(env.settings, env.programFolder, nullptr);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    // cmdOK must be the default button, so Return or Enter pressed in a list reaches it.
    QVERIFY(control<QPushButton>(dlg, "cmdOK")->isDefault());
    if (key == 0) {
        QTest::mouseClick(control<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    } else {
        // From a list that has the focus, as after a choice.
        control<QComboBox>(dlg, "saisieSon")->setFocus();
        QTest::keyClick(control<QComboBox>(dlg, "saisieSon"), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    processDeletes();
    QVERIFY(dlg.isNull());
    // Every way of closing leaves Son at the "0" written when the dialog opened.
    QCOMPARE(stored(env, Settings::Son), QStringLiteral("0"));
}

void tst_frmParam::tabOrder()
{
    TestEnv env;
    touch(env.programFolder + "/plumalin.txt");
    std::unique_ptr<frmParam> dlg(new frmParam(env.settings, env.programFolder, nullptr));
    dlg->show();
    dlg->activateWindow();
    // Focus moves and Tab handling need the window to be active, so the test waits for that before
    // moving focus.
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    // Ten Tabs from saisieNiveau must end back on it, so the chain is closed. saisieFichier comes
    // after cmdOK, not at its place among the rows.
    control<QComboBox>(dlg, "saisieNiveau")->setFocus();
    const QList<QWidget*> order{
        control<QComboBox>(dlg, "saisieHasard"),  control<QComboBox>(dlg, "saisieExercice"),
        control<QComboBox>(dlg, "saisieSon"),     control<QComboBox>(dlg, "saisieLecture"),
        control<QComboBox>(dlg, "saisieVitesse"), control<QComboBox>(dlg, "saisieProgression"),
        control<QPushButton>(dlg, "cmdCode"),     control<QPushButton>(dlg, "cmdOK"),
        control<QComboBox>(dlg, "saisieFichier"), control<QComboBox>(dlg, "saisieNiveau")};
    for (QWidget *expected : order) {
        // Tab is sent to whichever widget holds the focus now, so one wrong step shows up at that
        // step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void tst_frmParam::placedOverTheMainWindowAsFixedInnerWindow()
{
    TestEnv env;
    QMainWindow main;
    auto *mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    main.resize(640, 480);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    QPointer<frmParam> dlg = new frmParam(env.settings, env.programFolder, &main);
    // addSubWindow reparents the dialog into the returned QMdiSubWindow, which the dialog must
    // report as its own.
    QMdiSubWindow *sub = mdi->addSubWindow(dlg);
    dlg->placeOverMainWindow();
    sub->show();
    QCOMPARE(dlg->subWindow(), sub);
    QCOMPARE(sub->windowTitle(), QStringLiteral("Paramètres"));
    QCOMPARE(dlg->size(), QSize(341, 271)); // rows for reading aloud and progression, a longer line
    const QSize outer = main.frameGeometry().size();
    // Centred in the main window's frame size with integer division; for example, a frame 640 wide
    // and a sub-window 351 wide give x = 144.
    QCOMPARE(sub->pos(), QPoint((outer.width() - sub->width()) / 2,
                                (outer.height() - sub->height()) / 2));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(sub->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(sub->windowFlags() & Qt::WindowSystemMenuHint); // without it no close box is drawn
    const QSize fixed = sub->size();
    sub->resize(fixed + QSize(100, 100));
    // The resize is refused because the sub-window keeps a fixed size.
    QCOMPARE(sub->size(), fixed);

    // A main window smaller than the dialog: its caption stays inside the area.
    dlg->placeOver(QSize(200, 100));
    // Centring would give negative offsets here, and each axis is expected to stop at zero.
    QCOMPARE(sub->pos(), QPoint(0, 0));

    // OK closes the inner window with the dialog in it.
    QTest::mouseClick(control<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    processDeletes();
    QVERIFY(dlg.isNull());
    // Closing removes the sub-window from the area as well as the dialog.
    QVERIFY(mdi->subWindowList().isEmpty());
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(tst_frmParam)
#include "tst_frmparam.moc"
