#pragma once
// A document's C-level programming interface object, as far as the command road
// uses it: the notifications to the add-on applications. The document owns it.

class CTqAPIImpl
{
public:
    virtual ~CTqAPIImpl() = default;

    // Code with an optional text; 5100.
    virtual int ksxi_notify(int code, const wchar_t* text);
    // Code with an integer; 5100.
    virtual int ksxi_notify_short(int code, int value);
};
