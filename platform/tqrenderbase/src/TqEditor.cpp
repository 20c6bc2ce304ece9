/*
 * Moves, copies and clears the reactors registered on an editor, and runs a veto round over those
 * that are application editor reactors. AllowVeto opens the round by setting a flag on each such
 * reactor, and IsVeto closes it by collecting the answers and resetting the flags.
 */
#include <TqRenderBase/CTqEditor.h>

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <Tq/CTqEditorReactor.h>

ODRX_CONS_DEFINE_MEMBERS(CTqEditor, OdEditorImpl, RXIMPL_CONSTR)

namespace
{
// Reads the reactor list of another editor, which the list's owner keeps protected.
struct ReactorListOf : OdRxEventImpl
{
    using OdRxEventImpl::eventReactors;
};

OdRxEventReactorArray reactorsOf(const OdEditorImpl* editor)
{
    // The using declaration makes the protected member nameable, but its pointer still has the
    // base class type, so it can be applied to an editor that is not a ReactorListOf.
    return (editor->*(&ReactorListOf::eventReactors))();
}

// The application editor reactor behind a registered reactor, or null.
CTqEditorReactorPtr applicationReactor(const OdRxEventReactorPtr& reactor)
{
    if (reactor.isNull() || !CTqEditorReactor::desc())
        return CTqEditorReactorPtr();
    return CTqEditorReactor::cast(reactor.get());
}
} // namespace

void CTqEditor::CopyFrom(OdEditorImpl* libEditor)
{
    if (!libEditor || libEditor == this)
        return;
    // Work on a copy of the list, because removeReactor changes the original and would shift the
    // indices during the loop.
    const OdRxEventReactorArray reactors = reactorsOf(libEditor);
    for (unsigned i = 0; i < reactors.size(); ++i)
    {
        addReactor(reactors[i].get());
        libEditor->removeReactor(reactors[i].get());
    }
}

void CTqEditor::CopyTo(OdEditorImpl* libEditor)
{
    if (!libEditor || libEditor == this)
        return;
    const OdRxEventReactorArray reactors = eventReactors();
    for (unsigned i = 0; i < reactors.size(); ++i)
        libEditor->addReactor(reactors[i].get());
}

void CTqEditor::Clear()
{
    const OdRxEventReactorArray reactors = eventReactors();
    for (unsigned i = 0; i < reactors.size(); ++i)
        removeReactor(reactors[i].get());
}

void CTqEditor::AllowVeto()
{
    const OdRxEventReactorArray reactors = eventReactors();
    for (unsigned i = 0; i < reactors.size(); ++i)
    {
        // The bit is added with OR, so flags already set survive. Reactors of other kinds are
        // skipped.
        if (CTqEditorReactorPtr reactor = applicationReactor(reactors[i]); !reactor.isNull())
            reactor->SetVetoFlags(reactor->GetVetoFlags() | CTqEditorReactor::kMayVeto);
    }
}

bool CTqEditor::IsVeto()
{
    bool vetoed = false;
    const OdRxEventReactorArray reactors = eventReactors();
    for (unsigned i = 0; i < reactors.size(); ++i)
    {
        CTqEditorReactorPtr reactor = applicationReactor(reactors[i]);
        if (reactor.isNull())
            continue;
        if (!vetoed)
            vetoed = (reactor->GetVetoFlags() & CTqEditorReactor::kVetoed) != 0;
        // The loop does not stop at the first veto, since each application reactor must have its
        // flags cleared. A second call therefore returns false unless a reactor has vetoed again.
        reactor->SetVetoFlags(0);
    }
    return vetoed;
}
