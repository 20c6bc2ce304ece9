#pragma once
// Base of every persistent object of a drawing. Keeps the object's data as an ordered
// list of DXF items (subclass markers 100 included; extended data apart), its id,
// owner, open state, reactors and extension dictionary. Objects stay resident: the
// database holds one reference, each open adds one, and falling back to the
// database's reference closes the object (modified events fire then).
//
// Typed accessors of derived classes are views over the items through field rows
// (OdDbFieldDef.h): field*() read the item under the row's subclass marker (the
// default when missing), setField*() assert write access (undo, modified) and
// replace the item or insert it at the end of its marker's section. A class's
// constructor appends its subclass marker, so sections follow the class chain.

#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbDxfItem.h>
#include <OdDb/OdDbEnums.h>
#include <OdDb/OdDbFieldDef.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdGi/OdGiDrawable.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxObject.h>

#include <atomic>
#include <memory>
#include <vector>

class OdDbDatabase;
class OdDbDxfFiler;
class OdDbDwgFiler;
class OdDbObjectReactor;
class OdDbAuditInfo;
class OdDbIdMapping;
struct OdDbPendingCopyParts;

// Largest extended data of one object, in bytes as counted by OdDbObject::xDataSize.
constexpr OdUInt32 kOdDbMaxXDataSize = 16383;

class OdDbObject : public OdGiDrawable
{
    ODRX_DECLARE_MEMBERS(OdDbObject);

public:
    OdDbObject();
    ~OdDbObject() override;

    // Objects come from the block pool (OdDbBlockPool.h): a drawing holds many.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    static void* operator new(std::size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}

    void addRef() override;
    void release() override;
    long numRefs() const override;

    // Identity and state.
    OdDbObjectId objectId() const { return OdDbObjectId(m_pStub); }
    OdDbObjectId ownerId() const { return m_ownerId; }
    virtual void setOwnerId(OdDbObjectId ownerId);
    OdDbDatabase* database() const;
    OdDbHandle getDbHandle() const;
    bool isErased() const;
    // Erases or unerases; fires erased events. Raises eNotOpenForWrite when not open
    // for write; erasing an erased object (or unerasing a live one) does nothing.
    OdResult erase(bool eraseIt = true);
    // Puts pNewObject in this object's place: same id, handle and owner (so owner
    // lists and references now reach it), with the persistent reactors and, when
    // asked, the extended data and extension dictionary. This object leaves the
    // database. Raises eNotOpenForWrite unless this is open for write, eNullObjectId
    // when it is not in a database, eInvalidInput when pNewObject is null or already
    // in one. The new object is open for write like this one was.
    void handOverTo(OdDbObject* pNewObject, bool keepXData = true, bool keepExtDict = true);
    bool isDBRO() const { return m_pStub != nullptr; }
    bool isNewObject() const;
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    OdDb::OpenMode openMode() const { return OdDb::OpenMode(m_openMode); }
    void upgradeOpen();
    void downgradeOpen();
    void assertReadEnabled() const;
    // Raises eNotOpenForWrite unless open for write. Records an undo record in the
    // database's current group: with autoUndo the item snapshot (once per open),
    // without it the caller writes the record through database()->undoFiler().
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    bool isModified() const { return m_modified; }
    bool isModifiedGraphics() const { return m_modifiedGraphics; }
    bool isUndoing() const;
    // Per object: stops undo records of this object (on the database: of all objects).
    virtual void disableUndoRecording(bool disable);
    bool isUndoRecordingDisabled() const { return m_undoDisabled; }

    // Items: the object's data in stored order (extended data kept apart).
    const OdDbDxfItems& items() const { return m_items; }
    // Replaces all items (asserts write access).
    void setItems(const OdDbDxfItems& items);
    // Direct access for readers and derived classes (no write check).
    OdDbDxfItems& itemsForUpdate() { return m_items; }

    // Extended data.
    OdResBufPtr xData(const OdString& regappName = OdString::kEmpty) const;
    // 1001 application items followed by data; an application with no data is
    // removed. Raises eInvalidRegApp for an unregistered application (objects in a
    // database) and eXdataSizeExceeded above kOdDbMaxXDataSize.
    virtual void setXData(const OdResBuf* pRb);
    const OdDbDxfItems& xDataItems() const;
    void setXDataItems(const OdDbDxfItems& items);
    void setXDataItems(OdDbDxfItems&& items);
    static OdUInt32 xDataSize(const OdDbDxfItems& items);
    bool createExtensionDictionary();
    OdDbObjectId extensionDictionary() const;
    void setExtensionDictionary(const OdDbObjectId& id);
    bool releaseExtensionDictionary();

    // Reactors.
    void addReactor(OdDbObjectReactor* pReactor);
    void removeReactor(OdDbObjectReactor* pReactor);
    std::vector<OdDbObjectReactor*> reactors() const;
    virtual void addPersistentReactor(const OdDbObjectId& id);
    virtual void removePersistentReactor(const OdDbObjectId& id);
    OdDbObjectIdArray getPersistentReactors() const;
    bool hasPersistentReactor(const OdDbObjectId& id) const;

    // Filing. dxfOut writes 0 (type), 5 (handle), the 102 reactor and extension-
    // dictionary groups, 330 (owner), then the items; dxfIn reads back the same.
    virtual void dxfOut(OdDbDxfFiler* pFiler) const;
    virtual OdResult dxfIn(OdDbDxfFiler* pFiler);
    virtual void dxfOutFields(OdDbDxfFiler* pFiler) const;
    virtual OdResult dxfInFields(OdDbDxfFiler* pFiler);
    virtual void dxfOutFields_R12(OdDbDxfFiler* pFiler) const;
    virtual OdResult dxfInFields_R12(OdDbDxfFiler* pFiler);
    // Binary form: owner, reactors, extension dictionary, items, extended data. An id
    // filer sees every id item as soft/hard pointer or ownership by its group code.
    virtual void dwgOutFields(OdDbDwgFiler* pFiler) const;
    virtual OdResult dwgInFields(OdDbDwgFiler* pFiler);
    // DXF type name: the class's dxfName, else the generated name of a read class.
    OdString dxfTypeName() const;

    // Copying.
    OdRxObjectPtr clone() const override;
    void copyFrom(const OdRxObject* pSource) override;
    virtual OdSmartPtr<OdDbObject> deepClone(OdDbIdMapping& idMap, OdDbObject* pOwner,
                                             bool bPrimary = true) const;
    virtual OdSmartPtr<OdDbObject> wblockClone(OdDbIdMapping& idMap, OdDbObject* pOwner,
                                               bool bPrimary = true) const;
    virtual void audit(OdDbAuditInfo* pAuditInfo);

    // Undo: restores a record of this object written through the undo filer. The
    // base restores item snapshots (records of class OdDbObject::desc()) and raises
    // eNotApplicable for any other class.
    virtual void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass);

    // Drawing. Objects without graphics set no attributes and draw nothing; entity
    // classes override. The graphics system keeps its cache node here (none until a
    // graphics model draws the object).
    OdUInt32 subSetAttributes(OdGiDrawableTraits* pTraits) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    void subViewportDraw(OdGiViewportDraw* pVd) const override;
    bool isPersistent() const override { return m_pStub != nullptr; }
    OdDbStub* id() const override { return m_pStub; }
    void setGsNode(OdGsCache* pGsNode) override;
    OdGsCache* gsNode() const override;

    // Notifications the database calls.
    virtual void subClose();
    virtual void subErase(bool erasing);

    // Field views (see the top of this file).
    const OdDbDxfItem* findField(const OdChar* marker, int code, int occurrence = 0) const;
    OdString fieldString(const OdDbFieldDef& f) const;
    OdInt64 fieldInt(const OdDbFieldDef& f) const;
    bool fieldBool(const OdDbFieldDef& f) const { return fieldInt(f) != 0; }
    double fieldReal(const OdDbFieldDef& f) const;
    OdGePoint3d fieldPoint(const OdDbFieldDef& f) const;
    OdGePoint2d fieldPoint2d(const OdDbFieldDef& f) const;
    OdGeVector3d fieldVector(const OdDbFieldDef& f) const;
    OdDbObjectId fieldId(const OdDbFieldDef& f) const;
    OdDbHandle fieldHandle(const OdDbFieldDef& f) const;
    void setFieldString(const OdDbFieldDef& f, const OdString& value);
    void setFieldInt(const OdDbFieldDef& f, OdInt64 value);
    void setFieldBool(const OdDbFieldDef& f, bool value) { setFieldInt(f, value ? 1 : 0); }
    void setFieldReal(const OdDbFieldDef& f, double value);
    void setFieldPoint(const OdDbFieldDef& f, const OdGePoint3d& value);
    void setFieldPoint2d(const OdDbFieldDef& f, const OdGePoint2d& value);
    void setFieldVector(const OdDbFieldDef& f, const OdGeVector3d& value);
    void setFieldId(const OdDbFieldDef& f, const OdDbObjectId& value);
    void setFieldHandle(const OdDbFieldDef& f, const OdDbHandle& value);
    // Replaces the item (code) under the marker, or inserts it at the end of the
    // section, creating the section at the end when missing. No write check.
    void putField(const OdChar* marker, const OdDbDxfItem& item);
    void removeField(const OdChar* marker, int code);
    // The range [begin, end) of the section of the marker; begin == end == npos if absent.
    // Index of the marker item itself is begin - 1 (begin 0 = before any marker);
    // occurrence picks a repeated marker (TEXT has two "AcDbText" sections).
    bool sectionRange(const OdChar* marker, size_t& begin, size_t& end, int occurrence = 0) const;
    // Ensures the section exists (called by constructors with their marker).
    void appendSubclassMarker(const OdChar* marker);

    // Library internals (database, undo, DXF reader).
    void setObjectIdInternal(OdDbStub* pStub) { m_pStub = pStub; }
    void setOpenModeInternal(OdDb::OpenMode mode) { m_openMode = OdInt8(mode); }
    void setGeneratedDxfName(const OdString& name);
    void writeSnapshot(OdDbDwgFiler* pFiler) const;
    void readSnapshot(OdDbDwgFiler* pFiler);

protected:
    // Called for each write-enabling on an object whose class draws (entities).
    virtual bool hasGraphics() const { return false; }
    // What a copy holds only until it joins a drawing (the parts it is still to copy):
    // kept with the extras, so that it costs the other objects nothing.
    const std::shared_ptr<OdDbPendingCopyParts>& pendingCopyParts() const;
    void setPendingCopyParts(std::shared_ptr<OdDbPendingCopyParts> pending);
    // A kept picture (proxy graphics) holds only while the object's own data does:
    // notePictured remembers that data when the object has a picture, and
    // dropPictureIfReshaped drops the picture when the data has changed since.
    void notePictured();
    void dropPictureIfReshaped();
    void closeInternal();

private:
    friend class OdDbDatabase;

    // What few objects have (reactors, extended data, an extension dictionary, a
    // generated DXF name, a graphics cache node) lives apart, made on first use: a
    // drawing holds many objects, and most have none of it.
    struct Extras;
    const Extras& extras() const;
    Extras& extrasForUpdate();

    // Ordered so that the common object is as small as it can be: the open mode and
    // the flags share the word of the reference count.
    std::atomic<OdInt32> m_refs{1};
    OdInt8 m_openMode = OdDb::kForWrite;
    bool m_modified : 1 = false;
    bool m_modifiedGraphics : 1 = false;
    bool m_undoRecordedThisOpen : 1 = false;
    bool m_undoDisabled : 1 = false;
    bool m_openedForModifyFired : 1 = false;
    OdDbStub* m_pStub = nullptr;
    OdDbObjectId m_ownerId;
    std::unique_ptr<Extras> m_pExtras;
    OdDbDxfItems m_items;
};

static_assert(sizeof(OdDbObject) <= 64, "the common object is kept in 64 bytes");

using OdDbObjectPtr = OdSmartPtr<OdDbObject>;
