#include <Tq/CTqConstraintUtils.h>

CTqConstraintUtils::~CTqConstraintUtils() = default;

CTqConstraintUtils* GetConstraintUtils()
{
    return nullptr;
}
