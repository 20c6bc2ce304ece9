// The per-drawing variables worked out from the document that shows the drawing:
// the command state (CMDACTIVE, CMDNAMES, PREVCMD), the version the drawing was read
// with, DIASTAT's end of the repeat mode, HPTRANSPARENCY kept in the drawing's
// variable dictionary, and the CAD library's USERS1..5 and BINDTYPE.

#include "DocumentsTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqExecutionContext.h>

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryVar.h>

#include <QApplication>
#include <QDialog>

namespace
{
using namespace documentstest;

// The fixture makes a new document through the manager and keeps plain pointers to it and to its
// drawing, so neither may be used once the base teardown has run. The tests change one side, such
// as command tokens, file data, the current transparency or a dictionary entry, and read the
// result back through the drawing's getters. Command tokens stay on the document until popped, so
// a test has to pop what it pushed before it expects an idle value again.
class ComputedDrawingVariables : public DocInitFixture
{
protected:
    void SetUp() override
    {
        DocInitFixture::SetUp();
        document = dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
        ASSERT_NE(document, nullptr);
        drawing = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
        ASSERT_NE(drawing, nullptr);
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its tokens behind; they are popped before
        // the base fixture takes the document down.
        while (!document->IsQuiescent())
            document->PopToken();
        DocInitFixture::TearDown();
    }

    void push(const wchar_t* text)
    {
        document->PushToken(CTqCommandToken(CTqString(text), nullptr));
    }

    // The drawing's variable dictionary, made as the CAD library keeps it.
    OdDbDictionaryPtr variableDictionary()
    {
        OdDbDictionaryPtr named = OdDbDictionary::cast(
            drawing->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
        const OdString key(L"AcDbVariableDictionary");
        // An existing dictionary is reused with its entries. A new one is added only when the key
        // is missing, as after a test has removed it, because getAt below needs the key to be
        // there.
        if (!named->has(key))
            named->setAt(key, OdDbDictionary::createObject().get());
        return OdDbDictionary::cast(named->getAt(key, OdDb::kForWrite).get());
    }

    CTqDocumentImpl* document = nullptr;
    CTqDatabaseImpl* drawing = nullptr;
};

TEST_F(ComputedDrawingVariables, CommandStateBits)
{
    EXPECT_EQ(drawing->getCMDACTIVE(), 0);
    EXPECT_TRUE(drawing->getCMDNAMES().isEmpty());

    push(L"LINE");
    EXPECT_EQ(drawing->getCMDACTIVE(), 1);
    EXPECT_EQ(OdString(drawing->getCMDNAMES()), OdString(L"LINE"));

    // The second token nests on LINE, so bit 2 joins bit 1 and the value is 3. The names run from
    // the outermost command inwards with no separator added; the apostrophe belongs to the token's
    // own text.
    push(L"'LINE");
    EXPECT_EQ(drawing->getCMDACTIVE(), 1 | 2);
    EXPECT_EQ(OdString(drawing->getCMDNAMES()), OdString(L"LINE'LINE"));
    // Both tokens go, so that the LISP token below stands alone and its values 0 and 32 are not
    // mixed with command bits.
    document->PopToken();
    document->PopToken();

    // LISP counts only while the active execution context runs a command.
    push(L"(princ)");
    EXPECT_EQ(drawing->getCMDACTIVE(), 0);
    CTqExecutionContext context;
    CTqExecutionContext* active = CTqExecutionContext::GetActiveTqExecutionContext();
    ASSERT_NE(active, nullptr);
    const CTqExecutionContext::ExecutionMode before = active->GetExecutionMode();
    // The mode is set on the context reported as active, not on the local object by assumption,
    // since the active one decides the result.
    active->SetExecutionMode(CTqExecutionContext::kCommand);
    EXPECT_EQ(drawing->getCMDACTIVE(), 32);
    // The former mode is put back so that kCommand does not stay on a context that outlives this
    // test.
    active->SetExecutionMode(before);
    document->PopToken();
}

TEST_F(ComputedDrawingVariables, AModalDialogSetsItsBitAlsoWhenIdle)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    // Pending events are handled first so that the dialog is really up; the assertion below then
    // separates a dialog Qt does not hold as modal from a wrong getter result.
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(drawing->getCMDACTIVE(), 8);
    push(L"LINE");
    EXPECT_EQ(drawing->getCMDACTIVE(), 1 | 8);
    document->PopToken();
    dialog.hide();
}

TEST_F(ComputedDrawingVariables, WithoutADocumentTheCommandValuesAreEmpty)
{
    OdDbDatabasePtr loose = host.createDatabase(true);
    auto* other = dynamic_cast<CTqDatabaseImpl*>(loose.get());
    ASSERT_NE(other, nullptr);
    // A command runs in the fixture's document meanwhile. A getter that asked that document
    // instead of the drawing's own would give 1 and LINE here.
    push(L"LINE");
    EXPECT_EQ(other->getCMDACTIVE(), 0);
    EXPECT_TRUE(other->getCMDNAMES().isEmpty());
    EXPECT_TRUE(other->getPREVCMD().isEmpty());
    EXPECT_EQ(other->getOPENFORMATVERSION(), 0);
    document->PopToken();
}

TEST_F(ComputedDrawingVariables, OpenFormatVersionIsTheVersionTheDrawingWasReadWith)
{
    CTqFileData* data = drawing->GetFileData();
    ASSERT_NE(data, nullptr);
    data->SetFileType(CTqFileData::kDWG);
    data->SetDwgVersion(27);
    EXPECT_EQ(drawing->getOPENFORMATVERSION(), 27);
    // The file type picks which version is reported: after this switch the 27 set above no longer
    // shows, and the result is 14.
    data->SetFileType(CTqFileData::kQVX);
    data->SetQvxVersion(CTqFileData::kQvxVersion14);
    EXPECT_EQ(drawing->getOPENFORMATVERSION(), 14);
}

TEST_F(ComputedDrawingVariables, DiastatZeroEndsTheRepeatMode)
{
    document->SetMultipleActive(true);
    // Both values are accepted, but 1 leaves the repeat mode on, so the change seen further down
    // comes from the 0 alone.
    EXPECT_TRUE(drawing->setDIASTAT(1));
    EXPECT_TRUE(document->IsMultipleActive());
    EXPECT_TRUE(drawing->setDIASTAT(0));
    EXPECT_FALSE(document->IsMultipleActive());
    EXPECT_EQ(drawing->getDIASTAT(), 0);
}

TEST_F(ComputedDrawingVariables, HatchTransparencyWithoutAnEntryFollowsTheCurrentTransparency)
{
    EXPECT_EQ(OdString(drawing->getHPTRANSPARENCY()), OdString(L"ByLayer"));
    // The top byte selects the kind: 0 is ByLayer whatever the lower bytes hold, 1 is ByBlock, 2
    // takes the low byte as opacity, and 3 gives an empty text. The percentage is the opacity
    // turned round: 0x7F is 127 of 255, about 50 percent opaque, hence "50", while 0xFF gives "0"
    // and 0x00 gives "100".
    const struct
    {
        OdInt32 transparency;
        const wchar_t* text;
    } cases[] = {
        {0, L"ByLayer"},    {0x00FFFFFF, L"ByLayer"}, {0x01000000, L"ByBlock"}, {0x0200007F, L"50"},
        {0x020000FF, L"0"}, {0x02000000, L"100"},     {0x03000010, L""},
    };
    for (const auto& c : cases)
    {
        drawing->setCETRANSPARENCY(c.transparency);
        EXPECT_EQ(OdString(drawing->getHPTRANSPARENCY()), OdString(c.text)) << c.transparency;
    }
}

TEST_F(ComputedDrawingVariables, HatchTransparencyIsKeptInTheVariableDictionary)
{
    // A drawing has the variable dictionary from the start; without one (taken out
    // here) a value changes nothing and is still taken.
    OdDbDictionaryPtr named = OdDbDictionary::cast(
        drawing->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
    ASSERT_TRUE(named->has(OdString(L"AcDbVariableDictionary")));
    named->remove(OdString(L"AcDbVariableDictionary"));
    // Letting go of the pointer ends the write access to the named objects dictionary before the
    // drawing's own accessors run.
    named.release();
    EXPECT_TRUE(drawing->setHPTRANSPARENCY(OdString(L"50")));
    EXPECT_EQ(OdString(drawing->getHPTRANSPARENCY()), OdString(L"ByLayer"));

    OdDbDictionaryPtr variables = variableDictionary();
    // A dot removes the entry; with none stored yet it still succeeds and creates nothing.
    EXPECT_TRUE(drawing->setHPTRANSPARENCY(OdString(L".")));
    EXPECT_FALSE(variables->has(OdString(L"HPTRANSPARENCY")));

    EXPECT_TRUE(drawing->setHPTRANSPARENCY(OdString(L"50")));
    EXPECT_EQ(OdString(drawing->getHPTRANSPARENCY()), OdString(L"50"));
    EXPECT_TRUE(drawing->setHPTRANSPARENCY(OdString(L"ByBlock")));
    EXPECT_EQ(OdString(drawing->getHPTRANSPARENCY()), OdString(L"ByBlock"));
    // The id is taken while the entry exists, so that the check below can tell an erased object
    // from one merely unlinked.
    const OdDbObjectId entry = variables->getAt(OdString(L"HPTRANSPARENCY"));

    // An empty text is accepted but keeps the stored ByBlock, unlike the dot.
    EXPECT_TRUE(drawing->setHPTRANSPARENCY(OdString()));
    EXPECT_EQ(OdString(drawing->getHPTRANSPARENCY()), OdString(L"ByBlock"));

    EXPECT_TRUE(drawing->setHPTRANSPARENCY(OdString(L".")));
    EXPECT_FALSE(variables->has(OdString(L"HPTRANSPARENCY")));
    EXPECT_TRUE(entry.isErased());
    EXPECT_EQ(OdString(drawing->getHPTRANSPARENCY()), OdString(L"ByLayer"));
}

TEST_F(ComputedDrawingVariables, UserTextsAndBindTypeAreTheLibrarysOwn)
{
    EXPECT_TRUE(drawing->setUSERS3(OdString(L"kept")));
    EXPECT_EQ(OdString(drawing->getUSERS3()), OdString(L"kept"));
    // The typed accessors and the library's by-name entries are one value.
    EXPECT_EQ(drawing->getSysVar(OdString(L"USERS3"))->getString(), OdString(L"kept"));
    // This goes the other way from USERS3: written by name, read through the typed getter.
    drawing->setSysVar(OdString(L"USERS5"), OdResBuf::newRb(5005, OdString(L"by name")).get());
    EXPECT_EQ(OdString(drawing->getUSERS5()), OdString(L"by name"));
    EXPECT_TRUE(drawing->setBINDTYPE(1));
    EXPECT_EQ(drawing->getBINDTYPE(), 1);
    EXPECT_EQ(drawing->getSysVar(OdString(L"BINDTYPE"))->getInt16(), 1);
}

} // namespace
