#pragma once
// Process-wide manager of the drawing-file locks. The program initialises it at
// start and uninitialises it at the end; the locks themselves belong to
// CTqFileData.

#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqFileLockManager
{
public:
    static CTqFileLockManager* Instance();

    void initialize();
    void uninitialize();
    bool isInitialized() const { return m_initialized; }

private:
    CTqFileLockManager() = default;
    bool m_initialized = false;
};
