#pragma once
// Test hooks of the crash-reporter stand-in (namespace standin::crashrpt).
// Program code never includes this header; standin::resetAll() restores the
// defaults.

namespace standin::crashrpt
{

// When true, GetCrashManager() answers the library's manager; false (the default)
// makes it answer null, as when the reporter is not available.
bool& managerAvailable();

} // namespace standin::crashrpt
