/*
 * Two dialogs for the teacher's code. frmCode hands each typed code with the stored hash to
 * CodeGate and accepts only when the gate answers Open; a one-second timer keeps asking the gate
 * how long to wait, keeping the field and button off until that reaches zero. frmNouveauCode
 * checks the code with TeacherCode, compares the two fields and stores the hash under
 * Settings::CodeEnseignant, or stores an empty value to remove the code.
 */
#include "codedialogs.h"

#include "teachercode.h"

#include "common/settingsstore.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// A masked field of at most eight digits; the validator accepts zero to eight so partial input can
// be typed, and the length the messages name is checked only when a code is tried or saved.
QLineEdit *codeField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(8);
    // The validator is parented to the field, so it goes away with it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), field));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

QLabel *messageLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("message"));
    label->setStyleSheet(QStringLiteral("color: #b00000;"));
    label->setWordWrap(true);
    return label;
}
}

frmCode::frmCode(CodeGate &gate, QString storedHash, const QString &window, QWidget *parent)
    : QDialog(parent)
    , m_gate(gate)
    , m_stored(std::move(storedHash))
{
    setObjectName(QStringLiteral("frmCode"));
    setWindowTitle(QStringLiteral("Code de l'enseignant"));
    auto *question = new QLabel(QStringLiteral("Code de l'enseignant pour ouvrir « %1 » :").arg(window), this);
    question->setWordWrap(true);
    saisieCode = codeField(this, "saisieCode");
    // Ties the question to the field it is about.
    question->setBuddy(saisieCode);
    m_message = messageLabel(this);
    auto *buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QStringLiteral("Ouvrir"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    // Only the button's clicked signal is connected, never the box's accepted, so the dialog
    // closes only when the gate answers Open.
    connect(cmdOK, &QPushButton::clicked, this, &frmCode::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(saisieCode);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    m_wait.setInterval(1000);
    connect(&m_wait, &QTimer::timeout, this, &frmCode::showWait);
    // Called at once so a dialog opened during a wait starts disabled and counting down.
    showWait();
}

QString frmCode::message() const
{
    return m_message->text();
}

void frmCode::cmdOK_Click()
{
    // m_gate tracks the wrong tries across calls; this dialog only shows the outcome.
    switch (m_gate.tryCode(m_stored, saisieCode->text())) {
    case CodeGate::Answer::Open:
        accept();
        return;
    case CodeGate::Answer::Wrong:
        // The field is emptied before showWait, so a third wrong code disables it straight away if
        // the gate now asks for a wait.
        saisieCode->clear();
        m_message->setText(QStringLiteral("Ce n'est pas le code."));
        showWait();
        return;
    // A try made during a wait is not answered; the countdown is just refreshed.
    case CodeGate::Answer::Waiting:
        showWait();
        return;
    }
}

void frmCode::showWait()
{
    const int seconds = m_gate.secondsToWait();
    cmdOK->setEnabled(seconds == 0);
    saisieCode->setEnabled(seconds == 0);
    if (seconds == 0) {
        m_wait.stop();
        // Only the wait message is cleared once the wait is over; "Ce n'est pas le code." stays
        // visible. The prefix matches the text set below.
        if (m_message->text().startsWith(QStringLiteral("Trois codes")))
            m_message->clear();
        saisieCode->setFocus();
        return;
    }
    // Rewritten every tick, so the shown seconds count down, for example from 30 to 1.
    m_message->setText(QStringLiteral("Trois codes faux : attendez %1 s avant de réessayer.").arg(seconds));
    // Started once; each tick calls showWait again, which stops the timer at zero.
    if (!m_wait.isActive())
        m_wait.start();
}

frmNouveauCode::frmNouveauCode(SettingsStore &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmNouveauCode"));
    setWindowTitle(QStringLiteral("Code de l'enseignant"));
    // A stored empty value counts as no code: the text changes and no remove button is shown.
    const bool set = !settings.GetSetting(Settings::CodeEnseignant, QString()).isEmpty();
    auto *about = new QLabel(set ? QStringLiteral("Un code est demandé avant les fenêtres de l'enseignant. "
                                                  "Tapez-en un nouveau, ou supprimez-le.")
                                 : QStringLiteral("Un code de 4 à 8 chiffres sera demandé avant d'ouvrir "
                                                  "Paramètres, Editer les phrases, Charger exercice, "
                                                  "Bilan des élèves et La classe."),
                             this);
    about->setWordWrap(true);
    saisieCode = codeField(this, "saisieCode");
    saisieConfirmation = codeField(this, "saisieConfirmation");
    m_message = messageLabel(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Nouveau code :"), saisieCode);
    form->addRow(QStringLiteral("&Encore une fois :"), saisieConfirmation);
    auto *buttons = new QDialogButtonBox(this);
    auto *save = buttons->addButton(QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("Enregistrer"));
    save->setDefault(true);
    // A lambda, because Enregistrer_Click returns a bool.
    connect(save, &QPushButton::clicked, this, [this] { Enregistrer_Click(); });
    if (set) {
        auto *remove = buttons->addButton(QStringLiteral("&Supprimer le code"), QDialogButtonBox::DestructiveRole);
        remove->setObjectName(QStringLiteral("Supprimer"));
        connect(remove, &QPushButton::clicked, this, &frmNouveauCode::Supprimer_Click);
    }
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
}

QString frmNouveauCode::message() const
{
    return m_message->text();
}

bool frmNouveauCode::Enregistrer_Click()
{
    const QString code = saisieCode->text();
    if (!TeacherCode::isValid(code)) {
        m_message->setText(QStringLiteral("Le code doit avoir de 4 à 8 chiffres."));
        return false;
    }
    if (saisieConfirmation->text() != code) {
        m_message->setText(QStringLiteral("Les deux codes tapés ne sont pas les mêmes."));
        // Only the confirmation is cleared; the first code stays for another try.
        saisieConfirmation->clear();
        saisieConfirmation->setFocus();
        return false;
    }
    const QString hashed = TeacherCode::hash(code);
    // An empty hash is refused, since an empty stored value means there is no code.
    if (hashed.isEmpty() || !m_settings.SaveSetting(Settings::CodeEnseignant, hashed)) {
        m_message->setText(QStringLiteral("Le code n'a pas pu être enregistré."));
        return false;
    }
    accept();
    return true;
}

void frmNouveauCode::Supprimer_Click()
{
    // An empty value is what removes the code, as the constructor's test shows.
    m_settings.SaveSetting(Settings::CodeEnseignant, QString());
    accept();
}

#include "moc_codedialogs.cpp"
