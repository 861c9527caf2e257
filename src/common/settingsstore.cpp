/*
 * Reads and writes the program's settings, one store per application name. With no folder given,
 * Windows uses the native store and other systems use "<application>.ini" under the user's config
 * folder; a given folder always gets an INI file. Each call opens a fresh QSettings. Values the
 * disk refused stay in m_unsaved, which GetSetting consults first, so choices last for the session
 * and SaveSetting writes them again with each later save. The file also has lenient and strict
 * parsers for numbers held as setting texts.
 */
#include "settingsstore.h"

#include "safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <memory>

namespace Settings {
const QString Application = QStringLiteral("Plumalin");
const QString Demarrage = QStringLiteral("Démarrage");
const QString Position = QStringLiteral("Position");
const SettingKey DureePhrase{Application, Demarrage, QStringLiteral("Durée_Phrase")};
const SettingKey DureeMot{Application, Demarrage, QStringLiteral("Durée_Mot")};
const SettingKey NbPhrases{Application, Demarrage, QStringLiteral("NbPhrases")};
const SettingKey Son{Application, Demarrage, QStringLiteral("Son")};
const SettingKey LectureVoixHaute{Application, Demarrage, QStringLiteral("Lecture")};
const SettingKey VitesseLecture{Application, Demarrage, QStringLiteral("Vitesse")};
const SettingKey Fichier{Application, Demarrage, QStringLiteral("Fichier")};
const SettingKey Progression{Application, Demarrage, QStringLiteral("Progression")};
const SettingKey CodeEnseignant{Application, QStringLiteral("Enseignant"), QStringLiteral("Code")};
const SettingKey MainLeft{Application, Position, QStringLiteral("MainLeft")};
const SettingKey MainTop{Application, Position, QStringLiteral("MainTop")};
const SettingKey MainWidth{Application, Position, QStringLiteral("MainWidth")};
const SettingKey MainHeight{Application, Position, QStringLiteral("MainHeight")};
const SettingKey DossierJournaux{Application, QStringLiteral("Journaux"),
                                 QStringLiteral("Dossier")};
// This key has another application name, so it is read from the store of that name, not from
// Plumalin's.
const SettingKey SoundFolder{QStringLiteral("Configuration"), QStringLiteral("Fichier"),
                             QStringLiteral("Son")};
}

namespace {
// On Windows, Plumalin is the organization name of the native store; elsewhere, an empty config
// location would leave a path rooted at "/plumalin".
std::unique_ptr<QSettings> openStore(const QString &folder, const QString &application)
{
    QString base = folder;
    if (base.isEmpty()) {
#ifdef Q_OS_WIN
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Plumalin"), application);
#else
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/plumalin");
#endif
    }
    return std::make_unique<QSettings>(base + QLatin1Char('/') + application + QStringLiteral(".ini"),
                                       QSettings::IniFormat);
}

QString keyPath(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

QString textOf(const QVariant &value)
{
    // A hand-edited INI line holding unquoted commas reads back as a list: keep it one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// Why the store's file could not be written, as far as the system tells.
QString failureReason(const QSettings &store, int errnum)
{
    const QString file = store.fileName();
    // A folder in the file's place is named first. Otherwise the errno captured after sync is
    // used, and if there is none, a plain sentence is returned.
    if (QFileInfo(file).isDir())
        return QStringLiteral("« %1 » est un dossier, pas un fichier").arg(file);
    if (errnum != 0)
        return QStringLiteral("%1 (« %2 »)").arg(SafeFile::systemReason(errnum), file);
    return QStringLiteral("le fichier « %1 » ne peut pas être écrit").arg(file);
}
}

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString &folder)
    : m_folder(folder)
{
}

QString SettingsStore::GetSetting(const QString &application, const QString &section,
                                  const QString &key, const QString &fallback) const
{
    // Any empty part gives the fallback without touching the disk.
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        return fallback;
    // Unsaved values take precedence over the file, so a value the disk refused is still what the
    // program sees.
    const auto unsaved = m_unsaved.constFind(application);
    if (unsaved != m_unsaved.cend()) {
        const auto value = unsaved->constFind(keyPath(section, key));
        if (value != unsaved->cend())
            return *value;
    }
    auto store = openStore(m_folder, application);
    const QVariant value = store->value(keyPath(section, key));
    // A key absent from the file gives the fallback; a key present but empty gives an empty text.
    return value.isValid() ? textOf(value) : fallback;
}

QString SettingsStore::GetSetting(const QString &application, const QString &section,
                                  const QString &key, int fallback) const
{
    // The numeric fallback comes back as text, so 5 gives "5".
    return GetSetting(application, section, key, QString::number(fallback));
}

bool SettingsStore::SaveSetting(const QString &application, const QString &section,
                                const QString &key, const QString &value)
{
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        return false;
    // The new value joins those still pending for this application before anything is written, so
    // a failure keeps it too.
    QMap<QString, QString> &unsaved = m_unsaved[application];
    unsaved.insert(keyPath(section, key), value);
    auto store = openStore(m_folder, application);
    // Everything the store should hold afterwards, to check it on disk: Qt's settings file can
    // report success when the last flush of its file failed, leaving the file empty.
    QMap<QString, QString> expected;
    for (const QString &k : store->allKeys())
        expected.insert(k, textOf(store->value(k)));
    // errno is cleared so that whatever mkpath or sync leave in it can be reported.
    errno = 0;
    // The INI file's folder is made first; the native store has no folder to make.
    if (store->format() == QSettings::IniFormat)
        QDir().mkpath(QFileInfo(store->fileName()).absolutePath());
    // Earlier values that the disk refused go with this one.
    for (auto it = unsaved.cbegin(); it != unsaved.cend(); ++it) {
        store->setValue(it.key(), it.value());
        expected.insert(it.key(), it.value());
    }
    store->sync();
    const int errnum = errno;
    bool stored = store->status() == QSettings::NoError;
    if (stored) {
        // A second, fresh store reads the file back. Every expected key must read back as the same
        // text, so an emptied file counts as a failure even when the status is NoError.
        const auto check = openStore(m_folder, application);
        for (auto it = expected.cbegin(); stored && it != expected.cend(); ++it)
            stored = textOf(check->value(it.key())) == it.value();
    }
    if (stored) {
        // On success, nothing is pending any more, and later reads come from the file.
        m_unsaved.remove(application);
        return true;
    }
    // Whatever the file may have lost is kept here, and written again with the next save.
    unsaved = expected;
    // Only the first failure is told, and only while a report callback is set; later failures
    // still return false.
    if (!m_reported && m_report) {
        m_reported = true;
        m_report(QStringLiteral("Les réglages n'ont pas pu être enregistrés : %1.\n\n"
                                "Les choix faits restent valables jusqu'à la fermeture du "
                                "programme.")
                     .arg(failureReason(*store, errnum)));
    }
    return false;
}

// Reads the number at the start of a text: "12.5 s" gives 12.5, " -3x" gives -3, ".5" gives 0.5,
// and "abc" or "-" gives 0. Spaces and tabs may lead, only ASCII digits count, and no exponent is
// read.
double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    // An overflowing or non-finite value, such as a very long run of digits, gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

std::optional<int> strictInteger(const QString &text)
{
    // Blanks around the number are allowed, nothing else: no decimals, no letters, no overflow.
    bool ok = false;
    // " 42 " gives 42, while "4.2", "42a" or "3000000000" give nothing.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
