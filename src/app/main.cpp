#include "common/apptexts.h"
#include "common/programfolder.h"
#include "shell/services.h"
#include "common/settingsstore.h"
#include "journal/journal.h"
#include "records/recordwriter.h"
#include "platform/clock.h"
#include "platform/qtfilechooser.h"
#include "platform/qtmessageboxes.h"
#include "platform/printingmodule.h"
#include "platform/qttranslations.h"
#include "platform/randomsource.h"
#include "platform/soundoutput.h"
#include "platform/steadystyle.h"
#include "platform/systemtools.h"
#include "shell/frmmain.h"
#include "platform/programmodule.h"
#include "sound/modulespeechengine.h"
#include "sound/soundoutputmodule.h"
#include "sound/soundplayer.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QLocale>

#include <cstdio>
#include <cstring>


int main(int argc, char *argv[])
{
    // A teacher who forgot their code removes it, as the same user, without any window.
    if (argc == 2 && std::strcmp(argv[1], "--oublier-code") == 0) {
        SettingsStore settings;
        if (!settings.SaveSetting(Settings::CodeEnseignant, QString())) {
            std::fputs("Le code de l'enseignant n'a pas pu être effacé.\n", stderr);
            return 1;
        }
        std::fputs("Le code de l'enseignant est effacé : les fenêtres de l'enseignant s'ouvrent sans code.\n",
                   stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plumalin"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    useSteadyStyle();

    // The program speaks French whatever the desktop's language, Qt's own dialogs included.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    installFrenchQtTranslations(app);

    SettingsStore settings;
    SystemClock clock;
    SystemRandom random;
    QtFileChooser files;
    QtMessageBoxes messages;
    // A choice the disk refuses stays in force for the run; the teacher is told once.
    settings.setFailureReport([&messages](const QString &message) {
        messages.tell(QApplication::activeWindow(), MessageBoxes::Warning, AppTexts::Title, message);
    });
    // Every journal line is also kept on disk, in the user's Plumalin folder.
    RecordWriter records(
        [] { return joinPath(userPlumalinFolder(), QStringLiteral("Journaux")); });
    // A folder the teacher chose (a school's shared folder) is waited for, never made.
    const QString chosenRecords = settings.GetSetting(Settings::DossierJournaux, QString());
    if (!chosenRecords.isEmpty())
        records.setFolder(chosenRecords, false);
    Journal journal(clock);
    journal.setListener(&records);
    // The sound output and the speech synthesiser come from the program's modules, opened at
    // the first cue and the first word said. Without its module the program is silent, as
    // without an audio device.
    SoundPlayer sound(
        settings, programFolder(),
        [] {
            const auto make = programModuleFactory<SoundOutputModule::MakeSoundOutput>(
                SoundOutputModule::Name, SoundOutputModule::Factory);
            return std::unique_ptr<SoundOutput>(make ? make() : nullptr);
        },
        [] { return std::unique_ptr<SpeechEngine>(std::make_unique<ModuleSpeechEngine>()); });
    QtSystemTools system;
    ModulePrintDialog printing;
    Services services{settings, clock, random, files, messages, journal, sound,
                      system, records, printing, programFolder()};

    frmMain window(services);
    window.MDIForm_Load(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    const int status = app.exec();
    // The last lines are given a moment to reach the records folder; a server that does not
    // answer is not waited for longer, and the teacher learns what the records will miss.
    const QString lost = records.finish();
    if (!lost.isEmpty())
        messages.tell(nullptr, MessageBoxes::Warning, AppTexts::Title, lost);
    return status;
}
