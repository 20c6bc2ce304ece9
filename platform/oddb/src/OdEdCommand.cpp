/*
 * Gives a command its defaults, no flags and no module, and keeps a switchable undefined mark.
 */
#include <OdDb/OdEdCommand.h>

const OdString OdEdCommand::localName() const
{
    return globalName();
}

OdInt32 OdEdCommand::flags() const
{
    return 0;
}

OdRxModule* OdEdCommand::module() const
{
    return nullptr;
}

void OdEdCommand::undefine(bool undefIt)
{
    m_undefined = undefIt;
}

bool OdEdCommand::isUndefined() const
{
    return m_undefined;
}
