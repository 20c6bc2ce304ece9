// The UI manager's answers to right clicks, mouse buttons with modifiers and double
// clicks in a drawing view: which context menu is assembled from the groups, when a
// right click only confirms the prompt, and when a double click switches viewports.

#include "customization/TqUIImpl.h"

#include "app/TqApplication.h"
#include "commands/TqSendCommand.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"
#include "input/TqMainTracker.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqHitTestInfo.h>
#include <TqRenderBase/CTqKeywordsResolver.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbHatch.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbViewport.h>

#include <QCursor>

#include <memory>

namespace
{

// SHORTCUTMENU bits read here.
constexpr int kDefaultMenu = 1;
constexpr int kEditMenu = 2;
constexpr int kCommandMenu = 4;
constexpr int kCommandMenuWithKeywords = 8;
// A command flag that always asks for its command-mode menu.
constexpr int kContextMenuCommand = 0x10000000;

CTqMainWindowImpl* mainWindow()
{
    CTqApplication* application = GetApp();
    return application ? application->GetMainFrameImpl() : nullptr;
}

int shortcutMenu()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
    return host ? host->getSHORTCUTMENU() : 0;
}

OdArray<OdDbObjectId> selectedIds(CTqDocumentImpl* document)
{
    CTqMainSelectionSet* set = document ? document->GetTqMainSelectionSet() : nullptr;
    return set ? set->GetIdArray() : OdArray<OdDbObjectId>();
}

// Enter for the prompt, through the menu-macro parser.
void sendEnter(CTqDocument* document)
{
    CTqSystemServices::CTqExpressionParserData settings;
    TqSendCommand(false, document, &settings, 5005, L";", 5000);
}

// The class all selected objects share, else null.
OdRxClass* commonClass(const OdArray<OdDbObjectId>& ids)
{
    OdRxClass* common = nullptr;
    for (const OdDbObjectId& id : ids)
    {
        OdDbObjectPtr object = id.openObject();
        if (object.isNull())
            return nullptr;
        OdRxClass* kind = object->isA();
        if (common && common != kind)
            return nullptr;
        common = kind;
    }
    return common;
}

bool hasXData(const OdDbObject* object, const wchar_t* application)
{
    return !object->xData(OdString(application)).isNull();
}

// The name the object context menus and double-click actions are looked up by.
CTqString objectNameOf(OdRxClass* kind, const OdArray<OdDbObjectId>& ids, OdDbDatabase* database)
{
    CTqString name(kind->dxfName());
    if (database && !database->getTILEMODE())
    {
        int weight = 0;
        for (const OdDbObjectId& id : ids)
        {
            OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject());
            if (!viewport.isNull())
                weight += viewport->nonRectClipEntityId().isNull() ? 1 : 2;
        }
        if (weight == int(ids.size()))
            return CTqString(OdDbViewport::desc()->dxfName());
    }
    if (kind->isDerivedFrom(OdDbBlockReference::desc()))
    {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(ids[0].openObject());
        if (reference.isNull())
            return name;
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
        OdDbObjectIteratorPtr attributes = reference->attributeIterator();
        if (hasXData(reference.get(), L"PE_CLOUD"))
            name = CTqString(L"CLOUD");
        else if (!block.isNull() && block->getName() == OdString(L"VNOTE") &&
                 hasXData(reference.get(), L"FILE_ATTACHMENT"))
            name = CTqString(L"VNOTE");
        else if (!attributes.isNull() && !attributes->done())
            name = CTqString(L"ATTBLOCKREF");
        else if (!block.isNull() && block->isFromExternalReference())
            name = CTqString(L"XREF");
    }
    else if (kind->isDerivedFrom(OdDbHatch::desc()))
        name = CTqString(OdDbHatch::desc()->dxfName());
    return name;
}

} // namespace

CTqUIMenuItemImpl* CTqUIImpl::CreateContextMenu(int type, const CTqString& name,
                                                const CTqString& command)
{
    auto menu = std::make_unique<CTqUIMenuItemImpl>(type, name, command, CTqString());
    for (const auto& [groupName, group] : m_groups)
    {
        CTqUIMenuItemImpl* found =
            group->GetContextMenusImpl()->GetContextMenu(type, name, command);
        if (!found)
            continue;
        for (CTqUIMenuItemImpl* child : *found->GetChildren())
        {
            auto* copy = new CTqUIMenuItemImpl(type);
            *copy = *child;
            menu->GetChildren()->Add(copy);
        }
    }
    if (menu->GetChildren()->GetCount() == 0)
        return nullptr;
    return menu.release();
}

bool CTqUIImpl::DisplayContextMenu()
{
    CTqMainWindowImpl* window = mainWindow();
    if (!window)
        return false;
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    if (!document)
        return false;
    const int bits = shortcutMenu();
    std::unique_ptr<CTqUIMenuItemImpl> menu;
    if (document->IsInsideCommand())
    {
        const CTqCommandToken* token = document->GetActiveCommandToken();
        OdEdCommand* command = token ? token->GetCommand() : nullptr;
        const CTqString commandName = command ? CTqString(command->globalName()) : CTqString();
        const bool wantsMenu = command && (command->flags() & kContextMenuCommand) != 0;
        if ((bits & kCommandMenuWithKeywords) != 0)
        {
            CTqUserIOImpl* userIO = document->GetTqUserIOImpl();
            std::vector<CTqString> keywords;
            if (userIO)
                userIO->GetKeywordsResolver().GetKeywordsFromPrompt(userIO->GetCurrentPrompt(),
                                                                    keywords, true);
            if (keywords.empty())
            {
                sendEnter(document);
                return true;
            }
        }
        else if ((bits & kCommandMenu) == 0 && !wantsMenu)
            return false;
        menu.reset(CreateContextMenu(4, CTqString(), commandName));
    }
    else if (const OdArray<OdDbObjectId> ids = selectedIds(document); !ids.empty())
    {
        if ((bits & kEditMenu) == 0)
            return false;
        menu.reset(CreateContextMenu(3, CTqString(), CTqString()));
        if (!menu)
            return false;
        if (OdRxClass* kind = commonClass(ids))
        {
            std::unique_ptr<CTqUIMenuItemImpl> objectMenu(CreateContextMenu(
                5, objectNameOf(kind, ids, document->GetDatabase()), CTqString()));
            if (objectMenu)
            {
                auto* separator = new CTqUIMenuItemImpl(0);
                separator->SetToSeparator();
                menu->GetChildren()->Add(separator);
                while (CTqUIMenuItemImpl* child = objectMenu->GetChildren()->GetItem(0))
                {
                    objectMenu->GetChildren()->Remove(child);
                    menu->GetChildren()->Add(child);
                }
            }
        }
    }
    else
    {
        if (!window->GetInput().empty())
        {
            sendEnter(document);
            return true;
        }
        if ((bits & kDefaultMenu) == 0)
            return false;
        menu.reset(CreateContextMenu(2, CTqString(), CTqString()));
    }
    if (!menu || menu->IsObsolete())
        return false;
    auto* shown = new CTqMenuImpl(menu.release(), window, true);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(QCursor::pos());
    return true;
}

void CTqUIImpl::ProcessMouseClick(int, int type)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    CTqMainWindowImpl* window = mainWindow();
    if (type != 0 || !document || !window)
        return;
    const int bits = shortcutMenu();
    const bool selected = !selectedIds(document).empty();
    const bool confirms = document->IsInsideCommand()
                              ? (bits & (kCommandMenuWithKeywords | kCommandMenu)) == 0
                              : (selected ? (bits & kEditMenu) == 0 : (bits & kDefaultMenu) == 0);
    if (!confirms)
        return;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    const CTqString input(window->GetInput().toQString() + QLatin1Char(' '));
    TqSendCommand(true, document, &settings, 1000, input.wide_str(), 5000);
}

bool CTqUIImpl::ProcessDoubleClick(const CTqHitTestInfo* hit)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    CTqDisplayDeviceImpl* device = document ? document->GetTqDisplayDevice() : nullptr;
    if (!hit || !device)
        return false;
    CTqView* active = document->GetActiveTqView();
    CTqView* under = device->ViewAtScreenPoint(hit->GetScreenPoint());
    if (!under || under == active)
        return false;
    OdDbDatabase* database = document->GetDatabase();
    const bool paperLayout = database && !database->getTILEMODE();
    const bool underIsViewport = paperLayout && !under->IsPaperSpaceView();
    const bool activeIsViewport = paperLayout && active && !active->IsPaperSpaceView();
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    if (underIsViewport)
    {
        if (CTqMainTracker::IsViewCommandActive(hit))
            return true;
        TqSendCommand(true, document, &settings, -5002, 5005, L"_ACTIVATEVIEWPORT", 5003,
                      under->GetViewportNumber(), 5000);
        return true;
    }
    if (activeIsViewport && !CTqMainTracker::IsViewCommandActive(hit))
        TqSendCommand(true, document, &settings, -5002, 5005, L"._MODELMODE", 5005,
                      L"_ACTIVATEVIEWPORT", 5003, under->GetViewportNumber(), 5000);
    return false;
}
