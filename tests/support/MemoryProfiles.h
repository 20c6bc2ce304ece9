#pragma once
// A profile manager whose current profile is a fresh one kept in memory.

#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"

#include <memory>

class MemoryProfiles : public CTqProfileManagerImpl
{
public:
    CTqProfileImpl* UseNewProfile()
    {
        m_fixed = std::make_unique<CTqProfileImpl>(CTqString(L""), true);
        m_current = m_fixed.get();
        return m_current;
    }
};
