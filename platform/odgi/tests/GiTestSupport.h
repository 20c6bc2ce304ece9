#pragma once
// A started library per test and a drawable whose drawing is a lambda.

#include <OdGi/OdGiDrawableImpl.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <functional>

namespace gitest
{

class GiTest : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { odUninitialize(); }
};

class LambdaDrawableBase : public OdGiDrawableImpl<>
{
public:
    std::function<bool(OdGiWorldDraw*)> drawFn;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override { return drawFn ? drawFn(pWd) : true; }
};

using LambdaDrawable = OdStaticRxObject<LambdaDrawableBase>;

} // namespace gitest
