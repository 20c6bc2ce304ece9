// Undo groups of a database: recording through the undo filer, the controller store,
// replay newest-first through applyPartialUndo, and redo.

#include "OdDbDatabaseImpl.h"

#include <OdDb/OdDbUndoController.h>
#include <OdDb/OdDbUndoMarks.h>
#include <OdDb/TqDbExtension.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdMemoryStream.h>

#include <cstdint>
#include <vector>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbUndoController, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbUndoControllerRecord, OdRxObject)

namespace
{
// In-memory controller: the groups as byte vectors, newest last.
class MemoryUndoRecord : public OdDbUndoControllerRecord
{
public:
    OdUInt32 m_options = 0;
    OdUInt32 options() const override { return m_options; }
};

class MemoryRecordIterator : public OdRxIterator
{
public:
    std::vector<OdRxObjectPtr> m_records;
    size_t m_index = 0;
    bool done() const override { return m_index >= m_records.size(); }
    bool next() override
    {
        if (!done())
            ++m_index;
        return !done();
    }
    OdRxObjectPtr object() const override { return done() ? OdRxObjectPtr() : m_records[m_index]; }
};

class MemoryUndoController : public OdDbUndoController
{
public:
    void pushData(OdStreamBuf* pStreamBuf, OdUInt32 numBytes, OdUInt32 options) override
    {
        std::vector<OdUInt8> bytes(numBytes);
        if (numBytes > 0)
            pStreamBuf->getBytes(bytes.data(), numBytes);
        m_groups.push_back({std::move(bytes), options});
    }
    bool hasData() const override { return !m_groups.empty(); }
    OdUInt32 popData(OdStreamBuf* pStreamBuf) override
    {
        if (m_groups.empty())
            throw OdError(eNotApplicable);
        auto group = std::move(m_groups.back());
        m_groups.pop_back();
        if (!group.first.empty())
            pStreamBuf->putBytes(group.first.data(), OdUInt32(group.first.size()));
        return group.second;
    }
    OdRxIteratorPtr newRecordStackIterator() override
    {
        auto* it = new OdRxObjectImpl<MemoryRecordIterator>;
        for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
        {
            auto* rec = new OdRxObjectImpl<MemoryUndoRecord>;
            rec->m_options = g->second;
            it->m_records.push_back(OdRxObjectPtr(rec, kOdRxObjAttach));
        }
        return OdRxIteratorPtr(it, kOdRxObjAttach);
    }
    void clearData() override { m_groups.clear(); }

private:
    std::vector<std::pair<std::vector<OdUInt8>, OdUInt32>> m_groups;
};

std::unique_ptr<OdDbDatabaseImpl::Group> newGroup(OdDbDatabase* pDb)
{
    auto group = std::make_unique<OdDbDatabaseImpl::Group>();
    group->filer = OdDbMemoryFiler::createObject(pDb, nullptr, OdDbFiler::kUndoFiler);
    return group;
}

// Group bytes: record count, then per record the tag, the body length and the body;
// the numbers in 7-bit groups, low first. A command that only changes a setting
// leaves a group of a few dozen bytes, and a day's work keeps tens of thousands.
void putNumber(std::vector<OdUInt8>& out, OdUInt64 value)
{
    while (value >= 0x80)
    {
        out.push_back(OdUInt8(value | 0x80));
        value >>= 7;
    }
    out.push_back(OdUInt8(value));
}

OdUInt64 takeNumber(const std::vector<OdUInt8>& in, size_t& at)
{
    OdUInt64 value = 0;
    for (int shift = 0; shift < 64; shift += 7)
    {
        if (at >= in.size())
            throw OdError(eInvalidInput);
        const OdUInt8 byte = in[at++];
        value |= OdUInt64(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    throw OdError(eInvalidInput);
}

std::vector<OdUInt8> serialize(OdDbDatabaseImpl::Group& group)
{
    OdStreamBuf* s = group.filer->stream();
    const OdUInt64 total = s->length();
    std::vector<OdUInt8> bytes;
    bytes.reserve(size_t(total) + 2 + group.records.size() * 4);
    putNumber(bytes, group.records.size());
    for (size_t i = 0; i < group.records.size(); ++i)
    {
        const OdUInt64 begin = group.records[i].begin;
        const OdUInt64 end = i + 1 < group.records.size() ? group.records[i + 1].begin : total;
        putNumber(bytes, OdUInt64(reinterpret_cast<std::uintptr_t>(group.records[i].tag)));
        putNumber(bytes, end - begin);
        if (end > begin)
        {
            const size_t at = bytes.size();
            bytes.resize(at + size_t(end - begin));
            s->seek(OdInt64(begin), OdDb::kSeekFromStart);
            s->getBytes(bytes.data() + at, OdUInt32(end - begin));
        }
    }
    return bytes;
}

struct ReplayGuard
{
    OdDbDatabaseImpl& d;
    explicit ReplayGuard(OdDbDatabaseImpl& impl) : d(impl) { ++d.replaying; }
    ~ReplayGuard() { --d.replaying; }
};
} // namespace

OdDbUndoControllerPtr oddbCreateMemoryUndoController()
{
    return OdDbUndoControllerPtr(new OdRxObjectImpl<MemoryUndoController>, kOdRxObjAttach);
}

void OdDbDatabase::setUndoController(OdDbUndoController* pController)
{
    m_pImpl->controller = pController;
    m_pImpl->controllerChosen = pController != nullptr;
}

OdDbUndoController* OdDbDatabase::undoController()
{
    if (m_pImpl->controller.isNull())
        m_pImpl->controller = oddbCreateMemoryUndoController();
    return m_pImpl->controller.get();
}

OdDbDwgFiler* OdDbDatabase::undoFiler()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    if (d.undoDisabled)
        return nullptr;
    if (d.replaying > 0)
    {
        if (!d.replayTarget)
            d.replayTarget = newGroup(this);
        return d.replayTarget->filer.get();
    }
    if (!d.openGroup)
        d.openGroup = newGroup(this);
    return d.openGroup->filer.get();
}

void OdDbDatabase::beginUndoRecord(const OdDbObject* pObject)
{
    OdDbDwgFiler* filer = undoFiler();
    if (!filer)
        return;
    OdDbDatabaseImpl& d = *m_pImpl;
    OdDbDatabaseImpl::Group& group = d.replaying > 0 ? *d.replayTarget : *d.openGroup;
    if (d.replaying == 0)
        d.redoSteps.clear();
    OdDbStub* tag = pObject == this ? nullptr : static_cast<OdDbStub*>(pObject->objectId());
    group.records.push_back({tag, filer->tell()});
}

namespace
{
void closeGroup(OdDbDatabase* pDb, OdDbDatabaseImpl& d)
{
    if (!d.openGroup)
        return;
    std::unique_ptr<OdDbDatabaseImpl::Group> group = std::move(d.openGroup);
    if (group->records.empty())
        return;
    const std::vector<OdUInt8> bytes = serialize(*group);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->rewind();
    pDb->undoController()->pushData(stream.get(), OdUInt32(bytes.size()), 0);
}
} // namespace

void OdDbDatabase::startUndoRecord()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    if (d.undoBlocked || d.undoDisabled)
        return;
    closeGroup(this, d);
    d.redoSteps.clear();
    d.openGroup = newGroup(this);
}

void OdDbDatabase::blockUndoRecording(bool block)
{
    m_pImpl->undoBlocked = block;
}

bool OdDbDatabase::isUndoBlockStarted() const
{
    return m_pImpl->undoBlocked;
}

void OdDbDatabase::disableUndoRecording(bool disable)
{
    m_pImpl->undoDisabled = disable;
}

bool OdDbDatabase::isUndoRecordingDisabled() const
{
    return m_pImpl->undoDisabled;
}

bool OdDbDatabase::hasUndo() const
{
    const OdDbDatabaseImpl& d = *m_pImpl;
    return (d.openGroup && !d.openGroup->records.empty()) ||
           (!d.controller.isNull() && d.controller->hasData());
}

bool OdDbDatabase::hasRedo() const
{
    return !m_pImpl->redoSteps.empty();
}

bool OdDbDatabase::isUndoing() const
{
    return m_pImpl->replaying > 0;
}

void OdDbDatabase::clearUndo()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    d.openGroup.reset();
    d.redoSteps.clear();
    if (!d.controller.isNull())
        d.controller->clearData();
}

namespace
{
struct UndoRec
{
    OdDbStub* tag;
    std::vector<OdUInt8> body;
};

void replayRecords(OdDbDatabase* pDb, const std::vector<UndoRec>& records);

// Replays a group's records newest first; returns the reverse group's bytes.
std::vector<OdUInt8> replay(OdDbDatabase* pDb, OdDbDatabaseImpl& d,
                            const std::vector<OdUInt8>& bytes)
{
    std::vector<UndoRec> records;
    size_t at = 0;
    const OdUInt64 count = takeNumber(bytes, at);
    if (count > bytes.size())
        throw OdError(eInvalidInput);
    for (OdUInt64 i = 0; i < count; ++i)
    {
        UndoRec r;
        r.tag = reinterpret_cast<OdDbStub*>(std::uintptr_t(takeNumber(bytes, at)));
        const OdUInt64 length = takeNumber(bytes, at);
        if (length > bytes.size() - at)
            throw OdError(eInvalidInput);
        r.body.assign(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + length));
        at += size_t(length);
        records.push_back(std::move(r));
    }
    ReplayGuard guard(d);
    d.replayTarget = newGroup(pDb);
    try
    {
        replayRecords(pDb, records);
    }
    catch (...)
    {
        // All or nothing: the records already replayed are put back through their
        // reverse records before the error goes on.
        std::unique_ptr<OdDbDatabaseImpl::Group> partial = std::move(d.replayTarget);
        const std::vector<OdUInt8> back = serialize(*partial);
        replay(pDb, d, back);
        throw;
    }
    std::unique_ptr<OdDbDatabaseImpl::Group> reverse = std::move(d.replayTarget);
    return serialize(*reverse);
}

void replayRecords(OdDbDatabase* pDb, const std::vector<UndoRec>& records)
{
    for (auto it = records.rbegin(); it != records.rend(); ++it)
    {
        // A writer that opened a record without undo data of its own (a block
        // taking a new entity) left nothing to replay.
        if (it->body.empty())
            continue;
        OdMemoryStreamPtr body = OdMemoryStream::createNew();
        if (!it->body.empty())
            body->putBytes(it->body.data(), OdUInt32(it->body.size()));
        body->rewind();
        OdDbMemoryFilerPtr filer =
            OdDbMemoryFiler::createObject(pDb, body.get(), OdDbFiler::kUndoFiler);
        OdRxClass* cls = static_cast<OdRxClass*>(filer->rdAddress());
        if (!it->tag)
        {
            pDb->applyPartialUndo(filer.get(), cls);
            continue;
        }
        OdDbObjectPtr obj = OdDbObjectId(it->tag).openObject(OdDb::kForWrite, true);
        if (!obj.isNull())
            obj->applyPartialUndo(filer.get(), cls);
    }
}
} // namespace

namespace
{
bool newestUndoGroupIsMark(OdDbUndoController* controller)
{
    if (!controller->hasData())
        return false;
    OdRxIteratorPtr records = controller->newRecordStackIterator();
    if (records.isNull() || records->done())
        return false;
    OdRxObjectPtr newest = records->object();
    const auto* record = dynamic_cast<const OdDbUndoControllerRecord*>(newest.get());
    return record != nullptr && (record->options() & kOdDbUndoMarkOption) != 0;
}

void dropNewestUndoGroup(OdDbUndoController* controller)
{
    OdMemoryStreamPtr dropped = OdMemoryStream::createNew();
    controller->popData(dropped.get());
}

// Marks on top of the store are passed over: they hold nothing to undo.
void dropUndoMarksOnTop(OdDbUndoController* controller)
{
    while (newestUndoGroupIsMark(controller))
        dropNewestUndoGroup(controller);
}
} // namespace

void OdDbDatabase::undo()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    closeGroup(this, d);
    OdDbUndoController* controller = undoController();
    dropUndoMarksOnTop(controller);
    if (!controller->hasData())
        return;
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    controller->popData(stream.get());
    const OdUInt64 size = stream->length();
    std::vector<OdUInt8> bytes(static_cast<size_t>(size));
    stream->rewind();
    if (size > 0)
        stream->getBytes(bytes.data(), OdUInt32(size));
    try
    {
        std::vector<OdUInt8> reverse = replay(this, d, bytes);
        // The groups of one undo request make one redo step.
        if (d.undoingBlock == 0 || !d.blockRedoOpen || d.redoSteps.empty())
        {
            d.redoSteps.emplace_back();
            d.blockRedoOpen = d.undoingBlock > 0;
        }
        d.redoSteps.back().push_back(std::move(reverse));
    }
    catch (...)
    {
        // The group stays undoable.
        OdMemoryStreamPtr back = OdMemoryStream::createNew();
        if (!bytes.empty())
            back->putBytes(bytes.data(), OdUInt32(bytes.size()));
        back->rewind();
        controller->pushData(back.get(), OdUInt32(bytes.size()), 0);
        throw;
    }
}

// Marks an undo of several groups in progress for as long as it runs; what the
// outermost one takes back is redone as one step.
struct UndoBlockDepth
{
    OdDbDatabaseImpl& d;
    explicit UndoBlockDepth(OdDbDatabaseImpl& impl) : d(impl)
    {
        if (d.undoingBlock++ == 0)
            d.blockRedoOpen = false;
    }
    ~UndoBlockDepth() { --d.undoingBlock; }
};

int OdDbDatabase::undoBlock(int count)
{
    OdDbDatabaseImpl& d = *m_pImpl;
    const UndoBlockDepth guard(d);
    // The application hears the block as one undo group.
    CTqDbExtension* ext = GetTqDbExtension();
    if (ext != nullptr)
        ext->OnUndoGroupBegin(this);
    int undone = 0;
    for (; undone < count; ++undone)
    {
        closeGroup(this, d);
        dropUndoMarksOnTop(undoController());
        if (!undoController()->hasData())
            break;
        undo();
    }
    if (ext != nullptr)
        ext->OnUndoGroupEnd(this);
    return undone;
}

void oddbSetUndoMark(OdDbDatabase* pDb)
{
    OdDbDatabaseImpl& d = *pDb->impl();
    if (d.undoDisabled)
        return;
    closeGroup(pDb, d);
    d.redoSteps.clear();
    // A group of no records.
    const OdUInt8 empty = 0;
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(&empty, 1);
    stream->rewind();
    pDb->undoController()->pushData(stream.get(), 1, kOdDbUndoMarkOption);
}

bool oddbHasUndoMark(const OdDbDatabase* pDb)
{
    const OdDbDatabaseImpl& d = *pDb->impl();
    if (d.controller.isNull())
        return false;
    for (OdRxIteratorPtr records = d.controller->newRecordStackIterator();
         !records.isNull() && !records->done(); records->next())
    {
        OdRxObjectPtr record = records->object();
        const auto* group = dynamic_cast<const OdDbUndoControllerRecord*>(record.get());
        if (group != nullptr && (group->options() & kOdDbUndoMarkOption) != 0)
            return true;
    }
    return false;
}

int oddbUndoToMark(OdDbDatabase* pDb)
{
    OdDbDatabaseImpl& d = *pDb->impl();
    const UndoBlockDepth guard(d);
    CTqDbExtension* ext = GetTqDbExtension();
    if (ext != nullptr)
        ext->OnUndoGroupBegin(pDb);
    closeGroup(pDb, d);
    OdDbUndoController* controller = pDb->undoController();
    int undone = 0;
    while (controller->hasData())
    {
        if (newestUndoGroupIsMark(controller))
        {
            dropNewestUndoGroup(controller);
            break;
        }
        pDb->undo();
        ++undone;
    }
    if (ext != nullptr)
        ext->OnUndoGroupEnd(pDb);
    return undone;
}

bool OdDbDatabase::isUndoingBlock() const
{
    return m_pImpl->undoingBlock > 0;
}

// Redoes what the last undo request took back: one group after undo(), all of a
// block's groups after undoBlock() or oddbUndoToMark().
void OdDbDatabase::redo()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    if (d.redoSteps.empty())
        return;
    closeGroup(this, d);
    OdDbDatabaseImpl::RedoStep step = std::move(d.redoSteps.back());
    d.redoSteps.pop_back();
    // The group undone last is redone first; each goes back on the undo store as the
    // group it was, so that undo takes the commands back one by one again.
    while (!step.empty())
    {
        std::vector<OdUInt8> reverse;
        try
        {
            reverse = replay(this, d, step.back());
        }
        catch (...)
        {
            // What was not redone stays to redo.
            d.redoSteps.push_back(std::move(step));
            throw;
        }
        step.pop_back();
        OdMemoryStreamPtr stream = OdMemoryStream::createNew();
        if (!reverse.empty())
            stream->putBytes(reverse.data(), OdUInt32(reverse.size()));
        stream->rewind();
        undoController()->pushData(stream.get(), OdUInt32(reverse.size()), 0);
    }
}
