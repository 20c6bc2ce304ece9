// The program's own LISP events of the editor: each walks a counted copy of the
// reactor list, so reactors may come and go while they are told.

#include <TqRenderBase/CTqEditor.h>

#include <OdDb/OdEditorReactor.h>

namespace
{
template <class Call> void tellEditorReactors(const OdRxEventReactorArray& reactors, Call call)
{
    for (unsigned i = 0; i < reactors.size(); ++i)
    {
        if (auto* reactor = dynamic_cast<OdEditorReactor*>(reactors[i].get()))
            call(reactor);
    }
}
} // namespace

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
