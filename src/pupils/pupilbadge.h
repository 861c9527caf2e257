#pragma once
#include "classroom.h"

#include <QPointer>
#include <QWidget>

// Who plays the exercise: the pupil's picture and name in the top left corner of the exercise's
// scene, over its logo, so that a pupil sees at once that the exercise is theirs. Assistive
// technologies hear "Élève : Léa". It follows its window's size and lets every click through.
class PupilBadge : public QWidget
{
    Q_OBJECT
public:
    PupilBadge(const Pupil &pupil, QWidget *exercise);

    QString pupil() const { return m_pupil.name; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    Pupil m_pupil;
};
