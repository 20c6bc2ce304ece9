#include "customization/TqToolbarAction.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIGroup.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

CTqToolbarAction::CTqToolbarAction(const CTqString& text, const CTqString& toolTip)
    : QAction(text.toQString(), nullptr)
{
    setToolTip(toolTip.toQString());
    setCheckable(true);
    CTqUIGroup* startUp = GetTqUIImpl()->GetNoDocumentGroup();
    const std::vector<CTqUIToolbarItem*> toolbars =
        startUp ? TqUIGroupToolbars(startUp) : std::vector<CTqUIToolbarItem*>();
    if (toolbars.empty() || !toolbars.front())
        return;
    setChecked(toolbars.front()->IsVisible());
    CTqDocumentManager* manager = TqDocumentManager();
    // With a drawing open the start-up tool bars are not shown at all.
    if (manager && manager->GetDocumentCount() != 0)
    {
        setChecked(false);
        return;
    }
    connect(this, &QAction::triggered, this, &CTqToolbarAction::OnTriggered);
}

void CTqToolbarAction::OnTriggered(bool)
{
    CTqApplication* application = GetApp();
    if (!application || !application->GetMainFrameImpl())
        return;
    CTqUIGroup* startUp = GetTqUIImpl()->GetNoDocumentGroup();
    if (!startUp)
        return;
    const bool shown = isChecked();
    for (CTqUIToolbarItem* item : TqUIGroupToolbars(startUp))
        if (CTqToolBarImpl* bar = item ? CTqUIImpl::FindToolbar(item->GetObjectName()) : nullptr)
        {
            item->SetVisible(shown);
            bar->setVisible(shown);
        }
}
