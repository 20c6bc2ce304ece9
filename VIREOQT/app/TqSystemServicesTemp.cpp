// The services object's answer for where temporary downloads go: the system's
// temporary folder.

#include "app/TqSystemServicesImpl.h"

#include <QDir>

CTqString CTqSystemServicesImpl::GetTempLocation() const
{
    return CTqString(QDir::tempPath());
}
