#include "customization/TqUIToolbarItemImpl.h"

CTqUIToolbarItemImpl::CTqUIToolbarItemImpl(const CTqString& uid, const CTqString& name,
                                           const CTqString& objectName)
    : m_uid(uid), m_name(name), m_objectName(objectName)
{
}
