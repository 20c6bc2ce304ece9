// Circular references for the CAD library: blocks that would contain themselves, and
// external references whose drawing is loaded again through the drawings they load.

#include "cadlib/TqDbExtensionImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbXrefGraph.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace
{
// The resolved drawing file of a name, searched as an external-reference drawing.
QFileInfo refsResolvedDrawing(const OdString& name, OdDbDatabase* pDb)
{
    // The target and every compared node go through this same search with the same database, so
    // different spellings of one drawing's path can meet as one file.
    CTqSystemServices* services = GetTqSystemServices();
    const CTqString found =
        services != nullptr ? services->FindFile(CTqString(name), false, pDb, 5) : CTqString();
    return QFileInfo(found.toQString());
}

// Whether node, or a node it references at any depth, is the target drawing. Each
// node is walked once, so a cycle that misses the target ends.
bool CircularRefFound(OdDbXrefGraphNode* pNode, const QFileInfo& target, OdDbDatabase* pDb,
                      std::vector<OdDbXrefGraphNode*>& seen)
{
    // seen is never shortened: target and pDb stay the same for the whole search, so a node that
    // gave no match once cannot give one later.
    if (pNode == nullptr || std::find(seen.begin(), seen.end(), pNode) != seen.end())
        return false;
    seen.push_back(pNode);
    OdString file;
    // A node with a loaded database is known by that database's file name; otherwise the path
    // stored in its block record is used. With neither, the node ends its branch and its
    // references are not followed.
    if (OdDbDatabase* pNodeDb = pNode->database())
        file = pNodeDb->getFilename();
    else
    {
        if (pNode->btrId().isNull())
            return false;
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(pNode->btrId().openObject().get());
        if (block.isNull())
            return false;
        file = block->pathName();
    }
    if (refsResolvedDrawing(file, pDb) == target)
        return true;
    for (int i = 0; i < pNode->numOut(); ++i)
    {
        if (CircularRefFound(pNode->out(i), target, pDb, seen))
            return true;
    }
    return false;
}
} // namespace

bool CTqDbExtensionImpl::BlockHasSelfReferences(OdDbObjectId blockId, const OdString& name)
{
    std::vector<OdDbStub*> path;
    std::vector<OdDbStub*> walked;
    return blockSelfReferenced(blockId, name, path, walked);
}

// path holds the blocks between the start and the current one, walked those finished without a
// find. If A inserts B and C, and both insert D, D is finished under B and answers false at once
// under C; with a single list that second meeting would look like a cycle.
bool CTqDbExtensionImpl::blockSelfReferenced(const OdDbObjectId& blockId, const OdString& name,
                                             std::vector<OdDbStub*>& path,
                                             std::vector<OdDbStub*>& walked)
{
    // A block met again on the way down inserts itself through the blocks between.
    if (std::find(path.begin(), path.end(), static_cast<OdDbStub*>(blockId)) != path.end())
        return true;
    if (std::find(walked.begin(), walked.end(), static_cast<OdDbStub*>(blockId)) != walked.end())
        return false;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull())
        return false;
    // The comparison ignores case, so "Door" matches "DOOR". The starting block is compared too,
    // so asking about a block under its own name gives true without looking inside it.
    if (CTqString(name).equalNoCase(CTqString(block->getName())))
        return true;
    path.push_back(blockId);
    // Starts at the first entity and skips erased ones, so an erased insert does not count as a
    // reference.
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull() || !entity->isKindOf(OdDbBlockReference::desc()))
            continue;
        const OdDbObjectId inserted =
            static_cast<OdDbBlockReference*>(entity.get())->blockTableRecord();
        // On a find path is left as it is; both lists belong to the one outer call and are dropped
        // with its answer.
        if (inserted == blockId || blockSelfReferenced(inserted, name, path, walked))
            return true;
    }
    // The block moves from path to walked only after all its entities gave no find, so it is never
    // in both lists.
    path.pop_back();
    walked.push_back(blockId);
    return false;
}

bool CTqDbExtensionImpl::XrefHasCircularReference(OdDbDatabase* pDb, OdDbBlockTableRecord* pXref)
{
    if (pDb == nullptr || pXref == nullptr)
        return false;
    const QFileInfo target = refsResolvedDrawing(pXref->pathName(), pDb);
    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(pDb, graph, false);
    // The nodes belong to the local graph, so the raw pointers kept here and in seen are good only
    // until this method returns.
    OdDbXrefGraphNode* pNode = graph.xrefNode(pXref->objectId());
    if (pNode == nullptr || pNode->numOut() == 0)
        return false;
    std::vector<OdDbXrefGraphNode*> seen;
    // Begins with the drawings the reference loads, because its own node stands for the target and
    // would match at once. If A loads B and B loads A, B does not match, but its outgoing node A
    // does, and the answer is true.
    for (int i = 0; i < pNode->numOut(); ++i)
    {
        if (!CircularRefFound(pNode->out(i), target, pDb, seen))
            continue;
        const QString text = QCoreApplication::translate(
                                 "CTqDatabase", "Error: Xref \"%1\" contains circular reference")
                                 .arg(CTqString(pXref->getName()).toQString());
        // Only the message depends on the services; the answer is true without them. Returning at
        // the first find keeps it to one message per call.
        if (CTqSystemServices* services = GetTqSystemServices())
            services->WriteLine(CTqString(text), nullptr);
        return true;
    }
    return false;
}
