/*
 * Builds a graph node and its list of outgoing links, read back by zero-based position, with null
 * for an index outside numOut().
 */
#include <OdDb/OdDbXrefGraphNode.h>

OdDbXrefGraphNode::OdDbXrefGraphNode(OdDbDatabase* pDb, const OdDbObjectId& blockId,
                                     const OdString& name)
    : m_pDb(pDb), m_blockId(blockId), m_name(name)
{
}

OdDbXrefGraphNode* OdDbXrefGraphNode::out(int index) const
{
    return index >= 0 && index < numOut() ? m_out[size_t(index)] : nullptr;
}

void OdDbXrefGraphNode::addOut(OdDbXrefGraphNode* pNode)
{
    m_out.push_back(pNode);
}
