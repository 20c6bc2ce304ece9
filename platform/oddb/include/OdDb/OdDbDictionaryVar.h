#pragma once
// Small named value kept in the "AcDbVariableDictionary" of the named-objects
// dictionary (the program's drawing-bound settings). Value as text.

#include <OdDb/OdDbObject.h>

class OdDbDictionaryVar : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbDictionaryVar);

public:
    OdDbDictionaryVar();

    OdInt16 schema() const;
    void setSchema(OdInt16 schema);
    OdString value() const;
    void setValue(const OdString& value);
    int valueAsInt() const;
    double valueAsDouble() const;
    void setValue(int value);
    void setValue(double value);
};

using OdDbDictionaryVarPtr = OdSmartPtr<OdDbDictionaryVar>;
