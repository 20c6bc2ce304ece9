// The value holder of system variables: result-buffer codes per value type,
// conversions and their refusals, and the round trip through a DWG filer.

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDatabaseReactor.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqResBufVariant.h>

#include <OdDb/OdDbMemoryFiler.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace
{

// Pins down how the variant stores values, converts them and carries them through a filer. The
// compile-time checks fix which interfaces are abstract and what the database reactor derives
// from. At run time, codeOf reads the stored type code, the casts exercise each conversion, and
// expectRefused collects those that must raise an error. roundTrip joins the pieces: it writes a
// value, rewinds the filer, reads into an empty variant and casts back to the original type.
static_assert(std::is_abstract_v<CTqDatabase>);
static_assert(std::is_abstract_v<CTqHostAppServices>);
static_assert(std::is_base_of_v<OdDbDatabaseReactor, CTqDatabaseReactor>);

int codeOf(const CTqResBufVariant& v)
{
    return v.GetResBuf()->restype();
}

TEST(ResBufVariant, ResultBufferCodePerValueType)
{
    // Several C++ types share one code: bool, line weight and proxy setting go with short, and
    // unsigned goes with int. A time stamp has the code of a real and a code page that of a
    // string, so the code alone does not tell which C++ type was stored.
    EXPECT_EQ(codeOf(CTqResBufVariant(short(3))), 5003);
    EXPECT_EQ(codeOf(CTqResBufVariant(true)), 5003);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdDb::kLnWt025)), 5003);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdDb::kProxyShow)), 5003);
    EXPECT_EQ(codeOf(CTqResBufVariant(7)), 5010);
    EXPECT_EQ(codeOf(CTqResBufVariant(7u)), 5010);
    EXPECT_EQ(codeOf(CTqResBufVariant(static_cast<signed char>(1))), 280);
    EXPECT_EQ(codeOf(CTqResBufVariant(1.5)), 5001);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdString(L"x"))), 5005);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdGePoint2d(1, 2))), 5002);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdGePoint3d(1, 2, 3))), 5009);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdGeVector3d(0, 0, 1))), 5009);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdDbObjectId())), 5006);
    EXPECT_EQ(codeOf(CTqResBufVariant(OdTimeStamp(2451545, 43200000))), 5001);
    EXPECT_EQ(codeOf(CTqResBufVariant(CP_ANSI_1252)), 5005);
}

TEST(ResBufVariant, NumbersConvertBetweenIntegerAndRealWithinRange)
{
    EXPECT_EQ(static_cast<int>(CTqResBufVariant(short(-4))), -4);
    EXPECT_EQ(static_cast<short>(CTqResBufVariant(12)), 12);
    // The fraction is dropped, not rounded: 2.9 gives 2.
    EXPECT_EQ(static_cast<short>(CTqResBufVariant(2.9)), 2) << "truncated";
    EXPECT_DOUBLE_EQ(static_cast<double>(CTqResBufVariant(short(5))), 5.0);
    EXPECT_TRUE(static_cast<bool>(CTqResBufVariant(short(2))));
    EXPECT_FALSE(static_cast<bool>(CTqResBufVariant(0)));
    // 4000000000 is above the signed 32-bit limit of 2147483647 but fits an unsigned int, so this
    // conversion must not pass through int.
    EXPECT_EQ(static_cast<unsigned int>(CTqResBufVariant(4000000000.0)), 4000000000u);
}

TEST(ResBufVariant, RefusalsRaiseInvalidResBuf)
{
    // Each conversion arrives wrapped in a lambda so that it runs, and throws, inside the try
    // block. A missing error is recorded without ending the test, so the remaining refusals are
    // still checked.
    auto expectRefused = [](auto convert, const char* what)
    {
        try
        {
            convert();
            ADD_FAILURE() << what << ": no error";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), eInvalidResBuf) << what;
        }
    };
    // The limits are those of the target type: 40000 exceeds 32767, -1 is below zero for an
    // unsigned int, and 200 exceeds 127 for a signed char.
    expectRefused([] { (void)static_cast<short>(CTqResBufVariant(40000)); }, "short overflow");
    expectRefused([] { (void)static_cast<unsigned int>(CTqResBufVariant(-1)); }, "negative");
    expectRefused([] { (void)static_cast<signed char>(CTqResBufVariant(short(200))); }, "char");
    // NaN compares false with every bound, so a check that only looks for values below the minimum
    // or above the maximum would let it through.
    expectRefused([] { (void)static_cast<int>(CTqResBufVariant(std::nan(""))); }, "NaN");
    // Text is not parsed, even when it reads as a number.
    expectRefused([] { (void)static_cast<double>(CTqResBufVariant(OdString(L"1"))); }, "text");
    expectRefused([] { (void)static_cast<OdString>(CTqResBufVariant(1.0)); }, "number");
    expectRefused([] { (void)static_cast<OdGePoint3d>(CTqResBufVariant(1.0)); }, "point");
    expectRefused([] { (void)static_cast<OdDbObjectId>(CTqResBufVariant(short(1))); }, "id");
    expectRefused([] { (void)static_cast<short>(CTqResBufVariant(OdResBufPtr(), nullptr)); },
                  "no buffer");
}

TEST(ResBufVariant, HoldsTheCallersBufferWithOneReference)
{
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtShort, 9);
    const long before = rb->numRefs();
    {
        // The inner scope ends the variant's life before the count is read again, so equal counts
        // mean it gave back every reference it took.
        CTqResBufVariant v(rb, nullptr);
        EXPECT_EQ(static_cast<short>(v), 9);
    }
    EXPECT_EQ(rb->numRefs(), before);
}

// Write then Read through a memory filer gives back the same type and value.
template <class T> T roundTrip(const T& value)
{
    OdSmartPtr<OdDbMemoryFiler> filer = OdDbMemoryFiler::createObject(nullptr);
    CTqResBufVariant(value).Write(filer.get());
    // Writing leaves the filer positioned after the data, so reading without this rewind would
    // start at the end.
    filer->seek(0, OdDb::kSeekFromStart);
    // Starts without a value, so the type code and the value checked below must both come from the
    // filer.
    CTqResBufVariant back;
    back.Read(filer.get());
    EXPECT_EQ(back.GetResBuf()->restype(), CTqResBufVariant(value).GetResBuf()->restype());
    return static_cast<T>(back);
}

TEST(ResBufVariant, RoundTripThroughAFiler)
{
    EXPECT_EQ(roundTrip(short(-7)), -7);
    EXPECT_EQ(roundTrip(123456), 123456);
    // Above the signed 32-bit range, although unsigned values share their code with int.
    EXPECT_EQ(roundTrip(4000000000u), 4000000000u);
    EXPECT_EQ(roundTrip(static_cast<signed char>(-3)), -3);
    EXPECT_EQ(roundTrip(true), true);
    // Compared exactly, with no tolerance: 0.1 has no exact binary form, so any rounding on the
    // way would show.
    EXPECT_EQ(roundTrip(0.1), 0.1);
    EXPECT_EQ(roundTrip(OdString(L"Ånsi31")), OdString(L"Ånsi31"));
    EXPECT_TRUE(roundTrip(OdGePoint2d(1.5, -2)).isEqualTo(OdGePoint2d(1.5, -2)));
    EXPECT_TRUE(roundTrip(OdGePoint3d(1, 2, 3)).isEqualTo(OdGePoint3d(1, 2, 3)));
    EXPECT_EQ(roundTrip(OdGeVector3d(0, 0, 1)), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(roundTrip(OdDb::kLnWt211), OdDb::kLnWt211);
    EXPECT_EQ(roundTrip(OdDb::kProxyBoundingBox), OdDb::kProxyBoundingBox);
    EXPECT_EQ(roundTrip(CP_ANSI_1252), CP_ANSI_1252);
    const OdTimeStamp stamp(2451545, 43200000);
    EXPECT_EQ(roundTrip(stamp), stamp);
}

TEST(ResBufVariant, ObjectIdRoundTripWhileTheDrawingLives)
{
    odInitialize(nullptr);
    // The library is initialized before the drawing is created, and the drawing before its layer
    // is asked for. The smart pointer keeps the drawing alive through both comparisons, as the id
    // refers to an object inside it.
    OdSmartPtr<OdDbDatabase> db = OdRxObjectImpl<OdDbDatabase>::createObject();
    db->initialize();
    const OdDbObjectId layer = db->getLayerZeroId();
    // Stops here on a null id, which could compare equal after the round trip without proving
    // anything.
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(roundTrip(layer), layer);
    EXPECT_EQ(static_cast<OdDbObjectId>(CTqResBufVariant(layer)), layer);
}

} // namespace
