#include <OdDb/OdDbXrefGraph.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbSymbolTable.h>

#include <deque>
#include <filesystem>
#include <string>

namespace
{

// A drawing's identity: its file as an absolute, normalised path ("" for none).
std::wstring drawingKey(const OdString& path, const OdString& referencingFile)
{
    if (path.isEmpty())
        return std::wstring();
    std::filesystem::path file(path.c_str());
    if (file.is_relative() && !referencingFile.isEmpty())
        file = std::filesystem::path(referencingFile.c_str()).parent_path() / file;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::weakly_canonical(file, error);
    return (error ? file.lexically_normal() : full).wstring();
}

} // namespace

OdDbXrefGraph::OdDbXrefGraph() = default;
OdDbXrefGraph::~OdDbXrefGraph() = default;

void OdDbXrefGraph::reset()
{
    m_byBlock.clear();
    m_nodes.clear();
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNode(int index) const
{
    return index >= 0 && index < numNodes() ? m_nodes[size_t(index)].get() : nullptr;
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNode(const OdDbObjectId& blockId) const
{
    const auto it = m_byBlock.find(blockId);
    return it == m_byBlock.end() ? nullptr : it->second;
}

OdResult OdDbXrefGraph::getFrom(OdDbDatabase* pDb, OdDbXrefGraph& graph, bool)
{
    graph.reset();
    if (!pDb)
        return eNullObjectId;
    std::map<std::wstring, OdDbXrefGraphNode*> byFile;
    auto addNode = [&](OdDbDatabase* pNodeDb, const OdDbObjectId& blockId, const OdString& name,
                       const std::wstring& key)
    {
        graph.m_nodes.push_back(std::make_unique<OdDbXrefGraphNode>(pNodeDb, blockId, name));
        OdDbXrefGraphNode* node = graph.m_nodes.back().get();
        if (!key.empty())
            byFile.emplace(key, node);
        return node;
    };
    const OdString hostFile = pDb->getFilename();
    std::deque<OdDbXrefGraphNode*> loaded{
        addNode(pDb, OdDbObjectId(), OdString(), drawingKey(hostFile, OdString()))};
    while (!loaded.empty())
    {
        OdDbXrefGraphNode* from = loaded.front();
        loaded.pop_front();
        OdDbDatabase* pFromDb = from->database();
        OdDbSymbolTablePtr blocks =
            OdDbSymbolTable::cast(pFromDb->getBlockTableId().openObject().get());
        if (blocks.isNull())
            continue;
        for (const OdDbObjectId& blockId : blocks->recordIds())
        {
            OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
            if (block.isNull() || !block->isFromExternalReference())
                continue;
            OdDbDatabase* pXrefDb = block->xrefDatabase(true);
            const std::wstring key = pXrefDb
                                         ? drawingKey(pXrefDb->getFilename(), OdString())
                                         : drawingKey(block->pathName(), pFromDb->getFilename());
            const auto known = key.empty() ? byFile.end() : byFile.find(key);
            OdDbXrefGraphNode* to = nullptr;
            if (known != byFile.end())
                to = known->second;
            else
            {
                to = addNode(pXrefDb, blockId, block->getName(), key);
                if (pXrefDb)
                    loaded.push_back(to);
            }
            graph.m_byBlock.emplace(blockId, to);
            from->addOut(to);
        }
    }
    return eOk;
}
