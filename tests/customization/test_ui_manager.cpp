// The UI manager's registry of groups (names, base group, partial files, start-up group),
// its identifiers and its input-activity test.

#include "CustomizationTestSupport.h"

#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImplEventHandler.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

namespace
{

class UIManagerRegistry : public CustomizationFixture
{
protected:
    static std::unique_ptr<CTqUIGroupImpl> group(const wchar_t* name, const wchar_t* file)
    {
        auto made = std::make_unique<CTqUIGroupImpl>(CTqString(name), CTqString(name));
        made->SetFileName(CTqString(file));
        return made;
    }

    static QStringList walk(bool withStartUp)
    {
        QStringList names;
        std::unique_ptr<CTqUIGroupIterator> it(ui().CreateGroupIterator(withStartUp));
        for (; !it->Done(); it->Next())
            names << it->GetItem()->GetName().toQString();
        return names;
    }
};

TEST_F(UIManagerRegistry, NamesAreUniqueAndPartialFilesFollowTheBaseGroup)
{
    auto base = group(L"MAIN", L"/cui/main.xml");
    CTqUIGroupImpl* main = base.get();
    ui().SetBaseGroup(main);
    ASSERT_NE(ui().AddGroup(std::move(base)), nullptr);
    EXPECT_EQ(ui().GetBaseGroup(), main);
    EXPECT_TRUE(main->IsBaseGroup());

    CTqUIGroupImpl* partial = ui().AddGroup(group(L"EXTRA", L"extra.xml"));
    ASSERT_NE(partial, nullptr);
    // A second group under a taken name is refused and the first stays.
    EXPECT_EQ(ui().AddGroup(group(L"EXTRA", L"other.xml")), nullptr);
    EXPECT_EQ(ui().GetGroup(CTqString(L"EXTRA")), partial);
    // A partial group whose file the base group lists already leaves the list as it is.
    ASSERT_NE(ui().AddGroup(group(L"TWIN", L"extra.xml")), nullptr);
    EXPECT_EQ(main->GetPartialFiles(), std::vector<CTqString>{CTqString(L"extra.xml")});

    EXPECT_FALSE(ui().RemoveGroup(CTqString(L"MAIN")));
    EXPECT_FALSE(ui().RemoveGroup(CTqString(L"NOWHERE")));
    EXPECT_TRUE(ui().RemoveGroup(CTqString(L"EXTRA")));
    EXPECT_EQ(ui().GetGroup(CTqString(L"EXTRA")), nullptr);
    EXPECT_TRUE(main->GetPartialFiles().empty());
    EXPECT_EQ(walk(false), (QStringList{"MAIN", "TWIN"}));
}

TEST_F(UIManagerRegistry, GroupsAreWalkedByNameAndTheStartUpGroupComesLast)
{
    // Only the start-up group: exactly that one when asked for, else nothing.
    auto startUp = group(L"START", L"");
    ui().SetStartUpGroup(startUp.get());
    EXPECT_EQ(walk(true), QStringList{"START"});
    EXPECT_TRUE(walk(false).isEmpty());

    ui().AddGroup(group(L"Zeta", L"z.xml"));
    ui().AddGroup(group(L"Alpha", L"a.xml"));
    EXPECT_EQ(walk(false), (QStringList{"Alpha", "Zeta"}));
    EXPECT_EQ(walk(true), (QStringList{"Alpha", "Zeta", "START"}));
    ui().SetStartUpGroup(nullptr);
}

TEST_F(UIManagerRegistry, RemovingAGroupTakesItsToolBarsOutOfEveryWorkspace)
{
    CTqUIGroupImpl* extra = addGroup(L"EXTRA", {L"TB_1"});
    CTqUIToolbarItem* bar = TqUIGroupToolbars(extra).front();
    auto* keep = ui().CreateWorkspace(CTqString(L"Keep"), CTqString());
    auto* drop = ui().CreateWorkspace(CTqString(L"Drop"), CTqString());
    addGroup(L"OTHER", {L"TB_2"});
    keep->AddToolbar(bar);
    keep->AddToolbar(TqUIGroupToolbars(ui().GetGroupImpl(CTqString(L"OTHER"))).front());
    drop->AddToolbar(bar);
    ASSERT_TRUE(ui().AddWorkspace(keep));
    ASSERT_TRUE(ui().AddWorkspace(drop));
    ui().SetCurrentWorkspace(drop);

    ASSERT_TRUE(ui().RemoveGroup(CTqString(L"EXTRA")));
    EXPECT_EQ(keep->GetToolbars().size(), 1u);
    // A workspace left with nothing to show goes; no "Drafting and Annotation" to fall
    // back on, so nothing is current.
    EXPECT_EQ(ui().GetWorkspace(CTqString(L"Drop")), nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace(), nullptr);
}

TEST_F(UIManagerRegistry, UniqueIdsAreBracedLowerCaseAndNew)
{
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i)
    {
        const QString id = CTqUIImpl::NewUniqueID().toQString();
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 20);
}

TEST_F(UIManagerRegistry, LanguageFolderEndsWithASeparator)
{
    const int english = 2;
    EXPECT_EQ(CTqUIImpl::GetLanguage(&english).toQString(),
              QStringLiteral("english") + QDir::separator());
}

// Input activity: what the regeneration abort asks between its steps.
TEST(UIManagerActivity, KeysAndButtonsAreSeenUntilTheNextReset)
{
    CTqUIImpl ui;
    QWidget target;
    ui.ResetEvents();
    EXPECT_FALSE(ui.CheckEvents(true, true, true, true));

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &key);
    EXPECT_TRUE(ui.CheckEvents(false, false, false, true));
    EXPECT_FALSE(ui.CheckEvents(true, true, false, false));
    ui.ResetEvents();
    EXPECT_FALSE(ui.CheckEvents(false, false, false, true));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
    EXPECT_TRUE(ui.CheckEvents(true, false, false, false));
    EXPECT_FALSE(ui.CheckEvents(false, false, false, true));
}

TEST(UIManagerActivity, AMovedPointerCountsForButtonsAndMovesOnly)
{
    CTqUIImpl ui;
    QCursor::setPos(QPoint(10, 10));
    ui.ResetEvents();
    QCursor::setPos(QPoint(40, 25));
    if (QCursor::pos() != QPoint(40, 25))
        GTEST_SKIP() << "this platform does not move the pointer";
    // Keys only: the pointer move is not looked at.
    EXPECT_FALSE(ui.CheckEvents(false, false, false, true));
    EXPECT_TRUE(ui.CheckEvents(true, false, false, false));
    // The position was taken by the check: no further move.
    EXPECT_FALSE(ui.CheckEvents(false, false, true, false));
}

} // namespace
