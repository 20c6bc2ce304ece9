#pragma once
// Builds a database from an ASCII DXF stream: header, classes, tables, blocks,
// entities and objects, with the sections it does not interpret kept verbatim.
// Each object takes the file's items unchanged. Called by oddbReadDxf for
// readFile and, with an audit info, for recoverFile.

#include "DxfPair.h"
#include "DxfTextReader.h"

#include <OdDb/OdDbDxfItem.h>
#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectId.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class OdDbAuditInfo;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbHostAppProgressMeter;
class OdDbObject;
class OdRxClass;
class OdRxObject;
class OdStreamBuf;

class DxfFileReader
{
public:
    // With pAuditInfo the read is tolerant: what can be repaired is, and each
    // repair is reported to it.
    DxfFileReader(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo);
    ~DxfFileReader();

    // The meter gets a limit of 100 and one step per 1% of the data read.
    void setProgressMeter(OdDbHostAppProgressMeter* pMeter);
    void read();

private:
    // One object as the file has it: its head groups apart, then its items.
    struct Record
    {
        OdString type;
        int line = 0;
        OdUInt64 handle = 0;
        OdDbObjectId owner;
        bool hasOwner = false;
        std::vector<OdDbObjectId> reactors;
        OdDbObjectId extDict;
        OdDbDxfItems items;
        OdDbDxfItems xdata;
        // Group 5 is text, not the handle (a dimension style).
        bool fiveIsText = false;
        // Lines were skipped inside it, or the data ended in it: its last groups
        // may be lost.
        bool cut = false;
        // A value of it did not fit its group code and was left out.
        bool damaged = false;
    };

    bool nextPair();
    void advanceMeter(size_t position);
    [[noreturn]] void fail(const OdString& detail);
    void report(const OdString& name, const OdString& value, const OdString& validation);

    void readHeader();
    void readKeptSection(const OdString& name);
    void readClasses();
    void readTables();
    void readBlocks();
    void readEntities();
    void readObjects();
    // Reads the record whose 0 group is the current pair; leaves the next 0 group
    // as the current pair.
    void readRecord(Record& record, bool dimStyle = false);
    OdDbObjectId addObject(Record& record, OdRxClass* pClass, const OdDbObjectId& defaultOwner,
                           bool entity);
    // Whether the record's items replace the object's whole (subclass markers and all),
    // as from R13 on, or fill in what its constructor made, as before.
    bool itemsAreWhole(const Record& record) const;
    // In recovery, a record that lines skipped or the end of the data cut short may
    // lack what others read its kind by, and refuse the file without. One of a kind
    // known here takes the subclass parts it lacks as a new object of its kind has
    // them; one of a kind unknown here, or one left with nothing but misread groups,
    // is reported and left out (true). A record that nothing cut may still lack a
    // part of its kind (its marker's group code was damaged, or the marker lost): see
    // completeParts. In recovery, one of a kind unknown here with a value left out is
    // reported and left out (true).
    bool leftOutCut(Record& record, OdRxClass* pClass);
    // A record of a kind unknown here that lacks a group others cannot read its kind
    // without: a plain read refuses the file; recovery reports it and leaves it out (true).
    bool lacksNeededGroup(const Record& record);
    // A record of a kind known here that lacks a subclass part its kind has, which
    // others read its kind by: a marker whose group code was damaged and whose name is
    // left is a marker again; a part still missing is made as a new object of its kind
    // has it, where the part belongs. Each is reported in recovery.
    void completeParts(Record& record, OdRxClass* pClass);
    // pOwner, when given, receives the owner the entity was given (null: none yet).
    OdRxClass* vertexKindOfParent(const OdDbDxfItems& items, OdRxClass* pClass) const;
    OdDbObjectId addEntity(Record& record, const OdDbObjectId& defaultOwner,
                           OdDbObjectId* pOwner = nullptr);
    // Files list a block's entities one after another: the block record the last
    // entity went to takes the next one of that owner without being looked up again.
    // The object made by a class, as a database object (null when it is none).
    OdDbObjectPtr asObject(OdRxObject* pMade);
    // generic: the object was made as a stand-in for an unknown class and named by the file.
    bool attachToLastBlock(const OdDbObjectId& owner, OdDbObject* pChild, const OdDbObjectId& id,
                           bool generic);
    // What a file gave that the format cannot hold and a save would write as damage:
    // a point with its x alone takes 0 for y; a handle or reference that is no
    // hexadecimal number, or a header name among an object's groups, is left out; a
    // hatch's loop count is the count of its loops. Each repair is reported.
    // fiveIsText: group 5 is a name, as in a dimension style.
    void repairItems(const OdString& what, OdDbDxfItems& items, bool fiveIsText = false);
    OdRxClass* classFor(const OdString& dxfName, const OdDbDxfItems& items) const;
    // What an entity's type name decides, worked out once per run of one type.
    struct EntityType
    {
        OdString name;
        // The class when the name alone decides it (byItems false).
        OdRxClass* pClass = nullptr;
        bool byItems = false;
        bool seqEnd = false;
        // A vertex, attribute or sequence end: it belongs to the entity before it.
        bool sub = false;
        // A polyline or block reference: the vertices or attributes after it are its own.
        bool parent = false;
        // A table's head, end or record: among entities only where damage took the end
        // of the tables.
        bool tablePart = false;
    };
    const EntityType& entityType(const OdString& type);
    OdDbDxfItem toItem(const DxfPair& pair);
    OdDbStub* stubFor(OdUInt64 handle);
    // When the reader gave handle to an object it made itself (a file without handles
    // for its tables, say), that object takes another, which frees handle for the
    // file's object of that handle; false when the handle is another of the file's.
    bool giveWay(OdUInt64 handle);
    OdDbObjectId blockRecordNamed(const OdString& name);
    // The block table that blocks read go to: the database's, else the one read from
    // the file, else one made for a file without (before block records). The other
    // standard objects are made once the whole file is read: made earlier, the
    // layouts and root dictionary the file gives further on would be made twice.
    OdDbObjectId blockTableForBlocks();
    // Whether a file that names no release holds what R12 lacks: subclass markers, or
    // a record of a kind it has not (checked until one is found).
    void noteLaterContent(const Record& record, bool itemsWhole);
    // The first dictionary of the objects section is the root dictionary, by the
    // format's rule (an owner it names is cleared on reading); the other objects that
    // name none (as dxflib writes them) belong to the dictionary that lists them.
    void takeRootDictionary();
    // A block whose owner handle names no record: the record of its name when the
    // table has one (remembered as the alias of the lost handle), else a new record of
    // that name at the lost handle.
    OdDbObjectId restoreBlockRecord(const OdDbObjectId& missing, const OdString& name);
    static bool isViewport(const OdDbObjectId& id);
    // Polylines and block references whose list of vertices or attributes a damaged
    // file left without its end, or announced and did not give: the end is made, or
    // the announcement taken back, so that a save writes a sequence others read.
    void closeSequences();
    // Dimensions read without a block of their own (or naming one the file lacks) get
    // the block the library computes for them, so they are drawn, picked and written.
    void makeDimensionBlocks();
    void linkLayoutsToTheirBlocks();
    void giveSheetsTheirWindows();
    void finish();

    OdDbDatabase* m_pDb;
    OdDbAuditInfo* m_pAudit;
    std::unique_ptr<DxfTextReader> m_pReader;
    DxfPair m_pair;
    bool m_atEnd = false;
    OdUInt64 m_fileHandseed = 0;
    OdUInt64 m_maxHandle = 0;
    // Runs (first, last) of the handles the database gave objects while the file was
    // read: the objects the reader made itself, which the file's handles displace.
    std::vector<std::pair<OdUInt64, OdUInt64>> m_madeHandles;
    struct DxfClassEntry
    {
        OdRxClass* pClass;
        // Its key in the class dictionary, which decides between classes of one name.
        OdString key;
    };
    struct DxfClassNameHash
    {
        using is_transparent = void;
        size_t operator()(std::wstring_view name) const
        {
            return std::hash<std::wstring_view>()(name);
        }
    };
    // By DXF name in upper case.
    std::unordered_map<std::wstring, DxfClassEntry, DxfClassNameHash, std::equal_to<>> m_classes;
    // Parent of the sub-entities that follow (polyline vertices, attributes).
    OdDbObjectId m_parent;
    OdRxClass* m_parentClass = nullptr;
    // Every polyline and block reference read.
    std::vector<OdDbObjectId> m_sequenceParents;
    // Every dimension read.
    std::vector<OdDbObjectId> m_dimensions;
    // Viewports with application data, whose view may be kept there (R12, R13).
    std::vector<OdDbObjectId> m_viewportsWithXData;
    bool m_sawEof = false;
    // The header names the file's release ($ACADVER).
    bool m_releaseNamed = false;
    // The file holds subclass markers or records of kinds R12 lacks.
    bool m_laterContent = false;
    // The root dictionary as the objects section gives it, the dictionaries read
    // there, and the objects read there that name no owner.
    OdDbObjectId m_rootDictionary;
    std::vector<OdDbObjectId> m_dictionaries;
    std::vector<OdDbObjectId> m_ownerlessObjects;
    // Lines were skipped since the record being read began.
    bool m_linesLost = false;
    // A value was left out since the record being read began.
    bool m_valueLost = false;
    // What the pairs being read belong to (section, header variable, object type),
    // named in the reports of damaged values.
    OdString m_context = OdString(L"DXF");
    OdDbHostAppProgressMeter* m_pMeter = nullptr;
    int m_steps = 0;
    // Byte position at which the next step is due.
    size_t m_nextStepAt = 0;
    // Entities of the ENTITIES section that name no block (true: paper space).
    std::vector<std::pair<OdDbObjectId, bool>> m_spaceless;
    // Children whose owner had not been read yet.
    std::vector<std::pair<OdDbObjectId, OdDbObjectId>> m_pendingOwners;
    // Block-record handles that named no record, and the record of the block's name.
    std::map<OdDbObjectId, OdDbObjectId> m_blockAliases;
    // The block-record table read from the file.
    OdDbObjectId m_blockTable;
    // The block record the last entity was attached to, and its object.
    OdDbObjectId m_lastBlock;
    OdDbBlockTableRecord* m_pLastBlock = nullptr;
    // The types of the last entities read, newest last: a drawing mixes a few kinds.
    std::vector<EntityType> m_entityTypes;
    // Of the last class attached to a block: whether its objects are entities, and
    // whether they are a block's begin or end mark (which its entity list leaves out).
    const OdRxClass* m_attachClass = nullptr;
    // The items of a new object of each class, once asked, and how many subclass
    // markers they hold.
    struct NewParts
    {
        OdDbDxfItems items;
        size_t markers = 0;
    };
    std::map<const OdRxClass*, NewParts> m_newItems;
    // Classes whose objects are database objects as they are.
    std::vector<const OdRxClass*> m_objectClasses;
    bool m_attachEntity = false;
    bool m_attachMark = false;
};
