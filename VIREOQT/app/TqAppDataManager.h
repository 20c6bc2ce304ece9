#pragma once
// Progress window that can accompany the splash screen while the per-user support
// files are set up. One process-wide instance (get()); the program entry hands it the
// splash screen, the building of the support paths drives it. The window itself shows
// only when an add-on asks for it with setShowProgressbar(true).

#include <QDialog>

class QLabel;
class QProgressBar;
class QSplashScreen;

class CTqAppDataManager : public QDialog
{
    Q_OBJECT

public:
    static CTqAppDataManager* get();

    void setShowProgressbar(bool show) { m_showProgressbar = show; }
    void setSplashScreen(QSplashScreen* splash) { m_splashScreen = splash; }
    void setSteps(int steps) { m_steps = steps; }

    void startManager();
    void updateProgressbar();
    void repaintSplash();
    void finishManager();

private:
    CTqAppDataManager();

    QSplashScreen* m_splashScreen = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_textLabel = nullptr;
    bool m_showProgressbar = false;
    int m_steps = 1;
    int m_currentStep = 1;
};
