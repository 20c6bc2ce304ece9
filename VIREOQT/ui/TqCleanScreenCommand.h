#pragma once
// The commands "_CLEANSCREENON" and "_CLEANSCREENOFF": the UI manager's clean screen,
// the drawing in full screen with tool bars and palettes put away, and back. The
// services object adds both when the CAD library starts (Create) and takes them off
// at its stop (Destroy).

#include "commands/TqBuiltInCommand.h"

class CTqCleanScreenCommand : public CTqBuiltInCommand
{
public:
    static void Create();
    static void Destroy();

    void execute(OdEdCommandContext* context) override;

protected:
    explicit CTqCleanScreenCommand(bool on);

private:
    bool m_on;
};
