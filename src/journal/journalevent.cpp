/*
 * Turns journal events into the French lines the journal shows, maps each EventKind to its short
 * record code and back, and reads a line of the older text-and-colour form back into an event.
 * Every phrase is a constant in the unnamed namespace used both by text(), which joins it with the
 * event's value or word, and by fromText(), which matches it in reverse. Editing a phrase
 * therefore changes both what is written and which old lines are recognised. The makers start from
 * of() and fill only the fields their kind uses.
 */
#include "journalevent.h"

#include <array>
#include <utility>

namespace {
// The texts, each written once.
const QString ProgramStartText = QStringLiteral("Lancement du programme");
const QString ExerciseStartText = QStringLiteral("Debut de l'exercice.");
const QString ExerciseQuitText = QStringLiteral("Fin de l'exercice avec le bouton 'QUITTER'");
const QString MovedStart = QStringLiteral("Déplacement du mot '");
const QString MovedEnd = QStringLiteral("'.");
const QString HintStart = QStringLiteral("La temporisation du mot bleu fixée à ");
const QString HintEnd = QStringLiteral(" secondes est dépassée.");
const QString HintWordStart = QStringLiteral("Le mot bleu est '");
const QString HintWordEnd = QStringLiteral("'.");
const QString TimeUpStart = QStringLiteral("Temporisation de la phrase fixée à ");
const QString TimeUpEnd = QStringLiteral(" minutes dépassée.");
const QString NoErrorText = QStringLiteral("L'élève n'a fait aucune erreur.");
const QString OneErrorText = QStringLiteral("L'élève a fait une erreur.");
const QString ErrorsStart = QStringLiteral("L'élève a fait ");
const QString ErrorsEnd = QStringLiteral(" erreurs.");
const QString MarkStart = QStringLiteral("L'élève a une note de ");
const QString MarkEnd = QStringLiteral("/20");
const QString MarkZeroText = QStringLiteral("L'élève a une note de Zéro.");
const QString LoadStart = QStringLiteral("Editer - Charger les phrases (Fichier:");
const QString SaveAskText = QStringLiteral("Editer - Sauvegarder les phrases");
const QString SaveStart = QStringLiteral("Editer - Sauvegarder les phrases (Fichier:");
const QString FileEnd = QStringLiteral(")");
const QString CutStart = QStringLiteral("Editer - Couper '");
const QString ModifyStart = QStringLiteral("Editer - Modifier '");
const QString ModifiedToStart = QStringLiteral("Editer - Modifier en '");
const QString NewStart = QStringLiteral("Editer - Nouveau '");
const QString QuoteEnd = QStringLiteral("'");

struct Fixed {
    EventKind kind;
    QString text;
};
// The kinds whose line carries no value: text() finds their phrase by kind, fromText() finds their
// kind by exact phrase. SentencesSaveAsk shares SaveAskText, which SaveStart begins with; the bare
// phrase matches here by equality before the quoted loop in fromText() can read it as a save.
const std::array<Fixed, 8> FixedTexts = {{
    {EventKind::ConsultJournal, QStringLiteral("Consultation de la progression")},
    {EventKind::ConsultSummary, QStringLiteral("Consultation du bilan des élèves")},
    {EventKind::ConsultSettings, QStringLiteral("Consultation de la boite 'Paramètres'")},
    {EventKind::ConsultAbout, QStringLiteral("Consultation de la boite 'A propos de...'")},
    {EventKind::EditorOpen, QStringLiteral("Editer les exercices")},
    {EventKind::SentencesSaveAsk, SaveAskText},
    {EventKind::Listened, QStringLiteral("L'élève a écouté la phrase.")},
    {EventKind::ConsultClass, QStringLiteral("Consultation de la classe")},
}};

// The codes, in the order of EventKind.
const std::array<QString, 30> Codes = {
    QStringLiteral("texte"),       QStringLiteral("lancement"),    QStringLiteral("debut"),
    QStringLiteral("reprise"),     QStringLiteral("quitter"),      QStringLiteral("bon"),
    QStringLiteral("faux"),        QStringLiteral("deplace"),      QStringLiteral("delai-mot"),
    QStringLiteral("mot-bleu"),    QStringLiteral("delai-phrase"), QStringLiteral("fin-phrase"),
    QStringLiteral("note"),        QStringLiteral("vue-journal"),  QStringLiteral("vue-bilan"),
    QStringLiteral("vue-param"),   QStringLiteral("vue-apropos"),  QStringLiteral("editeur"),
    QStringLiteral("charger"),     QStringLiteral("sauver-demande"), QStringLiteral("sauver"),
    QStringLiteral("couper"),      QStringLiteral("modifier"),     QStringLiteral("modifier-en"),
    QStringLiteral("nouveau"),     QStringLiteral("ecoute"),       QStringLiteral("etiquettes"),
    QStringLiteral("autres-ordres"), QStringLiteral("liste-suivante"), QStringLiteral("vue-classe"),
};
// Each code's index is its enumerator's value, so inserting a kind anywhere before ConsultClass
// shifts it and stops the build until the table follows.
static_assert(int(EventKind::ConsultClass) + 1 == 30);

// Pads the word with one space each side, so HintWord with "chat" gives "Le mot bleu est ' chat
// '."; fromText() trims these spaces back off.
QString tileText(const QString &word)
{
    return QLatin1Char(' ') + word + QLatin1Char(' ');
}

// The length test keeps start and end from overlapping in a short text; inside is written only on
// success, e.g. "Editer - Couper 'abc'" with CutStart and QuoteEnd gives "abc".
bool between(const QString &text, const QString &start, const QString &end, QString &inside)
{
    if (text.size() < start.size() + end.size() || !text.startsWith(start) || !text.endsWith(end))
        return false;
    inside = text.mid(start.size(), text.size() - start.size() - end.size());
    return true;
}

// The word a candidate answer ends with: a tile's word holds no space.
QString lastWord(const QString &candidate)
{
    // lastIndexOf gives -1 when there is no space, so +1 makes it 0 and the whole candidate comes
    // back; "le chat" gives "chat".
    return candidate.mid(candidate.lastIndexOf(QLatin1Char(' ')) + 1);
}
}

QString JournalEvent::code(EventKind kind)
{
    const auto index = std::size_t(kind);
    // A kind outside the table, such as an integer cast to EventKind, is written as the first
    // code, "texte".
    return index < Codes.size() ? Codes[index] : Codes[0];
}

std::optional<EventKind> JournalEvent::kindOf(QAnyStringView code)
{
    // A linear search whose index is the enumerator's value because Codes follows the enum's
    // order; an unknown code gives nullopt.
    for (std::size_t i = 0; i < Codes.size(); ++i) {
        if (Codes[i] == code)
            return EventKind(i);
    }
    return std::nullopt;
}

QString JournalEvent::text() const
{
    // Every enumerator has its case; Text and the two drops show their value as it stands, since
    // the value already is the line or the answer rebuilt.
    switch (kind) {
    case EventKind::Text:
    case EventKind::RightDrop:
    case EventKind::WrongDrop:
        return value;
    case EventKind::ProgramStart:
        return ProgramStartText;
    case EventKind::ExerciseStart:
    // Both kinds share one phrase, so fromText() gives ExerciseStart back for either.
    case EventKind::ExerciseShown:
        return ExerciseStartText;
    case EventKind::ExerciseQuit:
        return ExerciseQuitText;
    case EventKind::WordMoved:
        return MovedStart + tileText(word) + MovedEnd;
    case EventKind::HintTimeUp:
        return HintStart + value + HintEnd;
    case EventKind::HintWord:
        return HintWordStart + tileText(word) + HintWordEnd;
    case EventKind::SentenceTimeUp:
        return TimeUpStart + value + TimeUpEnd;
    case EventKind::SentenceEnd:
        // Only "0" and "1" get their own sentences; any other value goes between ErrorsStart and
        // ErrorsEnd, "3" giving "L'élève a fait 3 erreurs.".
        if (value == QLatin1String("0"))
            return NoErrorText;
        if (value == QLatin1String("1"))
            return OneErrorText;
        return ErrorsStart + value + ErrorsEnd;
    case EventKind::Mark:
        if (value.toDouble() > 0)
            return MarkStart + value + MarkEnd;
        return MarkZeroText;
    case EventKind::SentencesLoad:
        return LoadStart + value + FileEnd;
    case EventKind::SentencesSave:
        return SaveStart + value + FileEnd;
    case EventKind::EditCut:
        return CutStart + value + QuoteEnd;
    case EventKind::EditModify:
        return ModifyStart + value + QuoteEnd;
    case EventKind::EditModifiedTo:
        return ModifiedToStart + value + QuoteEnd;
    case EventKind::EditNew:
        return NewStart + value + QuoteEnd;
    case EventKind::EditOtherOrders:
        // This phrase has no shared constant, so fromText() does not give this kind back: the line
        // starts with "Editer" and is read as a plain Text line.
        return QStringLiteral("Editer - Autres ordres acceptés pour '") + value
               + QStringLiteral("' : '") + word + QuoteEnd;
    case EventKind::LabelsPrinted:
        return QStringLiteral("Impression des étiquettes de %1 phrase%2")
            .arg(value, value == QLatin1String("1") ? QString() : QStringLiteral("s"));
    case EventKind::NextList:
        // The pupil is held in word and the list in value, e.g. word "Léa" and value "2" give "Léa
        // passe à la liste 2".
        return QStringLiteral("%1 passe à la liste %2").arg(word, value);
    case EventKind::ConsultJournal:
    case EventKind::ConsultSummary:
    case EventKind::ConsultSettings:
    case EventKind::ConsultAbout:
    case EventKind::EditorOpen:
    case EventKind::SentencesSaveAsk:
    case EventKind::Listened:
    case EventKind::ConsultClass:
        for (const Fixed &f : FixedTexts) {
            if (f.kind == kind)
                return f.text;
        }
        break;
    }
    // Reached only by a kind outside the named enumerators, which then shows its value as it
    // stands.
    return value;
}

bool JournalEvent::red() const
{
    switch (kind) {
    case EventKind::Text:
        // Text has no colour of its own, so the flag set by plain() decides; all other kinds are
        // fixed by their case below.
        return textRed;
    case EventKind::WrongDrop:
    case EventKind::HintTimeUp:
    case EventKind::HintWord:
    case EventKind::SentenceTimeUp:
        return true;
    default:
        return false;
    }
}

bool JournalEvent::timed() const
{
    // These six kinds leave the journal's duration mark where it is; every other kind, Text
    // included, is timed.
    switch (kind) {
    case EventKind::HintTimeUp:
    case EventKind::HintWord:
    case EventKind::SentenceTimeUp:
    case EventKind::SentenceEnd:
    case EventKind::Mark:
    case EventKind::NextList:
        return false;
    default:
        return true;
    }
}

JournalEvent JournalEvent::plain(const QString &text, bool normal)
{
    JournalEvent e = of(EventKind::Text);
    e.value = text;
    // The flag is inverted: normal true gives a line that is not red.
    e.textRed = !normal;
    return e;
}

JournalEvent JournalEvent::nextList(const QString &pupil, const QString &list)
{
    JournalEvent e = of(EventKind::NextList);
    // The list goes in value and the pupil in word, the order text() reads them back in.
    e.value = list;
    e.word = pupil;
    return e;
}

JournalEvent JournalEvent::withValue(EventKind kind, const QString &value)
{
    JournalEvent e = of(kind);
    e.value = value;
    return e;
}

JournalEvent JournalEvent::rightDrop(const QString &answer, const QString &word)
{
    JournalEvent e = withValue(EventKind::RightDrop, answer);
    e.word = word;
    return e;
}

JournalEvent JournalEvent::wrongDrop(const QString &answer, const QString &word, const QString &expected)
{
    JournalEvent e = withValue(EventKind::WrongDrop, answer);
    e.word = word;
    e.expected = expected;
    return e;
}

JournalEvent JournalEvent::wordMoved(const QString &word)
{
    JournalEvent e = of(EventKind::WordMoved);
    e.word = word;
    return e;
}

JournalEvent JournalEvent::hintTimeUp(const QString &seconds)
{
    return withValue(EventKind::HintTimeUp, seconds);
}

JournalEvent JournalEvent::hintWord(const QString &word)
{
    JournalEvent e = of(EventKind::HintWord);
    e.word = word;
    return e;
}

JournalEvent JournalEvent::sentenceTimeUp(const QString &minutes)
{
    return withValue(EventKind::SentenceTimeUp, minutes);
}

JournalEvent JournalEvent::sentenceEnd(int errors)
{
    // Written as digits so that text() can compare it with "0" and "1".
    return withValue(EventKind::SentenceEnd, QString::number(errors));
}

JournalEvent JournalEvent::mark(const QString &mark)
{
    return withValue(EventKind::Mark, mark);
}

JournalEvent JournalEvent::otherOrders(const QString &sentence, const QStringList &orders)
{
    JournalEvent e = withValue(EventKind::EditOtherOrders, sentence);
    // Joined with " / " into word, the field text() appends after the sentence; an empty list
    // gives an empty word.
    e.word = orders.join(QStringLiteral(" / "));
    return e;
}

JournalEvent JournalEvent::fromText(const QString &text, bool red)
{
    QString inside;
    // Red lines are only hints, time limits or wrong answers; a line that starts with a hint or
    // time-up phrase but lacks its ending still gets that kind, with an empty value.
    if (red) {
        if (text.startsWith(HintStart))
            return hintTimeUp(between(text, HintStart, HintEnd, inside) ? inside : QString());
        if (between(text, HintWordStart, HintWordEnd, inside))
            return hintWord(inside.trimmed());
        if (text.startsWith(TimeUpStart))
            return sentenceTimeUp(between(text, TimeUpStart, TimeUpEnd, inside) ? inside : QString());
        // Any other red line is a wrong answer rebuilt so far; the expected word cannot be
        // recovered from the text and stays empty.
        return wrongDrop(text, lastWord(text), QString());
    }
    if (text == ProgramStartText)
        return of(EventKind::ProgramStart);
    if (text == ExerciseStartText)
        return of(EventKind::ExerciseStart);
    if (text == ExerciseQuitText)
        return of(EventKind::ExerciseQuit);
    if (text == NoErrorText)
        return sentenceEnd(0);
    if (text == OneErrorText)
        return sentenceEnd(1);
    // "L'élève a fait 3 erreurs." gives the value "3", kept as text without being parsed.
    if (between(text, ErrorsStart, ErrorsEnd, inside))
        return withValue(EventKind::SentenceEnd, inside);
    if (text == MarkZeroText)
        return mark(QStringLiteral("0"));
    if (between(text, MarkStart, MarkEnd, inside))
        return mark(inside);
    // The prefix alone decides the kind; trimmed() removes the spaces tileText() added around the
    // word.
    if (text.startsWith(MovedStart)) {
        JournalEvent e = of(EventKind::WordMoved);
        e.word = between(text, MovedStart, MovedEnd, inside) ? inside.trimmed() : QString();
        return e;
    }
    for (const Fixed &f : FixedTexts) {
        if (text == f.text)
            return of(f.kind);
    }
    // The longer beginnings first: "Sauvegarder (Fichier:" before "Modifier en" before "Modifier".
    const std::array<std::pair<EventKind, const QString *>, 6> quoted = {{
        {EventKind::SentencesLoad, &LoadStart},
        {EventKind::SentencesSave, &SaveStart},
        {EventKind::EditCut, &CutStart},
        {EventKind::EditModifiedTo, &ModifiedToStart},
        {EventKind::EditModify, &ModifyStart},
        {EventKind::EditNew, &NewStart},
    }};
    for (const auto &[kind, start] : quoted) {
        // File kinds close with ")" and the editor's kinds with "'", so "Editer - Charger les
        // phrases (Fichier:/a/b.txt)" gives the value "/a/b.txt".
        const QString &end = (kind == EventKind::SentencesLoad || kind == EventKind::SentencesSave)
                                 ? FileEnd
                                 : QuoteEnd;
        if (between(text, *start, end, inside))
            return withValue(kind, inside);
    }
    // Other lines of the teacher's commands are never a pupil's answer.
    if (text.startsWith(QLatin1String("Consultation d")) || text.startsWith(QLatin1String("Editer")))
        return plain(text, true);
    // Whatever is left, not red and matching no phrase, is read as a right answer, its last word
    // as the word dropped: "Le chat" gives "chat".
    return rightDrop(text, lastWord(text));
}

QStringList journalColumnTitles()
{
    // The order matches the model's column numbers, which head both its grid and the first row of
    // its CSV export.
    return {QStringLiteral("N°"), QStringLiteral("Date"), QStringLiteral("Progression de l'exercice"),
            QStringLiteral("Durée")};
}
