// The status bar against a real drawing: the drafting-mode buttons and what they
// write, the model/sheet switch and layout buttons, the MODEMACRO status text, the
// coordinate display, the freeze of DEBUGMODE bit 28, the context menus, and the
// progress meter that the CAD library drives.

#include "DocumentsTestSupport.h"

#include "../support/NullDocumentManager.h"

#include "cadlib/TqProgressor.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqMenu.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

#include <thread>

using namespace documentstest;

namespace
{
// Answers from two plain fields that the fixture fills by hand. They are independent of each
// other, so a test that wants no document must clear both the list and the active pointer. The
// pointers do not own the documents.
class DocStatusbarOneDocumentManager : public NullDocumentManager
{
public:
    std::vector<CTqDocument*> documents;
    CTqDocument* active = nullptr;
    CTqDocument* GetActiveDocument() const override { return active; }
    unsigned short GetDocumentCount() const override
    {
        return static_cast<unsigned short>(documents.size());
    }
    CTqDocument* GetDocumentByIndex(unsigned short index) const override
    {
        // An index past the end gives null instead of reading outside the vector.
        return index < documents.size() ? documents[index] : nullptr;
    }
};

// Records the commands instead of running them; the grid density is set by the test.
class RecordingStatusBar : public CTqStatusBarImpl
{
public:
    QStringList sent;
    bool gridTooDense = false;
    using CTqStatusBarImpl::CreateContextMenu;

protected:
    // Flattens the chain into one string, so a test can compare a whole command at once. Two
    // cancel items followed by ._TILEMODE and 0 become "cmd:^C|^C|._TILEMODE|0". A long and a
    // string with the same digits look alike here, and an item of a type not listed leaves no
    // trace.
    void Send(bool commandParser, const CTqSystemServices::CTqExpressionParserData* settings,
              OdResBufPtr chain) override
    {
        QStringList items;
        for (OdResBuf* item = chain.get(); item != nullptr; item = item->next().get())
        {
            const int type = item->restype();
            if (type == OdResBuf::kRtString || type == 1000)
                items << CTqString(item->getString()).toQString();
            else if (type == OdResBuf::kRtLong)
                items << QString::number(item->getInt32());
            else if (type == -5002)
                items << QStringLiteral("^C");
        }
        QString entry = (commandParser ? QStringLiteral("cmd:") : QStringLiteral("macro:")) +
                        items.join(QLatin1Char('|'));
        // The suffix appears only if white space is ignored and hidden commands are allowed. Other
        // settings, like a null pointer, leave the entry unmarked.
        if (settings != nullptr && settings->m_bIgnoreWhiteSpace &&
            !settings->m_bHiddenCommandsNotAllowed)
            entry += QStringLiteral(" [ws,hidden]");
        sent << entry;
    }
    bool IsGridTooDense(CTqDocumentImpl*) const override { return gridTooDense; }
};

// Gives each test one document with a fresh drawing, published as the sole and active one, and a
// status bar that records what it would send. Messages collect in services.events and commands in
// bar->sent.
class StatusBarTest : public ::testing::Test
{
protected:
    // The services get their host and manager before they are made global, and the document is
    // listed as active before the bar is built, so code that runs during construction already
    // finds a complete setup.
    void SetUp() override
    {
        odInitialize(&cadlibtest::systemServices());
        services.host = &host;
        services.manager = &documents;
        SetTqSystemServices(&services);
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        document->OnCreate();
        document->AttachDatabase(host.createDatabase(true));
        documents.documents = {document.get()};
        documents.active = document.get();
        bar = std::make_unique<RecordingStatusBar>();
        // Drops whatever was recorded during the setup, so tests can compare the complete event
        // list.
        services.events.clear();
    }
    // Takes things down in reverse. The bar goes first, while the document still exists, and the
    // document's reference is dropped while the services are still registered. The global pointer
    // is cleared last because it points into this fixture.
    void TearDown() override
    {
        bar.reset();
        if (document->IsValid())
            document->OnDestroy();
        document.release();
        SetTqSystemServices(nullptr);
    }

    CTqDatabase* drawing() const { return dynamic_cast<CTqDatabase*>(document->GetDatabase()); }
    // Looks the button up by object name, which is case-sensitive: "MODEL" and "Model" are two
    // different buttons. An unknown name gives null.
    QToolButton* button(const char* name) const
    {
        return bar->findChild<QToolButton*>(QLatin1String(name));
    }
    QLabel* label(const char* name) const { return bar->findChild<QLabel*>(QLatin1String(name)); }
    // Presses the button as a click would: its checked state flips and its handler runs.
    void press(const char* name) { button(name)->toggle(); }
    // Returns the first action whose text matches exactly, or null if there is none.
    QAction* entry(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Empties only what the manager reports. The document itself lives on, so drawing() still
    // works and TearDown can close it as usual.
    void noDocument()
    {
        documents.documents.clear();
        documents.active = nullptr;
    }

    // The declaration order matters: members are destroyed from the bottom up, so the library
    // holder outlives the host, and the host outlives the document that uses its database.
    cadlibtest::LibraryStarted started;
    DocumentServices services;
    OdStaticRxObject<CTqHostAppServicesImpl> host;
    DocStatusbarOneDocumentManager documents;
    OdSmartPtr<CTqDocumentImpl> document;
    std::unique_ptr<RecordingStatusBar> bar;
};
} // namespace

TEST_F(StatusBarTest, WidgetsStandInOrderWithTheirNamesAndAreCheckable)
{
    EXPECT_EQ(bar->objectName(), QStringLiteral("statusBar"));
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    for (const char* name :
         {"SNAP", "GRID", "ORTHO", "POLAR", "ESNAP", "ETRACK", "LWT", "MODEL", "Model", "Sheet"})
    {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_TRUE(button(name)->isCheckable()) << name;
        EXPECT_EQ(button(name)->focusPolicy(), Qt::NoFocus) << name;
    }
    EXPECT_EQ(button("DYN"), nullptr);
    EXPECT_EQ(button("ESNAP")->text(), QStringLiteral("ESnap"));
    EXPECT_EQ(button("LWT")->text(), QStringLiteral("LWeight"));
    EXPECT_EQ(button("Sheet")->popupMode(), QToolButton::MenuButtonPopup);
    // Without a profile the layout tabs count as shown: the MODEL button, not the pair.
    EXPECT_FALSE(button("MODEL")->isHidden());
    // isHidden() reads the widget's own state and does not depend on the bar being on screen, as
    // isVisible() would. The check goes to the parent because the Model button is put away
    // together with its container.
    EXPECT_TRUE(button("Model")->parentWidget()->isHidden());
    QLabel probe(QStringLiteral("10000.0000, 10000.0000, 0.0000"));
    // The expected width is measured with a label instead of written as a number, since it depends
    // on the font and style in use.
    EXPECT_EQ(label("right_label")->minimumWidth(), probe.sizeHint().width());
}

TEST_F(StatusBarTest, ModeButtonsWriteTheirVariableAndConfirm)
{
    // A row names the button, a check that reads the variable afresh at every call, and the two
    // confirmations. Null texts mean that the button writes no message.
    struct Case
    {
        const char* button;
        std::function<bool()> variable;
        const char* on;
        const char* off;
    };
    // Snap, ortho and lineweight display are stored in the drawing, while polar and tracking are
    // bits 8 and 16 of the host's DYNASNAP.
    const std::vector<Case> cases = {
        {"SNAP", [&] { return drawing()->getSNAPMODE(); }, "Snap On", "Snap Off"},
        {"ORTHO", [&] { return bool(drawing()->getORTHOMODE()); }, "Ortho On", "Ortho Off"},
        {"POLAR", [&] { return (host.getDYNASNAP() & 8) != 0; }, "Polar On", "Polar Off"},
        {"ETRACK", [&] { return (host.getDYNASNAP() & 16) != 0; }, "ETrack On", "ETrack Off"},
        {"LWT", [&] { return bool(drawing()->getLWDISPLAY()); }, nullptr, nullptr},
    };
    // Both bits must start clear, so that the first press means on and the second off.
    host.setDYNASNAP(0);
    for (const Case& c : cases)
    {
        services.events.clear();
        press(c.button);
        EXPECT_TRUE(c.variable()) << c.button;
        press(c.button);
        EXPECT_FALSE(c.variable()) << c.button;
        // The events are cleared only before the first press, so the list holds both confirmations
        // in order. The angle brackets around a message arrive as HTML entities.
        const QStringList expected =
            c.on == nullptr ? QStringList()
                            : QStringList{QStringLiteral("write:&lt;%1&gt;").arg(c.on),
                                          QStringLiteral("write:&lt;%1&gt;").arg(c.off)};
        EXPECT_EQ(services.events, expected) << c.button;
    }
    EXPECT_TRUE(bar->sent.isEmpty());
}

TEST_F(StatusBarTest, GridTooDenseSaysSoAndLeavesGridAndButtonOff)
{
    drawing()->setGRIDMODE(false);
    bar->gridTooDense = true;
    press("GRID");
    // The confirmation comes before the refusal, and no "Grid Off" follows although the button
    // springs back.
    EXPECT_EQ(services.events,
              QStringList({"write:&lt;Grid On&gt;", "write:Grid too dense to display "}));
    EXPECT_FALSE(button("GRID")->isChecked());
    // The variable follows the button, so the button can still switch the grid.
    EXPECT_FALSE(drawing()->getGRIDMODE());

    bar->gridTooDense = false;
    // The refused press left the button unchecked, so the same toggle now means on again.
    press("GRID");
    EXPECT_TRUE(drawing()->getGRIDMODE());
    EXPECT_TRUE(button("GRID")->isChecked());
}

TEST_F(StatusBarTest, EntitySnapButtonSuppressesOrOpensTheDraftingOptions)
{
    // This OSMODE bit switches the snaps off while the lower bits keep the chosen modes: 37
    // becomes 16421, and clearing the bit brings back 37.
    const short suppress = 16384;
    struct Case
    {
        short osmode;
        bool press; // the button's state after the click
        short after;
        const char* message;
        bool macro;
    };
    // Switching on with no mode chosen, that is with 0 or the suppress bit alone, has nothing to
    // enable, so the options are opened and OSMODE stays as it is. Switching off sets the bit,
    // which changes nothing if it is already there.
    const Case cases[] = {
        {0, true, 0, nullptr, true},
        {suppress, true, suppress, nullptr, true},
        {37, false, short(37 | suppress), "ESnaps Off", false},
        {short(37 | suppress), true, 37, "ESnaps On", false},
        {suppress, false, suppress, "ESnaps Off", false},
    };
    for (const Case& c : cases)
    {
        host.setOSMODE(c.osmode);
        {
            // Without the blocker, preparing the button would run its handler and change OSMODE.
            // The inner scope ends the blocking before the real press.
            const QSignalBlocker blocker(button("ESNAP"));
            // Set to the opposite of the wanted state, because press() toggles.
            button("ESNAP")->setChecked(!c.press);
        }
        services.events.clear();
        bar->sent.clear();
        press("ESNAP");
        EXPECT_EQ(host.getOSMODE(), c.after) << c.osmode;
        EXPECT_EQ(services.events,
                  c.message ? QStringList{QStringLiteral("write:&lt;%1&gt;").arg(c.message)}
                            : QStringList())
            << c.osmode;
        EXPECT_EQ(bar->sent, c.macro ? QStringList{"macro:^P'_+DRAFTINGOPTIONS 3"} : QStringList())
            << c.osmode;
        // Sending the options leaves the button as it was.
        EXPECT_EQ(button("ESNAP")->isChecked(), c.macro ? !c.press : c.press) << c.osmode;
    }
}

TEST_F(StatusBarTest, WithoutDocumentOnlyTheConfirmationsRemain)
{
    noDocument();
    press("SNAP");
    press("GRID");
    press("ORTHO");
    press("LWT");
    // The two silent buttons are pressed as well: lineweight has no message, and the space switch
    // sends no command when there is no drawing to ask.
    press("MODEL");
    EXPECT_EQ(services.events, QStringList({"write:&lt;Snap On&gt;", "write:&lt;Grid On&gt;",
                                            "write:&lt;Ortho On&gt;"}));
    EXPECT_TRUE(bar->sent.isEmpty());
    // The label stays empty even though a valid point is passed, because there is no active
    // document.
    bar->RefreshCoords(OdGePoint3d(1, 2, 3), false, nullptr);
    EXPECT_TRUE(label("right_label")->text().isEmpty());
}

TEST_F(StatusBarTest, ModelButtonSwitchesByTheCurrentSpace)
{
    // A fresh drawing is in model space, so the first press asks for TILEMODE 0. Commands are only
    // recorded, which is why the test changes the space itself between presses.
    press("MODEL");
    drawing()->setCurrentLayout(OdString(L"Layout1"));
    ASSERT_FALSE(drawing()->getTILEMODE());
    // On a layout, CVPORT 1 is the sheet itself, so the button leads into the model. With 2, a
    // viewport is current and the button leads back to the sheet.
    drawing()->setCVPORT(1);
    press("MODEL");
    drawing()->setCVPORT(2);
    press("MODEL");
    EXPECT_EQ(bar->sent, QStringList({"cmd:^C|^C|._TILEMODE|0", "cmd:^C|^C|._MODELMODE",
                                      "cmd:^C|^C|._SHEETMODE"}));
}

TEST_F(StatusBarTest, ModelButtonShowsTheSpaceAndStaysPressed)
{
    struct Case
    {
        bool tilemode;
        short cvport;
        const char* text;
    };
    // CVPORT counts only on a layout: with TILEMODE on, the text is MODEL whatever the viewport
    // number, and with it off, 1 gives SHEET and 2 gives MODEL.
    for (const Case& c : {Case{true, 2, "MODEL"}, Case{false, 1, "SHEET"}, Case{false, 2, "MODEL"}})
    {
        drawing()->setCurrentLayout(OdString(c.tilemode ? L"Model" : L"Layout1"));
        drawing()->setCVPORT(c.cvport);
        // A click unchecks it; the next update presses it again.
        press("MODEL");
        bar->UpdateButtons(document.get());
        EXPECT_EQ(button("MODEL")->text(), QLatin1String(c.text)) << c.text;
        EXPECT_TRUE(button("MODEL")->isChecked()) << c.text;
    }
}

TEST_F(StatusBarTest, UpdateButtonsFollowsTheActiveDrawingOnly)
{
    drawing()->setORTHOMODE(true);
    drawing()->setGRIDMODE(true);
    drawing()->setSNAPMODE(true);
    drawing()->setLWDISPLAY(true);
    {
        // Checks the button without its handler, which would write to DYNASNAP and leave a message
        // in the events.
        const QSignalBlocker blocker(button("POLAR"));
        button("POLAR")->setChecked(true);
    }
    // This document is never put into the manager, so it is not the active one and updating for it
    // must leave the buttons alone.
    OdSmartPtr<CTqDocumentImpl> other = OdRxObjectImpl<CTqDocumentImpl>::createObject();
    other->OnCreate();
    bar->UpdateButtons(other.get());
    other->OnDestroy();
    EXPECT_FALSE(button("ORTHO")->isChecked());

    bar->UpdateButtons(document.get());
    for (const char* name : {"ORTHO", "GRID", "SNAP", "LWT"})
        EXPECT_TRUE(button(name)->isChecked()) << name;
    // Ortho and polar tracking exclude each other.
    EXPECT_FALSE(button("POLAR")->isChecked());
    // No handler ran: nothing was written or sent.
    EXPECT_TRUE(services.events.isEmpty());
    EXPECT_TRUE(bar->sent.isEmpty());
}

TEST_F(StatusBarTest, ModemacroBecomesTheStatusText)
{
    struct Case
    {
        const wchar_t* macro;
        const char* shown;
    };
    // The row with $(if,0,never) evaluates to nothing and therefore shows the macro's source,
    // while an unknown function shows the evaluator's error form.
    const Case cases[] = {
        {L"", ""},
        {L"Space: $(if,$(getvar,tilemode),Model,Paper)", "Space: Model"},
        {L"$(+,1,2)", "3"},
        // An empty value shows what the user wrote.
        {L"$(if,0,never)", "$(if,0,never)"},
        {L"$(nosuch)", " $(NOSUCH)?? "},
    };
    for (const Case& c : cases)
    {
        host.setMODEMACRO(OdString(c.macro));
        // The test notifies the bar itself after changing the variable. The null database marks a
        // change that belongs to no particular drawing.
        bar->sysVarChanged(nullptr, OdString(L"MODEMACRO"));
        EXPECT_EQ(bar->GetText(true).toQString(), QString::fromUtf8(c.shown))
            << QString::fromWCharArray(c.macro).toStdString();
    }
}

TEST_F(StatusBarTest, StatusTextIgnoresOtherDrawingsAndKeepsItsTextWithoutDocuments)
{
    host.setMODEMACRO(OdString(L"first"));
    // An empty variable name refreshes the text too, which is how "first" gets shown.
    bar->sysVarChanged(nullptr, OdString(L""));
    host.setMODEMACRO(OdString(L"second"));
    OdDbDatabasePtr elsewhere = host.createDatabase(true);
    // The bar has not been told about "second" yet. If it reacted to a drawing other than the
    // active one, it would evaluate the macro again and show it.
    bar->sysVarChanged(elsewhere.get(), OdString(L"ORTHOMODE"));
    EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("first"));

    // An empty text brings back the evaluated MODEMACRO; without documents it is shown as is.
    bar->SetText(CTqString(L"hint"), true);
    bar->SetText(CTqString(L""), true);
    // MODEMACRO already holds "second", so this shows that the last evaluated text is kept and put
    // back, without a new evaluation.
    EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("first"));
    noDocument();
    bar->SetText(CTqString(L""), true);
    EXPECT_TRUE(bar->GetText(true).empty());
}

TEST_F(StatusBarTest, CoordinateLabelOnlyGrows)
{
    QLabel* right = label("right_label");
    const int start = right->minimumWidth();
    const QString wide = QStringLiteral("123456789012.3456, 123456789012.3456, 123456789012.3456");
    bar->SetText(CTqString(wide), false);
    // The minimum width works as a high-water mark: the long text raises it, and the short one
    // that follows changes the text but not the width.
    const int widened = right->minimumWidth();
    EXPECT_GT(widened, start);
    EXPECT_EQ(bar->GetText(false).toQString(), wide);
    bar->SetText(CTqString(L"1, 2"), false);
    EXPECT_EQ(right->minimumWidth(), widened);
    EXPECT_EQ(bar->GetText(false).toQString(), QStringLiteral("1, 2"));
}

TEST_F(StatusBarTest, CoordinatesAbsoluteOrRelativeByCoords)
{
    const CTqUnitsFormatter* formatter = document->GetTqUserIOImpl()->GetUnitsFormatter();
    ASSERT_NE(formatter, nullptr);
    const OdGePoint3d point(1, 2, 0);
    const OdGePoint3d other(4, 6, 0);
    // The expected strings come from the document's own formatter, so the test does not depend on
    // units or precision.
    CTqString absolute;
    formatter->PointToString(absolute, point, false, -1, -1, L',');
    CTqString relative;
    // The relative value is the vector from the point to the other one: (4,6) minus (1,2) is
    // (3,4). Subtracting the other way round would give negative numbers.
    formatter->PointToString(relative, OdGePoint3d(3, 4, 0), true, -1, -1, L',');

    host.setCOORDS(2);
    bar->RefreshCoords(point, true, &other);
    EXPECT_EQ(bar->GetText(false), relative);
    // COORDS 2 asks for relative values, but without a second point the absolute ones are shown.
    bar->RefreshCoords(point, true, nullptr);
    EXPECT_EQ(bar->GetText(false), absolute);
    // With COORDS 1 the second point is passed but ignored.
    host.setCOORDS(1);
    bar->RefreshCoords(point, true, &other);
    EXPECT_EQ(bar->GetText(false), absolute);
}

TEST_F(StatusBarTest, ProgressReplacesTheCoordinatesUntilItStops)
{
    QProgressBar* progress = bar->findChild<QProgressBar*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isHidden());
    bar->StartProgressor(CTqString(L"Loading"));
    EXPECT_FALSE(progress->isHidden());
    EXPECT_TRUE(label("right_label")->isHidden());
    EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("Loading"));
    bar->MeterProgress(66.9);
    // The fraction is cut off, not rounded: 66.9 gives 66, where rounding would give 67.
    EXPECT_EQ(progress->value(), 66);
    bar->StopProgressor();
    EXPECT_TRUE(progress->isHidden());
    EXPECT_FALSE(label("right_label")->isHidden());
    // The old coordinates do not come back; a single space stands there until the next refresh.
    EXPECT_EQ(bar->GetText(false).toQString(), QStringLiteral(" "));
}

TEST_F(StatusBarTest, DebugmodeBit28FreezesTheBarUntilTheBitIsClear)
{
    host.setDEBUGMODE(1 << 28);
    // The bit alone does not freeze anything, so this text still gets through. The freeze begins
    // when the progress meter starts.
    bar->SetText(CTqString(L"before"), true);
    bar->StartProgressor(CTqString(L"Loading"));
    EXPECT_TRUE(bar->IsFrozen());
    EXPECT_TRUE(bar->findChild<QProgressBar*>()->isHidden());
    bar->SetText(CTqString(L"during"), true);
    bar->SetText(CTqString(L"1, 2"), false);
    drawing()->setORTHOMODE(true);
    bar->UpdateButtons(document.get());
    // Neither "Loading" nor "during" replaced the text, so the freeze already covers the start
    // that caused it.
    EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("before"));
    EXPECT_TRUE(bar->GetText(false).empty());
    EXPECT_FALSE(button("ORTHO")->isChecked());
    // Still set when the operation ends: the bar stays frozen.
    bar->StopProgressor();
    EXPECT_TRUE(bar->IsFrozen());

    // Cleared: the end of the next operation brings the bar back.
    host.setDEBUGMODE(0);
    bar->StopProgressor();
    EXPECT_FALSE(bar->IsFrozen());
    bar->UpdateButtons(document.get());
    EXPECT_TRUE(button("ORTHO")->isChecked());

    host.setDEBUGMODE(1 << 28);
    bar->StartProgressor(CTqString(L""));
    host.setDEBUGMODE(0);
    // A start examines the bit again as well, so a frozen bar recovers here without a stop in
    // between.
    bar->StartProgressor(CTqString(L"again"));
    EXPECT_FALSE(bar->IsFrozen());
    EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("again"));
}

TEST_F(StatusBarTest, ContextMenusOfferWhatTheStateAllows)
{
    // Builds the menu for a widget and writes its entries in one line, with + for enabled and -
    // for disabled. Separators are skipped, and the caller owns the menu.
    auto enabled = [&](const char* widget)
    {
        QWidget* w = bar->findChild<QWidget*>(QLatin1String(widget));
        std::unique_ptr<CTqMenu> menu(bar->CreateContextMenu(w));
        QStringList entries;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text() + (action->isEnabled() ? "+" : "-");
        return entries.join(QLatin1Char(' '));
    };
    host.setSNAPTYPE(0);
    {
        const QSignalBlocker blocker(button("SNAP"));
        button("SNAP")->setChecked(true);
    }
    // Snap is on with type 0, so "Grid Snap On" is the current state and is disabled, while the
    // other type and "Off" can be chosen.
    EXPECT_EQ(enabled("SNAP"), "Grid Snap On- Polar Snap On+ Off+ Settings...+");
    EXPECT_EQ(enabled("GRID"), "On+ Off- Settings...+");
    EXPECT_EQ(enabled("ORTHO"), "On+ Off- Settings...-");
    EXPECT_EQ(enabled("Sheet"), "Display Sheet and Model Tabs+");
    host.setCOORDS(0);
    // With the display off, none of the three modes can be chosen. With 2, only the current one,
    // "Relative", is disabled.
    EXPECT_EQ(enabled("right_label"), "Relative- Absolute- Off-");
    host.setCOORDS(2);
    EXPECT_EQ(enabled("right_label"), "Relative- Absolute+ Off+");
}

TEST_F(StatusBarTest, ContextMenuEntriesToggleSetOrSend)
{
    // The menu is destroyed when the lambda returns, so the action's work has to be done by then.
    // A failed assertion leaves only the lambda, not the test.
    auto trigger = [&](const char* widget, const char* text)
    {
        QWidget* w = bar->findChild<QWidget*>(QLatin1String(widget));
        std::unique_ptr<CTqMenu> menu(bar->CreateContextMenu(w));
        QAction* action = entry(menu.get(), QLatin1String(text));
        ASSERT_NE(action, nullptr) << text;
        action->trigger();
    };
    // "Grid Snap On" with snap off: snap goes on first, then the snap type.
    host.setSNAPTYPE(1);
    trigger("SNAP", "Grid Snap On");
    EXPECT_TRUE(drawing()->getSNAPMODE());
    EXPECT_EQ(host.getSNAPTYPE(), 0);
    EXPECT_EQ(services.events, QStringList({"write:&lt;Snap On&gt;"}));
    // "Off" with snap on: one toggle.
    services.events.clear();
    trigger("SNAP", "Off");
    EXPECT_FALSE(drawing()->getSNAPMODE());
    EXPECT_EQ(services.events, QStringList({"write:&lt;Snap Off&gt;"}));

    trigger("GRID", "On");
    EXPECT_TRUE(drawing()->getGRIDMODE());
    trigger("SNAP", "Settings...");
    trigger("LWT", "Settings...");
    trigger("ETRACK", "Settings...");
    // The two drafting pages differ only in their number, while lineweight has a command of its
    // own. These macros end in a space, unlike the one sent by the ESNAP button.
    EXPECT_EQ(bar->sent, QStringList({"macro:^P'_+DRAFTINGOPTIONS 0 ", "macro:^P'_LINEWEIGHT ",
                                      "macro:^P'_+DRAFTINGOPTIONS 4 "}));
    host.setCOORDS(1);
    trigger("right_label", "Off");
    EXPECT_EQ(host.getCOORDS(), 0);
}

TEST_F(StatusBarTest, LayoutButtonsActivateModelOrTheLastSheet)
{
    bar->ShowLayoutButtons(true);
    EXPECT_TRUE(button("MODEL")->isHidden());
    EXPECT_FALSE(button("Model")->parentWidget()->isHidden());
    EXPECT_TRUE(button("Model")->isChecked());
    EXPECT_FALSE(button("Sheet")->isChecked());
    // The tooltip names the sheet that a press would activate, here the drawing's only layout. The
    // menu below lists sheets only, without Model.
    EXPECT_EQ(button("Sheet")->toolTip(), QStringLiteral("Layout1"));
    QMenu* menu = button("Sheet")->menu();
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* action : menu->actions())
        names << action->text();
    EXPECT_EQ(names, QStringList({"Layout1"}));

    // The recorded command does not change the layout, so both presses work from the same drawing
    // state.
    press("Sheet");
    press("Model");
    EXPECT_EQ(bar->sent, QStringList({"cmd:^C|^C|_.SHEET_CONTROL|_ACTIVATE|Layout1 [ws,hidden]",
                                      "cmd:^C|^C|_.SHEET_CONTROL|_ACTIVATE|Model [ws,hidden]"}));

    // A menu entry keeps its menu alive while it sends.
    bar->sent.clear();
    // Turns null when the menu is deleted, so the test can detect that without touching freed
    // memory.
    QPointer<QMenu> kept(menu);
    // The handler runs from an action inside this menu. Deleting the menu during the call would
    // pull the action away beneath it, so the replacement has to wait for the next update.
    menu->actions().front()->trigger();
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(bar->sent.size(), 1);
    bar->UpdateLayoutsButtons();
    EXPECT_TRUE(kept.isNull());
}

TEST_F(StatusBarTest, HiddenContentWithoutDocumentsLayout)
{
    bar->SetText(CTqString(L"text"), true);
    bar->SetVisible(false);
    for (const char* name : {"SNAP", "ESNAP", "MODEL"})
        EXPECT_TRUE(button(name)->isHidden()) << name;
    EXPECT_TRUE(label("right_label")->isHidden());
    // The left label is emptied, where the right one is hidden.
    EXPECT_TRUE(label("left_label")->text().isEmpty());
    bar->SetVisible(true);
    EXPECT_FALSE(button("SNAP")->isHidden());
    // Showing the bar again restores the arrangement from before: the single MODEL button returns
    // and the Model and Sheet pair stays hidden.
    EXPECT_FALSE(button("MODEL")->isHidden());
    EXPECT_TRUE(button("Model")->parentWidget()->isHidden());
}

namespace
{
// The clock is handed over as a plain function pointer and can carry no state, so the time lives
// here, in seconds.
qint64 g_now = 1000;
qint64 testClock()
{
    return g_now;
}

// Counts starts and stops and keeps the reported percentages, so the meter can be tested without a
// widget.
class MeterBar : public CTqStatusBar
{
public:
    QList<double> reported;
    int starts = 0;
    int stops = 0;
    CTqString GetText(bool) const override { return CTqString(); }
    void SetText(const CTqString&, bool) override {}
    void StartProgressor(const CTqString&) override { ++starts; }
    void StopProgressor() override { ++stops; }
    void MeterProgress(double percent) override { reported << percent; }
};

// The meter reaches its status bar through the main frame in the services, so this frame only has
// to hand out the recording bar.
class MeterFrame : public CTqMainFrame
{
public:
    MeterBar bar;
    CTqStatusBar* GetStatusBar() override { return &bar; }
    QWidget* GetStatusBarWidget() override { return nullptr; }
};
} // namespace

TEST_F(StatusBarTest, ProgressMeterReportsWholePercentAfterTheFirstSecond)
{
    MeterFrame frame;
    services.frame = &frame;
    CTqProgressor meter(100);
    meter.SetClock(&testClock);

    g_now = 1000;
    meter.start(OdString(L"Reading"));
    // 300 steps are three times the limit, yet nothing is reported, because the clock still stands
    // at the second in which the meter started.
    for (int i = 0; i < 300; ++i)
        meter.meterProgress();
    EXPECT_TRUE(frame.bar.reported.isEmpty());

    // A new limit starts the count again: the 300 earlier steps do not matter, and three steps of
    // 3 give 33, 66 and 100, with fractions cut off.
    meter.setLimit(3);
    g_now = 1001;
    for (int i = 0; i < 3; ++i)
        meter.meterProgress();
    EXPECT_EQ(frame.bar.reported, QList<double>({33, 66, 100}));

    // A limit of 0 counts but reports nothing.
    frame.bar.reported.clear();
    meter.setLimit(0);
    meter.meterProgress();
    EXPECT_TRUE(frame.bar.reported.isEmpty());
    meter.stop();
    EXPECT_EQ(frame.bar.starts, 1);
    EXPECT_EQ(frame.bar.stops, 1);

    // Another thread's calls are dropped.
    meter.setLimit(1);
    std::thread worker(
        [&]
        {
            meter.start(OdString(L"elsewhere"));
            meter.meterProgress();
            meter.stop();
        });
    // The counters are plain members, so they may be read only after the worker has finished.
    worker.join();
    EXPECT_EQ(frame.bar.starts, 1);
    EXPECT_EQ(frame.bar.stops, 1);
    EXPECT_TRUE(frame.bar.reported.isEmpty());
    // The frame is local to this test, so the services must let go of it before it is destroyed;
    // TearDown runs later.
    services.frame = nullptr;
}
