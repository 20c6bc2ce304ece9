/*
 * Keeps a stack of edit records, newest at the back, and relays the drawing's object events to
 * that back record. The relay goes through forwardTarget, which gives null unless the REFEDITNAME
 * text is set and a record is held; the BEDITNAME text alone does not start it. Both setters also
 * lock or unlock the back record, so a record must be pushed before its name is set for the lock
 * to reach it.
 */
#include "documents/TqRefEditHistory.h"

#include <Tq/CTqDatabase.h>

CTqRefEditHistory::CTqRefEditHistory(CTqDatabase* database)
    : m_refEditName(L""), m_bEditName(L""), m_database(database)
{
    if (m_database)
        m_database->addReactor(this);
}

CTqRefEditHistory::~CTqRefEditHistory()
{
    // The drawing must still exist at this point, because it is called to end the registration.
    if (m_database)
        m_database->removeReactor(this);
}

bool CTqRefEditHistory::IsEmpty()
{
    return m_edits.empty();
}

CTqHistoryItem* CTqRefEditHistory::Top()
{
    // Points at the stored record itself, so the pointer must not be used after that record is
    // popped.
    return m_edits.empty() ? nullptr : &m_edits.back();
}

void CTqRefEditHistory::Pop()
{
    if (!m_edits.empty())
        m_edits.pop_back();
}

void CTqRefEditHistory::Push(CTqHistoryItem& item)
{
    // An item of another type is ignored without notice.
    if (const CTqRefEditSettings* settings = dynamic_cast<const CTqRefEditSettings*>(&item))
        m_edits.push_back(*settings);
}

int CTqRefEditHistory::GetStackDepth()
{
    return int(m_edits.size());
}

OdString CTqRefEditHistory::GetREFEDITNAME() const
{
    return OdString(m_refEditName);
}

OdString CTqRefEditHistory::GetBEDITNAME() const
{
    return OdString(m_bEditName);
}

void CTqRefEditHistory::SetREFEDITNAME(const OdString& name)
{
    m_refEditName = CTqString(name);
    lockNewest(name);
}

void CTqRefEditHistory::SetBEDITNAME(const OdString& name)
{
    m_bEditName = CTqString(name);
    lockNewest(name);
}

void CTqRefEditHistory::lockNewest(const OdString& name)
{
    // With no record held only the text is stored, and a later Push does not lock the new record.
    if (!m_edits.empty())
        m_edits.back().LockXRef(!name.isEmpty());
}

CTqRefEditSettings* CTqRefEditHistory::forwardTarget()
{
    if (m_refEditName.empty() || m_edits.empty())
        return nullptr;
    return &m_edits.back();
}

void CTqRefEditHistory::objectAppended(const OdDbDatabase*, const OdDbObject* pObject)
{
    if (CTqRefEditSettings* edit = forwardTarget())
        edit->AppendObject(pObject, true);
}

void CTqRefEditHistory::objectReAppended(const OdDbDatabase*, const OdDbObject* pObject)
{
    // An object that comes back is passed on just like a new one.
    if (CTqRefEditSettings* edit = forwardTarget())
        edit->AppendObject(pObject, true);
}

void CTqRefEditHistory::objectModified(const OdDbDatabase*, const OdDbObject* pObject)
{
    if (CTqRefEditSettings* edit = forwardTarget())
        edit->ObjectModified(pObject);
}

void CTqRefEditHistory::objectErased(const OdDbDatabase*, const OdDbObject* pObject, bool erased)
{
    // Both directions are passed on, erasure and its reversal.
    if (CTqRefEditSettings* edit = forwardTarget())
        edit->ObjectErased(pObject, erased);
}

void CTqRefEditHistory::objectUnAppended(const OdDbDatabase*, const OdDbObject* pObject)
{
    if (CTqRefEditSettings* edit = forwardTarget())
        edit->ObjectUnAppended(pObject);
}
