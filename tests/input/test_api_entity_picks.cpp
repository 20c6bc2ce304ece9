// The entity picks of the C-level interface on the document's real user input: an
// entity with the picked point, cancel keeping PICKAUTO, and the nested pick with
// its transform and its containers innermost first.

#include "SelectionTestSupport.h"

#include "api/TqAPIImpl.h"

namespace
{
using namespace inputtest;

// Block "A" holds a line from (0, 0) to (2, 0); block "B" holds A at (5, 0); the
// drawing holds B at (100, 50) and a line of its own from (0, 0) to (10, 0).
class ApiEntityPicks : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        api = document->GetTqAPIImpl();
        ASSERT_NE(api, nullptr);
        plain = Line({0, 0, 0}, {10, 0, 0});
        const OdDbObjectId blockA = Block(L"A");
        nested = Line({0, 0, 0}, {2, 0, 0}, blockA);
        const OdDbObjectId blockB = Block(L"B");
        inner = Insert(blockA, {5, 0, 0}, blockB);
        outer = Insert(blockB, {100, 50, 0});
        services.host.setPICKAUTO(1);
    }
    static OdDbObjectId idOf(const unsigned long name[2])
    {
        OdDbObjectId id;
        CTqAPI::GetObjectId(id, name);
        return id;
    }

    CTqAPIImpl* api = nullptr;
    OdDbObjectId plain, nested, inner, outer;
};
} // namespace

TEST_F(ApiEntityPicks, EntselGivesTheEntityAndThePoint)
{
    Answer({Point(5, 0.01)});
    unsigned long name[2] = {0, 0};
    double point[3] = {0, 0, 0};
    ASSERT_EQ(api->ksx_entselW(L"", name, point), 5100);
    EXPECT_EQ(idOf(name), plain);
    EXPECT_DOUBLE_EQ(point[0], 5);
    EXPECT_DOUBLE_EQ(point[1], 0.01);
    EXPECT_EQ(services.host.getPICKAUTO(), 1);
    EXPECT_TRUE(Written().contains(QStringLiteral("Specify entity"))) << Written().toStdString();

    // The narrow form, without a point out.
    Answer({Point(5, 0.01)});
    unsigned long again[2] = {0, 0};
    EXPECT_EQ(api->ksx_entselA("Pick it", again, nullptr), 5100);
    EXPECT_EQ(idOf(again), plain);
}

TEST_F(ApiEntityPicks, EntselCancelledOrMissed)
{
    const struct
    {
        OdResBufPtr answer;
        int result;
    } cases[] = {{Code(-5002), -5002}, {Point(50, 50), -5001}};
    for (const auto& test : cases)
    {
        Answer({test.answer});
        unsigned long name[2] = {7, 7};
        EXPECT_EQ(api->ksx_entselW(L"Pick", name, nullptr), test.result);
        EXPECT_EQ(services.host.getPICKAUTO(), 1);
    }
}

TEST_F(ApiEntityPicks, NentselpGivesTheInnermostEntityWithItsContainers)
{
    unsigned long name[2] = {0, 0};
    double point[3] = {106, 50, 0};
    double matrix[4][4] = {};
    ksx_resbufW* containers = nullptr;
    ASSERT_EQ(api->ksx_nentselpW(L"", name, point, 1, matrix, &containers), 5100);
    EXPECT_EQ(idOf(name), nested);
    EXPECT_DOUBLE_EQ(matrix[0][3], 105);
    EXPECT_DOUBLE_EQ(matrix[1][3], 50);
    EXPECT_DOUBLE_EQ(matrix[0][0], 1);
    std::vector<OdDbObjectId> chain;
    for (const ksx_resbufW* node = containers; node != nullptr; node = node->rbnext)
    {
        EXPECT_EQ(node->restype, 5006);
        chain.push_back(idOf(node->resval.rlname));
    }
    EXPECT_EQ(chain, (std::vector<OdDbObjectId>{inner, outer}));
    api->ksx_relrbW(containers);
    EXPECT_EQ(services.host.getPICKAUTO(), 1);

    // The wide entity pick without a pick flag goes the same way.
    Answer({Point(106, 50)});
    unsigned long picked[2] = {0, 0};
    double where[3] = {0, 0, 0};
    ksx_resbufW* around = nullptr;
    ASSERT_EQ(api->ksx_nentselW(L"", picked, where, matrix, &around), 5100);
    EXPECT_EQ(idOf(picked), nested);
    EXPECT_DOUBLE_EQ(where[0], 106);
    api->ksx_relrbW(around);
}

TEST_F(ApiEntityPicks, NentselpOfAPlainEntityOrAMiss)
{
    unsigned long name[2] = {0, 0};
    double point[3] = {5, 0.01, 0};
    double matrix[4][4] = {};
    ksx_resbufA* containers = nullptr;
    ASSERT_EQ(api->ksx_nentselpA("", name, point, 1, matrix, &containers), 5100);
    EXPECT_EQ(idOf(name), plain);
    EXPECT_EQ(containers, nullptr);

    // A miss leaves the outputs as they were set first: no name, identity, no list.
    double far[3] = {500, 500, 0};
    matrix[0][3] = 9;
    ksx_resbufW* list = reinterpret_cast<ksx_resbufW*>(&far);
    EXPECT_EQ(api->ksx_nentselpW(L"", name, far, 1, matrix, &list), -5001);
    EXPECT_EQ(name[0], 0UL);
    EXPECT_EQ(matrix[0][3], 0);
    EXPECT_EQ(matrix[3][3], 1);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(services.host.getPICKAUTO(), 1);
}
