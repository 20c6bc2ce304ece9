#pragma once
// Shared set-up of the object-list and entity-maker tests: a drawing with its API
// object, entities added to model space, and readers of lists by group code.

#include "ApiTestSupport.h"

#include "api/TqObjectLists.h"
#include "cadlib/TqDbExtensionImpl.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLine.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace objectliststest
{
// The first item of code in list; null when there is none.
inline const ksx_resbufW* itemOf(const ksx_resbufW* list, int code)
{
    for (; list != nullptr; list = list->rbnext)
        if (list->restype == code)
            return list;
    return nullptr;
}

// Whether two chains hold the same codes and values (texts by content).
inline bool sameItems(const ksx_resbufW* a, const ksx_resbufW* b)
{
    for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext)
    {
        if (a->restype != b->restype)
            return false;
        const bool textA =
            a->restype == 0 || (a->restype >= 1 && a->restype <= 9) || a->restype == 100;
        if (textA ? apitest::textOf(a) != apitest::textOf(b)
                  : std::memcmp(&a->resval, &b->resval, sizeof(a->resval)) != 0)
            return false;
    }
    return a == nullptr && b == nullptr;
}

// One item of a list a test writes: its code and value.
struct ListItem
{
    enum Kind
    {
        None,
        Text,
        Real,
        Point,
        Short
    };
    int code;
    Kind kind;
    std::wstring text;
    double value[3];
};

inline ListItem T(int code, const wchar_t* text)
{
    return {code, ListItem::Text, text, {0, 0, 0}};
}
inline ListItem R(int code, double value)
{
    return {code, ListItem::Real, L"", {value, 0, 0}};
}
inline ListItem P(int code, double x, double y, double z = 0)
{
    return {code, ListItem::Point, L"", {x, y, z}};
}
inline ListItem S(int code, int value)
{
    return {code, ListItem::Short, L"", {double(value), 0, 0}};
}
inline ListItem N(int code)
{
    return {code, ListItem::None, L"", {0, 0, 0}};
}

// A new chain of the items, made by the API object.
inline ksx_resbufW* makeList(CTqAPIImpl* api, const std::vector<ListItem>& items)
{
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    for (const ListItem& item : items)
    {
        ksx_resbufW* node = api->ksx_newrbW(item.code);
        switch (item.kind)
        {
        case ListItem::Text:
            node->resval.rstring = api->string_duplicateW(item.text.c_str());
            break;
        case ListItem::Real:
            node->resval.rreal = item.value[0];
            break;
        case ListItem::Point:
            std::copy(item.value, item.value + 3, node->resval.rpoint);
            break;
        case ListItem::Short:
            node->resval.rint = short(item.value[0]);
            break;
        case ListItem::None:
            break;
        }
        (tail != nullptr ? tail->rbnext : head) = node;
        tail = node;
    }
    return head;
}

// A drawing whose changes reach the program's database hook, as in the running program.
class ObjectListsDrawing : public apitest::DrawingApi
{
protected:
    void SetUp() override
    {
        SetTqDbExtension(&hook);
        apitest::DrawingApi::SetUp();
    }
    void TearDown() override
    {
        for (ksx_resbufW* list : lists)
            api->ksx_relrbW(list);
        apitest::DrawingApi::TearDown();
        SetTqDbExtension(nullptr);
    }
    OdDbDatabase* db() { return document->GetDatabase(); }
    // Frees list with the fixture.
    ksx_resbufW* keep(ksx_resbufW* list)
    {
        if (list != nullptr)
            lists.push_back(list);
        return list;
    }
    OdDbObjectId append(OdDbEntity* entity, OdDbObjectId owner = OdDbObjectId())
    {
        OdDbObjectPtr space =
            (owner.isNull() ? db()->getModelSpaceId() : owner).safeOpenObject(OdDb::kForWrite);
        entity->setDatabaseDefaults(db());
        return OdDbBlockTableRecord::cast(space.get())->appendOdDbEntity(entity);
    }
    OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        return append(line.get());
    }

    ksx_resbufW* list(const std::vector<ListItem>& items) { return keep(makeList(api, items)); }

    std::vector<ksx_resbufW*> lists;
    CTqDbExtensionImpl hook;
};
} // namespace objectliststest
