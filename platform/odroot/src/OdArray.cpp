#include <OdRoot/OdArray.h>
#include <OdRoot/OdError.h>

namespace odroot::detail
{

void throwInvalidIndex()
{
    throw OdError_InvalidIndex();
}

} // namespace odroot::detail
