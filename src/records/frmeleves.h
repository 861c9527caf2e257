#pragma once
#include "classlist.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>

class MessageBoxes;
class PupilListModel;
class RecordWriter;
class QInputDialog;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTableView;

// "Élèves": the pupils the records know, with how many lines each, and the two corrections a
// teacher makes: a name changed (which makes two spellings of one pupil one) and a pupil's
// data deleted from every record file. Questions and answers go through the message boxes. A
// change goes one file at a time, its progress shown, the program free between two files.
class frmEleves : public QDialog
{
    Q_OBJECT
public:
    frmEleves(RecordWriter &records, MessageBoxes &messages, QWidget *parent = nullptr);
    ~frmEleves() override;

    // Reads the records folder again.
    void Actualiser();
    // Asks the new name of the chosen pupil (a dialog of its own, answered later).
    void Renommer_Click();
    // Renames the chosen pupil, asking first when the name is already a pupil's. True when the
    // renaming began; the teacher is told how it went once it is done.
    bool renommer(const QString &newName);
    // Asks, then removes the chosen pupil's lines. True when the removal began.
    bool Supprimer_Click();
    // A rename or a removal is under way.
    bool isChanging() const { return m_change != nullptr; }

    QStringList pupils() const;
    // Chooses the pupil of that name in the list; false when it is not there.
    bool choosePupil(const QString &name);

    // Not closed while a change is under way: it ends first.
    void done(int result) override;

signals:
    // The records were changed: what shows them must read them again.
    void recordsChanged();

private:
    struct Change;

    std::optional<ClassList::Pupil> chosen() const;
    void updateButtons();
    void start(std::unique_ptr<Change> change, const QString &doing);
    void nextFile();
    void finish();
    void report(const QString &done, const ClassList::Change &change);

    RecordWriter &m_records;
    MessageBoxes &m_messages;
    PupilListModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_notes = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_delete = nullptr;
    QPointer<QInputDialog> m_ask;
    std::unique_ptr<Change> m_change;
    QProgressDialog *m_progress = nullptr;
    QTimer m_nextFile; // a file at each turn of the event loop
};
