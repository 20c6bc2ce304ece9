#pragma once
// The common run of CHPROP and OPTCHPROP: the objects (the pick-first set, else asked),
// then a property keyword and its new value, again and again until Enter. Each row of a
// command's table reads the typed value and sets it on every object that has that
// property. Derived by CTqChPropCommand and CTqOptChPropCommand.

#include "TqModuleCommand.h"

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>

#include <QString>

#include <functional>
#include <vector>

class OdDbDatabase;
class OdDbEntity;

class CTqPropertyChangeCommand : public CTqModuleCommand
{
public:
    // Sets the read value on an object; false when the object has no such property.
    using Setter = std::function<bool(OdDbEntity*)>;
    // Reads the typed value: the setter, or none with the reason in error.
    using Reader = std::function<Setter(OdDbDatabase*, const QString& text, QString& error)>;

    struct Property
    {
        const wchar_t* global; // keyword without underscore, as a recorded macro sends it
        const wchar_t* local;  // keyword shown in the prompt
        const wchar_t* valuePrompt;
        Reader read;
    };

    CTqPropertyChangeCommand(const wchar_t* name, std::vector<Property> properties);
    void execute(OdEdCommandContext* context) override;

private:
    const Property* Find(CTqString answer) const;
    // Asks the value until it reads; false when Enter or no value left the property as is.
    bool ChangeProperty(CTqUserIO* io, OdDbDatabase* database, const Property& property,
                        const OdArray<OdDbObjectId>& objects) const;

    std::vector<Property> m_properties;
};
