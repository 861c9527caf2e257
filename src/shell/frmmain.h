#pragma once
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

struct Services;
struct Pupil;
class LogoArea;
class QuiJoue;
class PupilProgress;
class CodeGate;
class QDialog;
class frmProgression;
class QAction;
class QMdiArea;
class QMenu;

// The main window: the frame of every other window and the menu bar that reaches them. The
// exercise and the settings dialog open inside it; the journal, the sentence editor and the
// About box are windows of their own. Closing it closes them all and remembers its geometry;
// "Quitter" ends the program at once.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(Services &services, QWidget *parent = nullptr);
    ~frmMain() override;

    // The whole window's size when it is not maximised, frame, caption and menu bar included.
    static constexpr QSize DesignedSize{640, 480};

    // Start-up sizing for a screen whose usable area is `screen`: the whole window centred at
    // the designed size on a screen wider than 640 pixels, maximised otherwise. Call it before
    // showing. The frame's size is the window manager's: until it has framed the window, the
    // designed size is the inner size, and the window fits its frame to it once, as soon as the
    // frame is known.
    void MDIForm_Load(const QRect &screen);

    // How the program ends at once ("Quitter", and after the window has closed). By default
    // the event loop is left; tests observe it instead.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }

    // Stores the name of a sentence file as the exercise's file.
    void SauveFichier(const QString &path);

    // The area of the inner windows, with the program's logo under them.
    QMdiArea *mdiArea();
    QMdiSubWindow *exerciseWindow() const { return m_exercise; }
    QMdiSubWindow *settingsWindow() const { return m_settings; }
    QWidget *editorWindow() const { return m_editor; }
    QWidget *aboutWindow() const { return m_about; }
    // The journal's window, once "Progression" has shown it.
    QWidget *journalWindow() const;
    QWidget *summaryWindow() const { return m_summary; }
    // "Qui joue ?", once a class has made "Commencer" ask.
    QuiJoue *quiJoue() const;

public slots:
    void mnuSac2Mot_Click();
    void mnuCharger_Click();
    void mnuProgression_Click();
    void mnuBilan_Click();
    void mnuClasse_Click();
    void mnuParam_Click();
    void mnuExit_Click();
    void mnuPhrases_Click();
    void mnuApropos_Click();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A window the program created, in order of creation. The journal counts from its first use
    // (its window, if ever shown, goes with it).
    struct CreatedWindow {
        QPointer<QWidget> widget;
        bool journal = false;
    };

    void buildMenus();
    void placeFrame(const QRect &outer, const QMargins &frame);
    void fitStartupFrame();
    void MDIForm_Unload();
    bool editorLetsGo();
    void remember(QWidget *window);
    void rememberJournal();
    void showInner(QMdiSubWindow *window);
    // The exercise for `pupil` (nobody: no class), the list they play chosen for them.
    void startExercise(const Pupil *pupil);
    // With a teacher's code set, asks it and runs `command` once it is given: true when asked.
    bool teacherCodeAsked(void (frmMain::*command)(), const QString &window);
    void showTopLevel(QWidget *window);
    void toggleFullScreen();
    void leaveFullScreen();
    void keepJournalAbove(bool fullScreen);

    // The menus and their entries, named as their object names.
    QMenu *mnuOptions = nullptr;
    QAction *mnuSac2Mot = nullptr;
    QAction *mnuCharger = nullptr;
    QAction *mnuConfig = nullptr;
    QAction *mnuProgression = nullptr;
    QAction *mnuBilan = nullptr;
    QAction *mnuClasse = nullptr;
    QAction *mnuParam = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEditer = nullptr;
    QAction *mnuPhrases = nullptr;
    QMenu *frmPoint = nullptr;
    QAction *mnuApropos = nullptr;

    Services &m_services;
    LogoArea *m_mdi = nullptr;
    std::function<void()> m_endProgram;
    std::vector<CreatedWindow> m_windows;
    // Where the whole window opens, while its frame is still unknown; and the inner size it was
    // given meanwhile, so that a size set by anyone else ends the wait.
    QRect m_startupFrame;
    QSize m_startupInner;
    bool m_journalRemembered = false;
    bool m_recordFailureTold = false;
    QString m_lastChosenPath; // "Charger exercice" proposes the path it was last given
    QAction *m_fullScreen = nullptr;
    QAction *m_leaveFullScreen = nullptr;
    bool m_maximisedBeforeFullScreen = false;
    QPointer<QMdiSubWindow> m_exercise;
    QPointer<QMdiSubWindow> m_settings;
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_about;
    QPointer<frmProgression> m_journalWindow;
    QPointer<QWidget> m_summary;
    QPointer<QuiJoue> m_quiJoue;
    QString m_pupilList; // the list of the pupil at play when not the settings' one
    QString m_exercisePupil; // whose the open exercise is
    PupilProgress *m_progress = nullptr;
    std::unique_ptr<CodeGate> m_codeGate;
    QPointer<QDialog> m_codeDialog;
    bool m_codeGiven = false; // the command running now was let through by the code
};
