#pragma once
// One entry of the services object's file-name cache: the name as asked, where the
// file search found it and whether a miss of it was already reported. The services
// object owns the cache; only its file search reads and writes the entries.

#include <Tq/CTqString.h>

class CTqResolvedFileData
{
public:
    CTqResolvedFileData() = default;
    CTqResolvedFileData(const CTqString& requestedName, const CTqString& resolvedPath, bool found,
                        bool reported);
    CTqResolvedFileData(const CTqResolvedFileData& other) = default;
    // Takes the names and the reported flag; found only when the source's file is
    // still on disk, so a copy never vouches for a file that has gone.
    CTqResolvedFileData& operator=(const CTqResolvedFileData& other);

    // Found, and the resolved path still exists.
    bool IsValid() const;

    const CTqString& GetRequestedName() const { return m_requestedName; }
    const CTqString& GetResolvedPath() const { return m_resolvedPath; }
    bool IsFound() const { return m_found; }
    bool IsReported() const { return m_reported; }
    void SetReported(bool reported) { m_reported = reported; }

private:
    CTqString m_requestedName{L""};
    CTqString m_resolvedPath{L""};
    bool m_found = false;
    bool m_reported = false;
};
