#pragma once
#include "classfile.h"
#include "classroom.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

struct ClassRow;
class FileChooser;
class MessageBoxes;
class ClassTableModel;
class RecordWriter;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTableView;

// "La classe": the pupils of the class, each with their picture and their list, and the pupils
// the records know who are not (or no longer) in it. The teacher adds a pupil, imports a list
// of names, gives a picture or a list, takes a pupil out of the class (their records stay),
// renames a pupil (their records too, which makes two spellings of one pupil one) and deletes a
// pupil's data. Every change is saved at once in classe.csv; a class saved meanwhile on another
// computer is asked about, never overwritten unseen. Questions and answers go through the
// message boxes; questions that wait for typing are answered later, nothing waits here.
class frmClasse : public QDialog
{
    Q_OBJECT
public:
    // The lists offered are the sentence files of `lists`.
    frmClasse(RecordWriter &records, MessageBoxes &messages, FileChooser &files, QStringList lists,
              QWidget *parent = nullptr);

    // Reads the class and the records again.
    void Actualiser();

    void Ajouter_Click();
    bool ajouter(const QString &name);
    // Asks for a text or CSV file of names and adds each name not yet in the class. The number
    // of pupils added.
    int Importer_Click();
    void Renommer_Click();
    // Renames the chosen pupil, in the class and in the records. True when something changed.
    bool renommer(const QString &newName);
    void Image_Click();
    bool choisirImage(const QString &emoji);
    void Liste_Click();
    // The chosen pupil's list; empty: the list of "Paramètres".
    bool choisirListe(const QString &list);
    // Asks, then takes the chosen pupil out of the class; their records stay.
    bool Retirer_Click();
    // Asks, then removes the chosen pupil's lines from the records, and the pupil from the class.
    bool Supprimer_Click();
    // Whether a rename or a deletion is still going through the record files, one at a time.
    bool isChanging() const { return bool(m_change); }

    // Every row's name, in the order shown.
    QStringList pupils() const;
    const Classroom &classroom() const { return m_class; }
    bool choosePupil(const QString &name);
    // What the window says of the class file and the records.
    QString notes() const;

    ~frmClasse() override;
    // The window stays open until a change under way is done.
    void done(int result) override;

signals:
    // The records were changed: what shows them must read them again.
    void recordsChanged();
    void classChanged();

private:
    std::optional<ClassRow> chosen() const;
    void updateButtons();
    // Saves `changed` as the class, asking when the file changed meanwhile. True when saved.
    bool save(const Classroom &changed);
    void tell(const QString &text);
    struct Change;
    void start(std::unique_ptr<Change> change, const QString &doing);
    void nextFile();
    void finish();

    RecordWriter &m_records;
    MessageBoxes &m_messages;
    FileChooser &m_files;
    QStringList m_lists;
    Classroom m_class;
    ClassFile::Stamp m_stamp;
    QStringList m_fileProblems;
    ClassTableModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_notes = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_picture = nullptr;
    QPushButton *m_chooseList = nullptr;
    QPushButton *m_takeOut = nullptr;
    QPushButton *m_delete = nullptr;
    QPointer<QDialog> m_ask;
    std::unique_ptr<Change> m_change;
    QTimer m_nextFile;
    QPointer<QProgressDialog> m_progress;
};
