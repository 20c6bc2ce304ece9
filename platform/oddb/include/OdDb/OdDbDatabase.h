#pragma once
// A drawing: owns the id records and resident objects, the header variables, the
// undo groups and the database reactors. Created by the host services (the
// program derives CTqDatabaseImpl from it) and filled by initialize() or by the DXF
// reader. Every object event, header change and undo record passes through here.

#include <OdDb/OdDbHeaderVarTypes.h>
#include <OdDb/OdDbObject.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdStreamBuf.h>

#include <memory>
#include <utility>
#include <vector>

class OdDbAuditInfo;
class OdDbBaseHostAppServices;
class OdDbDatabaseReactor;
class OdDbUndoController;
class OdDbDatabaseImpl;
class OdDbIdMapping;

class OdDbDatabase : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbDatabase);

public:
    OdDbDatabase();
    ~OdDbDatabase() override;

    // Creation: the standard objects (layer "0", line types, styles, application,
    // "*Active" viewport, model and paper space with layouts "Model" and "Layout1",
    // the named-objects dictionary and its standard dictionaries). Missing ones only.
    void initialize(OdDb::MeasurementValue measurement = OdDb::kEnglish);
    // Also replaces what is there but damaged (a table, record or dictionary of the
    // wrong kind, a header value naming no record); each repair is told to the audit.
    void ensureStandardObjects(OdDbAuditInfo* pAuditInfo = nullptr);
    // Adds the object under the owner; a zero handle takes the next free one; a
    // handle already given to another object raises eDuplicateKey. Fires
    // objectAppended. The database keeps one reference.
    OdDbObjectId addOdDbObject(OdDbObject* pObject, OdDbObjectId ownerId = OdDbObjectId::kNull,
                               const OdDbHandle& handle = OdDbHandle());
    // Id of the handle; with createIfNotFound an empty id record is made (forward
    // references of readers), else null for an unknown handle.
    OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false,
                                 OdUInt32 xRefId = 0);
    // Whether pDb is a database that exists now (made and not yet destroyed), and
    // whether this database holds the id record pStub; neither reads through the
    // pointers, so names from outside can be checked before they are trusted.
    static bool isOpenDatabase(const OdDbDatabase* pDb);
    bool ownsStub(const OdDbStub* pStub) const;
    OdDbHandle handseed() const;
    void setHandseed(const OdDbHandle& handle);
    // All objects present (erased included), in handle order.
    OdDbObjectIdArray allObjectIds() const;

    // Navigation.
    OdDbObjectId getBlockTableId() const;
    OdDbObjectId getLayerTableId() const;
    OdDbObjectId getLinetypeTableId() const;
    OdDbObjectId getTextStyleTableId() const;
    OdDbObjectId getUCSTableId() const;
    OdDbObjectId getViewTableId() const;
    OdDbObjectId getViewportTableId() const;
    OdDbObjectId getRegAppTableId() const;
    OdDbObjectId getDimStyleTableId() const;
    OdDbObjectId getNamedObjectsDictionaryId() const;
    OdDbObjectId getGroupDictionaryId(bool createIfNotFound = true);
    OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = true);
    OdDbObjectId getPlotSettingsDictionaryId(bool createIfNotFound = true);
    OdDbObjectId getPlotStyleNameDictionaryId(bool createIfNotFound = true);
    OdDbObjectId getTableStyleDictionaryId(bool createIfNotFound = true);
    OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = true);
    OdDbObjectId getModelSpaceId() const;
    OdDbObjectId getPaperSpaceId() const;
    OdDbObjectId byLayerLinetype() const;
    OdDbObjectId byBlockLinetype() const;
    OdDbObjectId getLinetypeContinuousId() const;
    OdDbObjectId getLayerZeroId() const;
    OdDbObjectId getRegAppAcadId() const;
    // Block table record of the current layout (model space while TILEMODE is 1).
    OdDbObjectId getActiveLayoutBTRId() const;
    OdDbObjectId currentLayoutId() const;
    OdDbObjectId findActiveLayout(bool allowModel) const;
    // Null id when absent; case is ignored.
    OdDbObjectId findLayoutNamed(const OdString& name) const;
    // Makes the layout current: TILEMODE follows, the paper-space block swaps records.
    void setCurrentLayout(const OdDbObjectId& layoutId);
    void setCurrentLayout(const OdString& name);
    // The "*Active" viewport record (model space) or the layout's active viewport.
    OdDbObjectId activeViewportId() const;
    static const OdString& standardStr();

    // Symbol table look-up helpers (by name, erased excluded; null when absent).
    OdDbObjectId tableRecordId(const OdDbObjectId& tableId, const OdString& name) const;

    // The host services that made this database (createDatabase, readFile,
    // recoverFile); null for a database made otherwise. Not a reference: the
    // services outlive their drawings.
    OdDbBaseHostAppServices* appServices() const;
    void setAppServices(OdDbBaseHostAppServices* pServices);

    // File state.
    virtual OdString getFilename() const;
    void setFilename(const OdString& fileName);
    OdDb::DwgVersion originalFileVersion() const;
    void setOriginalFileVersion(OdDb::DwgVersion version);
    void closeInput();
    // Sections of a read DXF file kept verbatim and written back (CLASSES,
    // THUMBNAILIMAGE, unknown sections), in file order.
    std::vector<std::pair<OdString, OdDbDxfItems>>& dxfKeptSections();
    // Removes from ids what is protected or still referenced (hard owner/pointer).
    void purge(OdDbObjectIdArray& ids) const;
    // Copies of the objects under the owner (entities into a block, others into a
    // dictionary or table); references among the copies are translated. Fires
    // endDeepClone to the editor's reactors.
    void deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& ownerId,
                          OdDbIdMapping& idMap);

    // A new database of the same class holding copies of the entities (ids) in its
    // model space, with the layers, line types and text styles they name; INSBASE is
    // the base point. References to other objects of this drawing are cleared. Fires
    // endDeepClone with the map of the entities to their copies.
    OdSmartPtr<OdDbDatabase> wblock(const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint);

    // Transactions: aborting restores what objects held at their first write since
    // the outermost start and erases objects added meanwhile.
    void startTransaction();
    void endTransaction();
    void abortTransaction();
    int numActiveTransactions() const;
    // Called by objects on write-enabling (library internal).
    void noteTransactionWrite(OdDbObject* pObject);

    // Save type kDxf writes ASCII DXF; DWG and DXB raise eNotImplementedYet.
    void writeFile(OdStreamBuf* pStream, OdDb::SaveType saveType, OdDb::DwgVersion version,
                   bool savePreview = false, int dxfPrecision = 16);

    // Header variables, typed (OdDbHeaderVarDefs.def, OdDimVarDefs.def). Setters fire
    // the will-change/changed events and record the old value for undo.
#define ODDB_HEADER_VAR(name, code, type, dflt, dict)                                              \
    virtual OdDbHv_##type::T get##name() const;                                                    \
    virtual void set##name(const OdDbHv_##type::T& value);
#define ODDB_HEADER_VAR_BY_NAME(name, code, type, dflt, dict)
#include <OdDb/OdDbHeaderVarDefs.def>
#undef ODDB_HEADER_VAR_BY_NAME
#undef ODDB_HEADER_VAR
#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    virtual OdDbHv_##type::T get##NAME() const;                                                    \
    virtual void set##NAME(const OdDbHv_##type::T& value);
#include <OdDb/OdDimVarDefs.def>
#undef ODDB_DIM_VAR
    virtual OdString getMENUNAME() const;
    OdInt16 dimfit() const
    {
        return getDIMFIT();
    }
    void setDimfit(OdInt16 value)
    {
        setDIMFIT(value);
    }

    // Header variables by name ("$" optional, case ignored), as items. Raw access for
    // the DXF reader and writer: no events, no undo. Unknown names are kept.
    const OdDbDxfItems* headerVar(const OdString& name) const;
    void setHeaderVar(const OdString& name, const OdDbDxfItems& items);
    // Names in writing order (known ones in table order, then the unknown ones).
    std::vector<OdString> headerVarNames() const;
    // Sets one header item with events and undo (what the typed setters call).
    void setHeaderItem(const OdString& name, const OdDbDxfItem& item);

    // System variables through "ODDB_SYSVARDICT".
    OdResBufPtr getSysVar(const OdString& name) const;
    void setSysVar(const OdString& name, const OdResBuf* pValue);

    // Reactors.
    virtual void addReactor(OdDbDatabaseReactor* pReactor);
    virtual void removeReactor(OdDbDatabaseReactor* pReactor);
    std::vector<OdDbDatabaseReactor*> databaseReactors() const;

    // Undo.
    // Null while undo is off (disableUndoRecording(true), or during nothing to record).
    OdDbDwgFiler* undoFiler();
    void startUndoRecord();
    void blockUndoRecording(bool block);
    bool isUndoBlockStarted() const;
    void disableUndoRecording(bool disable) override;
    bool isUndoRecordingDisabled() const;
    bool hasUndo() const;
    bool hasRedo() const;
    void undo();
    // Undoes up to count groups in one request (a block), between the database hook's
    // OnUndoGroupBegin and OnUndoGroupEnd; returns how many it undid.
    int undoBlock(int count);
    // True while undoBlock() replays its groups.
    bool isUndoingBlock() const;
    void redo();
    void clearUndo();
    // True while undo() or redo() replays records.
    bool isUndoing() const;
    // Replaces the undo controller (default: the host's, else an in-memory one).
    void setUndoController(OdDbUndoController* pController);
    OdDbUndoController* undoController();

    // Library internals: object events and undo records.
    void fireObjectOpenedForModify(const OdDbObject* pObject);
    void fireObjectModified(const OdDbObject* pObject);
    void fireObjectErased(const OdDbObject* pObject, bool erased);
    void fireObjectAppended(const OdDbObject* pObject);
    void fireHeaderSysVarWillChange(const OdString& name);
    void fireHeaderSysVarChanged(const OdString& name);
    void beginUndoRecord(const OdDbObject* pObject);
    OdDbDatabaseImpl* impl() const
    {
        return m_pImpl.get();
    }

    void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override;

private:
    std::unique_ptr<OdDbDatabaseImpl> m_pImpl;
};

using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

// Setters without undo record and without events.
void odDbSetTDUSRTIMER(OdDbDatabase* pDb, const OdDbDate& value, bool = false);
void odDbSetTDINDWG(OdDbDatabase* pDb, const OdDbDate& value, bool = false);
void odDbSetTDUCREATE(OdDbDatabase* pDb, const OdDbDate& value, bool = false);
void odDbSetTDUUPDATE(OdDbDatabase* pDb, const OdDbDate& value, bool = false);
void odDbSetUCSORG(OdDbDatabase* pDb, const OdGePoint3d& value, bool = false);
void odDbSetUCSXDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool = false);
void odDbSetUCSYDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool = false);
void odDbSetPUCSORG(OdDbDatabase* pDb, const OdGePoint3d& value, bool = false);
void odDbSetPUCSXDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool = false);
void odDbSetPUCSYDIR(OdDbDatabase* pDb, const OdGeVector3d& value, bool = false);
void odDbSetDWGCODEPAGE(OdDbDatabase* pDb, OdCodePageId value, bool = false);
void odDbSetPSTYLEMODE(OdDbDatabase* pDb, bool value, bool = false);

// The blocks of the drawing's layouts, as the drawing is walked: model space, then the
// paper layouts in the order of their tabs (paper space kept when no layout names it).
std::vector<OdDbObjectId> oddbLayoutBlockIds(OdDbDatabase* pDb);
// Entity after the given one (the first of the drawing when id is null); null at the
// end. The drawing is walked as one: model space, then each paper layout in tab order.
// Within a block definition the walk stays there: its BLOCK entity leads to its first
// entity, and its last entity to null.
OdDbObjectId oddbEntNext(const OdDbObjectId& id, OdDbDatabase* pDb);
// The live entity made last in any layout (the one with the latest handle), or null.
OdDbObjectId oddbEntLast(OdDbDatabase* pDb);

// Converts a result buffer between an entry name of the dictionary and its id:
// direction 0 id -> name (5005), 1 name -> id (5006); unknown leaves it unchanged.
void map_type_DICT_ITEM_ID(const OdDbObjectId& dictId, OdResBuf* pRb, int direction,
                           const wchar_t* defaultName = nullptr);
void map_type_DICT_ITEM_ID(OdDbDatabase* pDb, const OdDbObjectId& dictId, OdResBuf* pRb,
                           int direction, const wchar_t* defaultName = nullptr);
