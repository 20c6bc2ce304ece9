/*
 * Exercises OdResBuf, a node that pairs a type code with a value and can link to a next node. The
 * code decides the kind of storage, and the tests build on that rule: a getter for another storage
 * throws eInvalidResBuf, and changing the code keeps the value only if the storage stays the same.
 * Nodes are held through OdResBufPtr, so chains and held objects are checked by reference count as
 * well as by value. Only the last test initializes the library, because it goes through class
 * descriptors.
 */
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxDictionary.h>

#include <gtest/gtest.h>

namespace
{
using Storage = OdResBuf::Storage;

// Stand-ins for the geometry types: anything with x, y (and z) fits.
struct Point3
{
    Point3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    double x, y, z;
};
struct Point2
{
    Point2(double ax, double ay) : x(ax), y(ay) {}
    double x, y;
};

// An id type that converts to and from the stub pointer, as the database's does.
struct IdLike
{
    // Implicit in both directions, so that setObjectId can read a stub out of it and getObjectId
    // can build one from a stub.
    IdLike(OdDbStub* p) : stub(p) {}
    operator OdDbStub*() const { return stub; }
    OdDbStub* stub;
};

TEST(ResBuf, StorageFollowsTheTypeCode)
{
    // The mapping is not a matter of sign or range alone. Among the negative codes, -1 holds an id
    // and -4 a string, while -3 and -5001 hold nothing.
    const std::pair<int, Storage> cases[] = {
        {1, Storage::String},      {8, Storage::String},     {1000, Storage::String},
        {10, Storage::Point},      {1010, Storage::Point},   {40, Storage::Double},
        {50, Storage::Double},     {62, Storage::Integer},   {90, Storage::Integer},
        {160, Storage::Integer},   {280, Storage::Integer},  {290, Storage::Integer},
        {310, Storage::Binary},    {105, Storage::Handle},   {330, Storage::ObjectId},
        {360, Storage::ObjectId},  {-1, Storage::ObjectId},  {-4, Storage::String},
        {5000, Storage::None},     {5001, Storage::Double},  {5002, Storage::Point},
        {5003, Storage::Integer},  {5004, Storage::Double},  {5005, Storage::String},
        {5006, Storage::ObjectId}, {5007, Storage::Object},  {5008, Storage::Double},
        {5009, Storage::Point},    {5010, Storage::Integer}, {5016, Storage::None},
        {5017, Storage::None},     {5018, Storage::None},    {5019, Storage::None},
        {5100, Storage::None},     {-5001, Storage::None},   {-5002, Storage::None},
        {-5005, Storage::None},    {-3, Storage::None},
    };
    for (const auto& [code, storage] : cases)
    {
        // The static lookup and a freshly made node must agree, since a node made from a code
        // alone already has the storage of that code.
        EXPECT_EQ(OdResBuf::storageOf(code), storage) << code;
        EXPECT_EQ(OdResBuf::newRb(code)->storage(), storage) << code;
    }
}

TEST(ResBuf, ValuesAndWrongGetters)
{
    EXPECT_EQ(OdResBuf::newRb(5001, 2.5)->getDouble(), 2.5);
    EXPECT_EQ(OdResBuf::newRb(5003, 7)->getInt16(), 7);
    // 2 to the power 40 does not fit in 32 bits, so a value narrowed on its way in or out would be
    // noticed.
    EXPECT_EQ(OdResBuf::newRb(160, OdInt64(1) << 40)->getInt64(), OdInt64(1) << 40);
    EXPECT_EQ(OdResBuf::newRb(1000, L"text")->getString(), OdString(L"text"));
    EXPECT_TRUE(OdResBuf::newRb(290, 1)->getBool());

    OdResBufPtr point = OdResBuf::newRb(5009, Point3(1.0, 2.0, 3.0));
    const Point3 p = point->getPoint3d<Point3>();
    EXPECT_EQ(p.z, 3.0);
    // One Point node takes both forms: the 2D setter is accepted after a 3D value, and x changes
    // from 1.0 to 4.0.
    point->setPoint2d(Point2(4.0, 5.0));
    EXPECT_EQ(point->getPoint2d<Point2>().x, 4.0);

    OdResBufPtr handle = OdResBuf::newRb(105);
    handle->setHandle(OdDbHandle(0x2AULL));
    EXPECT_EQ(handle->getHandle(), OdDbHandle(0x2AULL));

    OdResBufPtr id = OdResBuf::newRb(5006);
    // The address is made up. It is only carried through the node and compared, so nothing here
    // may dereference it.
    OdDbStub* stub = reinterpret_cast<OdDbStub*>(0x1000);
    id->setObjectId(IdLike(stub));
    EXPECT_EQ(id->getObjectId<IdLike>().stub, stub);

    OdBinaryData bytes;
    bytes.append(1);
    bytes.append(2);
    OdResBufPtr chunk = OdResBuf::newRb(310);
    chunk->setBinaryChunk(bytes);
    EXPECT_EQ(chunk->getBinaryChunk().size(), 2u);

    // Two kinds of mismatch: code 1000 holds a string, code 5000 holds no value at all. Both must
    // raise the same error instead of converting or returning zero.
    for (const OdResBufPtr& rb : {OdResBuf::newRb(1000, L"x"), OdResBuf::newRb(5000)})
    {
        try
        {
            rb->getDouble();
            FAIL() << "a double read from code " << rb->restype();
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), eInvalidResBuf);
        }
    }
}

TEST(ResBuf, ChainsAndInsertion)
{
    OdResBufPtr head = OdResBuf::newRb(5016);
    // setNext returns the node just linked, so assigning its result to tail moves tail to the new
    // end of the chain.
    OdResBufPtr tail = head->setNext(OdResBuf::newRb(5005, L"a"));
    tail = tail->setNext(OdResBuf::newRb(5017));
    EXPECT_EQ(head->last().get(), tail.get());

    // Two nodes are linked before the insertion, to show that insert takes a whole chain and not
    // just its first node. It returns that first node.
    OdResBufPtr middle = OdResBuf::newRb(5001, 1.0);
    middle->setNext(OdResBuf::newRb(5001, 2.0));
    EXPECT_EQ(head->insert(middle).get(), middle.get());
    // The expected order is 5016, 5001, 5001, 5005, 5017. The bound on n keeps a chain that loops
    // or is too long from writing past the array.
    int codes[5] = {};
    int n = 0;
    for (OdResBufPtr rb = head; !rb.isNull() && n < 5; rb = rb->next())
        codes[n++] = rb->restype();
    EXPECT_EQ(n, 5);
    EXPECT_EQ(codes[1], 5001);
    EXPECT_EQ(codes[3], 5005) << "the inserted chain goes in front of the old rest";
}

TEST(ResBuf, EqualityAndCopy)
{
    OdResBufPtr a = OdResBuf::newRb(5009, Point3(1.0, 2.0, 3.0));
    OdResBufPtr b = OdResBuf::newRb(5009, Point3(1.0, 2.0, 3.0));
    EXPECT_TRUE(*a == *b);
    // The z values differ by 1e-10, which a comparison with a usual geometric tolerance would
    // accept.
    b->setPoint3d(Point3(1.0, 2.0, 3.0000000001));
    EXPECT_FALSE(*a == *b) << "points compare with exact doubles";
    // Both nodes store the integer 1, so only the codes 5003 and 5010 tell them apart.
    EXPECT_FALSE(*OdResBuf::newRb(5003, 1) == *OdResBuf::newRb(5010, 1)) << "type counts";

    OdResBufPtr copy = OdResBuf::newRb();
    // The link is made before copyFrom, since that call must replace the code and value but not
    // the next pointer.
    copy->setNext(OdResBuf::newRb(5000));
    copy->copyFrom(a);
    EXPECT_TRUE(*copy == *a);
    EXPECT_FALSE(copy->next().isNull()) << "copyFrom leaves the chain alone";
    // A dictionary is a valid OdRxObject of the wrong class, so copyFrom has to check the class of
    // its source.
    OdRxObjectPtr notABuffer = odrxCreateRxDictionary();
    EXPECT_THROW(copy->copyFrom(notABuffer), OdError);
}

TEST(ResBuf, OneNodeTakesEveryKindOfValueInTurn)
{
    OdRxObjectPtr selection = odrxCreateRxDictionary();
    OdBinaryData bytes;
    bytes.append(7);
    OdResBufPtr rb = OdResBuf::newRb(1000, L"first");
    // The setter replaces the storage as well: a node made with a string code accepts an object.
    // Each switch must release the old value first, because strings, objects and binary data own
    // resources.
    rb->setRxObject(selection);
    EXPECT_EQ(rb->getRxObject().get(), selection.get());
    rb->setBinaryChunk(bytes);
    EXPECT_EQ(selection->numRefs(), 1) << "the object is let go with its value";
    EXPECT_EQ(rb->getBinaryChunk()[0], 7);
    rb->setPoint3d(Point3(1.0, 2.0, 3.0));
    EXPECT_EQ(rb->getPoint3d<Point3>().y, 2.0);
    rb->setString(OdString(L"again"));
    EXPECT_EQ(rb->getString(), OdString(L"again"));
    EXPECT_THROW(rb->getPoint3d<Point3>(), OdError);
    // Codes 1000 and 5005 both use String storage. The next change, to 5001, needs Double storage,
    // so the text is dropped and the value starts at 0.0.
    rb->setRestype(5005);
    EXPECT_EQ(rb->getString(), OdString(L"again")) << "same storage: the value stays";
    rb->setRestype(5001);
    EXPECT_EQ(rb->getDouble(), 0.0) << "other storage: its empty value";

    // A value set from the node's own value.
    rb->setString(OdString(L"own"));
    // The argument comes from the value being replaced, so a setter that frees the old value
    // before taking the new one would read freed data.
    rb->setString(rb->getString());
    EXPECT_EQ(rb->getString(), OdString(L"own"));
    rb->setBinaryChunk(bytes);
    rb->setBinaryChunk(rb->getBinaryChunk());
    EXPECT_EQ(rb->getBinaryChunk().size(), 1u);
    rb->setRxObject(odrxCreateRxDictionary().get());
    rb->setRxObject(rb->getRxObject().get()); // held by the node alone
    // One reference belongs to the node, the other to the temporary pointer that getRxObject
    // returns.
    EXPECT_EQ(rb->getRxObject()->numRefs(), 2);

    // Copies of each kind.
    const OdResBufPtr sources[] = {OdResBuf::newRb(1000, L"text"), OdResBuf::newRb(5007),
                                   OdResBuf::newRb(310), OdResBuf::newRb(5009, Point3(4, 5, 6)),
                                   OdResBuf::newRb(160, OdInt64(1) << 40), OdResBuf::newRb(5000)};
    sources[1]->setRxObject(selection);
    sources[2]->setBinaryChunk(bytes);
    // The same target is used throughout, so copyFrom also has to clear the previous kind each
    // time, for example an object before binary data.
    for (const OdResBufPtr& source : sources)
    {
        rb->copyFrom(source);
        EXPECT_TRUE(*rb == *source) << source->restype();
    }
}

TEST(ResBuf, HoldsAnObjectReference)
{
    OdRxObjectPtr selection = odrxCreateRxDictionary();
    OdResBufPtr rb = OdResBuf::newRb(5007);
    rb->setRxObject(selection);
    // One reference is the local pointer's and one the node's. Releasing the last pointer to the
    // node gives the second one back.
    EXPECT_EQ(selection->numRefs(), 2);
    EXPECT_EQ(rb->getRxObject().get(), selection.get());
    rb.release();
    EXPECT_EQ(selection->numRefs(), 1);
}

TEST(ResBuf, LongChainsAreFreedWithoutDeepRecursion)
{
    OdResBufPtr head = OdResBuf::newRb(5003, 0);
    OdResBufPtr tail = head;
    // With 500000 nodes, a destructor that released the next node from inside itself would nest
    // that deep and run out of stack.
    for (int i = 1; i < 500000; ++i)
        tail = tail->setNext(OdResBuf::newRb(5003, i));
    // tail must go first. While it holds the last node, releasing head would not free the complete
    // chain.
    tail.release();
    head.release();
    SUCCEED();
}

TEST(ResBuf, CastsAfterInitialization)
{
    odInitialize(nullptr);
    OdRxObjectPtr any = OdResBuf::newRb(5005, L"x");
    // Assigning a base pointer is a checked cast, which asks the object for its class.
    OdResBufPtr rb = any;
    EXPECT_EQ(rb->getString(), OdString(L"x"));
    OdRxObjectPtr made = OdResBuf::desc()->create();
    EXPECT_FALSE(OdResBufPtr(made).isNull());
    odUninitialize();
}
} // namespace
