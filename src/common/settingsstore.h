#pragma once
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// One entry of the per-user settings store: application, section and key, spelled exactly.
struct SettingKey {
    QString application;
    QString section;
    QString key;
};

// The table of entries, declared once. Fallbacks belong to each reader and stay with it.
namespace Settings {
extern const QString Application;
extern const QString Demarrage;
extern const QString Position;

extern const SettingKey DureePhrase;
extern const SettingKey DureeMot;
extern const SettingKey NbPhrases;
extern const SettingKey Son;
// Reading aloud: "0" no, "1" the sentence and the bubbles, "2" the words of the tiles too.
extern const SettingKey LectureVoixHaute;
// The pace of the voice: "0" normal, "1" slow.
extern const SettingKey VitesseLecture;
extern const SettingKey Fichier;
// Each pupil of the class goes on to the next graded list by themselves: "1" yes (the default),
// "0" no.
extern const SettingKey Progression;
// The teacher's code, as a salted slow hash (never the code itself); empty or absent: no code.
extern const SettingKey CodeEnseignant;
extern const SettingKey MainLeft;
extern const SettingKey MainTop;
extern const SettingKey MainWidth;
extern const SettingKey MainHeight;
// The records folder chosen in the summary window; empty or absent: Documents/Plumalin/Journaux.
extern const SettingKey DossierJournaux;
// The sound folder: read by the sound player, written by nothing in the program.
extern const SettingKey SoundFolder;
}

// The per-user settings store: texts under (application, section, key). Every save is on disk
// when it returns, so an abrupt end of the program loses nothing. A save the disk refuses is
// kept in memory for the rest of the run (and tried again with the next save), and the first
// such failure of the run is reported.
class SettingsStore
{
public:
    // The user's own store (the platform's usual place for per-user settings).
    SettingsStore();
    // A store kept in the given folder, one INI file per application name; used by the tests.
    explicit SettingsStore(const QString &folder);

    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       const QString &fallback) const;
    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       int fallback) const;
    bool SaveSetting(const QString &application, const QString &section, const QString &key,
                     const QString &value);

    QString GetSetting(const SettingKey &entry, const QString &fallback) const
    {
        return GetSetting(entry.application, entry.section, entry.key, fallback);
    }
    bool SaveSetting(const SettingKey &entry, const QString &value)
    {
        return SaveSetting(entry.application, entry.section, entry.key, value);
    }

    // Receives, once per run, a French message when a save could not be written.
    void setFailureReport(std::function<void(const QString &message)> report)
    {
        m_report = std::move(report);
    }

private:
    QString m_folder; // empty: the platform's native per-user store
    // Values chosen but not yet on disk, by application, then "section/key".
    QMap<QString, QMap<QString, QString>> m_unsaved;
    std::function<void(const QString &)> m_report;
    bool m_reported = false;
};

// The exercise's reading of a stored number: blanks skipped, the leading decimal number counts,
// 0 when the text does not start with one.
double leadingNumber(const QString &text);

// The settings dialog's reading: the whole text (blanks around it allowed) must be a whole
// number that fits an int; anything else gives nothing.
std::optional<int> strictInteger(const QString &text);
