// The program's own events of the editor and the veto window over a list of
// command-stack reactors. Each firer walks a counted copy of the reactor list, so
// reactors may come and go while they are told.

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqEditorReactor.h>

#include <OdDb/OdEdCommandStackReactor.h>
#include <OdDb/OdEditorReactor.h>

namespace
{
// Calls every entry that is an OdEditorReactor, in list order. Entries of other classes, and null
// ones, fail the cast and are skipped.
template <class Call> void tellEditorReactors(const OdRxEventReactorArray& reactors, Call call)
{
    for (unsigned i = 0; i < reactors.size(); ++i)
    {
        if (auto* reactor = dynamic_cast<OdEditorReactor*>(reactors[i].get()))
            call(reactor);
    }
}

// The application part of each registered reactor that has one, in list order.
template <class Call>
void tellApplicationReactors(const OdRxEventReactorArray& reactors, Call call)
{
    // Without a class descriptor there is nothing for cast to ask for, so no reactor is told.
    if (CTqEditorReactor::desc() == nullptr)
        return;
    for (unsigned i = 0; i < reactors.size(); ++i)
    {
        // The cast asks the reactor through queryX, so the part may be a separate object that the
        // reactor hands out, as CTqEditorReactorImpl does. The smart pointer holds a reference to
        // it for the length of the call.
        CTqEditorReactorPtr reactor = CTqEditorReactor::cast(reactors[i].get());
        if (!reactor.isNull())
            call(reactor.get());
    }
}

// Same lookup for a command-stack reactor. A null result covers a null entry, an unregistered
// class and a reactor without an application part alike.
CTqEditorReactorPtr applicationPart(OdEdCommandStackReactor* reactor)
{
    if (reactor == nullptr || CTqEditorReactor::desc() == nullptr)
        return CTqEditorReactorPtr();
    return CTqEditorReactor::cast(reactor);
}
} // namespace

void CTqEditor::fire_mainFrameCreated(QWidget* mainWindow)
{
    tellApplicationReactors(eventReactors(),
                            [&](CTqEditorReactor* r) { r->mainFrameCreated(mainWindow); });
}

void CTqEditor::fire_mainFrameDestroyed(QWidget* mainWindow)
{
    tellApplicationReactors(eventReactors(),
                            [&](CTqEditorReactor* r) { r->mainFrameDestroyed(mainWindow); });
}

void CTqEditor::fire_beginSaveEx(CTqDatabase* database, const CTqString& fileName,
                                 CTqFileData::FileType type, int formatVersion)
{
    tellApplicationReactors(eventReactors(), [&](CTqEditorReactor* r)
                            { r->beginSaveEx(database, fileName, type, formatVersion); });
}

void CTqEditor::fire_selectionSetCreated(CTqSelectionSet* selectionSet)
{
    tellApplicationReactors(eventReactors(),
                            [&](CTqEditorReactor* r) { r->selectionSetCreated(selectionSet); });
}

// The LISP events are members of OdEditorReactor itself, so they go to the whole reactor and need
// no application part.
void CTqEditor::fire_lispWillStart(OdEdCommandContext* context, const OdString& expression)
{
    tellEditorReactors(eventReactors(),
                       [&](OdEditorReactor* r) { r->lispWillStart(context, expression); });
}

void CTqEditor::fire_lispEnded(OdEdCommandContext* context)
{
    tellEditorReactors(eventReactors(), [&](OdEditorReactor* r) { r->lispEnded(context); });
}

void CTqEditor::fire_lispCancelled(OdEdCommandContext* context)
{
    tellEditorReactors(eventReactors(), [&](OdEditorReactor* r) { r->lispCancelled(context); });
}

// Opens the veto window: adds kMayVeto and keeps the other flags. IsVeto must follow with the same
// list, since it reads the answers and resets the flags.
void CTqEditor::AllowVeto(const OdArray<OdSmartPtr<OdEdCommandStackReactor>>& reactors)
{
    const unsigned count = reactors.size();
    for (unsigned i = 0; i < count; ++i)
    {
        if (CTqEditorReactorPtr reactor = applicationPart(reactors[i].get()); !reactor.isNull())
            reactor->SetVetoFlags(reactor->GetVetoFlags() | CTqEditorReactor::kMayVeto);
    }
}

bool CTqEditor::IsVeto(const OdArray<OdSmartPtr<OdEdCommandStackReactor>>& reactors)
{
    bool vetoed = false;
    const unsigned count = reactors.size();
    // The loop does not stop at the first veto, because each reactor's flags must be reset. If the
    // second of three vetoes, the third is still visited and cleared. An empty list gives false,
    // and so does a second call unless a reactor has set kVetoed again.
    for (unsigned i = 0; i < count; ++i)
    {
        CTqEditorReactorPtr reactor = applicationPart(reactors[i].get());
        if (reactor.isNull())
            continue;
        if ((reactor->GetVetoFlags() & CTqEditorReactor::kVetoed) != 0)
            vetoed = true;
        reactor->SetVetoFlags(0);
    }
    return vetoed;
}
