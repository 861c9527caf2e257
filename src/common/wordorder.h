#pragma once
#include <QString>
#include <QStringList>

// Other orders of a sentence's words: the exercise accepts them as right, the editor lets the
// teacher write them. Words are cut at spaces, as the exercise cuts its tiles.
namespace WordOrder {

// The words of a text, in order, without the empty ones that runs of spaces would give.
QStringList words(const QString &text);

// Whether the two texts hold the same words, each as many times, whatever their order.
bool sameWords(const QString &a, const QString &b);

// Why `order` cannot be another order of the sentence's words, in French (the words it has that
// the sentence has not, and those it lacks); empty when it can.
QString refusal(const QString &sentence, const QString &order);
}
