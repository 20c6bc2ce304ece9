#pragma once
// The command "_MOUSEHOOK" that carries a mouse click to the add-on mouse hook: the
// main tracker sends it the button code and two points. The services object makes
// it when the CAD library starts (Create) and removes it at the stop (Destroy); the
// command owns the process's mouse reactor for its whole life.

#include <Tq/CTqCommand.h>

class CTqCommandContext;

class CTqMouseHookCommand : public CTqCommand
{
public:
    // Makes the command and its mouse reactor and adds it to the command stack;
    // a second call while it exists changes nothing.
    static void Create();
    // Takes the command off the command stack and deletes it with its reactor.
    static void Destroy();

    const OdString groupName() const override;
    const OdString globalName() const override;
    OdInt32 flags() const override;
    void execute(OdEdCommandContext* context) override;

    // Reads the button code and the two points through the document's user input
    // and calls the mouse hook; 5100, or the input's code when that failed.
    int Execute(CTqCommandContext* context);

    static CTqMouseHookCommand* s_pCommandMouseHook;

protected:
    CTqMouseHookCommand();
    ~CTqMouseHookCommand() override;
};
