#pragma once
// The UI manager as the rest of the program and the outside command modules reach
// it: through the services object's GetTqUI. CTqUIImpl implements it; the services
// object hands out the one UI manager of the process and never frees it through
// this interface.

#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIReactor;
class CTqUIWorkspace;

class CTqUI
{
public:
    virtual ~CTqUI() = default;

    virtual void LoadInterface() = 0;
    virtual bool SaveInterface() = 0;
    virtual bool RemoveGroup(const CTqString& name) = 0;
    virtual CTqUIGroup* GetStartUpGroup() const = 0;
    virtual CTqUIGroup* GetGroup(const CTqString& name) const = 0;
    virtual bool RemoveWorkspace(CTqUIWorkspace* workspace) = 0;
    virtual CTqUIWorkspace* GetWorkspace(const CTqString& name) const = 0;
    virtual CTqUIWorkspace* GetCurrentWorkspace() const = 0;
    virtual void SetCurrentWorkspace(CTqUIWorkspace* workspace) = 0;
    virtual int Menucmd(CTqString command, CTqString& result) = 0;
    virtual bool CheckEvents(bool buttons, bool wheel, bool move, bool keys) = 0;
    virtual void ResetEvents() = 0;
    virtual void Update(bool reload) = 0;
    virtual void UpdateMenu() = 0;
    virtual void SetCleanScreenState(bool on) = 0;
    virtual void AddUIReactor(CTqUIReactor* reactor) = 0;
    virtual void RemoveUIReactor(CTqUIReactor* reactor) = 0;
    virtual bool DisplayContextMenu() = 0;
    virtual CTqUIGroup* GetBaseGroup() const = 0;
};
