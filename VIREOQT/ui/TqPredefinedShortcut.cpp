/*
 * Gives windows built-in shortcuts for F1 to F11 and carries out their actions. A shortcut's
 * object name is its key text, and the two static creators rely on that name to find out which
 * keys a window already has. When a key fires, OnPredefinedShortcut sends help first, then checks
 * for a document, a running text editor and a drawing before it switches on the key. Grid, ortho,
 * snap, polar and tracking keys call the status bar's button handlers, so key and button share one
 * path; the others set variables, toggle the text window or send commands.
 */
#include "ui/TqPredefinedShortcut.h"

#include "app/TqAccess.h"

#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

#include "app/TqApplication.h"
#include "app/TqDocumentBridge.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <QCoreApplication>
#include <QKeySequence>

namespace
{
constexpr CTqPredefinedShortcut::_KeySequence kKeys[] = {
    CTqPredefinedShortcut::kF1,  CTqPredefinedShortcut::kF2, CTqPredefinedShortcut::kF3,
    CTqPredefinedShortcut::kF4,  CTqPredefinedShortcut::kF5, CTqPredefinedShortcut::kF6,
    CTqPredefinedShortcut::kF7,  CTqPredefinedShortcut::kF8, CTqPredefinedShortcut::kF9,
    CTqPredefinedShortcut::kF10, CTqPredefinedShortcut::kF11};

// The entity-snap mode whose OSMODE bit suppresses the running snaps.
constexpr int kPredefinedShortcutSuppressSnapMode = 15;
// DYNASNAP bits of polar and entity tracking.
constexpr short kPredefinedShortcutPolarBit = 8;
constexpr short kPredefinedShortcutTrackBit = 16;

// Portable text does not depend on the user's language, so the name can serve as a fixed search
// key.
QString keyName(CTqPredefinedShortcut::_KeySequence key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// Looks for any QShortcut, not just the predefined kind, so a customised shortcut carrying the
// same name also counts as taking the key.
bool hasShortcutNamed(QWidget* window, const QString& name)
{
    return window->findChild<QShortcut*>(name, Qt::FindDirectChildrenOnly) != nullptr;
}

CTqStatusBarImpl* predefinedShortcutStatusBar()
{
    CTqMainWindowImpl* window = TqMainWindow();
    return window ? window->GetStatusBarImpl() : nullptr;
}

// 1 and 0 swap; other values stay.
short flipped(short value)
{
    return value == 1 ? 0 : value == 0 ? 1 : value;
}

// The next value of a cycle; a value outside it stays.
short nextInCycle(short value, short last)
{
    if (value < 0 || value > last)
        return value;
    return value == last ? 0 : short(value + 1);
}

// TqSendCommand of one item; what comes back is released.
void predefinedShortcutSend(bool commandParser, CTqDocument* document,
          const CTqSystemServices::CTqExpressionParserData& settings, int type, const wchar_t* text)
{
    // Without a bridge the command is dropped silently.
    if (CTqDocumentBridge* bridge = GetTqDocumentBridge())
        bridge->SendCommand(commandParser, document, &settings,
                            OdResBuf::newRb(type, OdString(text)));
}

// The help command goes to a document: without one there is nothing to send it to.
void sendHelp(CTqDocument* active)
{
    if (!active)
        return;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bSuppressCommandOutput = true;
    settings.m_bSuppressCommandNames = true;
    settings.m_bDisableHistory = true;
    predefinedShortcutSend(true, active, settings, OdResBuf::kRtString, L"'_HELP");
}

void nextIsometricPlane(CTqSystemServices* services, CTqDocument* active, CTqDatabase* drawing)
{
    struct Step
    {
        short from;
        short to;
        const char* plane;
    };
    // Each row leads from the current value to the next and names the plane being entered: at 2
    // the text says Left and the value becomes 0. The translation context here must match the one
    // passed to translate below.
    static const Step steps[] = {
        {0, 1, QT_TRANSLATE_NOOP("CTqPredefinedShortcut", "IsometricPlane Top")},
        {1, 2, QT_TRANSLATE_NOOP("CTqPredefinedShortcut", "IsometricPlane Right")},
        {2, 0, QT_TRANSLATE_NOOP("CTqPredefinedShortcut", "IsometricPlane Left")}};
    const short current = drawing->getSNAPISOPAIR();
    // A value outside 0 to 2 matches no row, so nothing is written or changed.
    for (const Step& step : steps)
    {
        if (step.from != current)
            continue;
        const QString text = QStringLiteral(" &lt;") +
                             QCoreApplication::translate("CTqPredefinedShortcut", step.plane) +
                             QStringLiteral("&gt;") + QChar(13);
        services->Write(CTqString(text), active);
        drawing->setSNAPISOPAIR(step.to);
        return;
    }
}

} // namespace

CTqPredefinedShortcut::CTqPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member,
                                             const char* ambiguousMember,
                                             Qt::ShortcutContext context)
    : QShortcut(QKeySequence(key), parent, member, ambiguousMember, context), m_key(key)
{
    // Both creators pass null for member, so this connection is what leads a key press to its
    // action.
    connect(this, &QShortcut::activated, this, &CTqPredefinedShortcut::OnPredefinedShortcut);
    // CreateMissing and CopyFromMainWindow search by this name; without it they could not
    // recognise the shortcut.
    setObjectName(keyName(key));
}

CTqPredefinedShortcut::~CTqPredefinedShortcut() = default;

void CTqPredefinedShortcut::CreateMissing(QWidget* window)
{
    if (!window)
        return;
    for (const _KeySequence key : kKeys)
    {
        // The window owns the new shortcut as its parent. Since the constructor names it, a second
        // call finds it and adds no duplicate. Two enabled shortcuts of one key in the same window
        // would be ambiguous, and Qt then does not emit activated.
        if (!hasShortcutNamed(window, keyName(key)))
            new CTqPredefinedShortcut(key, window, nullptr, nullptr, Qt::WindowShortcut);
    }
}

void CTqPredefinedShortcut::CopyFromMainWindow(QWidget* window)
{
    CTqMainWindowImpl* main = TqMainWindow();
    // Copying the main window onto itself would give each of its keys a second, ambiguous
    // shortcut.
    if (!window || !main || window == main)
        return;
    for (const _KeySequence key : kKeys)
    {
        const QString name = keyName(key);
        // Asks for the predefined class only, so a key that the customisation has taken in the
        // main window is not copied. What the target window already holds is not looked at; it
        // should not have these keys yet.
        if (main->findChild<CTqPredefinedShortcut*>(name, Qt::FindDirectChildrenOnly))
            new CTqPredefinedShortcut(key, window, nullptr, nullptr, Qt::WindowShortcut);
    }
}

void CTqPredefinedShortcut::OnPredefinedShortcut()
{
    CTqSystemServices* services = GetTqSystemServices();
    if (!services)
        return;
    CTqDocument* active = ACTIVE_DOCUMENT();
    // Help comes before the checks below, so it does not depend on a drawing or on the text
    // editor. F1 then runs on and reaches the default case of the switch.
    if (m_key == kF1)
        sendHelp(active);
    CTqDocumentManager* manager = services->GetTqDocumentManager();
    if (manager && manager->GetDocumentCount() == 0)
        return;
    // Text being typed in place keeps the keys; only help still works.
    if (m_key != kF1 && NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(active) != nullptr)
        return;
    auto* document = dynamic_cast<CTqDocumentImpl*>(active);
    auto* drawing = document ? dynamic_cast<CTqDatabase*>(document->GetDatabase()) : nullptr;
    if (!drawing)
        return;
    CTqHostAppServices* host = services->GetHostAppServices();
    CTqStatusBarImpl* bar = predefinedShortcutStatusBar();

    switch (m_key)
    {
    case kF2:
        if (CTqMainFrame* frame = services->GetMainFrame())
            frame->ShowTextWindow(!frame->IsTextWindowVisible());
        break;
    case kF3:
    {
        if (!host)
            break;
        short snaps = host->getOSMODE();
        // With no snap mode chosen there is nothing to suppress or resume, so the drafting options
        // open instead, and the early return skips the display update.
        if (snaps == 0)
        {
            predefinedShortcutSend(false, active, CTqSystemServices::CTqExpressionParserData(), 1000,
                 L"^P'_+DRAFTINGOPTIONS 0");
            return;
        }
        const short suppress = CTqUtils::ConvertToOSMODE(kPredefinedShortcutSuppressSnapMode);
        // Only a local copy is flipped, to learn the wanted state; OnENTSNAPButton writes OSMODE
        // itself. If the suppress bit is set, clearing it passes true, otherwise setting it passes
        // false.
        snaps = (snaps & suppress) ? short(snaps & ~suppress) : short(snaps | suppress);
        if (bar)
            bar->OnENTSNAPButton((snaps & suppress) == 0);
        break;
    }
    case kF4:
        if (host)
            host->setTABMODE(flipped(host->getTABMODE()));
        break;
    case kF5:
        nextIsometricPlane(services, active, drawing);
        break;
    case kF6:
        // Steps through 0, 1, 2 and back to 0.
        if (host)
            host->setCOORDS(nextInCycle(host->getCOORDS(), 2));
        break;
    case kF7:
        // Going through the button's handler brings its density check and message along. Without a
        // status bar the key does nothing.
        if (bar)
            bar->OnGRIDButton(!drawing->getGRIDMODE());
        break;
    case kF8:
        if (bar)
            bar->OnORTHOButton(!drawing->getORTHOMODE());
        break;
    case kF9:
        if (bar)
            bar->OnSNAPButton(!drawing->getSNAPMODE());
        break;
    case kF10:
        // A clear bit means polar tracking is off, so the handler is asked to switch it on, and
        // the other way round.
        if (bar && host)
            bar->OnPOLARButton((host->getDYNASNAP() & kPredefinedShortcutPolarBit) == 0);
        break;
    case kF11:
        if (bar && host)
            bar->OnENTTRACKButton((host->getDYNASNAP() & kPredefinedShortcutTrackBit) == 0);
        break;
    default:
        break;
    }
    if (CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice())
        device->Update();
}
