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
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace viewtest
{

// Reads the DXF file into the drawing; false when there was nothing to read.
inline bool ReadDxfFile(OdDbDatabase* drawing, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return false;
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->rewind();
    oddbReadDxf(drawing, stream.get());
    return true;
}

// A device showing the drawing's current layout on width x height pixels.
inline OdSmartPtr<CTqDisplayDeviceImpl> ShowOnDevice(CTqDocument* document, OdDbDatabase* drawing,
                                                     int width, int height)
{
    OdSmartPtr<CTqDisplayDeviceImpl> device = CTqDisplayDeviceImpl::Create(document, drawing);
    device->SetDeviceRect(QPoint(0, height), QPoint(width, 0));
    device->ShowLayout(drawing->currentLayoutId());
    return device;
}

// Looks down on center over a field of width x height units.
inline void LookDownAt(CTqView* view, const OdGePoint3d& center, double width, double height)
{
    view->SetView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis, width, height);
}

// What the device shows, on width x height pixels.
inline QImage RenderImage(CTqDisplayDeviceImpl* device, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    device->RenderToImage(image);
    return image;
}

// Adds the entity to the block, model space when none is named.
inline OdDbObjectId AddEntity(OdDbDatabase* drawing, OdDbEntity* entity,
                              OdDbObjectId owner = OdDbObjectId())
{
    OdDbObjectPtr block =
        (owner.isNull() ? drawing->getModelSpaceId() : owner).safeOpenObject(OdDb::kForWrite);
    return static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(entity);
}
// A new entity of the class, given its properties by setUp, added to the block.
template <class Entity, class SetUp>
OdDbObjectId AddNew(OdDbDatabase* drawing, SetUp setUp, OdDbObjectId owner = OdDbObjectId())
{
    OdSmartPtr<Entity> entity = Entity::createObject();
    setUp(*entity);
    return AddEntity(drawing, entity.get(), owner);
}
inline OdDbObjectId AddLine(OdDbDatabase* drawing, const OdGePoint3d& from, const OdGePoint3d& to,
                            OdDbObjectId owner = OdDbObjectId())
{
    return AddNew<OdDbLine>(
        drawing,
        [&](OdDbLine& line)
        {
            line.setStartPoint(from);
            line.setEndPoint(to);
        },
        owner);
}
inline OdDbObjectId AddCircle(OdDbDatabase* drawing, const OdGePoint3d& center, double radius)
{
    return AddNew<OdDbCircle>(drawing,
                              [&](OdDbCircle& circle)
                              {
                                  circle.setCenter(center);
                                  circle.setRadius(radius);
                              });
}
// A layer in the given states; its colour the table's default unless one is given.
inline OdDbObjectId AddLayer(OdDbDatabase* drawing, const wchar_t* name, bool off, bool frozen,
                             bool locked, std::optional<OdInt16> color = std::nullopt)
{
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    if (color)
        layer->setColorIndex(*color);
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
    layer->setIsLocked(locked);
    OdDbObjectPtr table = drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    return static_cast<OdDbSymbolTable*>(table.get())->add(layer.get());
}
inline void PutOnLayer(const OdDbObjectId& entity, const OdDbObjectId& layer)
{
    OdDbEntity::cast(entity.safeOpenObject(OdDb::kForWrite).get())->setLayer(layer);
}
// An empty block definition with its begin marker.
inline OdDbObjectId AddBlock(OdDbDatabase* drawing, const wchar_t* name)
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
inline OdDbObjectId AddInsert(OdDbDatabase* drawing, const OdDbObjectId& block, const OdGePoint3d& at,
                              OdDbObjectId owner = OdDbObjectId())
{
    return AddNew<OdDbBlockReference>(
        drawing,
        [&](OdDbBlockReference& reference)
        {
            reference.setBlockTableRecord(block);
            reference.setPosition(at);
        },
        owner);
}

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
        device = ShowOnDevice(&document, drawing.get(), kWidth, kHeight);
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
        LookDownAt(View(), center, fieldWidth, fieldWidth * kHeight / kWidth);
    }
    QImage Render() { return RenderImage(device.get(), kWidth, kHeight); }

    OdDbObjectId Append(OdDbEntity* entity, OdDbObjectId owner = OdDbObjectId())
    {
        return AddEntity(drawing.get(), entity, owner);
    }
    OdDbObjectId Line(const OdGePoint3d& from, const OdGePoint3d& to,
                      OdDbObjectId owner = OdDbObjectId())
    {
        return AddLine(drawing.get(), from, to, owner);
    }
    OdDbObjectId Circle(const OdGePoint3d& center, double radius)
    {
        return AddCircle(drawing.get(), center, radius);
    }
    OdDbObjectId Point(const OdGePoint3d& at)
    {
        return AddNew<OdDbPoint>(drawing.get(), [&](OdDbPoint& point) { point.setPosition(at); });
    }
    OdDbObjectId Layer(const wchar_t* name, OdInt16 color, bool off = false, bool frozen = false,
                       bool locked = false)
    {
        return AddLayer(drawing.get(), name, off, frozen, locked, color);
    }
    static void PutOnLayer(const OdDbObjectId& entity, const OdDbObjectId& layer)
    {
        viewtest::PutOnLayer(entity, layer);
    }
    void SetColor(const OdDbObjectId& entity, OdUInt16 index)
    {
        OdDbEntity::cast(entity.safeOpenObject(OdDb::kForWrite).get())->setColorIndex(index);
    }
    OdDbObjectId Block(const wchar_t* name) { return AddBlock(drawing.get(), name); }
    OdDbObjectId Insert(const OdDbObjectId& block, const OdGePoint3d& at)
    {
        return AddInsert(drawing.get(), block, at);
    }

    Document document;
    OdDbDatabasePtr drawing;
    CTqDisplayDeviceImplPtr device;
};

} // namespace viewtest
