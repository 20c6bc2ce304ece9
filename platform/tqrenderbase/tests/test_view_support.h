#pragma once
// A drawing shown by a display device of a fixed pixel size, with helpers that add
// entities, layers and blocks; shared by the view and display tests.

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>

#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

namespace viewtest
{

class Document : public CTqDocument
{
public:
    short GetTqNumber() const override { return 1; }
    CTqCommandContext* GetTqCommandContext() override { return nullptr; }
    CTqScriptEngine* GetTqScriptEngine() override { return nullptr; }
};

// A document that is also its own command context, idle at the command prompt, over
// the drawing it is given; for the tests that need the command context as well.
class IdleDocument : public CTqDocument, public CTqCommandContext
{
public:
    OdDbDatabasePtr drawing;

    short GetTqNumber() const override { return 1; }
    CTqCommandContext* GetTqCommandContext() override { return this; }
    CTqScriptEngine* GetTqScriptEngine() override { return nullptr; }

    OdEdUserIO* userIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return drawing.get(); }
    CTqDocument* GetTqDocument() override { return this; }
    const CTqDocument* GetTqDocument() const override { return this; }
    CTqString GetActiveCommandName() const override { return CTqString(L""); }
    CTqString GetTopGroupName() const override { return CTqString(L""); }
    void SetTopGroupName(const CTqString&) override {}
    bool IsQuiescent() const override { return true; }
    bool IsSetVarActive() const override { return false; }
    bool IsCommandActive() const override { return false; }
    bool IsLISPActive() const override { return false; }
    bool IsTransparentCommandActive() const override { return false; }
    bool IsScriptActive() const override { return false; }
    bool IsMultipleActive() const override { return false; }
    unsigned GetCommandStackDepth() const override { return 0; }
    const CTqCommandToken* GetActiveCommandToken() const override { return nullptr; }
    const CTqCommandToken* GetCommandToken(unsigned) const override { return nullptr; }
    int GetInitdia() const override { return 0; }
    void SetExpressionToExecute(const OdResBufPtr&) override {}
    void PushToken(const CTqCommandToken&) override {}
    void PopToken() override {}
};

class ShownDrawing : public ::testing::Test
{
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override
    {
        odInitialize(nullptr);
        drawing = OdDbDatabase::createObject();
        drawing->initialize();
        device = CTqDisplayDeviceImpl::Create(&document, drawing.get());
        device->SetDeviceRect(QPoint(0, kHeight), QPoint(kWidth, 0));
        device->ShowLayout(drawing->currentLayoutId());
    }
    void TearDown() override
    {
        device.release();
        drawing.release();
        odUninitialize();
    }

    CTqView* View() { return device->GetActiveView(); }

    // Looks at the world rectangle centred on center, field width 200 x 100 units
    // on 200 x 100 pixels: one unit per pixel.
    void LookAt(const OdGePoint3d& center, double fieldWidth = kWidth)
    {
        View()->SetView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis, fieldWidth,
                        fieldWidth * kHeight / kWidth);
    }

    OdDbObjectId Append(OdDbEntity* entity, OdDbObjectId owner = OdDbObjectId())
    {
        OdDbObjectPtr block =
            (owner.isNull() ? drawing->getModelSpaceId() : owner).safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(entity);
    }
    OdDbObjectId Line(const OdGePoint3d& from, const OdGePoint3d& to,
                      OdDbObjectId owner = OdDbObjectId())
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        return Append(line.get(), owner);
    }
    OdDbObjectId Circle(const OdGePoint3d& center, double radius)
    {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(center);
        circle->setRadius(radius);
        return Append(circle.get());
    }
    OdDbObjectId Point(const OdGePoint3d& at)
    {
        OdDbPointPtr point = OdDbPoint::createObject();
        point->setPosition(at);
        return Append(point.get());
    }
    OdDbObjectId Layer(const wchar_t* name, OdInt16 color, bool off = false, bool frozen = false,
                       bool locked = false)
    {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(name);
        layer->setColorIndex(color);
        layer->setIsOff(off);
        layer->setIsFrozen(frozen);
        layer->setIsLocked(locked);
        OdDbObjectPtr table = drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        return static_cast<OdDbSymbolTable*>(table.get())->add(layer.get());
    }
    void PutOnLayer(const OdDbObjectId& entity, const OdDbObjectId& layer)
    {
        OdDbEntity::cast(entity.safeOpenObject(OdDb::kForWrite).get())->setLayer(layer);
    }
    void SetColor(const OdDbObjectId& entity, OdUInt16 index)
    {
        OdDbEntity::cast(entity.safeOpenObject(OdDb::kForWrite).get())->setColorIndex(index);
    }
    OdDbObjectId Block(const wchar_t* name)
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(name);
        OdDbObjectPtr table = drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId id = static_cast<OdDbSymbolTable*>(table.get())->add(block.get());
        if (block->blockBeginId().isNull())
        {
            OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
            block->setBlockBeginId(drawing->addOdDbObject(begin.get(), id));
        }
        return id;
    }
    OdDbObjectId Insert(const OdDbObjectId& block, const OdGePoint3d& at)
    {
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        reference->setPosition(at);
        return Append(reference.get());
    }

    Document document;
    OdDbDatabasePtr drawing;
    CTqDisplayDeviceImplPtr device;
};

} // namespace viewtest
