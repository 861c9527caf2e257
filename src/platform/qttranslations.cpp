/*
 * Installs French for Qt's own texts: a small translator holding the file dialog texts Qt's French
 * file lacks, then Qt's qtbase French translation from Qt's translations folder. Both translators
 * take the application as parent, so it deletes them. When qtbase cannot be loaded, a warning is
 * logged and false returned, while the small translator stays installed.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>


namespace {
struct Text {
    const char *context;
    const char *source;
    const char *french;
};

// The file dialog's "Type" column: Qt 6 moved these texts to a context that its French
// translation does not have yet, so a folder would read "Folder".
constexpr Text MissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "File Folder", "Dossier"},
    {"QAbstractFileIconProvider", "Drive", "Lecteur"},
    {"QAbstractFileIconProvider", "Shortcut", "Raccourci"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
};

// The texts Qt's French translation lacks.
class MissingTextsTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Looks up the exact context and source text; an empty result tells Qt there is no translation
    // here, so the source text is shown.
    QString translate(const char *context, const char *source, const char *,
                      int) const override
    {
        for (const Text &missing : MissingTexts) {
            if (qstrcmp(missing.context, context) == 0 && qstrcmp(missing.source, source) == 0)
                return QString::fromUtf8(missing.french);
        }
        return {};
    }

    // A QTranslator reports itself empty when no file is loaded; this one keeps its texts in code,
    // so it says it is not.
    bool isEmpty() const override { return false; }
};
}

bool installFrenchQtTranslations(QCoreApplication &app)
{
    // Installed first: Qt consults the most recently installed translator first, so qtbase answers
    // whatever it has and this one only what qtbase lacks.
    QCoreApplication::installTranslator(new MissingTextsTranslator(&app));
    auto *qt = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!qt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qWarning("Qt's French translation is missing from %s", qPrintable(folder));
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}
