// "Qui joue ?" for a class of 30: the page after "Commencer", painted, and the chosen pupil's
// exercise after it; and the class file of 40 pupils read. The first page of a run loads the
// emoji font and is measured alone.
#include "guibenchmain.h"

#include "fakes/fakes.h"

#include "common/sentencefile.h"
#include "exercise/frmsac2mot.h"
#include "pupils/classfile.h"
#include "pupils/quijoue.h"
#include "shell/frmmain.h"

#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace {
void saveClass(const QString &folder, int size)
{
    Classroom room;
    for (int i = 0; i < size; ++i)
        room.add(QStringLiteral("Élève %1").arg(i + 1), i % 3 == 0 ? QStringLiteral("2 - CE1 - phrases simples.txt") : QString());
    ClassFile::save(folder, room.pupils(), std::nullopt, true);
}

struct Main {
    TestEnv env;
    frmMain window{env.services};
    Main()
    {
        window.setEndProgram([] {});
        SentenceFile::write(env.programFolder + QStringLiteral("/plumalin.txt"), {QStringLiteral("Le chat dort sur le lit.")});
        SentenceFile::write(env.programFolder + QStringLiteral("/2 - CE1 - phrases simples.txt"),
                            {QStringLiteral("Le loup court dans le bois.")});
        saveClass(env.records.folder(), 30);
        window.resize(1024, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("La fenêtre n'a pas été montrée.");
    }
    // "Commencer", and the page on the screen.
    void ask()
    {
        window.mnuSac2Mot_Click();
        window.quiJoue()->repaint();
    }
};

Main &main()
{
    static Main m;
    return m;
}

void pageAppears(benchmark::State &state)
{
    Main &m = main();
    for (auto _ : state) {
        m.ask();
        state.PauseTiming();
        m.window.quiJoue()->Retour_Click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_QuiJoueFirst(benchmark::State &state) { pageAppears(state); }
BENCHMARK(BM_QuiJoueFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

// From the pupil's click to their exercise painted, its first sentence scattered.
void chosenExercise(benchmark::State &state)
{
    Main &m = main();
    int pupil = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.ask();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        m.window.quiJoue()->Eleve_Click(pupil++ % 30);
        m.window.exerciseWindow()->repaint();
    }
}
// The first exercise of a run draws its scene for the first time.
void BM_ChosenExerciseFirst(benchmark::State &state) { chosenExercise(state); }
BENCHMARK(BM_ChosenExerciseFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_QuiJoue(benchmark::State &state) { pageAppears(state); }
BENCHMARK(BM_QuiJoue)->Unit(benchmark::kMillisecond);

void BM_ChosenExercise(benchmark::State &state) { chosenExercise(state); }
BENCHMARK(BM_ChosenExercise)->Unit(benchmark::kMillisecond);

void BM_ReadClass40(benchmark::State &state)
{
    QTemporaryDir dir;
    saveClass(dir.path(), 40);
    for (auto _ : state) {
        const Classroom room(ClassFile::read(dir.path()).pupils);
        benchmark::DoNotOptimize(room.size());
    }
}
BENCHMARK(BM_ReadClass40)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
    return runGuiBenchmarks(argc, argv);
}
