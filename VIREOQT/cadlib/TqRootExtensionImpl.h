#pragma once
// The program's hook into the CAD library's root: the command stack's veto window is
// opened and closed on the application editor reactors among its reactors, and the
// errors the library catches go to the exception log while DEBUGMODE asks for it.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop.

#include <OdRoot/TqRootExtension.h>

#include <QString>

class CTqRootExtensionImpl : public CTqRootExtension
{
public:
    CTqRootExtensionImpl() = default;
    ~CTqRootExtensionImpl() override = default;

    // Lets every application editor reactor in the list veto the coming command;
    // always true.
    bool AllowVeto(const OdEdCommandStackReactorArray& reactors) override;
    // Whether an application editor reactor in the list vetoed; every one of them
    // leaves the window with its veto marks cleared.
    bool IsVeto(const OdEdCommandStackReactorArray& reactors) override;
    // An error with a code other than 0 is logged with its description.
    void ExceptionCallback(const OdError* pError, const OdString* pFile,
                           const OdString* pLine) override;
    // Appends one line (date, file, line, description) to the exception log when
    // DEBUGMODE has bit 0x40; file and line only when given.
    void ExceptionCallback(const OdString* pDescription, const OdString* pFile,
                           const OdString* pLine) override;

    // The log: "kelp_exceptions.log" in the user's own data folder.
    static QString LogPath();
    // The description of the last error the CAD library handed here, which it gave up
    // on itself (a recovery that failed), and forgets it; empty when there was none.
    static QString TakeLastError();
};
