/*
 * Builds UID candidates from a prefix and the group's counter: "MN" with the counter at 5 gives
 * "MN_5" and leaves 6.
 */
#include "customization/TqUIItemCollectionBase.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"

CTqString TqUIItemUIDCandidate(CTqUIGroup* group, const CTqString& prefix,
                               int& (CTqUIGroupImpl::*counter)())
{
    auto* groupImpl = dynamic_cast<CTqUIGroupImpl*>(group);
    if (!groupImpl)
        return CTqUIImpl::NewUniqueID();
    return CTqString(prefix.toQString() + QStringLiteral("_%1").arg((groupImpl->*counter)()++));
}
