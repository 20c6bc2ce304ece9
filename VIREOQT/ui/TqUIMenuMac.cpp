#include "ui/TqUIMenuMac.h"

CTqUIMenuMac* CTqUIMenuMac::instance()
{
    static CTqUIMenuMac s_instance;
    return &s_instance;
}
