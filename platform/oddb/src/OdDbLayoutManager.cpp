#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/TqDbExtension.h>
#include <OdRoot/OdError.h>
#include <StandIn/Reset.h>

#include <algorithm>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbLayoutManagerReactor, OdRxObject)
ODDB_RXIMPL_DEFINE_MEMBERS(OdDbLayoutManager, OdRxObject)

void OdDbLayoutManagerReactor::layoutCreated(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeRemoved(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutRemoved(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeActivated(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeDeactivated(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutActivated(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutSwitched(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeRenamed(const OdString&, const OdString&,
                                                 const OdDbObjectId&)
{
}
void OdDbLayoutManagerReactor::layoutRenamed(const OdString&, const OdString&, const OdDbObjectId&)
{
}

namespace
{
OdDbDictionaryPtr layoutDict(const OdDbDatabase* pDb, OdDb::OpenMode mode = OdDb::kForRead)
{
    if (!pDb)
        throw OdError(eInvalidInput);
    return OdDbDictionary::cast(
        const_cast<OdDbDatabase*>(pDb)->getLayoutDictionaryId(true).openObject(mode).get());
}

OdString layoutName(const OdDbObjectId& id)
{
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
    return layout.isNull() ? OdString() : layout->getLayoutName();
}

OdDbLayoutManagerPtr& managerSlot()
{
    static OdDbLayoutManagerPtr s_manager;
    return s_manager;
}

// Tests start without reactors left by an earlier test.
const bool s_layoutManagerResetRegistered = standin::registerReset([] { managerSlot().release(); });
} // namespace

OdDbLayoutManager* oddbLayoutManager()
{
    if (managerSlot().isNull())
        managerSlot() = OdDbLayoutManager::createObject();
    return managerSlot().get();
}

template <class Fn> void OdDbLayoutManager::fire(Fn fn)
{
    const std::vector<OdDbLayoutManagerReactor*> copy = m_reactors;
    for (OdDbLayoutManagerReactor* r : copy)
        fn(r);
}

void OdDbLayoutManager::addReactor(OdDbLayoutManagerReactor* pReactor)
{
    if (pReactor && std::find(m_reactors.begin(), m_reactors.end(), pReactor) == m_reactors.end())
        m_reactors.push_back(pReactor);
}

void OdDbLayoutManager::removeReactor(OdDbLayoutManagerReactor* pReactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), pReactor), m_reactors.end());
}

void OdDbLayoutManager::setCurrentLayout(const OdString& name, OdDbDatabase* pDb)
{
    const OdDbObjectId id = findLayoutNamed(name, pDb);
    if (id.isNull())
        throw OdError(eKeyNotFound);
    setCurrentLayoutId(id);
}

void OdDbLayoutManager::setCurrentLayoutId(const OdDbObjectId& layoutId)
{
    OdDbDatabase* pDb = layoutId.database();
    if (!pDb)
        throw OdError(eNullObjectId);
    const OdDbObjectId current = pDb->currentLayoutId();
    if (current == layoutId)
        return;
    const OdString oldName = layoutName(current);
    const OdString newName = layoutName(layoutId);
    CTqDbExtension* ext = GetTqDbExtension();
    fire(
        [&](OdDbLayoutManagerReactor* r)
        {
            if (ext)
                ext->fire_layoutToBeDeactivated(r, oldName, current);
            else
                r->layoutToBeDeactivated(oldName, current);
        });
    fire(
        [&](OdDbLayoutManagerReactor* r)
        {
            if (ext)
                ext->fire_layoutToBeActivated(r, newName, layoutId);
            else
                r->layoutToBeActivated(newName, layoutId);
        });
    pDb->setCurrentLayout(layoutId);
    fire([&](OdDbLayoutManagerReactor* r) { r->layoutActivated(newName, layoutId); });
    fire([&](OdDbLayoutManagerReactor* r) { r->layoutSwitched(newName, layoutId); });
}

OdString OdDbLayoutManager::findActiveLayout(bool allowModel, const OdDbDatabase* pDb)
{
    return layoutName(pDb->findActiveLayout(allowModel));
}

OdDbObjectId OdDbLayoutManager::findLayoutNamed(const OdString& name, const OdDbDatabase* pDb)
{
    return pDb ? pDb->findLayoutNamed(name) : OdDbObjectId();
}

int OdDbLayoutManager::countLayouts(const OdDbDatabase* pDb)
{
    return int(layoutDict(pDb)->numEntries());
}

OdDbObjectId OdDbLayoutManager::createLayout(const OdString& name, OdDbDatabase* pDb,
                                             OdDbObjectId* pBlockTableRecId)
{
    if (name.isEmpty())
        throw OdError(eInvalidInput);
    OdDbDictionaryPtr dict = layoutDict(pDb, OdDb::kForWrite);
    if (dict->has(name))
        throw OdError(eDuplicateKey);
    OdDbSymbolTablePtr blocks =
        OdDbSymbolTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite).get());
    OdString blockName;
    for (int i = 0;; ++i)
    {
        blockName.format(L"*Paper_Space%d", i);
        if (!blocks->has(blockName))
            break;
    }
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(blockName);
    const OdDbObjectId btrId = blocks->add(btr.get());
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    layout->setLayoutName(name);
    layout->setTabOrder(int(dict->numEntries()));
    const OdDbObjectId id = dict->setAt(name, layout.get());
    layout->setBlockTableRecordId(btrId);
    btr->setLayoutId(id);
    if (pBlockTableRecId)
        *pBlockTableRecId = btrId;
    fire([&](OdDbLayoutManagerReactor* r) { r->layoutCreated(name, id); });
    return id;
}

void OdDbLayoutManager::deleteLayout(const OdString& name, OdDbDatabase* pDb)
{
    const OdDbObjectId id = findLayoutNamed(name, pDb);
    if (id.isNull())
        throw OdError(eKeyNotFound);
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    const OdDbObjectId btrId = layout->getBlockTableRecordId();
    if (btrId == pDb->getModelSpaceId())
        throw OdError(eInvalidInput);
    const OdString realName = layout->getLayoutName();
    fire([&](OdDbLayoutManagerReactor* r) { r->layoutToBeRemoved(realName, id); });
    if (btrId == pDb->getPaperSpaceId())
    {
        // Another sheet takes the paper-space block name; with none left, a new one is made.
        OdDbObjectId next;
        for (OdDbDictionaryIteratorPtr it = layoutDict(pDb)->newIterator(); !it->done(); it->next())
        {
            OdDbLayoutPtr other = OdDbLayout::cast(it->getObject().get());
            if (it->objectId() != id && other->getBlockTableRecordId() != pDb->getModelSpaceId())
            {
                next = it->objectId();
                break;
            }
        }
        if (next.isNull())
            next = createLayout(OdString(L"Layout1") == realName ? OdString(L"Layout2")
                                                                 : OdString(L"Layout1"),
                                pDb);
        const bool wasModel = pDb->getTILEMODE();
        pDb->setCurrentLayout(next);
        if (wasModel)
            pDb->setTILEMODE(true);
    }
    layoutDict(pDb, OdDb::kForWrite)->remove(id);
    layout->erase();
    OdDbObjectPtr btr = btrId.openObject(OdDb::kForWrite);
    if (!btr.isNull())
        btr->erase();
    fire([&](OdDbLayoutManagerReactor* r) { r->layoutRemoved(realName, id); });
}

void OdDbLayoutManager::renameLayout(const OdString& oldName, const OdString& newName,
                                     OdDbDatabase* pDb)
{
    const OdDbObjectId id = findLayoutNamed(oldName, pDb);
    if (id.isNull())
        throw OdError(eKeyNotFound);
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    if (layout->getBlockTableRecordId() == pDb->getModelSpaceId() || newName.isEmpty() ||
        newName.iCompare(L"Model") == 0)
        throw OdError(eInvalidInput);
    const OdDbObjectId other = findLayoutNamed(newName, pDb);
    if (!other.isNull() && other != id)
        throw OdError(eDuplicateKey);
    const OdString realOld = layout->getLayoutName();
    fire([&](OdDbLayoutManagerReactor* r) { r->layoutToBeRenamed(realOld, newName, id); });
    layoutDict(pDb, OdDb::kForWrite)->setName(realOld, newName);
    layout->setLayoutName(newName);
    fire([&](OdDbLayoutManagerReactor* r) { r->layoutRenamed(realOld, newName, id); });
}

void OdDbLayoutManager::cloneLayout(const OdDbLayout* pLayout, const OdString& newName,
                                    int tabOrder, OdDbDatabase* pDb)
{
    if (!pLayout)
        throw OdError(eInvalidInput);
    const OdDbObjectId id = createLayout(newName, pDb);
    OdDbLayoutPtr copy = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    // The page setup travels; name, tab and block stay the copy's own.
    size_t b = 0;
    size_t e = 0;
    if (pLayout->sectionRange(OdDbPlotSettings::kMarker, b, e))
    {
        for (size_t i = b; i < e; ++i)
            copy->putField(OdDbPlotSettings::kMarker, pLayout->items()[i]);
    }
    if (tabOrder > 0)
        copy->setTabOrder(tabOrder);
}
