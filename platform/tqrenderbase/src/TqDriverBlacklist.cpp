/*
 * Exposes the graphics driver verdict held in the module's shared state, and records requests
 * about the GL info file in the call log.
 */
#include <TqRenderBase/CTqDriverBlacklist.h>

#include "RenderBaseState.h"

#include <StandIn/CallLog.h>

#include <string>

CTqDriverBlacklist::CTqDriverBlacklist()
{
    // The verdict is read during construction, so the shared state has to be filled in before this
    // object is created.
    const standin::renderbase::DriverVerdict& verdict = tqrenderbase::state().driver;
    m_blacklisted = verdict.blacklisted;
    m_flags = verdict.flags;
    m_info = verdict.info;
    m_backBufferProblem = verdict.backBufferProblem;
    m_intelProblem = verdict.intelProblem;
    m_intelAtomProblem = verdict.intelAtomProblem;
}

void CTqDriverBlacklist::WriteGLInfoFile(bool bForce)
{
    standin::CallLog::add(tqrenderbase::kLogName,
                          std::string("WriteGLInfoFile ") + (bForce ? "true" : "false"));
}

bool CTqDriverBlacklist::WaitForGLInfoFileReady(int milliseconds, bool bFlag)
{
    standin::CallLog::add(tqrenderbase::kLogName, "WaitForGLInfoFileReady " +
                                                      std::to_string(milliseconds) + " " +
                                                      (bFlag ? "true" : "false"));
    // The result does not depend on the timeout or the flag; both only go into the log entry.
    return true;
}
