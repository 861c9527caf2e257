/*
 * Keeps, for each file of a records folder, the SummaryBuilder made from it and an identity taken
 * from stat(), and rebuilds the whole folder's summary by merging those builders. read() takes the
 * one-read lock without waiting; when another read holds it, a fresh empty cache does the work
 * instead. A file whose identity equals the stored one keeps its builder, and any other is read
 * again with SafeFile and RecordReader and counted in filesRead(). The kept builders are then
 * merged in file-name order into a new builder, which gives the exercises, the pupils and the
 * notes.
 */
#include "summarycache.h"

#include "recordformat.h"
#include "recordreader.h"

#include "common/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>

void SummaryCache::setBeforeRead(std::function<void()> hook)
{
    std::lock_guard lock(m_hookMutex);
    m_beforeRead = std::move(hook);
}

bool SummaryCache::busy()
{
    std::unique_lock lock(m_mutex, std::try_to_lock);
    return !lock.owns_lock();
}

SummaryCache::Result SummaryCache::read(const QString &folder)
{
    // Busy: a temporary cache reads every file itself, so this call never waits for the first read
    // and leaves this cache untouched.
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        SummaryCache alone;
        return alone.read(folder);
    }
    // The hook is copied under its own mutex and run without that lock, so setBeforeRead may
    // replace it meanwhile.
    std::function<void()> hook;
    {
        std::lock_guard hookLock(m_hookMutex);
        hook = m_beforeRead;
    }
    if (hook)
        hook();
    // Files are keyed by name only, so another folder's files must all be dropped.
    if (folder != m_folder) {
        m_files.clear();
        m_folder = folder;
    }
    // Reset before the early return, so an empty folder reports no file read.
    m_filesRead = 0;
    Result result;
    if (folder.isEmpty())
        return result;
    const QDir dir(folder);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Only names still listed go into kept; a file gone from the folder disappears when m_files is
    // replaced.
    std::map<QString, File> kept;
    for (const QString &name : RecordReader::fileNames(folder)) {
        const QString path = dir.filePath(name);
        const Identity identity = identityOf(path, now);
        auto found = m_files.find(name);
        // A live file read before is read again once its writer is surely gone: a last line
        // left unfinished is then a damaged one.
        if (found != m_files.end() && found->second.identity == identity) {
            kept.emplace(name, std::move(found->second));
            continue;
        }
        File file;
        file.identity = identity;
        QString error;
        if (const std::optional<QByteArray> bytes = SafeFile::read(path, RecordReader::MaxFileSize, &error)) {
            RecordReader::OldFormIds old;
            old.prefix = name;
            file.note = RecordReader::readBytes(
                *bytes, name, [&file](const RecordLine &line) { file.builder.add(line); }, old,
                {true, identity.live});
            // Ends the file's open sentences, giving their pending wrong drops the blue word
            // shown, before the builder is stored.
            file.builder.finishFile();
        } else {
            // An unreadable file is still kept with its identity: it is not retried until it
            // changes, and its note is reported on each read.
            file.note = QStringLiteral("« %1 » : fichier ignoré. %2").arg(name, error);
        }
        kept.emplace(name, std::move(file));
        ++m_filesRead;
    }
    m_files = std::move(kept);

    // A new builder each time, so the cached builders are merged into it without being altered.
    SummaryBuilder all;
    // std::map goes by file name, which sets the order of exercises that start at the same second.
    for (const auto &[name, file] : m_files) {
        all.merge(file.builder);
        if (!file.note.isEmpty())
            result.notes.append(file.note);
    }
    result.exercises = all.exercises();
    result.pupils = all.pupils();
    const auto missing = std::count_if(result.exercises.begin(), result.exercises.end(),
                                       [](const ExerciseSummary &e) { return e.startMissing; });
    // Put before the files' notes, singular or plural by the count.
    if (missing == 1)
        result.notes.prepend(QStringLiteral("Le début d'un exercice n'est plus dans le dossier (fichier supprimé "
                                            "ou remplacé ?) : il est compté depuis sa première ligne trouvée."));
    else if (missing > 1)
        result.notes.prepend(QStringLiteral("Le début de %1 exercices n'est plus dans le dossier (fichier "
                                            "supprimé ou remplacé ?) : ils sont comptés depuis leur première "
                                            "ligne trouvée.")
                                 .arg(missing));
    return result;
}

SummaryCache::Identity SummaryCache::identityOf(const QString &path, qint64 nowSecs)
{
    // Straight from the system: a time in local time costs a look at the time zone file for
    // each of a year's files. A name that leads nowhere (a dangling link) is read all the same,
    // for its note.
    Identity id;
    struct stat st;
    // On failure every field stays at its default, so a path that keeps failing keeps an equal
    // identity and its cached note.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return id;
    // For example 2 s and 5 ns give 2000000005.
    const auto nanoseconds = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.modified = nanoseconds(st.st_mtim);
    // The status-change time also moves when the file's attributes or links change, not only its
    // contents.
    id.changed = nanoseconds(st.st_ctim);
    id.live = RecordReader::isLive(qint64(st.st_mtim.tv_sec), nowSecs);
    return id;
}
