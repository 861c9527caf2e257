/*
 * Builds the dialog in which the teacher writes other accepted orders of one sentence, one per
 * line. On OK, the caller's refusal function checks them. The constructor shows the sentence and
 * fills the box with the existing orders. orders() reads back the non-blank lines. accept() sends
 * these lines to the refusal. When the reason it returns is not empty, the reason appears in red
 * and the dialog stays open.
 */
#include "frmautresordres.h"

#include "common/sentencefile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAutresOrdres::frmAutresOrdres(int number, const QString &sentence, const QStringList &orders,
                                 Refusal refusal, QWidget *parent)
    : QDialog(parent)
    , m_refusal(std::move(refusal))
{
    setWindowTitle(QStringLiteral("Autres ordres acceptés"));
    auto *layout = new QVBoxLayout(this);

    // Plain text, so a sentence containing < or & is shown as typed rather than read as markup.
    auto *phrase = new QLabel(QStringLiteral("Phrase %1 : %2").arg(number).arg(sentence), this);
    phrase->setTextFormat(Qt::PlainText);
    phrase->setWordWrap(true);
    auto *help = new QLabel(QStringLiteral("Autres ordres des mêmes étiquettes, justes eux aussi "
                                           "(un par ligne) :"),
                            this);
    help->setWordWrap(true);
    Ordres = new QPlainTextEdit(this);
    // One order per line, the same cut that orders() applies when reading the box back.
    Ordres->setPlainText(orders.join(QLatin1Char('\n')));
    Ordres->setTabChangesFocus(true);
    help->setBuddy(Ordres);
    Raison = new QLabel(this);
    Raison->setTextFormat(Qt::PlainText);
    Raison->setWordWrap(true);
    // The reason label is drawn in red through its own palette, which leaves the other labels
    // unchanged.
    QPalette red = Raison->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Raison->setPalette(red);
    // Hidden until a first refusal; once shown, it stays visible with the latest reason.
    Raison->hide();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmAutresOrdres::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmAutresOrdres::reject);

    layout->addWidget(phrase);
    layout->addWidget(help);
    layout->addWidget(Ordres);
    layout->addWidget(Raison);
    layout->addWidget(buttons);

    // Stable object names let the dialog and its controls be found by name.
    setObjectName(QStringLiteral("frmAutresOrdres"));
    Ordres->setObjectName(QStringLiteral("Ordres"));
    Raison->setObjectName(QStringLiteral("Raison"));
    ok->setObjectName(QStringLiteral("OKButton"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    resize(500, sizeHint().height() + 60);
    Ordres->setFocus();
}

QStringList frmAutresOrdres::orders() const
{
    QStringList lines;
    // Lines blank by SentenceFile::trimSpaces are dropped. Kept lines are returned untrimmed,
    // exactly as typed.
    for (const QString &line : Ordres->toPlainText().split(QLatin1Char('\n'))) {
        if (!SentenceFile::trimSpaces(line).isEmpty())
            lines.append(line);
    }
    return lines;
}

void frmAutresOrdres::accept()
{
    // With no refusal function, every list is accepted.
    const QString why = m_refusal ? m_refusal(orders()) : QString();
    if (!why.isEmpty()) {
        Raison->setText(why);
        Raison->show();
        // The dialog stays open with the teacher's text intact so the refused orders can be
        // corrected.
        return;
    }
    QDialog::accept();
}

#include "moc_frmautresordres.cpp"
