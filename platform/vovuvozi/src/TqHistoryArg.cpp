#include <Tq/CTqHistoryArg.h>

CTqHistoryArg::CTqHistoryArg(const OdResBufPtr& value) : m_value(value) {}

CTqHistoryArg* CTqHistoryArg::Create(const OdResBufPtr& value)
{
    return new CTqHistoryArg(value);
}
