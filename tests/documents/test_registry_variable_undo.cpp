// Undo and redo of the CAD library's registry variables, which the host services
// keep like the application-wide ones: a change recorded in the active drawing is
// taken back by its undo and made again by its redo, for every value type.

#include "DocumentsTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <functional>

namespace
{
using namespace documentstest;

class RegistryVariableUndo : public DocInitFixture
{
protected:
    void SetUp() override
    {
        DocInitFixture::SetUp();
        auto* document = dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
        ASSERT_NE(document, nullptr);
        drawing = document->GetDatabase();
        ASSERT_NE(drawing, nullptr);
    }

    // Runs the change as one undo step of the drawing.
    void step(const std::function<void()>& change)
    {
        drawing->startUndoRecord();
        change();
    }

    OdDbDatabase* drawing = nullptr;
};

TEST_F(RegistryVariableUndo, UndoRestoresAndRedoReappliesEachKind)
{
    host.setPICKBOX(3);
    host.setFILEDIA(true);
    host.setLWDEFAULT(OdDb::kLnWt025);
    host.setLWDISPSCALE(0.5);
    host.setFONTALT(OdString(L"simplex.shx"));
    host.setOSMODE(4);
    drawing->clearUndo();

    step([&] { host.setPICKBOX(10); });
    step([&] { host.setFILEDIA(false); });
    step([&] { host.setLWDEFAULT(OdDb::kLnWt050); });
    step([&] { host.setLWDISPSCALE(0.8); });
    step([&] { host.setFONTALT(OdString(L"txt.shx")); });
    step([&] { host.setOSMODE(37); });

    for (int i = 0; i < 6; ++i)
        drawing->undo();
    EXPECT_EQ(host.getPICKBOX(), 3);
    EXPECT_TRUE(host.getFILEDIA());
    EXPECT_EQ(host.getLWDEFAULT(), OdDb::kLnWt025);
    EXPECT_DOUBLE_EQ(host.getLWDISPSCALE(), 0.5);
    EXPECT_EQ(host.getFONTALT(), OdString(L"simplex.shx"));
    EXPECT_EQ(host.getOSMODE(), 4);

    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(drawing->hasRedo()) << i;
        drawing->redo();
    }
    EXPECT_EQ(host.getPICKBOX(), 10);
    EXPECT_FALSE(host.getFILEDIA());
    EXPECT_EQ(host.getLWDEFAULT(), OdDb::kLnWt050);
    EXPECT_DOUBLE_EQ(host.getLWDISPSCALE(), 0.8);
    EXPECT_EQ(host.getFONTALT(), OdString(L"txt.shx"));
    EXPECT_EQ(host.getOSMODE(), 37);
}

} // namespace
