// Right clicks reported to the UI manager in an open drawing: when a context menu shows
// and which entries it has (groups, object menus, prompt keywords), when the click only
// confirms the prompt, the name a selection's object menu is looked up by, and the
// double-click action a block reference's kind picks.

#include "UIManagerClicksSupport.h"

#include "customization/TqKeywordAction.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIContext.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "commands/TqCommandLine.h"
#include "commands/TqCommandWindow.h"
#include "commands/TqSendCommand.h"
#include "input/TqMainTracker.h"
#include "input/TqUserIOContext.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqConstraintUtils.h>
#include <Tq/CTqDatabase.h>
#include <Tq/StandInHooks.h>

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbRotatedDimension.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbXrecord.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <OdRoot/OdRxDynamicLinker.h>

#include <QMouseEvent>
#include <QStringList>

using namespace uiclickstest;

namespace
{

// A command that asks for its command-mode menu whatever SHORTCUTMENU says.
class ContextMenusMenuCommand : public CountedCommand
{
public:
    OdInt32 flags() const override { return 0x10000000; }
};

// Constraint utilities that report every dimension of the given measurements.
class ContextMenusConstraints : public CTqConstraintUtils
{
public:
    std::vector<double> constrained;
    std::vector<double> derived;

    void DrawDimensionalConstraintIcon(OdGiViewportDraw*, const OdDbBlockTableRecord*,
                                       const OdDbDimension*, bool) override
    {
    }
    bool IsConstrainedDimension(const OdDbDimension* dimension) override
    {
        return listed(constrained, dimension);
    }
    bool DrawDynamicConstraint(OdGiViewportDraw*, const OdDbDimension*) override { return false; }
    void ConstraintAuditDatabase(OdDbDatabase*, OdDbAuditInfo*) override {}
    bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension*) override { return false; }
    bool IsDerivedConstrainedDimension(const OdDbDimension* dimension) override
    {
        return listed(derived, dimension);
    }

private:
    static bool listed(const std::vector<double>& values, const OdDbDimension* dimension)
    {
        return std::find(values.begin(), values.end(), dimension->textRotation()) != values.end();
    }
};

// The viewport activation the program sends: records the numbers it is given.
class ContextMenusActivateViewport : public OdEdCommand
{
public:
    CTqDocumentImpl* document = nullptr;
    std::vector<int> numbers;

    const OdString groupName() const override { return L"CUICLICKTESTS"; }
    const OdString globalName() const override { return L"ACTIVATEVIEWPORT"; }
    const OdString localName() const override { return L"ACTIVATEVIEWPORT"; }
    void execute(OdEdCommandContext*) override
    {
        int number = 0;
        if (document->GetTqUserIOImpl()->GetInt(CTqString(L"Viewport"), nullptr, &number) == 5100)
            numbers.push_back(number);
    }
};

class UIManagerContextMenus : public UIManagerClicks
{
protected:
    void SetUp() override
    {
        UIManagerClicks::SetUp();
        // The command line shows this drawing's input; no recent-input entries.
        window->GetCommandWindow()->SwitchDocumentContext(document.get());
        host.setINPUTHISTORYMODE(0);
    }
    void TearDown() override
    {
        standin::kernel::setConstraintUtils(nullptr);
        for (CTqMenuImpl* menu : window->findChildren<CTqMenuImpl*>())
            delete menu;
        UIManagerClicks::TearDown();
    }

    // A context menu of the group with one entry per command, named after the command
    // without its underscore.
    static void contextMenu(CTqUIGroupImpl* owner, int type,
                            std::initializer_list<const wchar_t*> commands,
                            const wchar_t* objectName = L"")
    {
        auto* menu = new CTqUIMenuItemImpl(type, CTqString(objectName));
        for (const wchar_t* command : commands)
        {
            auto* entry = new CTqUIMenuItemImpl();
            entry->SetName(CTqString(command + 1));
            entry->SetDefinition(definition(owner, command));
            menu->GetChildren()->Add(entry);
        }
        owner->GetContextMenusImpl()->Add(menu);
    }

    // The entries of the menu the last right click showed ("-" for a separator), empty
    // when none shows; the menu goes.
    QStringList shown()
    {
        QStringList entries;
        const QList<CTqMenuImpl*> menus =
            window->findChildren<CTqMenuImpl*>(QString(), Qt::FindDirectChildrenOnly);
        if (menus.isEmpty())
            return entries;
        for (QAction* action : menus.back()->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        for (CTqMenuImpl* menu : menus)
            delete menu;
        return entries;
    }

    void typed(const char* text)
    {
        window->GetCommandWindow()->GetInputLine()->SetUserInput(CTqString(QString::fromLatin1(text)),
                                                                 true);
    }

    void runCommand(const wchar_t* name) { document->PushToken(CTqCommandToken(CTqString(name), nullptr)); }

    // The current prompt with its keywords, as a request of a running command sets them.
    void prompt(const wchar_t* text, std::vector<CTqString> globals, std::vector<CTqString> locals)
    {
        CTqUserIOImpl* io = document->GetTqUserIOImpl();
        io->GetKeywordsResolver().SetKeywords(globals, locals);
        io->SetCurrentPrompt(CTqString(text));
    }

    OdDbObjectId append(OdDbEntity* entity, bool paper = false)
    {
        OdDbObjectPtr space = (paper ? database->getPaperSpaceId() : database->getModelSpaceId())
                                  .safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(entity);
    }
    void select(std::initializer_list<OdDbObjectId> ids)
    {
        document->GetTqMainSelectionSet()->Clear();
        for (const OdDbObjectId& id : ids)
            document->GetTqMainSelectionSet()->Append(id, false);
    }
    OdDbObjectId block(const wchar_t* name)
    {
        OdDbObjectPtr table = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(OdString(name));
        return OdDbSymbolTable::cast(table.get())->add(record.get());
    }
    OdDbObjectId reference(const OdDbObjectId& blockId, bool attributed)
    {
        OdSmartPtr<OdDbBlockReference> made = OdDbBlockReference::createObject();
        made->setBlockTableRecord(blockId);
        const OdDbObjectId id = append(made.get());
        if (attributed)
        {
            OdSmartPtr<OdDbAttribute> attribute = OdDbAttribute::createObject();
            attribute->setTextString(OdString(L"VALUE"));
            made->appendAttribute(attribute.get());
        }
        return id;
    }
    // Marks a block as a dynamic block's definition.
    void makeDynamic(const OdDbObjectId& blockId)
    {
        OdDbObjectPtr record = blockId.safeOpenObject(OdDb::kForWrite);
        record->createExtensionDictionary();
        OdDbDictionaryPtr extension =
            record->extensionDictionary().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbXrecord> data = OdDbXrecord::createObject();
        extension->setAt(OdString(L"ACAD_ENHANCEDBLOCK"), data.get());
    }
    OdDbObjectId dimension(double marker)
    {
        OdSmartPtr<OdDbRotatedDimension> made = OdDbRotatedDimension::createObject();
        made->setTextRotation(marker);
        return append(made.get());
    }
};

TEST_F(UIManagerContextMenus, WithoutACommandOrSelectionTheDefaultMenuOrEnter)
{
    CTqUIGroupImpl* a = group(L"A", {L"_ALPHA"});
    contextMenu(a, 2, {L"_ALPHA"});
    struct Case
    {
        int shortcutMenu;
        const char* typed;
        bool handled;
        QStringList menu;
    } cases[] = {
        // Without bit 1 nothing shows and nothing is sent.
        {0, "", false, {}},
        {2 | 4 | 8, "", false, {}},
        // Typed input is entered (the click is handled without a menu), whatever the bits.
        {0, "LINE", true, {}},
        {1, "LINE", true, {}},
        {1, "", true, {"ALPHA"}},
    };
    for (const Case& entry : cases)
    {
        host.setSHORTCUTMENU(OdInt16(entry.shortcutMenu));
        typed(entry.typed);
        EXPECT_EQ(GetTqUIImpl()->DisplayContextMenu(), entry.handled)
            << entry.shortcutMenu << ' ' << entry.typed;
        EXPECT_EQ(shown(), entry.menu) << entry.shortcutMenu << ' ' << entry.typed;
        EXPECT_TRUE(ran().empty()) << entry.shortcutMenu << ' ' << entry.typed;
    }
    typed("");
}

TEST_F(UIManagerContextMenus, ASelectionGetsTheEditMenusOfAllGroupsThenItsObjectMenu)
{
    CTqUIGroupImpl* b = group(L"B", {L"_BETA", L"_LINEB"});
    CTqUIGroupImpl* a = group(L"A", {L"_ALPHA", L"_LINEA", L"_DEFAULT"});
    contextMenu(b, 3, {L"_BETA"});
    contextMenu(a, 3, {L"_ALPHA"});
    contextMenu(a, 2, {L"_DEFAULT"});
    contextMenu(b, 5, {L"_LINEB"}, L"LINE");
    contextMenu(a, 5, {L"_LINEA"}, L"line");
    selectOne<OdDbLine>();
    selectOne<OdDbLine>();

    // Without bit 2 a selection shows nothing, also with the other bits.
    host.setSHORTCUTMENU(1 | 4 | 8);
    EXPECT_FALSE(GetTqUIImpl()->DisplayContextMenu());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(ran().empty());

    host.setSHORTCUTMENU(2);
    EXPECT_TRUE(GetTqUIImpl()->DisplayContextMenu());
    EXPECT_EQ(shown(), (QStringList{"ALPHA", "BETA", "-", "LINEA", "LINEB"}));

    // Objects of different kinds have no object menu.
    selectOne<OdDbCircle>();
    EXPECT_TRUE(GetTqUIImpl()->DisplayContextMenu());
    EXPECT_EQ(shown(), (QStringList{"ALPHA", "BETA"}));
}

// A user object menu answers under the name it was registered with, case aside.
class ContextMenusUserObjectMenu : public CTqUIContext
{
public:
    CTqUIMenuItemImpl* GetMenuContext(const CTqString& name, const OdArray<OdDbObjectId>&) override
    {
        names << name.toQString();
        return nullptr;
    }
    void OnUpdateMenu() override {}
    bool OnCommand(CTqUIItemDefinition*) override { return false; }
    QStringList names;
};

TEST_F(UIManagerContextMenus, TheObjectMenuIsLookedUpByTheSelectionsName)
{
    // Each object menu shows the name it is registered under.
    const wchar_t* names[] = {L"LINE",        L"VIEWPORT",         L"ATTBLOCKREF",
                              L"INSERT",      L"DYNBLOCK",         L"ATTDYNBLOCK",
                              L"DIMENSION",   L"DIMENSIONCONSTRAINED",
                              L"DIMENSIONCONSTRAINEDDERIVED", L"DIMENSIONCONSTRAINEDMULTIPLE"};
    std::vector<std::wstring> commands;
    for (const wchar_t* name : names)
        commands.push_back(L"_" + std::wstring(name));
    CTqUIGroupImpl* g = group(L"G", {L"_EDIT"});
    for (const std::wstring& command : commands)
    {
        auto definition = std::make_unique<CTqUIItemDefinitionImpl>(
            CTqString(QStringLiteral("ID_") + QString::fromStdWString(command)));
        definition->SetCommand(CTqString(command.c_str()));
        g->AddItemDefinition(std::move(definition));
        contextMenu(g, 5, {command.c_str()}, command.c_str() + 1);
    }
    contextMenu(g, 3, {L"_EDIT"});
    ContextMenusUserObjectMenu user;
    GetTqUIImpl()->AddUserObjectContextMenu(CTqString(L"line"), &user);
    host.setSHORTCUTMENU(2);
    const auto objectMenu = [&](std::initializer_list<OdDbObjectId> ids)
    {
        select(ids);
        EXPECT_TRUE(GetTqUIImpl()->DisplayContextMenu());
        const QStringList entries = shown();
        return entries.size() == 3 ? entries.back() : entries.join(QLatin1Char('|'));
    };

    const OdDbObjectId line = selectOne<OdDbLine>();
    EXPECT_EQ(objectMenu({line}), "LINE");
    EXPECT_EQ(user.names, QStringList{"LINE"});
    GetTqUIImpl()->RemoveUserObjectContextMenu(CTqString(L"line"), &user);

    const OdDbObjectId plain = reference(block(L"PLAIN"), false);
    const OdDbObjectId attributed = reference(block(L"TAGGED"), true);
    const OdDbObjectId dynamicBlock = block(L"DYN");
    makeDynamic(dynamicBlock);
    const OdDbObjectId dynamicPlain = reference(dynamicBlock, false);
    const OdDbObjectId dynamicAttributed = reference(dynamicBlock, true);
    EXPECT_EQ(objectMenu({plain}), "INSERT");
    EXPECT_EQ(objectMenu({attributed}), "ATTBLOCKREF");
    // Dynamic blocks have menus of their own only while DEBUGMODE asks for them.
    EXPECT_EQ(objectMenu({dynamicPlain}), "INSERT");
    EXPECT_EQ(objectMenu({dynamicAttributed}), "ATTBLOCKREF");
    host.setDEBUGMODE(0x800000);
    EXPECT_EQ(objectMenu({dynamicPlain}), "DYNBLOCK");
    EXPECT_EQ(objectMenu({dynamicAttributed}), "ATTDYNBLOCK");
    EXPECT_EQ(objectMenu({attributed}), "ATTBLOCKREF");
    host.setDEBUGMODE(0);

    // Constrained dimensions, as the constraint utilities report them.
    const OdDbObjectId free = dimension(0.0);
    const OdDbObjectId constrained = dimension(1.0);
    const OdDbObjectId derived = dimension(2.0);
    EXPECT_EQ(objectMenu({constrained}), "DIMENSION") << "no constraint utilities";
    ContextMenusConstraints utils;
    utils.constrained = {1.0, 2.0};
    utils.derived = {2.0};
    standin::kernel::setConstraintUtils(&utils);
    EXPECT_EQ(objectMenu({free}), "DIMENSION");
    EXPECT_EQ(objectMenu({constrained}), "DIMENSIONCONSTRAINED");
    EXPECT_EQ(objectMenu({derived}), "DIMENSIONCONSTRAINEDDERIVED");
    EXPECT_EQ(objectMenu({constrained, derived}), "DIMENSIONCONSTRAINEDMULTIPLE");
    EXPECT_EQ(objectMenu({constrained, free}), "DIMENSION");

    // In a layout a viewport selected with its clipping polyline is the viewport.
    database->setTILEMODE(false);
    OdSmartPtr<OdDbPolyline> clip = OdDbPolyline::createObject();
    const OdDbObjectId clipId = append(clip.get(), true);
    OdSmartPtr<OdDbViewport> viewport = OdDbViewport::createObject();
    viewport->setNonRectClipEntityId(clipId);
    const OdDbObjectId viewportId = append(viewport.get(), true);
    EXPECT_EQ(objectMenu({viewportId, clipId}), "VIEWPORT");
    OdSmartPtr<OdDbPolyline> other = OdDbPolyline::createObject();
    EXPECT_EQ(objectMenu({clipId, append(other.get(), true)}), "EDIT");
}

TEST_F(UIManagerContextMenus, InACommandTheCommandMenuEndsWithThePromptsKeywords)
{
    CTqUIGroupImpl* a = group(L"A", {L"_ALPHA", L"_PANNING"});
    contextMenu(a, 4, {L"_PANNING"});
    runCommand(L"_ALPHA");
    const auto click = [&](int shortcutMenu)
    {
        host.setSHORTCUTMENU(OdInt16(shortcutMenu));
        const bool handled = GetTqUIImpl()->DisplayContextMenu();
        return std::make_pair(handled, shown());
    };

    // Bit 8 and a prompt without keywords: the click confirms the prompt.
    prompt(L"Specify next point:", {}, {});
    EXPECT_EQ(click(8), std::make_pair(true, QStringList{}));
    // Without bits 4 and 8 nothing happens.
    EXPECT_EQ(click(1 | 2), std::make_pair(false, QStringList{}));
    EXPECT_EQ(click(4), std::make_pair(true, QStringList{"PANNING"}));

    prompt(L"Specify next point or [Close/Undo]:", {L"_Close", L"_Undo"}, {L"Close", L"Undo"});
    EXPECT_EQ(click(8), std::make_pair(true, QStringList{"PANNING", "-", "Close", "Undo"}));

    // Choosing a keyword types it, entered.
    host.setSHORTCUTMENU(8);
    ASSERT_TRUE(GetTqUIImpl()->DisplayContextMenu());
    CTqMenuImpl* menu = window->findChild<CTqMenuImpl*>();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_FALSE(actions.isEmpty());
    actions.back()->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->GetInput().toQString(), "U ");
    typed("");
    shown();
}

TEST_F(UIManagerContextMenus, ACommandWithTheMenuFlagHasItsMenuWithoutBits)
{
    CTqUIGroupImpl* a = group(L"A", {L"_PANNING"});
    contextMenu(a, 4, {L"_PANNING"});
    OdSmartPtr<ContextMenusMenuCommand> command =
        OdRxObjectImpl<ContextMenusMenuCommand>::createObject();
    command->name = OdString(L"FLAGGED");
    odedRegCmds()->addCommand(command.get());
    runCommand(L"_FLAGGED");
    host.setSHORTCUTMENU(0);
    EXPECT_TRUE(GetTqUIImpl()->DisplayContextMenu());
    EXPECT_EQ(shown(), QStringList{"PANNING"});
}

TEST_F(UIManagerContextMenus, KeywordEntriesFollowThePromptsList)
{
    runCommand(L"_ALPHA");
    struct Case
    {
        const wchar_t* prompt;
        std::vector<CTqString> globals;
        std::vector<CTqString> locals;
        bool withSelection;
        bool offered;
        QStringList entries; // "shown=sent"
    } cases[] = {
        // Each word is sent as its abbreviation when that names it alone.
        {L"Specify next point or [Close/Undo]:", {L"_Close", L"_Undo"}, {L"Close", L"Undo"},
         false, true, {"Close=C", "Undo=U"}},
        {L"Enter an option [ENDpoint/MIDpoint/eXit]:",
         {L"_ENDpoint", L"_MIDpoint", L"_eXit"}, {L"ENDpoint", L"MIDpoint", L"eXit"}, false, true,
         {"ENDpoint=END", "MIDpoint=MID", "eXit=X"}},
        // Two words of one abbreviation are sent whole, in their global form.
        {L"Option [Arc/Angle/Width]:", {L"_Arc", L"_Angle", L"_Width"},
         {L"Arc", L"Angle", L"Width"}, false, true, {"Arc=_Arc", "Angle=_Angle", "Width=W"}},
        // A listed word is named by its part before a comma: one written with a comma has
        // no global form and is sent as written when its abbreviation is shared.
        {L"Option [Arc,x/Angle]:", {L"_Arc", L"_Angle"}, {L"Arc", L"Angle"}, false, true,
         {"Arc=Arc,x", "Angle=_Angle"}},
        // A word listed twice is sent in the global form of its first listing.
        {L"Option [Angle/ANGLE/Arc]:", {L"_Angle", L"_Arc"}, {L"Angle", L"Arc"}, false, true,
         {"Angle=_Angle", "ANGLE=_Angle", "Arc=_Arc"}},
        // Only the words the prompt lists, in its order; line feeds and blanks in front go.
        {L"\n  Pick or [Undo]:", {L"_Close", L"_Undo"}, {L"Close", L"Undo"}, false, true,
         {"Undo=U"}},
        // Selections leave fence selection out.
        {L"Select objects or [Fence/Window]:", {L"_Fence", L"_Window"}, {L"Fence", L"Window"},
         true, true, {"Window=W"}},
        {L"Select objects or [Fence/Window]:", {L"_Fence", L"_Window"}, {L"Fence", L"Window"},
         false, true, {"Fence=F", "Window=W"}},
        // An object-snap prompt offers no keywords, nor does a prompt without a list.
        {L"\nof ", {L"_Close"}, {L"Close"}, false, false, {}},
        {L"\nTO ", {L"_Close"}, {L"Close"}, false, false, {}},
        {L"Specify next point:", {L"_Close"}, {L"Close"}, false, false, {}},
        // No keywords at all: nothing, whatever the prompt lists.
        {L"Specify [Close]:", {}, {}, false, false, {}},
    };
    for (const Case& entry : cases)
    {
        prompt(entry.prompt, entry.globals, entry.locals);
        QList<QAction*> actions;
        EXPECT_EQ(GetTqUIImpl()->AddKeywords(actions, entry.withSelection), entry.offered)
            << QString::fromWCharArray(entry.prompt).toStdString();
        QStringList entries;
        for (QAction* action : actions)
        {
            auto* keyword = qobject_cast<CTqKeywordAction*>(action);
            ASSERT_NE(keyword, nullptr);
            entries << action->text() + "=" + keyword->GetKeyword().toQString();
            delete action;
        }
        EXPECT_EQ(entries, entry.entries) << QString::fromWCharArray(entry.prompt).toStdString();
    }
}

TEST_F(UIManagerContextMenus, ASelectionOffersItsOwnOptionsWhenThePromptListsNone)
{
    runCommand(L"_ALPHA");
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    io->BeginInput();
    io->GetCurrentIOContext()->m_insideSelect = true;
    prompt(L"Select objects:", {L"_Window", L"_Last"}, {L"Window", L"Last"});
    const auto offered = [&](bool withSelection)
    {
        QList<QAction*> actions;
        GetTqUIImpl()->AddKeywords(actions, withSelection);
        QStringList texts;
        for (QAction* action : actions)
            texts << action->text();
        qDeleteAll(actions);
        return texts;
    };
    EXPECT_EQ(offered(true), (QStringList{"Window", "Last"}));
    EXPECT_TRUE(offered(false).isEmpty());
    io->GetCurrentIOContext()->m_insideSelect = false;
    io->EndInput();
}

TEST_F(UIManagerContextMenus, AnAttributedReferenceRunsItsOwnDoubleClickActionFirst)
{
    CTqUIGroupImpl* a = group(L"A", {L"_INSERTEDIT", L"_ATTEDIT"});
    CTqUIGroupImpl* b = group(L"B", {L"_OTHERATT"});
    action(a, L"INSERT", L"_INSERTEDIT");
    action(a, L"ATTBLOCKREF", L"_ATTEDIT");
    action(b, L"ATTBLOCKREF", L"_OTHERATT");
    host.setDBLCLKEDIT(1);
    select({reference(block(L"TAGGED"), true)});
    EXPECT_FALSE(GetTqUIImpl()->ProcessDoubleClick(nullptr));
    EXPECT_EQ(ran(), std::vector<std::string>{"ATTEDIT"});
    select({reference(block(L"PLAIN"), false)});
    GetTqUIImpl()->ProcessDoubleClick(nullptr);
    EXPECT_EQ(ran(), std::vector<std::string>{"INSERTEDIT"});
}

// The events of a drawing's view reach the UI manager through the document's own main
// tracker.
class UIManagerViewEvents : public UIManagerContextMenus
{
protected:
    void SetUp() override
    {
        UIManagerContextMenus::SetUp();
        document->GetTqUserIOImpl()->SetDefaultTracker(document->GetMainTracker());
    }
    void TearDown() override
    {
        document->GetTqUserIOImpl()->SetDefaultTracker(nullptr);
        UIManagerContextMenus::TearDown();
    }

    // A layout on a 400 x 300 pixel view showing the sheet from (0,0) to (400,300), with a
    // floating viewport of 80 x 80 around (100,100); its number.
    int layoutWithViewport()
    {
        database->setCurrentLayout(OdString(L"Layout1"));
        CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
        device->ShowLayout(database->currentLayoutId());
        device->SizeViews(400, 300, false);
        CTqView* view = device->GetActiveView();
        view->SetView(OdGePoint3d(200, 150, 1), OdGePoint3d(200, 150, 0), OdGeVector3d::kYAxis, 400,
                      300);
        // Viewports count in drawing order from the sheet's own one.
        int viewports = 0;
        OdDbBlockTableRecordPtr sheet = database->getPaperSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
            viewports += OdDbViewport::cast(it->entity().get()).isNull() ? 0 : 1;
        if (viewports == 0)
        {
            OdSmartPtr<OdDbViewport> own = OdDbViewport::createObject();
            own->setCenterPoint(OdGePoint3d(200, 150, 0));
            own->setWidth(400);
            own->setHeight(300);
            own->setOn();
            append(own.get(), true);
            viewports = 1;
        }
        OdSmartPtr<OdDbViewport> floating = OdDbViewport::createObject();
        floating->setCenterPoint(OdGePoint3d(100, 100, 0));
        floating->setWidth(80);
        floating->setHeight(80);
        floating->setOn();
        append(floating.get(), true);
        return viewports + 1;
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPointF at = QPointF(10, 20))
    {
        QMouseEvent event(type, at, at, button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                             : Qt::MouseButtons(button),
                          modifiers);
        document->GetTqUserIOImpl()->UpdateTrackers(&event);
    }
};

TEST_F(UIManagerViewEvents, ShiftWithTheMiddleButtonRunsTheShiftClickButtonThree)
{
    CTqUIGroupImpl* a = group(L"A", {L"_PLAIN", L"_SHIFTED", L"_SHIFTTWO"});
    button(a, a->GetMouseClicks(), 3, L"_PLAIN");
    button(a, a->GetMouseShiftClicks(), 3, L"_SHIFTED");
    button(a, a->GetMouseShiftClicks(), 2, L"_SHIFTTWO");
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::ShiftModifier);
    EXPECT_EQ(ran(), std::vector<std::string>{"SHIFTED"});
}

TEST_F(UIManagerViewEvents, ADoubleClickIntoAnotherViewportOfALayoutActivatesIt)
{
    const int number = layoutWithViewport();
    ASSERT_FALSE(database->getTILEMODE());
    CTqDisplayDeviceImpl* device = document->GetTqDisplayDevice();
    host.setDBLCLKEDIT(0);
    OdSmartPtr<ContextMenusActivateViewport> activate =
        OdRxObjectImpl<ContextMenusActivateViewport>::createObject();
    activate->document = document.get();
    odedRegCmds()->addCommand(activate.get());

    const QPointF inside = QPointF(100, 300 - 100);
    EXPECT_EQ(device->FloatingViewportAt(OdGePoint2d(inside.x(), inside.y())), number);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(activate->numbers, std::vector<int>{number});

    // On the sheet outside the viewport, and inside the viewport already current, the
    // double click switches nothing.
    activate->numbers.clear();
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, QPointF(300, 50));
    static_cast<CTqDatabase*>(database.get())->setCVPORT(OdInt16(number));
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_TRUE(activate->numbers.empty());

    // On a layer that is off the viewport still shows its view and is gone into; on a
    // frozen one it shows nothing and is not.
    OdDbObjectId viewportId;
    {
        OdDbBlockTableRecordPtr sheet = database->getPaperSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
            if (!OdDbViewport::cast(it->entity().get()).isNull())
                viewportId = it->objectId();
    }
    OdDbSymbolTablePtr layerTable =
        OdDbSymbolTable::cast(database->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    const struct
    {
        const wchar_t* layer;
        bool off;
        bool frozen;
        int found;
    } layers[] = {{L"ViewportsOff", true, false, number}, {L"ViewportsFrozen", false, true, 0}};
    for (const auto& c : layers)
    {
        OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(c.layer));
        layer->setIsOff(c.off);
        layer->setIsFrozen(c.frozen);
        const OdDbObjectId layerId = layerTable->add(layer.get());
        OdDbEntity::cast(viewportId.safeOpenObject(OdDb::kForWrite).get())->setLayer(layerId);
        EXPECT_EQ(device->FloatingViewportAt(OdGePoint2d(inside.x(), inside.y())), c.found);
    }
}

TEST_F(UIManagerViewEvents, TheCommandModuleMakesTheDoubleClickedViewportCurrent)
{
    OdRxModulePtr module = odrxDynamicLinker()->loadApp(OdString(L"TQCommands"), false);
    ASSERT_FALSE(module.isNull());
    const int number = layoutWithViewport();
    host.setDBLCLKEDIT(0);
    auto* drawing = static_cast<CTqDatabase*>(database.get());
    drawing->setCVPORT(1);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, QPointF(100, 200));
    EXPECT_EQ(drawing->getCVPORT(), number);
    EXPECT_FALSE(document->GetActiveTqView()->IsPaperSpaceView());
    // A number no viewport of the layout has changes nothing; 1 returns to the sheet.
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bCommandParser = true;
    TqSendCommand(true, document.get(), &settings, 5005, L"_ACTIVATEVIEWPORT", 5003, 9, 5000);
    EXPECT_EQ(drawing->getCVPORT(), number);
    TqSendCommand(true, document.get(), &settings, 5005, L"_ACTIVATEVIEWPORT", 5003, 1, 5000);
    EXPECT_EQ(drawing->getCVPORT(), 1);
    // Inside the viewport, a double click on the sheet outside every viewport goes back
    // to the paper; one inside the current viewport stays there.
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, QPointF(100, 200));
    ASSERT_EQ(drawing->getCVPORT(), number);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, QPointF(100, 200));
    EXPECT_EQ(drawing->getCVPORT(), number);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, QPointF(300, 50));
    EXPECT_EQ(drawing->getCVPORT(), 1);
    EXPECT_TRUE(document->GetActiveTqView()->IsPaperSpaceView());
    module.release();
    odrxDynamicLinker()->unloadModule(OdString(L"TQCommands"));
}

} // namespace
