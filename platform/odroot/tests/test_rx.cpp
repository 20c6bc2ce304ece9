/*
 * Tests the OdRx runtime class system with a small hierarchy: Circle derives from Shape, Unrelated
 * stands apart, ShapeInfo is a protocol extension and ShapeOverrule an overrule. The fixture
 * registers these classes after odInitialize and removes them in reverse order, and the class
 * descriptors used by casts, creation, cloning and extensions exist only in between. Lifetimes are
 * followed through numRefs and through g_destroyed, which the Shape destructor raises. The
 * allocation test stands outside the fixture and needs no registered class.
 */
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxOverrule.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdRoot/StandInAllocHooks.h>

#include <gtest/gtest.h>

#include <functional>
#include <new>

// Named, not anonymous: the class members the macros define are not all used here.
namespace rxtest
{
// Shared by all Shape and Circle objects. It is reset in SetUp and again before each counting
// case, so a case sees only its own objects.
int g_destroyed = 0;

class Shape : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(Shape);

public:
    // Circle adds no destructor that counts, so destroying a Circle raises the counter once,
    // through this base destructor.
    ~Shape() override { ++g_destroyed; }
    int value = 0;
    // The cast is unchecked, so the source must be a Shape or derive from it.
    // CloneCopiesThroughTheClassConstructor relies on this to carry value over.
    void copyFrom(const OdRxObject* pSource) override
    {
        value = static_cast<const Shape*>(pSource)->value;
    }
};

class Circle : public Shape
{
    ODRX_DECLARE_MEMBERS(Circle);
};

class Unrelated : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(Unrelated);
};

// A protocol extension class and an overrule class for Shape.
class ShapeInfo : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(ShapeInfo);

public:
    int tag = 0;
};

class ShapeOverrule : public OdRxOverrule
{
    ODRX_DECLARE_MEMBERS(ShapeOverrule);

public:
    // Switched by the overrule test to make a registered overrule step aside without removing it.
    bool applies = true;
    bool isApplicable(const OdRxObject*) const override { return applies; }
};

// The variants with a constructor let the class descriptor create instances. Unrelated and
// ShapeOverrule are registered without one, so creating Unrelated by name gives null.
ODRX_CONS_DEFINE_MEMBERS(Shape, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(Circle, Shape, RXIMPL_CONSTR)
ODRX_NO_CONS_DEFINE_MEMBERS(Unrelated, OdRxObject)
ODRX_CONS_DEFINE_MEMBERS(ShapeInfo, OdRxObject, RXIMPL_CONSTR)
ODRX_NO_CONS_DEFINE_MEMBERS(ShapeOverrule, OdRxOverrule)
} // namespace rxtest

namespace
{
using namespace rxtest;

class RxTest : public ::testing::Test
{
protected:
    // Parents are registered before their children, since a descriptor refers to that of its
    // parent. TearDown runs the other way, so no class loses its parent while registered.
    void SetUp() override
    {
        g_destroyed = 0;
        odInitialize(nullptr);
        Shape::rxInit();
        Circle::rxInit();
        Unrelated::rxInit();
        ShapeInfo::rxInit();
        ShapeOverrule::rxInit();
    }
    void TearDown() override
    {
        ShapeOverrule::rxUninit();
        ShapeInfo::rxUninit();
        Unrelated::rxUninit();
        Circle::rxUninit();
        Shape::rxUninit();
        odUninitialize();
    }
};

struct CountCase
{
    const char* name;
    // Builds holders, returns the object's count while they live.
    std::function<long()> run;
    // Read inside run, while the holders are alive. The destroyed count is compared only after run
    // has returned.
    long expectedCount;
    int expectedDestroyed; // after the holders are gone
};

TEST_F(RxTest, CountingTable)
{
    const CountCase cases[] = {
        {"createObject is adopted by the first pointer",
         []
         {
             // createObject returns an object that already has one reference. The pointer takes
             // that one over, so the count is 1 and not 2.
             OdSmartPtr<Shape> p = Shape::createObject();
             return p->numRefs();
         },
         1, 1},
        {"a copy adds one",
         []
         {
             OdSmartPtr<Shape> p = Circle::createObject();
             OdSmartPtr<Shape> q = p;
             return p->numRefs();
         },
         2, 1},
        {"queryX adds one for the object itself",
         []
         {
             OdSmartPtr<Shape> p = Circle::createObject();
             OdRxObject* self = p->queryX(Shape::desc());
             // The count is read before release, while both p and the reference from queryX are
             // held. Without the release the object would leak and the destroyed count would stay
             // 0.
             const long n = p->numRefs();
             self->release();
             return n;
         },
         2, 1},
        {"a cast through the base keeps one object",
         []
         {
             OdRxObjectPtr any = Circle::createObject();
             // The cast adds a reference to the same object: any and circle hold one each, which
             // makes 2.
             OdSmartPtr<Circle> circle = any;
             return circle->numRefs();
         },
         2, 1},
        {"detach hands the reference over",
         []
         {
             OdSmartPtr<Shape> p = Shape::createObject();
             Shape* raw = p.detach();
             // detach leaves p empty without lowering the count, and the attach flag makes q take
             // the raw pointer without raising it. A plain construction would give 2 and leak the
             // object.
             OdSmartPtr<Shape> q(raw, kOdRxObjAttach);
             return q->numRefs();
         },
         1, 1},
        {"a static object is never counted nor freed",
         []
         {
             // Static storage, so the object outlives the pointers. Copying and dropping them
             // leaves the count at 1 and runs no destructor.
             static OdStaticRxObject<Shape> s_shape;
             OdSmartPtr<Shape> p = &s_shape;
             OdSmartPtr<Shape> q = p;
             return q->numRefs();
         },
         1, 0},
    };
    for (const CountCase& c : cases)
    {
        g_destroyed = 0;
        EXPECT_EQ(c.run(), c.expectedCount) << c.name;
        EXPECT_EQ(g_destroyed, c.expectedDestroyed) << c.name;
    }
}

TEST_F(RxTest, FailedCastsRaiseNotThatKindOfClass)
{
    OdRxObjectPtr shape = Shape::createObject();
    try
    {
        // The object is a plain Shape. Assigning it to a Circle pointer throws, unlike
        // Circle::cast below, which reports the same mismatch as null.
        OdSmartPtr<Circle> circle = shape;
        FAIL() << "cast to a derived class succeeded";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
    }
    EXPECT_EQ(shape->queryX(Unrelated::desc()), nullptr);
    EXPECT_TRUE(Circle::cast(shape).isNull());
    try
    {
        // x is the throwing form of queryX: queryX answers null for an unsupported class, x raises
        // an error.
        shape->x(Unrelated::desc());
        FAIL() << "x answered for a foreign class";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
    }
    EXPECT_EQ(shape->numRefs(), 1) << "a failed cast must not leak a reference";
    OdRxObjectPtr none;
    // Null is not a failed cast, so it passes through without an exception.
    EXPECT_TRUE(OdSmartPtr<Circle>(none.get()).isNull()) << "null casts to null";
}

TEST_F(RxTest, ClassRegistrationRules)
{
    try
    {
        // SetUp has already registered Shape, so this is the second call.
        Shape::rxInit();
        FAIL() << "second registration accepted";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eExtendedError);
    }
    Unrelated::rxUninit();
    EXPECT_EQ(Unrelated::desc(), nullptr);
    try
    {
        Unrelated::rxUninit();
        FAIL() << "removal of an unregistered class accepted";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotInitializedYet);
    }
    try
    {
        // Without a descriptor the class cannot create anything, and the call raises
        // eNotInitializedYet instead of returning null.
        Unrelated::createObject();
        FAIL() << "createObject of an unregistered class";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotInitializedYet);
    }
    // TearDown removes Unrelated again and would throw if the class were left unregistered here.
    Unrelated::rxInit();
}

TEST_F(RxTest, ClassDictionaryAndDescriptors)
{
    OdRxObjectPtr entry = odrxClassDictionary()->getAt(OdString(L"Circle"));
    EXPECT_EQ(entry.get(), Circle::desc());
    EXPECT_EQ(Circle::desc()->myParent(), Shape::desc());
    EXPECT_TRUE(Circle::desc()->isDerivedFrom(OdRxObject::desc()));
    EXPECT_FALSE(Shape::desc()->isDerivedFrom(Circle::desc()));
    EXPECT_EQ(Circle::desc()->name(), OdString(L"Circle"));

    OdRxObjectPtr made = odrxCreateObject(OdString(L"Circle"));
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made->isA(), Circle::desc());
    // An unknown name and a known class without a constructor both give null, not an exception.
    EXPECT_TRUE(odrxCreateObject(OdString(L"NoSuchClass")).isNull());
    EXPECT_TRUE(odrxCreateObject(OdString(L"Unrelated")).isNull());

    // The walk the program does to find a class by its DXF name sees registration order.
    OdRxDictionaryIteratorPtr it = odrxClassDictionary()->newIterator();
    // Shape is registered before Circle in SetUp, so its position in the walk must be the smaller
    // one.
    int shapeAt = -1, circleAt = -1;
    for (int i = 0; !it->done(); it->next(), ++i)
    {
        if (it->getKey() == OdString(L"Shape"))
            shapeAt = i;
        if (it->getKey() == OdString(L"Circle"))
            circleAt = i;
    }
    EXPECT_LT(shapeAt, circleAt);
}

TEST_F(RxTest, CloneCopiesThroughTheClassConstructor)
{
    OdSmartPtr<Shape> shape = Circle::createObject();
    shape->value = 7;
    // clone goes by the real class of the object, not the pointer type: the pointer is to Shape,
    // yet the copy is a Circle. The value 7 arrives through copyFrom.
    OdSmartPtr<Shape> copy = shape->clone();
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), shape.get());
    EXPECT_EQ(copy->isA(), Circle::desc());
    EXPECT_EQ(copy->value, 7);
}

TEST_F(RxTest, ProtocolExtensionsWalkTheParentChain)
{
    OdSmartPtr<ShapeInfo> info = ShapeInfo::createObject();
    info->tag = 5;
    // The extension is attached to the class descriptor, not to an object, so it answers for
    // Shapes created later too.
    EXPECT_TRUE(Shape::desc()->addX(ShapeInfo::desc(), info).isNull());

    OdSmartPtr<Shape> circle = Circle::createObject();
    // Circle has no ShapeInfo of its own yet. The lookup moves on to its parent Shape and finds
    // tag 5.
    OdSmartPtr<ShapeInfo> found = ShapeInfo::cast(circle);
    ASSERT_FALSE(found.isNull()) << "extension on the parent answers for the child";
    EXPECT_EQ(found->tag, 5);

    OdSmartPtr<ShapeInfo> own = ShapeInfo::createObject();
    own->tag = 9;
    Circle::desc()->addX(ShapeInfo::desc(), own);
    EXPECT_EQ(ShapeInfo::cast(circle)->tag, 9) << "the nearest class wins";

    // delX returns the extension it removes. With the one on Circle gone, the lookup falls back to
    // tag 5 on Shape, and after the second removal it finds nothing.
    EXPECT_EQ(Circle::desc()->delX(ShapeInfo::desc()).get(), own.get());
    EXPECT_EQ(ShapeInfo::cast(circle)->tag, 5);
    EXPECT_EQ(Shape::desc()->delX(ShapeInfo::desc()).get(), info.get());
    EXPECT_TRUE(ShapeInfo::cast(circle).isNull());
}

TEST_F(RxTest, OverrulesFirstApplicableOnTheClassChain)
{
    // Overrules are registered by address, so these objects need to stay alive as long as they are
    // registered.
    static OdStaticRxObject<ShapeOverrule> first, last, onCircle;
    OdSmartPtr<Shape> circle = Circle::createObject();

    ASSERT_TRUE(OdRxOverrule::addOverrule(Shape::desc(), &first));
    // The last argument puts the overrule at the end of the list, so first is asked before last.
    ASSERT_TRUE(OdRxOverrule::addOverrule(Shape::desc(), &last, true));
    EXPECT_FALSE(OdRxOverrule::addOverrule(Shape::desc(), &last, true)) << "registered twice";
    EXPECT_EQ(OdRxOverrule::findOverrule(circle, ShapeOverrule::desc()), nullptr)
        << "overruling is off";

    OdRxOverrule::setIsOverruling(true);
    EXPECT_EQ(OdRxOverrule::findOverrule(circle, ShapeOverrule::desc()), &first);
    // The search skips an overrule whose isApplicable answers false and goes on to the next one in
    // the list.
    first.applies = false;
    EXPECT_EQ(OdRxOverrule::findOverrule(circle, ShapeOverrule::desc()), &last);

    ASSERT_TRUE(OdRxOverrule::addOverrule(Circle::desc(), &onCircle));
    // An overrule on the object's own class comes before those on its parent, even though it was
    // added later.
    EXPECT_EQ(OdRxOverrule::findOverrule(circle, ShapeOverrule::desc()), &onCircle);
    EXPECT_TRUE(OdRxOverrule::removeOverrule(Circle::desc(), &onCircle));
    EXPECT_FALSE(OdRxOverrule::removeOverrule(Circle::desc(), &onCircle));
    EXPECT_EQ(OdRxOverrule::findOverrule(circle, Unrelated::desc()), nullptr);
    // The object is static and keeps its state after the test, so the flag is put back.
    first.applies = true;
}

TEST(RxAlloc, FailedAllocationRaisesBadAlloc)
{
    // The argument counts allocations from here: 1 is the next one, 2 the one after it. The
    // failure happens once, then allocation works again.
    standin::odroot::failNextAlloc(2);
    void* first = odrxAlloc(16);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(odrxAlloc(16), nullptr) << "the second allocation fails";
    void* third = odrxAlloc(16);
    EXPECT_NE(third, nullptr) << "only one allocation fails";
    odrxFree(first);
    odrxFree(third);

    standin::odroot::failNextAlloc(1);
    // odrxAlloc itself reports failure as null, while creating an object turns that null into
    // std::bad_alloc.
    EXPECT_THROW(OdRxObjectImpl<Shape>::createObject(), std::bad_alloc);
}
} // namespace
