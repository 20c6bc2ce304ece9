#pragma once
// A command-log argument: one value a command or expression received.

#include <Tq/CTqHistoryObject.h>

#include <OdRoot/OdResBuf.h>

class VOVUVOZI_EXPORT CTqHistoryArg : public CTqHistoryObject
{
public:
    static CTqHistoryArg* Create(const OdResBufPtr& value);

    const OdResBufPtr& GetValue() const { return m_value; }

private:
    explicit CTqHistoryArg(const OdResBufPtr& value);

    OdResBufPtr m_value;
};
