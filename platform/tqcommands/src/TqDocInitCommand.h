#pragma once
// The hidden command "._DOCINIT" that the document manager sends to a new document:
// it reads the rest of the chain and calls the manager back with a request record
// (mode 43 open, 44 new) for that document. Registered by the command module.

#include <OdDb/OdEdCommand.h>

class CTqDocInitCommand : public OdEdCommand
{
public:
    const OdString groupName() const override;
    const OdString globalName() const override;
    OdInt32 flags() const override;
    // Raises OdError when the document was not filled.
    void execute(OdEdCommandContext* context) override;
};
