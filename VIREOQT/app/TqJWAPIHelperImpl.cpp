/*
 * Carries out assorted requests on drawings and the user interface by passing them to the
 * program's own document, history, font, layout, colour and selection classes. Callers hand in
 * general base types, which are cast to the program's implementations and checked before use. Some
 * methods belong together: the two for the fake document share m_tracker, SaveCurrentUCS pushes
 * the kind of record GetPreviousUCS reads, both shape queries walk the text styles through one
 * helper, and the colour picker's result goes through ApplyColorText.
 */
#include "app/TqJWAPIHelperImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqUCSHistory.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqCCSInfo.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqCommandsBase/CTqCommandSaveBase.h>
#include <TqCommandsBase/CTqLayoutControl.h>
#include <TqCommandsBase/CTqQtColorPicker.h>
#include <TqLISP/CTqLISP.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/GiFromDbTextStyle.h>
#include <OdDb/OdAbstractViewPE.h>
#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbTextStyleTable.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdShxFont.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QStringList>

#include <functional>

namespace
{
// Margin of a new layout viewport's view around what it shows.
constexpr double kJwapiHelperZoomMargin = 1.02;

// Null when the database is null or not one of the program's own, when it has no history object,
// or when nothing of the right type is kept under "CCS". Both callers turn that into a false
// result.
CTqUCSHistory* jwapiHelperUcsHistory(OdDbDatabase* database)
{
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database);
    CTqDatabaseHistoryImpl* history = drawing != nullptr ? drawing->GetDatabaseHistory() : nullptr;
    return history != nullptr ? dynamic_cast<CTqUCSHistory*>(history->Get(CTqString(L"CCS")))
                              : nullptr;
}

// Calls visit(style id, font) for every shape-file style of the drawing's text-style
// table in table order, skipping erased records and styles whose font does not load.
void jwapiHelperForEachShapeFont(OdDbDatabase* database,
                                 const std::function<void(const OdDbObjectId&, const OdShxFont&)>& visit)
{
    // The database must not be null here; both callers check it first.
    const OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject().get());
    if (table.isNull())
        return;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step())
    {
        const OdDbTextStyleTableRecordPtr record =
            OdDbTextStyleTableRecord::cast(it->getRecordId().openObject().get());
        if (record.isNull() || !record->isShapeFile())
            continue;
        // The record is converted to a drawing style first, because the path of the font file is
        // read from that.
        OdGiTextStyle style;
        giFromDbTextStyle(record.get(), style);
        // A new font for each record: the reference given to visit ends with this pass and must
        // not be kept.
        OdShxFont font;
        if (!font.load(style.fontFilePath()))
            continue;
        visit(record->objectId(), font);
    }
}

} // namespace

// The counterpart is DestroyFakeDocument, which takes the tracker off again and runs OnDestroy.
// The document's I/O object is given the address of this helper's own m_tracker, so the helper has
// to stay alive until then.
OdSmartPtr<OdRxObject> CTqJWAPIHelperImpl::CreateFakeDocument(int measurement)
{
    OdSmartPtr<CTqDocumentImpl> document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
    document->OnCreate();
    if (CTqUserIOImpl* io = document->GetTqUserIOImpl())
        io->SetDefaultTracker(&m_tracker);
    CTqHostAppServices* host = TqHostServices();
    if (auto* dbHost = dynamic_cast<OdDbHostAppServices*>(host))
    {
        // Any measurement other than kMetric gives an English drawing. Without host services of
        // the database kind the document is returned with no database attached.
        document->AttachDatabase(dbHost->createDatabase(
            true, measurement == OdDb::kMetric ? OdDb::kMetric : OdDb::kEnglish));
    }
    // The returned smart pointer takes its own reference, so the document survives the end of the
    // local one.
    return OdSmartPtr<OdRxObject>(static_cast<OdRxObject*>(document.get()));
}

void CTqJWAPIHelperImpl::DestroyFakeDocument(CTqDocument* document)
{
    // A null pointer or a document of another class is ignored.
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    // The tracker is taken off before OnDestroy, while the document still has its I/O object to
    // ask. The caller's smart pointer is not touched by any of this.
    if (CTqUserIOImpl* io = impl->GetTqUserIOImpl())
        io->RemoveTracker(&m_tracker);
    impl->OnDestroy();
}

bool CTqJWAPIHelperImpl::SaveCurrentUCS(OdDbDatabase* database)
{
    CTqUCSHistory* history = jwapiHelperUcsHistory(database);
    if (history == nullptr)
        return false;
    // The record is filled from the database as it is now, so this has to be called before the UCS
    // is changed for the old one to be kept.
    CTqCCSInfo record;
    record.Init(database);
    history->Push(record);
    return true;
}

bool CTqJWAPIHelperImpl::GetPreviousUCS(OdDbDatabase* database, OdGeMatrix3d& matrix,
                                        OdDbObjectId& namedUcsId, int& orthographicView)
{
    // The results are written only after the three checks, so the caller's values stay as they
    // were when this returns false. The record is read from the top of the history and not removed
    // here.
    CTqUCSHistory* history = jwapiHelperUcsHistory(database);
    if (history == nullptr || history->IsEmpty())
        return false;
    const auto* record = dynamic_cast<const CTqCCSInfo*>(history->Top());
    if (record == nullptr)
        return false;
    namedUcsId = record->GetNamedCCS();
    orthographicView = record->GetOrthoView();
    if (!namedUcsId.isNull() && orthographicView != 0)
    {
        // The Z axis is computed as X cross Y: (1,0,0) and (0,1,0) give (0,0,1).
        matrix.setCoordSystem(record->GetOrigin(), record->GetXAxis(), record->GetYAxis(),
                              record->GetXAxis().crossProduct(record->GetYAxis()));
    }
    else
        matrix.setToIdentity();
    return true;
}

bool CTqJWAPIHelperImpl::GetShapeDefinition(const CTqString& shapeName, OdDbDatabase* database,
                                            OdDbObjectId* textStyleId, unsigned short* shapeNumber)
{
    OdDbObjectId foundStyle;
    unsigned short foundNumber = 0;
    if (database != nullptr)
    {
        // Every style is searched: the last one in table order holding the shape wins.
        jwapiHelperForEachShapeFont(
            database,
            [&](const OdDbObjectId& styleId, const OdShxFont& font)
            {
                // The return leaves this font only. Within one font the first matching code
                // counts, while a match in a later style replaces an earlier one: a shape found as
                // 130 in the first style and as 135 in the third yields the third style and 135.
                for (OdUInt16 code : font.getAvailableChars())
                {
                    if (shapeName.compareNoCase(CTqString(font.getShapeName(code))) == 0)
                    {
                        foundStyle = styleId;
                        foundNumber = code;
                        return;
                    }
                }
            });
    }
    // Both results are written even when nothing was found, as a null id and 0. Either pointer may
    // be null when the caller does not need that value.
    if (textStyleId != nullptr)
        *textStyleId = foundStyle;
    if (shapeNumber != nullptr)
        *shapeNumber = foundNumber;
    return !foundStyle.isNull();
}

bool CTqJWAPIHelperImpl::IsShapeFile(const CTqString& fileName)
{
    return CTqUtils::IsShapeFile(fileName);
}

bool CTqJWAPIHelperImpl::GetAvailableShapes(OdDbDatabase* database, std::vector<CTqString>* names)
{
    // Cleared before the database is checked, so the caller never keeps names from an earlier
    // call, even when this returns false.
    if (names != nullptr)
        names->clear();
    if (database == nullptr)
        return false;
    jwapiHelperForEachShapeFont(database,
                                [names](const OdDbObjectId&, const OdShxFont& font)
                                {
                                    if (names == nullptr)
                                        return;
                                    // Names are appended font by font without a check for
                                    // duplicates: a shape name that occurs in two styles is listed
                                    // twice.
                                    for (OdUInt16 code : font.getAvailableChars())
                                        names->emplace_back(font.getShapeName(code));
                                });
    // True says that there was a database to search, not that it held shapes; the list may be
    // empty.
    return true;
}

void CTqJWAPIHelperImpl::GetLISPFuncName(CTqDocument* document, CTqString& name)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    CTqLISP* engine = impl != nullptr ? impl->GetTqLISP() : nullptr;
    // Without a LISP engine the name keeps the value the caller gave it.
    if (engine != nullptr)
        name = engine->GetFunctionName();
}

void CTqJWAPIHelperImpl::FixEmptyLayouts(const OdArray<OdDbObjectId>& layoutIds,
                                         OdDbDatabase* database)
{
    if (auto* host = dynamic_cast<OdDbHostAppServices*>(
            GetTqSystemServices() != nullptr ? GetTqSystemServices()->GetHostAppServices()
                                             : nullptr))
        host->plotSettingsValidator();
    const unsigned int count = layoutIds.size();
    for (unsigned int i = 0; i < count; ++i)
    {
        // An id that cannot be opened or is no layout is skipped, and the remaining layouts are
        // still handled.
        const OdDbLayoutPtr layout = OdDbLayout::cast(layoutIds[i].openObject(OdDb::kForWrite).get());
        if (layout.isNull())
            continue;
        // The layout is passed on by name together with the database, so the ids must come from
        // that same database. A null id means there is no viewport to zoom for this layout.
        const OdDbObjectId viewportId = CTqLayoutControl::FixEmptyLayout(
            CTqString(layout->getLayoutName()), database, false, nullptr);
        if (viewportId.isNull())
            continue;
        const OdSmartPtr<OdDbViewport> viewport =
            OdDbViewport::cast(viewportId.openObject(OdDb::kForWrite).get());
        // The zoom comes from the view extension of the viewport's class; the result is null when
        // the viewport could not be opened, and the view then stays as it is.
        const OdSmartPtr<OdAbstractViewPE> view = OdAbstractViewPE::cast(viewport.get());
        if (!view.isNull())
            view->zoomExtents(viewport.get(), nullptr, kJwapiHelperZoomMargin);
    }
}

void CTqJWAPIHelperImpl::GetDefaultSaveAsData(int& fileType, int& dwgVersion)
{
    // Nothing is saved: the record only serves to let the save command's own code choose type and
    // version, so both results agree with what that code picks for the same filter index.
    const OdSmartPtr<CTqFileData> data = CTqFileData::Create(CTqString(L""));
    data->SetSaveAs(false);
    CTqSystemServices* services = GetTqSystemServices();
    const CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    // Filter index 0 stands in when there are no host services to ask.
    const int filterIndex = host != nullptr ? host->getSAVEFILTERINDEX() : 0;
    CTqCommandSaveBase::GetFileData(0, filterIndex, -1, data.get());
    fileType = data->GetFileType();
    dwgVersion = data->GetDwgVersion();
}

QDialog* CTqJWAPIHelperImpl::CreateColorPicker(bool first, bool second)
{
    CTqMainWindowImpl* window = TqMainWindow();
    // The start colour is set up as a direct RGB value, not as an index or as ByLayer.
    OdCmColor black(OdCmEntityColor::kByColor);
    black.setRGB(0, 0, 0);
    // The last argument is the negation of second: true here reaches the picker as false. Without
    // a main window the dialog gets no parent that could delete it.
    return new CTqQtColorPicker(window != nullptr ? window->GetQWidget() : nullptr, black, first,
                                !second);
}

void CTqJWAPIHelperImpl::ApplyColorText(const CTqString& text, OdCmColor& color)
{
    // Four forms are understood: "ByLayer", "ByBlock", a colour index such as "7", and three parts
    // such as "255,128,0". The two words must match in letter case too. Text of any other form
    // leaves the colour unchanged.
    const QString value = text.toQString();
    if (value == QLatin1String("ByLayer"))
        color.setColorMethod(OdCmEntityColor::kByLayer);
    else if (value == QLatin1String("ByBlock"))
        color.setColorMethod(OdCmEntityColor::kByBlock);
    else if (value.size() <= 3)
    {
        // A short text that is no number ("1,2") names no colour.
        bool number = false;
        const int index = value.toInt(&number);
        if (!number)
            return;
        // At most three characters limit the index to -99 to 999, so the two casts keep its value.
        color.setColorMethod(OdCmEntityColor::kByACI);
        color.setColorIndex(static_cast<OdInt16>(static_cast<OdUInt16>(index)));
    }
    else if (value.count(QLatin1Char(',')) == 2)
    {
        const QStringList parts = value.split(QLatin1Char(','));
        color.setColorMethod(OdCmEntityColor::kByColor);
        // Blanks around a part are allowed, as in "255, 128, 0". A part that is no number counts
        // as 0, and the cast keeps the low eight bits, so 300 becomes 44.
        color.setRGB(static_cast<OdUInt8>(parts[0].trimmed().toInt()),
                     static_cast<OdUInt8>(parts[1].trimmed().toInt()),
                     static_cast<OdUInt8>(parts[2].trimmed().toInt()));
    }
}

void CTqJWAPIHelperImpl::getColorPickerColor(QDialog* dialog, OdCmColor& color)
{
    // The picker reports its colour as text, hence the detour through ApplyColorText. For a dialog
    // of another class the colour stays as passed in.
    if (const auto* picker = qobject_cast<CTqQtColorPicker*>(dialog))
        ApplyColorText(picker->getColor(), color);
}

void CTqJWAPIHelperImpl::setColorPickerColor(QDialog* dialog, const OdCmColor& color)
{
    if (auto* picker = qobject_cast<CTqQtColorPicker*>(dialog))
        picker->setColor(color);
}

void CTqJWAPIHelperImpl::SetVisibleOnStartup(QWidget* widget)
{
    auto* dock = dynamic_cast<CTqDockWidgetImpl*>(widget);
    if (dock == nullptr)
        return;
    // Takes effect only during start-up: once the main window reports that it is initialized, the
    // dock window is left alone. A main window that does not exist yet counts as start-up.
    const CTqMainWindowImpl* window = TqMainWindow();
    if (window != nullptr && window->GetInitialized())
        return;
    dock->SetForceVisible(true);
}

int CTqJWAPIHelperImpl::DoPaperSpaceSelection(CTqSelectionSet& selectionSet,
                                              const CTqString& prompt, const ksx_resbufW* filter,
                                              const OdArray<OdGePoint3d>& points,
                                              const std::vector<CTqTracker*>& trackers, int flags)
{
    auto* document = ACTIVE_DOCUMENTIMPL();
    CTqUserIOImpl* io = document != nullptr ? document->GetTqUserIOImpl() : nullptr;
    // With no active document nothing is asked and the selection set stays untouched, yet the
    // result is kOk, so a caller has to look at the set itself.
    if (io == nullptr)
        return tqres::kOk;
    // Only the first point is used. With no points pick is a mere placeholder, and pointGiven
    // tells DoNentsel which case it is.
    OdGePoint3d pick = points.isEmpty() ? OdGePoint3d() : points[0];
    const int pointGiven = points.isEmpty() ? 0 : 1;
    OdGeMatrix3d transform;
    OdArray<OdDbObjectId> containers;
    // A copy, because DoNentsel takes a pointer to a list it may change while the parameter is
    // const. The transform and the containers it fills in are dropped at the end.
    std::vector<CTqTracker*> trackerList = trackers;
    int result = io->DoNentsel(prompt, &selectionSet, filter, pick, pointGiven, transform,
                               containers, 0, flags, &trackerList);
    CTqSelectionSetImpl* set = ss_impl(&selectionSet);
    // A pick that hit something directly stands as it is; the search below is only for an empty
    // set.
    if (set == nullptr || !set->IsEmpty())
        return result;
    // A pick through a layout viewport selects inside it: the first viewport's
    // selection that holds objects stands for the pick.
    for (const OdSmartPtr<CTqSelectionSet>& inner : set->GetPaperSpaceSelections())
    {
        const CTqSelectionSetImpl* innerSet = ss_impl(inner.get());
        if (innerSet == nullptr || innerSet->IsEmpty())
            continue;
        set->Clear();
        for (const OdDbObjectId& id : innerSet->GetIdArray())
            set->Append(id, false);
        // The empty outer set may have come with another code; now that objects stand in it, the
        // pick counts as successful.
        result = tqres::kOk;
        break;
    }
    return result;
}

void CTqJWAPIHelperImpl::UpdateLayoutTabs(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr)
        return;
    // Window and status bar are refreshed independently: a document without a window still gets
    // its status bar buttons updated, and a missing main window or status bar does not hold back
    // the tabs.
    if (CTqDocumentWindow* window = impl->GetTqDocumentWindow())
        window->UpdateLayoutTabs();
    CTqMainWindowImpl* main = TqMainWindow();
    if (main != nullptr && main->GetStatusBarImpl() != nullptr)
        main->GetStatusBarImpl()->UpdateButtons(document);
}
