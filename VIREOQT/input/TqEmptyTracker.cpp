#include "input/TqEmptyTracker.h"

CTqString CTqEmptyTracker::GetName() const
{
    return CTqString(QStringLiteral("EmptyTracker"));
}
