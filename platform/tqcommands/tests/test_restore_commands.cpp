// The commands that bring objects back or repair them: UNDELETE after ERASE, CHECK
// (audit) with and without fixing, the drop of dragged geometry, and the recovery
// commands' refusals when there is nothing they may open.

#include "CommandTestSupport.h"

#include "TqCheckCommand.h"
#include "TqCommandItems.h"
#include "TqDropGeometryCommand.h"
#include "TqEraseCommand.h"
#include "TqRecoverOpenCommand.h"
#include "TqReplaceRecoverCommand.h"
#include "TqUndeleteCommand.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqRecentlyErased.h>

#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/TqDbExtension.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdWrFileBuf.h>

#include <QTemporaryDir>

using namespace commandtest;

namespace
{

bool restoreCommandsWrote(const ScriptedIO& io, const char* text)
{
    for (const CTqString& line : io.written)
        if (line.toQString().contains(QString::fromUtf8(text)))
            return true;
    return false;
}

// A program drawing whose recently-erased list the test fills.
class ListedErasures : public CTqRecentlyErased
{
public:
    OdArray<OdDbObjectId> ids;
    const OdArray<OdDbObjectId>& GetObjects() const override { return ids; }
    void setEnabled(bool) override {}
};

class TestDrawing : public CTqDatabase
{
public:
    mutable ListedErasures erased;
    CTqRecentlyErased* GetRecentlyErased() const override { return &erased; }

#define TQ_TEST_USERS(name)                                                                        \
    OdString get##name() const override                                                            \
    {                                                                                              \
        return OdString();                                                                         \
    }                                                                                              \
    bool set##name(const OdString&) override                                                       \
    {                                                                                              \
        return true;                                                                               \
    }
    TQ_TEST_USERS(USERS1)
    TQ_TEST_USERS(USERS2)
    TQ_TEST_USERS(USERS3)
    TQ_TEST_USERS(USERS4)
    TQ_TEST_USERS(USERS5)
#undef TQ_TEST_USERS
    short getBINDTYPE() const override { return 0; }
    bool setBINDTYPE(short) override { return true; }

#define TQ_SYSVAR_Drawing(name, type)                                                              \
    using Type##name = type;                                                                       \
    Type##name get##name() const override                                                          \
    {                                                                                              \
        return Type##name();                                                                       \
    }                                                                                              \
    bool set##name(Type##name) override                                                            \
    {                                                                                              \
        return false;                                                                              \
    }
#define TQ_SYSVAR_TakenOver(name, type) TQ_SYSVAR_Drawing(name, type)
#define TQ_SYSVAR_MenuName(name, type)
#define TQ_SYSVAR_App(name, type)
#define TQ_SYSVAR_Registry(name, type)
#define TQ_SYSVAR(id, name, type, kind, readOnly) TQ_SYSVAR_##kind(name, type)
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
#undef TQ_SYSVAR_Drawing
#undef TQ_SYSVAR_TakenOver
#undef TQ_SYSVAR_MenuName
#undef TQ_SYSVAR_App
#undef TQ_SYSVAR_Registry
};

OdDbObjectId addCircle(OdDbDatabase* database, double x)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(x, 0, 0));
    circle->setRadius(1);
    return AddToModelSpace(database, circle.get());
}

TEST_F(CommandTest, EraseIsFollowedAsDeleteSoThatUndeleteFindsItsObjects)
{
    // The drawing's list follows commands by their global name "_DELETE".
    OdStaticRxObject<CTqEraseCommand> erase;
    EXPECT_EQ(CTqString(erase.globalName()), CTqString(L"_DELETE"));
    EXPECT_EQ(CTqString(erase.localName()), CTqString(L"ERASE"));
}

TEST_F(CommandTest, UndeleteBringsBackTheListedObjectsOnce)
{
    OdSmartPtr<TestDrawing> drawing = OdRxObjectImpl<TestDrawing>::createObject();
    drawing->initialize();
    document.drawing = drawing;
    const OdDbObjectId a = addCircle(drawing.get(), 0);
    const OdDbObjectId b = addCircle(drawing.get(), 1);
    const OdDbObjectId other = addCircle(drawing.get(), 2);
    for (const OdDbObjectId& id : {a, b, other})
        id.safeOpenObject(OdDb::kForWrite)->erase();
    // a was erased, restored and erased again; other was erased by another command.
    for (const OdDbObjectId& id : {a, b, a})
        drawing->erased.ids.append(id);

    OdStaticRxObject<CTqUndeleteCommand> undelete;
    undelete.execute(&document);
    EXPECT_FALSE(a.isErased());
    EXPECT_FALSE(b.isErased());
    EXPECT_TRUE(other.isErased());
    EXPECT_TRUE(restoreCommandsWrote(io(), "2 object(s) restored"));

    // Once back, the same list restores nothing more.
    undelete.execute(&document);
    EXPECT_TRUE(restoreCommandsWrote(io(), "Nothing to undelete"));
}

TEST_F(CommandTest, CheckReportsDanglingReferencesAndFixesThemOnlyWhenAsked)
{
    // A reference into another drawing cannot be resolved in this one.
    OdDbDatabasePtr elsewhere = OdDbDatabase::createObject();
    elsewhere->initialize();
    const OdDbObjectId foreign = addCircle(elsewhere.get(), 0);
    const OdDbObjectId circle = addCircle(document.drawing.get(), 0);
    circle.safeOpenObject(OdDb::kForWrite)
        ->itemsForUpdate()
        .push_back(OdDbDxfItem(340, static_cast<OdDbStub*>(foreign)));

    struct Case
    {
        const char* name;
        Answer fix;
        const char* summary;
    };
    const Case cases[] = {
        {"report only", Enter(), "Total errors found 1 fixed 0"},
        {"fix", Keyword(L"_Yes"), "Total errors found 1 fixed 1"},
        {"nothing left", Keyword(L"_Yes"), "Total errors found 0 fixed 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        io() = ScriptedIO();
        Queue({c.fix});
        OdStaticRxObject<CTqCheckCommand>().execute(&document);
        EXPECT_TRUE(restoreCommandsWrote(io(), c.summary));
    }
}

// A database hook that answers the circular-reference questions from lists.
class RestoreCommandsRefsHook : public CTqDbExtension
{
public:
    std::vector<OdString> selfReferencing;
    std::vector<OdString> asked;
    bool BlockHasSelfReferences(OdDbObjectId blockId, const OdString& name) override
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
        asked.push_back(block->getName());
        EXPECT_TRUE(name.isEmpty());
        return std::find(selfReferencing.begin(), selfReferencing.end(), block->getName()) !=
               selfReferencing.end();
    }
};

TEST_F(CommandTest, CheckCountsBlocksThatContainThemselves)
{
    RestoreCommandsRefsHook hook;
    hook.selfReferencing = {OdString(L"Loop")};
    SetTqDbExtension(&hook);
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(
        document.drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    for (const wchar_t* name : {L"Loop", L"Plain"})
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(name));
        blocks->add(block.get());
    }
    blocks.release();
    Queue({Enter()});
    OdStaticRxObject<CTqCheckCommand>().execute(&document);
    SetTqDbExtension(nullptr);

    EXPECT_TRUE(restoreCommandsWrote(io(), "Block \"Loop\" contains a circular reference"));
    EXPECT_FALSE(restoreCommandsWrote(io(), "\"Plain\""));
    EXPECT_TRUE(restoreCommandsWrote(io(), "Total errors found 1 fixed 0"));
    // Layouts are not asked about.
    EXPECT_EQ(hook.asked, (std::vector<OdString>{OdString(L"Loop"), OdString(L"Plain")}));
}

class DropTest : public CommandTest
{
protected:
    // A drag's drawing: one line from (1,1) to (3,1) on layer "Walls", base point (1,1).
    QString WriteDragged()
    {
        OdDbDatabasePtr dragged = OdDbDatabase::createObject();
        dragged->initialize();
        OdDbSymbolTablePtr layers =
            OdDbSymbolTable::cast(dragged->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
        OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
        walls->setName(OdString(L"Walls"));
        const OdDbObjectId wallsId = layers->add(walls.get());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(1, 1, 0));
        line->setEndPoint(OdGePoint3d(3, 1, 0));
        AddToModelSpace(dragged, line.get());
        line->setLayer(wallsId);
        dragged->setINSBASE(OdGePoint3d(1, 1, 0));
        const QString file = scratch.filePath(QStringLiteral("drag.dxf"));
        OdSmartPtr<OdWrFileBuf> out = OdWrFileBuf::createObject(OdString(CTqString(file)));
        dragged->writeFile(out.get(), OdDb::kDxf, OdDb::kDHL_1027);
        out->close();
        return file;
    }
    int Drop(std::initializer_list<OdResBufPtr> list)
    {
        OdResBufPtr first;
        OdResBufPtr last;
        for (const OdResBufPtr& item : list)
        {
            if (first.isNull())
                first = item;
            else
                last->setNext(item.get());
            last = item;
        }
        CTqCommandItems items(first);
        return OdStaticRxObject<CTqDropGeometryCommand>().Drop(&document, items);
    }
    static OdResBufPtr text(const QString& value)
    {
        return OdResBuf::newRb(OdResBuf::kRtString, OdString(CTqString(value)));
    }

    QTemporaryDir scratch;
};

TEST_F(DropTest, DroppedObjectsAreCopiedToTheDropPointOnTheirLayer)
{
    const QString file = WriteDragged();
    document.dragToken = CTqString(L"0123abcd");
    document.dragSource = document.drawing.get();
    const int added =
        Drop({text(file), OdResBuf::newRb(OdResBuf::kRt3dPoint, OdGePoint3d(10, 5, 0)),
              text(QStringLiteral("COPY")), text(QStringLiteral(" 0123abcd"))});

    EXPECT_EQ(added, 1);
    const std::vector<OdDbEntityPtr> entities = Entities();
    ASSERT_EQ(entities.size(), 1u);
    OdDbLinePtr line = OdDbLine::cast(entities.front().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(10, 5, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(12, 5, 0)));
    EXPECT_EQ(CTqString(line->layer()), CTqString(L"Walls"));
    EXPECT_EQ(line->layerId().database(), document.drawing.get());
}

TEST_F(DropTest, UnknownTokenOrUnreadableFileAddsNothing)
{
    const QString file = WriteDragged();
    document.dragToken = CTqString(L"known");
    document.dragSource = document.drawing.get();
    const OdResBufPtr at = OdResBuf::newRb(OdResBuf::kRt3dPoint, OdGePoint3d(0, 0, 0));
    // No action item: the token follows the point.
    EXPECT_EQ(Drop({text(file), at, text(QStringLiteral(" forged"))}), 0);
    EXPECT_TRUE(restoreCommandsWrote(io(), "no longer available"));
    EXPECT_EQ(Drop({text(scratch.filePath(QStringLiteral("missing.dxf"))),
                    OdResBuf::newRb(OdResBuf::kRt3dPoint, OdGePoint3d(0, 0, 0)),
                    text(QStringLiteral(" known"))}),
              0);
    EXPECT_TRUE(restoreCommandsWrote(io(), "could not be read"));
    EXPECT_TRUE(Entities().empty());
}

TEST_F(CommandTest, RecoveryCommandsRefuseWhatTheyCannotOpen)
{
    // No document manager here: ROPEN opens nothing and says so.
    OdStaticRxObject<CTqRecoverOpenCommand>().execute(&document);
    EXPECT_TRUE(restoreCommandsWrote(io(), "No drawing can be opened here"));
    // A drawing never read from a file has none to recover.
    OdSmartPtr<TestDrawing> drawing = OdRxObjectImpl<TestDrawing>::createObject();
    drawing->initialize();
    document.drawing = drawing;
    OdStaticRxObject<CTqReplaceRecoverCommand>().execute(&document);
    EXPECT_TRUE(restoreCommandsWrote(io(), "no file to recover"));
}

} // namespace
