#pragma once
// Date of the drawing database (header times TDCREATE, TDUPDATE, ...): a time stamp
// that starts as zero or as the current universal time.

#include <OdRoot/OdTimeStamp.h>

class OdDbDate : public OdTimeStamp
{
public:
    OdDbDate() : OdTimeStamp(kInitZero) {}
    explicit OdDbDate(InitialValue init) : OdTimeStamp(init) {}
    OdDbDate(const OdTimeStamp& stamp) : OdTimeStamp(stamp) {}
};
