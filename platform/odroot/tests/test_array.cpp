/*
 * Tests of OdArray: copies that share storage until written, editing and searching, bad indexes,
 * and the lifetime of elements. Equal results from asArrayPtr show that two arrays share a buffer,
 * and valuesOf turns an array into a plain vector for comparison.
 */
#include <OdRoot/OdArray.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdString.h>

#include <gtest/gtest.h>

namespace
{

// Counts live instances so that leaks and double destruction show.
struct Tracked
{
    // Each constructor adds one and the destructor takes one off. Assignment leaves the count
    // alone, as it creates no object.
    static int live;
    int value = 0;
    Tracked() { ++live; }
    Tracked(int v) : value(v) { ++live; }
    Tracked(const Tracked& other) : value(other.value) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
    bool operator==(const Tracked& other) const { return value == other.value; }
};
int Tracked::live = 0;

template <class Array> std::vector<int> valuesOf(const Array& array)
{
    std::vector<int> out;
    for (const auto& v : array)
        out.push_back(int(v));
    return out;
}

} // namespace

TEST(OdArray, CopiesShareUntilWritten)
{
    OdArray<int, OdMemoryAllocator<int>> a;
    a.append(1);
    a.append(2);
    const auto b = a;
    EXPECT_EQ(a.asArrayPtr(), b.asArrayPtr());

    auto c = a;
    // Writing through the index must give c its own buffer first, or a would change with it.
    c[0] = 10;
    EXPECT_NE(c.asArrayPtr(), a.asArrayPtr());
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(valuesOf(c), (std::vector<int>{10, 2}));

    auto d = a;
    d.append(3);
    d.removeAt(0);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(valuesOf(d), (std::vector<int>{2, 3}));

    auto e = a;
    // Iterating by non-const reference counts as writing too, so e must part from a before the
    // loop changes anything.
    for (int& v : e)
        v *= 5;
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(valuesOf(e), (std::vector<int>{5, 10}));
}

TEST(OdArray, InsertRemoveFindResize)
{
    OdArray<int> a;
    EXPECT_EQ(a.append(5), 0u);
    EXPECT_EQ(a.append(7), 1u);
    // The calls chain, and each index counts the elements inserted before it: 5, 7 becomes 1, 5,
    // 7, then 1, 5, 6, 7. The last insertion is at index 4, the length, which is allowed and
    // appends.
    a.insertAt(0, 1).insertAt(2, 6).insertAt(4, 8);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 5, 6, 7, 8}));
    a.removeAt(2);
    a.removeLast();
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 5, 7}));
    EXPECT_EQ(a.last(), 7);
    EXPECT_EQ(a.first(), 1);

    a.append(5);
    OdArray<int>::size_type index = 99;
    EXPECT_TRUE(a.find(5, index));
    EXPECT_EQ(index, 1u);
    // The third argument is where the search starts. In 1, 5, 7, 5 a search from 2 finds the 5 at
    // index 3; one from 4 finds nothing and leaves index as it was.
    EXPECT_TRUE(a.find(5, index, 2));
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(a.find(5, index, 4));
    EXPECT_EQ(index, 3u);
    EXPECT_TRUE(a.contains(7));
    EXPECT_FALSE(a.contains(1, 1));

    a.resize(6, 9);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 5, 7, 5, 9, 9}));
    a.resize(2);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 5}));
    // A physical length below the logical one cuts the array, here from two elements to one.
    a.setPhysicalLength(1);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{1}));
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.length(), 0u);
}

TEST(OdArray, InsertOfOwnElementAndSelfAppend)
{
    OdArray<OdString> a;
    a.append(L"A");
    a.append(L"B");
    // The argument refers into the array being changed, so its value must survive the shifting of
    // elements. The result B, A, B is then appended to itself, which gives B, A, B, B, A, B.
    a.insertAt(0, a[1]);
    a.append(a);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_STREQ(a[0].c_str(), L"B");
    EXPECT_STREQ(a[5].c_str(), L"B");
    EXPECT_STREQ(a[4].c_str(), L"A");
}

TEST(OdArray, BadIndexRaisesInvalidIndexAndChangesNothing)
{
    OdArray<int> a;
    // Runs the operation and returns the code of the OdError it throws, or eOk if it throws
    // nothing.
    const auto codeOf = [](const auto& operation)
    {
        try
        {
            operation();
        }
        catch (const OdError& e)
        {
            return e.code();
        }
        return eOk;
    };
    EXPECT_EQ(codeOf([&] { a.removeAt(0); }), eInvalidIndex);
    EXPECT_EQ(codeOf([&] { a.last(); }), eInvalidIndex);
    a.append(1);
    // This copy shares a's buffer, so the pointer comparison at the end shows that the failed
    // calls did not even detach a.
    const OdArray<int> shared = a;
    EXPECT_EQ(codeOf([&] { a.insertAt(2, 0); }), eInvalidIndex);
    EXPECT_EQ(codeOf([&] { a.at(1); }), eInvalidIndex);
    EXPECT_EQ(valuesOf(a), std::vector<int>{1});
    EXPECT_EQ(a.asArrayPtr(), shared.asArrayPtr());
}

TEST(OdArray, ObjectsAreConstructedAndDestroyedOnce)
{
    {
        OdArray<Tracked> a;
        for (int i = 0; i < 20; ++i)
            a.append(Tracked(i));
        OdArray<Tracked> shared = a;
        a.removeAt(3);
        a.insertAt(1, Tracked(-1));
        a.resize(30);
        a.resize(5);
        EXPECT_EQ(shared.size(), 20u);
        EXPECT_EQ(a.size(), 5u);
        // shared still holds its 20 elements and a has 5 of its own; temporaries and the elements
        // cut off by resize must be gone.
        EXPECT_EQ(Tracked::live, 25);
    }
    EXPECT_EQ(Tracked::live, 0);
}
