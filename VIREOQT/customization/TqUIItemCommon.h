#pragma once
// What the customisation items that run a definition keep alike: the UID, owner
// group, obsolete and run-time flags, name and the definition they hold a use of.
// Interface is the kernel interface the item implements; where it asks for one of
// these accessors, the accessor here serves it. How an item takes a definition and
// follows a new owner group is its own business.

#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIItemDefinitionImpl;

template <class Interface> class CTqUIItemCommon : public Interface
{
public:
    const CTqString& GetUID() const { return m_uid; }
    void SetUID(const CTqString& uid) { m_uid = uid; }
    bool IsObsolete() const { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
    bool IsRuntime() const { return m_runtime; }
    void SetRuntime(bool runtime) { m_runtime = runtime; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    const CTqString& GetName() const { return m_name; }
    void SetName(const CTqString& name) { m_name = name; }
    CTqUIItemDefinitionImpl* GetDefinition() const { return m_definition; }

protected:
    CTqString m_uid;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    bool m_runtime = false;
    CTqUIItemDefinitionImpl* m_definition = nullptr;
    CTqString m_name;
};
