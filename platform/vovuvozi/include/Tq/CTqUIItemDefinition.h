#pragma once
// A command definition as the libraries outside the program see it: its id, display
// name and description. The program's definitions implement it; tool-bar controls of
// the commands-base library read it when they are made and keep no pointer to it.

class CTqString;

class CTqUIItemDefinition
{
public:
    virtual const CTqString& GetId() const = 0;
    virtual const CTqString& GetName() const = 0;
    virtual const CTqString& GetDescription() const = 0;

protected:
    ~CTqUIItemDefinition() = default;
};
