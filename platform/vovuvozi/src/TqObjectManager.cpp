#include <Tq/CTqObjectManager.h>

namespace
{
CTqObjectManager* s_pObjectManager = nullptr;
} // namespace

CTqObjectManager::CTqObjectManager()
{
    s_pObjectManager = this;
}

CTqObjectManager::~CTqObjectManager()
{
    if (s_pObjectManager == this)
        s_pObjectManager = nullptr;
}

CTqObjectManager* CTqObjectManager::GetObjectManager()
{
    return s_pObjectManager;
}
