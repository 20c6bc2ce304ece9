#pragma once
// Block definition: its entities (in order), the BLOCK/ENDBLK entities that carry
// its origin and path, and its layout when it is a layout block (*Model_Space,
// *Paper_Space...).

#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbSymbolTableRecord.h>

#include <vector>

class OdDbBlockTableRecord;

class OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbBlockTableRecord";
    OdDbBlockTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    static const OdString& modelSpaceStr();
    static const OdString& paperSpaceStr();

    // Adds the entity to the database, owned by this block.
    OdDbObjectId appendOdDbEntity(OdDbEntity* pEntity);
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true,
                                      bool sorted = false) const;
    const std::vector<OdDbObjectId>& entityIds() const { return m_entities; }
    // For readers: attaches an entity already in the database.
    void attachEntityId(const OdDbObjectId& id);
    void detachEntityId(const OdDbObjectId& id);

    OdDbObjectId blockBeginId() const { return m_blockBegin; }
    OdDbObjectId blockEndId() const { return m_blockEnd; }
    void setBlockBeginId(const OdDbObjectId& id) { m_blockBegin = id; }
    void setBlockEndId(const OdDbObjectId& id) { m_blockEnd = id; }
    OdDbObjectPtr openBlockBegin(OdDb::OpenMode mode = OdDb::kForRead) const;
    OdDbObjectPtr openBlockEnd(OdDb::OpenMode mode = OdDb::kForRead) const;

    OdDbObjectId getLayoutId() const;
    void setLayoutId(const OdDbObjectId& id);
    bool isLayout() const;
    bool isAnonymous() const;
    bool hasAttributeDefinitions() const;
    bool isFromExternalReference() const;
    bool isFromOverlayReference() const;
    // Kept on the BLOCK entity: base point (10), path (1), description (4).
    OdString comments() const;
    OdGePoint3d origin() const;
    void setOrigin(const OdGePoint3d& origin);
    OdString pathName() const;
    void setPathName(const OdString& path);
    // The loaded drawing of an external-reference block; null while none is attached.
    OdDbDatabase* xrefDatabase(bool includeUnresolved = false) const;
    // For loaders: attaches the drawing read for this block (held by the record);
    // null detaches it.
    void setXrefDatabase(OdDbDatabase* pDb);

    void setName(const OdString& name) override;
    void subErase(bool erasing) override;
    void dwgOutFields(OdDbDwgFiler* pFiler) const override;
    OdResult dwgInFields(OdDbDwgFiler* pFiler) override;

private:
    std::vector<OdDbObjectId> m_entities;
    OdDbObjectId m_blockBegin;
    OdDbObjectId m_blockEnd;
    OdRxObjectPtr m_xrefDb;
};

using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;
