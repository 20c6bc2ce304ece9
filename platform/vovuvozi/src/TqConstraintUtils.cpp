#include <Tq/CTqConstraintUtils.h>

#include "KernelState.h"

CTqConstraintUtils::~CTqConstraintUtils() = default;

bool CTqConstraintUtils::IsDerivedConstrainedDimension(const OdDbDimension*)
{
    return false;
}

CTqConstraintUtils* GetConstraintUtils()
{
    return tqkernel::state().constraintUtils;
}
