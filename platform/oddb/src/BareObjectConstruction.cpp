/*
 * Keeps one flag per thread; each scope saves the earlier value and restores it, so scopes can
 * nest.
 */
#include "BareObjectConstruction.h"

namespace
{
thread_local bool t_bareObjectConstruction = false;
}

BareObjectConstruction::BareObjectConstruction() : m_outer(t_bareObjectConstruction)
{
    t_bareObjectConstruction = true;
}

BareObjectConstruction::~BareObjectConstruction()
{
    t_bareObjectConstruction = m_outer;
}

bool BareObjectConstruction::active()
{
    return t_bareObjectConstruction;
}
