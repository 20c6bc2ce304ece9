#pragma once
// The run-time class of the document class: makes isA, desc and queryX of documents
// work and stands in the CAD library's class dictionary under "CTqDocumentImpl".
// CTqDocumentImpl::rxInit creates the one instance, rxUninit destroys it.

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

class CTqDocumentImplClass : public OdRxClass
{
public:
    CTqDocumentImplClass();

    // Not reference counted: rxUninit owns it.
    void addRef() override {}
    void release() override {}

    // Documents are made by the document manager, never through the class.
    OdRxObjectPtr create() const override { return OdRxObjectPtr(); }
    const OdString& appName() const override { return m_appName; }
    const OdString& dxfName() const override { return m_dxfName; }
    const OdString& name() const override { return m_name; }
    OdDb::DwgVersion getClassVersion(OdDb::MaintReleaseVer* = nullptr) const override;
    OdUInt32 proxyFlags() const override { return 0; }
    OdRxClass* myParent() const override;
    OdRxModule* module() const override { return nullptr; }
    void setConstructor(OdPseudoConstructorType) override {}
    OdUInt32 customFlags() const override { return 0; }

private:
    OdString m_appName;
    OdString m_dxfName;
    OdString m_name;
};
