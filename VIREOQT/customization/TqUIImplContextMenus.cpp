// The UI manager's answers to right clicks, mouse buttons with modifiers and double
// clicks in a drawing view: which context menu is assembled from the groups and the user
// context menus, when a right click only confirms the prompt, which command a button or
// a double click runs, and when a double click switches viewports.

#include "customization/TqUIImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "commands/TqSendCommand.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIContext.h"
#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"
#include "input/TqMainTracker.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqConstraintUtils.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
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

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// SHORTCUTMENU bits read here.
constexpr int kDefaultMenu = 1;
constexpr int kEditMenu = 2;
constexpr int kCommandMenu = 4;
constexpr int kCommandMenuWithKeywords = 8;
// A command flag that always asks for its command-mode menu.
constexpr int kContextMenuCommand = 0x10000000;

int shortcutMenu()
{
    CTqHostAppServices* host = TqHostServices();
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

int uIImplContextMenusDebugMode()
{
    CTqHostAppServices* host = TqHostServices();
    return host ? host->getDEBUGMODE() : 0;
}

// DEBUGMODE bit that gives dynamic blocks their own object menus.
constexpr int kDynamicBlockMenus = 0x800000;

// In a paper layout: whether the selection is viewports together with their clipping
// entities; a viewport with a clipping entity counts for two objects, others for none.
bool uIImplContextMenusViewportsWithClips(const OdArray<OdDbObjectId>& ids, OdDbDatabase* database)
{
    if (!database || database->getTILEMODE() || ids.empty())
        return false;
    int weight = 0;
    for (const OdDbObjectId& id : ids)
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject());
        if (!viewport.isNull())
            weight += viewport->nonRectClipEntityId().isNull() ? 1 : 2;
    }
    return weight == int(ids.size());
}

CTqString uIImplContextMenusBlockReferenceName(const CTqString& dxfName,
                                               const OdArray<OdDbObjectId>& ids)
{
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(ids[0].openObject());
    if (reference.isNull())
        return dxfName;
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
    OdDbObjectIteratorPtr attributes = reference->attributeIterator();
    const bool attributed = !attributes.isNull() && !attributes->done();
    CTqString name = dxfName;
    if (hasXData(reference.get(), L"PE_CLOUD"))
        name = CTqString(L"CLOUD");
    else if (!block.isNull() && block->getName() == OdString(L"VNOTE") &&
             hasXData(reference.get(), L"FILE_ATTACHMENT"))
        name = CTqString(L"VNOTE");
    else if (attributed)
        name = CTqString(L"ATTBLOCKREF");
    else if (!block.isNull() && block->isFromExternalReference())
        name = CTqString(L"XREF");
    if ((uIImplContextMenusDebugMode() & kDynamicBlockMenus) != 0 &&
        !CTqUtils::GetDynBlockId(ids[0]).isNull())
        name = name == CTqString(L"ATTBLOCKREF") ? CTqString(L"ATTDYNBLOCK") : CTqString(L"DYNBLOCK");
    return name;
}

// Constrained dimensions have menus of their own; without constraint utilities none is.
CTqString uIImplContextMenusDimensionName(const CTqString& dxfName,
                                          const OdArray<OdDbObjectId>& ids)
{
    CTqConstraintUtils* utils = GetConstraintUtils();
    if (!utils)
        return dxfName;
    const auto constrained = [utils](const OdDbObjectId& id)
    {
        OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
        return !dimension.isNull() && utils->IsConstrainedDimension(dimension.get());
    };
    if (ids.size() == 1)
    {
        if (!constrained(ids[0]))
            return dxfName;
        OdDbDimensionPtr dimension = OdDbDimension::cast(ids[0].openObject());
        return utils->IsDerivedConstrainedDimension(dimension.get())
                   ? CTqString(L"DIMENSIONCONSTRAINEDDERIVED")
                   : CTqString(L"DIMENSIONCONSTRAINED");
    }
    return std::all_of(ids.begin(), ids.end(), constrained)
               ? CTqString(L"DIMENSIONCONSTRAINEDMULTIPLE")
               : dxfName;
}

// The name the object context menu of a selection is looked up by: that of the class
// the selected objects share, or of viewports selected with their clipping entities;
// empty when the selection has no such name.
CTqString uIImplContextMenusObjectName(const OdArray<OdDbObjectId>& ids, OdDbDatabase* database)
{
    if (uIImplContextMenusViewportsWithClips(ids, database))
        return CTqString(OdDbViewport::desc()->dxfName());
    OdRxClass* kind = commonClass(ids);
    if (!kind)
        return CTqString();
    const CTqString name(kind->dxfName());
    if (kind->isDerivedFrom(OdDbBlockReference::desc()))
        return uIImplContextMenusBlockReferenceName(name, ids);
    if (kind->isDerivedFrom(OdDbDimension::desc()))
        return uIImplContextMenusDimensionName(name, ids);
    if (kind->isDerivedFrom(OdDbHatch::desc()))
        return CTqString(OdDbHatch::desc()->dxfName());
    return name;
}

// The double-click action for the one selected object: in each group, in name order, the
// names derived for its kind first, then its class's DXF name; null when the clicks do
// not edit (DBLCLKEDIT 0), a command runs, the selection is not one object or no group
// has an action.
template <typename Groups>
CTqUIDoubleClickActionImpl* doubleClickActionFor(CTqDocumentImpl* document, const Groups& groups)
{
    CTqHostAppServices* host = TqHostServices();
    if (!document || !host || host->getDBLCLKEDIT() == 0 || document->IsInsideCommand())
        return nullptr;
    const OdArray<OdDbObjectId> ids = selectedIds(document);
    OdDbObjectPtr object = ids.size() == 1 ? ids[0].openObject() : OdDbObjectPtr();
    if (object.isNull())
        return nullptr;
    OdRxClass* kind = object->isA();
    // The derived names that apply to this object, in look-up order.
    std::vector<CTqString> names;
    if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(object); !reference.isNull())
    {
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
        OdDbObjectIteratorPtr attributes = reference->attributeIterator();
        if (!block.isNull() && block->getName() == OdString(L"VNOTE") &&
            hasXData(reference.get(), L"FILE_ATTACHMENT"))
            names.emplace_back(L"VNOTE");
        if (!attributes.isNull() && !attributes->done())
            names.emplace_back(L"ATTBLOCKREF");
        if (!block.isNull() && block->isFromExternalReference())
            names.emplace_back(L"XREF");
        if (hasXData(reference.get(), L"PE_CLOUD"))
            names.emplace_back(L"CLOUD");
    }
    else if (OdDbDimensionPtr dimension = OdDbDimension::cast(object);
             !dimension.isNull() && dimension->isConstraintObject())
        names.emplace_back(L"DIMENSIONCONSTRAINED");
    // A hatch's own name is its DXF name, looked up last like any other.
    names.emplace_back(kind->dxfName());
    for (const auto& entry : groups)
    {
        CTqUIDoubleClickActionsCollectionImpl* actions = entry.second->GetDoubleClickActions();
        for (const CTqString& name : names)
            if (CTqUIDoubleClickActionImpl* action = actions->GetItem(name))
                return action;
    }
    return nullptr;
}

// Whether a double-click edits the one selected object: DBLCLKEDIT on, no command
// running and exactly one object selected.
bool doubleClickEditsSelection(CTqDocumentImpl* document)
{
    CTqHostAppServices* host = TqHostServices();
    return document && host && host->getDBLCLKEDIT() != 0 && !document->IsInsideCommand() &&
           selectedIds(document).size() == 1;
}

} // namespace

CTqUIMenuItemImpl* CTqUIImpl::CreateContextMenu(int type, const CTqString& name,
                                                const CTqString& command,
                                                const OdArray<OdDbObjectId>& ids)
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
    std::vector<CTqUIContext*> contexts;
    switch (type)
    {
    case CTqUIMenuItemImpl::kDefaultContext:
        contexts = m_userDefaultContextMenus;
        break;
    case CTqUIMenuItemImpl::kEditContext:
    case CTqUIMenuItemImpl::kObjectContext:
        for (const auto& [className, context] : m_userObjectContextMenus)
            if (QString::fromStdWString(className).compare(name.toQString(), Qt::CaseInsensitive) ==
                0)
                contexts.push_back(context);
        break;
    case CTqUIMenuItemImpl::kCommandContext:
        if (auto found = m_userCommandContextMenus.find(command.std_wstr());
            found != m_userCommandContextMenus.end())
            contexts.push_back(found->second);
        break;
    default:
        break;
    }
    const auto separator = [&]
    {
        auto* item = new CTqUIMenuItemImpl(type);
        item->SetToSeparator();
        menu->GetChildren()->Add(item);
    };
    for (CTqUIContext* context : contexts)
    {
        if (CTqUIMenuItem* given = context->GetMenuContext(name, ids))
        {
            // Only items of this model's factories can join a menu; anything else the
            // context handed over is freed here, as it is now ours.
            auto* contributed = dynamic_cast<CTqUIMenuItemImpl*>(given);
            if (!contributed)
            {
                delete given;
                context->OnUpdateMenu();
                continue;
            }
            separator();
            menu->GetChildren()->Add(contributed);
            separator();
        }
        context->OnUpdateMenu();
    }
    if (menu->GetChildren()->GetCount() == 0)
        return nullptr;
    return menu.release();
}

void CTqUIImpl::AddUserDefaultContextMenu(CTqUIContext* context)
{
    if (context && std::find(m_userDefaultContextMenus.begin(), m_userDefaultContextMenus.end(),
                             context) == m_userDefaultContextMenus.end())
        m_userDefaultContextMenus.push_back(context);
}

void CTqUIImpl::RemoveUserDefaultContextMenu(CTqUIContext* context)
{
    m_userDefaultContextMenus.erase(
        std::remove(m_userDefaultContextMenus.begin(), m_userDefaultContextMenus.end(), context),
        m_userDefaultContextMenus.end());
}

void CTqUIImpl::AddUserObjectContextMenu(const CTqString& className, CTqUIContext* context)
{
    m_userObjectContextMenus[className.std_wstr()] = context;
}

void CTqUIImpl::RemoveUserObjectContextMenu(const CTqString& className, CTqUIContext*)
{
    m_userObjectContextMenus.erase(className.std_wstr());
}

void CTqUIImpl::AddUserCommandContextMenu(const CTqString& command, CTqUIContext* context)
{
    m_userCommandContextMenus[command.toQString().toUpper().toStdWString()] = context;
}

void CTqUIImpl::RemoveUserCommandContextMenu(const CTqString& command, CTqUIContext*)
{
    m_userCommandContextMenus.erase(command.toQString().toUpper().toStdWString());
}

bool CTqUIImpl::DisplayContextMenu()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return false;
    auto* document = ACTIVE_DOCUMENTIMPL();
    if (!document)
        return false;
    const int bits = shortcutMenu();
    std::unique_ptr<CTqUIMenuItemImpl> menu;
    if (document->IsInsideCommand() || document->IsLISPActive())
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
        menu.reset(CreateContextMenu(3, CTqString(), CTqString(), ids));
        if (!menu)
            return false;
        if (const CTqString objectName = uIImplContextMenusObjectName(ids, document->GetDatabase());
            !objectName.empty())
        {
            std::unique_ptr<CTqUIMenuItemImpl> objectMenu(
                CreateContextMenu(5, objectName, CTqString(), ids));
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

void CTqUIImpl::ProcessMouseClick(int buttonNumber, int type)
{
    auto* document = ACTIVE_DOCUMENTIMPL();
    CTqMainWindowImpl* window = TqMainWindow();
    if (type == 0 && document && window)
    {
        const int bits = shortcutMenu();
        const bool selected = !selectedIds(document).empty();
        const bool confirms =
            (document->IsInsideCommand() || document->IsLISPActive())
                ? (bits & (kCommandMenuWithKeywords | kCommandMenu)) == 0
                : (selected ? (bits & kEditMenu) == 0 : (bits & kDefaultMenu) == 0);
        if (confirms)
        {
            CTqSystemServices::CTqExpressionParserData settings;
            settings.m_bCommandParser = true;
            const CTqString input(window->GetInput().toQString() + QLatin1Char(' '));
            TqSendCommand(true, document, &settings, 1000, input.wide_str(), 5000);
            return;
        }
    }
    for (const auto& [name, group] : m_groups)
    {
        CTqUIButtonsCollectionImpl* buttons = group->GetMouseClicksOfType(type);
        CTqUIButtonImpl* button = buttons ? buttons->GetButton(buttonNumber) : nullptr;
        if (!button)
            continue;
        if (!button->IsObsolete() && button->GetDefinition())
            button->GetDefinition()->Run();
        return;
    }
}

bool CTqUIImpl::ProcessDoubleClick(const CTqHitTestInfo* hit)
{
    auto* document = ACTIVE_DOCUMENTIMPL();
    if (CTqUIDoubleClickActionImpl* action = doubleClickActionFor(document, m_groups))
    {
        if (CTqUIItemDefinitionImpl* definition = action->GetDefinition())
            definition->Run();
        return false;
    }
    // An object whose kind the customisation gives no action is edited in the
    // properties window.
    if (doubleClickEditsSelection(document))
    {
        if (CTqMainWindowImpl* window = TqMainWindow())
            window->ShowPropertiesWindow(true);
        return false;
    }
    CTqDisplayDeviceImpl* device = document ? document->GetTqDisplayDevice() : nullptr;
    if (!hit || !device)
        return false;
    CTqView* active = document->GetActiveTqView();
    CTqView* under = device->ViewAtScreenPoint(hit->GetScreenPoint());
    OdDbDatabase* database = document->GetDatabase();
    const bool paperLayout = database && !database->getTILEMODE();
    const bool activeIsViewport = paperLayout && active && !active->IsPaperSpaceView();
    // The view that works through the current floating viewport also shows the sheet
    // around it: a point outside every floating viewport finds that same view, yet it
    // lies on the paper.
    const bool onSheet = activeIsViewport && under == active &&
                         device->FloatingViewportAt(hit->GetScreenPoint()) == 0;
    if (!under || (under == active && !onSheet))
        return false;
    const bool underIsViewport = paperLayout && !onSheet && !under->IsPaperSpaceView();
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
                      L"_ACTIVATEVIEWPORT", 5003, onSheet ? 1 : under->GetViewportNumber(),
                      5000);
    return false;
}

bool CTqUIImpl::ProcessMiddleButtonDoubleClick()
{
    for (const auto& [name, group] : m_groups)
        if (CTqUIItemDefinitionImpl* definition = group->GetMiddleButtonDoubleClickAction())
        {
            definition->Run();
            return true;
        }
    return false;
}
