#pragma once
// Writes a database as ASCII DXF: header, classes, tables, blocks, entities,
// objects and the sections kept from the file it was read from, each object's
// items in stored order; the header's extents are those of the entities written. Called by OdDbDatabase::writeFile for save type DXF.

#include "DxfLegacyForms.h"

#include <OdDb/OdDbDxfItem.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdRoot/OdString.h>

#include <map>
#include <memory>
#include <vector>

class DxfTextWriter;
class OdDbDatabase;
class OdDbEntity;
class OdDbHostAppProgressMeter;
class OdDbObject;
class OdDbPolyline;
class OdStreamBuf;

class DxfFileWriter
{
public:
    DxfFileWriter(OdDbDatabase* pDb, OdStreamBuf* pStream, int version, int precision);
    ~DxfFileWriter();

    // The meter gets a limit of 100 and one step per 1% of the objects written.
    void setProgressMeter(OdDbHostAppProgressMeter* pMeter);
    // Bitmap bytes written as the THUMBNAILIMAGE section in place of one read from
    // the file (formats from 2000 on); empty writes the read one back, if any.
    void setPreview(std::vector<OdUInt8> bitmap) { m_preview = std::move(bitmap); }
    // The items written for one object instead of its own (the database is left as it is).
    void setReplacement(const OdDbObjectId& id, OdDbDxfItems items)
    {
        m_replacedId = id;
        m_replacementItems = std::move(items);
    }
    void write();
    // What this write could not keep as the drawing holds it, one line each: entities
    // of kinds the release lacks, written in another form or left out.
    const std::vector<OdString>& notes() const { return m_notes; }

    // "$ACADVER" text of a version code (16 → "AC1009" ... 33 → "AC1032").
    static const OdChar* acadVerOf(int version);

private:
    void collect();
    void writeHeader();
    void writeClasses();
    // The sections read from the file that this library does not interpret.
    void writeKept();
    void writePreview();
    void writeTables();
    void writeBlocks();
    void writeEntities();
    void writeObjects();
    // Whether the entity is drawn in paper space (itself or the entity it belongs to).
    bool isInPaperSpace(const OdDbObject* pObject) const;
    void writeObject(const OdDbObjectId& id);
    void writeWithSubEntities(const OdDbObjectId& id);
    // The oldest format's POLYLINE, VERTEX and SEQEND for a light-weight polyline.
    void writeLegacyPolyline(OdDbPolyline* pLine);
    // The entities of the oldest format that stand for one it lacks.
    void writeLegacyForms(const std::vector<DxfLegacyEntity>& forms);
    // For the oldest format: finds the entities of kinds it lacks, their forms there,
    // and the lines of the notes.
    void collectLegacyForm(const OdDbObjectId& id, const OdDbEntity* pEntity);
    void writeItem(const OdDbDxfItem& item);
    void writeId(int code, const OdDbObjectId& id);
    bool isLegacy() const { return m_version < 19; }
    // The preview section came with the 2000 format.
    bool hasNewPreview() const { return !m_preview.empty() && m_version >= 23; }
    const std::vector<OdDbObjectId>& childrenOf(const OdDbObjectId& id) const;
    // The extents found for a header variable of extents ($EXTMIN, $EXTMAX and the
    // paper-space pair); null when that space has no entity with extents.
    const OdGeExtents3d* extentsOf(const OdString& name) const;
    void advanceMeter(size_t written);

    OdDbDatabase* m_pDb;
    int m_version;
    std::unique_ptr<DxfTextWriter> m_pText;
    // Objects by owner in handle order.
    std::map<OdDbStub*, std::vector<OdDbObjectId>> m_children;
    // Live objects by DXF type name.
    std::map<OdString, int> m_instances;
    // Extents of the entities of model space and of the current paper space.
    OdGeExtents3d m_modelExtents;
    OdGeExtents3d m_paperExtents;
    // Handles for the entities the oldest format needs beyond the drawing's own:
    // taken from the drawing's seed up, which the header moves past them.
    OdUInt64 m_nextHandle = 0;
    OdUInt64 m_legacyHandles = 0;
    OdDbHostAppProgressMeter* m_pMeter = nullptr;
    std::vector<OdUInt8> m_preview;
    // Entities of kinds the oldest format lacks: what stands for each (none: left out).
    std::map<OdDbStub*, std::vector<DxfLegacyEntity>> m_legacyForms;
    // Per DXF type: how many were written in another form, and how many left out.
    std::map<OdString, std::pair<int, int>> m_legacyCounts;
    std::vector<OdString> m_notes;
    OdDbObjectId m_replacedId;
    OdDbDxfItems m_replacementItems;
    // Objects to write, as collected, and written so far.
    size_t m_total = 0;
    size_t m_written = 0;
    int m_steps = 0;
    // Count of written objects at which the next step is due.
    size_t m_nextStepAt = 0;
};
