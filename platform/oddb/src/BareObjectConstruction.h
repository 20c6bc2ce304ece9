#pragma once
// While one of these lives on a thread, objects made there start without the
// subclass markers their constructors would append. The DXF reader opens one around
// making each object whose items it then replaces whole with the file's, so that
// no object builds a list only to have it thrown away.

class BareObjectConstruction
{
public:
    BareObjectConstruction();
    ~BareObjectConstruction();
    BareObjectConstruction(const BareObjectConstruction&) = delete;
    BareObjectConstruction& operator=(const BareObjectConstruction&) = delete;

    // True on this thread while a scope is open.
    static bool active();

private:
    bool m_outer;
};
