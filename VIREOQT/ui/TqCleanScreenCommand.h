#pragma once
// The commands "_CLEANSCREENON" and "_CLEANSCREENOFF": the UI manager's clean screen,
// the drawing in full screen with tool bars and palettes put away, and back. The
// services object adds both when the CAD library starts (Create) and takes them off
// at its stop (Destroy).

#include <Tq/CTqCommand.h>

class CTqCleanScreenCommand : public CTqCommand
{
public:
    static void Create();
    static void Destroy();

    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    OdInt32 flags() const override;
    void execute(OdEdCommandContext* context) override;

protected:
    explicit CTqCleanScreenCommand(bool on);

private:
    bool m_on;
};
