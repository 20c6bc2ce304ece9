#include "documents/TqDocumentIteratorImpl.h"

#include <OdRoot/OdRxObjectImpl.h>

OdSmartPtr<CTqDocumentIteratorImpl> CTqDocumentIteratorImpl::createObject()
{
    return OdRxObjectImpl<CTqDocumentIteratorImpl>::createObject();
}

void CTqDocumentIteratorImpl::Step()
{
    if (!Done())
        ++m_position;
}

CTqDocument* CTqDocumentIteratorImpl::Document() const
{
    return Done() ? nullptr : m_list[m_position].get();
}

void CTqDocumentIteratorImpl::Seek(const CTqDocument* document)
{
    m_position = 0;
    while (!Done() && m_list[m_position].get() != document)
        ++m_position;
}

void CTqDocumentIteratorImpl::Init(const List& list)
{
    m_list = list;
    m_position = 0;
}
