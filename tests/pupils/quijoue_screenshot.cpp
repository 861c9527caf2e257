// Draws "Qui joue ?" for a class of 28 into a PNG, for the README and for checking by eye:
//   QT_QPA_PLATFORM=offscreen quijoue_screenshot docs/quijoue-640x480.png 640 480 [page|exercice|classe]
// "page" (the default) is the main window right after "Commencer", the keyboard on the third
// pupil; "exercice" is Léa's exercise with her badge; "classe" is the class window.
#include "fakes/fakes.h"

#include "common/sentencefile.h"
#include "pupils/classfile.h"
#include "pupils/frmclasse.h"
#include "pupils/quijoue.h"
#include "shell/frmmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: quijoue_screenshot fichier.png largeur hauteur [page|exercice|classe]\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString scene = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("page");
    const QSize size(std::atoi(argv[2]), std::atoi(argv[3]));
    TestEnv env;
    SentenceFile::write(env.programFolder + QStringLiteral("/plumalin.txt"),
                        {QStringLiteral("Les grenouilles sautent dans la mare.")});
    SentenceFile::write(env.programFolder + QStringLiteral("/2 - CE1 - phrases simples.txt"),
                        {QStringLiteral("Le chat dort sur le lit.")});
    Classroom room;
    for (const char *name : {"Adam", "Alice", "Arthur", "Chloé", "Emma", "Gabriel", "Hugo", "Inès", "Jade", "Jules",
                             "Léa", "Léo", "Lina", "Louis", "Louise", "Lucas", "Manon", "Mia", "Nathan", "Noah",
                             "Raphaël", "Rose", "Sacha", "Tom", "Zoé", "Maël", "Marie-Charlotte", "Timothée"})
        room.add(QString::fromUtf8(name));
    room.setList(QStringLiteral("Léa"), QStringLiteral("2 - CE1 - phrases simples.txt"));
    ClassFile::save(env.records.folder(), room.pupils(), std::nullopt, true);

    frmMain main(env.services);
    main.setEndProgram([] {});
    main.resize(size);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;
    main.resize(size);
    QApplication::processEvents();
    if (scene == QStringLiteral("classe")) {
        frmClasse window(env.records, env.messages, env.files,
                         {QStringLiteral("1 - CP - phrases courtes.txt"), QStringLiteral("2 - CE1 - phrases simples.txt")});
        window.resize(size);
        window.show();
        window.choosePupil(QStringLiteral("Léa"));
        QApplication::processEvents();
        return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }
    main.mnuSac2Mot_Click();
    QuiJoue *page = main.quiJoue();
    if (scene == QStringLiteral("exercice")) {
        page->Eleve_Click(10); // Léa
        QTest::qWait(100);
    } else {
        // The keyboard on the third pupil, as a pupil moving with the arrows sees it.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    }
    QApplication::processEvents();
    return main.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
