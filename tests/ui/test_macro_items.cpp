// Interface macros on a real main window and drawing with the command module loaded: a
// tool-bar button whose macro draws a line, the status bar's settings macros, text left
// pending on the command line and the cursor menu popped up by "$P0=*".

#include "DrawingWindowSupport.h"

#include "commands/TqCommandWindow.h"
#include "commands/TqSendCommand.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QCoreApplication>

#include <functional>
#include <memory>

namespace
{

class MacroItems : public uiwindowtest::DrawingInMainWindow
{
protected:
    void SetUp() override
    {
        DrawingInMainWindow::SetUp();
        module = odrxDynamicLinker()->loadApp(OdString(L"TQCommands"), false);
        ASSERT_FALSE(module.isNull());
        GetTqUIImpl()->RemoveAllGroups();
        m_group = GetTqUIImpl()->AddGroup(
            std::make_unique<CTqUIGroupImpl>(CTqString(L"MACROS"), CTqString(L"MACROS")));
    }
    void TearDown() override
    {
        GetTqUIImpl()->RemoveAllGroups();
        DrawingInMainWindow::TearDown();
        module.release();
        odrxDynamicLinker()->unloadModule(OdString(L"TQCommands"));
    }

    CTqUIItemDefinitionImpl* definition(const wchar_t* id, const wchar_t* macro)
    {
        auto made = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id));
        made->SetCommand(CTqString(macro));
        m_group->AddItemDefinition(std::move(made));
        return m_group->FindItemDefinition(CTqString(id));
    }

    // The model-space lines as start and end coordinates.
    std::vector<std::vector<double>> lines() const
    {
        std::vector<std::vector<double>> found;
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(database->getModelSpaceId().safeOpenObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            if (OdDbLinePtr line = OdDbLine::cast(it->entity().get()); !line.isNull())
                found.push_back({line->startPoint().x, line->startPoint().y, line->endPoint().x,
                                 line->endPoint().y});
        return found;
    }

    OdRxModulePtr module;
    CTqUIGroupImpl* m_group = nullptr;
};

TEST_F(MacroItems, AToolBarButtonsMacroDrawsALine)
{
    CTqUIItemDefinitionImpl* line = definition(L"ID_Line", L"^C^CLINE 0,0 10,10 ;");
    ASSERT_NE(line, nullptr);
    std::unique_ptr<QAction> action(line->CreateToolbarAction());
    action->trigger();
    // A tool-bar button's command runs once control is back in the event loop.
    EXPECT_TRUE(lines().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(), (std::vector<std::vector<double>>{{0, 0, 10, 10}}))
        << services.output.toStdString();
    EXPECT_TRUE(document->IsQuiescent());
    EXPECT_FALSE(services.output.contains(QStringLiteral("Unrecognized command")));
}

TEST_F(MacroItems, TheStatusBarsSettingsMacrosRunTheirCommand)
{
    // The command opens its dialog on the page the macro names; it is closed unchanged.
    QString title;
    QTimer::singleShot(0,
                       [&title]
                       {
                           if (QWidget* dialog = QApplication::activeModalWidget())
                           {
                               title = dialog->windowTitle();
                               dialog->close();
                           }
                       });
    // As the status bar's "Settings..." entry of the snap button sends it.
    TqSendCommand(false, document.get(), nullptr, 1000, L"^P'_+DRAFTINGOPTIONS 0 ", 5000);
    EXPECT_EQ(title, QStringLiteral("Drafting Options"));
    EXPECT_FALSE(services.output.contains(QStringLiteral("Unrecognized command")))
        << services.output.toStdString();
    EXPECT_TRUE(document->IsQuiescent());
    EXPECT_EQ(host.getMENUECHO(), 0);
}

TEST_F(MacroItems, TextWithoutTerminatorWaitsAsPendingInput)
{
    CTqCommandWindow* commands = window->GetCommandWindow();
    ASSERT_NE(commands, nullptr);
    commands->GetContext(document.get())->GetLineData().m_userInput = CTqString(L"ab");
    TqSendCommand(false, document.get(), nullptr, 5005, L"^C", 5005, L"LINE", 5000);
    const CTqInputLineData& line = commands->GetContext(document.get())->GetLineData();
    // What the user had typed goes in front of the macro's text.
    EXPECT_EQ(document->GetExecutionString().toQString(), QStringLiteral("abLINE"));
    EXPECT_EQ(line.m_pendingInput.toQString(), QStringLiteral("abLINE"));
    EXPECT_EQ(line.m_userInput.toQString(), QString());
    EXPECT_TRUE(lines().empty());
}

// The common toggle: a menu entry, a tool-bar button and a definition run by a key whose
// "$M=" macro chooses the command line by the variable's value send that line, not the
// expression, each press the other one, and leave no prompt waiting.
TEST_F(MacroItems, ADieselMacroSendsTheCommandLineItChooses)
{
    CTqUIItemDefinitionImpl* toggle = definition(
        L"ID_GridToggle", L"$M=$(if,$(getvar,gridmode),^C^C_GRIDMODE 0,^C^C_GRIDMODE 1)");
    ASSERT_NE(toggle, nullptr);
    const struct
    {
        const char* what;
        std::function<QAction*()> make;
    } cases[] = {
        {"menu entry", [toggle] { return toggle->CreateMenuAction(); }},
        {"tool-bar button", [toggle] { return toggle->CreateToolbarAction(); }},
        {"its definition run", [toggle] { return toggle->CreateAction(); }},
    };
    // GRIDMODE starts off; each press turns it over.
    bool on = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QAction> action(c.make());
        services.output.clear();
        action->trigger();
        QCoreApplication::processEvents();
        on = !on;
        EXPECT_TRUE(services.output.contains(QStringLiteral("GRIDMODE&raquo;</b> %1").arg(on ? 1 : 0)))
            << services.output.toStdString();
        EXPECT_FALSE(services.output.contains(QStringLiteral("$(")));
        EXPECT_FALSE(services.output.contains(QStringLiteral("Unrecognized command")));
        EXPECT_TRUE(document->IsQuiescent());
        EXPECT_TRUE(document->GetExecutionString().empty());
    }
}

TEST_F(MacroItems, DollarPStarPopsUpTheCursorMenu)
{
    auto* menu = new CTqUIMenuItemImpl(CTqUIMenuItemImpl::kMenuBar);
    m_group->GetMenusImpl()->Add(menu);
    m_group->AddAlias(CTqString(L"POP0"), menu);
    TqSendCommand(false, document.get(), nullptr, 1000, L"$P0=POP0 $P0=*", 5000);
    const QList<CTqMenuImpl*> shown = window->findChildren<CTqMenuImpl*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front()->GetItem(), menu);
    EXPECT_TRUE(shown.front()->isVisible());
    shown.front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<CTqMenuImpl*>().isEmpty());
}

} // namespace
