// The menu-macro parser against a real document and drawing: which command lines a
// macro sends, what stays queued, the control sequences and their variables, "$M="
// DIESEL texts and "$P" cursor menus.

#include "../documents/DocumentsTestSupport.h"

#include "commands/TqExecutionContextImpl.h"
#include "commands/TqMacroParser.h"
#include "commands/TqSendCommand.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuItemImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqExecutionContext.h>

#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <functional>

using namespace documentstest;

namespace
{

class MacroCommand : public OdEdCommand
{
public:
    OdString name;
    std::function<void()> body;
    int runs = 0;

    const OdString groupName() const override { return L"MACROTESTS"; }
    const OdString globalName() const override { return name; }
    const OdString localName() const override { return name; }
    void execute(OdEdCommandContext*) override
    {
        ++runs;
        if (body)
            body();
    }
};

// Records every command line the macro sends.
class RecordingMacroParser : public CTqMacroParser
{
public:
    RecordingMacroParser(CTqDocument* document, const OdResBufPtr& input, QStringList& lines)
        : CTqMacroParser(document, input), m_lines(lines)
    {
    }
    void OnCommand(const OdResBufPtr& token, OdResBufPtr& result) override
    {
        m_lines << CTqString(token->getString()).toQString();
        CTqMacroParser::OnCommand(token, result);
    }

private:
    QStringList& m_lines;
};

class MacroParserTest : public CreatedDocumentFixture
{
protected:
    void SetUp() override
    {
        CreatedDocumentFixture::SetUp();
        host.setMENUECHO(0);
        GetTqUIImpl()->RemoveAllGroups();
    }
    void TearDown() override
    {
        GetTqUIImpl()->RemoveAllGroups();
        odedRegCmds()->removeGroup(L"MACROTESTS");
        host.setMENUECHO(0);
        CreatedDocumentFixture::TearDown();
    }

    MacroCommand* add(const wchar_t* name, std::function<void()> body = {})
    {
        OdSmartPtr<MacroCommand> command = OdRxObjectImpl<MacroCommand>::createObject();
        command->name = name;
        command->body = std::move(body);
        odedRegCmds()->addCommand(command.get());
        m_commands.push_back(command);
        return command.get();
    }

    // Runs the macro as TqSendCommand does, recording the command lines it sends.
    OdResBufPtr run(const wchar_t* macro, CTqDocument* target)
    {
        CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext();
        if (context == nullptr)
        {
            static CTqExecutionContextImpl s_context;
            context = &s_context;
        }
        auto* parser =
            new RecordingMacroParser(target, OdResBuf::newRb(1000, OdString(macro)), lines);
        parser->SetIgnoreMacroSymbols(false);
        return context->Run(parser);
    }
    OdResBufPtr run(const wchar_t* macro) { return run(macro, document.get()); }

    OdResBufPtr send(const wchar_t* macro)
    {
        const CTqSystemServices::CTqExpressionParserData settings;
        return TqSendCommand(false, document.get(), &settings, 1000, macro, 5000);
    }

    CTqDatabase* drawing() const { return dynamic_cast<CTqDatabase*>(document->GetDatabase()); }
    QString queued() const { return document->GetExecutionString().toQString(); }

    static int code(const OdResBufPtr& result) { return result.isNull() ? 0 : result->restype(); }

    QStringList lines;
    std::vector<OdSmartPtr<MacroCommand>> m_commands;
};

} // namespace

TEST_F(MacroParserTest, CommandLinesTheMacroSends)
{
    MacroCommand* test = add(L"MTEST");
    struct Case
    {
        const wchar_t* macro;
        QStringList sent;
        const char* queued;
        int runs;
    } cases[] = {
        {L"^C^CMTEST ", {"MTEST "}, "", 1},
        // The ";" is the Enter that ends the line.
        {L"MTEST;", {"MTEST\n"}, "", 1},
        {L"MTEST^M", {"MTEST\n"}, "", 1},
        // The text at the end of the macro is ended by a blank, unless "^Z" ends it.
        {L"^C^CMTEST", {"MTEST "}, "", 1},
        {L"MTEST^Z", {}, "", 0},
        // "$M=" is evaluated before the text is cut; "$m=" is plain text.
        {L"$M=$(if,$(=,1,1),MTEST ,OTHER )", {"MTEST "}, "", 1},
        {L"$m=$(+,1,2) ", {"$m=$(+,1,2) "}, "", 0},
    };
    for (const Case& c : cases)
    {
        lines.clear();
        document->GetExecutionString() = CTqString(L"");
        test->runs = 0;
        run(c.macro);
        const QString macro = QString::fromWCharArray(c.macro);
        EXPECT_EQ(lines, c.sent) << macro.toStdString();
        EXPECT_EQ(queued(), QString::fromUtf8(c.queued)) << macro.toStdString();
        EXPECT_EQ(test->runs, c.runs) << macro.toStdString();
    }
}

TEST_F(MacroParserTest, ALastTokenWithoutTerminatorWaitsForTheUser)
{
    MacroCommand* test = add(L"MTEST");
    TqSendCommand(false, document.get(), nullptr, 5005, L"^C", 5005, L"MT", 5005, L"EST", 5000);
    EXPECT_EQ(queued(), QStringLiteral("MTEST"));
    EXPECT_EQ(test->runs, 0);
}

TEST_F(MacroParserTest, WithoutADocumentTheTextIsAssembled)
{
    run(L"AB CD;EF", nullptr);
    EXPECT_EQ(lines, QStringList({"AB ", "CD\n", "EF "}));
}

TEST_F(MacroParserTest, CancelsEndTheirCallAndACancelledCommandDropsTheRest)
{
    document->GetExecutionString() = CTqString(L"half");
    services.output.clear();
    EXPECT_EQ(code(send(L"^C")), -5002);
    EXPECT_EQ(queued(), QString());
    // A line feed only while no command runs.
    EXPECT_EQ(services.output, QStringLiteral("\n"));

    MacroCommand* cancelling = add(L"MCANCEL", [] { throw OdEdCancel(); });
    MacroCommand* after = add(L"MAFTER");
    EXPECT_EQ(code(send(L"MCANCEL MAFTER ")), -5002);
    EXPECT_EQ(cancelling->runs, 1);
    EXPECT_EQ(after->runs, 0);
}

TEST_F(MacroParserTest, StarSetsMultipleModeBeforeTheCancels)
{
    EXPECT_FALSE(document->IsMultipleActive());
    send(L"*^C^C");
    EXPECT_TRUE(document->IsMultipleActive());
}

TEST_F(MacroParserTest, CtrlPLastsOnlyForTheMacro)
{
    short seen = -1;
    add(L"MECHO", [&] { seen = host.getMENUECHO(); });

    services.output.clear();
    send(L"^PMECHO ");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(host.getMENUECHO(), 0);
    // The command name is not echoed while the bit is set.
    EXPECT_FALSE(services.output.contains(QStringLiteral("MECHO")));
    services.output.clear();
    send(L"MECHO ");
    EXPECT_TRUE(services.output.contains(QStringLiteral("MECHO")));

    host.setMENUECHO(4);
    send(L"^PMECHO ");
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(host.getMENUECHO(), 4);

    // Bit 1 already set: echo of command names is off for every macro, and stays set.
    host.setMENUECHO(1);
    services.output.clear();
    send(L"MECHO ");
    EXPECT_FALSE(services.output.contains(QStringLiteral("MECHO")));
    EXPECT_EQ(host.getMENUECHO(), 1);
}

TEST_F(MacroParserTest, ControlSequencesToggleTheirVariables)
{
    CTqDatabase* db = drawing();
    ASSERT_NE(db, nullptr);
    db->setSNAPISOPAIR(2);
    send(L"^E");
    EXPECT_EQ(db->getSNAPISOPAIR(), 0);
    send(L"^e");
    EXPECT_EQ(db->getSNAPISOPAIR(), 1);

    const bool snap = db->getSNAPMODE();
    send(L"^B");
    EXPECT_EQ(db->getSNAPMODE(), !snap);
    const bool grid = db->getGRIDMODE();
    send(L"^G");
    EXPECT_EQ(db->getGRIDMODE(), !grid);
    const short detect = host.getUCSDETECT();
    send(L"^D");
    EXPECT_EQ(host.getUCSDETECT(), detect == 0 ? 1 : 0);
    const short tab = host.getTABMODE();
    send(L"^T");
    EXPECT_EQ(host.getTABMODE(), tab == 0 ? 1 : 0);
    // The control sequences go on to the next token in the same call.
    MacroCommand* test = add(L"MTEST");
    send(L"^B^GMTEST ");
    EXPECT_EQ(db->getSNAPMODE(), snap);
    EXPECT_EQ(test->runs, 1);
}

TEST_F(MacroParserTest, CtrlVCyclesTheTiledViewports)
{
    CTqDatabase* db = drawing();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
    const auto activeRecords = [db]
    {
        int count = 0;
        OdDbSymbolTablePtr table =
            OdDbSymbolTable::cast(db->getViewportTableId().safeOpenObject().get());
        for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
            count += CTqString(it->getRecord()->getName()).equalNoCase(CTqString(L"*ACTIVE"));
        return count;
    };
    const int existing = activeRecords();
    ASSERT_GE(existing, 1);

    // One tiled viewport: nothing to switch to.
    db->setCVPORT(2);
    send(L"^V");
    EXPECT_EQ(db->getCVPORT(), 2);

    OdDbSymbolTablePtr table =
        OdDbSymbolTable::cast(db->getViewportTableId().safeOpenObject(OdDb::kForWrite).get());
    for (int i = existing; i < 3; ++i)
    {
        // The table refuses a second record of a name through add; a drawing read from
        // a file has one "*Active" record per tiled viewport.
        OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
        record->setName(OdString(L"*Active"));
        table->attachRecordId(db->addOdDbObject(record.get(), table->objectId()));
    }
    table.release();
    ASSERT_EQ(activeRecords(), 3);

    const std::pair<short, short> cases[] = {{4, 2}, {2, 3}, {3, 4}, {1, 1}, {7, 7}};
    for (const auto& [before, after] : cases)
    {
        db->setCVPORT(before);
        send(L"^V");
        EXPECT_EQ(db->getCVPORT(), after) << before;
    }
}

TEST_F(MacroParserTest, TokensThatAreNotTextPassThrough)
{
    const OdGePoint3d point(1, 2, 3);
    OdResBufPtr result = TqSendCommand(false, document.get(), nullptr, 5009, &point, 5000);
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result->restype(), 5009);

    // Met behind queued text, the point ends the call and is handed on by the next one.
    result = TqSendCommand(false, document.get(), nullptr, 5005, L"MTEST", 5009, &point, 5000);
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result->restype(), 5009);
    EXPECT_EQ(queued(), QString());
}

TEST_F(MacroParserTest, TabAndBackspaceAnswerAsTokens)
{
    OdResBufPtr result = send(L"^I");
    ASSERT_EQ(code(result), 5005);
    EXPECT_EQ(CTqString(result->getString()).toQString(), QStringLiteral("\t"));

    result = send(L"AB^H");
    ASSERT_EQ(code(result), 5005);
    EXPECT_EQ(CTqString(result->getString()).toQString(), QString(QChar(8)));
    EXPECT_EQ(queued(), QStringLiteral("A"));
}

TEST_F(MacroParserTest, DollarMIsTracedWithMenuecho8)
{
    host.setMENUECHO(8);
    services.events.clear();
    send(L"$M=$(+,1,2)^Z");
    EXPECT_EQ(services.events,
              QStringList({"line:$M= input:", "line:$(+,1,2)^Z", "line:$M= output:3^Z"}));
    // Without the bit nothing is traced.
    host.setMENUECHO(0);
    services.events.clear();
    send(L"$M=$(+,1,2)^Z");
    EXPECT_TRUE(services.events.isEmpty());
}

TEST_F(MacroParserTest, DollarPChoosesTheCursorMenuByAlias)
{
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIGroupImpl* group =
        ui->AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"G")));
    ASSERT_NE(group, nullptr);
    auto* menu = new CTqUIMenuItemImpl(CTqUIMenuItemImpl::kMenuBar);
    group->GetMenusImpl()->Add(menu);
    group->AddAlias(CTqString(L"POP0"), menu);

    send(L"$P0=POP0 $P0=*");
    EXPECT_EQ(ui->GetMenuSectionItem(0), menu);
    // "$P1" reads as section 0 too; a section written as a number other than 0 is not
    // kept.
    send(L"$P 1=NOSUCH");
    EXPECT_EQ(ui->GetMenuSectionItem(0), menu);
    EXPECT_EQ(ui->GetMenuSectionItem(1), nullptr);
    send(L"$p0=NOSUCH");
    EXPECT_EQ(ui->GetMenuSectionItem(0), nullptr);
    send(L"$P0=G.POP0");
    EXPECT_EQ(ui->GetMenuSectionItem(0), menu);
    // The section forgets the item when its group goes.
    ui->RemoveAllGroups();
    EXPECT_EQ(ui->GetMenuSectionItem(0), nullptr);
}
