#pragma once
// Drawing properties of a database (title, author, last saved by, ...). Read with
// oddbGetSummaryInfo(db) and stored back with oddbPutSummaryInfo(info); the
// last-saved-by name lives in the header variable LASTSAVEDBY, the rest in the
// database's summary store.

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdDbDatabase;

class OdDbDatabaseSummaryInfo : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbDatabaseSummaryInfo);

public:
    OdString getTitle() const { return m_title; }
    void setTitle(const OdString& v) { m_title = v; }
    OdString getSubject() const { return m_subject; }
    void setSubject(const OdString& v) { m_subject = v; }
    OdString getAuthor() const { return m_author; }
    void setAuthor(const OdString& v) { m_author = v; }
    OdString getKeywords() const { return m_keywords; }
    void setKeywords(const OdString& v) { m_keywords = v; }
    OdString getComments() const { return m_comments; }
    void setComments(const OdString& v) { m_comments = v; }
    OdString getLastSavedBy() const { return m_lastSavedBy; }
    void setLastSavedBy(const OdString& v) { m_lastSavedBy = v; }
    OdString getRevisionNumber() const { return m_revision; }
    void setRevisionNumber(const OdString& v) { m_revision = v; }
    OdDbDatabase* database() const { return m_pDb; }
    void setDatabase(OdDbDatabase* pDb) { m_pDb = pDb; }

private:
    OdString m_title, m_subject, m_author, m_keywords, m_comments, m_lastSavedBy, m_revision;
    OdDbDatabase* m_pDb = nullptr;
};

using OdDbDatabaseSummaryInfoPtr = OdSmartPtr<OdDbDatabaseSummaryInfo>;

OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb);
void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* pInfo);
