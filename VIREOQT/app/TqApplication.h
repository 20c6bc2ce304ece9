#pragma once
// The one application object of the process: owns the event filter, the start-up
// switches, the installed translation catalogues and the posted expressions; guards
// event dispatch, opens the first drawing and writes the crash files. main creates it
// first and destroys it last; everything else reaches it through GetApp().

#include "app/TqEventFilter.h"
#include "app/TqSingleApplication.h"
#include "app/TqStartupSwitches.h"
#include "app/TqSystemServicesImpl.h"

#include <OdRoot/OdResBuf.h>

#include <QList>

#include <deque>
#include <memory>

class CTqAutoSave;
class CTqAxControl;
class CTqEndSignals;
class CTqExtendedApiModule;
class CTqLISPModule;
class CTqMainWindowImpl;
class CTqMFCUIImpl;
class QTranslator;

class CTqApplication : public CTqSingleApplication
{
    Q_OBJECT

public:
    CTqApplication(int& argc, char** argv);
    ~CTqApplication() override;

    // Dispatch in which only the CAD library's OdError and OdEdCancel travel on to
    // the caller; any other exception raises the crash signal and answers false.
    bool notify(QObject* receiver, QEvent* event) override;

    // Starts the CAD library through the services object, then installs the filter.
    virtual void InitializeDWGDirect(CTqExtendedApiModule* extendedApi, CTqMFCUIImpl* mfcUI,
                                     CTqLISPModule* lisp);
    virtual void UninitializeDWGDirect();
    virtual void MainWindowCreated(CTqMainWindowImpl* window);
    virtual void MainWindowAboutToDestroy(CTqMainWindowImpl* window);
    virtual void ArxDllInitialized();
    virtual void ArxDllUninitialized();
    virtual void OnIdle();

    CTqSystemServicesImpl& GetTqSystemServicesImpl() { return m_services; }
    CTqEventFilter& GetTqEventFilter() { return m_eventFilter; }
    CTqStartupSwitches& GetStartupSwitches() { return m_switches; }
    bool IsAutomation() const { return m_switches.IsAutomation(); }
    bool IsActiveX() const { return false; }

    void SetAxWidget(CTqAxControl* control) { m_axWidget = control; }
    CTqAxControl* GetAxWidget() const { return m_axWidget; }

    void SetMainFrameImpl(CTqMainWindowImpl* window) { m_mainWindow = window; }
    CTqMainWindowImpl* GetMainFrameImpl() const { return m_mainWindow; }

    static void SetIsOutOfMemory(bool outOfMemory) { s_IsOutOfMemory = outOfMemory; }

    // Opens the named drawing, or creates the first drawing; see the start-up rules.
    // Before that it names the automatic saves an earlier run left and starts the
    // automatic save.
    void Startup(const CTqString& fileName);
    // Null before the start-up and after EndAutoSave.
    CTqAutoSave* GetAutoSave() const { return m_autoSave.get(); }
    // The event loop has ended: the automatic save stops, and its copies go when the
    // program ended normally (removeCopies) and stay otherwise.
    void EndAutoSave(bool removeCopies);

    // From here on a hang-up or a termination signal (and an interrupt) writes the
    // emergency copy of every changed drawing and ends the program in order: with
    // code 1, or 130 for an interrupt.
    void InstallEndSignals();
    // The program is ending because of such a signal; 0 when not.
    int GetEndSignal() const { return m_endSignal; }
    // What the end on a signal does once the event loop has woken up.
    void EndOnSignal(int signal);
    // Ends the program now on an ending signal that came while the event loop was
    // held; true when the program is ending on a signal.
    bool TakeEndSignal();
    // Writes the recovery copy of every changed drawing, once, and notes them for the
    // next start; one line per drawing saying where its copy went or why it could not
    // be written.
    QStringList WriteRecoveryCopies();

    // Removes and deletes the installed catalogues, then installs and owns these.
    void SetTranslators(const QList<QTranslator*>& translators);
    const QList<QTranslator*>& GetTranslators() const { return m_translators; }

    // Appends an expression to run later; true when the list was empty before.
    bool AddPostedExpr(const OdResBufPtr& expression);
    // The oldest posted expression, removed from the list; null when none.
    OdResBufPtr GetPostedExpr();

    // Writes the crash files; called by the crash reporter in whatever state the
    // process is in, so it writes small text files only: no user interface, no
    // drawing save, no clean-up of databases.
    static bool CrashCallback(void* context);

public slots:
    void OnAboutToBlock();
    void OnAwake();

private:
    CTqEventFilter m_eventFilter;
    CTqMainWindowImpl* m_mainWindow = nullptr;
    CTqSystemServicesImpl m_services;
    QList<QTranslator*> m_translators;
    CTqStartupSwitches m_switches;
    CTqAxControl* m_axWidget = nullptr;
    std::deque<OdResBufPtr> m_postedExpressions;
    std::unique_ptr<CTqAutoSave> m_autoSave;
    std::unique_ptr<CTqEndSignals> m_endSignals;
    int m_endSignal = 0;

    static bool s_IsOutOfMemory;
};

// The one application object; null before main recorded it and after it is gone.
CTqApplication* GetApp();
// main records the application object here.
void SetApp(CTqApplication* application);
