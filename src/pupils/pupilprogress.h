#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class RecordWriter;
struct ExerciseSummary;

// Each pupil's next step, taken when they finish an exercise: their finished exercises are read
// from the records (every computer's, away from the window: a shared folder may be slow), and
// a pupil who passed the rule of NextStep gets the next graded list as their own in the class
// file, from their next exercise on.
class PupilProgress : public QObject
{
    Q_OBJECT
public:
    explicit PupilProgress(RecordWriter &records, QObject *parent = nullptr);
    ~PupilProgress() override;

    // `pupil` finished an exercise on `list`; `lists` are the sentence files there are.
    void exerciseFinished(const QString &pupil, const QString &list, const QStringList &lists);

signals:
    // The pupil plays `list` from now on; the class file says so already.
    void moved(const QString &pupil, const QString &list);

private:
    struct Link;
    void decide(const QString &pupil, const QString &list, const QStringList &lists,
                const std::vector<ExerciseSummary> &exercises);

    RecordWriter &m_records;
    std::shared_ptr<Link> m_link;
};
