#include "cadlib/TqRootExtensionImpl.h"

#include <TqRenderBase/CTqEditor.h>

#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

namespace
{
// The program's editor once it has replaced the library's; null before that (the
// library's own editor knows no application reactors).
CTqEditorPtr programEditor()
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
    if (const CTqEditorPtr editor = programEditor(); !editor.isNull())
        editor->AllowVeto(reactors);
    return true;
}

bool CTqRootExtensionImpl::IsVeto(const OdEdCommandStackReactorArray& reactors)
{
    const CTqEditorPtr editor = programEditor();
    return !editor.isNull() && editor->IsVeto(reactors);
}
