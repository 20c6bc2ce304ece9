#pragma once
// The list of recently opened or saved drawings, newest first, as the kernel library
// declares it; the recent-files menu reads it. Outside modules call it by virtual slot,
// so the order is fixed. CTqRecentFilesImpl implements it.

#include <Tq/CTqString.h>

#include <vector>

class CTqRecentFiles
{
public:
    virtual ~CTqRecentFiles() = default;

    virtual void Clear() = 0;
    // Puts an existing file first.
    virtual void Add(const CTqString& path) = 0;
    virtual std::vector<CTqString> GetFileNames() const = 0;
};
