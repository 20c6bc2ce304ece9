// Command definitions on a real drawing with the command module loaded: the undo and
// redo entries and buttons, the repeat entry, the property boxes and the quick-group
// entries, each reading the drawing's state when it is made.

#include "../documents/DocumentsTestSupport.h"
#include "ApplicationTestSupport.h"

#include "commands/TqSendCommand.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqCommandToken.h>

#include <TqCommandsBase/CTqQtComboBox.h>
#include <TqCommandsBase/CTqUndoRedoControl.h>
#include <TqCommandsBase/StandInHooks.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QAction>
#include <QCoreApplication>

#include <cstdarg>
#include <memory>

namespace
{

// Hands what the commands-base controls send to the active drawing, and keeps the texts.
class LiveDefinitionServices : public documentstest::DocumentServices
{
public:
    QStringList sent;

    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqExpressionParserData* settings, int type,
                                             ...) override
    {
        va_list values;
        va_start(values, type);
        OdResBufPtr chain = CreateRbCommandChain(type, values);
        va_end(values);
        QStringList texts;
        for (OdResBuf* node = chain.get(); node; node = node->next())
            texts << CTqString(node->getString()).toQString();
        sent << texts.join(QLatin1Char('|'));
        return TqSendCommand(settings && settings->m_bCommandParser, manager->GetActiveDocument(),
                             settings, chain);
    }
};

class LiveDefinitionActions : public documentstest::DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        m_live.host = &host;
        m_live.manager = &m_documents;
        SetTqSystemServices(&m_live);
        m_module = odrxDynamicLinker()->loadApp(OdString(L"TQCommands"), false);
        ASSERT_FALSE(m_module.isNull());
        SetTqDocumentBridge(&m_bridge);
        m_window = std::make_unique<CTqMainWindowImpl>();
        m_live.frame = m_window.get();
        m_document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        m_database = host.createDatabase(true);
        m_document->AttachDatabase(m_database);
        m_documents.documents = {m_document.get()};
        m_documents.active = m_document.get();
        GetTqUIImpl()->RemoveAllGroups();
        m_group = GetTqUIImpl()->AddGroup(
            std::make_unique<CTqUIGroupImpl>(CTqString(L"LIVE"), CTqString(L"LIVE")));
    }
    void TearDown() override
    {
        standin::commandsbase::groupAnswers() = {};
        GetTqUIImpl()->RemoveAllGroups();
        m_documents.documents.clear();
        m_documents.active = nullptr;
        m_live.frame = nullptr;
        m_document->DetachDatabase();
        m_document.release();
        m_database.release();
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTqDocumentBridge(nullptr);
        SetTqSystemServices(&services);
        DocumentsFixture::TearDown();
        m_module.release();
        odrxDynamicLinker()->unloadModule(OdString(L"TQCommands"));
    }

    CTqUIItemDefinitionImpl* definition(const wchar_t* id, const wchar_t* macro = L"")
    {
        auto made = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id));
        made->SetCommand(CTqString(macro));
        m_group->AddItemDefinition(std::move(made));
        return m_group->FindItemDefinition(CTqString(id));
    }

    bool menuEnabled(const wchar_t* id)
    {
        std::unique_ptr<QAction> action(
            m_group->FindItemDefinition(CTqString(id))->CreateMenuAction());
        return action->isEnabled();
    }

    size_t lineCount() const
    {
        size_t count = 0;
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(m_database->getModelSpaceId().safeOpenObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            count += OdDbLine::cast(it->entity().get()).isNull() ? 0 : 1;
        return count;
    }

    LiveDefinitionServices m_live;
    OdRxModulePtr m_module;
    FakeDocumentManager m_documents;
    FakeDocumentBridge m_bridge;
    std::unique_ptr<CTqMainWindowImpl> m_window;
    OdSmartPtr<CTqDocumentImpl> m_document;
    OdDbDatabasePtr m_database;
    CTqUIGroupImpl* m_group = nullptr;
};

} // namespace

TEST_F(LiveDefinitionActions, UndoAndRedoEntriesAndButtonsFollowTheDrawing)
{
    CTqUIItemDefinitionImpl* line = definition(L"ID_Line", L"^C^CLINE 0,0 10,10 ;");
    CTqUIItemDefinitionImpl* undo = definition(L"ID_U");
    definition(L"ID_REDO");
    EXPECT_FALSE(menuEnabled(L"ID_U"));
    EXPECT_FALSE(menuEnabled(L"ID_REDO"));

    // A menu entry runs its command at once.
    std::unique_ptr<QAction> draw(line->CreateMenuAction());
    draw->trigger();
    ASSERT_EQ(lineCount(), 1u) << m_live.output.toStdString();
    EXPECT_TRUE(menuEnabled(L"ID_U"));
    EXPECT_FALSE(menuEnabled(L"ID_REDO"));
    // Not while a command runs.
    m_document->PushToken(CTqCommandToken(CTqString(L"LINE"), nullptr));
    EXPECT_FALSE(menuEnabled(L"ID_U"));
    m_document->PopToken();

    std::unique_ptr<QAction> button(undo->CreateToolbarAction());
    ASSERT_NE(dynamic_cast<CTqUndoRedoControl*>(button.get()), nullptr);
    button->trigger();
    EXPECT_EQ(m_live.sent, QStringList({"_U"}));
    EXPECT_EQ(lineCount(), 0u);
    EXPECT_TRUE(menuEnabled(L"ID_REDO"));
    EXPECT_TRUE(m_document->IsQuiescent());
}

TEST_F(LiveDefinitionActions, TheRepeatEntryRunsTheLastCommandAndLeavesItsDefinition)
{
    CTqUIItemDefinitionImpl* repeat = definition(L"ID_REPEAT", L"_REDRAW");
    CTqUIItemDefinitionImpl* line = definition(L"ID_Line", L"^C^CLINE 0,0 10,10 ;");
    CTqUIMenuItemImpl root(CTqUIMenuItemImpl::kMenuBar);
    auto* entry = new CTqUIMenuItemImpl();
    entry->SetName(CTqString(L"Repeat"));
    entry->SetDefinition(repeat);
    root.GetChildren()->Add(entry);
    CTqMenuImpl menu(&root, nullptr, false);

    menu.OnShow();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("_HELP"));

    std::unique_ptr<QAction> draw(line->CreateMenuAction());
    draw->trigger();
    ASSERT_EQ(lineCount(), 1u);
    TqSendCommand(false, m_document.get(), nullptr, 1000, L"_U ", 5000);
    ASSERT_EQ(lineCount(), 0u);
    menu.OnShow();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Repeat U"));
    EXPECT_EQ(repeat->GetCommand().toQString(), QStringLiteral("_REDRAW"));

    // Run again, the command finds nothing more to undo.
    const qsizetype before = m_live.output.size();
    menu.actions().front()->trigger();
    const QString added = m_live.output.mid(before);
    EXPECT_TRUE(added.startsWith(QStringLiteral("U\n"))) << added.toStdString();
    EXPECT_TRUE(added.contains(QStringLiteral("Everything has been undone.")))
        << added.toStdString();
    EXPECT_EQ(lineCount(), 0u);
    EXPECT_TRUE(m_document->IsQuiescent());
    EXPECT_EQ(repeat->GetCommand().toQString(), QStringLiteral("_REDRAW"));
    root.GetChildren()->Remove(entry);
    delete entry;
}

TEST_F(LiveDefinitionActions, ARepeatButtonRunsTheLastCommandAndLeavesItsDefinition)
{
    CTqUIItemDefinitionImpl* repeat = definition(L"ID_REPEAT", L"_REDRAW");
    CTqUIItemDefinitionImpl* line = definition(L"ID_Line", L"^C^CLINE 0,0 10,10 ;");
    std::unique_ptr<QAction> draw(line->CreateMenuAction());
    draw->trigger();
    ASSERT_EQ(lineCount(), 1u) << m_live.output.toStdString();
    TqSendCommand(false, m_document.get(), nullptr, 1000, L"_U ", 5000);
    ASSERT_EQ(lineCount(), 0u);

    // The button repeats U (nothing more to undo), not its stored REDRAW.
    std::unique_ptr<QAction> button(repeat->CreateToolbarAction());
    const qsizetype before = m_live.output.size();
    button->trigger();
    QCoreApplication::processEvents();
    const QString added = m_live.output.mid(before);
    EXPECT_TRUE(added.startsWith(QStringLiteral("U\n"))) << added.toStdString();
    EXPECT_TRUE(added.contains(QStringLiteral("Everything has been undone.")))
        << added.toStdString();
    EXPECT_EQ(repeat->GetCommand().toQString(), QStringLiteral("_REDRAW"));
    EXPECT_TRUE(m_document->IsQuiescent());
}

TEST_F(LiveDefinitionActions, APropertyBoxSetsItsVariableOnlyBetweenCommands)
{
    QWidget bar;
    CTqUIItemDefinitionImpl* layer = definition(L"control_Layer");
    auto* box = dynamic_cast<CTqQtComboBox*>(layer->CreateControl(&bar));
    ASSERT_NE(box, nullptr);
    {
        OdDbLayerTablePtr layers =
            m_document->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
        walls->setName(OdString(L"Walls"));
        layers->add(walls.get());
    }
    QCoreApplication::processEvents();
    const int walls = box->findText(QStringLiteral("Walls"));
    ASSERT_GE(walls, 0);
    auto current = [this]
    {
        OdDbLayerTableRecordPtr layer = m_document->GetDatabase()->getCLAYER().safeOpenObject();
        return QString::fromWCharArray(layer->getName().c_str());
    };
    // Inside a command the choice is ignored.
    m_document->PushToken(CTqCommandToken(CTqString(L"LINE"), nullptr));
    ASSERT_FALSE(m_document->IsQuiescent());
    emit box->activated(walls);
    EXPECT_EQ(current(), QStringLiteral("0"));
    m_document->PopToken();
    ASSERT_TRUE(m_document->IsQuiescent());
    // Between commands the variable is set at once, without a command of its own.
    emit box->activated(walls);
    EXPECT_EQ(current(), QStringLiteral("Walls"));
    EXPECT_TRUE(m_live.sent.isEmpty());
    EXPECT_TRUE(m_document->IsQuiescent());
}

TEST_F(LiveDefinitionActions, QuickGroupEntriesAskTheGroupHandlerWithADrawing)
{
    for (const wchar_t* id : {L"ID_QUICKGROUP", L"ID_QUICKUNGROUP", L"ID_QUICKGROUP_ADD"})
        definition(id);
    auto visible = [this](const wchar_t* id)
    {
        std::unique_ptr<QAction> action(
            m_group->FindItemDefinition(CTqString(id))->CreateMenuAction());
        return action->isVisible();
    };
    // Nothing picked in the drawing.
    EXPECT_FALSE(menuEnabled(L"ID_QUICKGROUP"));
    EXPECT_FALSE(menuEnabled(L"ID_QUICKUNGROUP"));
    EXPECT_FALSE(visible(L"ID_QUICKGROUP_ADD"));
    standin::commandsbase::groupAnswers().canGroup = true;
    standin::commandsbase::groupAnswers().canUngroup = true;
    EXPECT_TRUE(menuEnabled(L"ID_QUICKGROUP"));
    EXPECT_TRUE(menuEnabled(L"ID_QUICKUNGROUP"));
    EXPECT_TRUE(visible(L"ID_QUICKGROUP_ADD"));
    // Without a drawing they stay as made, whatever the handler says.
    standin::commandsbase::groupAnswers().canGroup = false;
    m_documents.active = nullptr;
    EXPECT_TRUE(menuEnabled(L"ID_QUICKGROUP"));
}
