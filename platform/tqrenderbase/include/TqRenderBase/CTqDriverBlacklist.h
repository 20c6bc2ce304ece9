#pragma once
// Verdict on the graphics driver, made by the application once at start-up. This
// build draws through Qt's raster engine, so no driver is blacklisted and no driver
// problem is reported unless a test scripts one (standin::renderbase).

#include <QString>

class CTqDriverBlacklist
{
public:
    // Takes the driver verdict as it stands now.
    CTqDriverBlacklist();

    bool IsDriverBlackListed() const { return m_blacklisted; }
    int DriverFlags() const { return m_flags; }
    QString GetBlackListedDriverInfo() const { return m_info; }
    bool IsBackBufferProblem() const { return m_backBufferProblem; }
    bool IsIntelProblem() const { return m_intelProblem; }
    bool IsIntelAtomProblem() const { return m_intelAtomProblem; }

    // No graphics information file is kept in this build: both only log the call,
    // and waiting answers true at once.
    void WriteGLInfoFile(bool bForce);
    static bool WaitForGLInfoFileReady(int milliseconds, bool bFlag);

private:
    bool m_blacklisted;
    int m_flags;
    QString m_info;
    bool m_backBufferProblem;
    bool m_intelProblem;
    bool m_intelAtomProblem;
};
