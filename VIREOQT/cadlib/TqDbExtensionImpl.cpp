/*
 * Turns calls on the CAD library's hook into work on the program's own classes. Most methods that
 * receive a library pointer cast it to a program or extended type, or fetch a shared service, and
 * fall back to a neutral result when that gives nothing. Object events keep the graphics nodes and
 * the object cache in step with the database. The remaining methods mostly read and write plain
 * members that carry state from one call to the next, such as the OLE frame count, which runs on
 * until it is reset.
 */
#include "cadlib/TqDbExtensionImpl.h"

#include "documents/TqDatabaseImpl.h"

#include <Tq/CTqConstraintUtils.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqLayoutManagerReactor.h>
#include <Tq/CTqObjectCache.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUtils.h>
#include <TqRenderBase/TqCheckPattern.h>

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbFullSubentPath.h>
#include <OdDb/OdDbPlotSettingsValidator2.h>
#include <OdGi/OdGsCache.h>
#include <OdGi/OdGsModel.h>

#include <QCoreApplication>
#include <QDir>

namespace
{
// The highlight bit of the graphics model's flag words.
constexpr OdUInt32 kDbExtensionHighlightFlag = 2;

// Removes the first occurrence of id from ids; nothing when it is not there.
void dbExtensionRemoveFirst(OdDbObjectIdArray& ids, const OdDbObjectId& id)
{
    // The search starts at 0 and puts the position found into index, so index means something only
    // when find returns true. One entry goes per call: taking A out of {A, B, A} leaves {B, A}.
    OdDbObjectIdArray::size_type index = 0;
    if (ids.find(id, index, 0))
        ids.removeAt(index);
}

OdSmartPtr<CTqDatabaseImpl> dbExtensionProgramDatabase(const OdDbDatabase* pDb)
{
    // A database of another class comes back as null, which is how callers tell a foreign drawing
    // from the program's own; each must test isNull() before use.
    return CTqDatabaseImpl::cast(pDb);
}

// The validator's extension, or null; the reference goes with the pointer.
OdSmartPtr<OdDbPlotSettingsValidator2> dbExtensionValidator2(OdDbPlotSettingsValidator* pValidator)
{
    return OdDbPlotSettingsValidator2::cast(pValidator);
}

OdSmartPtr<CTqLayoutManagerReactor> dbExtensionLayoutReactor(OdDbLayoutManagerReactor* pReactor)
{
    return CTqLayoutManagerReactor::cast(pReactor);
}

void dbExtensionForget(const OdDbObject* pObject)
{
    // Must run while the object still exists, since it is asked for its graphics node.
    if (pObject == nullptr)
        return;
    // An object that was never displayed has no node; its cache entry still has to go, so the
    // removal below does not depend on this test.
    if (OdGsCache* node = pObject->gsNode())
        node->invalidate();
    CTqObjectCache::Remove(pObject);
}
} // namespace

// desc() is null until the class is registered. The flag must be set before rxInit() runs, because
// afterwards desc() no longer tells who did the registration, and the destructor relies on it.
CTqDbExtensionImpl::CTqDbExtensionImpl()
    : m_ownsLayoutReactorClass(CTqLayoutManagerReactor::desc() == nullptr)
{
    if (m_ownsLayoutReactorClass)
        CTqLayoutManagerReactor::rxInit();
}

CTqDbExtensionImpl::~CTqDbExtensionImpl()
{
    // Undoes only a registration made by this object; a class that was registered beforehand stays
    // in place for its other users.
    if (m_ownsLayoutReactorClass)
        CTqLayoutManagerReactor::rxUninit();
}

bool CTqDbExtensionImpl::getFilename(const OdDbDatabase* pDb, OdString& fileName) const
{
    const OdSmartPtr<CTqDatabaseImpl> database = dbExtensionProgramDatabase(pDb);
    if (database.isNull())
        return false;
    const CTqFileData* data = database->GetFileData();
    fileName = data != nullptr ? OdString(data->GetFileName()) : OdString();
    // The result follows the name and not the record, so a record that holds an empty name also
    // gives false.
    return !fileName.isEmpty();
}

// ids arrives holding the candidates and leaves without the protected ones; what stays in it is
// what may be purged.
OdResult CTqDbExtensionImpl::purge(const OdDbDatabase* pDb, OdDbObjectIdArray& ids) const
{
    if (pDb == nullptr)
        return eOk;
    // A foreign database has no blocked list and skips only this step; the dictionary step below
    // still applies to it.
    if (const OdSmartPtr<CTqDatabaseImpl> database = dbExtensionProgramDatabase(pDb);
        !database.isNull())
        for (const OdDbObjectId& blocked : database->GetBlockedPurge())
            dbExtensionRemoveFirst(ids, blocked);
    // The temporary from openObject() lives to the end of the full expression, long enough for
    // cast() to take its own reference to the dictionary.
    const OdDbDictionaryPtr named = OdDbDictionary::cast(
        pDb->getNamedObjectsDictionaryId().openObject(OdDb::kForRead).get());
    if (named.isNull())
        return eOk;
    // Covers only the direct entries of the named objects dictionary; objects held deeper inside
    // them stay candidates. The loop changes ids and not the dictionary, so the iterator stays
    // valid.
    for (OdDbDictionaryIteratorPtr it = named->newIterator(OdRx::kDictSorted); !it->done();
         it->next())
        dbExtensionRemoveFirst(ids, it->objectId());
    return eOk;
}

// pCounts runs parallel to ids and needs an entry for each of them. Counts are added to, not set,
// so they must hold valid numbers on entry.
OdResult CTqDbExtensionImpl::countHardReferences(const OdDbDatabase* pDb,
                                                 const OdDbObjectIdArray& ids,
                                                 unsigned int* pCounts) const
{
    const OdSmartPtr<CTqDatabaseImpl> database = dbExtensionProgramDatabase(pDb);
    if (database.isNull() || pCounts == nullptr)
        return eOk;
    for (const OdDbObjectId& blocked : database->GetBlockedPurge())
    {
        OdDbObjectIdArray::size_type index = 0;
        // With ids {A, B, C} and B blocked, index becomes 1 and pCounts[1] goes up by one. An id
        // listed twice among the candidates is counted at its first position only.
        if (ids.find(blocked, index, 0))
            ++pCounts[index];
    }
    return eOk;
}

void CTqDbExtensionImpl::fire_layoutToBeActivated(OdDbLayoutManagerReactor* pReactor,
                                                  const OdString& layoutName,
                                                  const OdDbObjectId& layoutId) const
{
    if (const OdSmartPtr<CTqLayoutManagerReactor> reactor = dbExtensionLayoutReactor(pReactor);
        !reactor.isNull())
        reactor->layoutToBeActivated(layoutName, layoutId);
}

void CTqDbExtensionImpl::fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* pReactor,
                                                    const OdString& layoutName,
                                                    const OdDbObjectId& layoutId) const
{
    if (const OdSmartPtr<CTqLayoutManagerReactor> reactor = dbExtensionLayoutReactor(pReactor);
        !reactor.isNull())
        reactor->layoutToBeDeactivated(layoutName, layoutId);
}

OdResult CTqDbExtensionImpl::setPlotViewId(OdDbPlotSettingsValidator* pValidator,
                                           OdDbPlotSettings* pSettings,
                                           const OdDbObjectId& viewId) const
{
    const OdSmartPtr<OdDbPlotSettingsValidator2> validator = dbExtensionValidator2(pValidator);
    // Without the extension pSettings is left untouched; otherwise the validator's own result goes
    // back unchanged.
    return validator.isNull() ? eNotImplementedYet : validator->setPlotViewId(pSettings, viewId);
}

OdResult CTqDbExtensionImpl::setPlotPaperSize(OdDbPlotSettingsValidator* pValidator,
                                              OdDbPlotSettings* pSettings, double width,
                                              double height) const
{
    const OdSmartPtr<OdDbPlotSettingsValidator2> validator = dbExtensionValidator2(pValidator);
    return validator.isNull() ? eNotImplementedYet
                              : validator->setPlotPaperSize(pSettings, width, height);
}

OdResult CTqDbExtensionImpl::setMargins(OdDbPlotSettingsValidator* pValidator,
                                        OdDbPlotSettings* pSettings, double left, double bottom,
                                        double right, double top) const
{
    // The order is left, bottom, right, top. All four are doubles, so a swapped pair would still
    // compile.
    const OdSmartPtr<OdDbPlotSettingsValidator2> validator = dbExtensionValidator2(pValidator);
    return validator.isNull() ? eNotImplementedYet
                              : validator->setMargins(pSettings, left, bottom, right, top);
}

OdResult CTqDbExtensionImpl::setStyleSheet(OdDbPlotSettingsValidator* pValidator,
                                           OdDbPlotSettings* pSettings,
                                           const OdString& styleSheet) const
{
    const OdSmartPtr<OdDbPlotSettingsValidator2> validator = dbExtensionValidator2(pValidator);
    return validator.isNull() ? eNotImplementedYet
                              : validator->setStyleSheet(pSettings, styleSheet);
}

void CTqDbExtensionImpl::OnObjectAboutToDestroy(OdDbDatabase*, const OdDbObject* pObject)
{
    dbExtensionForget(pObject);
}

void CTqDbExtensionImpl::OnObjectModified(OdDbDatabase*, const OdDbObject* pObject)
{
    // A modified object lives on, so its cache entry is reset where destruction removes it, and
    // its graphics node is not touched here.
    if (pObject != nullptr)
        CTqObjectCache::Reset(pObject);
}

// None of these events touches the caches. Erasing can be undone and the object still exists, so
// its cache entry is removed only when it is about to be destroyed.
void CTqDbExtensionImpl::OnObjectAppended(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtensionImpl::OnObjectUnappended(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtensionImpl::OnObjectReappended(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtensionImpl::OnObjectErased(OdDbDatabase*, const OdDbObject*) {}

void CTqDbExtensionImpl::SetUseWorldCoordinatesForZoom(bool use)
{
    m_useWorldCoordinatesForZoom = use;
}

bool CTqDbExtensionImpl::GetUseWorldCoordinatesForZoom()
{
    return m_useWorldCoordinatesForZoom;
}

// Returns the member itself, so the caller reads and changes the state through the reference,
// which is valid only as long as this object lives. The same holds for ActualWriteFileName().
bool& CTqDbExtensionImpl::SuppressWriteFileEvents()
{
    return m_suppressWriteFileEvents;
}

OdString& CTqDbExtensionImpl::ActualWriteFileName()
{
    return m_actualWriteFileName;
}

// A flag and not a depth: the last call decides, however many calls came before it.
void CTqDbExtensionImpl::SetIsInsideXrefReload(bool inside)
{
    m_insideXrefReload = inside;
}

bool CTqDbExtensionImpl::IsInsideXrefReload()
{
    return m_insideXrefReload;
}

// Counts from the last InitOle2FrameCount(), or from construction: three calls after a reset give
// 3.
void CTqDbExtensionImpl::OnOle2FrameCreate()
{
    ++m_ole2FrameCount;
}

void CTqDbExtensionImpl::InitOle2FrameCount()
{
    m_ole2FrameCount = 0;
}

int CTqDbExtensionImpl::Ole2FrameCount()
{
    return m_ole2FrameCount;
}

OdString CTqDbExtensionImpl::GetPDFFontsPath()
{
    // For a program folder /opt/app/bin this builds /opt/app/bin/../Fonts/, which cleanPath turns
    // into /opt/app/Fonts. The trailing separator is gone, so one is needed before a file name is
    // added. Nothing here checks that the folder exists.
    const QString folder = CTqUtils::applicationDirPath().toQString() + QDir::separator() +
                           QStringLiteral("../Fonts/");
    return OdString(CTqString(QDir::cleanPath(folder)));
}

bool CTqDbExtensionImpl::IsPDFUnderlayEnabled()
{
    return true;
}

void CTqDbExtensionImpl::OnUndoGroupBegin(OdDbDatabase*) {}

void CTqDbExtensionImpl::OnUndoGroupEnd(OdDbDatabase*)
{
    // The text is looked up under the context "CTqDatabase", not this class's name; changing
    // either string would lose its translation. Without system services the echo is dropped.
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(CTqString(QCoreApplication::translate("CTqDatabase", "GROUP")));
}

void CTqDbExtensionImpl::HighlightEntity(const OdDbObject* pObject, bool highlight,
                                         const OdDbFullSubentPath* pPath)
{
    // The model comes from pObject's own node even when the flags later go to the outer object of
    // the path, so without that node nothing is highlighted.
    OdGsCache* node = pObject != nullptr ? pObject->gsNode() : nullptr;
    OdGsModel* model = node != nullptr ? node->model() : nullptr;
    if (model == nullptr)
        return;
    // Exactly one mask carries the bit: highlighting gives set 2 and clear 0, removing it gives
    // set 0 and clear 2. The other flag bits are in neither mask.
    const OdUInt32 set = highlight ? kDbExtensionHighlightFlag : 0;
    const OdUInt32 clear = highlight ? 0 : kDbExtensionHighlightFlag;
    // The model draws the outermost object of a path (the block reference in the
    // drawing), so that is what a picked sub-entity lights up.
    OdDbObjectPtr outer;
    if (pPath != nullptr && !pPath->objectIds().isEmpty())
        outer = pPath->objectIds()[0].openObject(OdDb::kForRead);
    // Falls back to pObject when the path is missing or empty, or its first object cannot be
    // opened. target is a raw pointer, so outer has to stay in scope until the flags are set. The
    // cast is there because the object is held as const here.
    const OdDbObject* target = outer.isNull() ? pObject : outer.get();
    model->setDrawableFlags(const_cast<OdDbObject*>(target), set, clear);
}

void CTqDbExtensionImpl::DrawDimensionalConstraintIcon(OdGiViewportDraw* pDraw,
                                                       const OdDbBlockTableRecord* pBlock,
                                                       const OdDbDimension* pDimension, bool flag)
{
    // The utilities are fetched on each call and never kept, here and in the four methods below,
    // so utilities that appear or go away between calls are followed.
    if (CTqConstraintUtils* utils = GetConstraintUtils())
        utils->DrawDimensionalConstraintIcon(pDraw, pBlock, pDimension, flag);
}

bool CTqDbExtensionImpl::IsConstrainedDimension(const OdDbDimension* pDimension)
{
    CTqConstraintUtils* utils = GetConstraintUtils();
    // Without the utilities no dimension counts as constrained; the null test must stay on the
    // left of the &&.
    return utils != nullptr && utils->IsConstrainedDimension(pDimension);
}

bool CTqDbExtensionImpl::DrawDynamicConstraint(OdGiViewportDraw* pDraw,
                                               const OdDbDimension* pDimension)
{
    CTqConstraintUtils* utils = GetConstraintUtils();
    return utils != nullptr && utils->DrawDynamicConstraint(pDraw, pDimension);
}

void CTqDbExtensionImpl::ConstraintAuditDatabase(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo)
{
    if (CTqConstraintUtils* utils = GetConstraintUtils())
        utils->ConstraintAuditDatabase(pDb, pAuditInfo);
}

bool CTqDbExtensionImpl::IsDynamicDimensionVisibleOnLoading(const OdDbDimension* pDimension)
{
    CTqConstraintUtils* utils = GetConstraintUtils();
    return utils != nullptr && utils->IsDynamicDimensionVisibleOnLoading(pDimension);
}

// Drawing of attribute definitions is off until this is called with true.
void CTqDbExtensionImpl::EnableDrawAttDefs(bool enable)
{
    m_drawAttDefs = enable;
}

bool CTqDbExtensionImpl::IsDrawAttDefsEnabled() const
{
    return m_drawAttDefs;
}

bool CTqDbExtensionImpl::CheckPattern(OdHatchPattern* pLines, double scale)
{
    return CheckPatternImpl(pLines, scale);
}
