#pragma once
// One drawing of an external-reference graph: its database when loaded, the id of
// the first external-reference block that reached it (null for the host drawing),
// and the drawings it references, in the graph's order. Owned by OdDbXrefGraph.

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdString.h>

#include <vector>

class OdDbDatabase;

class OdDbXrefGraphNode
{
public:
    OdDbXrefGraphNode(OdDbDatabase* pDb, const OdDbObjectId& blockId, const OdString& name);

    OdDbDatabase* database() const { return m_pDb; }
    OdDbObjectId btrId() const { return m_blockId; }
    OdString name() const { return m_name; }
    // Outgoing edges: the drawings this one references.
    int numOut() const { return int(m_out.size()); }
    OdDbXrefGraphNode* out(int index) const;
    void addOut(OdDbXrefGraphNode* pNode);

private:
    OdDbDatabase* m_pDb;
    OdDbObjectId m_blockId;
    OdString m_name;
    std::vector<OdDbXrefGraphNode*> m_out;
};
