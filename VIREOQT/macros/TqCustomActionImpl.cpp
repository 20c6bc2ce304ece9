// A custom action reported by a module.

#include "macros/TqCustomActionImpl.h"

#include <stdexcept>

// Keeps a type number and its own copy of the data items, so a clone never depends on the record
// it came from.
CTqCustomActionImpl::CTqCustomActionImpl(int type, const std::vector<CTqCustomActionData>& data)
    : m_type(type), m_data(data)
{
}

CTqCustomActionImpl::~CTqCustomActionImpl() = default;

OdRxObjectPtr CTqCustomActionImpl::clone() const
{
    return OdRxObjectPtr(new CTqCustomActionImpl(m_type, m_data), kOdRxObjAttach);
}

const CTqCustomActionData& CTqCustomActionImpl::GetData(int index) const
{
    // With two items, 0 and 1 pass, while -1 and 2 throw.
    if (index < 0 || index >= GetRecordCount())
        throw std::out_of_range("custom action data index out of range");
    return m_data[std::size_t(index)];
}
