// Overrules of entity explode and the layout-paper protocol extension: explode goes
// to the first applicable transform overrule on the entity's class chain while
// overruling is on, and to the entity's own explode otherwise; an extension of the
// layout class is found through its descriptor until it is deleted again.
#include "CoreTestSupport.h"

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutPaperPE.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbTransformOverrule.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

namespace
{

// Appends one marker line and answers a code of its own, when it applies.
class MarkingOverrule : public OdDbTransformOverrule
{
public:
    bool applies = true;
    // Set to a code that the entity's own explode does not return, this shows which of the two
    // answered.
    OdResult answer = eOk;
    int calls = 0;

    bool isApplicable(const OdRxObject*) const override { return applies; }
    OdResult explode(const OdDbEntity*, OdRxObjectPtrArray& entitySet) override
    {
        ++calls;
        // The new pointer adds its own reference before the temporary from createObject goes at
        // the end of the statement, so the line lives on in the array. One line per call also
        // makes the array size a second call count.
        entitySet.append(OdRxObjectPtr(OdDbLine::createObject().get()));
        return answer;
    }
};

class TransformOverrule : public coretest::CoreTest
{
protected:
    void TearDown() override
    {
        // Overruling is a global switch that the tests turn on and leave on. Turning it off here
        // also covers a test that a failed ASSERT ended early, so the next test starts without it.
        OdRxOverrule::setIsOverruling(false);
        coretest::CoreTest::TearDown();
    }
};

TEST_F(TransformOverrule, ExplodeGoesToTheFirstApplicableOverruleWhileOverruling)
{
    OdStaticRxObject<MarkingOverrule> overrule;
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    OdRxObjectPtrArray parts;
    // Records what the image answers by itself, as the baseline for each later fallback.
    EXPECT_EQ(image->explode(parts), eNotApplicable) << "the image's own explode";
    EXPECT_TRUE(parts.isEmpty());

    ASSERT_TRUE(OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &overrule, false));
    EXPECT_EQ(image->explode(parts), eNotApplicable) << "overruling is off";
    EXPECT_EQ(overrule.calls, 0);

    OdRxOverrule::setIsOverruling(true);
    overrule.answer = eInvalidIndex;
    EXPECT_EQ(image->explode(parts), eInvalidIndex);
    EXPECT_EQ(parts.size(), 1u);
    EXPECT_EQ(overrule.calls, 1);

    // With the overrule still registered and overruling on, isApplicable alone now sends the call
    // back to the image, and calls stays at 1.
    overrule.applies = false;
    EXPECT_EQ(image->explode(parts), eNotApplicable) << "not applicable: the image's own";
    EXPECT_EQ(overrule.calls, 1);
    overrule.applies = true;

    // A line is not a raster image: an overrule on the image class does not see it.
    OdDbLinePtr line = OdDbLine::createObject();
    EXPECT_EQ(line->explode(parts), eNotApplicable);
    EXPECT_EQ(overrule.calls, 1);

    // The overrule lives on the stack and must be unregistered before the test returns, or the
    // class would keep a pointer to a dead object. Overruling is still on, so the image's own
    // answer below is due to the removal alone.
    EXPECT_TRUE(OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule));
    EXPECT_EQ(image->explode(parts), eNotApplicable);
    EXPECT_EQ(overrule.calls, 1);
}

TEST_F(TransformOverrule, AnOverruleOnTheEntityClassCoversEveryEntity)
{
    OdStaticRxObject<MarkingOverrule> overrule;
    ASSERT_TRUE(OdRxOverrule::addOverrule(OdDbEntity::desc(), &overrule));
    OdRxOverrule::setIsOverruling(true);
    OdRxObjectPtrArray parts;
    // Both classes answer eNotApplicable by themselves, so eOk can come only from the overrule
    // registered on their common base. Each call adds one marker, hence the two parts.
    EXPECT_EQ(OdDbLine::createObject()->explode(parts), eOk);
    EXPECT_EQ(OdDbRasterImage::createObject()->explode(parts), eOk);
    EXPECT_EQ(parts.size(), 2u);
    EXPECT_TRUE(OdRxOverrule::removeOverrule(OdDbEntity::desc(), &overrule));
}

TEST_F(TransformOverrule, DefaultsDoWhatTheEntityDoes)
{
    OdStaticRxObject<OdDbTransformOverrule> plain;
    // The base class is registered unchanged. Its explode must go to the line's own
    // implementation, because calling the dispatching explode would lead straight back here.
    ASSERT_TRUE(OdRxOverrule::addOverrule(OdDbLine::desc(), &plain));
    OdRxOverrule::setIsOverruling(true);

    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1.0, 0.0, 0.0));
    OdRxObjectPtrArray parts;
    EXPECT_EQ(line->explode(parts), eNotApplicable) << "the line's own explode, no recursion";
    EXPECT_TRUE(parts.isEmpty());

    OdGeMatrix3d move;
    move.setToTranslation(OdGeVector3d(0.0, 2.0, 0.0));
    // Transforms the line in place, so its end moves from (1, 0, 0) to (1, 2, 0). The copy below
    // starts from there and ends at (1, 4, 0).
    EXPECT_EQ(plain.transformBy(line.get(), move), eOk);
    EXPECT_EQ(line->endPoint(), OdGePoint3d(1.0, 2.0, 0.0));
    OdDbEntityPtr copy;
    EXPECT_EQ(plain.getTransformedCopy(line.get(), move, copy), eOk);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(OdDbLine::cast(copy.get())->endPoint(), OdGePoint3d(1.0, 4.0, 0.0));
    EXPECT_EQ(line->endPoint(), OdGePoint3d(1.0, 2.0, 0.0)) << "the original stays";
    EXPECT_TRUE(plain.cloneMeForDragging(line.get()));
    EXPECT_TRUE(plain.hideMeForDragging(line.get()));

    // A null entity must be answered with an error code before anything is dereferenced or
    // appended, so parts stays empty.
    EXPECT_EQ(plain.explode(nullptr, parts), eInvalidInput);
    EXPECT_EQ(plain.transformBy(nullptr, move), eInvalidInput);
    EXPECT_EQ(plain.getTransformedCopy(nullptr, move, copy), eInvalidInput);
    EXPECT_TRUE(parts.isEmpty());
    EXPECT_TRUE(OdRxOverrule::removeOverrule(OdDbLine::desc(), &plain));
}

// Answers true to each call and draws nothing; the test needs no more than an object it can
// recognise by its address.
class BlankPaper : public OdDbLayoutPaperPE
{
public:
    bool drawPaper(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) override { return true; }
    bool drawBorder(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) override { return true; }
    bool drawMargins(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) override { return true; }
};

TEST_F(TransformOverrule, LayoutPaperExtensionIsFoundUntilDeleted)
{
    ASSERT_NE(OdDbLayoutPaperPE::desc(), nullptr);
    EXPECT_TRUE(OdDbLayout::desc()->getX(OdDbLayoutPaperPE::desc()).isNull())
        << "the library has none of its own";
    OdStaticRxObject<BlankPaper> paper;
    OdDbLayout::desc()->addX(OdDbLayoutPaperPE::desc(), &paper);
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::createObject();
    // OdDbLayout does not derive from the extension class, so this cast succeeds only through the
    // extension registered on the layout's class.
    EXPECT_EQ(OdDbLayoutPaperPE::cast(layout.get()).get(), &paper);
    // delX hands back the object it removed. It must run before paper goes out of scope, because
    // the class holds on to that stack object until then.
    EXPECT_EQ(OdDbLayout::desc()->delX(OdDbLayoutPaperPE::desc()).get(), &paper);
    // The layout was created while the extension was registered, so null here shows that the
    // lookup happens at each cast and is not stored in the object.
    EXPECT_TRUE(OdDbLayoutPaperPE::cast(layout.get()).isNull());
}

} // namespace
