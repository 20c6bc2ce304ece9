#pragma once
// The usage-reporting service of the kernel (GetTqCIP()). None exists in this
// library; tests may install one through standin::kernel::setCIP. Recorders of the
// program register with it and write named values with WriteXML.

#include <Tq/TqExport.h>

class CTqCIPRecorder;
class CTqDocument;
class CTqString;
class QDomElement;

class VOVUVOZI_EXPORT CTqCIP
{
public:
    virtual ~CTqCIP() = default;

    virtual void RegisterRecorder(CTqCIPRecorder* recorder) = 0;
    virtual void UnregisterRecorder(CTqCIPRecorder* recorder) = 0;
    // A recorder tells the service it has added a record.
    virtual void NewDataAvailable(CTqCIPRecorder* recorder) = 0;
    // The service's identifier of a document's drawing.
    virtual CTqString GetDrawingIdentifier(CTqDocument* document) = 0;
    // Identity text of the usage report.
    virtual CTqString GetUsageIdentity() = 0;

    // Writes one named text value into element: as the attribute name="value".
    static void WriteXML(QDomElement& element, const CTqString& name, const CTqString& value);
};
