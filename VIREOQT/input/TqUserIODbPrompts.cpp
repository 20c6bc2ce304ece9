// The CAD library's prompts of the user-input object (its OdDbUserIO side): each one
// goes to the adapter, which the object makes on first use.

#include "input/TqUserIOAdapter.h"
#include "input/TqUserIOImpl.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbSelectionSet.h>

#include <memory>

// Passes the CAD library's prompt calls on to an adapter object, with the arguments and results
// unchanged. Adapter() makes that object on the first call and hands the same one to later calls.
// The adapter gets a pointer back to this object, so a request goes from here to the adapter and
// from there to this object's own prompts, whose result codes the adapter turns into values or
// exceptions. pickfirst and the two tracker factories stay outside this path and answer with null
// pointers.
CTqUserIOAdapter& CTqUserIOImpl::Adapter()
{
    // The adapter stores this object as a plain pointer, so it must not outlive it; holding it in
    // m_adapter ties its life to the object.
    if (m_adapter == nullptr)
        m_adapter = std::make_unique<CTqUserIOAdapter>(this);
    return *m_adapter;
}

int CTqUserIOImpl::getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex,
                              int options, OdEdInputTracker* tracker)
{
    // Nothing is caught here or in the methods below, so an OdEdCancel, OdEdKeyword or OdError
    // thrown by the adapter reaches the library's caller directly.
    return Adapter().getKeyword(prompt, keywords, defaultIndex, options, tracker);
}

int CTqUserIOImpl::getInt(const OdString& prompt, int options, int defaultValue,
                          const OdString& keywords, OdEdInputTracker* tracker)
{
    return Adapter().getInt(prompt, options, defaultValue, keywords, tracker);
}

double CTqUserIOImpl::getReal(const OdString& prompt, int options, double defaultValue,
                              const OdString& keywords, OdEdInputTracker* tracker)
{
    return Adapter().getReal(prompt, options, defaultValue, keywords, tracker);
}

OdString CTqUserIOImpl::getString(const OdString& prompt, int options,
                                  const OdString& defaultValue, const OdString& keywords,
                                  OdEdInputTracker* tracker)
{
    return Adapter().getString(prompt, options, defaultValue, keywords, tracker);
}

OdSharedPtr<OdCmColor> CTqUserIOImpl::getCmColor(const OdString& prompt, int options,
                                                 const OdCmColor* defaultValue,
                                                 const OdString& keywords,
                                                 OdEdInputTracker* tracker)
{
    return Adapter().getCmColor(prompt, options, defaultValue, keywords, tracker);
}

OdString CTqUserIOImpl::getFilePath(const OdString& prompt, int options,
                                    const OdString& dialogCaption,
                                    const OdString& defaultExtension, const OdString& fileName,
                                    const OdString& filter, const OdString& keywords,
                                    OdEdInputTracker* tracker)
{
    // The filter goes on with its "|" separators intact; the adapter is the one that rewrites them
    // for the prompt.
    return Adapter().getFilePath(prompt, options, dialogCaption, defaultExtension, fileName,
                                 filter, keywords, tracker);
}

OdGePoint3d CTqUserIOImpl::getPoint(const OdString& prompt, int options,
                                    const OdGePoint3d* defaultValue, const OdString& keywords,
                                    OdEdPointTracker* tracker)
{
    return Adapter().getPoint(prompt, options, defaultValue, keywords, tracker);
}

double CTqUserIOImpl::getAngle(const OdString& prompt, int options, double defaultValue,
                               const OdString& keywords, OdEdInputTracker* tracker)
{
    return Adapter().getAngle(prompt, options, defaultValue, keywords, tracker);
}

double CTqUserIOImpl::getDist(const OdString& prompt, int options, double defaultValue,
                              const OdString& keywords, OdEdInputTracker* tracker)
{
    return Adapter().getDist(prompt, options, defaultValue, keywords, tracker);
}

OdCmColor CTqUserIOImpl::getColor(const OdString& prompt, int options,
                                  const OdCmColor* defaultValue, const OdString& keywords,
                                  OdEdInputTracker* tracker)
{
    // Unlike getCmColor, this call does not wait for the user, so prompt, keywords and tracker
    // have no effect on its answer.
    return Adapter().getColor(prompt, options, defaultValue, keywords, tracker);
}

OdSmartPtr<OdSelectionSet> CTqUserIOImpl::select(const OdString& prompt, int options,
                                                 const OdSelectionSet* defaultValue,
                                                 const OdString& keywords,
                                                 OdEdInputTracker* tracker)
{
    return Adapter().select(prompt, options, defaultValue, keywords, tracker);
}

OdSmartPtr<OdSelectionSet> CTqUserIOImpl::pickfirst()
{
    // A null set, not an empty one: callers must test the pointer before they use it.
    return OdSmartPtr<OdSelectionSet>();
}

OdEdInputTrackerPtr CTqUserIOImpl::createRubberBand(const OdGePoint3d&, OdGsModel*) const
{
    // Both arguments are unnamed because they are not used; the caller gets a null tracker and
    // must be able to go on without one.
    return OdEdInputTrackerPtr();
}

OdEdInputTrackerPtr CTqUserIOImpl::createRectFrame(const OdGePoint3d&, OdGsModel*) const
{
    // Null for the same reason as in createRubberBand.
    return OdEdInputTrackerPtr();
}
