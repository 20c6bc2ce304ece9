#pragma once
// Makes drawing objects from result-buffer lists for entmake, one list per call, and
// holds the POLYLINE/VERTEX/SEQEND, INSERT/ATTRIB/SEQEND and BLOCK/ENDBLK sequences
// together between calls. Also the one routine that writes a list into an object
// (entmake, entmod, the table operations). A member of each API object.

#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdString.h>

#include <map>
#include <optional>
#include <vector>

class CTqAPIImpl;
class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdRxClass;
struct ksx_resbufW;

class CTqEntityMaker
{
public:
    // The kind of a list, the low byte of the mode word.
    enum _MakeMode
    {
        kMakeNone = 0,
        kMakeEntity = 1,
        kMakeTableRecord = 2,
        kMakeDimension = 3,
        kMakeVertex = 4,
        kMakeAttrib = 5,
        kMakeSeqEnd = 6,
        kMakeEndBlk = 7,
        kMakePolyline = 8,
        kMakeInsert = 9,
        kMakeBlock = 10,
    };
    // Open sequences, bits of the mode word.
    static constexpr int kInPolyline = 0x100;
    static constexpr int kInInsert = 0x1000;
    static constexpr int kInBlock = 0x10000;
    // Result of the ENDBLK that completes a block definition.
    static constexpr int kBlockDone = -5005;

    // A list collected inside a BLOCK definition (or for a polyline outside one) with
    // its vertex or attribute lists; it owns copies of all of them.
    class CTqBlockEntity
    {
    public:
        enum Type
        {
            kEntity = 1,
            kPolyline = 2,
            kDimension = 3,
            kInsert = 4,
        };

        CTqBlockEntity(CTqAPIImpl* api, Type type) : m_api(api), m_type(type) {}
        CTqBlockEntity(const CTqBlockEntity& other);
        CTqBlockEntity& operator=(const CTqBlockEntity& other);
        ~CTqBlockEntity();

        // Takes a copy; false when it cannot be made.
        bool SetList(const ksx_resbufW* list);
        bool AddSubList(const ksx_resbufW* list);

        Type GetType() const { return m_type; }
        const ksx_resbufW* GetList() const { return m_list; }
        const std::vector<ksx_resbufW*>& GetSubLists() const { return m_subLists; }

    private:
        void Release();

        CTqAPIImpl* m_api;
        Type m_type;
        ksx_resbufW* m_list = nullptr;
        std::vector<ksx_resbufW*> m_subLists;
    };

    explicit CTqEntityMaker(CTqAPIImpl* api);
    virtual ~CTqEntityMaker();
    CTqEntityMaker(const CTqEntityMaker&) = delete;
    CTqEntityMaker& operator=(const CTqEntityMaker&) = delete;

    // The kind of the list by its type name: 5100, or the look-up's failure.
    int GetMakeModeW(const ksx_resbufW* list, int& kind);
    // Runs one step of the sequences with the make list. A refused step leaves the
    // drawing as it was and drops the open sequences; the undo record it opened goes
    // again, so U does not stop at a step that changed nothing.
    int SetMakeMode(int kind);
    int MakeEntityW(const ksx_resbufW* list, const OdDbObjectId& owner, OdDbObjectPtr& object,
                    OdDbObjectId& id);
    // Owner null: the current space.
    int MakeDimensionW(const ksx_resbufW* list, const OdDbObjectId& owner, OdDbObjectId& id);
    // Writes list into the object inside a transaction that a failure aborts (ERRNO 33
    // for the library's error 126); the object keeps its owner. 5100 or -5001.
    int ModifyEntityW(ksx_resbufW* list, OdDbObject* object, bool merge);
    // The class that makes objects of a DXF name; remembered, found or not.
    int GetRxClassByDXFName(const OdString& name, OdRxClass*& rxClass);

    const ksx_resbufW* GetMakeResBufW() const { return m_makeList; }
    void SetMakeResBufW(const ksx_resbufW* list) { m_makeList = list; }
    OdDbObjectId GetMakeEntity() const { return m_madeObject; }
    void SetMakeEntity(const OdDbObjectId& id) { m_madeObject = id; }
    int GetMakeMode() const { return m_makeMode; }
    void DoPurge() {}

private:
    using MakeStep = int (CTqEntityMaker::*)();
    struct MakeTransition
    {
        int state;
        int kind;
        MakeStep step;
        int next;
    };
    static const MakeTransition s_transitions[];

    // The step inside one transaction of the drawing, aborted unless the step succeeds;
    // an error of the CAD library refuses the step.
    int RunStep(MakeStep step);
    int CheckTypeName(const ksx_resbufW* list);
    OdDbObjectId CurrentSpace() const;
    // The layout block the list names: by its layout name (410), else model or paper
    // space by 67 (paper space the current layout when that is one); the current
    // space when it names none.
    OdDbObjectId SpaceOf(const ksx_resbufW* list) const;
    // A copy of list without its first group 0 item; null when it cannot be made.
    ksx_resbufW* CopyWithoutType(const ksx_resbufW* list) const;
    // Writes a copy of list without its type item into the object.
    int WriteList(const ksx_resbufW* list, OdDbObject* object, bool merge);
    void EndInsertImplicitly();

    int StepEntity();
    int StepDimension();
    int StepPolylineBegin();
    int StepVertex();
    int StepPolylineEnd();
    int StepInsertBegin();
    int StepAttrib();
    int StepInsertEnd();
    int StepBlockBegin();
    int StepBlockEntity();
    int StepBlockDimension();
    int StepBlockPolylineBegin();
    int StepBlockInsertBegin();
    int StepBlockInsertEnd();
    int StepBlockPolylineEnd();
    int StepBlockEnd();

    // A polyline of the own list's kind with its vertices appended to owner and the
    // lists written; erased again on failure. Null list of vertices, or a vertex of
    // another kind than the polyline's: -5001, nothing made.
    int BuildPolyline(const CTqBlockEntity& source, const OdDbObjectId& owner, OdDbObjectId& id);
    // A block reference (or multiple insert) of the list's kind; -5001 without group 2.
    int NewInsert(const ksx_resbufW* list, OdSmartPtr<OdDbBlockReference>& insert) const;
    // Gives the insert an attribute for each list and, when it has attributes or a
    // SEQEND list is given, the SEQEND that closes them (66 set); otherwise it stays a
    // plain insert (66 cleared). -5001 when a list is refused.
    int FinishInsert(OdDbBlockReference* insert, const std::vector<ksx_resbufW*>& lists,
                     const ksx_resbufW* seqEndList);
    void ReleaseAttribLists();
    // Erases an entity an earlier step of a refused sequence made.
    void EraseUnrecorded(const OdDbObjectId& id);
    // Drops every open sequence and what it collected.
    void DropSequences();

    CTqAPIImpl* m_api;
    std::map<OdString, int> m_names;
    std::map<OdString, OdRxClass*> m_classes;
    const ksx_resbufW* m_makeList = nullptr;
    OdDbObjectId m_madeObject;
    int m_makeMode = 0;

    OdSmartPtr<OdDbBlockTableRecord> m_pendingBlock;
    ksx_resbufW* m_blockHeader = nullptr;
    std::vector<CTqBlockEntity> m_blockEntities;
    std::optional<CTqBlockEntity> m_pendingPolyline;
    std::optional<CTqBlockEntity> m_pendingBlockPolyline;
    std::optional<CTqBlockEntity> m_pendingBlockInsert;
    OdDbObjectId m_pendingInsert;
    std::vector<ksx_resbufW*> m_attribLists;
};
