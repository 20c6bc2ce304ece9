#pragma once
// The editor the CAD library registers at start, and the base of the render-base
// editor class. For every editor reactor it keeps a forwarder in the command stack's
// reactor list, which passes command events on and answers queryX with the reactor.

#include <OdDb/OdEditor.h>
#include <OdDb/OdRxEventImpl.h>

#include <map>

class OdEdCommandStackReactor;

class OdEditorImpl : public OdEditor, public OdRxEventImpl
{
    ODRX_DECLARE_MEMBERS(OdEditorImpl);

public:
    OdEditorImpl();
    ~OdEditorImpl() override;

    void addReactor(OdRxEventReactor* pReactor) override;
    void removeReactor(OdRxEventReactor* pReactor) override;
    // Every reactor, in registration order.
    using OdRxEventImpl::eventReactors;

private:
    std::map<OdRxEventReactor*, OdSmartPtr<OdEdCommandStackReactor>> m_forwarders;
};

using OdEditorImplPtr = OdSmartPtr<OdEditorImpl>;

// The object under "OdEditor" in the system registry; null before odInitialize.
// Raises OdError_NotThatKindOfClass when that object is no OdEditorImpl.
OdEditorImplPtr odedEditor();
