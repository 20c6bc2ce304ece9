// Palettes and tool bars for add-ons and LISP programs: customisation files loaded and
// unloaded as palettes, tool bars listed, shown, hidden, docked and floated, and the
// tool matrix filled and placed. Works on the UI manager's model and on the main
// window's live tool-bar windows at once.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIGroup.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUITabletMenusCollectionImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqString.h>
#include <Tq/TqResultCodes.h>

#include <QDir>
#include <QDockWidget>

#include <algorithm>
#include <cwchar>
#include <memory>

namespace
{

// Tool-bar state codes and the Qt areas they stand for.
struct PalArea
{
    // The public state code. The table is searched by it when a bar is docked, and by area when a
    // state is read back.
    int state;
    Qt::ToolBarArea toolBarArea;
    Qt::DockWidgetArea dockArea;
};
// Codes 0 (floating) and 5 (in the tool matrix) have no row, so a search for them finds no area
// and leaves the handling to the callers.
const PalArea kPalAreas[] = {{1, Qt::LeftToolBarArea, Qt::LeftDockWidgetArea},
                             {2, Qt::RightToolBarArea, Qt::RightDockWidgetArea},
                             {3, Qt::TopToolBarArea, Qt::TopDockWidgetArea},
                             {4, Qt::BottomToolBarArea, Qt::BottomDockWidgetArea}};
constexpr int kPalStateInMatrix = 5;

// Null when there is no main window, so callers test the result before they use it.
CTqMatrixToolbar* palMatrix()
{
    CTqMainWindowImpl* window = TqMainWindow();
    return window != nullptr ? window->GetMatrixToolbar() : nullptr;
}

// Case is ignored, and either the name or the UID is enough. Two bars with the same name therefore
// both match.
bool palMatches(const CTqUIToolbarItem* item, const wchar_t* name)
{
    const CTqString wanted(name);
    return item->GetName().equalNoCase(wanted) || item->GetUID().equalNoCase(wanted);
}

// Calls visit(group, item) for every tool bar of every loaded group (start-up group
// aside) in order, until it answers false. withWindowOnly skips everything without a
// main window.
template <class Visit> void palWalk(bool withWindowOnly, Visit visit)
{
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui == nullptr || (withWindowOnly && TqMainWindow() == nullptr))
        return;
    std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator());
    for (; !groups->Done(); groups->Next())
        for (CTqUIToolbarItem* item : TqUIGroupToolbars(groups->GetItem()))
            if (!visit(groups->GetItem(), item))
                return;
}

// Every tool bar matching name: how many there were.
template <class Visit> int palEachMatch(const wchar_t* name, bool withWindowOnly, Visit visit)
{
    // The inner visitor answers true every time, so the walk goes on after a match and visit may
    // run for several bars. A null name counts as no match, which callers report as kFailed.
    int found = 0;
    if (name == nullptr)
        return 0;
    palWalk(withWindowOnly, [&](CTqUIGroup*, CTqUIToolbarItem* item) {
        if (palMatches(item, name))
        {
            ++found;
            visit(item);
        }
        return true;
    });
    return found;
}

// Makes a string node and links it at the end: into *head when there is no tail yet, behind the
// tail otherwise. The node is linked before its text is checked, so after a failed allocation it
// still belongs to the list and goes when the list is released.
bool palAppendText(CTqAPIImpl& api, ksx_resbufW*& tail, ksx_resbufW** head, const CTqString& text)
{
    ksx_resbufW* node = api.ksx_newrbW(tqres::kRtString);
    if (node == nullptr)
        return false;
    node->resval.rstring = api.ksx_strmallocW(text.length());
    if (node->resval.rstring != nullptr)
        std::wmemcpy(node->resval.rstring, text.wide_str(), static_cast<std::size_t>(text.length()) + 1);
    (tail == nullptr ? *head : tail->rbnext) = node;
    tail = node;
    return node->resval.rstring != nullptr;
}

// Links a node that carries only a code, here the begin and end marks around a bar's entry. A
// failed allocation leaves the list and the tail as they were.
bool palAppendCode(CTqAPIImpl& api, ksx_resbufW*& tail, ksx_resbufW** head, int code)
{
    ksx_resbufW* node = api.ksx_newrbW(code);
    if (node == nullptr)
        return false;
    (tail == nullptr ? *head : tail->rbnext) = node;
    tail = node;
    return true;
}

// The name list of every tool bar (or of those in the tool matrix), chained behind the
// node *list points at, or into *list when it is null.
int palNamesList(CTqAPIImpl& api, ksx_resbufW** list, bool matrixOnly)
{
    if (list == nullptr)
        return tqres::kFailed;
    // A node the caller already has becomes the tail and its rbnext is overwritten, so it must be
    // the last of its chain.
    ksx_resbufW* tail = *list;
    bool made = true;
    palWalk(false, [&](CTqUIGroup* group, CTqUIToolbarItem* item) {
        if (matrixOnly && !item->IsInMatrixToolbar())
            return true;
        // Each bar gives five nodes: begin, UID, name, group name, end. Two bars thus make ten
        // nodes. The first failure ends the walk and the nodes made so far stay in the list, so
        // the caller has to release it after kFailed as well.
        made = palAppendCode(api, tail, list, tqres::kRtListBegin) && palAppendText(api, tail, list, item->GetUID()) &&
               palAppendText(api, tail, list, item->GetName()) &&
               palAppendText(api, tail, list, group->GetName()) && palAppendCode(api, tail, list, tqres::kRtListEnd);
        return made;
    });
    return made ? tqres::kOk : tqres::kFailed;
}

// Whether nothing of the group's content is left (definitions aside): such a group
// goes when an unload takes its last tool bar.
bool palGroupHoldsNothing(const CTqUIGroupImpl& group)
{
    // One non-empty collection is enough to keep the group; a group left with nothing but image
    // items stays, for instance.
    return TqUIGroupToolbars(&group).empty() && group.GetMenusImpl()->GetCount() == 0 &&
           group.GetContextMenusImpl()->GetCount() == 0 && group.GetAccelerators()->GetCount() == 0 &&
           group.GetDoubleClickActions()->GetCount() == 0 && group.GetMouseClicks()->GetCount() == 0 &&
           group.GetMouseShiftClicks()->GetCount() == 0 && group.GetMouseCtrlClicks()->GetCount() == 0 &&
           group.GetMouseCtrlShiftClicks()->GetCount() == 0 && group.GetTabletMenus()->GetCount() == 0 &&
           group.GetTabletClicks()->GetCount() == 0 && group.GetTabletShiftClicks()->GetCount() == 0 &&
           group.GetTabletCtrlClicks()->GetCount() == 0 && group.GetTabletCtrlShiftClicks()->GetCount() == 0 &&
           group.GetTempOverrideKeys()->GetCount() == 0 && group.GetImageItems()->GetCount() == 0;
}

// The window is found by object name and then checked against the item, since a window of that
// name could belong to another item. Null means that the item has no window of its own, and
// callers then work on the model alone.
CTqToolBarImpl* palWindowOf(const CTqUIToolbarItem* item)
{
    CTqToolBarImpl* bar = CTqUIImpl::FindToolbar(item->GetObjectName());
    return bar != nullptr && bar->GetItem() == item ? bar : nullptr;
}
} // namespace

// Answers kOk with the list unchanged when there are no tool bars. The nodes belong to the caller.
int CTqAPIImpl::ksx_palgetnameslistW(ksx_resbufW** list)
{
    ResetZVERRNO();
    return palNamesList(*this, list, false);
}

int CTqAPIImpl::ksx_toolbarmatrixgetnameslistW(ksx_resbufW** list)
{
    ResetZVERRNO();
    return palNamesList(*this, list, true);
}

// Loads a customisation file, adds its bars to the current workspace, shows them and saves the
// interface. The save comes last so that it follows all of these changes. A file that does not
// load stops the method before anything else is touched.
int CTqAPIImpl::ksx_palloadW(const wchar_t* path)
{
    ResetZVERRNO();
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui == nullptr || path == nullptr || *path == 0)
        return tqres::kFailed;
    // The group that was loaded is the one shown, whatever the names of the others.
    CTqUIGroup* loaded = nullptr;
    if (!ui->LoadResourceFile(CTqString(QDir::toNativeSeparators(QString::fromWCharArray(path))), &loaded) ||
        loaded == nullptr)
        return tqres::kFailed;
    const std::vector<CTqUIToolbarItem*> bars = TqUIGroupToolbars(loaded);
    if (auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(ui->GetCurrentWorkspace()))
        for (CTqUIToolbarItem* item : bars)
        {
            const auto& shown = workspace->GetToolbars();
            // A bar the workspace already has is not added a second time.
            if (std::find(shown.begin(), shown.end(), item) == shown.end())
                workspace->AddToolbar(item);
        }
    ui->Update(false);
    for (CTqUIToolbarItem* item : bars)
        item->SetVisible(true);
    ui->SaveInterface();
    return tqres::kOk;
}

// The name may be that of a tool bar, by name or UID, or that of a group. Workspaces let go of the
// bar first, then the groups are searched, and the interface is updated and saved even when
// nothing matched.
int CTqAPIImpl::ksx_palunloadW(const wchar_t* name)
{
    ResetZVERRNO();
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui == nullptr || name == nullptr || *name == 0)
        return tqres::kFailed;
    const auto firstMatch = [&](const std::vector<CTqUIToolbarItem*>& items) -> CTqUIToolbarItem* {
        for (CTqUIToolbarItem* item : items)
            if (palMatches(item, name))
                return item;
        return nullptr;
    };
    // This has to come before the groups are searched: the bar is destroyed there, and a workspace
    // still listing it would keep a dangling pointer.
    ui->ForEachWorkspace(
        [&](CTqUIWorkspaceImpl& workspace)
        {
            if (CTqUIToolbarItem* item = firstMatch(workspace.GetToolbars()))
                workspace.RemoveToolbar(item);
        });
    bool unloaded = false;
    std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator());
    for (; !groups->Done(); groups->Next())
    {
        auto* group = dynamic_cast<CTqUIGroupImpl*>(groups->GetItem());
        if (group == nullptr)
            continue;
        bool tookLast = false;
        // At most one bar is taken from each group, but the loop goes on to the following groups,
        // so bars of the same name in several groups all go.
        if (CTqUIToolbarItem* item = firstMatch(TqUIGroupToolbars(group)))
        {
            item->SetVisible(false);
            group->GetToolbarsImpl()->Remove(dynamic_cast<CTqUIToolbarItemImpl*>(item));
            // The bar is hidden and taken out of its group's collection before it is destroyed;
            // item must not be used after this call.
            ui->DestroyToolbarItem(item);
            unloaded = true;
            // Set only when this unload removed the last bar, so a group that had no bars to begin
            // with is not swept away.
            tookLast = TqUIGroupToolbars(group).empty();
        }
        // A group goes when it is named, or when this unload took what was left of it;
        // the UI manager's refusal (the main group) is not a removal.
        const CTqString groupName = group->GetName();
        if (groupName.equalNoCase(CTqString(name)))
        {
            // RemoveGroup stands first in the expression so that it runs even when a bar was
            // already unloaded; the other way round, || would skip it. The loop then ends, so the
            // iterator is not advanced after a removal.
            unloaded = ui->RemoveGroup(groupName) || unloaded;
            break;
        }
        if (tookLast && palGroupHoldsNothing(*group))
        {
            ui->RemoveGroup(groupName);
            break;
        }
    }
    ui->Update(false);
    ui->SaveInterface();
    return unloaded ? tqres::kOk : tqres::kFailed;
}

// Only the first match in walk order is changed, unlike the methods built on palEachMatch, which
// treat every match. No main window is needed.
int CTqAPIImpl::palSetVisible(const wchar_t* name, bool visible)
{
    CTqUIToolbarItem* found = nullptr;
    if (name != nullptr)
        palWalk(false, [&](CTqUIGroup*, CTqUIToolbarItem* item) {
            if (!palMatches(item, name))
                return true;
            found = item;
            return false;
        });
    if (found == nullptr)
        return tqres::kFailed;
    found->SetVisible(visible);
    // The UI manager is not tested for null here: without one, palWalk visits nothing and found
    // stays null.
    GetTqUIImpl()->SetVisible(found, visible);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_palshowW(const wchar_t* name)
{
    ResetZVERRNO();
    return palSetVisible(name, true);
}

int CTqAPIImpl::ksx_palhideW(const wchar_t* name)
{
    ResetZVERRNO();
    return palSetVisible(name, false);
}

// Opens the dialog by running the _TBCONFIG command through ksx_cmdW and passes on its result. The
// one-node command list is released whether or not the command ran.
int CTqAPIImpl::ksx_palopendlg()
{
    ResetZVERRNO();
    ksx_resbufW* command = ksx_newrbW(tqres::kRtString);
    if (command == nullptr)
        return tqres::kFailed;
    command->resval.rstring = string_duplicateW(L"_TBCONFIG");
    const int result = command->resval.rstring != nullptr ? ksx_cmdW(command) : tqres::kFailed;
    ksx_relrbW(command);
    return result;
}

// Moves every matching bar to a state: negative hides it, 0 floats it, 1 to 4 dock it left, right,
// top or bottom, 5 puts it into the tool matrix. Each bar is first taken out of its old place and
// hidden, then placed, then shown again.
int CTqAPIImpl::ksx_toolbarstateW(const wchar_t* name, int state, int x, int y, int, int)
{
    ResetZVERRNO();
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = palMatrix();
    // The walk visits nothing without a main window, which is why window is used below without a
    // test; matrix and bar can still be null.
    const int found = palEachMatch(name, true, [&](CTqUIToolbarItem* item) {
        CTqToolBarImpl* bar = palWindowOf(item);
        if (item->IsInMatrixToolbar() && matrix != nullptr)
            matrix->RemoveToolbar(item->GetUID());
        item->SetVisible(false);
        if (bar != nullptr)
            bar->hide();
        if (state == 0 && bar != nullptr && !bar->isFloating())
        {
            // The Qt::Tool flag turns the docked bar into a window of its own, and x and y then
            // place it. They count for state 0 only.
            bar->setWindowFlags(bar->windowFlags() | Qt::Tool);
            bar->move(x, y);
        }
        // State 3, for example, finds the row for Qt::TopToolBarArea and docks the bar there.
        // States 0, 5 and negative ones match no row.
        for (const PalArea& area : kPalAreas)
            if (area.state == state && bar != nullptr)
                window->addToolBar(area.toolBarArea, bar);
        if (state == kPalStateInMatrix)
        {
            item->SetInMatrixToolbar(true);
            item->SetMatrixToolbarIndex(-1);
        }
        // State -1 stops short of this, so the bar stays hidden, and ksx_toolbarstategetW then
        // answers -1 for it.
        if (state >= 0)
            item->SetVisible(true);
    });
    return found > 0 ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_toolbarstatesetW(const wchar_t* name, int state)
{
    // State 0 given this way floats a docked bar at position 0, 0.
    return ksx_toolbarstateW(name, state, 0, 0, 1, -1);
}

// Answers with the codes that ksx_toolbarstateW takes, and -1 for a bar that exists but is hidden.
// When several bars match, the last visible one decides.
int CTqAPIImpl::ksx_toolbarstategetW(const wchar_t* name, int* state)
{
    ResetZVERRNO();
    if (state == nullptr)
        return tqres::kFailed;
    *state = -1;
    CTqMainWindowImpl* window = TqMainWindow();
    const int found = palEachMatch(name, true, [&](CTqUIToolbarItem* item) {
        if (!item->IsVisible())
            return;
        *state = 0;
        if (item->IsInMatrixToolbar())
        {
            *state = kPalStateInMatrix;
            return;
        }
        CTqToolBarImpl* bar = palWindowOf(item);
        // A visible bar without a window of its own reports 0, the same as a floating one.
        if (bar == nullptr || bar->isFloating())
            return;
        const Qt::ToolBarArea area = window->toolBarArea(bar);
        for (const PalArea& entry : kPalAreas)
            if (entry.toolBarArea == area)
                *state = entry.state;
    });
    return found > 0 ? tqres::kOk : tqres::kFailed;
}

// Places the widget that holds the tool matrix, not the matrix itself: negative hides it, 0 floats
// it, 1 docks it left, 2 right. Any higher state, or a holder that is not a dock widget, is just
// hidden and shown again where it was.
int CTqAPIImpl::ksx_toolbarmatrixstatesetW(int state)
{
    ResetZVERRNO();
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = palMatrix();
    QWidget* holder = matrix != nullptr ? matrix->parentWidget() : nullptr;
    if (window == nullptr || holder == nullptr)
        return tqres::kFailed;
    holder->hide();
    if (auto* dock = qobject_cast<QDockWidget*>(holder); dock != nullptr && state >= 0 && state <= 2)
    {
        if (state == 0)
            dock->setFloating(true);
        else
        {
            dock->setFloating(false);
            window->addDockWidget(state == 1 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
        }
    }
    if (state >= 0)
        holder->show();
    return tqres::kOk;
}

// Gives -1 for a matrix that is not visible, 0 for one that floats or sits in something other than
// a dock widget, and otherwise the code of its dock area.
int CTqAPIImpl::ksx_toolbarmatrixstategetW(int* state)
{
    ResetZVERRNO();
    if (state == nullptr)
        return tqres::kFailed;
    *state = -1;
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = palMatrix();
    if (window == nullptr || matrix == nullptr)
        return tqres::kFailed;
    // Qt counts a widget as not visible when its parent is hidden, so the matrix reports -1 after
    // ksx_toolbarmatrixstatesetW(-1) has hidden the holder.
    if (!matrix->isVisible())
        return tqres::kOk;
    *state = 0;
    QWidget* holder = matrix->parentWidget();
    if (holder == nullptr)
        return tqres::kFailed;
    auto* dock = qobject_cast<QDockWidget*>(holder);
    // A floating dock widget is a window of its own, so it has no dock area to look up and keeps
    // state 0.
    if (dock == nullptr || dock->isWindow())
        return tqres::kOk;
    const Qt::DockWidgetArea area = window->dockWidgetArea(dock);
    for (const PalArea& entry : kPalAreas)
        if (entry.dockArea == area)
            *state = entry.state;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_toolbarmatrixtoolbaraddW(const wchar_t* name, int index)
{
    ResetZVERRNO();
    CTqMatrixToolbar* matrix = palMatrix();
    const int found = palEachMatch(name, true, [&](CTqUIToolbarItem* item) {
        // A bar already in the matrix is taken out before it gets the new index, so this call also
        // moves bars within it. All matching bars get the same index.
        if (item->IsInMatrixToolbar() && matrix != nullptr)
            matrix->RemoveToolbar(item->GetUID());
        item->SetInMatrixToolbar(true);
        item->SetMatrixToolbarIndex(index);
        item->SetVisible(true);
    });
    return found > 0 ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_toolbarmatrixtoolbarremoveW(const wchar_t* name)
{
    ResetZVERRNO();
    CTqMatrixToolbar* matrix = palMatrix();
    const int found = palEachMatch(name, true, [&](CTqUIToolbarItem* item) {
        // The bar is hidden too, so leaving the matrix does not make it appear elsewhere;
        // ksx_toolbarstateW with a state of 0 or more brings it back.
        item->SetVisible(false);
        if (matrix != nullptr)
            matrix->RemoveToolbar(item->GetUID());
        // A bar put into the matrix since its last rebuild has no entry there yet.
        item->SetInMatrixToolbar(false);
    });
    return found > 0 ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_toolbarmatrixtoolbarstatesetW(const wchar_t* name, int state)
{
    ResetZVERRNO();
    CTqMatrixToolbar* matrix = palMatrix();
    if (matrix == nullptr)
        return tqres::kFailed;
    // In the small view nothing is expanded or collapsed, and the answer is kOk even for a name
    // that matches no bar.
    if (matrix->isSmallView())
        return tqres::kOk;
    // Counts the visible bars in the matrix, not all matches, so a matching bar that is docked
    // elsewhere gives kFailed.
    int handled = 0;
    palEachMatch(name, false, [&](CTqUIToolbarItem* item) {
        if (!item->IsInMatrixToolbar() || !item->IsVisible())
            return;
        ++handled;
        // An entry the tool matrix does not show (yet) has nothing to expand.
        if (CTqMatrixToolbarWidget* entry = matrix->GetMatrixTooBarWidget(item->GetUID()))
            entry->expandToolbar(state > 0);
    });
    return handled > 0 ? tqres::kOk : tqres::kFailed;
}

// Gives 1 for an expanded bar, 0 for a collapsed one, and -1 with kOk for a bar that is hidden or
// outside the matrix.
int CTqAPIImpl::ksx_toolbarmatrixtoolbarstategetW(const wchar_t* name, int* state)
{
    ResetZVERRNO();
    if (state == nullptr)
        return tqres::kFailed;
    *state = -1;
    const int found = palEachMatch(name, false, [&](CTqUIToolbarItem* item) {
        if (item->IsInMatrixToolbar() && item->IsVisible())
            *state = item->IsExpanded() ? 1 : 0;
    });
    return found > 0 ? tqres::kOk : tqres::kFailed;
}

// Sets the flag on every bar first and calls Update once at the end, rather than once per bar. The
// answer is kOk even when there was nothing to change.
int CTqAPIImpl::ksx_all_toolbars_visibleW(bool visible)
{
    ResetZVERRNO();
    palWalk(true, [&](CTqUIGroup*, CTqUIToolbarItem* item) {
        item->SetVisible(visible);
        return true;
    });
    if (CTqUIImpl* ui = GetTqUIImpl())
        ui->Update(false);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_toolbar_existsW(const wchar_t* name, bool* exists)
{
    ResetZVERRNO();
    if (exists == nullptr)
        return tqres::kOk;
    *exists = false;
    // The walk stops at the first match, so *exists keeps the outcome of the last comparison.
    // Without a main window nothing is compared and the answer is false, even for a loaded bar.
    if (name != nullptr)
        palWalk(true, [&](CTqUIGroup*, CTqUIToolbarItem* item) {
            *exists = palMatches(item, name);
            return !*exists;
        });
    return tqres::kOk;
}

// The wide list starts from null, so unlike the wide form this one does not chain behind a node of
// the caller's. *list is written only when the wide list has nodes; a list cut short by a failure
// is converted as well, next to the kFailed result.
int CTqAPIImpl::ksx_palgetnameslistA(ksx_resbufA** list)
{
    ksx_resbufW* wide = nullptr;
    const int result = ksx_palgetnameslistW(&wide);
    if (wide != nullptr)
    {
        if (list != nullptr)
            *list = ConvertToA(wide);
        ksx_relrbW(wide);
    }
    return result;
}

// Follows the same steps as ksx_palgetnameslistA: the converted list goes to the caller and the
// wide one is released here.
int CTqAPIImpl::ksx_toolbarmatrixgetnameslistA(ksx_resbufA** list)
{
    ksx_resbufW* wide = nullptr;
    const int result = ksx_toolbarmatrixgetnameslistW(&wide);
    if (wide != nullptr)
    {
        if (list != nullptr)
            *list = ConvertToA(wide);
        ksx_relrbW(wide);
    }
    return result;
}

int CTqAPIImpl::ksx_palloadA(const char* path)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_palloadW, path);
}

int CTqAPIImpl::ksx_palunloadA(const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_palunloadW, name);
}

int CTqAPIImpl::ksx_palshowA(const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_palshowW, name);
}

int CTqAPIImpl::ksx_palhideA(const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_palhideW, name);
}

int CTqAPIImpl::ksx_toolbarmatrixtoolbaraddA(const char* name, int index)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbarmatrixtoolbaraddW, name, index);
}

int CTqAPIImpl::ksx_toolbarmatrixtoolbarremoveA(const char* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbarmatrixtoolbarremoveW, name);
}

int CTqAPIImpl::ksx_toolbarmatrixtoolbarstategetA(const char* name, int* state)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbarmatrixtoolbarstategetW, name, state);
}

int CTqAPIImpl::ksx_toolbarmatrixtoolbarstatesetA(const char* name, int state)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbarmatrixtoolbarstatesetW, name, state);
}

int CTqAPIImpl::ksx_toolbarstategetA(const char* name, int* state)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbarstategetW, name, state);
}

// Goes straight to ksx_toolbarstateW with the same fixed arguments that ksx_toolbarstatesetW uses,
// so the two must be changed together.
int CTqAPIImpl::ksx_toolbarstatesetA(const char* name, int state)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbarstateW, name, state, 0, 0, 1, -1);
}

// There is no text to convert, so the wide form is called directly.
int CTqAPIImpl::ksx_toolbarmatrixstategetA(int* state)
{
    return ksx_toolbarmatrixstategetW(state);
}

int CTqAPIImpl::ksx_toolbarmatrixstatesetA(int state)
{
    return ksx_toolbarmatrixstatesetW(state);
}

int CTqAPIImpl::ksx_all_toolbars_visibleA(bool visible)
{
    return ksx_all_toolbars_visibleW(visible);
}

int CTqAPIImpl::ksx_toolbar_existsA(const char* name, bool* exists)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbar_existsW, name, exists);
}

int CTqAPIImpl::ksx_toolbarstateA(const char* name, int state, int x, int y, int a, int b)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_toolbarstateW, name, state, x, y, a, b);
}
