#pragma once
// Listens to the CAD library's drawing events while the main tracker copies the
// dragged objects into the drag's drawing: when the copy ends, the copies join the
// groups of their sources. The main tracker registers one for the copy only and
// removes it afterwards (Registration).

#include <OdDb/OdDbObjectId.h>
#include <OdDb/OdEditor.h>
#include <OdDb/OdRxEventReactor.h>
#include <OdRoot/OdStaticRxObject.h>

#include <vector>

class CTqGroupCloneReactor : public OdStaticRxObject<OdRxEventReactor>
{
public:
    explicit CTqGroupCloneReactor(std::vector<OdDbObjectId> sources);

    // Copies of the sources that are entities, as are their sources, join the groups.
    void endDeepClone(OdDbIdMapping& idMap) override;

    // Registers the reactor with the library's event object ("OdRxEvent") for its own
    // lifetime; without an event object nothing is registered.
    class Registration
    {
    public:
        explicit Registration(CTqGroupCloneReactor& reactor);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        bool IsRegistered() const { return !m_events.isNull(); }

    private:
        CTqGroupCloneReactor& m_reactor;
        // The event object it was registered with, so that exactly that one forgets it.
        OdEditorPtr m_events;
    };

private:
    std::vector<OdDbObjectId> m_sources;
};
