#pragma once
// Overrules: objects registered on a run-time class that take over some of its
// operations while overruling is switched on. The classes whose operations can be
// overruled (entities in the database library) ask findOverrule for the first
// applicable overrule of a kind on the object's class chain.

#include <OdRoot/OdRxObject.h>

class OdRxOverrule : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxOverrule);

public:
    // Whether this overrule applies to the object; true unless overridden.
    virtual bool isApplicable(const OdRxObject* pOverruledSubject) const;

    // Registers pOverrule on pClass, after the existing ones when bAddAtLast, else
    // in front of them. False when either is null or the pair is registered already.
    static bool addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, bool bAddAtLast = false);
    // False when the pair was not registered.
    static bool removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule);
    static void setIsOverruling(bool bIsOverruling);
    static bool isOverruling();

    // While overruling is on: walks pSubject's class and its parents, each class's
    // overrules in order, and returns the first that is of pOverruleKind and
    // applicable to pSubject. Null otherwise. Overrules are held, not counted.
    static OdRxOverrule* findOverrule(const OdRxObject* pSubject, const OdRxClass* pOverruleKind);
};
