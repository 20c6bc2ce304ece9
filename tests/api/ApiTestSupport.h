#pragma once
// Shared set-up of the C-level interface tests: an API object without a document for
// the memory and list operations, and the documents fixture with one new, active
// drawing for what needs a drawing (ERRNO, ELEVATION, entity names, the filer).

#include "../documents/DocumentsTestSupport.h"

#include "api/KsxResBufInternal.h"
#include "api/TqBagFilerImpl.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqDatabase.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <Tq/ksx_resbuf.h>

#include <OdRoot/StandInAllocHooks.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace apitest
{

inline resbuf_iW* internal(ksx_resbufW* node)
{
    return ksxi_node(node);
}

// The type codes of a chain, in order.
inline std::vector<int> typesOf(const ksx_resbufW* list)
{
    std::vector<int> types;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        types.push_back(node->restype);
    return types;
}

// An object's name as the interface's programs hold it, and the object it names.
using AdsName = std::array<unsigned long, 2>;
inline AdsName nameOf(const OdDbObjectId& id)
{
    AdsName name{};
    CTqAPI::GetADSName(id, name.data());
    return name;
}
inline OdDbObjectId idOf(const unsigned long* name)
{
    OdDbObjectId id;
    CTqAPI::GetObjectId(id, name);
    return id;
}
inline OdDbObjectId idOf(const AdsName& name)
{
    return idOf(name.data());
}

inline std::wstring textOf(const ksx_resbufW* node)
{
    return node != nullptr && node->resval.rstring != nullptr ? node->resval.rstring : L"";
}

// Nothing but the API object: no drawing, so ERRNO is left alone.
class LooseApi : public ::testing::Test
{
protected:
    void TearDown() override { standin::odroot::failNextAlloc(0); }

    CTqAPIImpl api;
};

// One new drawing, active, with its API object; the filer classes registered as the
// services object registers them at the CAD library's start.
class DrawingApi : public documentstest::DocInitFixture
{
protected:
    void SetUp() override
    {
        DocInitFixture::SetUp();
        CTqBagFiler::rxInit();
        CTqBagFilerImpl::rxInit();
        document = dynamic_cast<CTqDocumentImpl*>(
            manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(ACTIVE_DOCUMENTIMPL(), document);
        api = document->GetTqAPIImpl();
        drawing = dynamic_cast<CTqDatabase*>(document->GetDatabase());
        ASSERT_NE(drawing, nullptr);
    }
    void TearDown() override
    {
        standin::odroot::failNextAlloc(0);
        DocInitFixture::TearDown();
        CTqBagFilerImpl::rxUninit();
        CTqBagFiler::rxUninit();
    }

    // The lines of model space, in drawing order.
    std::vector<OdSmartPtr<OdDbLine>> lines()
    {
        std::vector<OdSmartPtr<OdDbLine>> found;
        OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        {
            OdSmartPtr<OdDbLine> line = OdDbLine::cast(it->entity().get());
            if (!line.isNull())
                found.push_back(line);
        }
        return found;
    }

    CTqDocumentImpl* document = nullptr;
    CTqAPIImpl* api = nullptr;
    CTqDatabase* drawing = nullptr;
};

} // namespace apitest
