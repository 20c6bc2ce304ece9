/*
 * Keeps the name-to-factory map, built on first use because targets register during static
 * initialisation.
 */
#include "TqFuzzTarget.h"

std::map<std::string, TqFuzzFactory>& TqFuzzTargets()
{
    static std::map<std::string, TqFuzzFactory> s_targets;
    return s_targets;
}

bool TqRegisterFuzzTarget(const char* name, TqFuzzFactory factory)
{
    TqFuzzTargets()[name] = factory;
    return true;
}
