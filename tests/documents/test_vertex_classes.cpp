// The program's polyline and mesh vertex classes: registration in place of the CAD
// library's classes and its removal, and files that stay the same whichever
// classes the library creates.

#include "../sysvars/SysVarTestSupport.h"

#include <documents/Tq2dPolylineVertex.h>
#include <documents/Tq3dPolylineVertex.h>
#include <documents/TqPolyFaceMeshVertex.h>
#include <documents/TqPolygonMeshVertex.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRxDictionary.h>

using namespace sysvartest;

namespace
{

struct VertexClass
{
    const wchar_t* name;
    const wchar_t* dictionaryKey;
    void (*rxInit)();
    void (*rxUninit)();
    OdRxClass* (*desc)();
    OdRxClass* (*baseDesc)();
};

const VertexClass kClasses[] = {
    {L"CTq2dPolylineVertex", L"AcDb2dPolylineVertex", &CTq2dPolylineVertex::rxInit,
     &CTq2dPolylineVertex::rxUninit, &CTq2dPolylineVertex::desc, &OdDb2dVertex::desc},
    {L"CTq3dPolylineVertex", L"AcDb3dPolylineVertex", &CTq3dPolylineVertex::rxInit,
     &CTq3dPolylineVertex::rxUninit, &CTq3dPolylineVertex::desc, &OdDb3dPolylineVertex::desc},
    {L"CTqPolyFaceMeshVertex", L"AcDbPolyFaceMeshVertex", &CTqPolyFaceMeshVertex::rxInit,
     &CTqPolyFaceMeshVertex::rxUninit, &CTqPolyFaceMeshVertex::desc, &OdDbPolyFaceMeshVertex::desc},
    {L"CTqPolygonMeshVertex", L"AcDbPolygonMeshVertex", &CTqPolygonMeshVertex::rxInit,
     &CTqPolygonMeshVertex::rxUninit, &CTqPolygonMeshVertex::desc, &OdDbPolygonMeshVertex::desc},
};

OdResult codeOf(void (*call)())
{
    try
    {
        call();
    }
    catch (const OdError& error)
    {
        return error.code();
    }
    return eOk;
}

class VertexClasses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        SetTqSystemServices(&services);
    }
    void TearDown() override
    {
        for (const VertexClass& c : kClasses)
        {
            if (c.desc())
                c.rxUninit();
        }
        SetTqSystemServices(nullptr);
    }

    static void registerAll()
    {
        for (const VertexClass& c : kClasses)
            c.rxInit();
    }

    // A drawing with one of each vertex owner, built with whatever classes are current.
    static OdSmartPtr<TestDatabase> drawing()
    {
        OdSmartPtr<TestDatabase> db = OdRxObjectImpl<TestDatabase>::createObject();
        db->initialize();
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);

        OdDb2dPolylinePtr flat = OdDb2dPolyline::createObject();
        space->appendOdDbEntity(flat.get());
        for (double x : {0.0, 1.0, 2.5})
        {
            OdDb2dVertexPtr v = OdDb2dVertex::createObject();
            v->setPosition(OdGePoint3d(x, x * 2, 0));
            v->setBulge(0.25);
            flat->appendVertex(v.get());
        }
        OdDb3dPolylinePtr spatial = OdDb3dPolyline::createObject();
        space->appendOdDbEntity(spatial.get());
        for (double z : {0.0, 4.0})
        {
            OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
            v->setPosition(OdGePoint3d(1, 2, z));
            spatial->appendVertex(v.get());
        }
        OdDbPolyFaceMeshPtr faces = OdDbPolyFaceMesh::createObject();
        space->appendOdDbEntity(faces.get());
        for (double x : {0.0, 1.0, 0.0})
        {
            OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
            v->setPosition(OdGePoint3d(x, x == 0.0 ? 0.0 : 1.0, 3));
            faces->appendVertex(v.get());
        }
        OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
        space->appendOdDbEntity(grid.get());
        for (int i = 0; i < 4; ++i)
        {
            OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
            v->setPosition(OdGePoint3d(i % 2, i / 2, 1));
            grid->appendVertex(v.get());
        }
        return db;
    }

    static std::string dxf(OdDbDatabase* db)
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        oddbWriteDxf(db, out.get(), OdDb::kDHL_CURRENT);
        std::string text(std::size_t(out->length()), '\0');
        out->rewind();
        if (!text.empty())
            out->getBytes(text.data(), OdUInt32(text.size()));
        return text;
    }

    static OdSmartPtr<TestDatabase> read(const std::string& text)
    {
        OdMemoryStreamPtr in = OdMemoryStream::createNew();
        in->putBytes(text.data(), OdUInt32(text.size()));
        in->rewind();
        OdSmartPtr<TestDatabase> db = OdRxObjectImpl<TestDatabase>::createObject();
        oddbReadDxf(db.get(), in.get());
        return db;
    }

    Services services;
};

TEST_F(VertexClasses, RegistrationIsRefusedTwiceAndRemovalBeforeIt)
{
    for (const VertexClass& c : kClasses)
    {
        SCOPED_TRACE(CTqString(c.name).ansi_str());
        EXPECT_EQ(c.desc(), nullptr);
        EXPECT_EQ(codeOf(c.rxUninit), eNotInitializedYet);
        EXPECT_EQ(codeOf(c.rxInit), eOk);
        ASSERT_NE(c.desc(), nullptr);
        EXPECT_EQ(OdString(c.desc()->name()), OdString(c.name));
        EXPECT_EQ(c.desc()->myParent(), c.baseDesc());
        EXPECT_EQ(odrxClassDictionary()->getAt(OdString(c.dictionaryKey)).get(), c.desc());
        EXPECT_EQ(codeOf(c.rxInit), eExtendedError);
        EXPECT_EQ(codeOf(c.rxUninit), eOk);
        EXPECT_EQ(c.desc(), nullptr);
        EXPECT_EQ(codeOf(c.rxUninit), eNotInitializedYet);
    }
}

TEST_F(VertexClasses, WhileRegisteredTheLibraryCreatesTheProgramsClass)
{
    registerAll();
    for (const VertexClass& c : kClasses)
    {
        SCOPED_TRACE(CTqString(c.name).ansi_str());
        OdRxObjectPtr made = c.baseDesc()->create();
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made->isA(), c.desc());
        EXPECT_TRUE(made->isKindOf(c.baseDesc()));
    }
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    EXPECT_FALSE(CTq2dPolylineVertex::cast(vertex.get()).isNull());
}

// Removal must give the library's classes their own creation back, or creating one
// would make an object of a class that no longer exists.
TEST_F(VertexClasses, AfterRemovalTheLibraryCreatesItsOwnClassAgain)
{
    registerAll();
    for (const VertexClass& c : kClasses)
        c.rxUninit();
    for (const VertexClass& c : kClasses)
    {
        SCOPED_TRACE(CTqString(c.name).ansi_str());
        OdRxObjectPtr made = c.baseDesc()->create();
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made->isA(), c.baseDesc());
        EXPECT_TRUE(odrxClassDictionary()->getAt(OdString(c.dictionaryKey)).isNull());
        EXPECT_EQ(odrxClassDictionary()->getAt(c.baseDesc()->name()).get(), c.baseDesc());
        EXPECT_TRUE(odrxClassDictionary()->getAt(OdString(c.name)).isNull());
    }
}

TEST_F(VertexClasses, DrawingsReadAndWrittenWithEitherClassesAreTheSame)
{
    const std::string original = dxf(drawing().get());
    const std::string plain = dxf(read(original).get());

    registerAll();
    OdSmartPtr<TestDatabase> registered = read(original);
    EXPECT_EQ(dxf(registered.get()), plain);
    // Objects made while registered write what the library's own objects write.
    OdDb2dVertexPtr made = OdDb2dVertex::createObject();
    ASSERT_EQ(made->isA(), CTq2dPolylineVertex::desc());
    OdSmartPtr<TestDatabase> built = drawing();
    EXPECT_NE(dxf(built.get()).find("AcDb2dVertex"), std::string::npos);
}

} // namespace
