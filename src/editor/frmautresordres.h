#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPlainTextEdit;

// The other orders of one sentence's words that the exercise accepts as right, one a line, for
// the teacher to write. OK refuses an order that is not made of the sentence's own tiles and
// says why; the editor then keeps what the dialog gives.
class frmAutresOrdres : public QDialog
{
    Q_OBJECT
public:
    // Why some of the orders cannot be accepted, in French; empty when all can.
    using Refusal = std::function<QString(const QStringList &orders)>;
    // `number` is the sentence's row in the editor's list.
    frmAutresOrdres(int number, const QString &sentence, const QStringList &orders,
                    Refusal refusal, QWidget *parent = nullptr);

    // The lines typed that are not empty.
    QStringList orders() const;

    void accept() override;

private:
    Refusal m_refusal;
    QPlainTextEdit *Ordres = nullptr;
    QLabel *Raison = nullptr;
};
