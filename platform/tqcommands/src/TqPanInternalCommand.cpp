#include "TqPanInternalCommand.h"

#include "TqRealtimePanTracker.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqView.h>

#include <OdRoot/OdResBuf.h>

#include <vector>

CTqPanInternalCommand::CTqPanInternalCommand()
    : CTqModuleCommand(L"PAN_INTERNAL", kTransparent | kViewCommand | kNoUndoAtStart | kHidden)
{
}

void CTqPanInternalCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqView* view = ActiveView(document);
    if (view == nullptr || !view->IsPanAllowed())
        return;
    // The button's release answers the wait as Enter would.
    CTqRealtimePanTracker tracker(view,
                                  [document]
                                  {
                                      CTqSystemServices* services = GetTqSystemServices();
                                      if (services == nullptr)
                                          return;
                                      CTqSystemServices::CTqExpressionParserData quiet;
                                      quiet.m_bSuppressSystemOutput = true;
                                      quiet.m_bSuppressCommandOutput = true;
                                      quiet.m_bDisableHistory = true;
                                      // Enter alone: a node more would be one more answer,
                                      // left for whatever prompt comes after the pan.
                                      services->SendStringToExecute(
                                          document, &quiet, OdResBuf::newRb(5005, OdString(L"\n")));
                                  });
    std::vector<CTqTracker*> trackers{&tracker};
    CTqString answer;
    io->GetString(false, CTqString(L"\nPress Esc or Enter to exit."), CTqString(L""), &answer,
                  nullptr, &trackers);
}
