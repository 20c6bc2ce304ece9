#include <OdRoot/OdRxOverrule.h>

#include <OdRoot/OdRxClass.h>

#include "RxInternals.h"

#include <StandIn/Reset.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
struct OverruleState
{
    std::map<const OdRxClass*, std::vector<OdRxOverrule*>> byClass;
    bool overruling = false;
};

OverruleState& rxOverruleState()
{
    static OverruleState s_state;
    return s_state;
}

const bool s_rxOverruleResetRegistered = standin::registerReset([] { odroot::internal::clearOverrules(); });
} // namespace

bool OdRxOverrule::isApplicable(const OdRxObject*) const
{
    return true;
}

bool OdRxOverrule::addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, bool bAddAtLast)
{
    if (!pClass || !pOverrule)
        return false;
    std::vector<OdRxOverrule*>& list = rxOverruleState().byClass[pClass];
    if (std::find(list.begin(), list.end(), pOverrule) != list.end())
        return false;
    if (bAddAtLast)
        list.push_back(pOverrule);
    else
        list.insert(list.begin(), pOverrule);
    return true;
}

bool OdRxOverrule::removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule)
{
    auto it = rxOverruleState().byClass.find(pClass);
    if (it == rxOverruleState().byClass.end())
        return false;
    std::vector<OdRxOverrule*>& list = it->second;
    auto found = std::find(list.begin(), list.end(), pOverrule);
    if (found == list.end())
        return false;
    list.erase(found);
    if (list.empty())
        rxOverruleState().byClass.erase(it);
    return true;
}

void OdRxOverrule::setIsOverruling(bool bIsOverruling)
{
    rxOverruleState().overruling = bIsOverruling;
}

bool OdRxOverrule::isOverruling()
{
    return rxOverruleState().overruling;
}

OdRxOverrule* OdRxOverrule::findOverrule(const OdRxObject* pSubject, const OdRxClass* pOverruleKind)
{
    if (!rxOverruleState().overruling || !pSubject)
        return nullptr;
    for (const OdRxClass* cls = pSubject->isA(); cls; cls = cls->myParent())
    {
        auto it = rxOverruleState().byClass.find(cls);
        if (it == rxOverruleState().byClass.end())
            continue;
        for (OdRxOverrule* overrule : it->second)
        {
            if ((!pOverruleKind || overrule->isKindOf(pOverruleKind)) &&
                overrule->isApplicable(pSubject))
                return overrule;
        }
    }
    return nullptr;
}

void odroot::internal::forgetOverrules(const OdRxClass* pClass)
{
    rxOverruleState().byClass.erase(pClass);
}

void odroot::internal::clearOverrules()
{
    rxOverruleState().byClass.clear();
    rxOverruleState().overruling = false;
}
