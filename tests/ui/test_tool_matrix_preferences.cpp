// The tool matrix keeps its view and the number of small-view columns shown in the
// profile's matrix tool-bar preferences: read when it is made, written when it goes.

#include "WindowTestSupport.h"

#include "settings/TqPreferences.h"
#include "settings/TqPreferencesMatrixToolbar.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqToolMatrixColumn.h"

#include <memory>

namespace
{

class ToolMatrixPreferences : public DocumentWindowFixture
{
protected:
    CTqPreferencesMatrixToolbar& preferences()
    {
        return *m_services.profiles.ProfileGetCurrent()->GetPreferences()->MatrixToolbar();
    }
};

TEST_F(ToolMatrixPreferences, TheViewAndTheShownColumnsSurviveTheMatrix)
{
    preferences().SetExtendedView(false);
    preferences().SetPreferredColumnCount(3);
    auto matrix = std::make_unique<CTqMatrixToolbar>(nullptr);
    EXPECT_TRUE(matrix->isSmallView());
    EXPECT_EQ(matrix->GetColumnCount(), 3);
    ASSERT_EQ(matrix->GetColumns().size(), 1u);

    // The last drawing closes with one column shown: that is what is remembered.
    addDocument(1);
    matrix->DocumentToBeDestroyed(m_documents.back().get());
    EXPECT_EQ(matrix->GetColumnCount(), 1);
    matrix.reset();
    EXPECT_FALSE(preferences().GetExtendedView());
    EXPECT_EQ(preferences().GetPreferredColumnCount(), 1u);

    matrix = std::make_unique<CTqMatrixToolbar>(nullptr);
    matrix->toggleSmallView();
    EXPECT_FALSE(matrix->isSmallView());
    EXPECT_TRUE(matrix->GetColumns().empty());
    matrix.reset();
    EXPECT_TRUE(preferences().GetExtendedView());
}

TEST_F(ToolMatrixPreferences, DefaultsGiveTheExtendedView)
{
    auto matrix = std::make_unique<CTqMatrixToolbar>(nullptr);
    EXPECT_FALSE(matrix->isSmallView());
    EXPECT_EQ(matrix->GetColumnCount(), 1);
}

} // namespace
