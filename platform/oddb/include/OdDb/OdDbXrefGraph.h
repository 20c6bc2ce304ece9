#pragma once
// The external-reference graph of a drawing: the host drawing first, then each
// drawing its external-reference blocks name, followed through the loaded ones.
// Drawings are one node however many blocks name them, so circular references show
// as cycles. Built by getFrom; the database hook's circular-reference test walks it.

#include <OdDb/OdDbXrefGraphNode.h>
#include <OdRoot/OdResult.h>

#include <map>
#include <memory>
#include <vector>

class OdDbXrefGraph
{
public:
    OdDbXrefGraph();
    ~OdDbXrefGraph();
    OdDbXrefGraph(const OdDbXrefGraph&) = delete;
    OdDbXrefGraph& operator=(const OdDbXrefGraph&) = delete;

    // Replaces the graph's content with the graph of pDb. Unloaded drawings are
    // nodes without a database (includeGhosts makes no difference here).
    static OdResult getFrom(OdDbDatabase* pDb, OdDbXrefGraph& graph, bool includeGhosts = false);

    int numNodes() const { return int(m_nodes.size()); }
    OdDbXrefGraphNode* xrefNode(int index) const;
    // The node of the drawing an external-reference block names; null for any other id.
    OdDbXrefGraphNode* xrefNode(const OdDbObjectId& blockId) const;
    OdDbXrefGraphNode* hostDwg() const { return xrefNode(0); }
    void reset();

private:
    std::vector<std::unique_ptr<OdDbXrefGraphNode>> m_nodes;
    // By id record: handles repeat across the drawings of one graph.
    std::map<OdDbStub*, OdDbXrefGraphNode*> m_byBlock;
};
