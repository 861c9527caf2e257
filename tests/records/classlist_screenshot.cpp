// Not a test: a class of 28 over a term, then one pupil's printed report as a PDF and the
// class window ("La classe", which the summary's "Élèves…" opens) as a PNG, for the README and
// for checking by eye:
//   classlist_screenshot rapport.pdf eleves.png [largeur hauteur]
//   pdftoppm -png -r 80 -singlefile rapport.pdf docs/bilan-rapport
#include "classrecords.h"

#include "fakes/fakes.h"
#include "records/frmbilan.h"
#include "pupils/frmclasse.h"
#include "records/pupilreport.h"

#include <QApplication>
#include <QPdfWriter>
#include <QPixmap>
#include <QTableView>

#include <cstdio>

// Builds fake records for 28 pupils over 60 school days, then paints Léa's report into the PDF
// named by the first argument. It then grabs the class window into the image named by the second.
// Optional width and height set the window size. Returns 2 with usage on too few arguments, 1 when
// painting or saving fails, and 0 otherwise.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "classlist_screenshot rapport.pdf eleves.png [largeur hauteur]\n");
        return 2;
    }
    const QStringList names{
        QStringLiteral("Adam"),    QStringLiteral("Alice"),   QStringLiteral("Ambre"),  QStringLiteral("Arthur"),
        QStringLiteral("Chloé"),   QStringLiteral("Élise"),   QStringLiteral("Emma"),   QStringLiteral("Gabriel"),
        QStringLiteral("Hugo"),    QStringLiteral("Inès"),    QStringLiteral("Jade"),   QStringLiteral("Jules"),
        QStringLiteral("Léa"),     QStringLiteral("Lea"),     QStringLiteral("Léo"),    QStringLiteral("Louise"),
        QStringLiteral("Lucas"),   QStringLiteral("Maël"),    QStringLiteral("Manon"),  QStringLiteral("Nathan"),
        QStringLiteral("Noah"),    QStringLiteral("Nour"),    QStringLiteral("Paul"),   QStringLiteral("Raphaël"),
        QStringLiteral("Rose"),    QStringLiteral("Sacha"),   QStringLiteral("Tom"),    QStringLiteral("Zoé")};
    const QStringList dropped{QStringLiteral("chien"), QStringLiteral("court"), QStringLiteral("les"),
                              QStringLiteral("mange")};
    const QStringList wanted{QStringLiteral("chat"), QStringLiteral("dort"), QStringLiteral("la"),
                             QStringLiteral("boit")};
    TestEnv env;
    ClassRecords records{env.records};
    const QDate first(2026, 9, 1);
    for (int day = 0, school = 0; school < 60; ++day) {
        const QDate date = first.addDays(day);
        // Qt numbers Monday 1, so this skips Wednesdays, Saturdays and Sundays.
        if (date.dayOfWeek() == 3 || date.dayOfWeek() > 5)
            continue;
        ++school;
        for (int p = 0; p < names.size(); ++p) {
            // "Lea" is "Léa" typed without the accent, on a few days.
            if ((p == 13) != (school % 9 == 4))
                continue;
            // "Lea" uses Léa's index 12, so her marks follow the same pattern as Léa's.
            const int pupil = p == 13 ? 12 : p;
            for (int e = 0; e < 2; ++e) {
                const int base = 8 + pupil % 9 + school / 12;
                // Pupil 0 on school day 12, first exercise: base 8+0+1 = 9, offset 84 % 7 − 3 =
                // −3, mark 6. The clamp keeps marks between 0 and 20.
                const int mark = std::clamp(base + (school * 7 + e * 3 + pupil) % 7 - 3, 0, 20);
                const int w = (school + e + pupil) % 4;
                records.exercise(names.at(p), QDateTime(date, QTime(9 + e, pupil * 2)),
                                 (school + pupil) % 17 == 5 ? std::nullopt : std::optional<int>(mark),
                                 (20 - mark) / 4, dropped.at(w), wanted.at(w));
            }
        }
    }
    const std::vector<ExerciseSummary> all = env.records.summaryCache().read(env.records.folder()).exercises;
    PupilReport report(all, QStringLiteral("Léa"), first, QDate(2026, 11, 27));
    {
        QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        // At 300 dots per inch on an A4 page with 10 mm margins.
        pdf.setResolution(300);
        if (!report.paint(pdf))
            return 1;
    }
    std::printf("%d pages\n", report.pageCount());

    frmClasse dialog(env.records, env.messages, env.files, {});
    // The size is used only when both width and height are given; otherwise it is 640 × 480.
    const int width = argc > 4 ? std::atoi(argv[3]) : 640;
    const int height = argc > 4 ? std::atoi(argv[4]) : 480;
    dialog.resize(width, height);
    dialog.show();
    // Picks the unaccented "Lea", the name typed on only a few days.
    dialog.choosePupil(QStringLiteral("Lea"));
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
