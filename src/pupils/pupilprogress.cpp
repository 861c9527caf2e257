#include "pupilprogress.h"

#include "classfile.h"
#include "nextstep.h"

#include "records/recordwriter.h"
#include "records/summary.h"

#include <QPointer>

#include <mutex>
#include <system_error>
#include <thread>

// What a reading thread knows of its object: nothing once it is gone.
struct PupilProgress::Link {
    std::mutex mutex;
    PupilProgress *progress = nullptr;
};

PupilProgress::PupilProgress(RecordWriter &records, QObject *parent)
    : QObject(parent)
    , m_records(records)
    , m_link(std::make_shared<Link>())
{
    m_link->progress = this;
}

PupilProgress::~PupilProgress()
{
    const std::lock_guard lock(m_link->mutex);
    m_link->progress = nullptr;
}

void PupilProgress::exerciseFinished(const QString &pupil, const QString &list, const QStringList &lists)
{
    if (pupil.isEmpty() || !NextStep::grade(list))
        return;
    std::function<SummaryCache::Result()> reading = m_records.summaryReading();
    const auto run = [link = m_link, reading = std::move(reading), pupil, list, lists] {
        auto read = std::make_shared<SummaryCache::Result>(reading());
        const std::lock_guard lock(link->mutex);
        if (PupilProgress *progress = link->progress)
            QMetaObject::invokeMethod(
                progress, [progress, read, pupil, list, lists] { progress->decide(pupil, list, lists, read->exercises); },
                Qt::QueuedConnection);
    };
    try {
        std::thread(run).detach();
    } catch (const std::system_error &) {
        run(); // no thread to spare: read here
    }
}

void PupilProgress::decide(const QString &pupil, const QString &list, const QStringList &lists,
                           const std::vector<ExerciseSummary> &exercises)
{
    std::vector<NextStep::Played> history;
    for (const ExerciseSummary &e : exercises) {
        if (e.pupil == pupil && e.mark)
            history.push_back({e.sentenceFile, *e.mark});
    }
    const std::optional<QString> next = NextStep::next(list, history, lists);
    if (!next)
        return;
    // One field of one pupil changes: read just before, so that nobody's change is undone.
    const QString folder = m_records.folder();
    const ClassFile::Read read = ClassFile::read(folder);
    Classroom room(read.pupils);
    const Pupil *found = room.find(pupil);
    // Taken out of the class meanwhile, or given another list by the teacher: theirs is the word.
    if (!found || NextStep::listOf(found->list, list) != list)
        return;
    room.setList(pupil, *next);
    if (ClassFile::save(folder, room.pupils(), read.stamp, false) != ClassFile::Saved::Done)
        return;
    emit moved(found->name, *next);
}

#include "moc_pupilprogress.cpp"
