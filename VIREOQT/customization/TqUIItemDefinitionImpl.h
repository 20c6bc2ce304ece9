#pragma once
// A command definition: the command macro that shortcut keys and other items run, named
// by id. Its group owns it; items hold it through a use count that never destroys it.
// Live shortcuts watch its lifetime token so that they never run a freed definition.

#include <Tq/CTqString.h>

#include <memory>

class CTqUIGroup;

class CTqUIItemDefinitionImpl
{
public:
    explicit CTqUIItemDefinitionImpl(const CTqString& id);

    const CTqString& GetId() const { return m_id; }
    void SetID(const CTqString& id) { m_id = id; }
    const CTqString& GetName() const { return m_name; }
    void SetName(const CTqString& name) { m_name = name; }
    const CTqString& GetCommand() const { return m_command; }
    // Trailing white space is dropped.
    void SetCommand(const CTqString& command);
    const CTqString& GetDescription() const { return m_description; }
    void SetDescription(const CTqString& description) { m_description = description; }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    bool IsObsolete() const { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }

    void AddRef() { ++m_refs; }
    void DelRef() { --m_refs; }
    int NumRefs() const { return m_refs; }

    // False for the commands that make sense without a drawing and for every command of
    // the start-up group.
    bool IsDocumentRequired() const;

    // Expires when the definition is destroyed.
    std::weak_ptr<const int> GetLifetimeToken() const { return m_alive; }

private:
    CTqString m_id;
    CTqString m_name;
    CTqString m_command;
    CTqString m_description;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    int m_refs = 0;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};
