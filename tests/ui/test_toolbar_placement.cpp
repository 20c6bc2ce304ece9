// Placing customisation tool bars by their stored row and column and writing the
// places back: the two must agree, so a layout comes back as it was saved.

#include "UiTestSupport.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqToolBarImpl.h"

#include <QLayout>

namespace
{

// Checks that the row and column stored in a tool-bar item and the bar's real position in the main
// window translate into each other without loss. Layouts are built with plain Qt calls, single
// bars are then added through CreateToolbar, which goes by the stored place, and lines() has the
// window write the places back and returns them as rows of uids. Bars are looked up by object
// name, so the prefix given to the items, to the widgets and to the lookup must stay the same.
class ToolbarPlacement : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_group = GetTqUIImpl()->AddGroup(
            std::make_unique<CTqUIGroupImpl>(CTqString(L"ACAD"), CTqString(L"Main")));
    }
    void TearDown() override
    {
        // The UI object is reached through a global function, so groups left in it could carry
        // over into the next test.
        GetTqUIImpl()->RemoveAllGroups();
        MainWindowFixture::TearDown();
    }

    CTqUIToolbarItemImpl* item(const QString& uid, int orientation = CTqUIToolbarItem::kTop,
                               int row = 0, int column = 0)
    {
        auto made = std::make_unique<CTqUIToolbarItemImpl>(
            CTqString(uid), CTqString(uid), CTqString(QStringLiteral("ACAD_") + uid));
        made->SetOrientation(orientation);
        made->SetDockRow(row);
        made->SetDockColumn(column);
        return m_group->AddToolbar(std::move(made));
    }

    CTqToolBarImpl* bar(const QString& uid)
    {
        // Only direct children of the window count, so a bar nested in another widget is not
        // found. The result is null once a bar has been deleted.
        return m_window->findChild<CTqToolBarImpl*>(QStringLiteral("ACAD_") + uid,
                                                    Qt::FindDirectChildrenOnly);
    }

    // Builds lines of bars in the top area, e.g. {{"A", "B"}, {"C"}}.
    void build(const QList<QStringList>& lines)
    {
        bool firstLine = true;
        for (const QStringList& line : lines)
        {
            if (!firstLine)
                m_window->addToolBarBreak(Qt::TopToolBarArea);
            firstLine = false;
            for (const QString& uid : line)
            {
                auto* made = new CTqToolBarImpl(m_window.get(), m_group, item(uid));
                made->setObjectName(QStringLiteral("ACAD_") + uid);
                // Goes to the end of the area's last line, which is why the break has to be added
                // before the first bar of a new line. The items' stored places play no part here
                // and are still 0, 0.
                m_window->addToolBar(Qt::TopToolBarArea, made);
            }
        }
    }

    // The top area as lines of uids, read from the stored places.
    QList<QStringList> lines()
    {
        // Has to come first: until the window writes the places, the items hold whatever was
        // stored before.
        m_window->EvaluateToolbarsPositions(Qt::TopToolBarArea);
        QList<QStringList> found;
        for (CTqUIToolbarItem* entry : TqUIGroupToolbars(m_group))
        {
            CTqToolBarImpl* placed = bar(entry->GetUID().toQString());
            if (!placed || m_window->toolBarArea(placed) != Qt::TopToolBarArea)
                continue;
            // Items come in the group's order, not by place, so rows and columns are filled up as
            // needed. A bar at column 2 found first gives two empty strings before it, and a gap
            // that remains makes the comparison fail.
            while (found.size() <= entry->GetDockRow())
                found.append(QStringList());
            QStringList& line = found[entry->GetDockRow()];
            while (line.size() <= entry->GetDockColumn())
                line.append(QString());
            line[entry->GetDockColumn()] = entry->GetUID().toQString();
        }
        return found;
    }

    CTqUIGroupImpl* m_group = nullptr;
};

TEST_F(ToolbarPlacement, EvaluateGivesRowsAndColumns)
{
    build({{"A", "B"}, {"C"}});
    m_window->EvaluateToolbarsPositions(Qt::TopToolBarArea);
    const struct
    {
        const char* uid;
        int row;
        int column;
    } expected[] = {{"A", 0, 0}, {"B", 0, 1}, {"C", 1, 0}};
    for (const auto& e : expected)
    {
        CTqUIToolbarItem* entry = bar(QLatin1String(e.uid))->GetItem();
        EXPECT_EQ(entry->GetDockRow(), e.row) << e.uid;
        EXPECT_EQ(entry->GetDockColumn(), e.column) << e.uid;
    }
}

TEST_F(ToolbarPlacement, EveryBarComesBackWhereItWasSaved)
{
    // Gives eleven rounds: four bars from the first layout, four from the second, whose single A
    // is skipped, and three from the last.
    const QList<QList<QStringList>> layouts = {
        {{"A", "B"}, {"C", "D"}},
        {{"A"}, {"B", "C"}, {"D", "E"}},
        {{"A", "B", "C"}},
    };
    for (const QList<QStringList>& layout : layouts)
    {
        for (const QStringList& line : layout)
        {
            // A bar alone on its line takes the line with it; only shared lines keep
            // a place to come back to.
            if (line.size() < 2)
                continue;
            for (const QString& uid : line)
            {
                // A fresh window and group for each bar, so no round inherits places from the one
                // before. The old m_group must not be used until AddGroup returns the new one.
                GetTqUIImpl()->RemoveAllGroups();
                m_window.reset();
                m_window = std::make_unique<CTqMainWindowImpl>();
                m_group = GetTqUIImpl()->AddGroup(
                    std::make_unique<CTqUIGroupImpl>(CTqString(L"ACAD"), CTqString(L"Main")));
                build(layout);
                // More than a check: the call also writes the places into the items, and
                // CreateToolbar below depends on them.
                ASSERT_EQ(lines(), layout);

                CTqToolBarImpl* taken = bar(uid);
                CTqUIToolbarItem* entry = taken->GetItem();
                // When the bar opens a later line, the next bar is made to open it instead: taking
                // C from A, B and C, D puts a break before D. The index plus one exists, because
                // the line has at least two bars and this is its first.
                if (m_window->toolBarBreak(taken))
                    m_window->insertToolBarBreak(bar(line[line.indexOf(uid) + 1]));
                m_window->removeToolBar(taken);
                // removeToolBar only takes the bar out of the layout. The widget must go as well,
                // or the lookup by name could find it instead of the new one; its item stays in
                // the group.
                delete taken;
                ASSERT_NE(GetTqUIImpl()->CreateToolbar(m_group, entry), nullptr);
                EXPECT_EQ(lines(), layout) << uid.toStdString();
            }
        }
    }
}

TEST_F(ToolbarPlacement, PlacesBeyondTheLayoutAppendOnTheLastLine)
{
    build({{"A", "B"}, {"C"}});
    GetTqUIImpl()->CreateToolbar(m_group, item("X", CTqUIToolbarItem::kTop, 0, 0));
    EXPECT_EQ(lines(), (QList<QStringList>{{"X", "A", "B"}, {"C"}}));
    // Row 7 does not exist, so Y goes to the end of the last line, after C.
    GetTqUIImpl()->CreateToolbar(m_group, item("Y", CTqUIToolbarItem::kTop, 7, 0));
    EXPECT_EQ(lines(), (QList<QStringList>{{"X", "A", "B"}, {"C", "Y"}}));
    // Row 0 exists but has no column 9. Z still does not join the end of that row; it goes to the
    // end of the last line, after Y.
    GetTqUIImpl()->CreateToolbar(m_group, item("Z", CTqUIToolbarItem::kTop, 0, 9));
    EXPECT_EQ(lines(), (QList<QStringList>{{"X", "A", "B"}, {"C", "Y", "Z"}}));
}

TEST_F(ToolbarPlacement, FloatingAndUnknownOrientations)
{
    CTqUIToolbarItemImpl* floating = item("F", CTqUIToolbarItem::kFloating);
    floating->SetDefXLocation(120);
    floating->SetDefYLocation(80);
    CTqToolBarImpl* made = GetTqUIImpl()->CreateToolbar(m_group, floating);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isWindow());
    EXPECT_TRUE(made->isFloatable());
    EXPECT_EQ(made->pos(), QPoint(120, 80));
    EXPECT_EQ(made->windowTitle(), QStringLiteral("F"));

    // An orientation of 3 is not treated as a dock side: the bar is made all the same but stands
    // in no tool-bar area.
    CTqToolBarImpl* odd = GetTqUIImpl()->CreateToolbar(m_group, item("Q", 3));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(m_window->toolBarArea(odd), Qt::NoToolBarArea);
}

TEST_F(ToolbarPlacement, StartUpGroupBarsAreNotCounted)
{
    build({{"A", "B"}});
    auto* startUp = GetTqUIImpl()->AddGroup(
        std::make_unique<CTqUIGroupImpl>(CTqString(L"START"), CTqString(L"Start")));
    // Adding the group is not enough; this call is what marks its bars as start-up bars.
    GetTqUIImpl()->SetStartUpGroup(startUp);
    auto made = std::make_unique<CTqUIToolbarItemImpl>(CTqString(L"S"), CTqString(L"S"),
                                                       CTqString(L"START_S"));
    made->SetOrientation(CTqUIToolbarItem::kTop);
    CTqUIToolbarItemImpl* startItem = startUp->AddToolbar(std::move(made));
    GetTqUIImpl()->CreateToolbar(startUp, startItem);
    GetTqUIImpl()->CreateToolbar(m_group, item("X", CTqUIToolbarItem::kTop, 0, 1));
    // Column 1 is counted among A and B alone, so X lands between them although S is also made for
    // the top area. S is absent from the result because lines() walks only m_group.
    EXPECT_EQ(lines(), (QList<QStringList>{{"A", "X", "B"}}));
    EXPECT_EQ(startItem->GetDockColumn(), 0);
}

} // namespace
