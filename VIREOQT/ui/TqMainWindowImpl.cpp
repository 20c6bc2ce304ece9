/*
 * Builds the drawing program's main window and answers the events that reach it. The constructor
 * puts the command, properties, option and matrix widgets into docks through AddDockableWidget,
 * which creates one of two dock classes depending on whether the window manager runs in top-level
 * mode, so that manager must exist first. Menu picks and window switches become result-buffer
 * chains sent to the active document. Drawings handed over by message travel as posted custom
 * events to event(), which opens them at once or queues them while the window is blocked. Tool-bar
 * places are saved and restored by two methods that count rows and columns alike.
 */
#include "ui/TqMainWindowImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"
#include "app/TqStartupSwitches.h"
#include "commands/TqCommandLine.h"
#include "commands/TqOptionToolBar.h"
#include "customization/TqUIGroup.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDockWidgetMac.h"
#include "ui/TqDockWidgetWin.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMenuBarImpl.h"
#include "ui/TqPredefinedShortcut.h"
#include "ui/TqStatusBarImpl.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMenu.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqCommandsBase/TqDesignResourceData.h>

#include <OdRoot/OdResBuf.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QStatusTipEvent>
#include <QStyleOption>
#include <QStyleFactory>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <memory>

namespace
{
// The separators between the docks: 3 pixels of light grey. A style sheet saying so
// would turn every widget in the window over to the style-sheet style, which
// re-polishes a widget's whole tree each time one is put into the window and lays
// out and paints every widget through its rules. A style set on the window alone
// reaches only the window: its children keep the application's style.
class MainWindowSeparatorStyle : public QProxyStyle
{
public:
    // Creates a base style of its own with the application style's name. QProxyStyle takes
    // ownership of the style it is given, so passing the application's own instance would tie that
    // shared object's life to this window.
    MainWindowSeparatorStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_DockWidgetSeparatorExtent)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // The main window paints its dock separators through this primitive; the rest goes on to the
    // base style unchanged.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorDockWidgetResizeHandle)
            painter->fillRect(option->rect, QColor(220, 220, 220));
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The display preference that chooses where the option tool bar goes; 0 without a profile.
int optionsToolbarMode()
{
    // A missing profile, a missing display group and a stored 0 all give 0, so a caller cannot
    // tell them apart. The constructor only asks whether the value is 1.
    CTqPreferences* groups = TqCurrentPreferences();
    CTqPreferencesDisplay* display = groups ? groups->Display() : nullptr;
    return display ? display->GetOptionsToolbarMode() : 0;
}

bool topLevelModePreference()
{
    CTqPreferences* groups = TqCurrentPreferences();
    CTqPreferencesSystem* system = groups ? groups->System() : nullptr;
    return system && system->GetTopLevelMode();
}

CTqString programName()
{
    CTqHostAppServices* host = TqHostServices();
    return host ? CTqString(host->program()) : CTqString();
}

// The lock bits as the host holds them, 0 without a host. In the popup menu bit 1 stands for
// docked tool bars and bit 4 for floating ones, so 5 ticks both entries.
int lockUI()
{
    CTqHostAppServices* host = TqHostServices();
    return host ? host->getLOCKUI() : 0;
}

// TqSendCommand with the command parser and the active document.
void mainWindowImplSendToActive(OdResBufPtr chain, bool hiddenAllowed = false)
{
    // Without a bridge the chain is dropped silently. The setting is worded as a prohibition while
    // the parameter is a permission, hence the negation: by default hidden commands are not
    // allowed.
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!bridge)
        return;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bHiddenCommandsNotAllowed = !hiddenAllowed;
    bridge->SendCommand(true, ACTIVE_DOCUMENT(), &settings, chain);
}

// Joins the items into one chain and returns its head, or null for an empty list. Each further
// item goes behind the last node of the chain so far, so the order of the list is the order in
// which the command parser reads it.
OdResBufPtr mainWindowImplChainOf(std::initializer_list<OdResBufPtr> items)
{
    OdResBufPtr first;
    for (const OdResBufPtr& item : items)
    {
        if (first.isNull())
            first = item;
        else
            first->last()->setNext(item.get());
    }
    return first;
}

OdResBufPtr mainWindowImplCancelItem()
{
    return OdResBuf::newRb(-5002);
}

OdResBufPtr mainWindowImplTextItem(const wchar_t* text)
{
    return OdResBuf::newRb(5005, OdString(text));
}

// The file endings a drop is checked against; the drawing ones are opened by a drop on
// the main window, the others only by a drop on a document window.
struct DropKinds
{
    QStringList drawings{QStringLiteral("dwg"), QStringLiteral("dxf"), QStringLiteral("dws")};
    QStringList others{QStringLiteral("lsp"), QStringLiteral("scr"), QStringLiteral("mcr")};

    DropKinds()
    {
        // The offered extension is stored with a leading character that has to go, because
        // fileEnding returns endings without the dot: ".abc" becomes "abc". A text of one
        // character or none leaves nothing after mid(1) and adds no entry.
        CTqResources* resources = GetTqResources();
        if (resources && resources->IsOldFormatOffered())
        {
            const QString extension = resources->GetOldFormatExtension().toQString().mid(1);
            if (!extension.isEmpty())
                drawings << extension;
        }
    }
};

// The last "."-part of an existing file's name, lower case; empty for anything else.
QString fileEnding(const QUrl& url)
{
    // Folders, missing files and web addresses fail the test and give an empty string.
    // "Plan.old.DWG" gives "dwg", and a name without a dot comes back whole in lower case, so
    // "README" gives "readme".
    const QFileInfo info(url.toLocalFile());
    if (!url.isLocalFile() || !info.isFile())
        return QString();
    return info.fileName().section(QLatin1Char('.'), -1).toLower();
}

bool activeDocumentBusy()
{
    // Without an active document or a bridge the answer is false, so drops and queued drawings are
    // let through when nothing is open.
    CTqDocument* active = ACTIVE_DOCUMENT();
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    return active && bridge && !bridge->IsQuiescent(active);
}

// The window of the active drawing; null without an active document or window.
CTqDocumentWindow* activeDocumentWindow()
{
    CTqDocument* active = ACTIVE_DOCUMENT();
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!active || !bridge)
        return nullptr;
    return qobject_cast<CTqDocumentWindow*>(bridge->GetDocumentWindow(active));
}

// Flags that pair each hide of hideApplicationWindows with the next show.
bool restore_matrix_toolbar = false;
bool restore_properties = false;
bool restore_command_window = false;
bool restore_options = false;
bool restore_second_command_window = false;

} // namespace

CTqMainWindowImpl::CTqMainWindowImpl(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    // Registered before the children are built, so that code asking the application for the main
    // window during construction already gets this one. Members not yet assigned at that moment
    // are not usable through it.
    if (CTqApplication* application = GetApp())
        application->SetMainFrameImpl(this);

    // Must come before the first AddDockableWidget: IsTopLevelMode asks this manager, and the
    // answer decides which dock class is created and which one GetDockWidgetList looks for.
    m_windowManager = new CTqDocumentWindowManager(this, topLevelModePreference());
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(programName().toQString());

    m_commandWindow = new CTqCommandWindow(false, nullptr);
    m_propertiesWindow = new CTqPropertiesWindow(nullptr);
    m_propertiesWindow->SetDisabledOnCommand(true);
    m_matrixToolbar = new CTqMatrixToolbar(this);
    m_matrixToolbar->SetDisabledOnCommand(false);

    m_menuBar = new CTqMenuBarImpl(this);
    setMenuBar(m_menuBar);

    const int optionsMode = optionsToolbarMode();
    m_optionToolBar = new CTqOptionToolBar(nullptr);

    setDockNestingEnabled(false);
    setDockOptions(QMainWindow::ForceTabbedDocks);

    // The two numbers after the object name are the minimum width and height; -1 leaves a size
    // unset. The object name is the dock's identity: a second call with the same name refills the
    // existing dock instead of adding another.
    m_propertiesDock = AddDockableWidget(m_propertiesWindow, Qt::RightDockWidgetArea,
                                         Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
                                         CTqString(tr("Properties")), CTqString(L"PropertyWindow"),
                                         174, 142, -1, -1, -1, -1, false);
    m_commandDock = AddDockableWidget(m_commandWindow, Qt::BottomDockWidgetArea,
                                      Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea,
                                      CTqString(tr("Command window")), CTqString(L"CommandWindow"),
                                      344, 20, -1, -1, -1, -1, false);
    if (optionsMode == 1)
    {
        // In this mode the options sit in a plain QDockWidget that floats for good. It is not one
        // of the program's own dock classes, so GetDockWidgetList passes over it and the popup
        // menu has no entry for it.
        auto* options = new QDockWidget(tr("Options"), this);
        options->setObjectName(QStringLiteral("OptionsWidget"));
        options->setWidget(m_optionToolBar);
        options->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        options->hide();
        // addDockWidget needs a real area, so the dock is first added on the left, then floated,
        // and only afterwards barred from all areas. From then on it can be moved but not docked.
        addDockWidget(Qt::LeftDockWidgetArea, options);
        options->setFloating(true);
        options->setAllowedAreas(Qt::NoDockWidgetArea);
    }
    else
    {
        m_optionsDock =
            AddDockableWidget(m_optionToolBar, Qt::TopDockWidgetArea, Qt::TopDockWidgetArea,
                              CTqString(tr("Options Toolbar")), CTqString(L"OptionToolBar"), -1, -1,
                              -1, -1, -1, -1, false);
        m_optionToolBar->SetDockWidget(qobject_cast<QDockWidget*>(m_optionsDock));
    }
    m_matrixDock = AddDockableWidget(
        m_matrixToolbar, Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
        CTqString(tr("Tool Matrix")), CTqString(L"MatrixToolbarWindow"), -1, -1, -1, -1, -1, -1,
        false);

    m_statusBar = new CTqStatusBarImpl(this);
    // The cast succeeds only in top-level mode, where the command dock carries the status bar. Its
    // minimum height grows by the bar's preferred height so that the command lines keep their
    // room: 344 by 20 with a bar of 22 becomes 344 by 42.
    if (auto* commandDock = qobject_cast<CTqDockWidgetMac*>(m_commandDock))
    {
        const QSize minimum = commandDock->minimumSize();
        commandDock->SetMinimumSize(minimum.width(),
                                    minimum.height() + m_statusBar->sizeHint().height());
        commandDock->setStatusBar(m_statusBar);
    }
    else
    {
        setStatusBar(m_statusBar);
    }

    // Both dock classes feed the same four slots of the matrix, which reacts to being tabbed,
    // floated, shown or moved. The connections are written twice because each class is addressed
    // through its own signals; a new slot has to be connected in both branches.
    if (auto* matrixDock = qobject_cast<CTqDockWidgetWin*>(m_matrixDock))
    {
        connect(matrixDock, &CTqDockWidgetWin::tabified, m_matrixToolbar,
                &CTqMatrixToolbar::onDockWidgetTabified);
        connect(matrixDock, &QDockWidget::topLevelChanged, m_matrixToolbar,
                &CTqMatrixToolbar::onDockWidgetTopLevel);
        connect(matrixDock, &QDockWidget::visibilityChanged, m_matrixToolbar,
                &CTqMatrixToolbar::visibilityChanged);
        connect(matrixDock, &CTqDockWidgetWin::positionChanged, m_matrixToolbar,
                &CTqMatrixToolbar::positionChanged);
    }
    else if (auto* matrixWindow = qobject_cast<CTqDockWidgetMac*>(m_matrixDock))
    {
        connect(matrixWindow, &CTqDockWidgetMac::tabified, m_matrixToolbar,
                &CTqMatrixToolbar::onDockWidgetTabified);
        connect(matrixWindow, &CTqDockWidgetMac::topLevelChanged, m_matrixToolbar,
                &CTqMatrixToolbar::onDockWidgetTopLevel);
        connect(matrixWindow, &CTqDockWidgetMac::visibilityChanged, m_matrixToolbar,
                &CTqMatrixToolbar::visibilityChanged);
        connect(matrixWindow, &CTqDockWidgetMac::positionChanged, m_matrixToolbar,
                &CTqMatrixToolbar::positionChanged);
    }

    setAcceptDrops(true);
    setAnimated(false);
    connect(m_windowManager, &CTqDocumentWindowManager::subWindowActivated, this,
            &CTqMainWindowImpl::OnActiveDocumentChanged);
    // Stops the layout from imposing its own minimum size on the window, so the window can be made
    // smaller than its docks and tool bars together would ask for.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    auto* separatorStyle = new MainWindowSeparatorStyle;
    // setStyle does not take ownership of a style. Making the window its parent ties the style's
    // life to the window.
    separatorStyle->setParent(this);
    setStyle(separatorStyle);
    m_blocked = false;
    // The function keys work before any customisation is loaded; loaded shortcut keys
    // take a key over by replacing the shortcut of that name.
    CTqPredefinedShortcut::CreateMissing(this);
}

CTqMainWindowImpl::~CTqMainWindowImpl()
{
    // Cleared only when the application still points to this window, so that another window
    // registered in the meantime keeps its place. This has to come before the docks are deleted.
    CTqApplication* application = GetApp();
    if (application && application->GetMainFrameImpl() == this)
        application->SetMainFrameImpl(nullptr);
    // The dock-visibility hooks ask the application for this window while the children
    // go; they must not find a half-destroyed one.
    qDeleteAll(findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<CTqDockWidgetMac*>(QString(), Qt::FindDirectChildrenOnly));
}

CTqStatusBar* CTqMainWindowImpl::GetStatusBar()
{
    return m_statusBar;
}

QWidget* CTqMainWindowImpl::GetStatusBarWidget()
{
    return m_statusBar;
}

bool CTqMainWindowImpl::IsTopLevelMode() const
{
    return m_windowManager && m_windowManager->IsTopLevelMode();
}

QObject* CTqMainWindowImpl::GetWorkspace() const
{
    return m_windowManager ? m_windowManager->GetWorkspace() : nullptr;
}

QWidget* CTqMainWindowImpl::GetCommandLine() const
{
    return m_commandWindow->GetCommandLine();
}

CTqString CTqMainWindowImpl::GetInput() const
{
    return m_commandWindow->GetInputLine()->GetUserInput();
}

// Hands the text to the command line as if typed: one key press with key code 0 that carries the
// whole string. It is posted, so the method returns before the text arrives, and Qt deletes the
// event after delivery.
void CTqMainWindowImpl::SetInput(const CTqString& text)
{
    QCoreApplication::postEvent(
        m_commandWindow->GetCommandLine(),
        new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text.toQString(), false, 1));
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

int CTqMainWindowImpl::GetCommandWindowInfo(CTqCommandWindow::CTqCommandWindowInfo& info) const
{
    return m_commandWindow->GetInfo(info);
}

// Fills the main frame's own structure from the command window's. The two types are separate, so
// the fields are copied one by one; a field added to both has to be added here as well.
int CTqMainWindowImpl::GetCommandWindowInfo(CTqMainFrame::CTqCommandWindowInfo& info) const
{
    CTqCommandWindow::CTqCommandWindowInfo own;
    const int result = m_commandWindow->GetInfo(own);
    info.visible = own.visible;
    info.secondVisible = own.secondVisible;
    info.lines = own.lines;
    info.secondLines = own.secondLines;
    return result;
}

QScrollBar* CTqMainWindowImpl::GetHorizontalScroller() const
{
    CTqDocumentWindow* window = activeDocumentWindow();
    return window ? window->GetHorizontalScroller() : nullptr;
}

QScrollBar* CTqMainWindowImpl::GetVerticalScroller() const
{
    CTqDocumentWindow* window = activeDocumentWindow();
    return window ? window->GetVerticalScroller() : nullptr;
}

// After the dock is raised, the window that holds the command line is activated again, so that
// typing goes on there and not in a properties window that has just opened.
void CTqMainWindowImpl::ShowPropertiesWindow(bool show)
{
    if (!m_propertiesDock)
        return;
    if (!show)
    {
        m_propertiesDock->hide();
        return;
    }
    m_propertiesDock->show();
    m_propertiesDock->raise();
    if (QWidget* line = GetCommandLine())
        line->activateWindow();
}

// Hiding goes through close(), not hide(), so the dock receives a close event and can react to it;
// the other docks here are simply hidden.
void CTqMainWindowImpl::ShowCommandWindow(bool show)
{
    if (!m_commandDock)
        return;
    if (show)
        m_commandDock->setVisible(true);
    else
        m_commandDock->close();
}

void CTqMainWindowImpl::ShowMatrixToolbarWindow(bool show)
{
    if (!m_matrixToolbar || !m_matrixDock)
        return;
    if (show)
    {
        m_matrixDock->show();
        m_matrixDock->raise();
    }
    else
    {
        m_matrixDock->hide();
    }
}

void CTqMainWindowImpl::ShowOptionToolbar(bool show)
{
    if (m_optionsDock)
        m_optionsDock->setVisible(show);
}

// Puts a widget into a dock and returns the dock's widget, or null when no widget is given. A dock
// of the same object name is reused; otherwise one is created, filled, given its limits and then
// placed by the profile or by the defaults. An empty object name only brings up a message, and the
// work goes on.
QWidget* CTqMainWindowImpl::AddDockableWidget(QWidget* widget, int area, int allowedAreas,
                                              const CTqString& title, const CTqString& objectName,
                                              int minWidth, int minHeight, int maxWidth,
                                              int maxHeight, int defaultWidth, int defaultHeight,
                                              bool forceVisible)
{
    if (objectName.empty())
    {
        if (CTqSystemServices* services = GetTqSystemServices())
            services->MessageBox(
                CTqString(tr("Object name is empty for %1 Docking Widget").arg(title.toQString())),
                CTqString(QCoreApplication::applicationName()), 48);
    }
    if (!widget)
        return nullptr;

    // A reused dock gets the new content, title and allowed areas. The arguments for area, sizes
    // and visibility are not applied to it, so it stays where the user has put it.
    for (CTqDockWidgetImpl* existing : GetDockWidgetList())
    {
        if (existing->GetObjectName() != objectName)
            continue;
        existing->SetInternalWidget(widget);
        existing->GetQWidget()->setWindowTitle(title.toQString());
        if (auto* dock = qobject_cast<QDockWidget*>(existing->GetQWidget()))
            dock->setAllowedAreas(Qt::DockWidgetAreas(allowedAreas));
        existing->Resize(existing->GetQWidget()->width(), existing->GetQWidget()->height());
        return existing->GetQWidget();
    }

    // With documents open, the interface state is saved before the new dock changes the
    // arrangement and restored once it is in place. Without documents both steps are left out, so
    // the two must keep depending on the same flag.
    CTqDocumentManager* manager = TqDocumentManager();
    const bool documents = manager && manager->GetDocumentCount() != 0;
    if (documents)
        GetTqUIImpl()->SaveState();
    // Counted before the new dock becomes a child of this window, or it would count itself. In the
    // constructor the properties dock gets 0 and the command dock 1. The popup menu lists the
    // docks in the order of this number.
    const int index = int(GetDockWidgetList().size());

    CTqDockWidgetImpl* dock = nullptr;
    if (IsTopLevelMode())
    {
        auto* window = new CTqDockWidgetMac(this);
        window->setWindowFlags(Qt::Tool);
        window->setWindowFlags(window->windowFlags() | Qt::CustomizeWindowHint);
        dock = window;
    }
    else
    {
        dock = new CTqDockWidgetWin(this);
    }
    QWidget* dockWidget = dock->GetQWidget();
    dock->SetObjectName(objectName);
    dockWidget->setWindowTitle(title.toQString());
    dockWidget->hide();
    widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // With the Ignored policy the content's preferred size has no say, so the dock alone
    // determines how large it becomes. Minimum and maximum sizes set below still hold.
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    dock->SetInternalWidget(widget);
    auto* qdock = qobject_cast<QDockWidget*>(dockWidget);
    if (qdock)
        qdock->setAllowedAreas(Qt::DockWidgetAreas(allowedAreas));
    dockWidget->setProperty("index", index);

    dock->SetMinimumSize(minWidth, minHeight);
    dock->SetMaximumSize(maxWidth, maxHeight);
    // The content is limited only when both numbers of a pair are given. The properties window's
    // 174 and 142 are applied to it, whereas the matrix with -1 and -1 keeps its own minimum.
    if (minWidth >= 0 && minHeight >= 0)
        widget->setMinimumSize(minWidth, minHeight);
    if (maxWidth >= 0 && maxHeight >= 0)
        widget->setMaximumSize(maxWidth, maxHeight);
    if (qdock)
        addDockWidget(Qt::DockWidgetArea(area), qdock);

    // A stored profile wins: forced visibility and default sizes are used only when the profile
    // had nothing to apply to this dock. A single default of -1 keeps the present size in that
    // direction, so 300 and -1 gives a width of 300 at the current height.
    if (!GetTqUIImpl()->ApplyProfileToDockWidget(dock))
    {
        if (forceVisible)
            dock->SetForceVisible(true);
        if (defaultWidth != -1 && defaultHeight != -1)
            dock->Resize(defaultWidth, defaultHeight);
        else if (defaultWidth != -1)
            dock->Resize(defaultWidth, dockWidget->height());
        else if (defaultHeight != -1)
            dock->Resize(dockWidget->width(), defaultHeight);
    }
    if (documents)
        GetTqUIImpl()->RestoreState();
    // A one-time request to come to the front. The property is reset after the raise so that it
    // does not take effect again later; a hidden dock keeps it.
    if (dockWidget->property("on_top").toInt() == 1 && dockWidget->isVisible())
    {
        dockWidget->raise();
        dockWidget->setProperty("on_top", 0);
    }
    return dockWidget;
}

// Expects the dock's widget as AddDockableWidget returned it, not the content inside. Null, a
// widget of another class or one that is not a direct child of this window gives false and changes
// nothing.
bool CTqMainWindowImpl::RemoveDockableWidget(QWidget* widget)
{
    CTqDockWidgetImpl* dock = GetDockWidget(widget);
    if (!dock || widget->parentWidget() != this)
        return false;
    dock->SetInternalWidget(nullptr);
    if (auto* qdock = qobject_cast<QDockWidget*>(widget))
        removeDockWidget(qdock);
    // The dock is detached, not deleted: this window will no longer destroy it, so its life is the
    // caller's concern from here on.
    widget->setParent(nullptr);
    // Forgets the dock where it is one of the four standard ones. The show and hide methods test
    // these pointers, so after removal they do nothing instead of reaching for a dock that may be
    // gone.
    for (QWidget** known : {&m_commandDock, &m_propertiesDock, &m_optionsDock, &m_matrixDock})
    {
        if (*known == widget)
            *known = nullptr;
    }
    return true;
}

// Lists only docks of the class that fits the present mode, and only direct children, in the order
// Qt keeps them. That order can change when widgets are raised, which is why the popup menu sorts
// by the stored index.
std::vector<CTqDockWidgetImpl*> CTqMainWindowImpl::GetDockWidgetList() const
{
    std::vector<CTqDockWidgetImpl*> docks;
    const bool topLevel = IsTopLevelMode();
    for (QObject* child : children())
    {
        if (topLevel)
        {
            if (auto* dock = qobject_cast<CTqDockWidgetMac*>(child))
                docks.push_back(dock);
        }
        else if (auto* dock = qobject_cast<CTqDockWidgetWin*>(child))
        {
            docks.push_back(dock);
        }
    }
    return docks;
}

QList<QDockWidget*> CTqMainWindowImpl::GetQDockWidgets() const
{
    return findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

CTqDockWidgetImpl* CTqMainWindowImpl::GetDockWidget(QWidget* widget) const
{
    if (IsTopLevelMode())
        return qobject_cast<CTqDockWidgetMac*>(widget);
    return qobject_cast<CTqDockWidgetWin*>(widget);
}

Qt::DockWidgetArea CTqMainWindowImpl::DockWidgetArea(CTqDockWidgetImpl* dock) const
{
    auto* qdock = dock ? qobject_cast<QDockWidget*>(dock->GetQWidget()) : nullptr;
    return qdock ? dockWidgetArea(qdock) : Qt::NoDockWidgetArea;
}

QList<QToolBar*> CTqMainWindowImpl::GetToolBars() const
{
    return findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Compares without regard to case and returns the first match, or null when no dock has the name.
CTqDockWidgetImpl* CTqMainWindowImpl::FindDock(const char* objectName) const
{
    for (CTqDockWidgetImpl* dock : GetDockWidgetList())
    {
        if (dock->GetObjectName().toQString().compare(QLatin1String(objectName),
                                                      Qt::CaseInsensitive) == 0)
            return dock;
    }
    return nullptr;
}

// Returns the docked bars of one area in layout order, leaving out floating bars and those of the
// start-up group. LayoutToolBar and EvaluateToolbarsPositions both count over this list; a bar
// left out for one of them must be left out for the other, or saved places would shift.
QList<CTqToolBarImpl*> CTqMainWindowImpl::ToolBarsInArea(Qt::ToolBarArea area) const
{
    CTqUIGroup* startUp = GetTqUIImpl()->GetStartUpGroup();
    QMap<int, CTqToolBarImpl*> ordered;
    for (CTqToolBarImpl* bar : findChildren<CTqToolBarImpl*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (toolBarArea(bar) != area || bar->isFloating())
            continue;
        CTqUIToolbarItem* item = bar->GetItem();
        if (startUp && item && item->GetOwnerGroup() == startUp)
            continue;
        // findChildren does not follow the arrangement on screen, so the bars are sorted by their
        // position in the window's layout; the map's ascending keys do the sorting.
        ordered.insert(layout()->indexOf(bar), bar);
    }
    return ordered.values();
}

// Places a bar at the row and column stored in its item. Take the lines A B and C D: row 0, column
// 2 is reached at C, while the count still stands at the end of row 0, and the bar goes behind B.
// Row 1, column 0 puts it before C, and row 1, column 2 matches no bar, so it is added at the end,
// behind D.
void CTqMainWindowImpl::LayoutToolBar(CTqUIToolbarItem* item, CTqToolBarImpl* bar)
{
    if (!item || !bar)
        return;
    const int orientation = item->GetOrientation();
    if (orientation == CTqUIToolbarItem::kFloating)
    {
        // A floating bar is first made a bar of this window and then turned into a frameless tool
        // window. The move comes last, as the stored location is meant for that separate window.
        addToolBar(bar);
        bar->setFloatable(true);
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar->move(item->GetDefXLocation(), item->GetDefYLocation());
        return;
    }
    if (orientation != CTqUIToolbarItem::kLeft && orientation != CTqUIToolbarItem::kRight &&
        orientation != CTqUIToolbarItem::kTop && orientation != CTqUIToolbarItem::kBottom)
        return;

    // The stored orientation is used directly as Qt's area, so the four docked values must equal
    // Qt's own; other values have already been turned away above.
    const auto area = Qt::ToolBarArea(orientation);
    const int row = item->GetDockRow();
    const int column = item->GetDockColumn();
    // Counted as EvaluateToolbarsPositions numbers them, so that a stored place comes
    // back where it was saved: a line break starts the next row at column 0.
    int r = 0;
    int c = 0;
    bool first = true;
    for (CTqToolBarImpl* next : ToolBarsInArea(area))
    {
        // A break before the very first bar does not open a new row, or the numbering would begin
        // at row 1.
        const bool lineStart = !first && toolBarBreak(next);
        first = false;
        if (lineStart)
        {
            if (r == row && c >= column)
            {
                // The end of the wanted row, before the next line.
                removeToolBarBreak(next);
                // Inserting before a bar that starts a line would put the new bar into that line.
                // With the break taken away first and set again before the same bar, the new one
                // stays at the end of the upper line.
                insertToolBar(next, bar);
                insertToolBarBreak(next);
                return;
            }
            ++r;
            c = 0;
        }
        if (r == row && c >= column)
        {
            if (lineStart)
            {
                // The new bar starts the line; the bar that started it follows.
                removeToolBarBreak(next);
                insertToolBar(next, bar);
                insertToolBarBreak(bar);
            }
            else
            {
                insertToolBar(next, bar);
            }
            return;
        }
        ++c;
    }
    addToolBar(area, bar);
}

// Writes the present row and column of each bar in an area back to its item, the counterpart of
// LayoutToolBar. For the lines A B and C the places are row 0 column 0, row 0 column 1 and row 1
// column 0. A bar without an item stores nothing but still takes up a column.
void CTqMainWindowImpl::EvaluateToolbarsPositions(Qt::ToolBarArea area)
{
    int r = 0;
    int c = 0;
    bool first = true;
    for (CTqToolBarImpl* bar : ToolBarsInArea(area))
    {
        CTqUIToolbarItem* item = bar->GetItem();
        if (!first && toolBarBreak(bar))
        {
            ++r;
            c = 0;
        }
        first = false;
        if (item)
        {
            item->SetDockColumn(c);
            item->SetDockRow(r);
        }
        ++c;
    }
}

// Hides the windows that stand apart from the main window and later brings back exactly those. A
// window that was already closed when hiding began sets no flag and stays closed; a second hide in
// a row finds the windows invisible and leaves the flags as they are.
void CTqMainWindowImpl::hideApplicationWindows(bool hide)
{
    struct Entry
    {
        QWidget* dock;
        bool* restore;
    };
    const Entry entries[] = {{m_matrixDock, &restore_matrix_toolbar},
                             {m_propertiesDock, &restore_properties},
                             {m_commandDock, &restore_command_window},
                             {m_optionsDock, &restore_options}};
    for (const Entry& entry : entries)
    {
        CTqDockWidgetImpl* dock = entry.dock ? GetDockWidget(entry.dock) : nullptr;
        if (!dock)
            continue;
        QWidget* widget = dock->GetQWidget();
        if (hide)
        {
            auto* qdock = qobject_cast<QDockWidget*>(widget);
            // A dock still attached to the main window is left alone. In top-level mode each dock
            // is a window of its own and counts as separate.
            const bool separate = IsTopLevelMode() || !qdock || qdock->isFloating();
            if (dock->IsOnTop() && widget->isVisible() && separate)
            {
                dock->setVisible(false);
                *entry.restore = true;
            }
        }
        else if (*entry.restore)
        {
            dock->setVisible(true);
            *entry.restore = false;
        }
    }
    CTqCommandWindow* second =
        m_commandWindow ? m_commandWindow->GetSecondCommandWindow() : nullptr;
    if (!second)
        return;
    if (hide && second->isVisible())
    {
        second->hide();
        restore_second_command_window = true;
    }
    else if (!hide && restore_second_command_window)
    {
        second->show();
        restore_second_command_window = false;
    }
}

void CTqMainWindowImpl::SetTitleSuffix(const CTqString& suffix)
{
    // The suffix follows the program name directly, so it must bring its own space or dash. An
    // empty suffix restores the plain name.
    setWindowTitle(programName().toQString() + suffix.toQString());
}

// Takes the command-line arguments contained in a message and opens the drawing named there. The
// result is true once the request has been posted and false when the message names no drawing. The
// cancel item goes to the active document before the open request is posted.
void CTqMainWindowImpl::handleMessage(const QString& message, bool& result)
{
    result = false;
    const QStringList arguments = CTqSingleApplication::messageArguments(message);
    int count = int(arguments.size());
    CTqStartupSwitches switches(count, nullptr, arguments);
    const CTqString drawing = switches.GetDrawingFile();
    if (drawing.empty())
        return;

    mainWindowImplSendToActive(mainWindowImplCancelItem());
    // The path is copied to the heap because the event may be delivered after this method has
    // returned. event() takes the copy over and deletes it.
    QCoreApplication::postEvent(this,
                                new CTqCustomEvent(CTqCustomEvent::kOpenHandedOverDrawing,
                                                   ACTIVE_DOCUMENT(), new CTqString(drawing)));
    // A second message arriving while the events are processed must not nest again.
    if (!m_inHandleMessage)
    {
        m_inHandleMessage = true;
        QCoreApplication::processEvents();
        m_inHandleMessage = false;
    }
    result = true;
    // needToShow has to get out even while this window's signals are blocked, so blocking is
    // lifted for the one emit and then put back as it was.
    const bool blocked = signalsBlocked();
    blockSignals(false);
    emit needToShow();
    blockSignals(blocked);
}

// The tag only travels along in the request's extra field; it has no effect when the drawing is
// already open and is merely brought to the front.
void CTqMainWindowImpl::OpenDocument(const QString& path, int tag)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager)
        return;
    // A drawing that is open already is shown, not opened a second time: two copies
    // saved one after the other would lose the changes of one of them.
    if (CTqDocument* open = manager->GetDocumentByFileName(CTqString(path)))
    {
        manager->SetActiveDocument(open);
        return;
    }
    CTqDocRequest request;
    request.mode = CTqDocRequest::kOpenPassOn;
    request.flags = 0;
    request.document = nullptr;
    request.documentNumber = -1;
    request.extra = tag;
    manager->OpenDocument(CTqString(path), nullptr, request, OdString());
}

void CTqMainWindowImpl::OpenQueuedDocuments()
{
    CTqDocumentManager* manager = TqDocumentManager();
    while (!m_fileQueue.isEmpty())
    {
        // The path leaves the queue before it is opened, so a nested call, should opening a
        // drawing process events, does not find the same entry again. Drawings already open are
        // dropped without being brought to the front.
        const QString path = m_fileQueue.takeFirst();
        if (manager && manager->GetDocumentByFileName(CTqString(path)))
            continue;
        OpenDocument(path);
    }
}

// The switch works on int because the program's own event numbers are not members of QEvent::Type.
// Most cases only add to the normal handling and fall to QMainWindow::event at the end; a status
// tip and a context menu outside the frame end here.
bool CTqMainWindowImpl::event(QEvent* event)
{
    switch (int(event->type()))
    {
    case QEvent::MouseButtonPress:
        // The main window draws and drags the dock separators itself, so a left press on one
        // arrives here. The flag stays set until the left button is released, when the layout is
        // refreshed as well.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_separatorMoving = true;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        {
            layout()->update();
            m_separatorMoving = false;
        }
        break;
    case QEvent::ContextMenu:
    {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // A context-menu event whose position lies outside the window's frame is accepted and goes
        // no further, so no popup menu opens for it.
        if (!frameGeometry().contains(mapToGlobal(menuEvent->pos())))
        {
            event->accept();
            return true;
        }
        m_blocked = true;
        break;
    }
    case QEvent::WindowBlocked:
        m_blocked = true;
        break;
    case QEvent::WindowUnblocked:
        m_blocked = false;
        // The queue is not emptied right here: the posted event lets the unblocking finish first,
        // and the drawings open in a later turn of the event loop.
        QCoreApplication::postEvent(this,
                                    new QEvent(QEvent::Type(CTqCustomEvent::kOpenQueuedDrawings)));
        break;
    case QEvent::StatusTip:
        // Returning true keeps QMainWindow from also showing the tip in its own way.
        if (m_statusBar)
            m_statusBar->SetText(CTqString(static_cast<QStatusTipEvent*>(event)->tip()), true);
        else
            event->ignore();
        return true;
    case CTqCustomEvent::kOpenHandedOverDrawing:
    {
        auto* custom = dynamic_cast<CTqCustomEvent*>(event);
        // Takes over the string allocated by handleMessage and frees it on leaving the case. The
        // same event must therefore not be delivered a second time.
        std::unique_ptr<CTqString> path(custom ? static_cast<CTqString*>(custom->GetPayload())
                                               : nullptr);
        if (path)
        {
            // While the window is blocked, by a modal dialog for instance, the drawing waits in
            // the queue. It is opened through the event that WindowUnblocked posts.
            if (m_blocked)
                m_fileQueue.append(path->toQString());
            else
                OpenDocument(path->toQString());
        }
        break;
    }
    case CTqCustomEvent::kStartup:
        if (CTqApplication* application = GetApp())
            application->Startup(application->GetStartupSwitches().GetDrawingFile());
        break;
    case CTqCustomEvent::kCloseDocument:
    {
        auto* custom = dynamic_cast<CTqCustomEvent*>(event);
        // The serial is optional: with one, address and serial must both match; without one, the
        // address decides alone. A later document can be created at the address of one already
        // deleted, and the serial tells the two apart.
        std::unique_ptr<std::uint64_t> serial(custom ? static_cast<std::uint64_t*>(custom->GetPayload())
                                                     : nullptr);
        CTqDocumentManager* manager = TqDocumentManager();
        // This pointer may be out of date by the time the event arrives. It is only compared with
        // the open documents and must not be dereferenced before a match is found.
        CTqDocument* named = custom ? custom->GetDocument() : nullptr;
        if (manager == nullptr || named == nullptr)
            break;
        // Only the document the close was asked for: one still open at that address
        // and with the serial the event carries.
        for (unsigned short i = 0; i < manager->GetDocumentCount(); ++i)
        {
            auto* open = dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByIndex(i));
            if (open != nullptr && open == named && (!serial || open->GetSerial() == *serial))
            {
                manager->CloseDocument(open);
                break;
            }
        }
        break;
    }
    case CTqCustomEvent::kUpdateUI:
        GetTqUIImpl()->DoUpdate();
        break;
    case CTqCustomEvent::kOpenQueuedDrawings:
        // While the active document is busy the event posts itself again, so the queue is kept and
        // tried anew until the document is quiescent.
        if (!activeDocumentBusy())
            OpenQueuedDocuments();
        else
            QCoreApplication::postEvent(
                this, new QEvent(QEvent::Type(CTqCustomEvent::kOpenQueuedDrawings)));
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// The window never closes directly from here. The close is refused, a user break is set for
// whatever is running, and the wish to leave is posted as an exit event with the active document,
// to be dealt with after this handler has returned.
void CTqMainWindowImpl::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (CTqSystemServices* services = GetTqSystemServices())
        services->SetUserBreak(true);
    QCoreApplication::postEvent(this, new CTqCustomEvent(CTqCustomEvent::kExit, ACTIVE_DOCUMENT()));
}

void CTqMainWindowImpl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

// Sends keys typed while the main window has the focus on to the command line. Keys with text
// qualify, Enter included, and so do the four arrows, which have no text; other keys without text,
// such as a lone Shift, stay here.
void CTqMainWindowImpl::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    if (event->isAccepted())
        return;
    static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    const bool arrow =
        std::find(std::begin(arrows), std::end(arrows), event->key()) != std::end(arrows);
    QWidget* line = GetCommandLine();
    // A key the command line leaves comes back here through its parents: it stops then.
    // Only that very key: Enter may run a command whose prompts wait in a loop inside
    // the delivery, and the keys typed there go to the command line like any other.
    if (!line || event == m_forwardedKey || (event->text().isEmpty() && !arrow))
        return;
    line->setFocus(Qt::OtherFocusReason);
    // Deliveries can nest, so the key of the outer one is remembered and put back afterwards.
    // Setting null instead would make the outer key look new when it comes back through the
    // parents, and it would be sent again.
    QKeyEvent* const outer = m_forwardedKey;
    m_forwardedKey = event;
    QCoreApplication::sendEvent(line, event);
    m_forwardedKey = outer;
}

// One suitable file among those dragged is enough to accept the drag. Scripts count too, since the
// pointer may still reach a document window; dropEvent sorts out file by file what is opened here.
bool CTqMainWindowImpl::CanDrop(const QMimeData* data) const
{
    if (!data || activeDocumentBusy())
        return false;
    const DropKinds kinds;
    for (const QUrl& url : data->urls())
    {
        const QString ending = fileEnding(url);
        if (!ending.isEmpty() && (kinds.drawings.contains(ending) || kinds.others.contains(ending)))
            return true;
    }
    return false;
}

void CTqMainWindowImpl::dragEnterEvent(QDragEnterEvent* event)
{
    if (CanDrop(event->mimeData()))
        event->acceptProposedAction();
}

void CTqMainWindowImpl::dragMoveEvent(QDragMoveEvent* event)
{
    if (CanDrop(event->mimeData()))
        event->acceptProposedAction();
}

void CTqMainWindowImpl::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void CTqMainWindowImpl::dropEvent(QDropEvent* event)
{
    bool documentWindowDrop = false;
    // Walks from the widget under the pointer up to this window. A document window on the way
    // counts only if it has a document; the files are then not opened here.
    for (QWidget* widget = childAt(event->position().toPoint()); widget && widget != this;
         widget = widget->parentWidget())
    {
        auto* window = qobject_cast<CTqDocumentWindow*>(widget);
        if (window && window->GetDocument())
        {
            documentWindowDrop = true;
            break;
        }
    }
    const QMimeData* data = event->mimeData();
    // A drag carrying this text is not a file drop. It is ignored before the file addresses are
    // looked at, and the comparison disregards case.
    if (data->hasText() &&
        data->text().compare(QLatin1String("._DROPGEOMETRY"), Qt::CaseInsensitive) == 0)
    {
        event->ignore();
        return;
    }
    if (!documentWindowDrop)
    {
        // Each file is checked on its own: only drawings are opened from a drop here,
        // whatever else was dragged with them.
        const bool designResource = HasDesignResourceData(data);
        const DropKinds kinds;
        for (const QUrl& url : data->urls())
        {
            // Design resource data can come with file addresses as well; they are opened only if
            // the data is marked as a file.
            if (designResource && !data->hasFormat(QStringLiteral("application/vireo.DR.File")))
                continue;
            if (!kinds.drawings.contains(fileEnding(url)))
                continue;
            OpenDocument(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
}

// Builds the menu anew for each call: the docks, a submenu of tool bars for each group, then the
// lock and customising entries. Without open documents it returns null, which means no menu. As
// with QMainWindow's own version, the caller owns the result.
QMenu* CTqMainWindowImpl::createPopupMenu()
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager || manager->GetDocumentCount() == 0)
        return nullptr;
    auto* menu = new CTqMenu(this);

    // Sorted by the index given in AddDockableWidget, so the entries keep their order whatever the
    // order of the children.
    QMap<int, CTqDockWidgetImpl*> docks;
    for (CTqDockWidgetImpl* dock : GetDockWidgetList())
        docks.insert(dock->GetQWidget()->property("index").toInt(), dock);
    for (CTqDockWidgetImpl* dock : std::as_const(docks))
    {
        QAction* action = dock->GetToggleViewAction();
        // The tick is brought into line with the dock's visibility. Signals are blocked meanwhile
        // so that setting it does not pass for a click and switch the dock.
        const bool blocked = action->blockSignals(true);
        action->setChecked(dock->GetQWidget()->isVisible());
        action->blockSignals(blocked);
        menu->addAction(action);
    }
    menu->addSeparator();

    CTqResources* resources = GetTqResources();
    const bool vsta = resources && resources->IsVSTASupported();
    std::unique_ptr<CTqUIGroupIterator> groups(GetTqUIImpl()->CreateGroupIterator());
    for (; !groups->Done(); groups->Next())
    {
        CTqUIGroup* group = groups->GetItem();
        auto* submenu = new CTqMenu(group->GetName().toQString(), menu);
        // Sorted by display name. Two bars of one group with the same name share a key, and the
        // later one takes the entry.
        QMap<QString, QAction*> filed;
        for (CTqUIToolbarItem* item : TqUIGroupToolbars(group))
        {
            auto* bar = findChild<CTqToolBarImpl*>(item->GetObjectName().toQString(),
                                                   Qt::FindDirectChildrenOnly);
            if (!bar || item->IsObsolete())
                continue;
            if (!vsta && item->GetUID().toQString().compare(QLatin1String("ID_TbVSTA"),
                                                            Qt::CaseInsensitive) == 0)
                continue;
            QAction* action = bar->toggleViewAction();
            // The action belongs to the bar and outlives the menu, so this line runs again at each
            // opening. Without the unique connection one click would call toggleView several
            // times.
            connect(action, &QAction::triggered, bar, &CTqToolBarImpl::toggleView,
                    Qt::UniqueConnection);
            filed.insert(item->GetName().toQString(), action);
        }
        if (filed.isEmpty())
        {
            // A group without a usable bar gets no entry; its submenu is deleted at once rather
            // than left with the parent menu.
            delete submenu;
            continue;
        }
        for (QAction* action : std::as_const(filed))
            submenu->addAction(action);
        menu->addMenu(submenu);
    }

    menu->addSeparator();
    QMenu* lock = menu->addMenu(tr("Lock Location"));
    const int lockBits = lockUI();
    QAction* floating = lock->addAction(tr("Floating Toolbars"));
    floating->setCheckable(true);
    floating->setChecked((lockBits & 4) != 0);
    connect(floating, &QAction::triggered, this, &CTqMainWindowImpl::OnLockFloatingToolbar);
    QAction* docking = lock->addAction(tr("Docking Toolbars"));
    docking->setCheckable(true);
    docking->setChecked((lockBits & 1) != 0);
    connect(docking, &QAction::triggered, this, &CTqMainWindowImpl::OnLockDockingToolbar);
    connect(menu->addAction(tr("Toolbars...")), &QAction::triggered, this,
            &CTqMainWindowImpl::OnToolbarConfig);
    connect(menu->addAction(tr("Customize Interface...")), &QAction::triggered, this,
            &CTqMainWindowImpl::OnCustomize);
    return menu;
}

// Flips one lock bit by sending a command with the new value. With 5 in force, bit 4 gives 1 and
// bit 1 gives 4. The value is read afresh from the host, not from the tick in the menu. It works
// only when a QAction's signal led here; a plain call does nothing.
void CTqMainWindowImpl::LockInterface(int bit)
{
    if (!qobject_cast<QAction*>(sender()))
        return;
    mainWindowImplSendToActive(mainWindowImplChainOf(
        {mainWindowImplTextItem(L"'_LOCKINTERFACE"), OdResBuf::newRb(5010, lockUI() ^ bit)}));
}

void CTqMainWindowImpl::OnLockDockingToolbar()
{
    LockInterface(1);
}

void CTqMainWindowImpl::OnLockFloatingToolbar()
{
    LockInterface(4);
}

void CTqMainWindowImpl::OnToolbarConfig()
{
    mainWindowImplSendToActive(mainWindowImplTextItem(L"_TOOLBARS"));
}

// Two cancel items precede the command in the same chain. Posted events are then delivered at once
// instead of waiting for the next turn of the event loop.
void CTqMainWindowImpl::OnCustomize()
{
    mainWindowImplSendToActive(
        mainWindowImplChainOf({mainWindowImplCancelItem(), mainWindowImplCancelItem(),
                               mainWindowImplTextItem(L"_CUSTOMIZE")}));
    QCoreApplication::sendPostedEvents();
}

// Makes the document follow the window the user has activated. If that window already belongs to
// the active document nothing is sent, so a switch completed elsewhere does not set off another
// one.
void CTqMainWindowImpl::OnActiveDocumentChanged(QWidget* activated)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    CTqDocumentManager* manager = TqDocumentManager();
    CTqDocument* active = ACTIVE_DOCUMENT();
    if (!activated || !manager || !bridge)
        return;
    if (active && bridge->GetDocumentWindow(active) == activated)
        return;
    for (unsigned short i = 0; i < manager->GetDocumentCount(); ++i)
    {
        CTqDocument* document = manager->GetDocumentByIndex(i);
        if (!document || bridge->GetDocumentWindow(document) != activated)
            continue;
        // The switch is itself a command run in the document still active, so it is sent only when
        // that document is valid and idle. For document number 3 the chain is two cancels,
        // _SETACTIVEDOCUMENT, _NU and the text "3". Hidden commands are allowed for this call
        // alone.
        if (active && bridge->IsValid(active) && bridge->IsQuiescent(active))
        {
            const OdString number =
                CTqString(QString::asprintf("%i", int(document->GetTqNumber())));
            mainWindowImplSendToActive(
                mainWindowImplChainOf({mainWindowImplCancelItem(), mainWindowImplCancelItem(),
                                       mainWindowImplTextItem(L"_SETACTIVEDOCUMENT"),
                                       mainWindowImplTextItem(L"_NU"),
                                       OdResBuf::newRb(5005, number)}),
                true);
        }
        // Reached once the window's document is found, whether or not a command was sent; events
        // already posted are delivered before the method returns.
        QCoreApplication::sendPostedEvents();
        return;
    }
}
