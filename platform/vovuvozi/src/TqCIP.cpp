#include <Tq/CTqCIP.h>

#include <Tq/CTqString.h>

#include <QDomElement>

void CTqCIP::WriteXML(QDomElement& element, const CTqString& name, const CTqString& value)
{
    element.setAttribute(name.toQString(), value.toQString());
}
