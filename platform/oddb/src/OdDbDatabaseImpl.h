#pragma once
// Private state of OdDbDatabase: id records by handle, the header items, standard
// object ids, reactors and the undo groups. Only the library's sources include it.

#include "DbStubTable.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbMemoryFiler.h>
#include <OdDb/OdDbStub.h>
#include <OdDb/OdDbUndoController.h>
#include <OdGe/OdGeExtents3d.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class OdDbUndoController;

struct OdDbHeaderEntry
{
    OdString name; // without "$"
    OdDbDxfItems items;
};

class OdDbDatabaseImpl
{
public:
    // Id records.
    DbStubTable stubs;
    OdUInt64 handseed = 1;
    // While set, the handles the seed gives are noted here as runs (first, last): a
    // reader tells the objects it made itself from those the file named.
    std::vector<std::pair<OdUInt64, OdUInt64>>* seedLog = nullptr;
    // A handle from the seed that no record has; never 0.
    OdUInt64 takeSeedHandle();
    // Moves the seed past a handle in use, unless that is the last handle there is.
    void seedPast(OdUInt64 handle);

    // Header, in writing order; index by upper-case name.
    std::vector<OdDbHeaderEntry> header;
    std::map<std::wstring, size_t> headerIndex;

    // Standard objects.
    OdDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, ucsTable, viewTable,
        viewportTable, regAppTable, dimStyleTable, namedObjects;

    OdString fileName;
    std::vector<std::pair<OdString, OdDbDxfItems>> keptSections;
    // What the last DXF write could not keep as the drawing holds it.
    std::vector<OdString> saveNotes;
    // Drawing properties other than LASTSAVEDBY (title, subject, author, keywords,
    // comments, revision).
    OdString summary[6];
    // Taken-over variables without a header item of their own.
    OdString cplotstyle{L"ByLayer"};
    OdInt16 imageFrame = 1;
    OdInt8 oleFrame = 2;
    OdDb::DwgVersion originalVersion = OdDb::kDHL_CURRENT;
    std::vector<OdDbDatabaseReactor*> reactors;

    // Transactions: depth, first-write snapshots and objects added meanwhile.
    int transactionDepth = 0;
    std::map<OdDbStub*, std::vector<OdUInt8>> transactionSnapshots;
    std::vector<OdDbStub*> transactionAdded;
    // The block taking a new entity: a transaction keeps no copy of it, since taking
    // the entity back erases it (a copy of a big block per entity made would cost
    // more with every entity).
    OdDbStub* appendingTo = nullptr;

    // Undo: the open group collects records (tag + byte range in the group stream).
    struct Record
    {
        OdDbStub* tag; // null = the database
        OdUInt64 begin;
    };
    struct Group
    {
        OdDbMemoryFilerPtr filer;
        std::vector<Record> records;
    };
    std::unique_ptr<Group> openGroup;
    // What one undo request took back, one redo step each: the groups' reverse bytes in
    // the order they were undone (an undo of several groups is redone whole).
    using RedoStep = std::vector<std::vector<OdUInt8>>;
    std::vector<RedoStep> redoSteps;
    OdSmartPtr<OdDbUndoController> controller;
    bool controllerChosen = false;
    OdDbBaseHostAppServices* appServices = nullptr;
    bool undoDisabled = false;
    bool undoBlocked = false;
    int replaying = 0;
    int undoingBlock = 0;
    // The undo of several groups that runs has begun its redo step.
    bool blockRedoOpen = false;
    // While replaying: where the reverse records go.
    std::unique_ptr<Group> replayTarget;

    // Extents of model and paper space (EXTMIN/EXTMAX, PEXTMIN/PEXTMAX): the stored
    // values until an entity is added, changed or erased; then measured again when
    // next asked for. Entities added to a measured drawing only widen its boxes, so
    // a program that adds many entities never has the whole drawing measured again.
    enum class ExtentsState
    {
        kStored,
        kMeasured,
        kStale
    };
    ExtentsState extentsState = ExtentsState::kStored;
    OdGeExtents3d modelBox, paperBox;
    std::vector<OdDbStub*> extentsAdded;
    bool measuringExtents = false;
    void noteExtentsAppended(const OdDbObject* pObject);
    void noteExtentsChanged(const OdDbObject* pObject);
    // Brings the stored extents up to date when an entity changed since.
    void refreshExtents(const OdDbDatabase* pDb);

    OdDbHeaderEntry* findHeader(const OdString& name);
    const OdDbHeaderEntry* findHeader(const OdString& name) const;
    static std::wstring key(const OdString& name);
};
