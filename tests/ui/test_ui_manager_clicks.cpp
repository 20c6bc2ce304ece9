// Mouse buttons and double clicks reported to the UI manager: which group's button or
// double-click action runs, with which command, in an open drawing.

#include "../documents/DocumentsTestSupport.h"
#include "ApplicationTestSupport.h"

#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "input/TqMainSelectionSet.h"
#include "ui/TqMainWindowImpl.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QCoreApplication>

#include <memory>

namespace
{

// A command that counts its runs.
class CountedCommand : public OdEdCommand
{
public:
    OdString name;
    int runs = 0;

    const OdString groupName() const override { return L"CUICLICKTESTS"; }
    const OdString globalName() const override { return name; }
    const OdString localName() const override { return name; }
    void execute(OdEdCommandContext*) override { ++runs; }
};

class UIManagerClicks : public documentstest::DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        services.manager = &documents;
        SetTqDocumentBridge(&bridge);
        window = std::make_unique<CTqMainWindowImpl>();
        services.frame = window.get();
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        database = host.createDatabase(true);
        document->AttachDatabase(database);
        documents.documents = {document.get()};
        documents.active = document.get();
        GetTqUIImpl()->RemoveAllGroups();
    }
    void TearDown() override
    {
        GetTqUIImpl()->RemoveAllGroups();
        odedRegCmds()->removeGroup(L"CUICLICKTESTS");
        documents.documents.clear();
        documents.active = nullptr;
        services.frame = nullptr;
        document->DetachDatabase();
        document.release();
        database.release();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTqDocumentBridge(nullptr);
        services.manager = &manager;
        DocumentsFixture::TearDown();
    }

    // A registered group whose definition "ID_<command>" sends that command, and a
    // counted command of that name (without its underscore).
    CTqUIGroupImpl* group(const wchar_t* name, std::initializer_list<const wchar_t*> commands)
    {
        CTqUIGroupImpl* made = GetTqUIImpl()->AddGroup(
            std::make_unique<CTqUIGroupImpl>(CTqString(name), CTqString(name)));
        for (const wchar_t* command : commands)
        {
            auto definition = std::make_unique<CTqUIItemDefinitionImpl>(
                CTqString(QStringLiteral("ID_") + QString::fromWCharArray(command)));
            definition->SetCommand(CTqString(command));
            made->AddItemDefinition(std::move(definition));
            OdSmartPtr<CountedCommand> counted = OdRxObjectImpl<CountedCommand>::createObject();
            counted->name = OdString(command + 1);
            odedRegCmds()->addCommand(counted.get());
            m_commands.push_back(counted);
        }
        return made;
    }
    static CTqUIItemDefinitionImpl* definition(CTqUIGroupImpl* owner, const wchar_t* command)
    {
        return owner->FindItemDefinition(
            CTqString(QStringLiteral("ID_") + QString::fromWCharArray(command)));
    }
    static void button(CTqUIGroupImpl* owner, CTqUIButtonsCollectionImpl* buttons, int number,
                       const wchar_t* command, bool obsolete = false)
    {
        CTqUIButtonImpl* item =
            GetTqUIImpl()->CreateMouseButton(definition(owner, command), number, CTqString());
        item->SetObsolete(obsolete);
        buttons->Add(item);
    }
    static void action(CTqUIGroupImpl* owner, const wchar_t* className, const wchar_t* command)
    {
        CTqUIDoubleClickActionImpl* item =
            GetTqUIImpl()->CreateDoubleClickAction(CTqString(className), CTqString());
        item->SetDefinition(command ? definition(owner, command) : nullptr);
        owner->GetDoubleClickActions()->Add(item);
    }
    template <typename Entity> OdDbObjectId selectOne()
    {
        const OdSmartPtr<Entity> entity = Entity::createObject();
        OdDbObjectPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId id =
            static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(entity.get());
        document->GetTqMainSelectionSet()->Append(id, false);
        return id;
    }
    // The commands that ran, by name, in order of registration.
    std::vector<std::string> ran()
    {
        std::vector<std::string> names;
        for (const OdSmartPtr<CountedCommand>& command : m_commands)
            for (int i = 0; i < command->runs; ++i)
                names.push_back(CTqString(command->name).toQString().toStdString());
        for (const OdSmartPtr<CountedCommand>& command : m_commands)
            command->runs = 0;
        return names;
    }

    std::vector<OdSmartPtr<CountedCommand>> m_commands;
    FakeDocumentManager documents;
    FakeDocumentBridge bridge;
    std::unique_ptr<CTqMainWindowImpl> window;
    OdSmartPtr<CTqDocumentImpl> document;
    OdDbDatabasePtr database;
};

TEST_F(UIManagerClicks, TheFirstGroupWithTheButtonRunsItForEachClickType)
{
    // Every right click opens its menu: only the buttons decide.
    host.setSHORTCUTMENU(7);
    CTqUIGroupImpl* a = group(L"A", {L"_ALPHA", L"_SHIFTED", L"_OLD"});
    CTqUIGroupImpl* b = group(L"B", {L"_BETA", L"_CTRL", L"_BOTH", L"_SHADOWED"});
    button(a, a->GetMouseClicks(), 3, L"_ALPHA");
    button(b, b->GetMouseClicks(), 3, L"_SHADOWED");
    button(a, a->GetMouseShiftClicks(), 3, L"_SHIFTED");
    button(b, b->GetMouseCtrlClicks(), 2, L"_CTRL");
    button(b, b->GetMouseCtrlShiftClicks(), 3, L"_BOTH");
    button(a, a->GetMouseClicks(), 2, L"_OLD", true);
    button(b, b->GetMouseClicks(), 2, L"_BETA");

    struct Case
    {
        int number;
        int type;
        const char* command;
    } cases[] = {
        {3, 0, "ALPHA"},
        {3, 1, "SHIFTED"},
        {2, 2, "CTRL"},
        {3, 3, "BOTH"},
        // The obsolete button of the first group ends the search: nothing runs.
        {2, 0, nullptr},
        {2, 1, nullptr},
        {3, 4, nullptr},
        {5, 0, nullptr},
    };
    for (const Case& entry : cases)
    {
        GetTqUIImpl()->ProcessMouseClick(entry.number, entry.type);
        const std::vector<std::string> expected =
            entry.command ? std::vector<std::string>{entry.command} : std::vector<std::string>{};
        EXPECT_EQ(ran(), expected) << entry.number << '/' << entry.type;
    }
}

TEST_F(UIManagerClicks, APlainClickThatConfirmsRunsNoButton)
{
    host.setSHORTCUTMENU(0);
    CTqUIGroupImpl* a = group(L"A", {L"_ALPHA"});
    button(a, a->GetMouseClicks(), 2, L"_ALPHA");
    GetTqUIImpl()->ProcessMouseClick(2, 0);
    EXPECT_TRUE(ran().empty());
}

TEST_F(UIManagerClicks, ADoubleClickRunsTheActionOfTheSelectedObjectsKind)
{
    CTqUIGroupImpl* a = group(L"A", {L"_LINEEDIT"});
    CTqUIGroupImpl* b = group(L"B", {L"_OTHER", L"_CIRCLEEDIT"});
    action(a, L"LINE", L"_LINEEDIT");
    action(b, L"LINE", L"_OTHER");
    action(b, L"CIRCLE", L"_CIRCLEEDIT");
    action(a, L"ARC", nullptr);

    host.setDBLCLKEDIT(1);
    selectOne<OdDbLine>();
    EXPECT_FALSE(GetTqUIImpl()->ProcessDoubleClick(nullptr));
    EXPECT_EQ(ran(), std::vector<std::string>{"LINEEDIT"});

    // Two objects selected, or double-click editing off: no action.
    selectOne<OdDbCircle>();
    GetTqUIImpl()->ProcessDoubleClick(nullptr);
    EXPECT_TRUE(ran().empty());
    document->GetTqMainSelectionSet()->Clear();
    selectOne<OdDbCircle>();
    host.setDBLCLKEDIT(0);
    GetTqUIImpl()->ProcessDoubleClick(nullptr);
    EXPECT_TRUE(ran().empty());
    host.setDBLCLKEDIT(1);
    GetTqUIImpl()->ProcessDoubleClick(nullptr);
    EXPECT_EQ(ran(), std::vector<std::string>{"CIRCLEEDIT"});
}

TEST_F(UIManagerClicks, TheMiddleButtonDoubleClickOfTheFirstGroupThatHasOne)
{
    CTqUIGroupImpl* a = group(L"A", {});
    CTqUIGroupImpl* b = group(L"B", {L"_ZOOM"});
    CTqUIGroupImpl* c = group(L"C", {L"_PAN"});
    EXPECT_FALSE(GetTqUIImpl()->ProcessMiddleButtonDoubleClick()) << "no group has an action";
    b->SetMiddleButtonDoubleClickAction(definition(b, L"_ZOOM"));
    c->SetMiddleButtonDoubleClickAction(definition(c, L"_PAN"));
    ASSERT_EQ(a->GetMiddleButtonDoubleClickAction(), nullptr);
    EXPECT_TRUE(GetTqUIImpl()->ProcessMiddleButtonDoubleClick());
    EXPECT_EQ(ran(), std::vector<std::string>{"ZOOM"});
}

} // namespace
