#pragma once
// The crash reporter's signal handler, one per process. The application's
// exception filter raises its crash signal for an exception it cannot handle;
// this build only records the call.

class CTqCrashHandler
{
public:
    static CTqCrashHandler* instance();

    void raiseSignal();

private:
    CTqCrashHandler() = default;
};
