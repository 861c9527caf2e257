// The sentence editor's rules without its window: sequences of the teacher's actions, and what
// the list, its numbers, the row being changed and the unsaved-change question become.
#include "editor/sentenceediting.h"
#include "editor/sentencetablemodel.h"

#include <QtTest>

class tst_SentenceEditing : public QObject
{
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void quoteQuestion_data();
    void quoteQuestion();
    void tooLongToModify();
    void otherOrdersRefusedOrDropped();
};

namespace {
// A list written as "a|b c=c b": "|" between sentences, each other order after "=".
QList<SentenceFile::Record> records(const QString &list)
{
    // Each "|" item becomes one record, its first "=" part the sentence and the rest its other
    // orders, so "a b=b a|c" gives {"a b", ["b a"]} and {"c", []}; an empty list string still
    // gives one record with an empty sentence, because split keeps empty parts.
    QList<SentenceFile::Record> out;
    for (const QString &item : list.split(QLatin1Char('|'))) {
        QStringList parts = item.split(QLatin1Char('='));
        // split always returns at least one part, so takeFirst never runs on an empty list and an
        // item with no "=" gets no other orders.
        const QString sentence = parts.takeFirst();
        out.append(SentenceFile::Record{sentence, parts});
    }
    return out;
}

// Does the reverse of records(): a blank row, with an empty sentence and no orders, comes out as
// "", which is why a cut of the only sentence expects the list "".
QString listOf(const QList<SentenceFile::Record> &records)
{
    QStringList items;
    for (const SentenceFile::Record &r : records)
        items.append((QStringList{r.sentence} + r.otherOrders).join(QLatin1Char('=')));
    return items.join(QLatin1Char('|'));
}

// Runs a script of actions separated by ";": "load a|b c=c b" (see records()), "save",
// "click N", "modify N", "new", "type TEXT" (what the edit box holds), "validate TEXT" (the
// box's text, validated), "cut", "orders N =o1=o2" (the other orders given to row N).
struct Run {
    // Declared before editing so it is built first: members are built in declaration order, and
    // editing is given this model when it is built.
    SentenceTableModel model;
    SentenceEditing editing{model};
    // Stands for the edit box's text; sequences() passes it to hasUnsavedChanges.
    QString box;

    void play(const QString &script)
    {
        // SkipEmptyParts lets a script end with ";" or hold ";;" without running an empty action.
        for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString action = step.trimmed().section(QLatin1Char(' '), 0, 0);
            // Everything after the first space, inner spaces kept: "validate Le chat dort." gives
            // the action "validate" and the argument "Le chat dort."; trimmed() first drops the
            // spaces left around each step by the "; " separators.
            const QString argument = step.trimmed().section(QLatin1Char(' '), 1);
            if (action == "load") {
                editing.loaded(records(argument));
            } else if (action == "save") {
                editing.saved(model.records());
            } else if (action == "click") {
                editing.choose(argument.toInt());
            } else if (action == "modify") {
                // The box takes the row's text only when the change really starts, so a refused
                // modify leaves the box as it was.
                if (editing.modify(argument.toInt()) == SentenceEditing::ModifyStart::Started)
                    box = editing.sentence(argument.toInt());
            } else if (action == "new") {
                editing.startNew();
                box.clear();
            } else if (action == "type") {
                box = argument;
            } else if (action == "validate") {
                // The box is set, validated, then emptied, so a later unsaved-change question sees
                // an empty box and not the validated text.
                box = argument;
                editing.validate(box);
                box.clear();
            } else if (action == "cut") {
                editing.cut();
            } else if (action == "orders") {
                // For "orders 1 = b a " (trimmed to "orders 1 = b a") the row is 1 and "= b a"
                // splits into [" b a"]; the orders' own spaces are left for the editor to handle.
                editing.setOtherOrders(argument.section(QLatin1Char(' '), 0, 0).toInt(),
                                       argument.section(QLatin1Char(' '), 1).split(QLatin1Char('='),
                                                                                  Qt::SkipEmptyParts));
            } else {
                // QFAIL returns from play, so the steps after an unknown action never run.
                QFAIL(qPrintable("unknown action " + action));
            }
        }
    }
    // Joins the Number column's text for each row; a blank row without a number shows as an empty
    // entry.
    QString numbers() const
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, SentenceTableModel::NumberColumn).data().toString();
        return out.join(QLatin1Char(','));
    }
};
}

// Rows are counted from 1, and modifiedRow 0 means no row is being changed.
void tst_SentenceEditing::sequences_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("list");     // the sentences, "|" between them
    QTest::addColumn<QString>("numbers");  // the rows' numbers
    QTest::addColumn<int>("modifiedRow");
    QTest::addColumn<bool>("unsaved");

    QTest::newRow("a new sentence in an empty list")
        << "new; validate Le chat dort." << "Le chat dort." << "1" << 0 << true;
    QTest::newRow("new sentences go last")
        << "load a|b; new; validate c; new; validate d" << "a|b|c|d" << "1,2,3,4" << 0 << true;
    QTest::newRow("a change replaces its row")
        << "load a|b|c; modify 2; validate B" << "a|B|c" << "1,2,3" << 2 << true;
    // modify 2, then the same row cut: the list becomes a|c and the validated text is appended as
    // row 3, giving a|c|B.
    QTest::newRow("the row being changed cut: the text goes last")
        << "load a|b|c; modify 2; click 2; cut; validate B" << "a|c|B" << "1,2,3" << 3 << true;
    // modify 3, then row 1 cut: b and c move up, the row being changed becomes 2, and validating C
    // replaces it, giving b|C.
    QTest::newRow("a row above cut: the change follows its row")
        << "load a|b|c; modify 3; click 1; cut; validate C" << "b|C" << "1,2" << 2 << true;
    QTest::newRow("a row below cut: the change stays")
        << "load a|b|c; modify 1; click 3; cut; validate A" << "A|b" << "1,2" << 1 << true;
    QTest::newRow("the list replaced during a change: the text goes last")
        << "load a|b|c; modify 2; load x|y; validate B" << "x|y|B" << "1,2,3" << 3 << true;
    QTest::newRow("the last sentence cut leaves a blank row without number")
        << "load a; click 1; cut" << "" << "" << 0 << true;
    QTest::newRow("the blank row goes with the first sentence")
        << "load a; click 1; cut; new; validate b" << "b" << "1" << 0 << true;
    QTest::newRow("a double-click on a blank first row gives back its number")
        << "load a; click 1; cut; modify 1" << "" << "1" << 1 << true;
    // Row 5 does not exist, so the cut changes nothing and the save made just before still holds.
    QTest::newRow("a cut of no row changes nothing")
        << "load a|b; save; click 5; cut" << "a|b" << "1,2" << 0 << false;
    QTest::newRow("loaded and untouched")
        << "load a|b" << "a|b" << "1,2" << 0 << false;
    QTest::newRow("saved after the changes")
        << "load a|b; new; validate c; save" << "a|b|c" << "1,2,3" << 0 << false;
    QTest::newRow("a change back to the same text")
        << "load a|b; modify 1; validate a" << "a|b" << "1,2" << 1 << false;
    QTest::newRow("text typed and not validated")
        << "load a|b; modify 1; type a et b" << "a|b" << "1,2" << 1 << true;
    QTest::newRow("the edit box opened but left as it was")
        << "load a|b; modify 1; type a" << "a|b" << "1,2" << 1 << false;
    // The box's "a\nb" counts as equal to the sentence "a b", so nothing is unsaved.
    QTest::newRow("a line break typed is a space")
        << "load a b|c; modify 1; type a\nb" << "a b|c" << "1,2" << 1 << false;
    QTest::newRow("other orders loaded and left as they were")
        << "load a b=b a|c; click 1" << "a b=b a|c" << "1,2" << 0 << false;
    QTest::newRow("other orders written")
        << "load a b|c; orders 1 =b a" << "a b=b a|c" << "1,2" << 0 << true;
    QTest::newRow("the same other orders written again")
        << "load a b=b a|c; orders 1 = b a " << "a b=b a|c" << "1,2" << 0 << false;
    // From " b  a c. ", "a b c.", "b a c.", "c. a b", "a b c" and "x", only "b a c." (spaces made
    // single) and "c. a b" stay: "a b c." is the sentence itself, the second "b a c." is a
    // duplicate, "a b c" lacks the period and "x" has other words.
    QTest::newRow("kept once each, spaces made single; its own order and other words left out")
        << "load a b c.|d; orders 1 = b  a c. =a b c.=b a c.=c. a b=a b c=x"
        << "a b c.=b a c.=c. a b|d" << "1,2" << 0 << true;
    QTest::newRow("its words changed: the orders go")
        << "load le chat dort.=chat le dort.|x; modify 1; validate le chien dort."
        << "le chien dort.|x" << "1,2" << 1 << true;
    // Only a space is doubled here, so the words are the same and the other order is kept.
    QTest::newRow("its words kept: the orders stay")
        << "load le chat dort.=chat le dort.|x; modify 1; validate le  chat dort."
        << "le  chat dort.=chat le dort.|x" << "1,2" << 1 << true;
    QTest::newRow("the only sentence cut: its orders too")
        << "load a b=b a; click 1; cut" << "" << "" << 0 << true;
    // Rows 2 and 0 are both outside this one-row list, so neither call changes anything.
    QTest::newRow("orders of no row change nothing")
        << "load a b; orders 2 =b a; orders 0 =b a" << "a b" << "1" << 0 << false;
}

// Each row builds a new Run, so no state carries over from one script to the next.
void tst_SentenceEditing::sequences()
{
    QFETCH(QString, script);
    Run run;
    run.play(script);
    QTEST(listOf(run.model.records()), "list");
    QTEST(run.numbers(), "numbers");
    QTEST(run.editing.modifiedRow(), "modifiedRow");
    QTEST(run.editing.hasUnsavedChanges(run.box), "unsaved");
}

// proposed is the text the question would offer, or empty when there would be no question.
void tst_SentenceEditing::quoteQuestion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("proposed"); // empty: no question
    QTest::newRow("no quote") << "Le chat dort." << "";
    QTest::newRow("quotes that read back") << "Il dit \"oui\" et part." << "";
    QTest::newRow("a quote before a comma")
        << "\"Oui\", dit-il." << "«Oui», dit-il.";
}

void tst_SentenceEditing::quoteQuestion()
{
    QFETCH(QString, text);
    QFETCH(QString, proposed);
    SentenceTableModel model;
    SentenceEditing editing(model);
    // value_or turns "no question" into an empty string, so it can be compared with the proposed
    // column.
    QCOMPARE(editing.quoteQuestion(text).value_or(QString()), proposed);
    // Kept as it is once: not asked again for that sentence.
    editing.keepStraightQuotes(text);
    QVERIFY(!editing.quoteQuestion(text));
}

void tst_SentenceEditing::tooLongToModify()
{
    SentenceTableModel model;
    SentenceEditing editing(model);
    // The first sentence is one character over EditableLength, and "b" is well within it.
    editing.loaded({{QString(SentenceEditing::EditableLength + 1, QLatin1Char('a')), {}}, {"b", {}}});
    QCOMPARE(editing.modify(1), SentenceEditing::ModifyStart::TooLong);
    QVERIFY(!editing.isEditing());
    // Row 0 means no row, so nothing starts.
    QCOMPARE(editing.modify(0), SentenceEditing::ModifyStart::Nothing);
    QCOMPARE(editing.modify(2), SentenceEditing::ModifyStart::Started);
    QCOMPARE(editing.mode(), SentenceEditing::Mode::Modify);
}

void tst_SentenceEditing::otherOrdersRefusedOrDropped()
{
    Run run;
    run.play("load Le car de l'école part tôt.|Il pleut.");
    // The first order that is not made of the sentence's tiles says why; empty lines pass.
    QCOMPARE(run.editing.otherOrdersRefusal(1, {"Le car part de l'école tôt.", "  "}), QString());
    // The second order is the first that is refused (its lowercase "le" is not a tile of the
    // sentence), so the message is about that order; the third is never reported.
    QCOMPARE(run.editing.otherOrdersRefusal(1, {"Le car part de l'école tôt.", "le car part tôt.",
                                                "Le car part"}),
             QStringLiteral("« le car part tôt. » n'est pas fait des étiquettes de la phrase : "
                            "« le » n'en est pas une ; il manque « Le », « de » et « l'école »."));
    // The validated text changes the sentence's words, so the row's other order is removed and
    // reported by droppedOrders.
    run.play("orders 1 =Le car part de l'école tôt.; modify 1; validate Le car de l'école part.");
    QCOMPARE(run.editing.droppedOrders(), QStringList{"Le car part de l'école tôt."});
    QVERIFY(run.editing.otherOrders(1).isEmpty());
    // Validating another row that had no other orders empties the report again.
    run.play("modify 2; validate Il pleut fort.");
    QVERIFY(run.editing.droppedOrders().isEmpty());
}

QTEST_GUILESS_MAIN(tst_SentenceEditing)
#include "tst_sentenceediting.moc"
