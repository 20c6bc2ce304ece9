#pragma once
// An open drawing in a main window with the UI manager's groups cleared around each
// test: groups whose definitions run counted commands, their buttons and double-click
// actions, and objects selected in model space. Shared by the tests of clicks, context
// menus and prompt keywords reported to the UI manager.

#include "DrawingWindowSupport.h"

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

namespace uiclickstest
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

class UIManagerClicks : public uiwindowtest::DrawingInMainWindow
{
protected:
    void SetUp() override
    {
        DrawingInMainWindow::SetUp();
        GetTqUIImpl()->RemoveAllGroups();
    }
    void TearDown() override
    {
        GetTqUIImpl()->RemoveAllGroups();
        odedRegCmds()->removeGroup(L"CUICLICKTESTS");
        DrawingInMainWindow::TearDown();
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
};

} // namespace uiclickstest
