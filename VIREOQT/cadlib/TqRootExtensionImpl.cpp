#include "cadlib/TqRootExtensionImpl.h"

#include <TqRenderBase/CTqEditor.h>

#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

namespace
{
// The program's editor once it has replaced the library's; null before that (the
// library's own editor knows no application reactors).
CTqEditorPtr rootExtensionImplProgramEditor()
{
    try
    {
        const OdEditorImplPtr editor = odedEditor();
        return CTqEditorPtr(dynamic_cast<CTqEditor*>(editor.get()));
    }
    catch (const OdError&)
    {
        return CTqEditorPtr();
    }
}
} // namespace

bool CTqRootExtensionImpl::AllowVeto(const OdEdCommandStackReactorArray& reactors)
{
    if (const CTqEditorPtr editor = rootExtensionImplProgramEditor(); !editor.isNull())
        editor->AllowVeto(reactors);
    return true;
}

bool CTqRootExtensionImpl::IsVeto(const OdEdCommandStackReactorArray& reactors)
{
    const CTqEditorPtr editor = rootExtensionImplProgramEditor();
    return !editor.isNull() && editor->IsVeto(reactors);
}
