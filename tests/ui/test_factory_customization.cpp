// The customisation the program ships: its main file, start-up menu and workspace read
// into the model with every icon found among the compiled-in images, the icon mapping
// of imported bitmap names, and the question mark that stands for an icon found nowhere.

#include "WindowTestSupport.h"

#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqUndoRedoControl.h>

#include <QAction>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeySequence>

#include <memory>

namespace
{

QString factoryFile(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Default Files/") + name;
}

QImage imageOf(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage question()
{
    return QImage(QStringLiteral(":/images/icons/command/question.png"))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class FactoryCustomization : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        ui().ClearWorkspaces();
        ui().RemoveAllGroups();
    }
    void TearDown() override
    {
        ui().ClearWorkspaces();
        ui().RemoveAllGroups();
        DocumentWindowFixture::TearDown();
    }

    static CTqUIImpl& ui() { return *GetTqUIImpl(); }

    // The shipped main file read into a registered group.
    CTqUIGroupImpl* loadMainGroup()
    {
        auto group = std::make_unique<CTqUIGroupImpl>();
        EXPECT_TRUE(
            group->LoadXML(CTqString(factoryFile(QStringLiteral("UI/english/application.xml")))));
        return ui().AddGroup(std::move(group));
    }

    static QStringList names(CTqUIMenuItemCollectionImpl* menus)
    {
        QStringList found;
        for (unsigned i = 0; i < menus->GetCount(); ++i)
            found << menus->GetItem(i)->GetName().toQString().remove(QLatin1Char('&'));
        return found;
    }
};

TEST_F(FactoryCustomization, TheMainFileHoldsTheMenusToolBarsAndCommandsWithTheirIcons)
{
    CTqUIGroupImpl* group = loadMainGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(
        names(group->GetMenusImpl()),
        QStringList({QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                     QStringLiteral("Draw"), QStringLiteral("Modify"), QStringLiteral("Tools"),
                     QStringLiteral("Window"), QStringLiteral("Help")}));
    CTqUIToolbarItemCollectionImpl* bars = group->GetToolbarsImpl();
    ASSERT_EQ(bars->GetCount(), 4u);
    EXPECT_EQ(bars->GetItem(1)->GetName(), CTqString(L"Draw"));

    // Every entry names a definition of the group, and every command is a macro that
    // cancels what runs (or runs transparently) before it starts its command.
    CTqUIItemDefinitionCollectionImpl* definitions = group->GetUIItemDefinitionsImpl();
    int withIcons = 0;
    std::unique_ptr<CTqUIIterator<CTqUIItemDefinitionImpl>> walk(definitions->CreateIterator());
    for (; !walk->Done(); walk->Next())
    {
        CTqUIItemDefinitionImpl* definition = walk->GetItem();
        const QString id = definition->GetId().toQString();
        SCOPED_TRACE(id.toStdString());
        const QString command = definition->GetCommand().toQString();
        // Lists and property boxes run no command of their own.
        if (id.startsWith(QLatin1String("menu_")) || id.startsWith(QLatin1String("control_")))
            EXPECT_TRUE(command.isEmpty());
        else
            EXPECT_TRUE(command.startsWith(QLatin1String("^C^C_")) ||
                        command.startsWith(QLatin1String("'_")));
        CTqString resource;
        const QString large = definition->GetLargeIconInfo(resource).toQString();
        const QString small = definition->GetSmallIconInfo(resource).toQString();
        if (large.isEmpty())
            continue;
        ++withIcons;
        EXPECT_TRUE(QFile::exists(large));
        EXPECT_TRUE(QFile::exists(small));
        EXPECT_EQ(imageOf(definition->GetLargeIcon(), 32).size(), QSize(32, 32));
        EXPECT_NE(imageOf(definition->GetLargeIcon(), 32), question());
        EXPECT_NE(imageOf(definition->GetSmallIcon(), 16),
                  imageOf(QIcon(QPixmap::fromImage(question())), 16));
    }
    EXPECT_GE(withIcons, 20);
}

// The keys every desktop user presses run the program's commands: Delete erases the
// objects already selected, Ctrl+S saves, Ctrl+Z and Ctrl+Y undo and redo, Ctrl+N and
// Ctrl+O make and open drawings and Ctrl+P shows the print preview.
TEST_F(FactoryCustomization, TheStandardKeysRunTheirCommands)
{
    CTqUIGroupImpl* group = loadMainGroup();
    ASSERT_NE(group, nullptr);
    const struct
    {
        const char* keys;
        const wchar_t* definition;
        const wchar_t* command;
    } cases[] = {
        {"Del", L"ID_ERASE", L"^C^C_DELETE"}, {"Ctrl+S", L"ID_SAVE", L"^C^C_QSAVE"},
        {"Ctrl+Z", L"ID_U", L"^C^C_U"},       {"Ctrl+Y", L"ID_REDO", L"^C^C_REDO"},
        {"Ctrl+N", L"ID_NEW", L"^C^C_NEW"},   {"Ctrl+O", L"ID_OPEN", L"^C^C_OPEN"},
        {"Ctrl+P", L"ID_PRINT", L"^C^C_PRINT"},
    };
    CTqUIAcceleratorsCollectionImpl* keys = group->GetAcceleratorsImpl();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        int found = 0;
        for (unsigned i = 0; i < keys->GetCount(); ++i)
        {
            auto* key = static_cast<CTqUIAcceleratorImpl*>(keys->GetItem(i));
            if (key->GetKeySequence() != QKeySequence(QString::fromLatin1(c.keys)))
                continue;
            ++found;
            ASSERT_NE(key->GetDefinition(), nullptr);
            EXPECT_EQ(key->GetDefinition()->GetId(), CTqString(c.definition));
            EXPECT_EQ(static_cast<CTqUIItemDefinitionImpl*>(key->GetDefinition())->GetCommand(),
                      CTqString(c.command));
        }
        EXPECT_EQ(found, 1);
    }
}

// The Undo and Redo buttons of the Standard tool bar are the undo controls, which the
// program recognises by their definition ids.
TEST_F(FactoryCustomization, TheStandardUndoAndRedoButtonsAreTheUndoControls)
{
    CTqUIGroupImpl* group = loadMainGroup();
    ASSERT_NE(group, nullptr);
    CTqUIToolbarItemImpl* standard = group->GetToolbarsImpl()->GetItem(0);
    ASSERT_EQ(standard->GetName(), CTqString(L"Standard"));
    const struct
    {
        const wchar_t* button;
        bool redo;
    } cases[] = {{L"Undo", false}, {L"Redo", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CTqString(c.button).toQString().toStdString());
        CTqUIItemDefinitionImpl* definition = nullptr;
        for (unsigned i = 0; i < standard->GetChildren()->GetCount(); ++i)
            if (standard->GetChildren()->GetItem(i)->GetName() == CTqString(c.button))
                definition = standard->GetChildren()->GetItem(i)->GetDefinition();
        ASSERT_NE(definition, nullptr);
        std::unique_ptr<QAction> action(definition->CreateToolbarAction());
        auto* control = dynamic_cast<CTqUndoRedoControl*>(action.get());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->IsRedo(), c.redo);
    }
}

TEST_F(FactoryCustomization, TheWorkspaceShowsTheMainMenusToolBarsAndCommandWindow)
{
    ASSERT_NE(loadMainGroup(), nullptr);
    // A copy, since reading a workspace leaves its two backups beside it.
    const QString copy = m_folder.filePath(QStringLiteral("Classic Default.xml"));
    ASSERT_TRUE(QFile::copy(factoryFile(QStringLiteral("Workspace/Classic Default.xml")), copy));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(copy)};
    ASSERT_TRUE(workspace.Load());
    EXPECT_EQ(workspace.GetName(), CTqString(L"Classic Default"));
    EXPECT_TRUE(workspace.GetStatusBarVisible());
    EXPECT_EQ(workspace.GetMenus().size(), 8u);
    EXPECT_EQ(workspace.GetToolbars().size(), 4u);
    CTqUIDockableWindowCollectionImpl* docks = workspace.GetDockableWindowsImpl();
    ASSERT_NE(docks, nullptr);
    CTqUIDockableWindowImpl* command = docks->GetByObjectName(CTqString(L"CommandWindow"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->GetShow());
    EXPECT_EQ(command->GetOrientation(), 8);
}

// No application menu gathers Preferences, About and Quit on this desktop, so the
// menu bar offers them where they are looked for: Quit in File, Options in Tools,
// About in Help.
TEST_F(FactoryCustomization, QuitOptionsAndAboutSitInFileToolsAndHelp)
{
    CTqUIGroupImpl* group = loadMainGroup();
    ASSERT_NE(group, nullptr);
    const auto commandsOf = [group](const wchar_t* menuName)
    {
        QStringList commands;
        CTqUIMenuItemImpl* menu = group->GetMenusImpl()->Find(CTqString(menuName));
        if (menu == nullptr)
            return commands;
        for (unsigned i = 0; i < menu->GetChildrenImpl()->GetCount(); ++i)
            if (CTqUIItemDefinitionImpl* definition =
                    menu->GetChildrenImpl()->GetItem(i)->GetDefinition())
                commands << definition->GetCommand().toQString();
        return commands;
    };
    EXPECT_TRUE(commandsOf(L"&File").contains(QStringLiteral("^C^C_QUIT")));
    EXPECT_TRUE(commandsOf(L"&Tools").contains(QStringLiteral("^C^C_OPTIONS")));
    EXPECT_TRUE(commandsOf(L"&Help").contains(QStringLiteral("'_ABOUT")));
}

TEST_F(FactoryCustomization, TheStartUpMenuOffersNewOpenAndExitWithoutADrawing)
{
    CTqUIGroupImpl group;
    ASSERT_TRUE(
        group.LoadXML(CTqString(factoryFile(QStringLiteral("StartupMenu/english/menu.xml")))));
    EXPECT_EQ(names(group.GetMenusImpl()),
              QStringList({QStringLiteral("File"), QStringLiteral("Help")}));
    CTqUIMenuItemImpl* file = group.GetMenusImpl()->GetItem(0u);
    QStringList entries;
    for (unsigned i = 0; i < file->GetChildrenImpl()->GetCount(); ++i)
        if (CTqUIItemDefinitionImpl* definition =
                file->GetChildrenImpl()->GetItem(i)->GetDefinition())
            entries << definition->GetCommand().toQString();
    EXPECT_EQ(entries, QStringList({QStringLiteral("^C^C_NEW"), QStringLiteral("^C^C_OPEN"),
                                    QString(), QStringLiteral("^C^C_QUIT")}));
}

TEST_F(FactoryCustomization, ImportedBitmapNamesMapToTheShippedIcons)
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* mapped;
    } cases[] = {
        {L"RCDATA_16_LINE", L":/images/small_icons/draw/line.png"},
        {L"RCDATA_32_LINE", L":/images/icons/draw/line.png"},
        {L"rcdata_32_LINE", L":/images/icons/draw/line.png"},
        {L"rcdata_16_CIRCLE", L":/images/small_icons/draw/circle.png"},
        {L"RCDATA_16_NOSUCHBITMAP", L"RCDATA_16_NOSUCHBITMAP"},
        {L"RCDATA_16_NOPE", L"RCDATA_16_NOPE"},
        // The bitmap part of the name keeps its case.
        {L"RCDATA_16_line", L"RCDATA_16_line"},
        {L"LINE", L"LINE"},
        {L"RCDATA_", L"RCDATA_"},
        {L"RCDATA_16_", L"RCDATA_16_"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CTqUIItemDefinitionImpl::MapIconName(CTqString(entry.name)),
                  CTqString(entry.mapped))
            << QString::fromWCharArray(entry.name).toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/small_icons/draw/line.png")));

    // Every row of the mapping names images that exist in both sizes.
    QFile file(QStringLiteral(":/mapping/iconmapping.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    ASSERT_EQ(document.documentElement().tagName(), QStringLiteral("iconmapping"));
    int rows = 0;
    for (QDomElement map = document.documentElement().firstChildElement(QStringLiteral("map"));
         !map.isNull(); map = map.nextSiblingElement(QStringLiteral("map")), ++rows)
    {
        const QString mapped = map.attribute(QStringLiteral("mappedName"));
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/icons/") + mapped))
            << mapped.toStdString();
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/small_icons/") +
                                  map.attribute(QStringLiteral("smallMappingName"), mapped)))
            << mapped.toStdString();
    }
    EXPECT_GT(rows, 20);
}

TEST_F(FactoryCustomization, AnIconFoundNowhereShowsTheQuestionMark)
{
    ASSERT_FALSE(question().isNull());
    CTqUIItemDefinitionImpl missing{CTqString(L"ID_MISSING")};
    missing.SetLargeIconInfo(CTqString(L"nowhere/missing.png"), CTqString());
    EXPECT_EQ(imageOf(missing.GetLargeIcon(), 32), question());

    CTqUIItemDefinitionImpl none{CTqString(L"ID_NONE")};
    none.SetLargeIconInfo(CTqString(L"No Icon"), CTqString());
    EXPECT_TRUE(none.GetLargeIcon().isNull());
}

} // namespace

// A double-click on a text, a multiline text, an attribute definition or a block
// reference with attributes edits it in place with TEXTEDIT: the properties window has
// no field for the words.
TEST_F(FactoryCustomization, ADoubleClickEditsTextsAndAttributesInPlace)
{
    CTqUIGroupImpl* group = loadMainGroup();
    ASSERT_NE(group, nullptr);
    for (const wchar_t* kind : {L"TEXT", L"MTEXT", L"ATTDEF", L"ATTBLOCKREF"})
    {
        SCOPED_TRACE(CTqString(kind).toQString().toStdString());
        CTqUIDoubleClickActionImpl* action =
            group->GetDoubleClickActions()->GetItem(CTqString(kind));
        ASSERT_NE(action, nullptr);
        auto* definition = static_cast<CTqUIItemDefinitionImpl*>(action->GetDefinition());
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetCommand(), CTqString(L"^C^C_TEXTEDIT"));
    }
}
