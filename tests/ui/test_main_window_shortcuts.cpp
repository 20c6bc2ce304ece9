// Live shortcut keys on the windows that take them: setting keys replaces the live
// shortcut of those keys, removing a key takes it away, and a window of its own (the
// second command window) gets the loaded keys when it is made.

#include "NoteEditorProbe.h"
#include "UiTestSupport.h"

#include "commands/TqCommandWindow.h"
#include "customization/TqShortcut.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "ui/TqPredefinedShortcut.h"

#include <TqCommandsBase/StandInHooks.h>

#include <QDomDocument>

namespace
{

class MainWindowShortcuts : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        GetTqUIImpl()->RemoveAllGroups();
    }
    void TearDown() override
    {
        // The groups' keys take their live shortcuts off the windows while these exist.
        GetTqUIImpl()->RemoveAllGroups();
        MainWindowFixture::TearDown();
    }

    CTqUIGroupImpl* group(const wchar_t* id)
    {
        CTqUIGroupImpl* made =
            GetTqUIImpl()->AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(id), CTqString(id)));
        auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_CMD"));
        definition->SetCommand(CTqString(id));
        made->AddItemDefinition(std::move(definition));
        return made;
    }

    CTqUIAcceleratorImpl* key(CTqUIGroupImpl* owner, const char* keys)
    {
        CTqUIAcceleratorImpl* item = GetTqUIImpl()->CreateAccelerator(
            owner->FindItemDefinition(CTqString(L"ID_CMD")), CTqString());
        owner->GetAccelerators()->Add(item);
        item->SetKeySequence(QKeySequence(QString::fromLatin1(keys)));
        return item;
    }

    static QList<CTqShortcut*> live(QWidget* window, const char* name)
    {
        return window->findChildren<CTqShortcut*>(QString::fromLatin1(name));
    }
};

TEST_F(MainWindowShortcuts, TheKeySetLastOwnsTheKeysUntilEitherIsRemoved)
{
    CTqUIGroupImpl* base = group(L"ACAD");
    CTqUIGroupImpl* custom = group(L"CUSTOM");
    key(base, "Ctrl+K");
    CTqUIAcceleratorImpl* later = key(custom, "Ctrl+K");
    const QList<CTqShortcut*> shortcuts = live(m_window.get(), "Ctrl+K");
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts.front()->GetDefinition(), later->GetDefinition());
    EXPECT_EQ(shortcuts.front()->key(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(shortcuts.front()->context(), Qt::WindowShortcut);

    // Removing the other key still takes the live shortcut of those keys away.
    CTqUIAcceleratorImpl* first = base->GetAccelerators()->GetItem(0);
    ASSERT_TRUE(base->GetAccelerators()->Remove(first));
    delete first;
    EXPECT_TRUE(live(m_window.get(), "Ctrl+K").isEmpty());
}

TEST_F(MainWindowShortcuts, ObsoleteKeysPutNoShortcutUp)
{
    CTqUIGroupImpl* base = group(L"ACAD");
    key(base, "Ctrl+J");
    QDomDocument document;
    ASSERT_TRUE(bool(document.setContent(QByteArray(
        "<shortcut_keys><shortcut uid=\"MA_9\" definition_ref=\"ID_CMD\" accelerator=\"Ctrl+J\" "
        "obsolete=\"true\"/></shortcut_keys>"))));
    base->GetAccelerators()->LoadXML(document.documentElement(), base);
    EXPECT_EQ(base->GetAccelerators()->GetCount(), 1u);
    // The key that holds Ctrl+J keeps its live shortcut; the obsolete one adds none.
    const QList<CTqShortcut*> shortcuts = live(m_window.get(), "Ctrl+J");
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts.front()->GetDefinition(), base->FindItemDefinition(CTqString(L"ID_CMD")));

    // An obsolete key of keys nobody holds puts nothing up either.
    ASSERT_TRUE(bool(document.setContent(QByteArray(
        "<shortcut_keys><shortcut uid=\"MA_8\" definition_ref=\"ID_CMD\" accelerator=\"Ctrl+M\" "
        "obsolete=\"true\"/></shortcut_keys>"))));
    base->GetAccelerators()->LoadXML(document.documentElement(), base);
    EXPECT_TRUE(live(m_window.get(), "Ctrl+M").isEmpty());
}

TEST_F(MainWindowShortcuts, ANewWindowGetsEveryLoadedKey)
{
    CTqUIGroupImpl* base = group(L"ACAD");
    key(base, "Ctrl+Shift+S");
    key(base, "Alt+F3");
    QWidget window;
    GetTqUIImpl()->CreateShortcutsForWidget(&window);
    EXPECT_EQ(live(&window, "Ctrl+Shift+S").size(), 1);
    ASSERT_EQ(live(&window, "Alt+F3").size(), 1);
    EXPECT_EQ(live(&window, "Alt+F3").front()->GetDefinition(),
              base->FindItemDefinition(CTqString(L"ID_CMD")));
    // Nothing is removed first: a second call doubles them.
    GetTqUIImpl()->CreateShortcutsForWidget(&window);
    EXPECT_EQ(window.findChildren<CTqShortcut*>().size(), 4);
}

TEST_F(MainWindowShortcuts, TheSecondCommandWindowTakesShortcutsOfItsOwn)
{
    CTqUIGroupImpl* base = group(L"ACAD");
    key(base, "Ctrl+1");
    CTqCommandWindow* commands = m_window->GetCommandWindow();
    ASSERT_NE(commands, nullptr);
    commands->ShowSecondWindow(true);
    CTqCommandWindow* second = commands->GetSecondCommandWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(live(second, "Ctrl+1").size(), 1);
    EXPECT_TRUE(CTqUIAcceleratorImpl::GetAcceleratorWindows().contains(second));

    // Later keys reach it as an accelerator window; removed keys leave it.
    CTqUIAcceleratorImpl* later = key(base, "Ctrl+2");
    EXPECT_EQ(live(second, "Ctrl+2").size(), 1);
    ASSERT_TRUE(base->GetAccelerators()->Remove(later));
    delete later;
    EXPECT_TRUE(live(second, "Ctrl+2").isEmpty());
    EXPECT_TRUE(live(m_window.get(), "Ctrl+2").isEmpty());
}

TEST_F(MainWindowShortcuts, ALiveShortcutForgetsAFreedDefinition)
{
    QWidget window;
    auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_GONE"));
    auto* shortcut = new CTqShortcut(definition.get(), QKeySequence(QStringLiteral("Ctrl+G")),
                                     &window, nullptr, nullptr, Qt::WindowShortcut);
    EXPECT_EQ(shortcut->GetDefinition(), definition.get());
    definition.reset();
    EXPECT_EQ(shortcut->GetDefinition(), nullptr);
    shortcut->OnShortcut();
}

TEST_F(MainWindowShortcuts, AnOpenNoteEditorTakesTheKeysInsteadOfTheCommand)
{
    CTqUIGroupImpl* base = group(L"ACAD");
    key(base, "Ctrl+E");
    const QList<CTqShortcut*> shortcuts = live(m_window.get(), "Ctrl+E");
    ASSERT_EQ(shortcuts.size(), 1);
    NoteEditorProbe editor;
    NoteEditorProbe later;
    NoteEditorProbe* open = &editor;
    standin::commandsbase::noteEditorObject() = [&](CTqDocument*) -> QObject* { return open; };

    emit shortcuts.front()->activated();
    emit shortcuts.front()->activatedAmbiguously();
    ASSERT_EQ(editor.received.size(), 2);
    EXPECT_EQ(editor.received.front(), QKeySequence(QStringLiteral("Ctrl+E")));

    // Each press links the editor only for its own hand-over: an editor opened later
    // gets the next press alone.
    open = &later;
    shortcuts.front()->OnShortcut();
    EXPECT_EQ(editor.received.size(), 2);
    EXPECT_EQ(later.received.size(), 1);
}

TEST_F(MainWindowShortcuts, OnlyTheMainWindowAndSecondWindowTakeKeysOutsideTopLevelMode)
{
    ASSERT_FALSE(m_window->IsTopLevelMode());
    const QList<QWidget*> windows = CTqUIAcceleratorImpl::GetAcceleratorWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.front(), m_window.get());
}

TEST_F(MainWindowShortcuts, BuiltInFunctionKeysComeBackAfterALoadOrARemoval)
{
    const auto predefined = [&](const char* name)
    {
        return m_window->findChild<CTqPredefinedShortcut*>(QString::fromLatin1(name),
                                                           Qt::FindDirectChildrenOnly);
    };
    ASSERT_NE(predefined("F2"), nullptr);
    CTqUIGroupImpl* base = group(L"ACAD");
    CTqUIAcceleratorImpl* f2 = key(base, "F2");
    EXPECT_EQ(predefined("F2"), nullptr);
    ASSERT_EQ(live(m_window.get(), "F2").size(), 1);

    // Taking the key out of its collection brings the built-in F2 back, and any other
    // function key that went missing.
    delete predefined("F5");
    ASSERT_TRUE(base->GetAccelerators()->Remove(f2));
    EXPECT_NE(predefined("F2"), nullptr);
    EXPECT_NE(predefined("F5"), nullptr);
    EXPECT_EQ(predefined("F12"), nullptr);
    // Destroying the removed key leaves the built-in F2 standing.
    delete f2;
    EXPECT_NE(predefined("F2"), nullptr);

    // So does reading a collection, here one without keys.
    delete predefined("F7");
    QDomDocument document;
    ASSERT_TRUE(bool(document.setContent(QByteArray("<shortcut_keys/>"))));
    base->GetAccelerators()->LoadXML(document.documentElement(), base);
    EXPECT_NE(predefined("F7"), nullptr);
    EXPECT_EQ(m_window->findChildren<CTqPredefinedShortcut*>(QStringLiteral("F7")).size(), 1);
}

} // namespace

namespace
{

TEST_F(MainWindowShortcuts, AWindowGetsANamedShortcutPerKeyAndTheMainWindowsFunctionKeys)
{
    CTqUIGroupImpl* base = group(L"ACAD");
    CTqUIGroupImpl* custom = group(L"CUSTOM");
    key(base, "Ctrl+Shift+S");
    key(base, "Alt+F3");
    key(custom, "Ctrl+9");
    // The main window lost its built-in F5: the new window gets none either.
    delete m_window->findChild<CTqPredefinedShortcut*>(QStringLiteral("F5"),
                                                       Qt::FindDirectChildrenOnly);
    QWidget window;
    GetTqUIImpl()->CreateShortcutsForWidget(&window);

    QStringList keys;
    for (CTqShortcut* shortcut : window.findChildren<CTqShortcut*>())
    {
        EXPECT_EQ(shortcut->context(), Qt::WindowShortcut);
        EXPECT_EQ(shortcut->objectName(), shortcut->key().toString(QKeySequence::PortableText));
        keys << shortcut->objectName();
    }
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Alt+F3", "Ctrl+9", "Ctrl+Shift+S"}));
    QStringList functionKeys;
    for (auto* shortcut : window.findChildren<CTqPredefinedShortcut*>())
        functionKeys << shortcut->objectName();
    QStringList expected;
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11})
        expected << QStringLiteral("F%1").arg(n);
    functionKeys.sort();
    expected.sort();
    EXPECT_EQ(functionKeys, expected);

    // The groups go; the window keeps its shortcuts, which no longer reach a definition.
    GetTqUIImpl()->RemoveAllGroups();
    const QList<CTqShortcut*> left = window.findChildren<CTqShortcut*>();
    for (CTqShortcut* shortcut : left)
    {
        EXPECT_EQ(shortcut->GetDefinition(), nullptr);
        shortcut->OnShortcut();
    }
}

} // namespace
