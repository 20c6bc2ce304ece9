#pragma once
// Test hook of the root stand-in: fixes the current universal time that time stamps
// read. standin::resetAll() returns to the system clock.

class OdTimeStamp;

namespace standin::odroot
{

void setNow(const OdTimeStamp& universalNow);
void clearNow();

} // namespace standin::odroot
