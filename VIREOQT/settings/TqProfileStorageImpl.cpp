#include "settings/TqProfileStorageImpl.h"

bool CTqProfileStorageImpl::CreateNode(const CTqString&, QDomNode*&)
{
    return false;
}

bool CTqProfileStorageImpl::GetNode(const CTqString&, QDomNode*&)
{
    return false;
}

bool CTqProfileStorageImpl::ReplaceNode(const CTqString&, QDomNode*)
{
    return false;
}

bool CTqProfileStorageImpl::DeleteNode(const CTqString&)
{
    return false;
}

bool CTqProfileStorageImpl::GetStorageFile(CTqString&)
{
    return false;
}

bool CTqProfileStorageImpl::Save()
{
    return false;
}
