// The application's menu outside its windows: the open drawings with the active one
// ticked, New and Open taken from the current workspace's File menu, the recent drawings.

#include "DrawingWindowSupport.h"

#include "customization/TqUIImpl.h"
#include "customization/TqUIImplDockMenu.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "settings/TqRecentFilesImpl.h"
#include "../support/MemoryProfiles.h"

#include <Tq/CTqFileData.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <memory>

namespace
{

class DockMenuTest : public uiwindowtest::OpenDrawingFixture
{
protected:
    void SetUp() override
    {
        OpenDrawingFixture::SetUp();
        openDrawing(false);
        GetTqUIImpl()->ClearWorkspaces();
        workspace = GetTqUIImpl()->CreateWorkspace(CTqString(L"W"), CTqString());
        ASSERT_TRUE(GetTqUIImpl()->AddWorkspace(workspace));
        GetTqUIImpl()->SetCurrentWorkspace(workspace);
    }
    void TearDown() override
    {
        GetTqUIImpl()->ClearWorkspaces();
        documents.documents.clear();
        documents.active = nullptr;
        CTqUIImplDockMenu::instance()->update(GetTqUIImpl());
        OpenDrawingFixture::TearDown();
    }

    QStringList texts() const
    {
        QStringList shown;
        for (QAction* action : CTqUIImplDockMenu::instance()->GetMenu()->actions())
            shown << (action->isSeparator() ? QStringLiteral("--")
                      : action->menu()     ? QStringLiteral("> ") + action->text()
                                           : action->text());
        return shown;
    }

    CTqUIWorkspaceImpl* workspace = nullptr;
};

TEST_F(DockMenuTest, ListsTheDrawingsThenNewAndOpenOfTheFileMenu)
{
    CTqUIItemDefinitionImpl create{CTqString(L"ID_NEW")};
    create.SetName(CTqString(L"New"));
    CTqUIItemDefinitionImpl open{CTqString(L"ID_OPEN")};
    CTqUIMenuItemImpl file(CTqUIMenuItemImpl::kMenuBar);
    file.SetUID(CTqString(L"ID_MnFile"));
    for (auto [definition, name] : {std::pair{&create, L"&New"}, std::pair{&open, L"&Open..."}})
    {
        auto* entry = new CTqUIMenuItemImpl();
        entry->SetName(CTqString(name));
        entry->SetDefinition(definition);
        file.GetChildren()->Add(entry);
    }

    // No drawing, no File menu: nothing to show.
    CTqUIImplDockMenu::instance()->update(GetTqUIImpl());
    EXPECT_EQ(texts(), QStringList());
    // No drawing: New and Open without a separator before them.
    workspace->AddMenu(&file);
    CTqUIImplDockMenu::instance()->update(GetTqUIImpl());
    EXPECT_EQ(texts(), (QStringList{"New", "&Open..."}));

    // A drawing opened read-only is named by its file with the mark.
    CTqFileData* data = dynamic_cast<CTqDatabaseImpl*>(database.get())->GetFileData();
    ASSERT_NE(data, nullptr);
    data->SetFileName(CTqString(L"/plans/site.dxf"));
    data->SetReadOnly(true);
    documents.documents = {document.get()};
    documents.active = document.get();
    CTqUIImplDockMenu::instance()->update(GetTqUIImpl());
    EXPECT_EQ(texts(), (QStringList{"site.dxf - Read Only", "--", "New", "&Open..."}));

    while (file.GetChildren()->GetCount() > 0)
    {
        CTqUIMenuItemImpl* entry = file.GetChildren()->GetItem(0u);
        file.GetChildren()->Remove(entry);
        delete entry;
    }
}

// Each showing builds the recent-drawings sub-menu anew; the one before it goes, so
// that a session opening and closing many drawings does not gather them.
TEST_F(DockMenuTest, KeepsOneRecentSubMenuHoweverOftenItIsShown)
{
    MemoryProfiles profiles;
    CTqProfileImpl* fixed = profiles.UseNewProfile();
    fixed->GetRecentFilesImpl()->Add(CTqString(writeDxf(QStringLiteral("recent.dxf"))));
    CTqProfileManager* before = services.profiles;
    services.profiles = &profiles;

    QMenu* menu = CTqUIImplDockMenu::instance()->GetMenu();
    for (int showing = 0; showing < 3; ++showing)
        CTqUIImplDockMenu::instance()->update(GetTqUIImpl());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("> Open Recent")});
    const QList<QMenu*> subMenus = menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(subMenus.size(), 1);
    EXPECT_EQ(subMenus.front()->actions().size(), 1);

    services.profiles = before;
    CTqUIImplDockMenu::instance()->update(GetTqUIImpl());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).isEmpty());
}

} // namespace
