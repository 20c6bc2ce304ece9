#include "app/TqVIREOQTGateImpl.h"

#include "customization/TqUIWorkspaceImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdEdCommandContext.h>

CTqVIREOQTGateImpl g_VIREOQTImpl;

namespace
{

// The user input of the command context's document. The context's own prompt object
// serves the CAD library's prompts, not the program's editors.
CTqUserIO* gateImplUserIO(OdEdCommandContext* context)
{
    auto* own = dynamic_cast<CTqCommandContext*>(context);
    CTqDocument* document = own != nullptr ? own->GetTqDocument() : nullptr;
    if (document != nullptr)
        return document->GetTqUserIO();
    return context != nullptr ? dynamic_cast<CTqUserIO*>(context->userIO()) : nullptr;
}
} // namespace

CTqVIREOQTGateImpl::CTqVIREOQTGateImpl()
{
    SetTqVIREOQTGate(this);
}

CTqVIREOQTGateImpl::~CTqVIREOQTGateImpl()
{
    SetTqVIREOQTGate(nullptr);
}

int CTqVIREOQTGateImpl::GetNoteEditor(OdEdCommandContext* context, OdSmartPtr<OdDbEntity>& note,
                                      int option1, int option2, const CTqString& prompt,
                                      std::vector<CTqTracker*>* trackers, const OdGePlane* plane,
                                      bool flag)
{
    CTqUserIO* io = gateImplUserIO(context);
    if (io == nullptr)
        return tqres::kFailed;
    return io->GetNoteEditor(note, option1, option2, prompt, trackers, plane, flag);
}

void CTqVIREOQTGateImpl::SetWorkspaceFileName(CTqUIWorkspace* workspace,
                                              const CTqString& fileName)
{
    if (auto* impl = dynamic_cast<CTqUIWorkspaceImpl*>(workspace))
        impl->SetFileName(fileName);
}

CTqString CTqVIREOQTGateImpl::GetWorkspaceFileName(CTqUIWorkspace* workspace)
{
    const auto* impl = dynamic_cast<const CTqUIWorkspaceImpl*>(workspace);
    return impl != nullptr ? impl->GetFileName() : CTqString(L"");
}
