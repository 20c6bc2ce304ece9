#pragma once
// A document with a drawing for the prompt tests, and answers queued on the
// scripted parser before a prompt starts, one per wait.

#include "InputTestSupport.h"

#include "documents/TqDatabaseImpl.h"

#include "../../platform/tqrenderbase/tests/SheetViewports.h"

#include <OdRoot/OdInitialize.h>

#include <initializer_list>

namespace inputtest
{

class PromptTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        odInitialize(nullptr);
        database = CTqDatabaseImpl::createObject();
        database->initialize();
        document->AttachDatabase(database);
    }
    void TearDown() override
    {
        document->DetachDatabase();
        database = CTqDatabaseImplPtr();
        odUninitialize();
        InputTest::TearDown();
    }

    // Each answer is what the parser makes of one queued token.
    void Answer(std::initializer_list<OdResBufPtr> answers)
    {
        for (const OdResBufPtr& answer : answers)
            parser->Queue([answer] { return answer; });
    }
    static OdResBufPtr Text(const wchar_t* text) { return OdResBuf::newRb(5005, OdString(text)); }
    static OdResBufPtr Real(double value) { return OdResBuf::newRb(5001, value); }
    static OdResBufPtr Point(double x, double y, double z = 0)
    {
        return OdResBuf::newRb(5009, OdGePoint3d(x, y, z));
    }
    static OdResBufPtr Code(int code) { return OdResBuf::newRb(code); }

    // Everything written to the command line, joined.
    QString Written() const
    {
        QString all;
        for (const QString& line : services.written)
            all += line;
        return all;
    }
    bool WroteMessage(const char* message) const
    {
        return Written().contains(QString::fromUtf8(message));
    }

    CTqDatabaseImplPtr database;
};

} // namespace inputtest
