#pragma once
// Writes a database as ASCII DXF: header, classes, tables, blocks, entities,
// objects and the sections kept from the file it was read from, each object's
// items in stored order. Called by OdDbDatabase::writeFile for save type DXF.

#include <OdDb/OdDbDxfItem.h>
#include <OdDb/OdDbObjectId.h>

#include <map>
#include <memory>
#include <vector>

class DxfTextWriter;
class OdDbDatabase;
class OdDbObject;
class OdStreamBuf;

class DxfFileWriter
{
public:
    DxfFileWriter(OdDbDatabase* pDb, OdStreamBuf* pStream, int version, int precision);
    ~DxfFileWriter();

    void write();

    // "$ACADVER" text of a version code (16 → "AC1009" ... 33 → "AC1032").
    static const OdChar* acadVerOf(int version);

private:
    void collect();
    void writeHeader();
    void writeKept(bool classes);
    void writeTables();
    void writeBlocks();
    void writeEntities();
    void writeObjects();
    void writeObject(const OdDbObjectId& id);
    void writeWithSubEntities(const OdDbObjectId& id);
    void writeItem(const OdDbDxfItem& item);
    void writeId(int code, const OdDbObjectId& id);
    bool isLegacy() const { return m_version < 19; }
    const std::vector<OdDbObjectId>& childrenOf(const OdDbObjectId& id) const;

    OdDbDatabase* m_pDb;
    int m_version;
    std::unique_ptr<DxfTextWriter> m_pText;
    // Objects by owner in handle order.
    std::map<OdDbStub*, std::vector<OdDbObjectId>> m_children;
};
