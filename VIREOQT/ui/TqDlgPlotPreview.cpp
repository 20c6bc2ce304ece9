#include "ui/TqDlgPlotPreview.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "settings/TqSettingsImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqPlotPreviewScrollArea.h"

#include <Tq/CTqMenu.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqExport/CTqPlPreviewEngine.h>

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>

namespace
{
CTqSettingsImpl* plotPreviewSettings()
{
    CTqProfile* profile = TqCurrentProfile();
    return profile ? dynamic_cast<CTqSettingsImpl*>(profile->GetSettings()) : nullptr;
}

QRect plotPreviewScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}
} // namespace

CTqDlgPlotPreview::CTqDlgPlotPreview(CTqPlPreviewEngine* engine, QWidget* parent)
    : CTqDialog(parent, false, int(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)),
      m_engine(engine)
{
    setModal(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    setWindowTitle(tr("Print Preview"));
    setObjectName(QStringLiteral("ctqdlgplotpreview"));

    m_print = MakeAction(tr("&Print"), ":/images/plot/print.png", SLOT(print()), false);
    m_print->setVisible(engine == nullptr || engine->isPlotAllowed());
    m_pan = MakeAction(tr("&Pan"), ":/images/plot/realtime.png", SLOT(pan()), true);
    m_zoom = MakeAction(tr("&Zoom"), ":/images/plot/zoom2.png", SLOT(zoom()), true);
    m_zoom->setChecked(true);
    m_window = MakeAction(tr("Zoom &Window"), ":/images/plot/ZOOMWIN.png", SLOT(window()), true);
    m_reset = MakeAction(tr("Zoom &Original"), ":/images/plot/zoom3.png", SLOT(reset()), false);
    m_close = MakeAction(tr("&Close"), ":/images/shared/cancel.png", SLOT(cancel()), false);
    auto* modes = new QActionGroup(this);
    modes->setExclusive(true);
    for (QAction* action : {m_pan, m_zoom, m_window})
        modes->addAction(action);

    m_toolBar = new QToolBar(this);
    m_toolBar->setMovable(true);
    m_toolBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_toolBar->addAction(m_print);
    m_toolBar->addSeparator();
    for (QAction* action : {m_pan, m_zoom, m_window, m_reset})
        m_toolBar->addAction(action);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_close);

    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->setInvertedAppearance(true);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_horizontal->setInvertedAppearance(true);

    m_area = new CTqPlotPreviewScrollArea(engine, m_vertical, m_horizontal, this);
    connect(m_area, &CTqPlotPreviewScrollArea::zoomWindowFinished, m_zoom, &QAction::trigger);
    m_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setAutoFillBackground(true);
    m_area->setMode(CTqPlotPreviewScrollArea::kZoom);

    layout->addWidget(m_toolBar, 0, 0);
    layout->addWidget(m_area, 1, 0);
    layout->addWidget(m_vertical, 1, 1);
    layout->addWidget(m_horizontal, 2, 0);
}

QAction* CTqDlgPlotPreview::MakeAction(const QString& text, const char* icon, const char* slot,
                                       bool checkable)
{
    auto* action = new QAction(QIcon(QString::fromLatin1(icon)), text, this);
    action->setCheckable(checkable);
    connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

QList<QAction*> CTqDlgPlotPreview::GetActions() const
{
    return {m_print, m_pan, m_zoom, m_window, m_reset, m_close};
}

QString CTqDlgPlotPreview::GeometryGroup() const
{
    return CTqDialog::GetGroupName() + objectName();
}

int CTqDlgPlotPreview::exec()
{
    if (!m_running)
    {
        m_running = true;
        if (!objectName().isEmpty())
        {
            CTqSettingsImpl* settings = plotPreviewSettings();
            const QByteArray geometry =
                settings ? settings->Read<QByteArray>(CTqString(GeometryGroup()),
                                                      CTqString(L"geometry"))
                         : QByteArray();
            const QRect screen = plotPreviewScreen();
            if (!geometry.isEmpty())
            {
                // The saved size is the user's: it is not replaced by the screen's.
                move(0, 0);
                restoreGeometry(geometry);
                show();
            }
            else
            {
                setGeometry(screen.width() / 2 - 400, screen.height() / 2 - 300, 800, 600);
                resize(screen.size());
                showMaximized();
            }
        }
        m_area->reset();
    }
    const int result = CTqDialog::exec();
    if (result != -1)
    {
        m_running = false;
        if (!objectName().isEmpty())
            if (CTqSettingsImpl* settings = plotPreviewSettings())
                settings->Write<QByteArray>(CTqString(GeometryGroup()), CTqString(L"geometry"),
                                            saveGeometry());
    }
    return result;
}

void CTqDlgPlotPreview::print()
{
    done(kPrint);
}

void CTqDlgPlotPreview::cancel()
{
    done(kClose);
}

void CTqDlgPlotPreview::pan()
{
    m_area->setMode(CTqPlotPreviewScrollArea::kPan);
}

void CTqDlgPlotPreview::zoom()
{
    m_area->setMode(CTqPlotPreviewScrollArea::kZoom);
}

void CTqDlgPlotPreview::window()
{
    m_area->setMode(CTqPlotPreviewScrollArea::kZoomWindow);
}

void CTqDlgPlotPreview::reset()
{
    m_area->reset();
}

void CTqDlgPlotPreview::resizeEvent(QResizeEvent* event)
{
    CTqDialog::resizeEvent(event);
    m_area->reset();
}

void CTqDlgPlotPreview::contextMenuEvent(QContextMenuEvent*)
{
    CTqApplication* application = GetApp();
    auto* menu = new CTqMenu(application ? application->GetMainFrameImpl() : nullptr);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(GetActions());
    menu->popup(QCursor::pos());
}
