// The main window as the kernel's main-frame interface hands it out, and the built-in
// function keys F1 to F11 on it: which windows get them, and what each key changes in
// the active drawing, the host variables and the command window.

#include "DrawingWindowSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqPredefinedShortcut.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqMainFrame.h>

#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>

#include <memory>

namespace
{

class MainFrameKeys : public uiwindowtest::DrawingInMainWindow
{
protected:
    void SetUp() override
    {
        // The base fixture may already have caused events while setting up. They are cleared so
        // that written() returns just what the pressed keys caused.
        DrawingInMainWindow::SetUp();
        services.events.clear();
    }

    CTqDatabase* drawing() const { return dynamic_cast<CTqDatabase*>(database.get()); }

    // Finds the built-in key by its object name among the window's direct children and calls its
    // handler directly, so neither focus nor a visible window is needed. If the key is missing,
    // ASSERT leaves this helper but not the calling test.
    void press(const char* key)
    {
        auto* shortcut = window->findChild<CTqPredefinedShortcut*>(QLatin1String(key),
                                                                   Qt::FindDirectChildrenOnly);
        ASSERT_NE(shortcut, nullptr) << key;
        shortcut->OnPredefinedShortcut();
    }

    // What the keys wrote to the command line, in order.
    QStringList written() const
    {
        // The service records events of several kinds in one list. Those beginning with "write:"
        // are kept and lose that prefix of six characters, so "write:abc" gives "abc".
        QStringList texts;
        for (const QString& event : services.events)
            if (event.startsWith(QLatin1String("write:")))
                texts << event.mid(6);
        return texts;
    }

    std::vector<std::string> sentChains() const
    {
        std::vector<std::string> chains;
        for (const FakeDocumentBridge::Sent& sent : bridge.sent)
            chains.push_back(sent.chain);
        return chains;
    }

};

} // namespace

TEST_F(MainFrameKeys, KernelInterfaceReachesTheWindowAndItsParts)
{
    // The calls go through the interface pointer, so they check what a caller gets who does not
    // know the window class.
    CTqMainFrame* frame = window.get();
    EXPECT_EQ(frame->GetQWidget(), window.get());
    EXPECT_EQ(frame->GetWindowHandle(), window->winId());
    EXPECT_EQ(frame->GetMenuBar(), window->menuBar());
    EXPECT_EQ(frame->GetCommandLine(), window->GetCommandWindow()->GetCommandLine());

    frame->SetTitleSuffix(CTqString(L" - [a.dxf]"));
    EXPECT_TRUE(window->windowTitle().endsWith(QLatin1String(" - [a.dxf]")));

    CTqMainFrame::CTqCommandWindowInfo info;
    // A negative start value shows that the call fills the field: the check for at least 0 below
    // would fail if -7 were left in place.
    info.lines = -7;
    EXPECT_EQ(frame->GetCommandWindowInfo(info), 5100);
    EXPECT_FALSE(info.secondVisible);
    // With no second command window shown, its line count is reported as -1, not as 0.
    EXPECT_EQ(info.secondLines, -1);
    EXPECT_GE(info.lines, 0);

    // A palette added through the interface is a program dock of the window.
    documents.documents.clear();
    auto* palette = new QWidget;
    // The QPointer turns null if the palette is destroyed together with its dock. The final delete
    // then does nothing, and otherwise it frees the palette, so both outcomes are covered.
    const QPointer<QWidget> held(palette);
    QWidget* dock =
        frame->AddDockableWidget(palette, 2, 3, CTqString(L"Layers"), CTqString(L"LayerPalette"),
                                 -1, -1, -1, -1, -1, -1, false);
    ASSERT_NE(dock, nullptr);
    EXPECT_NE(window->GetDockWidget(dock), nullptr);
    // The first removal makes the window forget the dock, so the second one reports false. The
    // dock object itself still exists and is deleted by the test.
    EXPECT_TRUE(frame->RemoveDockableWidget(dock));
    EXPECT_FALSE(frame->RemoveDockableWidget(dock));
    delete dock;
    delete held.data();
}

TEST_F(MainFrameKeys, ScrollBarsAreTheActiveDrawingWindows)
{
    CTqMainFrame* frame = window.get();
    CTqDocumentWindow* drawingWindow = document->GetTqDocumentWindow();
    ASSERT_NE(drawingWindow, nullptr);
    // The bridge supplies the window for a document; without this entry the frame could not get
    // from the active document to its scroll bars.
    bridge.documentWindows[document.get()] = drawingWindow;
    EXPECT_EQ(frame->GetHorizontalScroller(), drawingWindow->GetHorizontalScroller());
    EXPECT_EQ(frame->GetVerticalScroller(), drawingWindow->GetVerticalScroller());
    // The comparisons above would also hold if both sides were null, so a real scroll bar is asked
    // for as well.
    EXPECT_NE(frame->GetHorizontalScroller(), nullptr);

    documents.active = nullptr;
    EXPECT_EQ(frame->GetHorizontalScroller(), nullptr);
    EXPECT_EQ(frame->GetVerticalScroller(), nullptr);
}

TEST_F(MainFrameKeys, FunctionKeysFillOnlyTheKeysAWindowLeavesFree)
{
    // Returns the sorted names of the built-in keys directly under a widget, and checks on the way
    // that each one works window-wide and is bound to the key it reports.
    const auto keysOf = [](QWidget* w)
    {
        QStringList names;
        for (auto* key :
             w->findChildren<CTqPredefinedShortcut*>(QString(), Qt::FindDirectChildrenOnly))
        {
            EXPECT_EQ(key->context(), Qt::WindowShortcut);
            EXPECT_EQ(key->key(), QKeySequence(key->GetKey()));
            names << key->objectName();
        }
        names.sort();
        return names;
    };
    // The names are sorted as text, so F10 and F11 come between F1 and F2.
    const QStringList all{QStringLiteral("F1"), QStringLiteral("F10"), QStringLiteral("F11"),
                          QStringLiteral("F2"), QStringLiteral("F3"),  QStringLiteral("F4"),
                          QStringLiteral("F5"), QStringLiteral("F6"),  QStringLiteral("F7"),
                          QStringLiteral("F8"), QStringLiteral("F9")};
    EXPECT_EQ(keysOf(window.get()), all);
    // A second call on a complete window must add nothing; a duplicate would show up as a repeated
    // name in the list.
    CTqPredefinedShortcut::CreateMissing(window.get());
    EXPECT_EQ(keysOf(window.get()), all);

    // A window whose F8 is a shortcut key of the customisation gets no built-in F8.
    QWidget other;
    // A plain QShortcut with the key and the name F8 takes the place. keysOf() looks for built-in
    // keys only, so F8 is missing from its result.
    auto* custom = new QShortcut(QKeySequence(Qt::Key_F8), &other);
    custom->setObjectName(QStringLiteral("F8"));
    CTqPredefinedShortcut::CreateMissing(&other);
    QStringList withoutF8 = all;
    withoutF8.removeAll(QStringLiteral("F8"));
    EXPECT_EQ(keysOf(&other), withoutF8);
    // Once it is gone, the built-in key fills the gap again.
    delete custom;
    CTqPredefinedShortcut::CreateMissing(&other);
    EXPECT_EQ(keysOf(&other), all);

    // A new window copies the keys the main window holds as built-in ones.
    delete window->findChild<CTqPredefinedShortcut*>(QStringLiteral("F5"));
    QWidget copy;
    CTqPredefinedShortcut::CopyFromMainWindow(&copy);
    QStringList withoutF5 = all;
    withoutF5.removeAll(QStringLiteral("F5"));
    EXPECT_EQ(keysOf(&copy), withoutF5);
}

TEST_F(MainFrameKeys, CyclingKeysStepThroughTheirValues)
{
    struct Case
    {
        const char* key;
        short from;
        short to;
    };
    // F4 switches between 0 and 1, F6 runs through 0, 1 and 2 and then wraps round to 0. The start
    // value is set before each press, so the cases do not depend on each other.
    const Case cases[] = {{"F4", 0, 1}, {"F4", 1, 0}, {"F6", 0, 1}, {"F6", 1, 2}, {"F6", 2, 0}};
    for (const Case& c : cases)
    {
        const bool tab = QLatin1String(c.key) == QLatin1String("F4");
        tab ? host.setTABMODE(c.from) : host.setCOORDS(c.from);
        press(c.key);
        EXPECT_EQ(tab ? host.getTABMODE() : host.getCOORDS(), c.to) << c.key << ' ' << c.from;
    }
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(MainFrameKeys, IsometricPlaneKeyNamesEachPlaneBeforeSwitching)
{
    // Starting from 0, three presses make a full round. The messages name the plane being switched
    // to: Top for 1, then Right, then Left on the return to 0.
    drawing()->setSNAPISOPAIR(0);
    press("F5");
    EXPECT_EQ(drawing()->getSNAPISOPAIR(), 1);
    press("F5");
    press("F5");
    EXPECT_EQ(drawing()->getSNAPISOPAIR(), 0);
    // Each message ends with a carriage return, character 13, which the messages of the drafting
    // aid keys do not have.
    const QString cr(QChar(13));
    EXPECT_EQ(written(),
              (QStringList{" &lt;IsometricPlane Top&gt;" + cr, " &lt;IsometricPlane Right&gt;" + cr,
                           " &lt;IsometricPlane Left&gt;" + cr}));
}

TEST_F(MainFrameKeys, DraftingAidKeysSwitchThroughTheStatusBar)
{
    // Grid and ortho start on while the others start off, so switching is checked in both
    // directions.
    drawing()->setGRIDMODE(true);
    drawing()->setORTHOMODE(true);
    drawing()->setSNAPMODE(false);
    host.setDYNASNAP(0);
    for (const char* key : {"F7", "F8", "F9", "F10", "F11"})
        press(key);
    EXPECT_FALSE(drawing()->getGRIDMODE());
    EXPECT_FALSE(drawing()->getORTHOMODE());
    EXPECT_TRUE(drawing()->getSNAPMODE());
    // F10 and F11 share one variable but set separate bits: from 0 it becomes 8 | 16, which is 24.
    // Pressing both again below clears the two bits.
    EXPECT_EQ(host.getDYNASNAP(), 8 | 16);
    EXPECT_EQ(written(), (QStringList{"&lt;Grid Off&gt;", "&lt;Ortho Off&gt;", "&lt;Snap On&gt;",
                                      "&lt;Polar On&gt;", "&lt;ETrack On&gt;"}));
    press("F10");
    press("F11");
    EXPECT_EQ(host.getDYNASNAP(), 0);
}

TEST_F(MainFrameKeys, SnapKeySwitchesRunningSnapsOrAsksForThem)
{
    // The bit that turns the running snaps off without forgetting them: 37 becomes 16421 on the
    // first press and is 37 again after the second.
    const short suppress = 16384;
    host.setOSMODE(37);
    press("F3");
    EXPECT_EQ(host.getOSMODE(), 37 | suppress);
    press("F3");
    EXPECT_EQ(host.getOSMODE(), 37);
    EXPECT_EQ(written(), (QStringList{"&lt;ESnaps Off&gt;", "&lt;ESnaps On&gt;"}));
    EXPECT_TRUE(bridge.sent.empty());

    // No snap chosen at all: the drafting options are opened instead.
    host.setOSMODE(0);
    press("F3");
    // With no snap chosen there is nothing to suppress, so the variable must stay 0 and not pick
    // up the suppress bit.
    EXPECT_EQ(host.getOSMODE(), 0);
    ASSERT_EQ(bridge.sent.size(), 1U);
    EXPECT_FALSE(bridge.sent[0].commandParser);
    EXPECT_EQ(bridge.sent[0].document, document.get());
    EXPECT_EQ(bridge.sent[0].chain, "1000:^P'_+DRAFTINGOPTIONS 0");
}

TEST_F(MainFrameKeys, HelpKeyNeedsADocumentTheOthersADrawing)
{
    press("F1");
    EXPECT_EQ(sentChains(), std::vector<std::string>{"5005:'_HELP"});
    EXPECT_TRUE(bridge.sent[0].commandParser);

    // A document without drawing: help still goes, the drawing aids do nothing.
    OdSmartPtr<CTqDocumentImpl> bare = OdRxObjectImpl<CTqDocumentImpl>::createObject();
    documents.documents = {bare.get()};
    documents.active = bare.get();
    host.setTABMODE(0);
    press("F1");
    press("F4");
    EXPECT_EQ(host.getTABMODE(), 0);
    // One help command from before and one from this F1 make two; F4 adds none and leaves the tab
    // mode alone.
    EXPECT_EQ(bridge.sent.size(), 2U);

    // No document at all: nothing is sent to a missing document, and nothing changes.
    documents.documents.clear();
    documents.active = nullptr;
    press("F1");
    press("F4");
    EXPECT_EQ(bridge.sent.size(), 2U);
    EXPECT_EQ(host.getTABMODE(), 0);
    // The reference is given up after the service's list and active pointer were emptied, so
    // neither still points to the document.
    bare.release();
}

TEST_F(MainFrameKeys, TextWindowKeyShowsTheSecondWindow)
{
    // The second window does not exist before the key is pressed; the first F2 creates it and
    // shows it.
    EXPECT_EQ(window->GetCommandWindow()->GetSecondCommandWindow(), nullptr);
    press("F2");
    CTqCommandWindow* second = window->GetCommandWindow()->GetSecondCommandWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(MainFrameKeys, AnInPlaceTextEditorKeepsEveryKeyButHelp)
{
    QObject editor;
    // A plain QObject is enough, as the keys depend on an editor being registered for the document
    // and not on what it is.
    NOTE_EDITOR_COMMAND_SETTINGS_CLS::SetEditorTrackerObject(document.get(), &editor);
    drawing()->setGRIDMODE(true);
    drawing()->setORTHOMODE(true);
    host.setOSMODE(37);
    host.setTABMODE(0);
    host.setCOORDS(0);
    host.setDYNASNAP(0);
    // F1 is left out and tested separately below. The start values were set so that a key that
    // still acted would change one of them or write a message; F5, for example, would show up in
    // written().
    for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11"})
        press(key);
    EXPECT_TRUE(drawing()->getGRIDMODE());
    EXPECT_TRUE(drawing()->getORTHOMODE());
    EXPECT_EQ(host.getOSMODE(), 37);
    EXPECT_EQ(host.getTABMODE(), 0);
    EXPECT_EQ(host.getCOORDS(), 0);
    EXPECT_EQ(host.getDYNASNAP(), 0);
    EXPECT_TRUE(written().isEmpty());
    press("F1");
    EXPECT_EQ(sentChains(), std::vector<std::string>{"5005:'_HELP"});

    // Once the editor closes the keys act again.
    NOTE_EDITOR_COMMAND_SETTINGS_CLS::SetEditorTrackerObject(document.get(), nullptr);
    press("F8");
    EXPECT_FALSE(drawing()->getORTHOMODE());
}
