// A workspace's dockable-window entries without a main window: the "window" element,
// orientations of an unbound entry and the workspace patch section "windows".

#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Loads short XML fragments into dockable-window collections and checks what the entries report
// while no real window is bound to them. The helper wraps the window elements in a root element
// and returns a handle into the caller's document, which LoadXML then reads. The patch tests load
// two collections, have CreateDiff write the differences into a section, and feed such a section
// to ApplyDiff.
QDomElement windowsElement(QDomDocument& document, const QByteArray& windows)
{
    EXPECT_TRUE(bool(document.setContent("<dockable_windows>" + windows + "</dockable_windows>")));
    return document.documentElement();
}

TEST(DockableWindows, WindowElementDefaultsAndFlags)
{
    // Missing flags read as false and a missing orientation as 16. Only "1" turns a flag on, so
    // dockable="2" gives false. Orientation 4 passes since 4 & 31 is not zero, while 0 leaves the
    // default 16 in place.
    struct Case
    {
        const char* element;
        bool dockable;
        bool shown;
        int orientation;
    } cases[] = {
        {"<window object_name=\"P\"/>", false, false, 16},
        {"<window object_name=\"P\" dockable=\"2\" visible=\"1\" orientation=\"4\"/>", false, true,
         4},
        {"<window object_name=\"P\" dockable=\"1\" visible=\"0\" orientation=\"0\"/>", true, false,
         16},
    };
    for (const Case& c : cases)
    {
        QDomDocument document;
        CTqUIDockableWindowCollectionImpl windows;
        windows.LoadXML(windowsElement(document, c.element));
        ASSERT_EQ(windows.GetCount(), 1u) << c.element;
        // The entry belongs to the collection. An index past the end gives null, as checked below
        // with index 1.
        const CTqUIDockableWindowImpl* window = windows.GetItem(0);
        EXPECT_EQ(window->GetAllowDocking(), c.dockable) << c.element;
        EXPECT_EQ(window->GetShow(), c.shown) << c.element;
        // Unbound, every orientation is available; 0 shares no bit and is refused.
        EXPECT_EQ(window->GetOrientation(), c.orientation) << c.element;
        EXPECT_EQ(windows.GetItem(1), nullptr);
    }
}

TEST(DockableWindows, UnboundEntryKeepsTheNameFromTheFile)
{
    QDomDocument document;
    CTqUIDockableWindowCollectionImpl windows;
    windows.LoadXML(windowsElement(document, "<window object_name=\"Layers\" name=\"Layer panel\"/>"
                                             "<window object_name=\"Layers\"/>"));
    // Loading does not look for an entry of the same name.
    ASSERT_EQ(windows.GetCount(), 2u);
    // With two entries of the same object name the first one is returned. The lookup is
    // case-sensitive, so "layers" finds nothing.
    CTqUIDockableWindowImpl* window = windows.GetByObjectName(CTqString(L"Layers"));
    EXPECT_EQ(window, windows.GetItem(0));
    EXPECT_EQ(window->GetName(), CTqString(L"Layer panel"));
    EXPECT_EQ(window->GetAvailableOrientations(), 31);
    // The available set 31 is 1+2+4+8+16, so 16 is one of its bits and the call reports success.
    EXPECT_TRUE(window->SetOrientation(16));
    EXPECT_EQ(windows.GetByObjectName(CTqString(L"layers")), nullptr);
}

class WindowsPatch : public ::testing::Test
{
protected:
    // The document ends with this function, so the collection has to have taken over all it needs
    // during LoadXML.
    static std::unique_ptr<CTqUIDockableWindowCollectionImpl> load(const QByteArray& windows)
    {
        QDomDocument document;
        auto collection = std::make_unique<CTqUIDockableWindowCollectionImpl>();
        collection->LoadXML(windowsElement(document, windows));
        return collection;
    }
    // The direction matters: the section describes how to turn other into own. An entry found only
    // in own is "added", and one found only in other is "removed".
    QDomElement diff(const CTqUIDockableWindowCollectionImpl& own,
                     const CTqUIDockableWindowCollectionImpl& other)
    {
        QDomElement section = m_document.createElement(QStringLiteral("windows"));
        m_document.appendChild(section);
        own.CreateDiff(section, &other);
        return section;
    }
    // Owns the nodes of the section that diff returns. A local document there would be gone before
    // the test could read them.
    QDomDocument m_document;
};

// Entries are paired by object name, not by position, so the same entries in reverse order give an
// empty section.
TEST_F(WindowsPatch, OrderAloneIsNoDifference)
{
    auto own = load("<window object_name=\"A\" visible=\"1\"/><window object_name=\"B\"/>");
    auto other = load("<window object_name=\"B\"/><window object_name=\"A\" visible=\"1\"/>");
    EXPECT_FALSE(diff(*own, *other).hasChildNodes());
}

TEST_F(WindowsPatch, ChangedAddedRemovedAndApplied)
{
    auto own = load("<window object_name=\"A\" visible=\"0\" dockable=\"1\"/>"
                    "<window object_name=\"New\" name=\"N\" visible=\"1\"/>");
    auto other = load("<window object_name=\"A\" visible=\"1\" dockable=\"1\"/>"
                      "<window object_name=\"Old\"/>");
    // For A, visible goes from 1 to 0 and is written with own's value, while the equal dockable is
    // left out. The section lists changed entries first, then added, then removed.
    const QDomElement section = diff(*own, *other);
    const QDomElement changed = section.firstChildElement();
    EXPECT_EQ(changed.tagName(), QStringLiteral("changed"));
    EXPECT_EQ(changed.attribute(QStringLiteral("objectname")), QStringLiteral("A"));
    EXPECT_EQ(changed.attribute(QStringLiteral("visible")), QStringLiteral("0"));
    EXPECT_FALSE(changed.hasAttribute(QStringLiteral("dockable")));
    EXPECT_EQ(changed.nextSiblingElement().tagName(), QStringLiteral("added"));
    EXPECT_EQ(section.lastChildElement().tagName(), QStringLiteral("removed"));
    EXPECT_EQ(section.lastChildElement().attribute(QStringLiteral("objectname")),
              QStringLiteral("Old"));

    // Applied to the collection the patch was measured against: Old goes, New comes, so the count
    // is 2 - 1 + 1 = 2, and A takes the hidden state.
    other->ApplyDiff(section);
    ASSERT_EQ(other->GetCount(), 2u);
    EXPECT_FALSE(other->GetByObjectName(CTqString(L"A"))->GetShow());
    EXPECT_EQ(other->GetByObjectName(CTqString(L"Old")), nullptr);
    ASSERT_NE(other->GetByObjectName(CTqString(L"New")), nullptr);
    EXPECT_EQ(other->GetByObjectName(CTqString(L"New"))->GetName(), CTqString(L"N"));
}

// Loading an orientation of 0 from a window element keeps 16, but a patch writes the value as it
// stands, so 0 is what the entry then reports.
TEST_F(WindowsPatch, ChangedOrientationIsStoredUnchecked)
{
    auto windows = load("<window object_name=\"A\" orientation=\"4\"/>");
    QDomElement section = m_document.createElement(QStringLiteral("windows"));
    QDomElement changed = m_document.createElement(QStringLiteral("changed"));
    changed.setAttribute(QStringLiteral("objectname"), QStringLiteral("A"));
    changed.setAttribute(QStringLiteral("orientation"), QStringLiteral("0"));
    // The section is built by hand, as CreateDiff would shape it, and needs only the attributes
    // that change. ApplyDiff finds the entry by its objectname.
    section.appendChild(changed);
    windows->ApplyDiff(section);
    EXPECT_EQ(windows->GetItem(0)->GetOrientation(), 0);
}

} // namespace
