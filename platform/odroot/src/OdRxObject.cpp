#include <OdRoot/OdRxObject.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxClass.h>

OdRxClass* OdRxObject::g_pDesc = nullptr;

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::desc()
{
    return g_pDesc;
}

OdRxClass* OdRxObject::isA() const
{
    return g_pDesc;
}

OdRxObject* OdRxObject::queryX(const OdRxClass* pClass) const
{
    if (!pClass)
        return nullptr;
    if (pClass == g_pDesc)
    {
        const_cast<OdRxObject*>(this)->addRef();
        return const_cast<OdRxObject*>(this);
    }
    OdRxClass* own = isA();
    if (!own)
        return nullptr;
    return own->getX(pClass).detach();
}

OdRxObjectPtr OdRxObject::x(const OdRxClass* pClass) const
{
    OdRxObject* found = queryX(pClass);
    if (!found)
        throw OdError_NotThatKindOfClass(isA(), pClass);
    return OdRxObjectPtr(found, kOdRxObjAttach);
}

long OdRxObject::numRefs() const
{
    return 1;
}

OdRxObjectPtr OdRxObject::clone() const
{
    OdRxClass* own = isA();
    if (!own)
        return OdRxObjectPtr();
    OdRxObjectPtr copy = own->create();
    if (!copy.isNull())
        copy->copyFrom(this);
    return copy;
}

void OdRxObject::copyFrom(const OdRxObject*)
{
    throw OdError(eNotApplicable);
}

OdRx::Ordering OdRxObject::comparedTo(const OdRxObject*) const
{
    return OdRx::kNotOrderable;
}

bool OdRxObject::isEqualTo(const OdRxObject* pOther) const
{
    return pOther == this;
}

OdRxObjectPtr OdRxObject::cast(const OdRxObject* pObj)
{
    return OdRxObjectPtr(pObj);
}

bool OdRxObject::isKindOf(const OdRxClass* pClass) const
{
    OdRxObject* found = queryX(pClass);
    if (!found)
        return false;
    const bool itself = found == this;
    found->release();
    return itself;
}

void* OdRxObject::operator new(std::size_t size)
{
    void* p = odrxAlloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void OdRxObject::operator delete(void* p)
{
    odrxFree(p);
}

OdRxObjectPtr odrxCreateFromClass(const OdRxClass* pClass)
{
    if (!pClass)
        throw OdError(eNotInitializedYet);
    return pClass->create();
}
