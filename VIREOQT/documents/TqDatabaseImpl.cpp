/*
 * Extends the CAD library's drawing database with file data, undo naming, time counters, layer and
 * layout switching, and system variables worked out from the live document. The header setters
 * write the old value as a coded partial undo record before they change anything. The library
 * hands such records back to applyPartialUndo, which passes program codes to ReplayProgramRecord,
 * and from there to a setter or to one of the marker and reference-edit replays. Those replays
 * write the opposite record as they run, which is what makes redo possible. Getters for command
 * state, format version and views reach the document through document() and return a neutral value
 * when there is none.
 */
#include "documents/TqDatabaseImpl.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqWorkingSelectionSet.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "sysvars/TqVariableImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqHistoryStack.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqLayout.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqRefEditSettings.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryVar.h>
#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/TqDbExtension.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRound.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

ODDB_DEFINE_MEMBERS(CTqDatabaseImpl, OdDbDatabase, "")

namespace
{
// Code of the group marker that names an undo record.
constexpr OdInt16 kUndoMarkerCode = 4097;
// Codes below this one belong to the CAD library's own records.
constexpr int kFirstProgramCode = 4096;
// These three codes carry several fields each, so they cannot go through the one-value table of
// undoReplays and have replay methods of their own. Writer and reader must agree on the order of
// the fields.
constexpr OdInt16 kRefEditStateCode = 4590;
constexpr OdInt16 kRefEditWorkingSetCode = 4591;
constexpr OdInt16 kRefEditTranslationCode = 4592;
// UNDOCTL bits: recording on, view changes folded into one record, group open.
constexpr short kUndoctlOn = 1;
constexpr short kUndoctlGroupOpen = 8;
constexpr short kUndoctlMergeViews = 16;
// CMDACTIVE bits.
constexpr short kCmdActiveCommand = 1;
constexpr short kCmdActiveTransparent = 2;
constexpr short kCmdActiveScript = 4;
constexpr short kCmdActiveDialog = 8;
constexpr short kCmdActiveLisp = 32;
// Transparency methods in the top byte of CETRANSPARENCY.
constexpr int kTransparencyByBlock = 0x01;
constexpr int kTransparencyByAlpha = 0x02;
constexpr const wchar_t* kHpTransparencyKey = L"HPTRANSPARENCY";

// Universal time, like the kInitUniversalTime stamps kept in m_timerStart. Mixing in local time
// would shift each difference by the time zone.
OdTimeStamp now()
{
    return OdTimeStamp(OdTimeStamp::kInitUniversalTime);
}

// Compares the day first and the milliseconds only within the same day. Equal stamps give false.
bool later(const OdTimeStamp& a, const OdTimeStamp& b)
{
    return a.julianDay() != b.julianDay() ? a.julianDay() > b.julianDay()
                                          : a.msecsPastMidnight() > b.msecsPastMidnight();
}

// Old value of a header setter, written only while the drawing records undo.
template <class T> void DoUndoRecordValue(OdDbDatabase* db, const T& value, OdInt16 code)
{
    TqVariableDetail::writeUndo(db, code, value);
}

// The undo replay of one variable or header record: the code's setter with the
// recorded old value, which records the reverse change in turn.
using UndoReplay = std::function<void(CTqDatabaseImpl*, const CTqResBufVariant&)>;

// Built once, on first use, and shared by all drawings, so the entries take the drawing as an
// argument instead of capturing it.
const std::map<int, UndoReplay>& undoReplays()
{
    static const std::map<int, UndoReplay> table = []
    {
        std::map<int, UndoReplay> replays;
// The local value converts the variant to the variable's own type before the setter sees it. The
// setter then goes through the drawing's normal path, undo record included.
#define TQ_REPLAY_Drawing(id, name, type, readOnly)                                                \
    replays[id] = [](CTqDatabaseImpl* db, const CTqResBufVariant& old)                             \
    {                                                                                              \
        const type value = old;                                                                    \
        db->set##name(value);                                                                      \
    };
// The CAD library keeps the read-only ones of its variables and the program never
// records them: a record under such a code changes nothing.
#define TQ_REPLAY_TakenOver(id, name, type, readOnly)                                              \
    if (!(readOnly))                                                                               \
    {                                                                                              \
        TQ_REPLAY_Drawing(id, name, type, readOnly)                                                \
    }
// Expands to nothing, so such a variable gets no entry and a record under its code ends at the
// lookup in ReplayProgramRecord.
#define TQ_REPLAY_MenuName(id, name, type, readOnly)
// These values belong to the application, so the drawing argument is ignored. Without host
// services the recorded value is dropped.
#define TQ_REPLAY_App(id, name, type, readOnly)                                                    \
    replays[id] = [](CTqDatabaseImpl*, const CTqResBufVariant& old)                                \
    {                                                                                              \
        const type value = old;                                                                    \
        if (CTqHostAppServices* host = TqHostServices())                                           \
            host->set##name(value);                                                                \
    };
// The CAD library's registry variables live in the host services like the
// application-wide ones, so their records replay through the same host setters.
#define TQ_REPLAY_Registry(id, name, type, readOnly) TQ_REPLAY_App(id, name, type, readOnly)
// The kind column of the definition list is pasted into the macro name, so a row of kind App
// expands through TQ_REPLAY_App. A new kind in the list needs a TQ_REPLAY_ macro here or the file
// does not compile.
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_REPLAY_##kind(id, name, type, readOnly)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_REPLAY_Drawing
#undef TQ_REPLAY_TakenOver
#undef TQ_REPLAY_MenuName
#undef TQ_REPLAY_App
#undef TQ_REPLAY_Registry
// Header values are not in the definition list, so their codes are given by hand.
#define TQ_REPLAY_HEADER(code, name, type)                                                         \
    replays[code] = [](CTqDatabaseImpl* db, const CTqResBufVariant& old)                           \
    {                                                                                              \
        const type value = old;                                                                    \
        db->set##name(value);                                                                      \
    };
        // Each code must equal the one its setter writes below: 4504 is written by setUCSORG and
        // replayed by setUCSORG. A mismatch would feed an old value to the wrong setter.
        TQ_REPLAY_HEADER(4504, UCSORG, OdGePoint3d)
        TQ_REPLAY_HEADER(4505, UCSXDIR, OdGeVector3d)
        TQ_REPLAY_HEADER(4506, UCSYDIR, OdGeVector3d)
        TQ_REPLAY_HEADER(4581, DWGCODEPAGE, OdCodePageId)
        TQ_REPLAY_HEADER(4582, TDUCREATE, OdDbDate)
        TQ_REPLAY_HEADER(4583, TDUUPDATE, OdDbDate)
        TQ_REPLAY_HEADER(4584, TDINDWG, OdDbDate)
        TQ_REPLAY_HEADER(4585, TDUSRTIMER, OdDbDate)
        TQ_REPLAY_HEADER(4586, PSTYLEMODE, bool)
        TQ_REPLAY_HEADER(4587, PUCSORG, OdGePoint3d)
        TQ_REPLAY_HEADER(4588, PUCSXDIR, OdGeVector3d)
        TQ_REPLAY_HEADER(4589, PUCSYDIR, OdGeVector3d)
#undef TQ_REPLAY_HEADER
        return replays;
    }();
    return table;
}
} // namespace

// Matches anywhere in the name, so a prefix or suffix around PAN does not matter. INTELLI3DMOUSE
// counts as both a pan and a zoom, because one such movement can do both.
bool IsPanCommand(const CTqString& name)
{
    return name.find(CTqString(L"PAN")) >= 0 || name.find(CTqString(L"INTELLI3DMOUSE")) >= 0;
}

bool IsZoomCommand(const CTqString& name)
{
    return name.find(CTqString(L"INTELLIZOOM")) >= 0 ||
           name.find(CTqString(L"INTELLI3DMOUSE")) >= 0;
}

bool IsViewCommand(const CTqString& name)
{
    return IsZoomCommand(name) || IsPanCommand(name);
}

// The formatter, the erased-object list and the history each receive this drawing while it is
// still being built. The timer goes through odDbSetTDUSRTIMER and not through setTDUSRTIMER, which
// would try to record undo for a drawing that has only just begun.
CTqDatabaseImpl::CTqDatabaseImpl()
    : m_pUnitsFormatter(std::make_unique<CTqUnitsFormatter>()),
      m_pFileData(CTqFileData::Create(CTqString(L""))), m_lastUndoName(L"")
{
    m_pUnitsFormatter->SetDatabase(this);
    m_pGsModel.reset(CreateModel(this));
    CTqVariableImpl::SetVariablesDefault(this);
    const OdDbDate started(OdDbDate::kInitUniversalTime);
    odDbSetTDUSRTIMER(this, started);
    m_timerStart = started;
    m_timerElapsed = OdTimeStamp(OdTimeStamp::kInitZero);
    m_pRecentlyErased = std::make_unique<CTqRecentlyErasedImpl>();
    m_pRecentlyErased->SetDatabase(this);
    m_pHistory = std::make_unique<CTqDatabaseHistoryImpl>(this);
}

CTqDatabaseImpl::~CTqDatabaseImpl()
{
    // Both remove themselves from this drawing's reactors: they go while it is alive.
    m_pRecentlyErased.reset();
    m_pHistory.reset();
    // The model is told to let go of the drawing before the pointer to it is given up, while the
    // drawing can still be used.
    m_pGsModel->ReleaseDatabase(this);
    m_pGsModel.reset();
    // The descriptor is released whatever the read-only flag says: a lock is only
    // ever taken on a writable drawing, and an open descriptor would outlive it.
    LockFile(false);
}

bool CTqDatabaseImpl::LockFile(bool lock)
{
    return m_pFileData->Lock(lock);
}

// The name in the file data wins. The library's own name serves while the file data has none.
OdString CTqDatabaseImpl::getFilename() const
{
    const CTqString name = m_pFileData->GetFileName();
    if (!name.empty())
        return name;
    return OdDbDatabase::getFilename();
}

// Blocks are not counted: blocking an id twice and unblocking it once leaves it free to be purged.
// The result is the same constant in both directions and says nothing about whether the id was
// held before.
int CTqDatabaseImpl::BlockPurge(const OdDbObjectId& id, bool block)
{
    if (block)
        m_blockedPurge.insert(id);
    else
        m_blockedPurge.erase(id);
    return kBlockPurgeResult;
}

CTqDocument* CTqDatabaseImpl::document() const
{
    CTqDocumentManager* manager = TqDocumentManager();
    return manager != nullptr ? manager->GetTqDocument(this) : nullptr;
}

// The null test matters because document() is also null for a drawing without a document.
// Comparing the two alone would call such a drawing active whenever no document is.
bool CTqDatabaseImpl::isActiveDatabase() const
{
    CTqDocument* active = ACTIVE_DOCUMENT();
    return active != nullptr && active == document();
}

// The first argument of assertWriteEnabled turns off the library's automatic undo copy, since the
// record is written by hand. The class address comes first because the library uses it to choose
// the class passed to applyPartialUndo. The rest is code, name and direction, read back in that
// order by ReplayUndoMarker. Without an undo filer nothing is being recorded and nothing is
// written.
void CTqDatabaseImpl::writeUndoMarker(const CTqString& name, bool undo)
{
    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* filer = undoFiler())
    {
        filer->wrAddress(OdDbDatabase::desc());
        filer->wrInt16(kUndoMarkerCode);
        filer->wrString(name);
        filer->wrBool(undo);
    }
}

// With UNDOCTL bit 16 set, a view command that follows a view command joins the record already
// open. INTELLIZOOM, then PAN, then LINE gives one record holding two markers, and a second record
// for LINE. With the bit clear each command starts its own record.
void CTqDatabaseImpl::StartUndoRecord(const CTqString& name)
{
    const short undoctl = getUNDOCTL();
    if ((undoctl & kUndoctlMergeViews) != 0 && IsViewCommand(name) && IsViewCommand(m_lastUndoName))
    {
        // Zoom after zoom adds no marker at all, so a long run of wheel steps is named once. A pan
        // after a zoom, or a pan after a pan, still adds its name.
        if (IsZoomCommand(name) && IsZoomCommand(m_lastUndoName))
            return;
        writeUndoMarker(name, true);
        m_lastUndoName = name;
        return;
    }
    startUndoRecord();
    writeUndoMarker(name, true);
    m_lastUndoName = name;
}

// Adds the running session to the stored total. The session counts from the later of the last
// update and m_timerStart, so time already in the total is not added twice. With 2 hours stored,
// an update at 10:00, a timer start at 10:30 and a present time of 11:00, the result is 2 hours 30
// minutes. A drawing that is not active reports zero.
OdDbDate CTqDatabaseImpl::getTDINDWG() const
{
    if (!isActiveDatabase())
        return OdDbDate(OdDbDate::kInitZero);
    OdTimeStamp elapsed = now();
    const OdTimeStamp updated = getTDUUPDATE();
    elapsed -= later(updated, m_timerStart) ? updated : m_timerStart;
    OdTimeStamp total = OdDbDatabase::getTDINDWG();
    total += elapsed;
    return total;
}

OdDbDate CTqDatabaseImpl::getTDUSRTIMER() const
{
    if (!isActiveDatabase())
        return OdDbDate(OdDbDate::kInitZero);
    return OdDbDatabase::getTDUSRTIMER();
}

void CTqDatabaseImpl::setTDINDWG(const OdDbDate& value)
{
    DoUndoRecordValue(this, getTDINDWG(), 4584);
    odDbSetTDINDWG(this, value);
}

// Setting the timer also restarts the stopwatch kept in m_timerStart and m_timerElapsed. The old
// value has to be recorded first, while the getter can still read it.
void CTqDatabaseImpl::setTDUSRTIMER(const OdDbDate& value)
{
    DoUndoRecordValue(this, getTDUSRTIMER(), 4585);
    odDbSetTDUSRTIMER(this, value);
    m_timerStart = value;
    m_timerElapsed = OdTimeStamp(OdTimeStamp::kInitZero);
}

// Switching off stores the time run so far. Switching on moves the start back by that amount, so a
// pause is left out of the count. After 5 minutes of running, a restart at 12:00 puts the start at
// 11:55, and at 12:10 getElapsedTime gives 15 minutes.
void CTqDatabaseImpl::setUSRTIMER(const bool& on)
{
    OdDbDatabase::setUSRTIMER(on);
    if (on)
    {
        const OdDbDate started(OdDbDate::kInitUniversalTime);
        odDbSetTDUSRTIMER(this, started);
        OdTimeStamp start = started;
        start -= m_timerElapsed;
        m_timerStart = start;
    }
    else
    {
        OdTimeStamp elapsed = now();
        elapsed -= m_timerStart;
        m_timerElapsed = elapsed;
    }
}

// Starts the stopwatch from zero for the active drawing and leaves any other untouched. It
// bypasses setTDUSRTIMER, so no record with code 4585 is written for it.
void CTqDatabaseImpl::ResetTime()
{
    if (!isActiveDatabase())
        return;
    const OdDbDate started(OdDbDate::kInitUniversalTime);
    odDbSetTDUSRTIMER(this, started);
    m_timerStart = started;
    m_timerElapsed = OdTimeStamp(OdTimeStamp::kInitZero);
}

// While the timer is on, the stored time is refreshed from the clock at each call. While it is
// off, the value frozen by setUSRTIMER is returned.
OdTimeStamp CTqDatabaseImpl::getElapsedTime()
{
    if (getUSRTIMER())
    {
        OdTimeStamp elapsed = now();
        elapsed -= m_timerStart;
        m_timerElapsed = elapsed;
    }
    return m_timerElapsed;
}

// The getter must run before the library's setter, or the record would hold the new value and undo
// would change nothing. The odDbSet function changes the header value directly. Since the replay
// table calls these same setters, undoing a value records the way back for redo.
#define TQ_HEADER_SETTER(name, type, code)                                                         \
    void CTqDatabaseImpl::set##name(const type& value)                                             \
    {                                                                                              \
        DoUndoRecordValue(this, get##name(), code);                                                \
        odDbSet##name(this, value);                                                                \
    }
// Codes are stored in undo records and looked up in undoReplays, so a setter added here needs a
// matching TQ_REPLAY_HEADER row. Without one, its undo record is skipped.
TQ_HEADER_SETTER(UCSORG, OdGePoint3d, 4504)
TQ_HEADER_SETTER(UCSXDIR, OdGeVector3d, 4505)
TQ_HEADER_SETTER(UCSYDIR, OdGeVector3d, 4506)
TQ_HEADER_SETTER(DWGCODEPAGE, OdCodePageId, 4581)
TQ_HEADER_SETTER(TDUCREATE, OdDbDate, 4582)
TQ_HEADER_SETTER(TDUUPDATE, OdDbDate, 4583)
TQ_HEADER_SETTER(PSTYLEMODE, bool, 4586)
TQ_HEADER_SETTER(PUCSORG, OdGePoint3d, 4587)
TQ_HEADER_SETTER(PUCSXDIR, OdGeVector3d, 4588)
TQ_HEADER_SETTER(PUCSYDIR, OdGeVector3d, 4589)
#undef TQ_HEADER_SETTER

void CTqDatabaseImpl::setCLAYER(const OdDbObjectId& requested)
{
    // An id that opens as a layer is used as asked unless it is frozen. An id that does not, while
    // no layer is current, is replaced by one from the layer table. An id that does not, while a
    // layer is current, goes unchanged to the library's setter at the end.
    const OdDbObjectId current = getCLAYER();
    OdDbObjectId layerId = requested;
    OdDbLayerTableRecordPtr layer =
        OdDbLayerTableRecord::cast(requested.openObject(OdDb::kForWrite).get());
    if (layer.isNull() && current.isNull())
    {
        // The search only reads; the chosen record alone is opened for write, so
        // looking for a layer neither dirties the drawing nor records undo.
        layerId = OdDbObjectId();
        OdDbLayerTablePtr table =
            OdDbLayerTable::cast(getLayerTableId().openObject(OdDb::kForRead).get());
        if (!table.isNull())
        {
            OdDbObjectId firstLayer;
            for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
            {
                OdDbLayerTableRecordPtr candidate =
                    OdDbLayerTableRecord::cast(it->getRecordId().openObject().get());
                if (candidate.isNull())
                    continue;
                // Remembers the first readable layer as a fallback in case every layer turns out
                // to be frozen.
                if (firstLayer.isNull())
                    firstLayer = it->getRecordId();
                if (!candidate->isFrozen())
                {
                    layerId = it->getRecordId();
                    break;
                }
            }
            if (layerId.isNull())
                layerId = firstLayer;
        }
        layer = OdDbLayerTableRecord::cast(layerId.openObject(OdDb::kForWrite).get());
        // Reached when the search found nothing but frozen layers. The drawing has no current
        // layer at all here, so the first one is thawed instead of refused, and the frozen test
        // below no longer applies to it.
        if (!layer.isNull() && layer->isFrozen())
            layer->setIsFrozen(false);
    }
    // A frozen layer is refused with a message when the drawing already has a current one to keep.
    // It is thawed when there is none, or when _UNISOLATELAYER is running, since that command has
    // to make such a layer current again. Without an active document this step is skipped.
    if (!layer.isNull() && layer->isFrozen())
    {
        if (CTqDocument* active = ACTIVE_DOCUMENT())
        {
            CTqCommandContext* context = active->GetTqCommandContext();
            const CTqString command =
                context != nullptr ? context->GetActiveCommandName() : CTqString(L"");
            if (!current.isNull() && command != CTqString(L"_UNISOLATELAYER"))
            {
                if (CTqSystemServices* services = GetTqSystemServices())
                    services->WriteLine(CTqString(QCoreApplication::translate(
                        "CTqDatabase", "Cannot set CLAYER to that value.")));
                return;
            }
            layer->setIsFrozen(false);
        }
    }
    // Closes the record before the library's setter runs, so that setter does not find the layer
    // still open for write.
    layer.release();
    OdDbDatabase::setCLAYER(layerId);
}

void CTqDatabaseImpl::setTILEMODE(const bool& on)
{
    // This is the nested call made from inside setCurrentLayout below. Passing it straight to the
    // library ends the recursion; looking up the layout again would start a second switch.
    if (m_switchingLayout)
    {
        OdDbDatabase::setTILEMODE(on);
        return;
    }
    if (getTILEMODE() == on)
        return;
    // Tile mode on means the model space layout, off means the layout of the paper space block. If
    // the block or its layout cannot be opened, the mode stays as it was.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(
        (on ? getModelSpaceId() : getPaperSpaceId()).openObject(OdDb::kForRead).get());
    if (block.isNull())
        return;
    OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject().get());
    if (layout.isNull())
        return;
    const OdString name = layout->getLayoutName();
    // The name is copied out and both objects are closed before the switch, which may need to open
    // them itself.
    block.release();
    layout.release();
    // Activating the layout is what changes TILEMODE; the CAD library's own setter
    // runs from inside that switch.
    m_switchingLayout = true;
    try
    {
        setCurrentLayout(name);
    }
    catch (...)
    {
        // The flag must be cleared on failure too. Left set, it would send later calls straight to
        // the library's setter without activating a layout.
        m_switchingLayout = false;
        throw;
    }
    m_switchingLayout = false;
}

// Gives the last part of the path with its extension: C:/Work/Plan.dwg gives Plan.dwg.
OdString CTqDatabaseImpl::getDWGNAME() const
{
    return CTqString(QFileInfo(m_pFileData->GetFileName().toQString()).fileName());
}

// The result ends in a separator, so a file name can be appended directly: on Windows
// C:/Work/Plan.dwg gives C:\Work\. It is empty when neither the drawing nor the current profile
// supplies a folder that exists.
OdString CTqDatabaseImpl::getDWGPREFIX() const
{
    QString folder;
    // canonicalPath gives an empty string when the file does not exist, so a titled drawing whose
    // file has gone also falls through to the drawings folder.
    if (m_titled)
        folder = QFileInfo(m_pFileData->GetFileName().toQString()).canonicalPath();
    if (folder.isEmpty())
    {
        // A drawing without a folder of its own lies, for now, in the drawings folder.
        CTqSystemServices* services = GetTqSystemServices();
        CTqProfileManager* profiles =
            services != nullptr ? services->GetTqProfileManager() : nullptr;
        CTqProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
        CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
        const CTqSystemFiles::PathList drawings =
            files != nullptr ? files->GetDrawingsPath() : CTqSystemFiles::PathList();
        // The entry is itself a folder, so canonicalFilePath is used to resolve the whole of it;
        // canonicalPath would give its parent. The first entry of the list alone is tried.
        if (!drawings.empty())
            folder = QFileInfo(drawings.front().toQString()).canonicalFilePath();
    }
    folder = QDir::toNativeSeparators(folder);
    if (!folder.isEmpty() && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return CTqString(folder);
}

bool CTqDatabaseImpl::getDWGTITLED() const
{
    return m_titled;
}

// An empty result means no log folder is known. Both kinds of separator are accepted at the end of
// the folder, so C:/Logs and C:/Logs/ both give C:/Logs/history.txt.
OdString CTqDatabaseImpl::getLOGFILENAME() const
{
    CTqSystemFiles* files = TqCurrentSystemFiles();
    if (files == nullptr)
        return OdString();
    QString folder = files->GetLogFilePath().toQString();
    if (folder.isEmpty())
        return OdString();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
        folder += QLatin1Char('/');
    return OdString(CTqString(folder + QStringLiteral("history.txt")));
}

// Bits 1 and 8 are taken from the live undo state and override what is stored; the other bits come
// from the stored value. A stored 17 reads as 25 while a group is open, and as 16 when recording
// is off with no group open. StartUndoRecord relies on bit 16 passing through unchanged.
short CTqDatabaseImpl::getUNDOCTL() const
{
    short value = CTqDatabaseVariables::getUNDOCTL();
    if (isUndoBlockStarted())
        value |= kUndoctlGroupOpen;
    else
        value &= ~kUndoctlGroupOpen;
    if (isUndoRecordingDisabled())
        value &= ~kUndoctlOn;
    else
        value |= kUndoctlOn;
    return value;
}

// Adds up one bit for each kind of activity. A transparent command inside a normal one gives 1 + 2
// = 3, and a modal dialog on top of that gives 11. A drawing without a document gives 0, even with
// a dialog open.
short CTqDatabaseImpl::getCMDACTIVE() const
{
    auto* doc = dynamic_cast<CTqDocumentImpl*>(document());
    if (doc == nullptr)
        return 0;
    short bits = 0;
    if (!doc->IsQuiescent())
    {
        // One real command anywhere on the stack is enough. Commands registered from LISP do not
        // set this bit, so a LISP routine alone is not reported as an ordinary command.
        for (unsigned i = 0; i < doc->GetCommandStackDepth(); ++i)
        {
            const CTqCommandToken* token = doc->GetCommandToken(i);
            if (token != nullptr && token->GetCommand() != nullptr &&
                !token->IsLISPRegisteredCommand())
            {
                bits |= kCmdActiveCommand;
                break;
            }
        }
        if (doc->IsTransparentCommandActive())
            bits |= kCmdActiveTransparent;
        if (doc->IsScriptActive())
            bits |= kCmdActiveScript;
        const CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext();
        if (doc->IsLISPActive() && context != nullptr &&
            context->GetExecutionMode() == CTqExecutionContext::kCommand)
            bits |= kCmdActiveLisp;
    }
    // Tested outside the quiescent check, so a modal dialog counts even when no command is
    // running. The widget is the application's, not this drawing's.
    if (QApplication::activeModalWidget() != nullptr)
        bits |= kCmdActiveDialog;
    return bits;
}

OdString CTqDatabaseImpl::getCMDNAMES() const
{
    auto* doc = dynamic_cast<CTqDocumentImpl*>(document());
    return doc != nullptr ? OdString(doc->get_CMDNAMES()) : OdString();
}

OdString CTqDatabaseImpl::getPREVCMD() const
{
    auto* doc = dynamic_cast<CTqDocumentImpl*>(document());
    return doc != nullptr ? OdString(doc->GetLastCommandName(true)) : OdString();
}

// The drawing's format is read from the file data of the document's database. The file type
// decides which of the two version numbers applies, so a result means little without knowing the
// type. 0 means there is no document or no file data.
short CTqDatabaseImpl::getOPENFORMATVERSION() const
{
    auto* doc = dynamic_cast<CTqDocumentImpl*>(document());
    const auto* db =
        doc != nullptr ? dynamic_cast<const CTqDatabaseImpl*>(doc->GetDatabase()) : nullptr;
    const CTqFileData* data = db != nullptr ? db->GetFileData() : nullptr;
    if (data == nullptr)
        return 0;
    return static_cast<short>(data->GetFileType() == CTqFileData::kQVX ? data->GetQvxVersion()
                                                                       : data->GetDwgVersion());
}

bool CTqDatabaseImpl::setDIASTAT(short value)
{
    const bool taken = CTqDatabaseVariables::setDIASTAT(value);
    // DIASTAT becomes 0 when a dialog is cancelled, and that also ends repeated running of the
    // command in this document. Other values leave the repetition alone.
    if (value == 0)
        if (auto* doc = dynamic_cast<CTqDocumentImpl*>(document()))
            doc->SetMultipleActive(false);
    return taken;
}

// An entry in the variable dictionary wins and is returned as stored. Otherwise the text is worked
// out from the current entity transparency.
OdString CTqDatabaseImpl::getHPTRANSPARENCY() const
{
    OdString entry;
    if (CTqUtils::GetAcDbVariableDictionaryValue(this, OdString(kHpTransparencyKey), entry))
        return entry;
    // Top byte the method, low byte the alpha; the signed value of a drawing that never
    // set one (-1) counts as by layer.
    const OdInt32 transparency = getCETRANSPARENCY();
    // A top byte of 0 gives at most 0x00FFFFFF, and a top byte of 0x80 or more makes the signed
    // value negative, so one comparison covers both.
    if (transparency <= 0x00FFFFFF)
        return OdString(L"ByLayer");
    const int method = (static_cast<OdUInt32>(transparency) >> 24) & 0xFF;
    if (method == kTransparencyByAlpha)
    {
        // Alpha measures opacity from 0 to 255, while the text is a percentage of transparency,
        // hence the subtraction. 0x02000033 has alpha 51, which is 20 percent opaque, and gives
        // 80. Alpha 255 gives 0.
        const int alpha = transparency & 0xFF;
        return OdString(
            QString::number(100 - OdRoundToLong(alpha / 255.0 * 100)).toStdWString().c_str());
    }
    if (method == kTransparencyByBlock)
        return OdString(L"ByBlock");
    return OdString();
}

// An empty text changes nothing, a single dot removes the entry so that the getter falls back to
// CETRANSPARENCY, and other text is stored without being checked. The result is true in each case,
// so it does not tell whether something was stored.
bool CTqDatabaseImpl::setHPTRANSPARENCY(OdString value)
{
    if (value.isEmpty())
        return true;
    const OdDbDictionaryPtr named =
        OdDbDictionary::cast(getNamedObjectsDictionaryId().safeOpenObject().get());
    const OdDbDictionaryPtr variables = OdDbDictionary::cast(
        named->getAt(OdString(L"AcDbVariableDictionary"), OdDb::kForWrite).get());
    if (variables.isNull())
        return true;
    const bool remove = value == OdString(L".");
    const OdString key(kHpTransparencyKey);
    if (variables->has(key))
    {
        if (remove)
        {
            // Taking the key out of the dictionary does not erase the record behind it. The
            // returned id is the remaining way to reach that record, so it is kept and erased
            // next.
            const OdDbObjectId removed = variables->remove(key);
            removed.safeOpenObject(OdDb::kForWrite)->erase();
        }
        else
            OdDbDictionaryVar::cast(variables->getAt(key, OdDb::kForWrite).get())->setValue(value);
    }
    else if (!remove)
    {
        const OdDbDictionaryVarPtr entry = OdDbDictionaryVar::createObject();
        entry->setValue(value);
        // Until this call the new entry belongs to no drawing. setAt puts it into the database
        // with the dictionary as its owner.
        variables->setAt(key, entry.get());
    }
    return true;
}

void CTqDatabaseImpl::applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* cls)
{
    // A view change after an undo or redo starts a record of its own.
    m_lastUndoName = CTqString(L"");
    // Records written for another class in the hierarchy have their own layout, so they go to the
    // library before anything is read.
    if (cls != OdDbDatabase::desc())
    {
        OdDbDatabase::applyPartialUndo(filer, cls);
        return;
    }
    // The code has to be read to see whose record this is, but the library expects to read it
    // itself. The position is therefore kept and restored before handing a record over: 4095 is
    // rewound and passed on, while 4097 is handled here with the filer standing just after the
    // code.
    const OdUInt64 start = filer->tell();
    const int code = filer->rdInt16();
    if (code < kFirstProgramCode)
    {
        filer->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
        OdDbDatabase::applyPartialUndo(filer, cls);
        return;
    }
    // One refused record (a folder that no longer exists, say) must not stop the
    // library's undo half-way: it is reported and the other records still replay.
    try
    {
        ReplayProgramRecord(code, filer);
    }
    catch (const OdError& error)
    {
        // OdError alone is caught; other exceptions leave through the library's undo. A refused
        // record may have written no opposite record, so redo need not bring its change back.
        if (CTqSystemServices* services = GetTqSystemServices())
            services->WriteLine(CTqString(error.description()));
    }
}

// The multi-field records are looked up first, then the one-value table. On entry the filer stands
// just after the code, and each handler must read its fields in the order they were written.
void CTqDatabaseImpl::ReplayProgramRecord(int code, OdDbDwgFiler* filer)
{
    using Replay = void (CTqDatabaseImpl::*)(OdDbDwgFiler*);
    static const std::map<int, Replay> records = {
        {kUndoMarkerCode, &CTqDatabaseImpl::ReplayUndoMarker},
        {kRefEditStateCode, &CTqDatabaseImpl::ReplayRefEditState},
        {kRefEditWorkingSetCode, &CTqDatabaseImpl::ReplayRefEditWorkingSet},
        {kRefEditTranslationCode, &CTqDatabaseImpl::ReplayRefEditTranslation}};
    if (const auto record = records.find(code); record != records.end())
    {
        (this->*record->second)(filer);
        return;
    }
    const auto& replays = undoReplays();
    const auto it = replays.find(code);
    // A code the program does not name (a read-only variable's) changes nothing and
    // leaves the rest of its record unread.
    if (it == replays.end())
        return;
    // Holds a placeholder until Read fills it from the record. The conversion to the variable's
    // own type happens inside the table entry.
    CTqResBufVariant old(0);
    old.Read(filer);
    it->second(this, old);
}

// A marker changes no drawing data; it tells the user which command is being undone. A LINE record
// with undo true prints Undo LINE and writes LINE with false, which a later redo reads to print
// Redo LINE while writing true again.
void CTqDatabaseImpl::ReplayUndoMarker(OdDbDwgFiler* filer)
{
    const CTqString name = filer->rdString();
    const bool undo = filer->rdBool();
    const QString text = undo ? QCoreApplication::translate("CTqDatabaseImpl", "\nUndo %1")
                              : QCoreApplication::translate("CTqDatabaseImpl", "\nRedo %1");
    // While the library undoes a block of groups the names would only scroll past.
    const CTqDbExtension* extension = GetTqDbExtension();
    // Silence covers the message alone. The reverse marker below is written in either case, or a
    // later redo would lose the name.
    if (extension == nullptr || !extension->IsUndoingBlock(this))
        if (CTqSystemServices* services = GetTqSystemServices())
            services->Write(CTqString(text.arg(name.toQString())));
    // The reverse record carries the other direction, so a redo names itself.
    writeUndoMarker(name, !undo);
}

// Looks at the top of the stack without removing it, so the settings stay in the stack's hands.
// Null means the stack is missing or empty, or that its top is an entry of another type.
CTqRefEditSettings* CTqDatabaseImpl::OpenRefEdit() const
{
    CTqHistoryStack* stack =
        m_pHistory ? m_pHistory->Get(CTqString(L"REFEDIT")) : nullptr;
    if (stack == nullptr || stack->IsEmpty())
        return nullptr;
    return dynamic_cast<CTqRefEditSettings*>(stack->Top());
}

// The flag names the action to take now, not the one that was taken. A record with remove true and
// ids A and B takes both out of the edit, then writes false with the same ids so that redo appends
// them again.
void CTqDatabaseImpl::ReplayRefEditWorkingSet(OdDbDwgFiler* filer)
{
    CTqRefEditSettings* edit = OpenRefEdit();
    const bool remove = filer->rdBool();
    const OdInt32 count = filer->rdInt32();
    std::vector<OdDbObjectId> ids;
    for (OdInt32 i = 0; i < count; ++i)
    {
        const OdDbObjectId id = filer->rdSoftPointerId();
        ids.push_back(id);
        // The ids are still collected when no edit is open, because the reverse record needs the
        // full list and the filer must be read to the end of it.
        if (edit == nullptr)
            continue;
        const OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        if (remove)
            edit->RemoveObject(object.get());
        else
            edit->AppendObject(object.get(), false);
    }
    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* undo = undoFiler())
    {
        undo->wrAddress(OdDbDatabase::desc());
        undo->wrInt16(kRefEditWorkingSetCode);
        undo->wrBool(!remove);
        undo->wrInt32(count);
        for (const OdDbObjectId& id : ids)
            undo->wrSoftPointerId(id);
    }
}

void CTqDatabaseImpl::ReplayRefEditTranslation(OdDbDwgFiler* filer)
{
    CTqRefEditSettings* edit = OpenRefEdit();
    // The old offset must be copied out before SetBaseTranslation replaces it, since current is a
    // reference into the settings. It lies in the fourth column of the matrix, rows 0 to 2. With
    // 10,0,0 in force and 0,0,0 recorded, the edit goes to 0,0,0 and 10,0,0 is written for redo.
    OdGeVector3d before;
    if (edit != nullptr)
    {
        const OdGeMatrix3d& current = edit->GetBaseTranslation();
        before = OdGeVector3d(current(0, 3), current(1, 3), current(2, 3));
    }
    const OdGeVector3d recorded = filer->rdVector3d();
    if (edit != nullptr)
    {
        OdGeMatrix3d translation;
        // The matrix is rebuilt from the vector alone, so this record carries an offset and no
        // rotation or scale.
        translation.setToTranslation(recorded);
        edit->SetBaseTranslation(translation);
    }
    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* undo = undoFiler())
    {
        undo->wrAddress(OdDbDatabase::desc());
        undo->wrInt16(kRefEditTranslationCode);
        undo->wrVector3d(before);
    }
}

// Two flags choose the action. When they are equal the edit is closed: names and working set are
// cleared and the normal background returns. When they differ it is opened again. While second is
// false the settings also move between REFEDIT and REFEDITUNDO; while it is true they stay where
// they are. The reverse record flips first alone, so false,false pairs with true,false, and
// true,true with false,true.
void CTqDatabaseImpl::ReplayRefEditState(OdDbDwgFiler* filer)
{
    auto* owner = dynamic_cast<CTqDocumentImpl*>(document());
    CTqHistoryStack* open = m_pHistory ? m_pHistory->Get(CTqString(L"REFEDIT")) : nullptr;
    CTqHistoryStack* closed = m_pHistory ? m_pHistory->Get(CTqString(L"REFEDITUNDO")) : nullptr;

    // The fields must be read in this order to match the writes at the end. All ids are read even
    // when the edit is being closed, because the reverse record repeats them.
    const bool first = filer->rdBool();
    const bool second = filer->rdBool();
    const OdString refName = filer->rdString();
    const OdString blockEditName = filer->rdString();
    const OdInt32 count = filer->rdInt32();
    OdArray<OdDbObjectId> ids;
    for (OdInt32 i = 0; i < count; ++i)
        ids.push_back(filer->rdSoftPointerId());

    // The settings must be found before the move below changes both tops. They lie on the closed
    // stack only when an edit is about to be reopened from it, that is for true,false.
    CTqHistoryStack* source = first && !second ? closed : open;
    auto* edit = source != nullptr && !source->IsEmpty()
                     ? dynamic_cast<CTqRefEditSettings*>(source->Top())
                     : nullptr;
    OdDbObjectId block;
    // For an edit inside an external reference the block lives in that reference's own database,
    // so it is looked up there by name and the stored id is renewed. If that database is not
    // loaded, block stays null and no entity flags are changed later.
    if (edit != nullptr && edit->IsXref() && edit->GetBlockId() != edit->GetXrefBlockId())
    {
        OdDbBlockTableRecordPtr xref =
            OdDbBlockTableRecord::cast(edit->GetXrefBlockId().openObject(OdDb::kForRead).get());
        OdDbDatabase* xrefDatabase = xref.isNull() ? nullptr : xref->xrefDatabase(false);
        OdDbBlockTablePtr table =
            xrefDatabase != nullptr
                ? OdDbBlockTable::cast(xrefDatabase->getBlockTableId().openObject().get())
                : OdDbBlockTablePtr();
        if (!table.isNull())
        {
            block = table->getAt(refName);
            edit->SetBlockId(block);
        }
    }
    else if (edit != nullptr)
        block = edit->GetBlockId();

    CTqPreferencesDisplay* display = nullptr;
    if (CTqProfileManager* profiles =
            GetTqSystemServices() ? GetTqSystemServices()->GetTqProfileManager() : nullptr)
        if (CTqProfile* profile = profiles->ProfileGetCurrent())
            if (CTqPreferences* preferences = profile->GetPreferences())
                display = preferences->Display();
    unsigned int background = 0;
    // Tells a missing preference from a real colour of 0, which is a valid value. Without display
    // preferences the background is left as it is.
    bool haveBackground = display != nullptr;
    CTqHostAppServices* host =
        GetTqSystemServices() ? GetTqSystemServices()->GetHostAppServices() : nullptr;
    CTqSelectionSetImplPrivate* working =
        owner != nullptr && owner->GetTqWorkingSelectionSet() != nullptr
            ? ss_impl(owner->GetTqWorkingSelectionSet())
            : nullptr;
    // Moves the top edit of from onto to; nothing when from holds none.
    const auto move = [](CTqHistoryStack* from, CTqHistoryStack* to)
    {
        if (from == nullptr || to == nullptr || from->IsEmpty())
            return;
        // Push must come before Pop, since Pop takes away the entry that the reference points to.
        to->Push(*from->Top());
        from->Pop();
    };
    unsigned setFlags = 0;
    unsigned clearFlags = 0;
    if (first == second)
    {
        if (host != nullptr)
        {
            host->setREFEDITNAME(OdString());
            host->setBEDITNAME(OdString());
        }
        // Closing an edit puts its settings on REFEDITUNDO, where the opposite replay finds them
        // when it opens the edit again.
        if (!second)
            move(open, closed);
        if (working != nullptr)
            working->Clear();
        // Model space and layouts have separate background colours, so the one to restore depends
        // on TILEMODE at this moment.
        if (display != nullptr)
            background = getTILEMODE() ? display->GetGraphicsWinModelBackgrndColor()
                                       : display->GetGraphicsWinLayoutBackgrndColor();
        clearFlags = CTqGsModelImpl::kRefEditFlag;
    }
    else
    {
        // Brings the settings back before the edit is shown as open, so that OpenRefEdit finds
        // them for the working-set and translation records that follow.
        if (!second)
            move(closed, open);
        if (host != nullptr)
        {
            host->setREFEDITNAME(refName);
            host->setBEDITNAME(blockEditName);
        }
        if (working != nullptr)
            working->SetIdArray_obsolete(ids, false, true);
        if (display != nullptr)
            background = display->GetRefeditBackgrndColor();
        setFlags = CTqGsModelImpl::kRefEditFlag;
    }
    if (haveBackground && owner != nullptr && owner->GetTqDisplayDevice() != nullptr)
        owner->GetTqDisplayDevice()->SetBackgroundColor(background);
    // The block taken from the settings gets the reference-edit flag set or cleared in the
    // graphics model. In each branch one of the two masks is 0 and has no effect.
    if (!block.isNull())
        m_pGsModel->SetEntityFlags({block}, setFlags, clearFlags);

    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* undo = undoFiler())
    {
        undo->wrAddress(OdDbDatabase::desc());
        undo->wrInt16(kRefEditStateCode);
        // Only first is inverted. Flipping second as well would turn false,false into true,true,
        // which closes the edit again instead of opening it.
        undo->wrBool(!first);
        undo->wrBool(second);
        undo->wrString(refName);
        undo->wrString(blockEditName);
        undo->wrInt32(count);
        for (const OdDbObjectId& id : ids)
            undo->wrSoftPointerId(id);
    }
}

// Searches the document's views for the one that shows the given viewport object. A null id is
// turned away first, since it would match a view that has no viewport object behind it. Null also
// comes back when the viewport has no view on this device.
OdGsView* CTqDatabaseImpl::GetGsView(const OdDbObjectId& viewportId) const
{
    CTqDocument* owner = document();
    const auto* impl = dynamic_cast<CTqDocumentImpl*>(owner);
    CTqDisplayDeviceImpl* device = impl != nullptr ? impl->GetTqDisplayDevice() : nullptr;
    if (device == nullptr || viewportId.isNull())
        return nullptr;
    for (int i = 0; i < device->NumViews(); ++i)
    {
        CTqView* view = device->ViewAt(i);
        OdGsView* gsView = view != nullptr ? view->GetGsView() : nullptr;
        if (gsView == nullptr)
            continue;
        OdGsClientViewInfo info;
        gsView->clientViewInfo(info);
        if (info.viewportObjectId == static_cast<OdDbStub*>(viewportId))
            return gsView;
    }
    return nullptr;
}

// Works out the limits from the paper of the paper space layout. On false the two points are left
// untouched and the caller uses the stored limits.
bool CTqDatabaseImpl::PaperExtents(OdGePoint2d& low, OdGePoint2d& high) const
{
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::cast(getPaperSpaceId().openObject(OdDb::kForRead).get());
    if (paper.isNull())
        return false;
    const CTqLayout layout(paper->getLayoutId());
    if (!layout.isValid())
        return false;
    std::vector<OdGePoint2d> outline;
    std::vector<OdGePoint2d> printable;
    GetPaperProperties(layout.getPlotSettings(), outline, printable);
    // No paper named: keep the stored limits rather than inverted empty extents.
    if (outline.empty())
        return false;
    low = outline.front();
    high = outline.front();
    // Starting from the first corner, each point widens the box. Corners 0,0 and 297,0 and 297,210
    // and 0,210 give low 0,0 and high 297,210, whatever their order.
    for (const OdGePoint2d& point : outline)
    {
        low.x = std::min(low.x, point.x);
        low.y = std::min(low.y, point.y);
        high.x = std::max(high.x, point.x);
        high.y = std::max(high.y, point.y);
    }
    return true;
}

// The paper is measured again at each call, so a change of paper shows up here without the stored
// limits being rewritten.
OdGePoint2d CTqDatabaseImpl::getPLIMMIN() const
{
    OdGePoint2d low;
    OdGePoint2d high;
    return PaperExtents(low, high) ? low : OdDbDatabase::getPLIMMIN();
}

OdGePoint2d CTqDatabaseImpl::getPLIMMAX() const
{
    OdGePoint2d low;
    OdGePoint2d high;
    return PaperExtents(low, high) ? high : OdDbDatabase::getPLIMMAX();
}
