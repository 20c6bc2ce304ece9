#include "ui/TqMainWindowImpl.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"
#include "app/TqStartupSwitches.h"
#include "commands/TqCommandLine.h"
#include "commands/TqCommandWindow.h"
#include "commands/TqOptionToolBar.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QKeyEvent>
#include <QToolBar>

#include <memory>

namespace
{

CTqDocumentManager* documentManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetTqDocumentManager() : nullptr;
}

// The display preference that chooses where the option tool bar goes; 0 without a profile.
int optionsToolbarMode()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
    CTqPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    CTqPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
    return display ? display->GetOptionsToolbarMode() : 0;
}

} // namespace

CTqMainWindowImpl::CTqMainWindowImpl(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    if (CTqApplication* application = GetApp())
        application->SetMainFrameImpl(this);
    setObjectName(QStringLiteral("MainWindow"));

    m_commandWindow = new CTqCommandWindow(false, nullptr);
    auto* dock = new QDockWidget(tr("Command window"), this);
    dock->setObjectName(QStringLiteral("CommandWindow"));
    dock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    dock->setWidget(m_commandWindow);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    m_optionToolBar = new CTqOptionToolBar(nullptr);
    if (optionsToolbarMode() == 1)
    {
        auto* options = new QDockWidget(tr("Options"), this);
        options->setObjectName(QStringLiteral("OptionsWidget"));
        options->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        options->setAllowedAreas(Qt::NoDockWidgetArea);
        options->setFloating(true);
        options->setWidget(m_optionToolBar);
        options->hide();
    }
    else
    {
        auto* options = new QDockWidget(tr("Options Toolbar"), this);
        options->setObjectName(QStringLiteral("OptionToolBar"));
        options->setAllowedAreas(Qt::TopDockWidgetArea);
        addDockWidget(Qt::TopDockWidgetArea, options);
        m_optionToolBar->SetDockWidget(options);
    }
}

QWidget* CTqMainWindowImpl::GetCommandLine() const
{
    return m_commandWindow->GetCommandLine();
}

CTqString CTqMainWindowImpl::GetInput() const
{
    return m_commandWindow->GetInputLine()->GetUserInput();
}

void CTqMainWindowImpl::SetInput(const CTqString& text)
{
    QCoreApplication::postEvent(
        m_commandWindow->GetCommandLine(),
        new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text.toQString()));
}

void CTqMainWindowImpl::ShowTextWindow(bool show)
{
    m_commandWindow->ShowSecondWindow(show);
}

void CTqMainWindowImpl::ClearCommandWindow()
{
    m_commandWindow->ClearCommandWindow();
}

bool CTqMainWindowImpl::IsTextWindowVisible() const
{
    return m_commandWindow->IsTextWindowVisible();
}

CTqMainWindowImpl::~CTqMainWindowImpl()
{
    if (CTqApplication* application = GetApp())
        application->SetMainFrameImpl(nullptr);
}

void CTqMainWindowImpl::hideApplicationWindows(bool hide)
{
    if (!hide)
    {
        for (QWidget* widget : std::as_const(m_hiddenWindows))
        {
            if (widget)
                widget->show();
        }
        m_hiddenWindows.clear();
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (widget != this && widget->isVisible())
        {
            m_hiddenWindows.append(widget);
            widget->hide();
        }
    }
}

QList<QDockWidget*> CTqMainWindowImpl::GetDockWidgetList() const
{
    return findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<QToolBar*> CTqMainWindowImpl::GetToolBars() const
{
    return findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void CTqMainWindowImpl::ShowPropertiesWindow(bool show)
{
    for (QDockWidget* dock : GetDockWidgetList())
    {
        if (dock->objectName().compare(QLatin1String("PropertyWindow"), Qt::CaseInsensitive) != 0)
            continue;
        dock->setVisible(show);
        if (show)
        {
            dock->raise();
            m_commandWindow->GetCommandLine()->activateWindow();
        }
        return;
    }
}

void CTqMainWindowImpl::handleMessage(const QString& message, bool& result)
{
    result = false;
    const QStringList arguments = CTqSingleApplication::messageArguments(message);
    int count = int(arguments.size());
    CTqStartupSwitches switches(count, nullptr, arguments);
    const CTqString drawing = switches.GetDrawingFile();
    if (drawing.empty())
        return;

    if (CTqDocumentBridge* bridge = GetTqDocumentBridge())
    {
        const CTqSystemServices::CTqExpressionParserData settings;
        bridge->SendCommand(true, ACTIVE_DOCUMENT(), &settings, OdResBuf::newRb(-5002));
    }
    QCoreApplication::postEvent(this,
                                new CTqCustomEvent(CTqCustomEvent::kOpenHandedOverDrawing,
                                                   ACTIVE_DOCUMENT(), new CTqString(drawing)));
    QCoreApplication::processEvents();
    result = true;
    const bool blocked = signalsBlocked();
    blockSignals(false);
    emit needToShow();
    blockSignals(blocked);
}

void CTqMainWindowImpl::OpenDocument(const QString& path)
{
    CTqDocumentManager* manager = documentManager();
    if (!manager)
        return;
    CTqDocRequest request;
    request.mode = CTqDocRequest::kOpenPassOn;
    manager->OpenDocument(CTqString(path), nullptr, request, OdString());
}

void CTqMainWindowImpl::OpenQueuedDocuments()
{
    while (!m_fileQueue.isEmpty())
        OpenDocument(m_fileQueue.takeFirst());
}

bool CTqMainWindowImpl::event(QEvent* event)
{
    switch (int(event->type()))
    {
    case CTqCustomEvent::kStartup:
        if (CTqApplication* application = GetApp())
            application->Startup(application->GetStartupSwitches().GetDrawingFile());
        return true;
    case CTqCustomEvent::kOpenHandedOverDrawing:
    {
        const auto* custom = dynamic_cast<const CTqCustomEvent*>(event);
        std::unique_ptr<CTqString> path(custom ? static_cast<CTqString*>(custom->GetPayload())
                                               : nullptr);
        if (!path)
            return true;
        if (m_blocked)
            m_fileQueue.append(path->toQString());
        else
            OpenDocument(path->toQString());
        return true;
    }
    case CTqCustomEvent::kOpenQueuedDrawings:
    {
        CTqDocument* active = ACTIVE_DOCUMENT();
        CTqDocumentBridge* bridge = GetTqDocumentBridge();
        if (!active || !bridge || bridge->IsQuiescent(active))
            OpenQueuedDocuments();
        else
            QCoreApplication::postEvent(
                this, new QEvent(QEvent::Type(CTqCustomEvent::kOpenQueuedDrawings)));
        return true;
    }
    case QEvent::WindowBlocked:
        m_blocked = true;
        break;
    case QEvent::WindowUnblocked:
        m_blocked = false;
        QCoreApplication::postEvent(this,
                                    new QEvent(QEvent::Type(CTqCustomEvent::kOpenQueuedDrawings)));
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}
