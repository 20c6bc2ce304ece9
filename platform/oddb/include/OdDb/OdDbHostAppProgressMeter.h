#pragma once
// Progress of a long operation (the DXF reader gives one step per 1% of the file).
// The host services hand one out with newProgressMeter; the program derives its own.
// Every step does nothing by default.

#include <OdRoot/OdString.h>

class OdDbHostAppProgressMeter
{
public:
    virtual ~OdDbHostAppProgressMeter();
    virtual void start(const OdString& displayString = OdString::kEmpty);
    virtual void stop();
    virtual void meterProgress();
    virtual void setLimit(int max);
};
