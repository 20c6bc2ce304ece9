/*
 * Sets or clears the initialized bit and leaves the other flag bits alone.
 */
#include "app/TqExtendedApiModule.h"

void CTqExtendedApiModule::SetIsInitialized(bool initialized)
{
    if (initialized)
        m_flags |= kInitialized;
    else
        m_flags &= ~static_cast<unsigned>(kInitialized);
}
