/*
 * Collects the ids of objects erased while a tracked command runs and publishes them when that
 * command ends normally. Command events pass the drawing filter and reach Enable, which switches
 * m_recording; objectErased adds to m_pending only while that flag is on. A commit copies
 * m_pending over m_published, the list GetObjects returns. SetDatabase has to run first, since it
 * makes the two registrations that deliver these events, and the destructor takes them back.
 */
#include "documents/TqRecentlyErasedImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqString.h>

#include <OdDb/OdDbObject.h>
#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEditorImpl.h>

#include <algorithm>
#include <array>

namespace
{
// A normal end of one of these replaces the published list, even with an empty one when nothing
// was erased.
constexpr std::array<const wchar_t*, 5> kTracked = {L"_DELETE", L"_MAKEBLOCK", L"_EXPORTDRAWING",
                                                    L"_-MAKEBLOCK", L"_-EXPORTDRAWING"};
// These empty the published list whether they end, are cancelled or fail; their start changes
// nothing.
constexpr std::array<const wchar_t*, 3> kClearing = {L"_UNDELETE", L"_CLOSECOMPONENT",
                                                     L"_SAVECOMPONENT"};

template <std::size_t N>
bool isOneOf(const CTqString& name, const std::array<const wchar_t*, N>& names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const wchar_t* candidate)
                       { return name.compare(CTqString(candidate)) == 0; });
}

OdEditorImpl* recentlyErasedImplEditor()
{
    // An OdError here becomes null, so that it cannot escape from detach, which the destructor
    // runs.
    try
    {
        return odedEditor().get();
    }
    catch (const OdError&)
    {
        return nullptr;
    }
}
} // namespace

CTqRecentlyErasedImpl::CTqRecentlyErasedImpl() = default;

CTqRecentlyErasedImpl::~CTqRecentlyErasedImpl()
{
    detach();
}

void CTqRecentlyErasedImpl::detach()
{
    if (m_database)
        m_database->removeReactor(static_cast<CTqDatabaseReactor*>(this));
    // Set only when the editor was really reached in SetDatabase, so a registration that never
    // happened is not removed.
    if (m_editorReactor)
    {
        if (OdEditorImpl* ed = recentlyErasedImplEditor())
            ed->removeReactor(static_cast<OdEditorReactor*>(this));
        m_editorReactor = false;
    }
    m_database = nullptr;
}

void CTqRecentlyErasedImpl::SetDatabase(CTqDatabase* database)
{
    // Leaves the former drawing first, so a second call neither registers twice nor stays attached
    // to the old drawing.
    detach();
    m_database = database;
    if (!m_database)
        return;
    m_database->addReactor(static_cast<CTqDatabaseReactor*>(this));
    if (OdEditorImpl* ed = recentlyErasedImplEditor())
    {
        ed->addReactor(static_cast<OdEditorReactor*>(this));
        m_editorReactor = true;
    }
}

const OdArray<OdDbObjectId>& CTqRecentlyErasedImpl::GetObjects() const
{
    return m_published;
}

void CTqRecentlyErasedImpl::setEnabled(bool on)
{
    m_recording = on;
}

bool CTqRecentlyErasedImpl::concernsThisDrawing(OdEdCommandContext* pCmdCtx) const
{
    // A missing context, or one without a drawing, counts as this drawing, so its command is not
    // lost.
    if (!pCmdCtx)
        return true;
    const OdRxObject* drawing = pCmdCtx->baseDatabase();
    return drawing == nullptr || drawing == static_cast<const OdDbDatabase*>(m_database);
}

void CTqRecentlyErasedImpl::commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    if (concernsThisDrawing(pCmdCtx))
        Enable(true, pCommand, true);
}

void CTqRecentlyErasedImpl::commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    if (concernsThisDrawing(pCmdCtx))
        Enable(false, pCommand, true);
}

void CTqRecentlyErasedImpl::commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    if (concernsThisDrawing(pCmdCtx))
        Enable(false, pCommand, false);
}

void CTqRecentlyErasedImpl::commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
    if (concernsThisDrawing(pCmdCtx))
        Enable(false, pCommand, false);
}

// For example, _DELETE starts, three objects are erased and m_pending holds three ids. A normal
// end publishes those three; a cancel or failure drops them and leaves the earlier published list
// as it was.
void CTqRecentlyErasedImpl::Enable(bool on, OdEdCommand* command, bool commit)
{
    if (!command)
        return;
    const CTqString name(command->globalName());
    if (isOneOf(name, kTracked))
    {
        m_recording = on;
        if (!on && commit)
            m_published = m_pending;
        // Cleared at the start as well as at the end, so ids collected earlier through setEnabled
        // do not enter this command's list.
        m_pending.clear();
        return;
    }
    if (isOneOf(name, kClearing) && !on)
        m_published.clear();
}

void CTqRecentlyErasedImpl::objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject,
                                         bool erased)
{
    // The erased flag is false when an erasure is reversed; such events add nothing.
    if (!m_recording || !erased || !pObject || pDb != m_database)
        return;
    m_pending.push_back(pObject->objectId());
}
