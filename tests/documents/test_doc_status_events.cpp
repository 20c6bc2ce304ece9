// The document keeps the main window's status bar in line with its drawing: drawing
// modes reach their buttons, the model/sheet switch reaches the MODEL button, and a
// viewport change, the end of a command and a newly attached drawing bring every
// button in line.

#include "DocumentsTestSupport.h"

#include "../support/NullDocumentManager.h"

#include "sysvars/TqVariableImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqMainFrame.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <QSignalBlocker>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace documentstest;

namespace
{
// Presents one document as the whole list. With none set, the count is 0 and every index gives
// null, so the answers always agree with each other.
class ActiveDocumentManager : public NullDocumentManager
{
public:
    CTqDocument* active = nullptr;
    CTqDocument* GetActiveDocument() const override { return active; }
    unsigned short GetDocumentCount() const override { return active != nullptr ? 1 : 0; }
    CTqDocument* GetDocumentByIndex(unsigned short index) const override
    {
        return index == 0 ? active : nullptr;
    }
};

// Hands out the same bar as interface and as widget, so the tests can inspect the very buttons
// that the document updates.
class BarFrame : public CTqMainFrame
{
public:
    CTqStatusBarImpl bar;
    CTqStatusBar* GetStatusBar() override { return &bar; }
    QWidget* GetStatusBarWidget() override { return &bar; }
};

// Connects a real status bar and a real document through the service object, so that a change in
// the drawing travels the whole way to a button.
class StatusEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(&cadlibtest::systemServices());
        // The program registers its variables at start; the buttons follow those events.
        CTqVariableImpl::Initialize();
        // The host and the manager are entered before the services become global, so no caller
        // finds them half filled.
        services.host = &host;
        services.manager = &documents;
        SetTqSystemServices(&services);
        frame = std::make_unique<BarFrame>();
        // The bar has to be in place before the drawing is attached, because attaching already
        // updates the buttons.
        services.frame = frame.get();
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        document->OnCreate();
        // Made active before the drawing comes, so code that asks the manager during attaching
        // finds this document.
        documents.active = document.get();
        document->AttachDatabase(host.createDatabase(true));
    }
    void TearDown() override
    {
        // The document goes first, while the bar and the services it may still reach are there.
        // The frame pointer is cleared before the frame is deleted, and the global services are
        // withdrawn last.
        document->OnDestroy();
        document.release();
        services.frame = nullptr;
        frame.reset();
        SetTqSystemServices(nullptr);
    }

    CTqDatabase* drawing() const { return dynamic_cast<CTqDatabase*>(document->GetDatabase()); }
    // Finds a button by its object name and gives null for an unknown one. The tests use the
    // result unchecked, so the name must match exactly.
    QToolButton* button(const char* name) const
    {
        return frame->bar.findChild<QToolButton*>(QLatin1String(name));
    }
    // Sets a button's state as if the bar had fallen behind the drawing.
    void setQuietly(const char* name, bool checked)
    {
        // Without the blocker setChecked() would emit its signals, and a listener could carry the
        // false state into the drawing. Signals come back when the blocker goes out of scope.
        const QSignalBlocker blocker(button(name));
        button(name)->setChecked(checked);
    }

    // Members are destroyed in reverse order, so the library, declared first, outlives the host,
    // the frame and the document.
    cadlibtest::LibraryStarted started;
    DocumentServices services;
    OdStaticRxObject<CTqHostAppServicesImpl> host;
    ActiveDocumentManager documents;
    std::unique_ptr<BarFrame> frame;
    OdSmartPtr<CTqDocumentImpl> document;
};
} // namespace

TEST_F(StatusEvents, DrawingModesReachTheirButtons)
{
    struct Case
    {
        const char* button;
        std::function<void(CTqDatabase*, bool)> set;
    };
    const Case cases[] = {
        {"GRID", [](CTqDatabase* db, bool on) { db->setGRIDMODE(on); }},
        {"SNAP", [](CTqDatabase* db, bool on) { db->setSNAPMODE(on); }},
        {"LWT", [](CTqDatabase* db, bool on) { db->setLWDISPLAY(on); }},
    };
    for (const Case& c : cases)
    {
        // Switches on and then off, so a button that happened to stand right at the start cannot
        // pass both checks.
        c.set(drawing(), true);
        EXPECT_TRUE(button(c.button)->isChecked()) << c.button;
        c.set(drawing(), false);
        EXPECT_FALSE(button(c.button)->isChecked()) << c.button;
    }
}

TEST_F(StatusEvents, SpaceSwitchShowsSheetOrModel)
{
    drawing()->setCurrentLayout(OdString(L"Layout1"));
    ASSERT_FALSE(drawing()->getTILEMODE());
    // The switch itself has already changed the text, before any refresh is asked for.
    EXPECT_EQ(button("MODEL")->text(), QLatin1String("SHEET"));
    // The sheet opens on its paper, so a later refresh of every button keeps it.
    EXPECT_EQ(drawing()->getCVPORT(), 1);
    // Reads the state again from the drawing. The text must not change, which shows that the event
    // and the full refresh come to the same answer.
    frame->bar.UpdateButtons(document.get());
    EXPECT_EQ(button("MODEL")->text(), QLatin1String("SHEET"));
    drawing()->setCurrentLayout(OdString(L"Model"));
    EXPECT_EQ(button("MODEL")->text(), QLatin1String("MODEL"));
    // The model has viewport 2 where the sheet's paper had 1, so the switch back has moved CVPORT
    // as well.
    EXPECT_EQ(drawing()->getCVPORT(), 2);
    frame->bar.UpdateButtons(document.get());
    EXPECT_EQ(button("MODEL")->text(), QLatin1String("MODEL"));
}

TEST_F(StatusEvents, ViewportChangeCommandEndAndAttachUpdateEveryButton)
{
    // The triggers look up the drawing when they run, not when the table is built. That matters
    // because the last one replaces it. The first adds 1 to CVPORT, as only a different value is
    // certain to be a change.
    const std::pair<const char*, std::function<void()>> triggers[] = {
        {"CVPORT", [this] { drawing()->setCVPORT(static_cast<short>(drawing()->getCVPORT() + 1)); }},
        {"quiescent state", [this] { document->BeginQuiescentState(); }},
        {"attach", [this]
         {
             OdDbDatabasePtr next = host.createDatabase(true);
             // Switched on before the drawing is attached, so the button can learn of it only
             // through the attaching and not through a change event.
             dynamic_cast<CTqDatabase*>(next.get())->setORTHOMODE(true);
             document->AttachDatabase(next);
         }},
    };
    for (const auto& [name, trigger] : triggers)
    {
        // The drawing says on while the button is forced off, so only an update by the trigger can
        // make them agree. Both are set again for each round.
        drawing()->setORTHOMODE(true);
        setQuietly("ORTHO", false);
        trigger();
        EXPECT_TRUE(button("ORTHO")->isChecked()) << name;
    }
}

TEST_F(StatusEvents, WithoutMainFrameTheDrawingStillChanges)
{
    // The bar still exists, but the services no longer lead to it, so the document has to do
    // without.
    services.frame = nullptr;
    drawing()->setGRIDMODE(true);
    document->BeginQuiescentState();
    EXPECT_TRUE(drawing()->getGRIDMODE());
    // The button keeps its old state, which shows that nothing reached the bar by another way.
    EXPECT_FALSE(button("GRID")->isChecked());
}
