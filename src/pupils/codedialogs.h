#pragma once
#include <QDialog>
#include <QTimer>

class CodeGate;
class SettingsStore;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks the teacher's code before a teacher's window opens: accepted when the code is right.
// A wrong code is said and the field emptied; after three, the dialog counts down the wait.
class frmCode : public QDialog
{
    Q_OBJECT
public:
    frmCode(CodeGate &gate, QString storedHash, const QString &window, QWidget *parent = nullptr);

    void cmdOK_Click();
    QString message() const;

private:
    void showWait();

    CodeGate &m_gate;
    QString m_stored;
    QLineEdit *saisieCode = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *cmdOK = nullptr;
    QTimer m_wait;
};

// "Code de l'enseignant": sets, changes or removes the code asked before the teacher's windows.
class frmNouveauCode : public QDialog
{
    Q_OBJECT
public:
    frmNouveauCode(SettingsStore &settings, QWidget *parent = nullptr);

    // Stores the code typed twice; false, and why, when it cannot be.
    bool Enregistrer_Click();
    void Supprimer_Click();
    QString message() const;

private:
    SettingsStore &m_settings;
    QLineEdit *saisieCode = nullptr;
    QLineEdit *saisieConfirmation = nullptr;
    QLabel *m_message = nullptr;
};
