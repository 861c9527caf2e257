#pragma once
#include "classroom.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QMainWindow;
class QPushButton;
class PupilButton;

// "Qui joue ?": the page the main window shows over its inner area when "Commencer" is chosen
// and a class exists: one large button per pupil, with their picture and their name, in
// alphabetical order. A pupil who cannot read finds their picture; the arrow keys go from
// button to button, Enter or Space chooses, Escape goes back. With reading aloud on, each
// name is said when its button is pointed at or reached by the keyboard.
class QuiJoue : public QWidget
{
    Q_OBJECT
public:
    // Shown over `mainWindow`'s central area, whatever that area is and however it changes.
    explicit QuiJoue(QMainWindow *mainWindow);

    // The pupils to choose from; `readAloud` says each name as its button is pointed at.
    void setPupils(const std::vector<Pupil> &pupils, bool readAloud);
    // Shows the page over the main window's area, the first pupil's button focused.
    void ask();

    // A pupil's button chosen (by its place on the page).
    void Eleve_Click(int index);
    void Retour_Click();

    int columns() const { return m_columns; }

signals:
    void chosen(const Pupil &pupil);
    void cancelled();
    // A name to say, as the button is pointed at or focused.
    void sayName(const QString &name);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitOverArea();
    void placeButtons();
    void moveFocus(int key);
    void pointedAt(int index);

    QMainWindow *m_mainWindow;
    QPointer<QWidget> m_area; // the main window's central area, whose place the page takes
    QLabel *m_title = nullptr;
    QPushButton *m_back = nullptr;
    std::vector<Pupil> m_pupils;
    std::vector<PupilButton *> m_buttons;
    bool m_readAloud = false;
    int m_columns = 1;
    int m_lastSaid = -1;
};
