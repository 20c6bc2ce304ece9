// A recorded change of a system variable.

#include "macros/TqSysVarChangedImpl.h"

#include "macros/TqActionChain.h"

CTqSysVarChangedImpl::CTqSysVarChangedImpl(const CTqString& name) : m_name(name) {}

CTqSysVarChangedImpl::~CTqSysVarChangedImpl() = default;

void CTqSysVarChangedImpl::SetValue(OdSmartPtr<OdResBuf> value)
{
    m_value = TqCopyResBuf(value);
}
