#pragma once
// A document with a drawing for the prompt tests, and answers queued on the
// scripted parser before a prompt starts, one per wait.

#include "InputTestSupport.h"

#include "documents/TqDatabaseImpl.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdRoot/OdInitialize.h>

#include <functional>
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

    // Makes the first sheet current with its own paper viewport and one
    // floating viewport, each shaped by `shape` before it is added, shows the
    // sheet on `device` and gives the floating viewport.
    OdDbObjectId ShowSheetWithFloatingViewport(
        CTqDisplayDeviceImpl* device,
        const std::function<void(OdDbViewport& sheet, OdDbViewport& window)>& shape)
    {
        OdDbObjectId layout;
        OdDbObjectId floating;
        {
            OdDbObjectPtr block = database->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
            auto* paper = static_cast<OdDbBlockTableRecord*>(block.get());
            layout = paper->getLayoutId();
            OdDbViewportPtr sheet = OdDbViewport::createObject();
            OdDbViewportPtr window = OdDbViewport::createObject();
            shape(*sheet, *window);
            paper->appendOdDbEntity(sheet.get());
            floating = paper->appendOdDbEntity(window.get());
        }
        database->setCurrentLayout(layout);
        device->ShowLayout(layout);
        return floating;
    }

    CTqDatabaseImplPtr database;
};

} // namespace inputtest
