#include "documents/TqDocumentImpl.h"

#include "commands/TqScriptEngineImpl.h"
#include "documents/TqUserIOImpl.h"

CTqDocumentImpl::CTqDocumentImpl(short number)
    : m_number(number), m_userIO(std::make_unique<CTqUserIOImpl>(this)),
      m_scriptEngine(std::make_unique<CTqScriptEngineImpl>(this))
{
    m_userIO->AddReactor(this);
}

CTqDocumentImpl::~CTqDocumentImpl()
{
    m_userIO->RemoveReactor(this);
    Clear();
}

CTqScriptEngine* CTqDocumentImpl::GetTqScriptEngine()
{
    return m_scriptEngine.get();
}

bool CTqDocumentImpl::IsScriptActive() const
{
    return m_scriptEngine->IsActive();
}

void CTqDocumentImpl::AttachDatabase(const OdDbDatabasePtr& database)
{
    m_database = database;
}
