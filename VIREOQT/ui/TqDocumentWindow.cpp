/*
 * The window of one drawing: it holds the display view, the layout tabs and two scroll bars, and
 * turns what the user does into commands or view changes. Drops, closing and the statistics key
 * build a chain of result items that documentWindowSend hands to the document bridge, so the
 * command does the work and not the handler. The scroll bars work directly on the active view
 * through PanToScrollValue. ArrangeWindows places the children by the display preferences, and
 * titles and tabs are refreshed from the database by UpdateLayoutTabs. A null document or database
 * is an expected state, not an error.
 */
#include "ui/TqDocumentWindow.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqDocumentBridge.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqRefEditHistory.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqPreferencesUser.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDragSessions.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqTabBar.h"

#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqMenu.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqDesignResourcesModule.h>
#include <TqRenderBase/CTqDisplayContext.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>
#include <TqCommandsBase/TqDesignResourceData.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxDynamicLinker.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QUrl>

#include <cmath>
#include <initializer_list>

namespace
{
// Scroll bars and layout tabs show unless a profile says otherwise.
bool documentWindowScrollBarsShown()
{
    CTqPreferences* groups = TqCurrentPreferences();
    return !groups || !groups->Display() || groups->Display()->GetDisplayScrollBars();
}

bool documentWindowLayoutTabsShown()
{
    CTqPreferences* groups = TqCurrentPreferences();
    return !groups || !groups->Display() || groups->Display()->GetDisplayLayoutTabs();
}

bool topLevelMode()
{
    // Without preferences the answer is false, so the display context is chosen as for the
    // workspace mode.
    CTqPreferences* groups = TqCurrentPreferences();
    return groups && groups->System() && groups->System()->GetTopLevelMode();
}

int useFullPath()
{
    // The 0 returned without preferences makes setCurrentFile show the bare file name.
    CTqPreferences* groups = TqCurrentPreferences();
    return groups && groups->User() ? groups->User()->GetUseFullPath() : 0;
}

OdResBufPtr documentWindowTextItem(const QString& text)
{
    return OdResBuf::newRb(5005, OdString(CTqString(text)));
}

OdResBufPtr documentWindowChainOf(std::initializer_list<OdResBufPtr> items)
{
    // Null items are skipped, so a caller can list an optional one in place. New items go behind
    // last(), so an item that is already a chain keeps all its links; SendFileCommand relies on
    // this to grow a chain word by word. With nothing to link the result is null, which
    // documentWindowSend ignores.
    OdResBufPtr first;
    for (const OdResBufPtr& item : items)
    {
        if (item.isNull())
            continue;
        if (first.isNull())
            first = item;
        else
            first->last()->setNext(item.get());
    }
    return first;
}

OdResBufPtr documentWindowCancelItem()
{
    return OdResBuf::newRb(-5002);
}

// TqSendCommand with the command parser; null settings send with none.
void documentWindowSend(CTqDocument* document, OdResBufPtr chain, bool hiddenAllowed, bool withSettings = true)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!bridge || chain.isNull())
        return;
    // The closing item is added to the caller's own chain, so a chain is built for one send and
    // not used again.
    chain->last()->setNext(OdResBuf::newRb(5000).get());
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bHiddenCommandsNotAllowed = !hiddenAllowed;
    bridge->SendCommand(true, document, withSettings ? &settings : nullptr, chain);
}

// The file endings a drop on a drawing accepts.
QStringList droppableEndings()
{
    QStringList endings{QStringLiteral("dwg"), QStringLiteral("dxf")};
    if (CTqResources* resources = GetTqResources())
    {
        if (resources->IsOldFormatOffered())
        {
            // The extension comes with a leading character that the other endings do not have:
            // ".abc" is listed as "abc". One with nothing behind that character is left out.
            const QString extra = resources->GetOldFormatExtension().toQString().mid(1);
            if (!extra.isEmpty())
                endings << extra;
        }
        if (resources->IsTIFFSupported())
            endings << QStringLiteral("tiff") << QStringLiteral("tif");
    }
    endings << QStringLiteral("lsp") << QStringLiteral("scr") << QStringLiteral("mcr")
            << QStringLiteral("dgn") << QStringLiteral("jpeg") << QStringLiteral("jpg")
            << QStringLiteral("png") << QStringLiteral("bmp") << QStringLiteral("gif")
            << QStringLiteral("dws");
    return endings;
}

// All in lower case, because dropEvent looks up a suffix it has already lowered.
const QStringList kImageSuffixes{QStringLiteral("jpeg"), QStringLiteral("jpg"),
                                 QStringLiteral("png"),  QStringLiteral("bmp"),
                                 QStringLiteral("gif"),  QStringLiteral("tiff"),
                                 QStringLiteral("tif")};

// The path as a LISP string literal's contents: a quote or backslash in a file name
// must not end the string and turn the rest of the name into code.
QString lispStringContents(const QString& path)
{
    QString escaped = path;
    // Backslashes are doubled first; done second, this would also double the ones put before the
    // quotes. The name a\b"c becomes a\\b\"c.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return escaped;
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right ||
           key == Qt::Key_Down;
}

// Palette data goes to the design-resources module; without it the drop does nothing.
void dropDesignResource(const QMimeData* data)
{
    OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"TqDesignResources"), true);
    if (auto* resources = dynamic_cast<CTqDesignResourcesModule*>(module.get()))
        resources->Drop(data);
}

// An arrow key is being handed on to the command line.
bool bSent = false;
} // namespace

CTqDocumentWindow::CTqDocumentWindow(CTqDocumentImpl* document)
    : QWidget(nullptr), m_document(document)
{
    // An accepted close deletes the window, and closeEvent accepts only when the document is gone
    // or no longer valid.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_QuitOnClose, false);
    m_tabs = new CTqTabBar(document, this);
    // A single shot of 0 ms lets many requests in one pass of the event loop end in one update of
    // the tabs.
    m_tabsTimer.setSingleShot(true);
    m_tabsTimer.setInterval(0);
    connect(&m_tabsTimer, &QTimer::timeout, this, &CTqDocumentWindow::UpdateLayoutTabs);

    CTqHostAppServices* host = TqHostServices();
    // Without host services engine 1 and options 0 apply, which gives display context kind 1.
    const short engine = host ? host->getRENDERENGINE() : 1;
    const int kind =
        DisplayContextKind(engine, topLevelMode(), host ? host->getDISPLAYOPTIONS() : 0);
    m_view = CTqDisplayContext::CreateDisplayContext(this, document, kind);
    // Only these two engines are woken by the main window's resumeOS signal.
    if (engine == 2 || engine == 5)
        if (CTqMainWindowImpl* frame = TqMainWindow())
            connect(frame, &CTqMainWindowImpl::resumeOS, m_view, &CTqDisplayContext::OSWakeup);

    const auto makeBar = [this](Qt::Orientation orientation)
    {
        auto* bar = new QScrollBar(orientation, this);
        bar->setRange(0, 1000);
        bar->setPageStep(30);
        bar->setSingleStep(10);
        bar->setTracking(true);
        // The bar rests in the middle of 0 to 1000, which leaves 500 steps to pan either way. The
        // value is set before valueChanged is connected, so making a bar does not pan the view.
        bar->setValue(500);
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this,
                &CTqDocumentWindow::DisplayScrollBarContextMenu);
        return bar;
    };
    m_horizontal = makeBar(Qt::Horizontal);
    m_vertical = makeBar(Qt::Vertical);
    connect(m_horizontal, &QAbstractSlider::valueChanged, this,
            &CTqDocumentWindow::OnHorizontalScrollBarMoved);
    connect(m_vertical, &QAbstractSlider::valueChanged, this,
            &CTqDocumentWindow::OnVerticalScrollBarMoved);
    if (!documentWindowScrollBarsShown())
    {
        m_horizontal->hide();
        m_vertical->hide();
    }
    m_savedState = Qt::WindowMaximized;
    setAcceptDrops(true);
}

CTqDocumentWindow::~CTqDocumentWindow()
{
    // For an engine that was not connected in the constructor there is nothing to cut and the call
    // changes nothing.
    if (CTqMainWindowImpl* frame = TqMainWindow())
        disconnect(frame, &CTqMainWindowImpl::resumeOS, m_view, &CTqDisplayContext::OSWakeup);
}

QWidget* CTqDocumentWindow::GetOverallWindow() const
{
    return m_view ? m_view->GetOverallWindow() : nullptr;
}

int CTqDocumentWindow::DisplayContextKind(short renderEngine, bool topLevel, int displayOptions)
{
    // For engine 2 or 5, option bit 2 gives kind 3 in the workspace mode, but the top-level mode
    // gives 2 whatever the options say. Engine 3 gives 257, and every other number falls back to
    // 1.
    switch (renderEngine)
    {
    case 2:
    case 5:
        return !topLevel && (displayOptions & 2) != 0 ? 3 : 2;
    case 3:
        return 257;
    default:
        return 1;
    }
}

QString CTqDocumentWindow::strippedName(const QString& path)
{
    return QFileInfo(path).fileName();
}

void CTqDocumentWindow::ShowScrollBars(bool show)
{
    m_horizontal->setVisible(show);
    m_vertical->setVisible(show);
    // The layout reads the display preference and not this argument, so the preference must
    // already hold the new value for the view to gain or give up the room.
    ArrangeWindows();
}

void CTqDocumentWindow::ShowTabBar(bool show)
{
    m_tabs->setVisible(show);
    // As with the scroll bars, the room for the tabs follows the preference and not the argument.
    ArrangeWindows();
}

// Lays out the view, with the tabs and the horizontal bar in a strip of height S below it and the
// vertical bar at the right. For W = 900, H = 600, S = 20 and tabs 700 wide in all, with
// everything shown, P is 600: the tabs are cut to 600, the horizontal bar gets the 280 from there
// to the corner, the vertical bar is 20 by 580 and the view 880 by 580.
void CTqDocumentWindow::ArrangeWindows()
{
    const int W = width();
    const int H = height();
    int S = m_tabs->height();
    int T = 0;
    if (m_tabs->count() > 0)
    {
        // The strip is as high as a real tab; the tab bar's own height serves only while it has no
        // tabs.
        S = m_tabs->tabRect(m_tabs->count() - 1).height();
        for (int i = 0; i < m_tabs->count(); ++i)
            T += m_tabs->tabSizeHint(i).width();
    }
    const int P = (2 * W) / 3;
    const bool scrollBars = documentWindowScrollBarsShown();
    const bool tabs = documentWindowLayoutTabsShown();

    int V = W;
    int L = std::min(W, T);
    if (scrollBars)
    {
        V = W - S;
        L = std::min(L, P);
    }
    m_tabs->setGeometry(0, H - S, L, S);

    // Without tabs the horizontal bar starts at the left edge and takes over their two thirds.
    const int X0 = tabs ? P : 0;
    m_horizontal->setGeometry(X0, H - S, W - S - X0, S);
    // A narrow window leaves no room beside the tabs; the step stays defined.
    const int divisor = std::max(1, W - S - X0);
    // The vertical page step is scaled by the ratio of the two bar lengths: 30 with lengths 580
    // and 280 gives 62.
    m_horizontal->setPageStep(
        static_cast<int>(std::trunc(double(m_vertical->pageStep()) * (H - S) / divisor)));
    m_vertical->setGeometry(W - S, 0, S, H - S);

    // Either the tabs or the bars are enough to keep the bottom strip free; only with both off
    // does the view get the full height.
    m_view->setGeometry(0, 0, V, (tabs || scrollBars) ? H - S : H);
}

void CTqDocumentWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeWindows();
}

QString CTqDocumentWindow::ShortenedPath(const QString& path, int maxLength)
{
    // Keeps folders from the front while they fit beside the file name and puts dots for the rest.
    // With "/" as separator and a limit of 20, "/data/projects/house/plan.dwg" becomes
    // "/data/.../plan.dwg": the name and "/data" use 14, and "projects" would bring it to 23. A
    // path of fewer than three parts comes back whole.
    if (path.size() <= maxLength)
        return path;
    const QStringList parts = path.split(QDir::separator());
    if (parts.size() < 3)
        return path;
    int used = parts.last().size();
    QStringList kept;
    for (int i = 0; i + 1 < parts.size(); ++i)
    {
        if (parts[i].size() + used + 1 >= maxLength)
            break;
        kept << parts[i];
        used += parts[i].size() + 1;
    }
    kept << QStringLiteral("...") << parts.last();
    return kept.join(QDir::separator());
}

void CTqDocumentWindow::setCurrentFile(const QString& path, bool readOnly)
{
    const QFileInfo info(path);
    // A file that does not exist has no canonical path, so its name stands in; if that is empty
    // too, the path is kept as given.
    m_currentFile = info.exists() ? info.canonicalFilePath() : info.fileName();
    if (m_currentFile.isEmpty())
        m_currentFile = path;
    setWindowModified(false);

    const int maxLength = useFullPath();
    // A limit of 0 or less means the file name alone; a positive one is the length at which the
    // path is shortened.
    QString title = maxLength <= 0 ? strippedName(m_currentFile) : ShortenedPath(path, maxLength);
    // Qt shows its modified mark in place of [*] and removes the placeholder while the window is
    // unmodified.
    title += QStringLiteral("[*]");
    if (readOnly)
        title += tr("- Read Only");

    auto* drawing = m_document ? dynamic_cast<CTqDatabaseImpl*>(m_document->GetDatabase()) : nullptr;
    CTqDatabaseHistoryImpl* history = drawing ? drawing->GetDatabaseHistory() : nullptr;
    // While a reference is being edited its name goes in front, as in "door-in-plan.dwg". If the
    // document, database, history or entry is missing, or the name is empty, the plain title
    // stays.
    if (auto* refEdit = history ? dynamic_cast<CTqRefEditHistory*>(history->Get(CTqString(L"REFEDIT")))
                                : nullptr)
    {
        const QString name = CTqString(refEdit->GetREFEDITNAME()).toQString();
        if (!name.isEmpty())
            title = name + tr("-in-") + title;
    }

    setWindowTitle(title);
    if (QWidget* parent = parentWidget())
    {
        parent->setWindowTitle(title);
        parent->setWindowFilePath(m_currentFile);
    }
}

void CTqDocumentWindow::UpdateLayoutTabs()
{
    OdDbDatabasePtr database = m_document ? OdDbDatabasePtr(m_document->GetDatabase())
                                          : OdDbDatabasePtr();
    if (database.isNull())
    {
        // A detached drawing has no layouts to show.
        const QSignalBlocker blocker(m_tabs);
        // The signals stay blocked during the removal, or the tab bar could report a new current
        // tab for a drawing that is no longer there.
        while (m_tabs->count() > 0)
            m_tabs->removeTab(m_tabs->count() - 1);
        setWindowTitle(QString());
        return;
    }
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database.get());
    const CTqFileData* data = drawing ? drawing->GetFileData() : nullptr;
    // A database without file data keeps the title it had; the tabs are rebuilt either way.
    if (data)
        setCurrentFile(data->GetFileName().toQString(), data->IsReadOnly());
    m_tabs->CreateLayoutTabs();
}

void CTqDocumentWindow::UpdateLayoutTabsSoon()
{
    // A timer that is already running is left alone, so later requests join the pending update.
    if (!m_tabsTimer.isActive())
        m_tabsTimer.start();
}

void CTqDocumentWindow::SendFileCommand(const QStringList& words)
{
    OdResBufPtr chain;
    // Each word becomes an item of its own, so a path with spaces stays in one piece. The first
    // round passes a null chain, which documentWindowChainOf skips.
    for (const QString& word : words)
        chain = documentWindowChainOf({chain, documentWindowTextItem(word)});
    documentWindowSend(m_document, chain, false);
}

void CTqDocumentWindow::InsertImage(const QString& path)
{
    SendFileCommand({QStringLiteral("_EDITIMAGE"), QStringLiteral("_Attach"), path});
}

void CTqDocumentWindow::InsertDGN(const QString& path)
{
    SendFileCommand({QStringLiteral("_-ATTACHDGN"), path});
}

void CTqDocumentWindow::InsertBlock(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Here the path goes inside a LISP string and must be escaped; the commands below get it as a
    // separate item, unchanged.
    if (suffix == QLatin1String("lsp"))
        SendFileCommand(
            {QStringLiteral("(LOAD \"%1\")\n").arg(lispStringContents(path))});
    else if (suffix == QLatin1String("mcr") || suffix == QLatin1String("scr"))
        SendFileCommand({QStringLiteral("_LOADSCRIPT"), path});
    else
        SendFileCommand({QStringLiteral("_-INSERTBLOCK"), path});
}

bool CTqDocumentWindow::checkForValidDDEvent(QDropEvent* event) const
{
    // A drawing in the middle of a command takes no drop, as the drop would start another one.
    if (m_document && m_document->IsInsideCommand())
        return false;
    const QMimeData* data = event ? event->mimeData() : nullptr;
    if (!data)
        return false;
    const QStringList endings = droppableEndings();
    for (const QUrl& url : data->urls())
    {
        const QFileInfo info(url.toLocalFile());
        if (!info.isFile())
            continue;
        // The text behind the last dot is compared without regard to case, so "Plan.DWG" passes.
        // One suitable file is enough here, while dropEvent acts only on a single one.
        if (endings.contains(info.fileName().section(QLatin1Char('.'), -1), Qt::CaseInsensitive))
            return true;
    }
    return HasDesignResourceData(data);
}

void CTqDocumentWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (checkForValidDDEvent(event))
        event->acceptProposedAction();
}

void CTqDocumentWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (checkForValidDDEvent(event))
        event->acceptProposedAction();
    // The trackers follow the pointer even when the data would not be taken.
    if (m_document && m_document->GetTqUserIOImpl())
        m_document->GetTqUserIOImpl()->UpdateTrackers(event);
}

void CTqDocumentWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    CTqDragSessions::EndDragOver();
    event->accept();
}

void CTqDocumentWindow::dropEvent(QDropEvent* event)
{
    // Dropping ends the drag just as leaving does, so the session is closed before any of the
    // early returns below.
    CTqDragSessions::EndDragOver();
    if (m_document && m_document->GetTqUserIOImpl())
        m_document->GetTqUserIOImpl()->UpdateTrackers(event);
    const QMimeData* data = event->mimeData();
    if (!data)
    {
        event->acceptProposedAction();
        return;
    }
    const QList<QUrl> urls = data->urls();
    if (data->hasText() &&
        data->text().compare(QLatin1String("._DROPGEOMETRY"), Qt::CaseInsensitive) == 0 &&
        !urls.isEmpty())
    {
        // Only a drag this process prepared is taken; its token stands for the
        // dragged objects, never an address read from the data.
        const QString token = CTqDragSessions::TokenOf(data);
        if (token.isEmpty())
            return;
        const Qt::DropAction action = event->dropAction();
        // The action is tested bit by bit with the move first. With none of the three set kind is
        // null, and its item is left out of the chain.
        const wchar_t* kind = action & Qt::MoveAction   ? L"MOVE"
                              : action & Qt::CopyAction ? L"COPY"
                              : action & Qt::LinkAction ? L"LINK"
                                                        : nullptr;
        const OdGePoint3d point = m_document && m_document->GetTqUserIOImpl()
                                      ? m_document->GetTqUserIOImpl()->GetRubberLinePoint()
                                      : OdGePoint3d();
        // The order is what the command reads: its name, the source file, the drop point, the
        // optional action word and the token. Hidden commands are allowed for this send.
        documentWindowSend(m_document,
             documentWindowChainOf({documentWindowTextItem(QStringLiteral("._DROPGEOMETRY ")),
                      documentWindowTextItem(urls.first().toLocalFile()), OdResBuf::newRb(5009, point),
                      kind ? OdResBuf::newRb(5005, OdString(kind)) : OdResBufPtr(),
                      documentWindowTextItem(QLatin1Char(' ') + token)}),
             true);
        return;
    }
    // Several files, or none, are left without any action and without accepting the event.
    if (urls.size() != 1)
        return;
    const QFileInfo info(urls.first().toLocalFile());
    const QString path = info.absoluteFilePath();
    const QString suffix = info.suffix().toLower();
    // The suffix decides before the palette data does, so an image or DGN file is attached even if
    // design resource data comes with it. Whatever matches nothing goes to InsertBlock, which
    // sorts out scripts and LISP files.
    if (kImageSuffixes.contains(suffix))
        InsertImage(path);
    else if (suffix == QLatin1String("dgn"))
        InsertDGN(path);
    else if (HasDesignResourceData(data))
        dropDesignResource(data);
    else
        InsertBlock(path);
    event->acceptProposedAction();
}

void CTqDocumentWindow::closeEvent(QCloseEvent* event)
{
    if (!m_document || !m_document->IsValid())
    {
        event->accept();
        return;
    }
    // The event is refused and the closing left to the _CLOSE command. Two cancel items go first
    // so that a command still running is ended before it.
    event->ignore();
    CTqDocument* active = ACTIVE_DOCUMENT();
    if (active == m_document)
    {
        documentWindowSend(m_document, documentWindowChainOf({documentWindowCancelItem(), documentWindowCancelItem(), documentWindowTextItem(QStringLiteral("_CLOSE"))}),
             false);
        return;
    }
    // The first click on an inactive drawing's close button only activates it.
    documentWindowSend(active,
         documentWindowChainOf({documentWindowCancelItem(), documentWindowCancelItem(), documentWindowTextItem(QStringLiteral("_SETACTIVEDOCUMENT")),
                  documentWindowTextItem(QStringLiteral("_NU")),
                  documentWindowTextItem(QString::asprintf("%i", int(m_document->GetTqNumber())))}),
         true);
}

void CTqDocumentWindow::keyPressEvent(QKeyEvent* event)
{
    if (!isArrowKey(event->key()))
    {
        QWidget::keyPressEvent(event);
        return;
    }
    // The flag is set while an arrow key is with the command line. If the key comes back to a
    // document window from there, it is dropped here and not sent round again without end.
    if (bSent)
        return;
    CTqMainWindowImpl* frame = TqMainWindow();
    QWidget* line = frame ? frame->GetCommandLine() : nullptr;
    if (!line)
        return;
    bSent = true;
    line->setFocus(Qt::OtherFocusReason);
    // sendEvent returns only after the command line has handled the key, so a copy on the stack
    // lives long enough and the flag can be cleared right after it.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                   event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(line, &copy);
    bSent = false;
}

bool CTqDocumentWindow::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
        // Ctrl+Alt+T is caught here, before keyPressEvent sees it, and only while the incremental
        // timers are enabled. The command goes to the active document, which need not be the one
        // in this window.
        if ((key->modifiers() & both) == both && key->key() == Qt::Key_T &&
            CTqIncrementalTimerManager::isEnabled())
        {
            documentWindowSend(ACTIVE_DOCUMENT(),
                 documentWindowChainOf({documentWindowTextItem(QStringLiteral("_STATISTICS")),
                          documentWindowTextItem(QStringLiteral("_COUNTERS")), documentWindowTextItem(QStringLiteral("_SHOW"))}),
                 false, false);
            return true;
        }
    }
    return QWidget::event(event);
}

int CTqDocumentWindow::PixelPosToRangeValue(QScrollBar* bar, int pos)
{
    // The option is filled by hand because QScrollBar's own initStyleOption is protected. The
    // style needs these values to work out where the groove and slider lie.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;

    QStyle* style = bar->style();
    const QRect groove =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const QRect slider =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    int start = 0;
    int spanEnd = 0;
    bool inverted = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
    {
        start = groove.left();
        // The slider's near edge can travel only the groove less the slider's own length. For a
        // groove from 0 to 199 and a slider of 20 the span is 180, so position 90 in a range of 0
        // to 1000 gives 500.
        spanEnd = groove.right() - slider.width() + 1;
        // A right-to-left layout mirrors the horizontal bar, so it turns the direction round;
        // together with an inverted bar the two cancel out.
        if (bar->layoutDirection() == Qt::RightToLeft)
            inverted = !inverted;
    }
    else
    {
        start = groove.top();
        spanEnd = groove.bottom() - slider.height() + 1;
    }
    return QStyle::sliderValueFromPosition(bar->minimum(), bar->maximum(), pos - start,
                                           spanEnd - start, inverted);
}

void CTqDocumentWindow::DisplayScrollBarContextMenu(const QPoint& position)
{
    // One slot serves both bars, and the sender tells which was clicked; a direct call has no
    // sender and does nothing.
    auto* bar = qobject_cast<QScrollBar*>(sender());
    if (!bar)
        return;
    const bool vertical = bar->orientation() == Qt::Vertical;
    // The two codes are negative because Qt's slider actions start at 0, so neither can be
    // mistaken for one.
    constexpr int kScrollHere = -1;
    constexpr int kSeparator = -2;
    struct Entry
    {
        const char* vertical;
        const char* horizontal;
        int action;
    };
    static const Entry entries[] = {
        {QT_TR_NOOP("Scroll here"), QT_TR_NOOP("Scroll here"), kScrollHere},
        {nullptr, nullptr, kSeparator},
        {QT_TR_NOOP("Top"), QT_TR_NOOP("Left edge"), QAbstractSlider::SliderToMinimum},
        {QT_TR_NOOP("Bottom"), QT_TR_NOOP("Right edge"), QAbstractSlider::SliderToMaximum},
        {nullptr, nullptr, kSeparator},
        {QT_TR_NOOP("Page up"), QT_TR_NOOP("Page left"), QAbstractSlider::SliderPageStepSub},
        {QT_TR_NOOP("Page down"), QT_TR_NOOP("Page right"), QAbstractSlider::SliderPageStepAdd},
        {nullptr, nullptr, kSeparator},
        {QT_TR_NOOP("Scroll up"), QT_TR_NOOP("Scroll left"), QAbstractSlider::SliderSingleStepSub},
        {QT_TR_NOOP("Scroll down"), QT_TR_NOOP("Scroll right"),
         QAbstractSlider::SliderSingleStepAdd},
    };
    CTqMenu menu(this);
    for (const Entry& entry : entries)
    {
        if (entry.action == kSeparator)
            menu.addSeparator();
        else
            menu.addAction(tr(vertical ? entry.vertical : entry.horizontal))->setData(entry.action);
    }
    QAction* chosen = menu.exec(bar->mapToGlobal(position));
    if (!chosen)
        return;
    const int action = chosen->data().toInt();
    // "Scroll here" uses the point where the menu was opened, in the bar's own coordinates, along
    // the bar's direction. The other entries hold a Qt slider action that is triggered as it is.
    if (action == kScrollHere)
        bar->setValue(PixelPosToRangeValue(bar, vertical ? position.y() : position.x()));
    else
        bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
}

void CTqDocumentWindow::OnHorizontalScrollBarMoved(int value)
{
    // The previous value is handed over before it is replaced, since PanToScrollValue decides by
    // it whether to put the bar back in the middle.
    PanToScrollValue(m_horizontal, m_lastHorizontal, value);
    m_lastHorizontal = value;
}

void CTqDocumentWindow::OnVerticalScrollBarMoved(int value)
{
    PanToScrollValue(m_vertical, m_lastVertical, value);
    m_lastVertical = value;
}

void CTqDocumentWindow::PanToScrollValue(QScrollBar* bar, int lastValue, int value)
{
    // Moves the active view so that the bar's value gives its place relative to the drawing's
    // extents. The shift is worked out in eye coordinates, where the bars run along x and y, and
    // then turned back into world coordinates.
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(m_document);
    CTqView* view = device ? device->GetActiveView() : nullptr;
    if (!view)
        return;
    // If the bar was at its low end before this move, it returns to the middle and the view stays
    // where it is.
    if (lastValue <= 0)
    {
        // Without the block the reset would come straight back into this handler.
        const QSignalBlocker blocker(bar);
        bar->setValue(500);
        return;
    }
    const OdGeMatrix3d toEye = view->GetWorldToEyeMatrix();
    const OdGePoint3d target = view->GetTarget();
    const OdGePoint3d eyeTarget = toEye * target;
    OdGeExtents3d extents;
    // Without extents a box of no size at the target is used, so the centre is the target and the
    // span is half the field.
    if (!view->GetViewExtents(extents))
        extents.set(eyeTarget, eyeTarget);
    const OdGePoint3d low = extents.minPoint();
    const OdGePoint3d high = extents.maxPoint();
    const OdGePoint3d center((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);

    OdGeVector3d eyeOffset;
    if (bar->orientation() == Qt::Horizontal)
    {
        // The span is half the difference between field and extents. With a field 200 wide and
        // extents 100 wide it is 50, so value 750 puts the target 25 to the right of the centre
        // and 500 puts it on the centre.
        const double span = std::fabs((view->GetFieldWidth() - std::fabs(high.x - low.x)) * 0.5);
        eyeOffset.x = eyeTarget.x - (center.x + (value - 500) * span / 500.0);
    }
    else
    {
        // The vertical bar's values grow downwards while eye y grows upwards, hence 500 - value:
        // the value 0 puts the target a whole span above the centre.
        const double span = std::fabs((view->GetFieldHeight() - std::fabs(high.y - low.y)) * 0.5);
        eyeOffset.y = eyeTarget.y - (center.y + (500 - value) * span / 500.0);
    }
    const OdGeVector3d offset = toEye.inverse() * eyeOffset;

    // With the bar's signals blocked, a change of its value during SetView does not start another
    // pan.
    const QSignalBlocker blocker(bar);
    // Position and target move by the same offset, so the viewing direction stays, and the field
    // size is passed on unchanged: the view pans without turning or zooming.
    view->SetView(view->GetPosition() - offset, target - offset, view->GetUpVector(),
                  view->GetFieldWidth(), view->GetFieldHeight(), view->IsPerspective());
}
