#include "app/TqAppDataManager.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSplashScreen>
#include <QVBoxLayout>

#include <algorithm>

CTqAppDataManager* CTqAppDataManager::get()
{
    // Lives to the end of the process; never deleted, so no widget outlives the
    // application in a static destructor.
    static CTqAppDataManager* s_instance = new CTqAppDataManager;
    return s_instance;
}

CTqAppDataManager::CTqAppDataManager() : QDialog(nullptr)
{
    setAttribute(Qt::WA_QuitOnClose, false);
}

void CTqAppDataManager::startManager()
{
    if (!m_showProgressbar)
        return;
    if (m_progressBar)
    {
        m_progressBar->setValue(0);
    }
    else
    {
        m_progressBar = new QProgressBar(this);
        m_progressBar->setRange(0, 100);
        m_progressBar->setValue(0);
        m_progressBar->setMinimumWidth(400);
        m_textLabel =
            new QLabel(tr("Application data is being updated. This can take some time."), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_textLabel);
        layout->addWidget(m_progressBar);
    }
    setWindowFlags(Qt::SplashScreen);
    adjustSize();
    resize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        const QRect available = screen->availableGeometry();
        move((available.width() - width()) / 2, (available.height() - height()) / 2);
    }
    show();
}

void CTqAppDataManager::updateProgressbar()
{
    if (!m_showProgressbar || !m_progressBar)
        return;
    // A step count below 1 would divide by zero; count it as one step.
    const int steps = std::max(1, m_steps);
    m_progressBar->setValue(std::min(100, (100 / steps) * m_currentStep));
    ++m_currentStep;
}

void CTqAppDataManager::repaintSplash()
{
    if (m_splashScreen)
        m_splashScreen->repaint();
}

void CTqAppDataManager::finishManager()
{
    close();
    repaintSplash();
    m_splashScreen = nullptr;
    m_currentStep = 1;
    m_steps = 1;
    m_showProgressbar = false;
}
