#include "app/TqResolvedFileData.h"

#include <QFileInfo>

namespace
{
bool resolvedFileOnDisk(const CTqString& path)
{
    return !path.empty() && QFileInfo::exists(path.toQString());
}
} // namespace

CTqResolvedFileData::CTqResolvedFileData(const CTqString& requestedName,
                                         const CTqString& resolvedPath, bool found, bool reported)
    : m_requestedName(requestedName), m_resolvedPath(resolvedPath), m_found(found),
      m_reported(reported)
{
}

CTqResolvedFileData& CTqResolvedFileData::operator=(const CTqResolvedFileData& other)
{
    m_requestedName = other.m_requestedName;
    m_resolvedPath = other.m_resolvedPath;
    m_reported = other.m_reported;
    m_found = other.m_found && resolvedFileOnDisk(other.m_resolvedPath);
    return *this;
}

bool CTqResolvedFileData::IsValid() const
{
    return m_found && resolvedFileOnDisk(m_resolvedPath);
}
