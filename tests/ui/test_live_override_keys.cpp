// The live temporary override keys the UI manager puts on the main window: one per key
// with keys and a key-down macro, never over a key another shortcut holds, replaced
// rather than doubled, and gone with their group.

#include "UiTestSupport.h"

#include "app/TqApplication.h"
#include "customization/TqTempOverrideKey.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUITempOverrideKeyImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"

#include <QShortcut>

namespace
{

class LiveOverrideKeys : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        GetApp()->SetMainFrameImpl(m_window.get());
        GetTqUIImpl()->RemoveAllGroups();
    }
    void TearDown() override
    {
        GetTqUIImpl()->RemoveAllGroups();
        GetApp()->SetMainFrameImpl(nullptr);
        MainWindowFixture::TearDown();
    }
    static void addKey(CTqUIGroupImpl* group, const QKeySequence& keys, const wchar_t* down)
    {
        auto* key = GetTqUIImpl()->CreateTempOverrideKey(CTqString());
        key->SetKeySequence(keys);
        key->SetKeyDownMacro(CTqString(down));
        key->SetKeyUpMacro(CTqString(L"_UP"));
        group->GetTempOverrideKeys()->Add(key);
    }
    QList<CTqTempOverrideKey*> live() const
    {
        return m_window->findChildren<CTqTempOverrideKey*>();
    }
};

TEST_F(LiveOverrideKeys, OneLiveKeyPerFreeKeyWithADownMacro)
{
    // A shortcut key of the window already holds Ctrl+F12.
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+F12")), m_window.get());
    CTqUIGroupImpl* group = GetTqUIImpl()->AddGroup(
        std::make_unique<CTqUIGroupImpl>(CTqString(L"KID"), CTqString(L"Keys")));
    ASSERT_NE(group, nullptr);
    addKey(group, QKeySequence(Qt::Key_F12), L"_LINE");
    addKey(group, QKeySequence(Qt::Key_F12), L"_CIRCLE");
    addKey(group, QKeySequence(QStringLiteral("Ctrl+F12")), L"_ARC");
    addKey(group, QKeySequence(QStringLiteral("Shift+F12")), L"");
    addKey(group, QKeySequence(), L"_TEXT");

    EXPECT_EQ(GetTqUIImpl()->InstallTempOverrideKeys(), 1);
    ASSERT_EQ(live().size(), 1);
    EXPECT_EQ(live().front()->key(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(live().front()->GetMacro(), CTqString(L"_LINE"));
    EXPECT_EQ(live().front()->context(), Qt::WindowShortcut);

    // Installed again: replaced, not doubled.
    EXPECT_EQ(GetTqUIImpl()->InstallTempOverrideKeys(), 1);
    EXPECT_EQ(live().size(), 1);

    ASSERT_TRUE(GetTqUIImpl()->RemoveGroup(CTqString(L"Keys")));
    EXPECT_TRUE(live().isEmpty());
}

} // namespace
