/*
 * Builds the main window's status bar and ties its buttons to drawing variables, host variables
 * and commands. A toggled button runs its slot, which writes the variable or sends a command.
 * State returns through the OnSNAPChanged family and UpdateButtons, which set buttons with signals
 * blocked so that no slot runs again. StartProgressor can set m_frozen, and the bar then ignores
 * such updates until StopProgressor lifts it. The layout buttons and their menu hold database
 * handles, which are resolved to a layout only when used.
 */
#include "ui/TqStatusBarImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "commands/TqDIESELParser.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDatabaseHistoryImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHistoryStack.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqMenu.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqGridTracker.h>
#include <TqCommandsBase/CTqRefEditSettings.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbLayout.h>

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>
#include <cstdarg>
#include <initializer_list>
#include <string>

namespace
{
// DEBUGMODE bit that freezes the bar while a progress runs.
constexpr int kFreezeBit = 1 << 28;
// DYNASNAP bits of the POLAR and ETRACK buttons.
constexpr short kStatusBarImplPolarBit = 8;
constexpr short kStatusBarImplTrackBit = 16;
// The entity-snap mode whose OSMODE bit suppresses the running snaps.
constexpr int kStatusBarImplSuppressSnapMode = 15;

// One fixed context serves all texts of the bar. OnAction compares menu texts through the same
// function, so an entry is recognised in any language as long as the language does not change
// while the menu is open.
QString statusBarImplTr(const char* text)
{
    return QCoreApplication::translate("CTqStatusBarImpl", text);
}

bool hasDocuments()
{
    CTqDocumentManager* manager = TqDocumentManager();
    return manager != nullptr && manager->GetDocumentCount() > 0;
}

CTqDatabase* statusBarImplActiveDrawing()
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    return document != nullptr ? dynamic_cast<CTqDatabase*>(document->GetDatabase()) : nullptr;
}

// The layout tabs of the document windows are shown (the MODEL button goes with them).
bool statusBarImplLayoutTabsShown()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesDisplay* display = preferences != nullptr ? preferences->Display() : nullptr;
    return display == nullptr || display->GetDisplayLayoutTabs();
}

void setLayoutTabsShown()
{
    // Writes the preference only; the buttons of this bar are not switched here.
    CTqPreferences* preferences = TqCurrentPreferences();
    if (CTqPreferencesDisplay* display = preferences != nullptr ? preferences->Display() : nullptr)
        display->SetDisplayLayoutTabs(true);
}

// The model layout is current (TILEMODE 1).
bool modelLayoutActive(const OdDbDatabase* drawing)
{
    return drawing->getTILEMODE();
}

// The current space is paper space: a sheet without an active viewport.
bool paperSpaceCurrent(const OdDbDatabase* drawing)
{
    return !CTqUtils::IsModelModeActive(drawing);
}

// A variadic list carries neither count nor types, so each value must fit the type number before
// it, and every call here closes its list with 5000.
OdResBufPtr chain(int type, ...)
{
    va_list values;
    va_start(values, type);
    OdResBufPtr result = CreateRbCommandChain(type, values);
    va_end(values);
    return result;
}

// A layout of the drawing by the handle kept in a button or menu; null when stale.
OdSmartPtr<OdDbLayout> layoutByHandle(OdDbDatabase* drawing, const QVariant& handle)
{
    // Buttons and menu entries can outlive the layout they stand for. A handle that is missing,
    // unknown or belongs to an erased object gives null here, and callers then do nothing.
    if (drawing == nullptr || !handle.isValid() || handle.isNull())
        return OdSmartPtr<OdDbLayout>();
    const OdDbObjectId id = drawing->getOdDbObjectId(OdDbHandle(handle.toULongLong()));
    if (id.isNull() || id.isErased())
        return OdSmartPtr<OdDbLayout>();
    return OdSmartPtr<OdDbLayout>(OdDbLayout::cast(id.openObject().get()));
}

QVariant handleOf(const OdDbObjectId& id)
{
    // layoutByHandle reads the value back with toULongLong, so the two functions must agree on
    // this type.
    return QVariant::fromValue<qulonglong>(OdUInt64(id.getHandle()));
}

QWidget* mainWidget()
{
    return TqMainWindow();
}
} // namespace

CTqStatusBarImpl::CTqStatusBarImpl(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setFocusPolicy(Qt::NoFocus);

    m_left = new QLabel(this);
    m_left->setObjectName(QStringLiteral("left_label"));
    m_left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    addWidget(m_left, 1);

    struct ButtonRow
    {
        const char* name;
        const char* text;
    };
    // Creates the buttons of one box and adds the box to the bar, so the order of the calls is the
    // order from left to right. The object names are the keys that button() searches by, and case
    // matters: MODEL is the space switch, while Model belongs to the layout pair.
    const auto makeGroup =
        [this](const char* layoutName, std::initializer_list<ButtonRow> rows, QWidget* box)
    {
        auto* layout = new QHBoxLayout(box);
        layout->setObjectName(QLatin1String(layoutName));
        layout->setContentsMargins(0, 0, 0, 0);
        for (const ButtonRow& row : rows)
        {
            auto* toolButton = new QToolButton(box);
            toolButton->setObjectName(QLatin1String(row.name));
            toolButton->setText(statusBarImplTr(row.text));
            layout->addWidget(toolButton);
        }
        addWidget(box, 0);
    };
    m_group1 = new QGroupBox(this);
    makeGroup("hbox_1", {{"SNAP", "Snap"}, {"GRID", "Grid"}, {"ORTHO", "Ortho"}}, m_group1);
    m_group2 = new QGroupBox(this);
    makeGroup("hbox_2",
              {{"POLAR", "Polar"},
               {"ESNAP", "ESnap"},
               {"ETRACK", "ETrack"},
               {"LWT", "LWeight"},
               {"MODEL", "MODEL"}},
              m_group2);
    m_layoutPair = new QWidget(this);
    makeGroup("hbox_3", {{"Model", "Model"}, {"Sheet", "Sheet"}}, m_layoutPair);
    // In this popup mode the arrow opens the layout menu, while a click on the rest of the button
    // toggles it and goes to the sheet.
    button("Sheet")->setPopupMode(QToolButton::MenuButtonPopup);

    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_progress->setFocusPolicy(Qt::NoFocus);
    addWidget(m_progress, 1);
    m_progress->hide();

    m_right = new QLabel(this);
    m_right->setObjectName(QStringLiteral("right_label"));
    m_right->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    {
        // A label that is never shown measures a typical coordinate text, so the field starts wide
        // enough; SetText widens it later if needed.
        QLabel probe(QStringLiteral("10000.0000, 10000.0000, 0.0000"));
        m_right->setMinimumWidth(probe.sizeHint().width());
    }
    addPermanentWidget(m_right, 1);

    // The buttons are children of the boxes, not of the bar itself; findChildren searches all
    // levels and so reaches them.
    for (QToolButton* toolButton : findChildren<QToolButton*>())
    {
        toolButton->setCheckable(true);
        // A click must not take the keyboard focus away from where the user is typing.
        toolButton->setFocusPolicy(Qt::NoFocus);
    }

    using Slot = void (CTqStatusBarImpl::*)(bool);
    // These slots hang on toggled, which also fires when code changes a button. Code that only
    // shows a state therefore has to block the button's signals, as setChecked does. Model and
    // Sheet share one slot that tells them apart by the sender.
    const std::pair<const char*, Slot> toggles[] = {
        {"SNAP", &CTqStatusBarImpl::OnSNAPButton},
        {"GRID", &CTqStatusBarImpl::OnGRIDButton},
        {"ORTHO", &CTqStatusBarImpl::OnORTHOButton},
        {"POLAR", &CTqStatusBarImpl::OnPOLARButton},
        {"ESNAP", &CTqStatusBarImpl::OnENTSNAPButton},
        {"ETRACK", &CTqStatusBarImpl::OnENTTRACKButton},
        {"LWT", &CTqStatusBarImpl::OnLWTButton},
        {"MODEL", &CTqStatusBarImpl::OnMODELButton},
        {"Model", &CTqStatusBarImpl::OnMODELLAYOUTButton},
        {"Sheet", &CTqStatusBarImpl::OnMODELLAYOUTButton},
    };
    for (const auto& [name, slot] : toggles)
    {
        QToolButton* toolButton = button(name);
        toolButton->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(toolButton, &QToolButton::toggled, this, slot);
        // The model/sheet switch has no context menu.
        if (qstrcmp(name, "MODEL") != 0)
            connect(toolButton, &QWidget::customContextMenuRequested, this,
                    &CTqStatusBarImpl::DisplayContextMenu);
    }
    m_right->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_right, &QWidget::customContextMenuRequested, this,
            &CTqStatusBarImpl::DisplayContextMenu);

    // Comes last because it needs all the buttons. The Model and Sheet pair appears when the
    // document windows show no layout tabs, the MODEL button when they do.
    ShowLayoutButtons(!statusBarImplLayoutTabsShown());
}

CTqStatusBarImpl::~CTqStatusBarImpl() = default;

QToolButton* CTqStatusBarImpl::button(const char* name) const
{
    return findChild<QToolButton*>(QLatin1String(name));
}

// Shows a state without acting on it: with signals open, the button's slot would write the
// variable again and print its message. A name without a button is ignored, and so is every call
// during a freeze.
void CTqStatusBarImpl::setChecked(const char* name, bool on)
{
    if (m_frozen)
        return;
    if (QToolButton* toolButton = button(name))
    {
        const QSignalBlocker blocker(toolButton);
        toolButton->setChecked(on);
    }
}

void CTqStatusBarImpl::confirm(const char* text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(CTqString(QStringLiteral("&lt;") + statusBarImplTr(text) + QStringLiteral("&gt;")));
}

void CTqStatusBarImpl::Send(bool commandParser,
                            const CTqSystemServices::CTqExpressionParserData* settings,
                            OdResBufPtr commands)
{
    TqSendCommand(commandParser, ACTIVE_DOCUMENTIMPL(), settings, commands);
}

bool CTqStatusBarImpl::IsGridTooDense(CTqDocumentImpl* document) const
{
    return document != nullptr && CTqGridTracker::IsGridTooDense(document->GetActiveTqView());
}

void CTqStatusBarImpl::sendMacro(const char* macro)
{
    // The named string keeps the buffer behind c_str alive until Send has returned.
    const std::wstring text = QString::fromLatin1(macro).toStdWString();
    Send(false, nullptr, chain(1000, text.c_str(), 5000));
}

// ---- mode buttons ----

void CTqStatusBarImpl::OnSNAPButton(bool bOptionActivated)
{
    // The F9 key calls this slot directly, so it works from its argument and does not read the
    // button. The message below is written even when no drawing is active.
    if (CTqDatabase* drawing = statusBarImplActiveDrawing())
        drawing->setSNAPMODE(bOptionActivated);
    confirm(bOptionActivated ? "Snap On" : "Snap Off");
}

void CTqStatusBarImpl::OnGRIDButton(bool bOptionActivated)
{
    confirm(bOptionActivated ? "Grid On" : "Grid Off");
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    auto* drawing =
        document != nullptr ? dynamic_cast<CTqDatabase*>(document->GetDatabase()) : nullptr;
    if (drawing == nullptr)
        return;
    bool on = bOptionActivated;
    // Only switching on is tested, so a dense grid can always be switched off. The message Grid On
    // has already been written by then, and this one follows it.
    if (on && IsGridTooDense(document))
    {
        if (CTqSystemServices* services = GetTqSystemServices())
            services->Write(CTqString(statusBarImplTr("Grid too dense to display ")));
        // Without the blocker, unchecking would emit toggled and enter this slot again with false,
        // writing Grid Off as well.
        const QSignalBlocker blocker(button("GRID"));
        button("GRID")->setChecked(false);
        // GRIDMODE follows the button: a grid that is on but shown off could not be
        // switched off again with the button.
        on = false;
    }
    drawing->setGRIDMODE(on);
}

void CTqStatusBarImpl::OnORTHOButton(bool bOptionActivated)
{
    if (CTqDatabase* drawing = statusBarImplActiveDrawing())
        drawing->setORTHOMODE(bOptionActivated);
    confirm(bOptionActivated ? "Ortho On" : "Ortho Off");
}

void CTqStatusBarImpl::OnPOLARButton(bool bOptionActivated)
{
    if (CTqHostAppServices* services = TqHostServices())
    {
        // DYNASNAP holds several settings as bits, so just the polar bit may change: 1 becomes 9
        // when switched on, and 9 becomes 1 when switched off.
        const short value = services->getDYNASNAP();
        services->setDYNASNAP(bOptionActivated ? short(value | kStatusBarImplPolarBit)
                                               : short(value & ~kStatusBarImplPolarBit));
    }
    confirm(bOptionActivated ? "Polar On" : "Polar Off");
}

void CTqStatusBarImpl::OnENTTRACKButton(bool bOptionActivated)
{
    if (CTqHostAppServices* services = TqHostServices())
    {
        // Works like the polar button but on bit 16: 9 becomes 25 and back.
        const short value = services->getDYNASNAP();
        services->setDYNASNAP(bOptionActivated ? short(value | kStatusBarImplTrackBit)
                                               : short(value & ~kStatusBarImplTrackBit));
    }
    confirm(bOptionActivated ? "ETrack On" : "ETrack Off");
}

void CTqStatusBarImpl::OnENTSNAPButton(bool bOptionActivated)
{
    CTqHostAppServices* services = TqHostServices();
    if (services == nullptr)
        return;
    short value = services->getOSMODE();
    const short suppress = CTqUtils::ConvertToOSMODE(kStatusBarImplSuppressSnapMode);
    // The chosen modes stay in OSMODE while suppressed; only the suppress bit is added or removed.
    // Two cases fall through: no mode at all, and switching on when the suppress bit is the only
    // one set, because clearing it would leave nothing to snap to.
    if (value != 0 && (value != suppress || !bOptionActivated))
    {
        value = bOptionActivated ? short(value & ~suppress) : short(value | suppress);
        services->setOSMODE(value);
        confirm(bOptionActivated ? "ESnaps On" : "ESnaps Off");
        return;
    }
    // No entity snap chosen yet: the drafting options let the user choose one.
    sendMacro("^P'_+DRAFTINGOPTIONS 3");
    // OSMODE has not changed, so the button goes back to the state before the click. With signals
    // open this would call the slot again.
    const QSignalBlocker blocker(button("ESNAP"));
    button("ESNAP")->setChecked(!bOptionActivated);
}

void CTqStatusBarImpl::OnLWTButton(bool bOptionActivated)
{
    if (CTqDatabase* drawing = statusBarImplActiveDrawing())
        drawing->setLWDISPLAY(bOptionActivated);
}

void CTqStatusBarImpl::OnDYNButton(bool bOptionActivated)
{
    CTqHostAppServices* services = TqHostServices();
    if (services == nullptr)
        return;
    // The sign is the on/off switch and the magnitude keeps the user's choice: 2 becomes -2 when
    // switched off and 2 again when switched on. Zero has no choice to restore, so switching on
    // gives 3; switching off leaves it at 0.
    short value = services->getDYNMODE();
    if (bOptionActivated)
        value = value < 0 ? short(-value) : (value == 0 ? short(3) : value);
    else if (value > 0)
        value = short(-value);
    services->setDYNMODE(value);
}

void CTqStatusBarImpl::OnMODELButton(bool)
{
    CTqDatabase* drawing = statusBarImplActiveDrawing();
    if (drawing == nullptr)
        return;
    // The drawing decides where to go, not the button's checked state. From the model layout
    // TILEMODE 0 leads to a sheet; on a sheet with an active viewport SHEETMODE leaves the
    // viewport; on the bare sheet MODELMODE enters one.
    if (modelLayoutActive(drawing))
        Send(true, nullptr, chain(-5002, -5002, 5005, L"._TILEMODE", 5010, 0, 5000));
    else if (!paperSpaceCurrent(drawing))
        Send(true, nullptr, chain(-5002, -5002, 5005, L"._SHEETMODE", 5000));
    else
        Send(true, nullptr, chain(-5002, -5002, 5005, L"._MODELMODE", 5000));
}

// ---- showing states ----

void CTqStatusBarImpl::OnSNAPChanged(bool on)
{
    setChecked("SNAP", on);
}

void CTqStatusBarImpl::OnGRIDChanged(bool on)
{
    setChecked("GRID", on);
}

void CTqStatusBarImpl::OnLWTChanged(bool on)
{
    setChecked("LWT", on);
}

void CTqStatusBarImpl::OnORTHOChanged(bool on)
{
    setChecked("ORTHO", on);
}

void CTqStatusBarImpl::OnPOLARChanged(bool on)
{
    setChecked("POLAR", on);
}

void CTqStatusBarImpl::OnENTTRACKChanged(bool on)
{
    setChecked("ETRACK", on);
}

void CTqStatusBarImpl::OnOSNAPChanged(bool on, bool)
{
    setChecked("ESNAP", on);
}

void CTqStatusBarImpl::OnDYNChanged(bool on)
{
    setChecked("DYN", on);
}

void CTqStatusBarImpl::OnMODELChanged(bool sheet)
{
    if (m_frozen)
        return;
    QToolButton* model = button("MODEL");
    // Checking the button with signals open would run OnMODELButton and really switch the space.
    const QSignalBlocker blocker(model);
    // This button stays checked whichever space is current; just its text tells them apart. A
    // click unchecks it for a moment, and this call restores it.
    model->setChecked(true);
    model->setText(sheet ? statusBarImplTr("SHEET") : statusBarImplTr("MODEL"));
}

void CTqStatusBarImpl::UpdateButtons(CTqDocument* doc)
{
    // The bar shows the active document only, so a report from any other document is dropped.
    if (m_frozen || doc == nullptr || doc != ACTIVE_DOCUMENTIMPL())
        return;
    if (auto* drawing = dynamic_cast<CTqDatabase*>(ACTIVE_DOCUMENTIMPL()->GetDatabase()))
    {
        OnMODELChanged(paperSpaceCurrent(drawing));
        const bool ortho = drawing->getORTHOMODE();
        OnORTHOChanged(ortho);
        // Ortho and polar exclude each other on the bar. This changes the display alone; DYNASNAP
        // keeps its polar bit.
        if (ortho)
            OnPOLARChanged(false);
        OnGRIDChanged(drawing->getGRIDMODE());
        OnSNAPChanged(drawing->getSNAPMODE());
        OnLWTChanged(drawing->getLWDISPLAY());
    }
    UpdateLayoutsButtons();
    // The null database passes the check for the active drawing, so this call simply evaluates the
    // status text again.
    sysVarChanged(nullptr, OdString(L""));
}

// ---- status text and coordinates ----

void CTqStatusBarImpl::sysVarChanged(OdDbDatabase* db, const OdString&)
{
    if (m_frozen)
        return;
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    // A change in a drawing other than the active one is ignored; a null database stands for a
    // change without a drawing.
    if (document == nullptr || (db != nullptr && db != document->GetDatabase()))
        return;
    CTqHostAppServices* services = TqHostServices();
    if (services == nullptr)
        return;
    if (hasDocuments())
    {
        // The name of the changed variable is not looked at: the macro is evaluated again on every
        // change, since its expression may depend on any variable.
        const CTqString macro(services->getMODEMACRO());
        if (macro.empty())
        {
            m_statusText = CTqString();
        }
        else
        {
            CTqDIESELParser parser(document, true);
            OdResBufPtr unused;
            const CTqString value = parser.ParseString(macro, unused);
            // A result that says nothing shows what the user wrote instead.
            m_statusText = value.empty() ? macro : value;
        }
    }
    // The result is kept in m_statusText because SetText falls back to it when it is later given
    // an empty text.
    SetText(m_statusText, true);
}

CTqString CTqStatusBarImpl::GetText(bool status) const
{
    return CTqString((status ? m_left : m_right)->text());
}

void CTqStatusBarImpl::SetText(const CTqString& text, bool status)
{
    if (m_frozen)
        return;
    if (!status)
    {
        // The label only grows, so the bar does not jitter as the cursor moves.
        QLabel probe(text.toQString());
        // Measured with a label that is never shown. If the field is 180 wide and the text needs
        // 200, the minimum becomes 200 and stays there for shorter texts.
        const int width = probe.sizeHint().width();
        if (m_right->minimumWidth() < width)
            m_right->setMinimumWidth(width);
        m_right->setText(text.toQString());
        // Paints at once instead of waiting for the event loop, so the coordinates keep up with
        // the cursor.
        m_right->repaint();
        return;
    }
    CTqString shown = text;
    // An empty text asks for the default: first the evaluated macro, and if that is empty too, a
    // note about a reference or block being edited in place.
    if (hasDocuments() && text.empty())
    {
        shown = m_statusText;
        CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
        auto* drawing =
            document != nullptr ? dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()) : nullptr;
        CTqHostAppServices* services = TqHostServices();
        if (shown.empty() && drawing != nullptr && services != nullptr &&
            !CTqString(services->getREFEDITNAME()).empty())
        {
            CTqHistoryStack* stack = drawing->GetDatabaseHistory() != nullptr
                                         ? drawing->GetDatabaseHistory()->Get(CTqString(L"REFEDIT"))
                                         : nullptr;
            auto* edit =
                stack != nullptr ? dynamic_cast<CTqRefEditSettings*>(stack->Top()) : nullptr;
            // The top entry of the REFEDIT history tells whether an external reference is being
            // edited. A non-empty BEDITNAME selects the reference wording as well; anything else
            // counts as a block.
            const bool reference =
                (edit != nullptr && edit->IsXref()) || !CTqString(services->getBEDITNAME()).empty();
            shown = CTqString(reference ? statusBarImplTr("Editing Reference In-Place")
                                        : statusBarImplTr("Editing Block In-Place"));
        }
    }
    m_left->setText(shown.toQString());
}

void CTqStatusBarImpl::RefreshCoords(const OdGePoint3d& point, bool relative,
                                     const OdGePoint3d* other)
{
    if (m_frozen)
        return;
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    if (document == nullptr || document->GetDatabase() == nullptr ||
        document->GetTqUserIOImpl() == nullptr)
        return;
    const CTqUnitsFormatter* formatter = document->GetTqUserIOImpl()->GetUnitsFormatter();
    CTqHostAppServices* services = TqHostServices();
    if (formatter == nullptr || services == nullptr)
        return;
    // A relative value needs all three: COORDS 2, a caller that asks for it and a second point.
    // With point (10, 10, 0) and other (13, 14, 0) the bar shows (3, 4, 0); otherwise it shows
    // point itself. COORDS 0 and 1 are not told apart here.
    const bool showRelative = services->getCOORDS() == 2 && relative && other != nullptr;
    const OdGePoint3d value =
        showRelative ? OdGePoint3d(other->x - point.x, other->y - point.y, other->z - point.z)
                     : point;
    CTqString text;
    formatter->PointToString(text, value, showRelative, -1, -1, L',');
    SetText(text, false);
}

// ---- progress ----

void CTqStatusBarImpl::StartProgressor(const CTqString& text)
{
    CTqHostAppServices* services = TqHostServices();
    // Decided anew at every start and before anything is touched, so a frozen bar keeps showing
    // exactly what it showed before.
    m_frozen = services != nullptr && (services->getDEBUGMODE() & kFreezeBit) != 0;
    if (m_frozen)
        return;
    {
        const QSignalBlocker blocker(this);
        // The coordinates make room for the meter; StopProgressor brings them back.
        m_right->hide();
        m_progress->reset();
        m_progress->show();
    }
    SetText(text, true);
}

void CTqStatusBarImpl::StopProgressor()
{
    if (m_frozen)
    {
        // The freeze lasts while DEBUGMODE asks for it; once the bit is cleared the end
        // of the operation brings the bar back instead of leaving it stuck for good.
        CTqHostAppServices* services = TqHostServices();
        if (services != nullptr && (services->getDEBUGMODE() & kFreezeBit) != 0)
            return;
        // Must be cleared before the SetText calls below, which return at once while the bar is
        // frozen.
        m_frozen = false;
    }
    {
        const QSignalBlocker blocker(this);
        m_progress->hide();
        m_right->show();
        SetText(CTqString(L" "), true);
    }
    SetText(CTqString(L" "), false);
}

void CTqStatusBarImpl::MeterProgress(double percent)
{
    if (m_frozen)
        return;
    // Fractions are cut off, so 99.9 still shows 99 and the meter is not full too early.
    // QProgressBar ignores values outside its range of 0 to 100.
    m_progress->setValue(static_cast<int>(std::trunc(percent)));
}

// ---- layouts ----

void CTqStatusBarImpl::ShowLayoutButtons(bool show)
{
    button("MODEL")->setVisible(!show);
    m_layoutPair->setVisible(show);
    // The pair has to be made visible first, because UpdateLayoutsButtons returns early while it
    // is hidden.
    if (show)
        UpdateLayoutsButtons();
}

void CTqStatusBarImpl::SetVisible(bool visible)
{
    if (m_frozen)
        return;
    // A visible bar has either the MODEL button or the Model and Sheet pair, depending on this
    // setting, just as in ShowLayoutButtons.
    const bool tabs = statusBarImplLayoutTabsShown();
    if (!visible)
    {
        m_group1->hide();
        m_group2->hide();
    }
    for (const char* name : {"SNAP", "GRID", "ORTHO", "POLAR", "ESNAP", "ETRACK", "LWT"})
        button(name)->setVisible(visible);
    m_right->setVisible(visible);
    button("MODEL")->setVisible(visible && tabs);
    m_left->clear();
    m_layoutPair->setVisible(visible && !tabs);
    if (visible)
    {
        m_group1->show();
        m_group2->show();
    }
}

void CTqStatusBarImpl::UpdateLayoutsButtons()
{
    QToolButton* model = button("Model");
    QToolButton* sheet = button("Sheet");
    CTqDocumentImpl* activeDocument = ACTIVE_DOCUMENTIMPL();
    OdDbDatabase* drawing = activeDocument != nullptr ? activeDocument->GetDatabase() : nullptr;
    // isHidden reports only a widget's own state, so a button inside a hidden pair does not count
    // as hidden; the pair is therefore asked separately. Nobody sees the pair in that case, and
    // the work is saved.
    if (model->isHidden() || sheet->isHidden() || m_layoutPair->isHidden() || drawing == nullptr)
        return;
    const bool modelActive = modelLayoutActive(drawing);
    {
        // Checking either button with signals open would run OnMODELLAYOUTButton and send a
        // command to activate a layout.
        const QSignalBlocker blockModel(model);
        const QSignalBlocker blockSheet(sheet);
        model->setChecked(modelActive);
        sheet->setChecked(!modelActive);
    }
    // The geometry is taken once, one pixel lower in height, and applied again on every update, so
    // the button keeps its place and size when its text is set.
    if (m_sheetGeometry.isNull())
        m_sheetGeometry = sheet->geometry().adjusted(0, 0, 0, -1);
    sheet->setGeometry(m_sheetGeometry);
    if (modelActive)
    {
        // While the model layout is current, the Sheet button names the layout it would lead to,
        // found through the block of the paper space. When a sheet is current, its text and
        // tooltip are left as they are.
        OdDbObjectId paper = drawing->getPaperSpaceId();
        OdSmartPtr<OdDbBlockTableRecord> block =
            OdDbBlockTableRecord::cast(paper.isNull() ? nullptr : paper.openObject().get());
        if (block.isNull())
            return;
        OdDbObjectId layoutId = block->getLayoutId();
        OdSmartPtr<OdDbLayout> layout =
            OdDbLayout::cast(layoutId.isNull() ? nullptr : layoutId.openObject().get());
        sheet->setText(statusBarImplTr("Sheet"));
        if (!layout.isNull())
            sheet->setToolTip(QString::fromStdWString(layout->getLayoutName().c_str()));
    }
    model->setToolTip(statusBarImplTr("Model"));
    OdDbObjectId modelSpace = drawing->getModelSpaceId();
    OdSmartPtr<OdDbBlockTableRecord> modelBlock =
        OdDbBlockTableRecord::cast(modelSpace.isNull() ? nullptr : modelSpace.openObject().get());
    // OnMODELLAYOUTButton reads this handle when Model is clicked. Without a model block it is an
    // invalid variant, and the click then does nothing.
    m_modelLayoutId = modelBlock.isNull() ? QVariant() : handleOf(modelBlock->getLayoutId());
    if (m_rebuildMenu)
    {
        QMenu* old = sheet->menu();
        // The button gets the new menu before the old one is deleted, so it does not point to a
        // destroyed menu in between. QToolButton does not take ownership, which is why the old
        // menu is deleted here.
        sheet->setMenu(CreateLayoutsPopupMenu(sheet));
        delete old;
    }
    else if (sheet->menu() != nullptr)
    {
        // While OnSetCurrentLayout holds the rebuild off, the menu in use stays and only its check
        // marks move.
        NewMenuSelection(sheet->menu());
    }
}

// Returns a menu in every case, an empty one when there is no drawing or no layout dictionary, so
// callers need no null check. The entries carry handles that OnSetCurrentLayout turns back into
// layouts.
CTqMenu* CTqStatusBarImpl::CreateLayoutsPopupMenu(QWidget* parent)
{
    auto* menu = new CTqMenu(parent);
    CTqDocumentImpl* activeDocument = ACTIVE_DOCUMENTIMPL();
    OdDbDatabase* drawing = activeDocument != nullptr ? activeDocument->GetDatabase() : nullptr;
    if (drawing == nullptr)
        return menu;
    OdDbObjectId dictionaryId = drawing->getLayoutDictionaryId(false);
    OdSmartPtr<OdDbDictionary> dictionary =
        OdDbDictionary::cast(dictionaryId.isNull() ? nullptr : dictionaryId.openObject().get());
    if (dictionary.isNull())
        return menu;
    const OdDbObjectId modelSpace = drawing->getModelSpaceId();
    const OdDbObjectId paperSpace = drawing->getPaperSpaceId();
    const OdDbObjectId active = drawing->getActiveLayoutBTRId();
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictSorted); !it->done();
         it->next())
    {
        OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
        // The model layout has a button of its own and does not belong in the list of sheets.
        if (layout.isNull() || layout->getBlockTableRecordId() == modelSpace)
            continue;
        const QString name = QString::fromStdWString(layout->getLayoutName().c_str());
        auto* action = new QAction(name, parent);
        action->setToolTip(name);
        action->setData(handleOf(it->objectId()));
        action->setCheckable(true);
        action->setChecked(layout->getBlockTableRecordId() == active);
        connect(action, &QAction::triggered, this, &CTqStatusBarImpl::OnSetCurrentLayout);
        menu->addAction(action);
        // The menu's own action remembers the layout of the current paper space;
        // OnMODELLAYOUTButton goes there when the Sheet button itself is clicked.
        if (layout->getBlockTableRecordId() == paperSpace)
            menu->menuAction()->setData(handleOf(it->objectId()));
    }
    return menu;
}

void CTqStatusBarImpl::NewMenuSelection(QMenu* menu)
{
    CTqDocumentImpl* activeDocument = ACTIVE_DOCUMENTIMPL();
    OdDbDatabase* drawing = activeDocument != nullptr ? activeDocument->GetDatabase() : nullptr;
    if (drawing == nullptr || menu == nullptr)
        return;
    QString activeName;
    const OdDbObjectId activeId = drawing->findActiveLayout(false);
    if (OdSmartPtr<OdDbLayout> layout =
            OdDbLayout::cast(activeId.isNull() ? nullptr : activeId.openObject().get());
        !layout.isNull())
        activeName = QString::fromStdWString(layout->getLayoutName().c_str());
    for (QAction* action : menu->actions())
    {
        // Entries are matched by layout name, the same text that CreateLayoutsPopupMenu gave them.
        const bool current = action->text() == activeName;
        // An action that is not checkable ignores setChecked, so this has to come first.
        if (current)
            action->setCheckable(true);
        action->setChecked(current);
    }
}

void CTqStatusBarImpl::activateLayout(const OdString& name)
{
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    settings.m_bIgnoreWhiteSpace = true;
    settings.m_bHiddenCommandsNotAllowed = false;
    // Command, option and layout name go as separate items of the chain, each with its own type
    // number. The string behind name must stay alive until Send returns; both callers pass one
    // that does.
    Send(true, &settings,
         chain(-5002, -5002, 5005, L"_.SHEET_CONTROL", 5005, L"_ACTIVATE", 5005, name.c_str(),
               5000));
}

void CTqStatusBarImpl::OnMODELLAYOUTButton(bool)
{
    CTqDocumentImpl* activeDocument = ACTIVE_DOCUMENTIMPL();
    OdDbDatabase* drawing = activeDocument != nullptr ? activeDocument->GetDatabase() : nullptr;
    QVariant handle;
    // sender() is set only when a signal has called this slot; a direct call matches neither
    // button and does nothing. The checked state is ignored, so a click on an already checked
    // button also activates its layout.
    if (sender() == button("Model"))
        handle = m_modelLayoutId;
    else if (sender() == button("Sheet") && button("Sheet")->menu() != nullptr)
        handle = button("Sheet")->menu()->menuAction()->data();
    else
        return;
    OdSmartPtr<OdDbLayout> layout = layoutByHandle(drawing, handle);
    // The layout may have been erased since the handle was stored; then no command is sent.
    if (!layout.isNull())
        activateLayout(layout->getLayoutName());
}

void CTqStatusBarImpl::OnSetCurrentLayout()
{
    auto* action = qobject_cast<QAction*>(sender());
    CTqDocumentImpl* activeDocument = ACTIVE_DOCUMENTIMPL();
    OdDbDatabase* drawing = activeDocument != nullptr ? activeDocument->GetDatabase() : nullptr;
    OdSmartPtr<OdDbLayout> layout =
        action != nullptr ? layoutByHandle(drawing, action->data()) : OdSmartPtr<OdDbLayout>();
    if (layout.isNull() || layout->getLayoutName().isEmpty())
        return;
    // UpdateLayoutsButtons sets this tooltip only while the model layout is current, so the newly
    // chosen sheet has to be named here.
    button("Sheet")->setToolTip(QString::fromStdWString(layout->getLayoutName().c_str()));
    // The menu holding the triggered entry must outlive the send.
    m_rebuildMenu = false;
    activateLayout(layout->getLayoutName());
    m_rebuildMenu = true;
}

// ---- context menus ----

CTqMenu* CTqStatusBarImpl::CreateContextMenu(QWidget* widget)
{
    auto* menu = new CTqMenu(mainWidget());
    const auto add = [&](const char* text, bool enabled)
    {
        // Owned by the menu, which goes when it closes.
        auto* action = new QAction(statusBarImplTr(text), menu);
        action->setToolTip(statusBarImplTr(text));
        // The address travels as a plain number that says which widget the menu was opened for;
        // OnAction compares it with the bar's children before using it.
        action->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(widget)));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, &CTqStatusBarImpl::OnAction);
        menu->addAction(action);
    };
    CTqHostAppServices* services = TqHostServices();
    const QString name = widget->objectName();
    auto* toolButton = qobject_cast<QToolButton*>(widget);
    const bool checked = toolButton != nullptr && toolButton->isChecked();
    if (name == QLatin1String("SNAP"))
    {
        const short type = services != nullptr ? services->getSNAPTYPE() : 0;
        // The entry for the state already in force is disabled. With Snap on and type 0, just
        // Polar Snap On and Off can be chosen; with Snap off, both kinds can.
        add("Grid Snap On", !(checked && type == 0));
        add("Polar Snap On", !(checked && type == 1));
        add("Off", checked);
        menu->addSeparator();
        add("Settings...", true);
    }
    else if (name == QLatin1String("Model") || name == QLatin1String("Sheet"))
    {
        add("Display Sheet and Model Tabs", true);
    }
    else if (widget == m_right)
    {
        const short coords = services != nullptr ? services->getCOORDS() : 0;
        CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
        const bool inCommand = document != nullptr && document->IsInsideCommand();
        const bool basePoint = document != nullptr && document->GetTqUserIOImpl() != nullptr &&
                               document->GetTqUserIOImpl()->GetBasePoint() != nullptr;
        // A relative display needs a point to measure from, so it is offered only inside a command
        // that has a base point, and not when it is already set.
        add("Relative", inCommand && basePoint && coords != 2);
        add("Absolute", !((inCommand && coords != 1) || (!inCommand && coords == 0)));
        add("Off", coords != 0);
    }
    else
    {
        // Only the entry opposite to the current state is enabled; OnAction relies on this and
        // simply toggles the button.
        add("On", !checked);
        add("Off", checked);
        menu->addSeparator();
        // Ortho has no settings, and the table in OnAction has no macro for it.
        add("Settings...", name != QLatin1String("ORTHO"));
    }
    return menu;
}

void CTqStatusBarImpl::DisplayContextMenu(QPoint)
{
    auto* widget = qobject_cast<QWidget*>(sender());
    if (widget == nullptr)
        return;
    CTqMenu* menu = CreateContextMenu(widget);
    // popup returns at once while the menu is still open, so the menu cannot be deleted here and
    // has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

void CTqStatusBarImpl::toggleSnapType(const QString& text, QToolButton* snap)
{
    // Choosing a snap type also switches snapping on, and the toggle does that through
    // OnSNAPButton. Off is offered only while the button is checked, so this step is then skipped
    // and the last branch switches it off.
    if (!snap->isChecked())
        snap->toggle();
    CTqHostAppServices* services = TqHostServices();
    if (text == statusBarImplTr("Grid Snap On"))
    {
        if (services != nullptr)
            services->setSNAPTYPE(0);
    }
    else if (text == statusBarImplTr("Polar Snap On"))
    {
        if (services != nullptr)
            services->setSNAPTYPE(1);
    }
    else
    {
        snap->toggle();
    }
}

void CTqStatusBarImpl::OnAction()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    // Only a widget of this bar is taken from the action's data.
    QWidget* widget = nullptr;
    const quintptr address = action->data().value<qulonglong>();
    // The stored address is compared and not followed, because the widget may have been destroyed
    // since the menu opened. No match means that nothing happens.
    for (QWidget* child : findChildren<QWidget*>())
    {
        if (reinterpret_cast<quintptr>(child) == address)
            widget = child;
    }
    if (widget == nullptr)
        return;
    const QString text = action->text();
    const QString name = widget->objectName();
    if (auto* toolButton = qobject_cast<QToolButton*>(widget))
    {
        static const std::pair<const char*, const char*> settings[] = {
            {"SNAP", "^P'_+DRAFTINGOPTIONS 0 "},   {"GRID", "^P'_+DRAFTINGOPTIONS 1 "},
            {"POLAR", "^P'_+DRAFTINGOPTIONS 2 "},  {"ESNAP", "^P'_+DRAFTINGOPTIONS 3 "},
            {"ETRACK", "^P'_+DRAFTINGOPTIONS 4 "}, {"LWT", "^P'_LINEWEIGHT "},
        };
        if (text == statusBarImplTr("Settings..."))
        {
            for (const auto& [buttonName, macro] : settings)
            {
                // Names without a row in the table, such as ORTHO, send nothing.
                if (name == QLatin1String(buttonName))
                    sendMacro(macro);
            }
            return;
        }
        // The only entry in the menu of these two buttons asks for the layout tabs, so its text
        // need not be compared.
        if (name == QLatin1String("Model") || name == QLatin1String("Sheet"))
            setLayoutTabsShown();
        else if (name == QLatin1String("SNAP"))
            toggleSnapType(text, toolButton);
        else
            toolButton->toggle();
        return;
    }
    if (widget == m_right)
    {
        CTqHostAppServices* services = TqHostServices();
        if (services == nullptr)
            return;
        // The numbers are those RefreshCoords and the F6 key work with: 2 allows relative values,
        // 1 shows absolute ones and 0 is off.
        if (text == statusBarImplTr("Relative"))
            services->setCOORDS(2);
        else if (text == statusBarImplTr("Absolute"))
            services->setCOORDS(1);
        else if (text == statusBarImplTr("Off"))
            services->setCOORDS(0);
    }
}
