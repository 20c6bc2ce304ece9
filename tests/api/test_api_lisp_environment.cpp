// The LISP functions of the environment, files, file names, preferences, printers,
// viewports and the pick-first set reach the document's interface object.

#include "LispBridgeTestSupport.h"

#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewTableRecord.h>

#include <QFile>

namespace
{
using lispbridgetest::LispBridgeFixture;
using ApiLispEnvironmentNodes = std::vector<std::string>;

class LispEnvironmentTest : public LispBridgeFixture
{
protected:
    documentstest::MemoryProfiles profiles;
};

TEST_F(LispEnvironmentTest, FunctionsAnswerThroughTheInterface)
{
    {
        OdDbObjectPtr table = drawing->getViewTableId().safeOpenObject(OdDb::kForWrite);
        OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
        record->setName(L"TQ_LV");
        OdDbSymbolTable::cast(table.get())->add(record.get());
    }
    const QString file = writeBytes(QStringLiteral("lisp.txt"), "12345");
    services.found.insert(file, file);
    const std::wstring quoted = L"\"" + file.toStdWString() + L"\"";
    struct Case
    {
        std::wstring expression;
        ApiLispEnvironmentNodes value;
    };
    const Case cases[] = {
        {L"(vl-filename-base \"archive.tar.gz\")", {"5005:archive.tar"}},
        {L"(vl-filename-extension \"archive.tar.gz\")", {"5005:.gz"}},
        {L"(vl-filename-directory \"C:file\")", {"5005:C:/"}},
        {L"(setenv \"TQ_LISP_ENV_TEST\" \"on\")", {"5005:on"}},
        {L"(getenv \"TQ_LISP_ENV_TEST\")", {"5005:on"}},
        {L"(getenv \"TQ_LISP_ENV_NOT_SET\")", {"5019"}},
        {L"(vl-file-size " + quoted + L")", {"5003:5"}},
        {L"(vl-file-size \"nowhere.txt\")", {"5019"}},
        {L"(vl-file-directory-p " + quoted + L")", {"5019"}},
        {L"(getprinterlist)", {"5016", "5005:None", "5017"}},
        {L"(setactvport " + std::to_wstring(document->GetTqNumber()) + L" 0)", {"5021"}},
        {L"(cadr (getactvport))", {"5003:2"}},
        {L"(ssgetfirst)", {"5016", "5019", "5019", "5017"}},
        {L"(add_support_path \"/tq/lisp/support\")", {"5021"}},
        {L"(setview (tblsearch \"VIEW\" \"TQ_LV\") -1)", {"5021"}},
        {L"(setview (list (cons 0 \"VIEW\") (cons 2 \"TQ_LV\")) -1)", {"5019"}},
    };
    services.profiles = &profiles;
    profiles.UseNewProfile();
    for (const Case& c : cases)
    {
        const std::wstring text = L"(setq r " + c.expression + L")";
        ASSERT_EQ(evaluate(text.c_str()), 5100) << CTqString(c.expression).ansi_str();
        EXPECT_EQ(symbol(L"r"), c.value) << CTqString(c.expression).ansi_str();
    }
    services.profiles = nullptr;
    qunsetenv("TQ_LISP_ENV_TEST");
}

} // namespace
