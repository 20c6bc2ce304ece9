#pragma once
// Raised by user input when the person cancels the request; the command stack
// reports it as commandCancelled.

class OdEdCancel
{
public:
    virtual ~OdEdCancel();
};
