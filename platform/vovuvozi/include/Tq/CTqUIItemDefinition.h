#pragma once
// A command definition as the libraries outside the program see it: its id, display
// name, description and command text. The program's definitions implement it; tool-bar
// controls of the commands-base library read it when they are made and keep no pointer
// to it; add-on modules make run-time ones through the UI manager (CTqUI).

class CTqString;

class CTqUIItemDefinition
{
public:
    virtual const CTqString& GetId() const = 0;
    virtual const CTqString& GetName() const = 0;
    virtual const CTqString& GetDescription() const = 0;
    virtual void SetName(const CTqString& name) = 0;
    // The menu macro run by the definition.
    virtual const CTqString& GetCommand() const = 0;
    virtual void SetCommand(const CTqString& command) = 0;
    // Made by a run-time factory: never written to a customisation file.
    virtual bool IsRuntime() const = 0;

protected:
    ~CTqUIItemDefinition() = default;
};
